// Which way a mapped engine file's next write inside the mapping goes: a copy into the mapping, or
// a positioned write call.  Both put the same bytes into the same page of the system's page cache;
// only their price differs, and it changes with what the system does:
//
// - A copy into a page the mapping holds writable is a plain copy (a fraction of a microsecond),
//   several times cheaper than a write call.  The first copy into a page takes a page fault that
//   makes it writable; later copies are free while the page stays dirty.
// - While the system writes the file's dirty pages back to the disk (pages dirty for half a minute,
//   or many dirty pages in the system: a long run beside a growing data file) the mapping holds
//   them read-only again, and the next copy into each takes that fault again: several
//   microseconds, on a virtual machine up to a hundred, against a few for a write call.
//
// So the writes are timed and go the way that cost less lately.  Copies are weighed window by
// window (kMappingWindow copies) against the average write call; a copy whose fault the page's own
// writes pay for is left out (PageWrites below): the first copy into each page of the file, and a
// dear copy into a page written often enough since its last one, as its fault is paid once
// whichever way the later writes go and then buys cheap copies.  A window whose other copies took
// more than kMargin times a call on average sends the writes to calls for a run, and then copies
// are tried again with the next window; the run is kFirstRun writes long, and twice as long as the
// one before while window after window stays dear (up to kLongestRun), so that copies are tried
// less often while the system keeps writing back.  A cheap window ends that.  A call's price comes
// from the last run, or from a trial of kTrialCalls calls: before the first decision, and after
// every kTrialEvery windows without a run.  The window is short so that a spell of write-back is
// left soon; the margin keeps other work on the machine from sending writes to the dearer way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class WriteRoute {
 public:
  enum Way { kMapping, kWriteCall };

  static constexpr int kMappingWindow = 1024;
  static constexpr int kTrialCalls = 32;
  static constexpr int kTrialEvery = 16;
  static constexpr int kFirstRun = 4096;
  static constexpr int kLongestRun = 64 * kFirstRun;
  static constexpr double kMargin = 1.25;

  // The way of the next write inside the mapping.
  Way Next() const { return phase_ == kCopying ? kMapping : kWriteCall; }
  // After each write inside the mapping that went the way Next gave: how long it took (seconds),
  // and for a copy whether its price is left out of the window (PageWrites::Note).
  void Took(double seconds, bool leftOut = false);
  // The average write call of the last trial or run (seconds); negative before the first trial.
  double CallPrice() const { return callTime_; }

 private:
  enum Phase { kCopying, kTrial, kCalling };

  // Ends a phase of write calls: their average becomes a call's price.
  void CallsDone(int calls);
  // After a window of copies and a call's price: copies go on, or a run of calls begins.
  void Decide();

  Phase phase_ = kCopying;
  int writes_ = 0;             // writes of the current phase
  double copyTime_ = 0;        // the current window's copies, but those left out
  int copies_ = 0;             // how many those are
  double callSum_ = 0;         // the current trial's or run's calls
  double callTime_ = -1;       // a call's price; -1 before the first trial
  int windowsSinceCalls_ = 0;  // windows weighed since a call's price was last taken
  int run_ = kFirstRun;        // the next run's length
  bool afterRun_ = false;      // the current window follows a run
};

// Which copies the route leaves out.  The system makes a page of the mapping read-only each time it
// writes the page back, and the next copy into it takes a fault; write calls into the page do not
// make it writable again, so after a run of calls every page the write-back reached faults once more
// when copies come back.  A fault is worth paying for a page written often between its write-backs
// (the copies after it are nearly free, where each call would cost its price), not for one written
// once or twice.  So each system page counts the writes into it, either way, since its last dear
// copy (one that took longer than a call: a fault, or a copy the system delayed alike), and a dear
// copy is left out when those writes, had they been calls, would have cost at least as much as the
// copy did: the page's writes until the next write-back are taken to be as many as before the last
// one.  A page's first copy is left out too (its fault is paid once either way).  A page that is
// written rarely keeps its faults counted, and where most writes go to such pages (a large file
// whose pages are each written once before the system writes them back) the windows turn dear.
class PageWrites {
 public:
  // Notes a write into the system pages first..last (inclusive) that went `way` and took `seconds`,
  // a call's price being `callPrice` (negative while unknown: then no copy is dear).  True when it
  // was a copy the route leaves out.
  bool Note(size_t first, size_t last, WriteRoute::Way way, double seconds, double callPrice);

 private:
  static constexpr std::uint8_t kNeverCopied = 255;
  static constexpr std::uint8_t kMost = 254;   // counts stop here
  // Per system page: writes since its last dear copy, or kNeverCopied.
  std::vector<std::uint8_t> writes_;
};
