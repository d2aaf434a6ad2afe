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
// window (kMappingWindow copies) against the average write call; the first copy into each page of
// the file is left out, as its fault is paid once whichever way the later writes go.  A window
// whose other copies took more than kMargin times a call on average sends the writes to calls for
// a run, and then copies are tried again with the next window; the run is kFirstRun writes long,
// and twice as long as the one before while window after window stays dear (up to kLongestRun), so
// that copies are tried less often while the system keeps writing back.  A cheap window ends that.
// A call's price comes from the last run, or from a trial of kTrialCalls calls: before the first
// decision, and after every kTrialEvery windows without a run.  The window is short so that a spell
// of write-back is left soon; the margin keeps other work on the machine from sending writes to the
// dearer way.
#pragma once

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
  // and for a copy whether it was the first into a page of the file.
  void Took(double seconds, bool firstIntoPage = false);

 private:
  enum Phase { kCopying, kTrial, kCalling };

  // Ends a phase of write calls: their average becomes a call's price.
  void CallsDone(int calls);
  // After a window of copies and a call's price: copies go on, or a run of calls begins.
  void Decide();

  Phase phase_ = kCopying;
  int writes_ = 0;             // writes of the current phase
  double copyTime_ = 0;        // the current window's copies, but the first into a page
  int copies_ = 0;             // how many those are
  double callSum_ = 0;         // the current trial's or run's calls
  double callTime_ = -1;       // a call's price; -1 before the first trial
  int windowsSinceCalls_ = 0;  // windows weighed since a call's price was last taken
  int run_ = kFirstRun;        // the next run's length
  bool afterRun_ = false;      // the current window follows a run
};
