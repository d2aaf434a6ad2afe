// Network-mode additions by 4 stations on a file server against the same 4 stations on one local
// folder.  The server is played by the test network file system (tools/netmount): stations 1 and 3
// work through one mount, 2 and 4 through another, as two machines whose clients cache the files
// and meet only at an NFS 4 client's coherence points; the engine there commits NAME.DAT and
// NAME.IX before each release of the Fileblock lock and revalidates both after taking it.  The
// sides alternate which goes first, and each round checks that nothing was lost (the offline check,
// and every record found by both unique keys).  Where the time goes is counted per addition: the
// syncs, the system lock calls (the coherence bytes among them), and the reads of headers and index
// pages (after another station's change a station reloads the headers flagged in its slot and
// reads the dropped pages again).  Last, one station alone on a mount: it finds no change by
// others, so it reloads no header, and reads no more index pages than alone on the local folder.
//
//   isam_file_server_adds [COUNT [ROUNDS]]      defaults 4000 3 (COUNT records per run, all stations)
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/suite/isam/counting_env.h"
#include "bench/suite/isam/employee_file.h"
#include "bench/suite/isam/employee_rows.h"
#include "bench/support/bench_figures.h"
#include "platform/os/system/random.h"
#include "suite/isam/engine/isam_engine.h"
#include "tools/netmount/launcher/network_mounts.h"

namespace {
constexpr int kStations = 4;
IoCounts* sharedCounts = nullptr;   // one per station, in memory shared with the parent

int Station(const std::string& base, const std::vector<EmployeeRow>& rows, int slot, size_t first, size_t count) {
  CountingEnv env;
  IsamFileBlock* fb = OpenAsStation(env, base);
  if (!fb) return 1;
  env.counts = {};
  if (!AddEmployeeRows(fb, rows, first, count)) return 2;
  sharedCounts[slot] = env.counts;
  IsamCloseFileBlock(fb);
  IsamExit();
  return IsamLastOK ? 0 : 3;
}

// One run: `stations` processes, station s on bases[s % size], `count` records in all; the wall
// milliseconds, and the counts summed over the stations in `sum`.
double Run(const std::vector<std::string>& bases, const std::string& judged, const std::vector<EmployeeRow>& rows,
           int stations, IoCounts& sum, bool& ok) {
  const size_t share = rows.size() / static_cast<size_t>(stations);
  ok = CreateEmployeeFile(judged);
  for (int s = 0; s < stations; ++s) sharedCounts[s] = {};
  const double start = NowSeconds();
  for (int s = 0; s < stations; ++s)
    if (fork() == 0)
      _exit(Station(bases[static_cast<size_t>(s) % bases.size()], rows, s, static_cast<size_t>(s) * share, share));
  for (int s = 0; s < stations; ++s) {
    int status = 0;
    wait(&status);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  const double ms = SecondsSince(start) * 1000;
  if (!ok) std::printf("  a station failed on %s\n", judged.c_str());
  sum = {};
  for (int s = 0; s < stations; ++s) {
    sum.syncs += sharedCounts[s].syncs;
    sum.locks += sharedCounts[s].locks;
    sum.headerReads += sharedCounts[s].headerReads;
    sum.pageReads += sharedCounts[s].pageReads;
    sum.waits += sharedCounts[s].waits;
    sum.waitedMs += sharedCounts[s].waitedMs;
  }
  if (!EmployeeFileHolds(judged, rows, share * static_cast<size_t>(stations))) {
    std::printf("  records lost on %s\n", judged.c_str());
    ok = false;
  }
  for (const char* ext : {".DAT", ".IX", ".DIA"}) std::filesystem::remove(judged + ext);
  return ms;
}

void PrintCounts(const char* side, const IoCounts& c, size_t adds) {
  const auto per = [adds](long n) { return static_cast<double>(n) / static_cast<double>(adds); };
  std::printf("  %-7s per add: %.2f syncs, %.2f lock calls, %.2f header reads, %.2f page reads; %ld lock pauses"
              " (%.2f s)\n",
              side, per(c.syncs), per(c.locks), per(c.headerReads), per(c.pageReads), c.waits, c.waitedMs / 1000.0);
}
}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 4000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  if (argc > 3 || count < kStations || rounds < 1) {
    std::fprintf(stderr, "usage: isam_file_server_adds [COUNT [ROUNDS]]  (COUNT >= 4)\n");
    return 2;
  }
  void* shared = mmap(nullptr, sizeof(IoCounts) * kStations, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return 1;
  sharedCounts = static_cast<IoCounts*>(shared);
  char pattern[] = "/tmp/pr-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string folder = pattern, local = folder + "/local";
  std::filesystem::create_directory(local);
  bool allOk = true;
  {
    NetworkMounts mounts(folder, 2);
    if (!mounts.Mounted()) {
      std::fprintf(stderr, "isam_file_server_adds: %s\n", mounts.SkipReason().c_str());
      std::filesystem::remove_all(folder);
      return 1;
    }
    const std::vector<std::string> server{mounts.Mount(0) + "/F", mounts.Mount(1) + "/F"};
    const std::string judged = mounts.Backing() + "/F";
    const auto rows = MakeEmployeeRows(count, 11);
    std::printf("%d records by %d stations in network mode, %d rounds; load average at start: %s\n", count, kStations,
                rounds, LoadAverage().c_str());
    IoCounts onServer, onLocal;
    RunAlternatingSides(
        rounds, "two machines on a server",
        [&] {
          bool ok = false;
          const double ms = Run(server, judged, rows, kStations, onServer, ok);
          allOk = allOk && ok;
          return ms;
        },
        "one local folder",
        [&] {
          bool ok = false;
          const double ms = Run({local + "/F"}, local + "/F", rows, kStations, onLocal, ok);
          allOk = allOk && ok;
          return ms;
        });
    std::printf("last round:\n");
    PrintCounts("server", onServer, rows.size());
    PrintCounts("local", onLocal, rows.size());
    const std::vector<EmployeeRow> alone(rows.begin(), rows.begin() + count / kStations);
    bool ok = false;
    const double serverMs = Run({server[0]}, judged, alone, 1, onServer, ok);
    allOk = allOk && ok;
    const double localMs = Run({local + "/F"}, local + "/F", alone, 1, onLocal, ok);
    allOk = allOk && ok;
    std::printf("one station alone, %zu records: server %.1f ms, local %.1f ms\n", alone.size(), serverMs, localMs);
    PrintCounts("server", onServer, alone.size());
    PrintCounts("local", onLocal, alone.size());
    std::printf("load average at end: %s%s\n", LoadAverage().c_str(), allOk ? "" : "  FAILED: records lost");
  }
  std::filesystem::remove_all(folder);
  return allOk ? 0 : 1;
}
