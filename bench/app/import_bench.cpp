// The whole tool against the engine alone, like for like, alternating in one run, at 10,000, 50,000
// and 100,000 employees.  Each iteration:
//   tool    payroll-import (this build's) plays a script headless in a fresh program folder: chooses
//           a new company, loads a generated file of the employees and imports it; the whole
//           process is timed (start-up, the company's files created, the file loaded into the grid,
//           a key search and an add with five keys per row, write-back and close);
//   engine  the same records, read back from the tool's PRFILE01, go into a fresh PRFILE01 with the
//           engine in network mode 2 as the tool does it: the engine started with the tool's page
//           buffers, the file created and opened; per record the file block is locked, the code
//           searched on key 1, the record and its five keys (BuildEmployeeKey) added, the lock
//           released; the file closed and the engine ended.  All of it is timed.
// Neither side flushes on its own (the tool's FlushAfterChange is off); both write into the page
// cache.  Counters: tool_s and engine_s (each side's median over the iterations, in seconds) and
// ratio (tool over engine, taken within each iteration, the median of those, with ratio_lo and
// ratio_hi the lowest and highest); tool_cpu_s, engine_cpu_s and cpu_ratio the same for the
// processor time (user and system: the tool's whole process with its threads, the engine's adding
// thread), which a loaded machine disturbs less than the wall time; load_start and load_end, the
// machine's one-minute load average before the first and after the last iteration.
//
// Both sides run on one processor, the one the benchmark is on when it starts (`processor`): the
// tool inherits it.  A virtual machine's processors can differ by a third in speed, which would
// otherwise decide the ratio by where each side happened to land (OneProcessor, bench_figures.h).
//
// The tool's part that does not grow with the rows (start-up, the company's files created, the
// forms, close) is measured too: each iteration also runs the tool on a file of one employee, just
// before the full run.  fixed_s and fixed_cpu_s are its medians, and floor_ratio and
// floor_cpu_ratio (fixed plus engine, over engine, within each iteration) the ratio the tool would
// reach if everything else it does cost no more than the engine's adds.  So is the tool's run that
// only takes the whole file (start-up, the company's files, the file loaded into the grid and its
// text checked, close; no row imported): loaded_s and loaded_cpu_s, and loaded_floor_ratio and
// loaded_floor_cpu_ratio the ratio the tool would reach if reading the rows and storing them cost
// no more than the engine's adds.
//
// PR_IMPORT_BENCH_BEFORE may name another build of payroll-import (a copy kept from before a
// change): each iteration then also runs it on the same work, just before this build's tool, and
// before_s (its median), before_ratio (over the engine, as ratio), before_cpu_s and
// before_cpu_ratio compare the two in one run.
//
//   bench_app --benchmark_filter=Import            (every size; ImportEmployees/50000/ for one)
//
// StartToFirstWindow runs the tool alone to its first window (the company dialog) and out, 11
// times: its processor time, wall time and page faults (process start, the libraries loaded and
// relocated, the units and classes registered, the dialog created, painted and closed).
//
//   bench_app --benchmark_filter=StartToFirstWindow
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/record_layouts/employee_keys.h"
#include "bench/support/bench_figures.h"
#include "bench/support/import_file.h"
#include "suite/isam/engine/isam_engine.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr Integer kRecordLength = 2567;
constexpr KeyTableEntry kEmployeeKeys[] = {{9, 0}, {11, 0}, {26, 1}, {40, 1}, {20, 1}};

const fs::path kSystemTemp = fs::temp_directory_path();

double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

struct Times {
  double wall = -1;   // -1: the run failed
  double cpu = 0;
  double faults = 0;  // page faults of the process (minor and major)
};

// The script that picks `importFile` (the tool loads and checks it) in the company the tool offers
// first.
std::string PickScript(const fs::path& importFile) {
  return "select Grid1 1\nclick Btn_Select\nkey Ctrl+Enter\nfile " + importFile.string() + "\n";
}

// The script that imports `importFile` into the company the tool offers first.
std::string ImportScript(const fs::path& importFile) { return PickScript(importFile) + "click kxButton1\nanswer OK\n"; }

