// How the benchmarks state their figures: the median of a series of rounds with its lowest and
// highest value, the machine's load beside them, and the clocks they read (wall time, and the
// processor time of the calling thread, which other work on a loaded machine disturbs less).
#pragma once

#include <sched.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

double Median(std::vector<double> v);
// Prints " median [lowest-highest]" of a non-empty series, each number in `format`.
void PrintSpread(const std::vector<double>& v, const char* format);
// The processor and wall times of a series of rounds, in seconds.
struct TimeSeries {
  std::vector<double> cpu, wall;
};
// Prints one line for a case measured at Rows and at four times as many: each size's processor
// and wall time as median [lowest-highest], then the ratio of the larger size's median processor
// time to the smaller's (4 for a cost linear in the rows, about 4.4 for n log n, 16 for the square).
void PrintFourTimesRows(const char* Name, int Rows, const TimeSeries& Small, const TimeSeries& Large);
// The machine's load averages over 1, 5 and 15 minutes ("0.52 1.10 2.03"); "unknown" where the
// system does not say.
std::string LoadAverage();
// The one-minute load average; -1 where the system does not say.
double LoadAverageOneMinute();
// Seconds on a steady clock, and since such a reading.
double NowSeconds();
double SecondsSince(double start);
// The calling thread's processor time (user and system) in seconds.
double ThreadCpuSeconds();

// Command-line argument `index` as a whole number above 0, `fallback` when there are fewer
// arguments; any other text ends the program with exit status 2 after printing `usage` to
// standard error (a count of 0 or a misspelt option would otherwise run no rounds and divide
// by nothing).
int PositiveArgument(int argc, char** argv, int index, int fallback, const char* usage);

// What the system did to the calling thread so far: page faults (minor and major: each a trap
// into the kernel, dearer on a busy virtual machine) and the times it was taken off its processor
// for other work (involuntary context switches: what a machine's load adds to a phase).
struct ThreadEvents {
  long faults = 0;
  long preemptions = 0;
};
ThreadEvents ThreadEventCounts();

// Two sides measured in one run, `rounds` times, the side that goes first alternating: each side
// answers its round's milliseconds.  Prints every round, then the medians with their spread and
// the ratio of side A to side B.
void RunAlternatingSides(int rounds, const char* nameA, const std::function<double()>& sideA, const char* nameB,
                         const std::function<double()>& sideB);

// The calling thread's processor time as a std::chrono clock, for benches that add durations.
struct ThreadCpuClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<ThreadCpuClock, duration>;
  static constexpr bool is_steady = true;
  static time_point now();
};

// While it lives, the calling thread, and every process it starts, runs on the one processor the
// thread was on when it was made; the earlier set of processors comes back when it goes.  The
// processors of a virtual machine need not be alike: on the one this was written on, the engine's
// import sequence took 0.19 s of processor time on one of them and 0.24-0.28 s on each of the
// others, every time.  Two sides compared by processor time therefore share one processor.
class OneProcessor {
 public:
  OneProcessor();
  ~OneProcessor();
  OneProcessor(const OneProcessor&) = delete;
  OneProcessor& operator=(const OneProcessor&) = delete;
  // The processor kept to, or -1 where the system would not keep the thread to one.
  int processor() const { return processor_; }

 private:
  cpu_set_t before_{};
  int processor_ = -1;
};
