// The engine's finds alone, long enough to time and to profile: COUNT employee records with the
// five keys are added (single station, or in network mode each add under the Fileblock lock), then
// PASSES passes search every key of every record, as isam_vs_sqlite's find phases do.  Prints the
// time a find took (wall, and processor time of the thread) and how many were found.  Meant for
// comparing builds alternating on one processor (`taskset -c N`) and for `perf record` or
// `valgrind --tool=callgrind --toggle-collect='IsamFindKey*'`, which then see only the finds.
//
//   isam_find_loop [FOLDER [COUNT [PASSES [MODE]]]]     defaults /tmp 30000 20 s
//
// MODE: s single station; n network mode, each find under its own read lock; N network mode, every
// pass inside one Fileblock lock.  The engine runs with 500 page buffers, as the import asks.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/suite/isam/employee_rows.h"
#include "suite/isam/engine/isam_engine.h"

namespace {
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void RemoveFiles(const std::string& base) {
  for (const char* ext : {".DAT", ".IX", ".DIA"}) std::remove((base + ext).c_str());
}
}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp";
  const int count = argc > 2 ? std::atoi(argv[2]) : 30000;
  const int passes = argc > 3 ? std::atoi(argv[3]) : 20;
  const char mode = argc > 4 ? argv[4][0] : 's';
  if (count < 1 || passes < 1 || (mode != 's' && mode != 'n' && mode != 'N')) {
    std::fprintf(stderr, "usage: isam_find_loop [FOLDER [COUNT [PASSES [s|n|N]]]]\n");
    return 2;
  }
  const bool network = mode != 's';
  const std::string base = folder + "/isam_find_loop";
  const std::vector<EmployeeRow> rows = MakeEmployeeRows(count, 1);
  RemoveFiles(base);
  IsamInit(network ? 2 : 0, 500);
  const KeyTableEntry keys[] = {{9, 0}, {11, 0}, {26, 1}, {40, 1}, {20, 1}};
  IsamCreateFileBlock(base, 2567, 5, keys);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, base, false, false, false, network);
  if (!fb) {
    std::fprintf(stderr, "cannot open %s: %d\n", base.c_str(), static_cast<int>(IsamErrorCode));
    return 1;
  }
  for (const EmployeeRow& row : rows) {
    Integer ref = 0;
    if (network) IsamLockFileBlock(fb);
    IsamAddRecord(fb, ref, row.record.data());
    for (int k = 0; k < 5; ++k) IsamInsertKey(fb, k + 1, ref, row.key[k]);
    if (network) IsamUnlockFileBlock(fb);
  }
  long found = 0;
  const auto wall = std::chrono::steady_clock::now();
  const double cpu = ThreadSeconds();
  for (int pass = 0; pass < passes; ++pass) {
    if (mode == 'N') IsamLockFileBlock(fb);
    for (int k = 0; k < 5; ++k)
      for (const EmployeeRow& row : rows) {
        Integer ref = 0;
        IsamFindKey(fb, k + 1, ref, row.key[k]);
        found += ref != 0;
      }
    if (mode == 'N') IsamUnlockFileBlock(fb);
  }
  const double cpuSeconds = ThreadSeconds() - cpu;
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  const double finds = 5.0 * count * passes;
  std::printf("%.0f finds (%ld found), mode %c: %.1f ns a find (wall), %.1f ns (processor)\n", finds, found, mode,
              wallSeconds * 1e9 / finds, cpuSeconds * 1e9 / finds);
  IsamCloseFileBlock(fb);
  IsamExit();
  RemoveFiles(base);
  return found == static_cast<long>(finds) ? 0 : 1;
}
