// Loading the same fields into the string grid in files of different shapes: one line holding every
// field (what a file with CR-only line ends is to the loader), 26 fields a line, and two lines of
// half the fields each.  The argument is the number of fields: 52,000 three-byte fields make about
// 200 KB; ten times as many show whether the time grows with the bytes.  The three shapes load in
// one run, alternating, and are timed in the thread's processor time (user and system, page faults
// included), which a machine shared with other builds disturbs far less than the wall clock.
// Counters: each shape's milliseconds per load and its ratio to the 26-field shape.
//
// BM_OneFieldLines loads files of one field a line (the argument is the number of lines); its
// ns_per_line stays flat when the load is linear in the lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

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

// Clears the grid, loads the file and answers the processor seconds it took.
double TimedLoad(TProStringGrid& Grid, const std::string& Path) {
  const double start = ThreadSeconds();
  Grid.Clear();
  Grid.LoadCSVFile(Path, -1);
  return ThreadSeconds() - start;
}

void BM_SameFieldsInThreeShapes(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  struct Shape {
    const char* name;
    int fieldsPerLine;
    std::string path;
    double seconds = 0;
  };
  std::array<Shape, 3> shapes{{{"one_line", fields, {}}, {"lines_of_26", kLineWidth, {}}, {"two_lines", (fields + 1) / 2, {}}}};
  for (Shape& shape : shapes) {
    shape.path = TempPath(std::string("delimited_shape_") + shape.name + ".csv");
    WriteFields(shape.path, fields, shape.fieldsPerLine);
  }
  TProStringGrid grid(nullptr);
  for (auto _ : state) {
    for (Shape& shape : shapes) {
      grid.SetColCount(1);
      shape.seconds += TimedLoad(grid, shape.path);
      const int lines = (fields + shape.fieldsPerLine - 1) / shape.fieldsPerLine;
      if (grid.RowCount() != lines || grid.ColCount() != std::min(fields, shape.fieldsPerLine))
        state.SkipWithError("the grid did not load the file");
    }
  }
  const double n = static_cast<double>(state.iterations());
  for (const Shape& shape : shapes) {
    state.counters[std::string(shape.name) + "_ms"] = shape.seconds / n * 1e3;
    state.counters[std::string(shape.name) + "_to_26"] = shape.seconds / shapes[1].seconds;
    std::remove(shape.path.c_str());
  }
}
BENCHMARK(BM_SameFieldsInThreeShapes)->Arg(52000)->Arg(520000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OneFieldLines(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string path = TempPath("delimited_one_field_lines.csv");
  WriteFields(path, lines, 1);
  TProStringGrid grid(nullptr);
  double seconds = 0;
  for (auto _ : state) {
    seconds += TimedLoad(grid, path);
    if (grid.RowCount() != lines) state.SkipWithError("the grid did not load the file");
  }
  state.counters["ns_per_line"] = seconds / static_cast<double>(state.iterations()) / lines * 1e9;
  std::remove(path.c_str());
}
BENCHMARK(BM_OneFieldLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}   // namespace
