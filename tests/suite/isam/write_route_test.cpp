// The mapped file's choice between copies into the mapping and write calls, fed with the times the
// writes took: copies while they cost less (within the margin), with a trial of calls now and then;
// after a window of copies dearer than a call a run of calls, twice as long while window after
// window stays dear, and the first length again after a cheap window; first copies into a page do
// not count, nor dear copies into a page written often enough since its last dear copy to pay for
// the fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "suite/isam/env/write_route.h"

namespace {

constexpr int kWindow = WriteRoute::kMappingWindow;
constexpr int kTrial = WriteRoute::kTrialCalls;
constexpr int kFirstRun = WriteRoute::kFirstRun;

// Feeds writes, each taking `copy` seconds when it is a copy and `call` when it is a call, until
// `copies` copies have gone; how many calls went meanwhile.
int CallsUntilCopies(WriteRoute& route, int copies, double copy, double call) {
  int calls = 0;
  while (copies > 0) {
    const bool copying = route.Next() == WriteRoute::kMapping;
    copying ? --copies : ++calls;
    route.Took(copying ? copy : call);
  }
  return calls;
}

constexpr double kCheap = 0.1e-6, kCall = 4e-6, kFault = 60e-6;

TEST(WriteRoute, CopiesWhileTheyCostLessThanCallsWithinTheMargin) {
  for (const double copy : {kCheap, 4.9e-6, kCall}) {   // the usual copy; dearer, within the margin
    WriteRoute route;
    // 64 windows: a trial after the first and after every 16 more, nothing else.
    EXPECT_EQ(CallsUntilCopies(route, 64 * kWindow + 1, copy, kCall), 4 * kTrial) << copy;
  }
}

TEST(WriteRoute, DearCopiesSendRunsOfCallsLongerWhileTheyStayDear) {
  WriteRoute route;
  // The system writes the pages back: every copy faults.  The first window is weighed against a
  // trial, the next ones against the run before them: runs of 1, 2, 4 ... first-run lengths.
  EXPECT_EQ(CallsUntilCopies(route, kWindow + 1, kFault, kCall), kTrial + kFirstRun);
  EXPECT_EQ(CallsUntilCopies(route, kWindow, kFault, kCall), 2 * kFirstRun);
  EXPECT_EQ(CallsUntilCopies(route, kWindow, kFault, kCall), 4 * kFirstRun);
  // The write-back is over: the window is cheap, and copying goes on.
  EXPECT_EQ(CallsUntilCopies(route, 2 * kWindow, kCheap, kCall), 0);
  // A new spell starts again with the first length.
  EXPECT_EQ(CallsUntilCopies(route, kWindow, kFault, kCall), kFirstRun);
}

TEST(WriteRoute, RunsStopGrowingAtTheLongest) {
  WriteRoute route;
  CallsUntilCopies(route, kWindow + 1, kFault, kCall);
  int run = kFirstRun;
  for (int i = 0; i < 10; ++i) {
    run = std::min(2 * run, WriteRoute::kLongestRun);
    EXPECT_EQ(CallsUntilCopies(route, kWindow, kFault, kCall), run);
  }
  EXPECT_EQ(run, WriteRoute::kLongestRun);
}

TEST(WriteRoute, FirstCopiesIntoAPageDoNotCount) {
  // A file growing into new pages: every tenth copy is the first into its page and faults, the
  // others are cheap.  Left out, the faults leave the windows cheap (only the trial's calls go);
  // counted, they would make every window dear.
  for (const bool marked : {true, false}) {
    WriteRoute route;
    int calls = 0;
    for (int copies = 0; copies < 16 * kWindow;) {
      if (route.Next() == WriteRoute::kWriteCall) {
        ++calls;
        route.Took(kCall);
        continue;
      }
      const bool first = ++copies % 10 == 0;
      route.Took(first ? kFault : kCheap, marked && first);
    }
    if (marked) EXPECT_EQ(calls, kTrial);
    else EXPECT_GT(calls, kTrial + kFirstRun);
  }
}

struct PageWritesCase {
  const char* what;
  int before;           // cheap copies into the page after its first copy
  double copy;          // the noted copy's time
  double callPrice;     // negative: not known yet
  bool leftOut;
};

TEST(PageWrites, LeavesOutFirstCopiesAndDearCopiesThatPagesPayFor) {
  // A fault of 60 us pays for itself on a page written 15 times or more since its last one, at 4 us a
  // call (16 and 14 stay clear of rounding).
  const PageWritesCase cases[] = {
      {"first copy into the page", -1, kFault, kCall, true},
      {"cheap copy", 3, kCheap, kCall, false},
      {"dear copy, page written often", 16, kFault, kCall, true},
      {"dear copy, page written rarely", 14, kFault, kCall, false},
      {"dear copy, page written once", 0, kFault, kCall, false},
      {"no call price yet: nothing is dear", 0, kFault, -1, false},
  };
  for (const auto& c : cases) {
    PageWrites pages;
    if (c.before >= 0) pages.Note(7, 7, WriteRoute::kMapping, kCheap, kCall);
    for (int i = 0; i < c.before; ++i) pages.Note(7, 7, WriteRoute::kMapping, kCheap, kCall);
    EXPECT_EQ(pages.Note(7, 7, WriteRoute::kMapping, c.copy, c.callPrice), c.leftOut) << c.what;
  }
}

TEST(PageWrites, CallsCountAsWritesAndADearCopyStartsTheCountAgain) {
  PageWrites pages;
  // Calls into a page never copied into leave its first copy to come.
  EXPECT_FALSE(pages.Note(3, 3, WriteRoute::kWriteCall, kCall, kCall));
  EXPECT_TRUE(pages.Note(3, 3, WriteRoute::kMapping, kFault, kCall));
  // Written by calls during a run, the page pays for the fault of its next copy.
  for (int i = 0; i < 16; ++i) EXPECT_FALSE(pages.Note(3, 3, WriteRoute::kWriteCall, kCall, kCall));
  EXPECT_TRUE(pages.Note(3, 3, WriteRoute::kMapping, kFault, kCall));
  // That fault started the count again: the next one right after is counted.
  EXPECT_FALSE(pages.Note(3, 3, WriteRoute::kMapping, kFault, kCall));
  // A write over two pages is decided by the less written one; the other's first copy leaves it out.
  for (int i = 0; i < 15; ++i) pages.Note(3, 3, WriteRoute::kMapping, kCheap, kCall);
  pages.Note(4, 4, WriteRoute::kMapping, kCheap, kCall);
  EXPECT_FALSE(pages.Note(3, 4, WriteRoute::kMapping, kFault, kCall));
  EXPECT_TRUE(pages.Note(4, 5, WriteRoute::kMapping, kFault, kCall));
}

// Writes going round `pages` pages, the system writing all of them back every `cycle` writes: a
// copy into a page written back since its last copy faults (calls leave it so), other copies and
// calls cost as usual.  The share of the writes that went as calls.
double CallShare(int pages, int cycle, int writes) {
  WriteRoute route;
  PageWrites written;
  std::set<int> clean;   // pages written back since their last copy
  int calls = 0;
  for (int i = 0; i < writes; ++i) {
    if (i % cycle == 0)
      for (int p = 0; p < pages; ++p) clean.insert(p);
    const int page = i % pages;
    const WriteRoute::Way way = route.Next();
    double took = kCall;
    if (way == WriteRoute::kMapping) took = clean.erase(page) ? kFault : kCheap;
    else ++calls;
    route.Took(took, written.Note(page, page, way, took, route.CallPrice()));
  }
  return static_cast<double>(calls) / writes;
}

TEST(WriteRoute, PagesWrittenOftenKeepCopyingThroughWriteBacksAndRarelyWrittenOnesCall) {
  // 512 pages written 32 times each between write-backs: each fault buys 31 cheap copies, so the
  // route keeps copying (a trial's calls now and then).  Counted as dear, the faults after each
  // write-back would send the writes to calls, and the calls leave the pages to fault again.
  EXPECT_LT(CallShare(512, 512 * 32, 64 * kWindow), 0.02);
  // 8,192 pages each written once between write-backs: every copy faults, calls are cheaper.
  EXPECT_GT(CallShare(8192, 8192, 64 * kWindow), 0.6);
}

}  // namespace
