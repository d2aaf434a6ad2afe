// Loading the same fields into the string grid in files of different shapes: one line holding every
// field (what a file with CR-only line ends is to the loader), 26 fields a line, and two lines of
// half the fields each.  The argument is the number of fields: 52,000 three-byte fields make about
// 200 KB; ten times as many show whether the time grows with the bytes.  Each iteration loads the
// three shapes once, in an order that turns from iteration to iteration, and each load is timed in
// the thread's processor time (user and system, page faults included), which a machine shared with
// other builds disturbs far less than the wall clock.
// Counters: each shape's median milliseconds per load, its ratio to the 26-field shape's median and
// its median page faults per load (a fault on a huge page counts once), and the machine's one-minute
// load average when the benchmark began.
//
// BM_OneFieldLines loads files of one field a line (the argument is the number of lines); its
// ns_per_line (median) stays flat when the load is linear in the lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <sys/resource.h>
#include <string>
#include <vector>

#include "grid/string_grid/pro_string_grid.h"

namespace {

constexpr int kLineWidth = 26;

std::string TempPath(const std::string& Name) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp != nullptr ? tmp : "/tmp") + "/" + Name;
}

// Fields three bytes long ("a00".."z99"), comma-separated, FieldsPerLine to a CR LF-ended line.
void WriteFields(const std::string& Path, int Fields, int FieldsPerLine) {
  std::string text;
  text.reserve(static_cast<std::size_t>(Fields) * 4);
  for (int i = 0; i < Fields; ++i) {
    text += static_cast<char>('a' + i % 26);
    text += static_cast<char>('0' + i / 26 % 10);
    text += static_cast<char>('0' + i / 260 % 10);
    text += (i + 1) % FieldsPerLine == 0 || i + 1 == Fields ? "\r\n" : ",";
  }
  std::ofstream(Path, std::ios::binary) << text;
}

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

struct Load {
  double seconds;
  long faults;
};

// Clears the grid, loads the file and answers the processor seconds it took and the page faults.
Load TimedLoad(TProStringGrid& Grid, const std::string& Path) {
  const long faults = PageFaults();
  const double start = ThreadSeconds();
  Grid.Clear();
  Grid.LoadCSVFile(Path, -1);
  return {ThreadSeconds() - start, PageFaults() - faults};
}

double Median(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  const std::size_t n = Values.size();
  return n == 0 ? 0 : n % 2 == 1 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2;
}

double LoadAverage() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

void BM_SameFieldsInThreeShapes(benchmark::State& state) {
  const double load = LoadAverage();
  const int fields = static_cast<int>(state.range(0));
  struct Shape {
    const char* name;
    int fieldsPerLine;
    std::string path;
    std::vector<double> seconds, faults;
  };
  std::array<Shape, 3> shapes{{{"one_line", fields, {}, {}, {}}, {"lines_of_26", kLineWidth, {}, {}, {}},
                               {"two_lines", (fields + 1) / 2, {}, {}, {}}}};
  for (Shape& shape : shapes) {
    shape.path = TempPath(std::string("delimited_shape_") + shape.name + ".csv");
    WriteFields(shape.path, fields, shape.fieldsPerLine);
  }
  TProStringGrid grid(nullptr);
  std::size_t first = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      Shape& shape = shapes[(first + i) % shapes.size()];
      grid.SetColCount(1);
      malloc_trim(0);
      const Load loaded = TimedLoad(grid, shape.path);
      shape.seconds.push_back(loaded.seconds);
      shape.faults.push_back(static_cast<double>(loaded.faults));
      const int lines = (fields + shape.fieldsPerLine - 1) / shape.fieldsPerLine;
      if (grid.RowCount() != lines || grid.ColCount() != std::min(fields, shape.fieldsPerLine))
        state.SkipWithError("the grid did not load the file");
    }
    first = (first + 1) % shapes.size();
  }
  const double base = Median(shapes[1].seconds);
  for (const Shape& shape : shapes) {
    state.counters[std::string(shape.name) + "_ms"] = Median(shape.seconds) * 1e3;
    state.counters[std::string(shape.name) + "_to_26"] = Median(shape.seconds) / base;
    state.counters[std::string(shape.name) + "_faults"] = Median(shape.faults);
    std::remove(shape.path.c_str());
  }
  state.counters["load"] = load;
}
BENCHMARK(BM_SameFieldsInThreeShapes)->Arg(52000)->Arg(520000)->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_OneFieldLines(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string path = TempPath("delimited_one_field_lines.csv");
  WriteFields(path, lines, 1);
  TProStringGrid grid(nullptr);
  std::vector<double> seconds;
  for (auto _ : state) {
    seconds.push_back(TimedLoad(grid, path).seconds);
    if (grid.RowCount() != lines) state.SkipWithError("the grid did not load the file");
  }
  state.counters["ns_per_line"] = Median(seconds) / lines * 1e9;
  std::remove(path.c_str());
}
BENCHMARK(BM_OneFieldLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

}   // namespace
