// An office of clerks on one file server, in save mode (the setting docs/deploying-on-a-file-server.md
// gives several stations): STATIONS stations, each a process of its own on one of MACHINES test
// network mounts of one folder (tools/netmount; 0: one local folder), work on one record file for
// SECONDS seconds.  Writers find records of any station (40 %) and change their own, each change
// under the Fileblock lock and acknowledged once the lock is released: a record added with its two
// keys (30 %), rewritten (15 %), or deleted with its keys (15 %); the last two stations only read
// (finds, as `isam --net find` reads).  Every station closes the file and opens it again now and
// then, as a clerk starts the payroll tool.  Every KILL_MS milliseconds on average a station is
// killed (SIGKILL) at a random moment and started again; the new one opens beside the others and
// learns from the file whether its predecessor's last change, begun and not acknowledged, was made
// or rolled back.  Beside them a checker runs the offline check again and again.  With PAUSE_MS a
// station pauses between its operations, PAUSE_MS milliseconds on average, as clerks do: a station
// killed in the middle of a change then leaves its journal until the next station's lock or open.
//
//   isam_stations_stress [SECONDS [STATIONS [MACHINES [KILL_MS [PAUSE_MS]]]]]   defaults 60 16 2 250 0
//
// Opens and locks are retried as the suite's wrapper retries a lock conflict (silently for its
// bound, suite/wrapper/lock_retry.h); an open that fails past that bound, or with any other error,
// is a refused open (the wrapper would ask the clerk, or end the program), counted by error and
// tried again.  Printed: acknowledged changes, kills, opens and refused opens, finds, checks by
// verdict (ok; no verdict; a dead station's journal named with its undo; anything else, which is a
// false alarm about a file the stations keep sound); at the end whether the file checks sound and
// holds every acknowledged change, each killed station's unacknowledged one whole or not at all.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/os/system/random.h"
#include "suite/isam/check/isam_check.h"
#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/status/isam_status.h"
#include "suite/wrapper/lock_retry.h"
#include "tools/netmount/launcher/network_mounts.h"