// The script that picks `importFile` and closes the tool without importing it.
std::string LoadOnlyScript(const fs::path& importFile) { return PickScript(importFile) + "click kxButton2\n"; }

// The benchmark's environment with the tool's own variables set (replacing any of the same name).
std::vector<std::string> ToolEnvironment(const fs::path& root, const fs::path& program) {
  const std::pair<std::string, std::string> own[] = {
      {"XDG_CONFIG_HOME", (root / "config").string()},
      {"TMPDIR", (root / "tmp").string()},
      {"PR_UI_SCRIPT", (program / "import.script").string()},
      {"PR_UI_TRANSCRIPT", (program / "transcript.txt").string()},
      {"PR_UI_SCRIPT_TIMEOUT", "600"}};
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const auto named = [&](const auto& variable) { return text.substr(0, text.find('=')) == variable.first; };
    if (std::none_of(std::begin(own), std::end(own), named)) environment.emplace_back(text);
  }
  for (const auto& [name, value] : own) environment.push_back(name + "=" + value);
  return environment;
}

// One run of the tool in a fresh program folder playing `script`; its wall and processor times in
// seconds and its page faults.  The tool is spawned, not forked: a forked child first shares the
// benchmark's address space (tens of megabytes of records and buffers) and is charged for copying
// and then dropping its page tables, milliseconds that are not the tool's (a program that only
// returns: 8-14 ms forked from a process holding 100 MB, 3-6 ms spawned from it).
Times RunTool(const fs::path& root, const std::string& script, const char* tool) {
  const fs::path program = root / "program", company = root / "company";
  for (const fs::path& dir : {program, company, root / "config", root / "tmp"}) fs::create_directories(dir);
  std::ofstream(company / "PRINFO.DAT", std::ios::binary);
  std::ofstream(program / "USERDRV.INI", std::ios::binary) << "Bench;" << company.string() << "\r\n";
  std::ofstream(program / "import.script") << script;
  std::vector<std::string> environment = ToolEnvironment(root, program);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string name = tool;
  char* argv[] = {name.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, program.c_str());
  const auto start = Clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, tool, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return {};
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return {seconds, Seconds(usage.ru_utime) + Seconds(usage.ru_stime), double(usage.ru_minflt + usage.ru_majflt)};
}

// The records of a record file, in reference order.
std::vector<std::string> ReadRecords(const fs::path& name) {
  IsamInit(2, 500);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, name.string(), false, false, false, true);
  std::vector<std::string> records;
  std::string record(kRecordLength, '\0');
  for (Integer ref = 1; IsamLastOK; ++ref) {
    IsamReadRecord(fb, ref, record.data(), false);
    if (IsamLastOK) records.push_back(record);
  }
  IsamCloseFileBlock(fb);
  IsamExit();
  return records;
}

// The records added to a fresh file by the engine in network mode, the file block locked per add;
// the wall and processor times in seconds of the whole sequence the tool runs on the engine: the
// engine started with the tool's 500 page buffers, the file created and opened, the adds, the file
// closed (its last pages written back) and the engine ended.
Times AddWithEngine(const fs::path& name, const std::vector<std::string>& records) {
  const auto start = Clock::now();
  const double cpuStart = ThreadCpuSeconds();
  IsamInit(2, 500);
  IsamCreateFileBlock(name.string(), kRecordLength, 5, kEmployeeKeys);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, name.string(), false, false, false, true);
  bool ok = IsamLastOK;
  // Each record is built in one reused buffer before it is handed over, as the tool builds it: the
  // record write's copy then reads memory in the processor's caches, not 100,000 separate blocks.
  std::string record;
  for (const std::string& stored : records) {
    record = stored;
    IsamLockFileBlock(fb);
    Integer ref = 0;
    IsamFindKey(fb, 1, ref, BuildEmployeeKey(record.data(), 1));
    ok = ok && !IsamLastOK;   // every code is new
    IsamAddRecord(fb, ref, record.data());
    for (SmallInt key = 1; key <= 5; ++key) IsamInsertKey(fb, key, ref, BuildEmployeeKey(record.data(), key));
    IsamUnlockFileBlock(fb);
    ok = ok && IsamLastOK;
  }
  IsamCloseFileBlock(fb);
  ok = ok && IsamLastOK;
  IsamExit();
  const Times times{std::chrono::duration<double>(Clock::now() - start).count(), ThreadCpuSeconds() - cpuStart};
  return ok ? times : Times{};
}

