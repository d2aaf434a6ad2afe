// Medians, spreads and the load average for the benchmarks' summaries.
#include "bench/support/bench_figures.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

// Sorts its own copy, so the caller's rounds keep their order. The series must not be empty.
// {3,1,2} gives the middle value 2; {4,1,3,2} has m = 2 and gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The format must take exactly one double, and each number is cut at 31 characters. {2,1,4} with
// "%.1f" prints 2.0 right-aligned in seven columns, then [1.0-4.0].
void PrintSpread(const std::vector<double>& v, const char* format) {
  char med[32], lo[32], hi[32];
  std::snprintf(med, sizeof med, format, Median(v));
  std::snprintf(lo, sizeof lo, format, *std::min_element(v.begin(), v.end()));
  std::snprintf(hi, sizeof hi, format, *std::max_element(v.begin(), v.end()));
  std::printf(" %7s [%s-%s]", med, lo, hi);
}

void PrintFourTimesRows(const char* Name, int Rows, const TimeSeries& Small, const TimeSeries& Large) {
  std::printf("%-13s %7d rows: cpu", Name, Rows);
  PrintSpread(Small.cpu, " %.3f s");
  std::printf(" wall");
  PrintSpread(Small.wall, " %.3f s");
  std::printf(" | %7d rows: cpu", Rows * 4);
  PrintSpread(Large.cpu, " %.3f s");
  std::printf(" wall");
  PrintSpread(Large.wall, " %.3f s");
  // Medians of 0.10 s and 0.44 s print x4.40.
  std::printf(" | x%.2f cpu\n", Median(Large.cpu) / Median(Small.cpu));
}

// Needs at least one round, as the medians of empty series do not exist.
void RunAlternatingSides(int rounds, const char* nameA, const std::function<double()>& sideA, const char* nameB,
                         const std::function<double()>& sideB) {
  std::vector<double> a, b;
  for (int round = 0; round < rounds; ++round) {
    // Rounds run A B, B A, A B and so on, so that a drift in the machine's speed or a warm cache
    // does not favour one side. Both sides have run by the time the round is printed, so the two
    // back() values belong together.
    const bool aFirst = round % 2 == 0;
    if (aFirst) a.push_back(sideA());
    b.push_back(sideB());
    if (!aFirst) a.push_back(sideA());
    std::printf("round %d: %s %.1f ms, %s %.1f ms\n", round + 1, nameA, a.back(), nameB, b.back());
  }
  std::printf("%s", nameA);
  PrintSpread(a, "%.1f");
  std::printf(" ms, %s", nameB);
  PrintSpread(b, "%.1f");
  // Above 1 means side A took longer.
  std::printf(" ms, ratio %.2f\n", Median(a) / Median(b));
}

namespace {

// The three load averages from /proc/loadavg; false where it cannot be read.
bool ReadLoadAverages(double (&a)[3]) {
  // Starts empty, so a file that cannot be opened ends in the same place as a failed read: sscanf
  // converts nothing and the result is false.
  char line[128] = {};
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (!std::fgets(line, sizeof line, f)) line[0] = 0;
    std::fclose(f);
  }
  return std::sscanf(line, "%lf %lf %lf", &a[0], &a[1], &a[2]) == 3;
}

}  // namespace

std::string LoadAverage() {
  double a[3] = {};
  if (!ReadLoadAverages(a)) return "unknown";
  char out[64];
  std::snprintf(out, sizeof out, "%.2f %.2f %.2f", a[0], a[1], a[2]);
  return out;
}

double LoadAverageOneMinute() {
  double a[3] = {};
  return ReadLoadAverages(a) ? a[0] : -1;
}

// The clock's starting point is arbitrary; only differences between readings mean anything.
double NowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double SecondsSince(double start) { return NowSeconds() - start; }

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

int PositiveArgument(int argc, char** argv, int index, int fallback, const char* usage) {
  if (index >= argc) return fallback;
  char* end = nullptr;
  const long value = std::strtol(argv[index], &end, 10);
  // Rejects text without digits, trailing characters as in "12x", and values out of range. The
  // upper limit fits an int, so the cast below loses nothing, and it also catches the huge value
  // strtol returns on overflow.
  if (end == argv[index] || *end != '\0' || value <= 0 || value > 1000000000L) {
    std::fprintf(stderr, "usage: %s  (counts are whole numbers above 0; \"%s\" is not)\n", usage, argv[index]);
    std::exit(2);
  }
  return static_cast<int>(value);
}

// Totals since the thread began, so a phase is the difference of two calls. A failed getrusage
// gives zeros.
ThreadEvents ThreadEventCounts() {
  rusage u{};
  if (getrusage(RUSAGE_THREAD, &u) != 0) return {};
  return {u.ru_minflt + u.ru_majflt, u.ru_nivcsw};
}

ThreadCpuClock::time_point ThreadCpuClock::now() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  // Adds whole seconds and nanoseconds as integers, without the rounding of ThreadCpuSeconds.
  return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
}

OneProcessor::OneProcessor() {
  const int now = sched_getcpu();
  // The old set is saved before it is narrowed; if that fails, nothing is changed and processor_
  // stays -1.
  if (now < 0 || sched_getaffinity(0, sizeof before_, &before_) != 0) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(now, &one);
  if (sched_setaffinity(0, sizeof one, &one) == 0) processor_ = now;
}

OneProcessor::~OneProcessor() {
  // Restores only what the constructor changed. The 0 means the calling thread, so the object must
  // be destroyed on the thread that made it.
  if (processor_ >= 0) sched_setaffinity(0, sizeof before_, &before_);
}