namespace {
constexpr Integer kLength = 256;
constexpr int kReaders = 2;
constexpr int kMaxCodes = 60000;  // codes a station adds at most (then it rewrites instead)
constexpr int kReopenEvery = 60;  // operations between a station's close and open
constexpr int kErrorKinds = 8;

enum class Op : int { None, Add, Rewrite, Delete };

struct CodeSlot {
  int state;  // 0 never added, 1 live, 2 deleted
  int version;
  Integer ref;
};

struct ErrorCount {
  int code;
  long times;
};

struct StationBoard {
  // The change under way, begun and not acknowledged (none: index -1).
  int pendingIndex;
  Op pendingOp;
  int pendingVersion;
  int next;  // the next code index to add
  long changes, finds, findFailures, findsGivenUp, lockWaitsPastBound, opens, incarnations, failedExits;
  ErrorCount refusedOpens[kErrorKinds];
  int lastError;
  CodeSlot slots[kMaxCodes];
};

struct Board {
  std::atomic<int> stop;
  long checks, ok, noVerdict, journalNamed, falseAlarms;
  char firstFalseAlarm[512];
};

// In memory shared by every process of the run (zeroed by the system): the board, then one
// StationBoard a station.
Board* board = nullptr;
StationBoard* stationBoards = nullptr;
int pauseMs = 0;  // a station's average pause between operations
StationBoard& StationAt(int s) { return stationBoards[s]; }

std::string Code(int s, int i) { return "S" + std::to_string(s) + "-" + std::to_string(i); }
std::string Group(int i) { return "G" + std::to_string(i % 5); }
std::string Record(int s, int i, int version) {
  std::string r(4, '\0');
  r += Code(s, i) + "|" + std::to_string(version);
  r.resize(static_cast<size_t>(kLength), '\0');
  return r;
}
int VersionOf(const std::string& record) {
  const size_t bar = record.find('|', 4);
  return bar == std::string::npos ? -1 : std::atoi(record.c_str() + bar + 1);
}

void CountRefusal(StationBoard& b, int code) {
  for (ErrorCount& e : b.refusedOpens)
    if (e.code == code || e.code == 0) {
      e.code = code;
      ++e.times;
      return;
    }
}

// Repeats `op` while it meets a lock conflict, for as long as the wrapper retries silently; false
// when the conflict outlasted that (IsamErrorCode holds it) or another error came.
template <class OpFn>
bool Retried(OpFn op) {
  do op();
  while (LockRetryQuestion(false));
  return IsamLastOK;
}

// Opens the file as a network station (a writer in save mode, a reader read-only), as the wrapper
// would: a refusal is counted and the open tried again, a tenth of a second later (the clerk
// answering the question), up to 100 times in a row; nullptr after that.
IsamFileBlock* OpenStation(const std::string& base, bool reader, StationBoard& b) {
  for (int refused = 0; refused < 100; ++refused) {
    IsamFileBlock* fb = nullptr;
    if (Retried([&] { IsamOpenFileBlock(fb, base, reader, false, !reader, true); })) {
      ++b.opens;
      return fb;
    }
    CountRefusal(b, IsamErrorCode);
    b.lastError = IsamErrorCode;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return nullptr;
}

// What the predecessor's unacknowledged change left: found by the code's key and the record.
bool ResolvePending(IsamFileBlock* fb, int s, StationBoard& b) {
  if (b.pendingIndex < 0) return true;
  const int i = b.pendingIndex;
  CodeSlot& slot = b.slots[i];
  // A lock held past the wrapper's silent bound: the clerk answers Yes and waits on.
  auto waited = [](const std::function<void()>& op) {
    while (!Retried(op) && IsamErrorClass() == isam_class::Conflict) continue;
    return IsamLastOK;
  };
  Integer ref = 0;
  const bool found = waited([&] { IsamFindKey(fb, 1, ref, Code(s, i)); });
  if (!found && IsamErrorCode != 10200) return false;
  std::string record(static_cast<size_t>(kLength), '\0');
  if (found && !waited([&] { IsamReadRecord(fb, ref, record.data(), false); })) return false;
  switch (b.pendingOp) {
    case Op::Add:
      if (found) slot = {1, 0, ref};
      if (found) b.next = i + 1;
      break;
    case Op::Rewrite:
      if (found && VersionOf(record) == b.pendingVersion) slot.version = b.pendingVersion;
      break;
    case Op::Delete:
      if (!found) slot.state = 2;
      break;
    case Op::None: break;
  }
  b.pendingIndex = -1;
  return true;
}

// One change of a writer under the Fileblock lock; false on a failure (IsamErrorCode says which).
bool Change(IsamFileBlock* fb, int s, StationBoard& b, std::vector<int>& live) {
  const int pick = Random(60);
  Op op = pick < 30 || live.empty() ? Op::Add : pick < 45 ? Op::Rewrite : Op::Delete;
  if (op == Op::Add && b.next >= kMaxCodes) op = live.empty() ? Op::None : Op::Rewrite;
  if (op == Op::None) return true;
  const size_t at = live.empty() ? 0 : static_cast<size_t>(Random(static_cast<Integer>(live.size())));
  const int i = op == Op::Add ? b.next : live[at];
  CodeSlot& slot = b.slots[i];
  b.pendingVersion = op == Op::Rewrite ? slot.version + 1 : 0;
  b.pendingOp = op;
  b.pendingIndex = i;
  // A lock held past the wrapper's silent bound: the clerk answers Yes and waits on.
  while (!Retried([&] { IsamLockFileBlock(fb); })) {
    if (IsamErrorClass() != isam_class::Conflict) return false;
    ++b.lockWaitsPastBound;
  }
  Integer ref = slot.ref;
  if (op == Op::Add) {
    IsamAddRecord(fb, ref, Record(s, i, 0).data());
    if (IsamLastOK) IsamInsertKey(fb, 1, ref, Code(s, i));
    if (IsamLastOK) IsamInsertKey(fb, 2, ref, Group(i));
  } else if (op == Op::Rewrite) {
    IsamWriteRecord(fb, ref, Record(s, i, b.pendingVersion).data(), false);
  } else {
    IsamRemoveKey(fb, 1, ref, Code(s, i));
    if (IsamLastOK) IsamRemoveKey(fb, 2, ref, Group(i));
    if (IsamLastOK) IsamFreeRecord(fb, ref);
  }
  const bool made = IsamLastOK;
  const Integer code = IsamErrorCode;
  IsamUnlockFileBlock(fb);
  if (!made || !IsamLastOK) {
    if (!made) IsamForceError(code);
    return false;
  }
  // Acknowledged.
  if (op == Op::Add) {
    slot = {1, 0, ref};
    live.push_back(i);
    ++b.next;
  } else if (op == Op::Rewrite) {
    slot.version = b.pendingVersion;
  } else {
    slot.state = 2;
    live.erase(live.begin() + static_cast<long>(at));
  }
  b.pendingIndex = -1;
  ++b.changes;
  return true;
}

void Find(IsamFileBlock* fb, int stations, StationBoard& b) {
  const int t = Random(stations - kReaders);
  const int next = StationAt(t).next;
  Integer ref = 0;
  Retried([&] { IsamFindKey(fb, 1, ref, Code(t, next == 0 ? 0 : Random(next))); });
  ++b.finds;
  if (IsamLastOK || IsamErrorCode == 10200) return;
  if (IsamErrorClass() == isam_class::Conflict) {
    ++b.findsGivenUp;
    return;
  }
  ++b.findFailures;
  b.lastError = IsamErrorCode;
}

// One incarnation of station s: opens, learns what its predecessor left, works until told to stop.
int Station(const std::string& base, int s, int stations) {
  Randomize();
  IsamInit(2, 64);
  StationBoard& b = StationAt(s);
  ++b.incarnations;
  const bool reader = s >= stations - kReaders;
  IsamFileBlock* fb = OpenStation(base, reader, b);
  if (!fb) return 2;
  if (!reader && !ResolvePending(fb, s, b)) return b.lastError = IsamErrorCode, 3;
  std::vector<int> live;
  for (int i = 0; i < b.next; ++i)
    if (b.slots[i].state == 1) live.push_back(i);
  for (int n = 1; !board->stop; ++n) {
    if (reader || Random(100) < 40) Find(fb, stations, b);
    else if (!Change(fb, s, b, live)) return b.lastError = IsamErrorCode, 4;
    if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(Random(2 * pauseMs)));
    if (n % kReopenEvery != 0) continue;
    IsamCloseFileBlock(fb);
    if (!IsamLastOK) return b.lastError = IsamErrorCode, 5;
    fb = OpenStation(base, reader, b);
    if (!fb) return 2;
  }
  IsamCloseFileBlock(fb);
  IsamExit();
  return IsamLastOK ? 0 : (b.lastError = IsamErrorCode, 6);
}

bool Mentions(const IsamCheckReport& r, const std::string& text) {
  for (const std::string& p : r.problems)
    if (p.find(text) != std::string::npos) return true;
  return false;
}

// Checks again and again until told to stop; a problem beside a journal is the journal's as long as
// every problem names the undo as its mend.
int Checker(const std::string& base) {
  while (!board->stop) {
    const IsamCheckReport r = IsamCheckFile(base);
    ++board->checks;
    if (r.Ok()) {
      ++board->ok;
    } else if (!r.Judged()) {
      ++board->noVerdict;
    } else if (Mentions(r, "unfinished save-mode operation") && !Mentions(r, "reindex")) {
      ++board->journalNamed;
    } else if (board->falseAlarms++ == 0) {
      std::string all;
      for (const std::string& p : r.problems) all += (all.empty() ? "" : "; ") + p;
      std::snprintf(board->firstFalseAlarm, sizeof board->firstFalseAlarm, "%s", all.c_str());
    }
  }
  return 0;
}

// The file checks sound and holds every acknowledged change: each live code found by its key with
// its last acknowledged version, each deleted code gone, and key 2 listing as many records.
bool Judge(const std::string& base, int stations, long& live) {
  const IsamCheckReport report = IsamCheckFile(base);
  if (!report.Ok()) {
    std::printf("  isam check: %s\n", report.Judged() ? report.problems.front().c_str() : report.unjudged.c_str());
    return false;
  }
  IsamInit(2, 500);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, base, true, false, false, true);
  bool ok = fb != nullptr;
  std::string record(static_cast<size_t>(kLength), '\0');
  for (int s = 0; ok && s < stations - kReaders; ++s) {
    const StationBoard& b = StationAt(s);
    for (int i = 0; ok && i < b.next; ++i) {
      const CodeSlot& slot = b.slots[i];
      Integer ref = 0;
      IsamFindKey(fb, 1, ref, Code(s, i));
      const bool found = IsamLastOK;
      if (found) IsamReadRecord(fb, ref, record.data(), false);
      const bool right = slot.state == 1 ? found && IsamLastOK && VersionOf(record) == slot.version : !found;
      if (!right)
        std::printf("  %s: %s\n", Code(s, i).c_str(),
                    slot.state == 1 ? "acknowledged, missing or older" : "deleted, still there");
      ok = right;
      live += slot.state == 1;
    }
  }
  long grouped = 0;
  Integer ref = 0;
  std::string text;
  IsamClearKey(fb, 2);
  for (IsamNextKey(fb, 2, ref, text); ok && IsamLastOK; IsamNextKey(fb, 2, ref, text)) ++grouped;
  if (ok && grouped != live) std::printf("  key 2 lists %ld records, the stations left %ld\n", grouped, live);
  if (fb) IsamCloseFileBlock(fb);
  IsamExit();
  return ok && grouped == live;
}

