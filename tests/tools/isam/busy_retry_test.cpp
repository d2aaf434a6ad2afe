// isam --net's retries of a lock conflict beside a station that holds the Fileblock lock: bound
// after bound while the station changes the file, and no longer once a bound passes without a
// change or the limit is reached.  The reader runs here on a fake clock whose every pause is a
// moment of the office's script (the station, another process, changes the file under its lock
// or lets it go), so that a minute of waiting takes no time and every run is the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "platform/os/system/clock.h"
#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"
#include "tests/support/os/child_process.h"
#include "tests/support/os/temp_folder.h"
#include "tool_file.h"
#include "tools/isam/busy_retry.h"

namespace {
// What the test asks of the station.
enum Command : DWORD { kLock = 1, kChange = 2, kLetGo = 3, kEnd = 4 };

// Opens the file in network mode and answers the test's commands one by one; each change adds a
// record with its keys under the Fileblock lock it keeps.
int Station(const std::string& f, Channel& ch) {
  IsamInit(2, 64);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, f, false, false, false, true);
  ch.Send(IsamLastOK ? 0 : static_cast<DWORD>(IsamErrorCode));
  for (int added = 0;; ++added) {
    const DWORD command = ch.Receive();
    if (command == kLock) IsamLockFileBlock(fb);
    if (command == kChange) {
      const std::string code = "S" + std::to_string(added);
      Integer ref = 0;
      IsamAddRecord(fb, ref, ToolRecord(code, "G1").data());
      if (IsamLastOK) IsamInsertKey(fb, 1, ref, code);
      if (IsamLastOK) IsamInsertKey(fb, 2, ref, "G1");
    }
    if (command == kLetGo) IsamUnlockFileBlock(fb);
    if (command != kLock && command != kChange && command != kLetGo) break;
    ch.Send(IsamLastOK ? 0 : static_cast<DWORD>(IsamErrorCode));
  }
  IsamCloseFileBlock(fb);
  IsamExit();
  return IsamLastOK ? 0 : 1;
}

// A fake clock that plays the office's script at each pause of the reader: `moment` gets the
// milliseconds since the script began.
class OfficeClock final : public Clock {
 public:
  explicit OfficeClock(std::function<void(UInt64)> moment) : fake_(0.0), moment_(std::move(moment)) {}
  TDateTime Now() override { return fake_.Now(); }
  UInt64 TickCount() override { return fake_.TickCount(); }
  void Sleep(UInt64 milliseconds) override {
    fake_.Sleep(milliseconds);
    moment_(fake_.TickCount());
  }

 private:
  FakeClock fake_;
  std::function<void(UInt64)> moment_;
};

constexpr UInt64 kNever = ~UInt64{0};
// A safety net for a fault that retries without end: the station lets go, so the test fails
// instead of hanging.
constexpr UInt64 kScriptEnd = 3 * kBusyRetryLimitMs;

TEST(IsamToolBusyRetry, RetriesWhileTheStationsChangeTheFileAndStopsWhenTheyDoNot) {
  const struct {
    const char* office;
    UInt64 changesUntil;  // the station changes the file every 500 ms until then
    UInt64 letsGoAt;      // and lets the lock go then
    RetryEnd end;
    UInt64 earliest, latest;   // when the reader's call ended, in ms
  } cases[] = {
      {"a lock held without a change", 0, kNever, RetryEnd::FileStill, 3000, 6000},
      {"changes for 20 s, then the lock comes free", 20000, 20000, RetryEnd::Settled, 20000, 20100},
      {"changes for 5 s, then a lock held without one", 5000, kNever, RetryEnd::FileStill, 6000, 14000},
      {"changes without end", kNever, kNever, RetryEnd::BusyLimit, kBusyRetryLimitMs, kBusyRetryLimitMs + 4000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.office);
    TempFolder dir;
    const std::string f = dir / "T";
    MakeToolFile(f, {.records = 2, .prefix = "A", .groups = 3, .freeEvery = 0});
    ChildProcess station([&](Channel& ch) { return Station(f, ch); });
    ASSERT_EQ(station.Receive(), 0u);
    auto ask = [&](Command command) {
      station.Send(command);
      ASSERT_EQ(station.Receive(), 0u) << "command " << command;
    };
    // The reader opens before the station takes the lock (an open meets the opening lock instead).
    IsamInit(2, 64);
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, f, true, false, false, true);
    ASSERT_NE(fb, nullptr) << IsamErrorCode;
    ask(kLock);
    UInt64 lastChange = 0;
    bool held = true;
    OfficeClock clock([&](UInt64 now) {
      if (held && now < c.changesUntil && now >= lastChange + 500) {
        ask(kChange);
        lastChange = now;
      }
      if (held && now >= std::min(c.letsGoAt, kScriptEnd)) {
        ask(kLetGo);
        held = false;
      }
    });
    ScopedClock scoped(clock);
    Integer ref = 0;
    const RetryEnd end = RetryWhileStationsWork(f, [] { return true; }, [&] { IsamFindKey(fb, 1, ref, "A2"); });
    const UInt64 ended = clock.TickCount();
    const Integer code = IsamErrorCode;
    EXPECT_EQ(end, c.end) << "ended at " << ended << " ms with " << code;
    EXPECT_GE(ended, c.earliest);
    EXPECT_LE(ended, c.latest);
    if (c.end == RetryEnd::Settled) {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(ref, 2);
    } else {
      EXPECT_EQ(code, isam_error::ReadLockFailed);
    }
    IsamCloseFileBlock(fb);
    IsamExit();
    station.Send(kEnd);
    EXPECT_EQ(station.Wait(), 0);
  }
}
}  // namespace
