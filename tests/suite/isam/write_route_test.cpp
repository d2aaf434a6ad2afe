// The mapped file's choice between copies into the mapping and write calls, fed with the times the
// writes took: copies while they cost less (within the margin), with a trial of calls now and then;
// after a window of copies dearer than a call a run of calls, twice as long while window after
// window stays dear, and the first length again after a cheap window; first copies into a page do
// not count.
#include <gtest/gtest.h>

#include <algorithm>

#include "suite/isam/write_route.h"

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

}  // namespace