pid_t Start(const std::string& base, int s, int stations) {
  const pid_t pid = fork();
  if (pid == 0) _exit(Station(base, s, stations));
  return pid;
}
}  // namespace

int main(int argc, char** argv) {
  const char* usage = "usage: isam_stations_stress [SECONDS [STATIONS [MACHINES [KILL_MS [PAUSE_MS]]]]]";
  // A count that may be 0 (MACHINES, PAUSE_MS).
  auto count = [&](int index, int fallback) {
    return argc > index && std::string(argv[index]) == "0" ? 0 : PositiveArgument(argc, argv, index, fallback, usage);
  };
  const int seconds = PositiveArgument(argc, argv, 1, 60, usage);
  const int stations = PositiveArgument(argc, argv, 2, 16, usage);
  const int machines = count(3, 2);
  const int killMs = PositiveArgument(argc, argv, 4, 250, usage);
  pauseMs = argc > 5 ? count(5, 0) : 0;
  if (stations <= kReaders) {
    std::fprintf(stderr, "%s\n  (more than %d stations: the last %d only read)\n", usage, kReaders, kReaders);
    return 2;
  }
  const size_t head = (sizeof(Board) + alignof(StationBoard) - 1) / alignof(StationBoard) * alignof(StationBoard);
  const size_t bytes = head + sizeof(StationBoard) * static_cast<size_t>(stations);
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return 1;
  board = new (memory) Board{};
  stationBoards = new (static_cast<char*>(memory) + head) StationBoard[static_cast<size_t>(stations)]{};
  for (int s = 0; s < stations; ++s) StationAt(s).pendingIndex = -1;
  char pattern[] = "/tmp/pr-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string folder = pattern;
  bool ok = true;
  {
    std::optional<NetworkMounts> mounts;
    if (machines > 0) {
      mounts.emplace(folder, machines);
      if (!mounts->Mounted()) {
        std::fprintf(stderr, "isam_stations_stress: %s\n", mounts->SkipReason().c_str());
        std::filesystem::remove_all(folder);
        return 1;
      }
    }
    const std::string server = mounts ? mounts->Backing() : folder;
    auto baseOf = [&](int s) { return (mounts ? mounts->Mount(s % machines) : folder) + "/S"; };
    IsamInit(0, 8);
    const KeyTableEntry keys[] = {{12, 0}, {4, 1}};
    IsamCreateFileBlock(server + "/S", kLength, 2, keys);
    IsamExit();
    std::printf(
        "%d stations (%d of them readers) over %d machine(s), save mode, for %d s, a kill every %d ms and a"
        " station's pause %d ms on average; load average at start: %s\n",
        stations, kReaders, machines, seconds, killMs, pauseMs, LoadAverage().c_str());
    std::vector<pid_t> pids;
    for (int s = 0; s < stations; ++s) pids.push_back(Start(baseOf(s), s, stations));
    const pid_t checker = fork();
    if (checker == 0) _exit(Checker(baseOf(0)));
    RandomSource rnd(static_cast<UInt64>(NowSeconds() * 1000));
    long kills = 0;
    const double start = NowSeconds();
    while (SecondsSince(start) < seconds) {
      std::this_thread::sleep_for(std::chrono::milliseconds(rnd.Random(2 * killMs)));
      const int s = rnd.Random(stations);
      kill(pids[static_cast<size_t>(s)], SIGKILL);
      int status = 0;
      waitpid(pids[static_cast<size_t>(s)], &status, 0);
      if (WIFEXITED(status)) ++StationAt(s).failedExits;  // it had ended on its own: a failure
      kills += WIFSIGNALED(status);
      pids[static_cast<size_t>(s)] = Start(baseOf(s), s, stations);
    }
    board->stop = 1;
    for (int s = 0; s < stations; ++s) {
      int status = 0;
      waitpid(pids[static_cast<size_t>(s)], &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++StationAt(s).failedExits;
    }
    waitpid(checker, nullptr, 0);
    const double elapsed = SecondsSince(start);
    long changes = 0, finds = 0, findFailures = 0, givenUp = 0, waitsPast = 0, opens = 0, failed = 0, refused = 0;
    for (int s = 0; s < stations; ++s) {
      const StationBoard& b = StationAt(s);
      changes += b.changes, finds += b.finds, findFailures += b.findFailures, opens += b.opens;
      givenUp += b.findsGivenUp, waitsPast += b.lockWaitsPastBound, failed += b.failedExits;
      if (b.failedExits > 0)
        std::printf("  station %d ended on its own %ld time(s), last error %d\n", s, b.failedExits, b.lastError);
      if (b.findFailures > 0)
        std::printf("  station %d: %ld find(s) failed, the last with %d\n", s, b.findFailures, b.lastError);
      for (const ErrorCount& e : b.refusedOpens)
        if (e.code != 0) {
          refused += e.times;
          std::printf("  station %d: %ld open(s) refused with %d\n", s, e.times, e.code);
        }
    }
    std::printf(
        "%.1f s: %ld acknowledged changes, %ld kills, %ld opens (%ld refused), %ld finds (%ld given up past the"
        " silent bound, %ld failed otherwise), %ld Fileblock locks waited for past the silent bound, %ld"
        " stations that ended on their own\n",
        elapsed, changes, kills, opens, refused, finds, givenUp, findFailures, waitsPast, failed);
    std::printf(
        "checks beside the stations: %ld (%ld ok, %ld no verdict, %ld naming a dead station's journal with its"
        " undo, %ld false alarms%s%s)\n",
        board->checks, board->ok, board->noVerdict, board->journalNamed, board->falseAlarms,
        board->falseAlarms > 0 ? ": " : "", board->firstFalseAlarm);
    long live = 0;
    const bool whole = Judge(server + "/S", stations, live);
    std::printf("the file at the end: %s, %ld records live\n",
                whole ? "sound, every acknowledged change there" : "NOT as acknowledged", live);
    ok = whole && refused == 0 && failed == 0 && findFailures == 0 && board->falseAlarms == 0;
    std::printf("load average at end: %s%s\n", LoadAverage().c_str(), ok ? "" : "  FAILED");
  }
  std::filesystem::remove_all(folder);
  munmap(memory, bytes);
  return ok ? 0 : 1;
}
