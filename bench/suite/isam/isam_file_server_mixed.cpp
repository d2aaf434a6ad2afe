// Reads under contention on a file server: 8 stations in network mode, split over two machines
// (two mounts of the test network file system, tools/netmount), each making COUNT mixed operations
// on one small file: finds outside the Fileblock lock (each under the read lock of the station's
// own slot, which waits while another station holds the Fileblock lock), and adds, rewrites and
// deletes under it.  A find is made once, without the wrapper's retry, so every 10399 counted is a
// read the engine's own wait gave up.  Printed: per station kind of operation, the counts, the
// finds that gave up (10399) and the read lock's pauses; at the end whether the file checks and
// holds exactly what the stations left.
//
//   isam_file_server_mixed [COUNT]      default 5000 (operations per station)
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/suite/isam/counting_env.h"
#include "bench/suite/isam/employee_file.h"
#include "bench/support/bench_figures.h"
#include "platform/os/system/random.h"
#include "suite/isam/check/isam_check.h"
#include "suite/isam/engine/isam_engine.h"
#include "tools/netmount/launcher/network_mounts.h"

namespace {
constexpr int kStations = 8;
constexpr Integer kLength = 48;

struct StationCounts {
  long finds = 0, gaveUp = 0, findWaits = 0, findWaitedMs = 0, changes = 0, failures = 0;
  long live = 0;   // the station's records at its end
};
StationCounts* shared = nullptr;   // one per station, in memory shared with the parent

std::string Code(int s, int i) { return "S" + std::to_string(s) + "-" + std::to_string(i); }
std::string Record(const std::string& code, int version) {
  std::string r(4, '\0');
  r += code + "|" + std::to_string(version);
  r.resize(static_cast<size_t>(kLength), '\0');
  return r;
}

// One station's mixed work: 40 % finds of a record of any station, 30 % adds, 15 % rewrites and
// 15 % deletes of its own records, the changes under the Fileblock lock (retried as the wrapper
// retries).
int Station(const std::string& base, int s, int count) {
  CountingEnv env;
  IsamFileBlock* fb = OpenAsStation(env, base);
  if (!fb) return 1;
  StationCounts& c = shared[s];
  std::map<int, Integer> own;   // record index -> number
  int next = 0;
  for (int i = 0; i < count; ++i) {
    const int pick = Random(100) + 1;
    if (pick <= 40) {
      const long waits = env.counts.waits, waited = env.counts.waitedMs;
      Integer ref = 0;
      const int other = Random(kStations);
      IsamFindKey(fb, 1, ref, Code(other, Random(next + 1)));
      ++c.finds;
      c.gaveUp += !IsamLastOK && IsamErrorCode == 10399;
      c.failures += !IsamLastOK && IsamErrorCode != 10399 && IsamErrorCode != 10200;
      c.findWaits += env.counts.waits - waits;
      c.findWaitedMs += env.counts.waitedMs - waited;
      continue;
    }
    RetryWhileLocked([&] { IsamLockFileBlock(fb); });
    if (!IsamLastOK) return 2;
    if (pick <= 70 || own.empty()) {
      Integer ref = 0;
      const std::string code = Code(s, next);
      IsamAddRecord(fb, ref, Record(code, 0).data());
      if (IsamLastOK) IsamInsertKey(fb, 1, ref, code);
      if (IsamLastOK) IsamInsertKey(fb, 2, ref, code.substr(0, 4));
      if (IsamLastOK) own[next++] = ref;
    } else {
      auto it = own.begin();
      std::advance(it, Random(static_cast<Integer>(own.size())));
      const std::string code = Code(s, it->first);
      if (pick <= 85) {
        IsamWriteRecord(fb, it->second, Record(code, i).data(), false);
      } else {
        IsamRemoveKey(fb, 1, it->second, code);
        if (IsamLastOK) IsamRemoveKey(fb, 2, it->second, code.substr(0, 4));
        if (IsamLastOK) IsamFreeRecord(fb, it->second);
        if (IsamLastOK) own.erase(it);
      }
    }
    if (!IsamLastOK) return 3;
    IsamUnlockFileBlock(fb);
    if (!IsamLastOK) return 4;
    ++c.changes;
  }
  c.live = static_cast<long>(own.size());
  IsamCloseFileBlock(fb);
  IsamExit();
  return IsamLastOK ? 0 : 5;
}

// The file checks clean and holds as many records as the stations left, each found by its code.
bool FileSound(const std::string& base, long live) {
  const IsamCheckReport report = IsamCheckFile(base);
  if (!report.Ok()) {
    std::printf("  isam check: %s\n", report.problems.front().c_str());
    return false;
  }
  IsamInit(2, 500);   // read-only, as a network station: the dialog file holds the station area
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, base, true, false, false, true);
  long found = 0;
  Integer ref = 0;
  std::string text;
  IsamClearKey(fb, 1);
  for (IsamNextKey(fb, 1, ref, text); IsamLastOK; IsamNextKey(fb, 1, ref, text)) ++found;
  IsamCloseFileBlock(fb);
  IsamExit();
  if (found != live) std::printf("  %ld records listed by key 1, the stations left %ld\n", found, live);
  return found == live;
}
}  // namespace

int main(int argc, char** argv) {
  const int count = PositiveArgument(argc, argv, 1, 5000, "usage: isam_file_server_mixed [COUNT]");
  void* memory = mmap(nullptr, sizeof(StationCounts) * kStations, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return 1;
  shared = new (memory) StationCounts[kStations];
  char pattern[] = "/tmp/pr-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string folder = pattern;
  bool ok = true;
  {
    NetworkMounts mounts(folder, 2);
    if (!mounts.Mounted()) {
      std::fprintf(stderr, "isam_file_server_mixed: %s\n", mounts.SkipReason().c_str());
      std::filesystem::remove_all(folder);
      return 1;
    }
    const std::string judged = mounts.Backing() + "/M";
    IsamInit(0, 8);
    const KeyTableEntry keys[] = {{12, 0}, {4, 1}};
    IsamCreateFileBlock(judged, kLength, 2, keys);
    IsamExit();
    std::printf("%d stations over two machines, %d mixed operations each; load average at start: %s\n", kStations,
                count, LoadAverage().c_str());
    const double start = NowSeconds();
    for (int s = 0; s < kStations; ++s)
      if (fork() == 0) _exit(Station(mounts.Mount(s % 2) + "/M", s, count));
    for (int s = 0; s < kStations; ++s) {
      int status = 0;
      wait(&status);
      ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    const double seconds = SecondsSince(start);
    StationCounts sum;
    for (int s = 0; s < kStations; ++s) {
      const StationCounts& c = shared[s];
      sum.finds += c.finds, sum.gaveUp += c.gaveUp, sum.findWaits += c.findWaits, sum.findWaitedMs += c.findWaitedMs;
      sum.changes += c.changes, sum.failures += c.failures, sum.live += c.live;
    }
    std::printf("%.1f s: %ld finds, %ld gave up with 10399, %ld other find errors; %ld pauses of the read lock"
                " (%.1f s in all); %ld changes\n",
                seconds, sum.finds, sum.gaveUp, sum.failures, sum.findWaits, sum.findWaitedMs / 1000.0, sum.changes);
    ok = ok && FileSound(judged, sum.live);
    std::printf("load average at end: %s%s\n", LoadAverage().c_str(), ok ? "" : "  FAILED");
  }
  std::filesystem::remove_all(folder);
  return ok ? 0 : 1;
}