// Each counter's median over the iterations, and for a ratio also its lowest and highest.
void SetCounters(benchmark::State& state, const char* name, const std::vector<double>& values, bool range) {
  state.counters[name] = Median(values);
  if (!range) return;
  state.counters[std::string(name) + "_lo"] = *std::min_element(values.begin(), values.end());
  state.counters[std::string(name) + "_hi"] = *std::max_element(values.begin(), values.end());
}

std::vector<double> Ratios(const std::vector<double>& over, const std::vector<double>& under) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < over.size(); ++i) ratios.push_back(over[i] / under[i]);
  return ratios;
}

std::vector<double> Sums(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> sums;
  for (std::size_t i = 0; i < a.size(); ++i) sums.push_back(a[i] + b[i]);
  return sums;
}

void BM_ImportEmployees(benchmark::State& state) {
  const int employees = static_cast<int>(state.range(0));
  std::string pattern = (kSystemTemp / "pr-import-bench-XXXXXX").string();
  const fs::path root = mkdtemp(pattern.data());
  const fs::path importFile = root / "employees.csv", oneEmployee = root / "one.csv";
  WriteImportFile(importFile, employees);
  WriteImportFile(oneEmployee, 1);
  const char* before = std::getenv("PR_IMPORT_BENCH_BEFORE");
  const OneProcessor processor;
  state.counters["processor"] = processor.processor();
  std::vector<double> beforeTimes, toolTimes, engineTimes, toolCpu, engineCpu, beforeCpu, fixedTimes, fixedCpu, loadedTimes,
      loadedCpu;
  state.counters["load_start"] = LoadAverageOneMinute();
  int run = 0;
  for (auto _ : state) {
    const fs::path folder = root / ("run" + std::to_string(run++));
    if (before != nullptr) {
      state.PauseTiming();
      const Times beforeRun = RunTool(folder / "before", ImportScript(importFile), before);
      beforeTimes.push_back(beforeRun.wall);
      beforeCpu.push_back(beforeRun.cpu);
      state.ResumeTiming();
    }
    state.PauseTiming();
    const Times fixedRun = RunTool(folder / "fixed", ImportScript(oneEmployee), PAYROLL_IMPORT_TOOL);
    const Times loadedRun = RunTool(folder / "loaded", LoadOnlyScript(importFile), PAYROLL_IMPORT_TOOL);
    state.ResumeTiming();
    const Times toolRun = RunTool(folder, ImportScript(importFile), PAYROLL_IMPORT_TOOL);
    const double tool = toolRun.wall;
    state.PauseTiming();
    const std::vector<std::string> records = ReadRecords(folder / "company/PRFILE01");
    state.ResumeTiming();
    fs::create_directories(folder / "engine");
    const Times engineRun = AddWithEngine(folder / "engine/PRFILE01", records);
    const double engine = engineRun.wall;
    const bool beforeFailed = !beforeTimes.empty() && beforeTimes.back() < 0;
    if (tool < 0 || engine < 0 || fixedRun.wall < 0 || loadedRun.wall < 0 || beforeFailed ||
        records.size() != std::size_t(employees)) {
      const std::string why = std::string(beforeFailed ? "the earlier build failed; " : "") +
                              (fixedRun.wall < 0 ? "the one-employee run failed; " : "") +
                              (loadedRun.wall < 0 ? "the load-only run failed; " : "") + "a run failed: tool " +
                              std::to_string(tool) + " s, engine " + std::to_string(engine) +
                              " s, " + std::to_string(records.size()) + " records read back";
      state.SkipWithError(why.c_str());
      std::ifstream transcript(folder / "program/transcript.txt");
      std::string line;
      while (std::getline(transcript, line)) std::fprintf(stderr, "%s\n", line.c_str());
      break;
    }
    toolTimes.push_back(tool);
    engineTimes.push_back(engine);
    toolCpu.push_back(toolRun.cpu);
    engineCpu.push_back(engineRun.cpu);
    fixedTimes.push_back(fixedRun.wall);
    fixedCpu.push_back(fixedRun.cpu);
    loadedTimes.push_back(loadedRun.wall);
    loadedCpu.push_back(loadedRun.cpu);
    state.SetIterationTime(tool + engine);
    fs::remove_all(folder);
  }
  state.counters["load_end"] = LoadAverageOneMinute();
  if (!engineTimes.empty()) {
    SetCounters(state, "tool_s", toolTimes, false);
    SetCounters(state, "engine_s", engineTimes, false);
    SetCounters(state, "ratio", Ratios(toolTimes, engineTimes), true);
    SetCounters(state, "tool_cpu_s", toolCpu, false);
    SetCounters(state, "engine_cpu_s", engineCpu, false);
    SetCounters(state, "cpu_ratio", Ratios(toolCpu, engineCpu), true);
    SetCounters(state, "fixed_s", fixedTimes, false);
    SetCounters(state, "fixed_cpu_s", fixedCpu, false);
    SetCounters(state, "floor_ratio", Ratios(Sums(fixedTimes, engineTimes), engineTimes), true);
    SetCounters(state, "floor_cpu_ratio", Ratios(Sums(fixedCpu, engineCpu), engineCpu), true);
    SetCounters(state, "loaded_s", loadedTimes, false);
    SetCounters(state, "loaded_cpu_s", loadedCpu, false);
    SetCounters(state, "loaded_floor_ratio", Ratios(Sums(loadedTimes, engineTimes), engineTimes), true);
    SetCounters(state, "loaded_floor_cpu_ratio", Ratios(Sums(loadedCpu, engineCpu), engineCpu), true);
    if (!beforeTimes.empty()) {
      SetCounters(state, "before_s", beforeTimes, false);
      SetCounters(state, "before_ratio", Ratios(beforeTimes, engineTimes), true);
      SetCounters(state, "before_cpu_s", beforeCpu, false);
      SetCounters(state, "before_cpu_ratio", Ratios(beforeCpu, engineCpu), true);
    }
  }
  fs::remove_all(root);
}
// The tool's start to its first window and out, headless: the company dialog it opens with is
// closed at once (Exit).  Counters: cpu_s, wall_s and faults, medians over the iterations, and the
// load average before and after.
void BM_StartToFirstWindow(benchmark::State& state) {
  std::string pattern = (kSystemTemp / "pr-start-bench-XXXXXX").string();
  const fs::path root = mkdtemp(pattern.data());
  std::vector<double> wall, cpu, faults;
  state.counters["load_start"] = LoadAverageOneMinute();
  int run = 0;
  for (auto _ : state) {
    const fs::path folder = root / ("run" + std::to_string(run++));
    const Times t = RunTool(folder, "click Btn_Exit\n", PAYROLL_IMPORT_TOOL);
    if (t.wall < 0) {
      state.SkipWithError("the tool failed");
      break;
    }
    state.SetIterationTime(t.wall);
    wall.push_back(t.wall);
    cpu.push_back(t.cpu);
    faults.push_back(t.faults);
    fs::remove_all(folder);
  }
  state.counters["load_end"] = LoadAverageOneMinute();
  if (!cpu.empty()) {
    SetCounters(state, "cpu_s", cpu, true);
    SetCounters(state, "wall_s", wall, false);
    SetCounters(state, "faults", faults, false);
  }
  fs::remove_all(root);
}
BENCHMARK(BM_StartToFirstWindow)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ImportEmployees)->Arg(10000)->Arg(50000)->Arg(100000)->UseManualTime()->Iterations(5)->Unit(benchmark::kSecond);

}  // namespace
