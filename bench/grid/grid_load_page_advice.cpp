// The string grid's load of the payroll tool's import file (26 columns, bench/support/import_file.h)
// with the cell store's large blocks advised onto transparent huge pages and without, in one run
// with the two sides alternating (the first side changes from round to round).
//
//   grid_load_page_advice [ROUNDS [ROWS...]]        defaults 5, then 10000 100000 1000000
//
// Each measurement is a process of its own (fork), so that each side starts from the same empty
// heap: it builds a grid, loads the file (LoadCSVFile, as the tool does) and frees the grid.
// "advised" is the store as built (platform/core/runtime/large_blocks.h: blocks from 1 MiB on are offered
// for huge pages); "4 KiB" is the same process with transparent huge pages turned off for itself
// (prctl PR_SET_THP_DISABLE) before the grid is built.  Where the kernel gives huge pages only to
// memory that asks for them (transparent_hugepage/enabled = madvise, printed at the start) that
// is the store without its advice; under "always" the second side also loses the huge pages the
// kernel would give unasked, and the program says so.
//
// Per size and side: the load's processor time (user and system of the loading thread, which a
// loaded machine disturbs less than the wall time), the load and free together, the load's wall
// time and its page faults; medians over the rounds [lowest-highest].  The ratios advised / 4 KiB
// are taken within each round.  The machine's load average is printed at the start, with every
// size and at the end.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "bench/support/import_file.h"
#include "grid/string_grid/pro_string_grid.h"

namespace {

namespace fs = std::filesystem;

enum Side { Advised, Small, SideCount };
const char* const kSideNames[SideCount] = {"advised", "4 KiB"};

// One measurement; loadCpu < 0 when the child failed.
struct Sample {
  double loadCpu = -1;
  double loadAndFreeCpu = 0;
  double loadWall = 0;
  double loadFaults = 0;   // minor and major page faults of the load
};

double PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_minflt + usage.ru_majflt);
}

// In the child: the grid's life, measured; the sample goes back through the pipe.
[[noreturn]] void MeasureInChild(const fs::path& file, int rows, Side side, int out) {
  if (side == Small && prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) != 0) _exit(1);
  Sample s;
  const double cpu0 = ThreadCpuSeconds(), wall0 = NowSeconds(), faults0 = PageFaults();
  {
    auto grid = std::make_unique<TProStringGrid>(nullptr);
    grid->LoadCSVFile(file.string(), -1);
    s.loadCpu = ThreadCpuSeconds() - cpu0;
    s.loadWall = SecondsSince(wall0);
    s.loadFaults = PageFaults() - faults0;
    if (grid->RowCount() != rows + 1 || grid->ColCount() < 26) _exit(1);
  }
  s.loadAndFreeCpu = ThreadCpuSeconds() - cpu0;
  _exit(write(out, &s, sizeof s) == ssize_t(sizeof s) ? 0 : 1);
}

Sample Measure(const fs::path& file, int rows, Side side) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
    MeasureInChild(file, rows, side, pipeEnds[1]);
  }
  close(pipeEnds[1]);
  Sample s;
  const bool read = pid > 0 && ::read(pipeEnds[0], &s, sizeof s) == ssize_t(sizeof s);
  close(pipeEnds[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  return read && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : Sample{};
}

std::string SystemSetting(const char* path) {
  std::string text;
  std::getline(std::ifstream(path), text);
  return text.empty() ? "unknown" : text;
}

template <class Field> std::vector<double> Series(const std::vector<Sample>& samples, Field field) {
  std::vector<double> values;
  for (const Sample& s : samples) values.push_back(s.*field);
  return values;
}

// Prints each side's figures and the ratios advised / 4 KiB of one size; false when a run failed.
bool RunSize(const fs::path& folder, int rows, int rounds) {
  const fs::path file = folder / ("grid_load_page_advice_" + std::to_string(rows) + ".csv");
  WriteImportFile(file, rows);
  std::printf("\n%d rows (%.1f MB; load average %s)\n", rows, double(fs::file_size(file)) / 1e6,
              LoadAverage().c_str());
  std::vector<Sample> samples[SideCount];
  bool ok = true;
  for (int round = 0; round < rounds && ok; ++round) {
    for (int i = 0; i < SideCount; ++i) {
      const Side side = Side((i + round) % SideCount);
      samples[side].push_back(Measure(file, rows, side));
      ok = ok && samples[side].back().loadCpu >= 0;
    }
  }
  fs::remove(file);
  if (!ok) {
    std::printf("  a load failed\n");
    return false;
  }
  struct Figure {
    const char* name;
    double Sample::*field;
    const char* format;
  };
  const Figure figures[] = {{"load, processor s", &Sample::loadCpu, "%.3f"},
                            {"load and free, processor s", &Sample::loadAndFreeCpu, "%.3f"},
                            {"load, wall s", &Sample::loadWall, "%.3f"},
                            {"load, page faults", &Sample::loadFaults, "%.0f"}};
  for (const Figure& f : figures) {
    std::printf("  %-28s", f.name);
    for (const auto& side : samples) PrintSpread(Series(side, f.field), f.format);
    std::vector<double> ratios;
    const auto advised = Series(samples[Advised], f.field), small = Series(samples[Small], f.field);
    for (std::size_t r = 0; r < advised.size(); ++r) ratios.push_back(advised[r] / small[r]);
    PrintSpread(ratios, "%.2f");
    std::printf("\n");
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10000, 100000, 1000000};
  bool valid = rounds > 0;
  for (int rows : sizes) valid = valid && rows > 0;
  if (!valid) {
    std::fprintf(stderr, "usage: grid_load_page_advice [ROUNDS [ROWS...]]  (numbers above 0)\n");
    return 2;
  }
  const std::string enabled = SystemSetting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::printf("transparent huge pages: enabled %s, defrag %s\n", enabled.c_str(),
              SystemSetting("/sys/kernel/mm/transparent_hugepage/defrag").c_str());
  if (enabled.find("[madvise]") == std::string::npos)
    std::printf("(not \"madvise\": the 4 KiB side is not just the store without its advice)\n");
  std::printf("load average at start: %s; %d rounds, sides alternating\n", LoadAverage().c_str(), rounds);
  std::printf("medians [lowest-highest]     %-24s %-24s %s\n", kSideNames[Advised], kSideNames[Small],
              "advised / 4 KiB");
  bool ok = true;
  for (int rows : sizes) ok = RunSize(fs::temp_directory_path(), rows, rounds) && ok;
  std::printf("\nload average at end: %s\n", LoadAverage().c_str());
  return ok ? 0 : 1;
}
