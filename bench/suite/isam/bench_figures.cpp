// Medians, spreads and the load average for the benchmarks' summaries.
#include "bench/suite/isam/bench_figures.h"

#include <algorithm>
#include <cstdio>

// Sorts its own copy of the series, so the caller's rounds keep their order; PrintSpread takes its
// middle figure from here, and both need at least one value.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  // For {1, 2, 4, 9} m is 2, giving (2 + 4) / 2 = 3.
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void PrintSpread(const std::vector<double>& v, const char* format) {
  char med[32], lo[32], hi[32];
  std::snprintf(med, sizeof med, format, Median(v));
  std::snprintf(lo, sizeof lo, format, *std::min_element(v.begin(), v.end()));
  std::snprintf(hi, sizeof hi, format, *std::max_element(v.begin(), v.end()));
  std::printf(" %7s [%s-%s]", med, lo, hi);
}

std::string LoadAverage() {
  char line[128] = {};
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (!std::fgets(line, sizeof line, f)) line[0] = 0;
    std::fclose(f);
  }
  double a[3] = {};
  // A failed open or read leaves the line empty and ends here too.
  if (std::sscanf(line, "%lf %lf %lf", &a[0], &a[1], &a[2]) != 3) return "unknown";
  char out[64];
  std::snprintf(out, sizeof out, "%.2f %.2f %.2f", a[0], a[1], a[2]);
  return out;
}
