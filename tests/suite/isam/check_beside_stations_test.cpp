// The offline check beside network stations reads the record file as one state, under the opening
// lock that every station's change and open keep out, or gives no verdict at all: while a station
// holds the Fileblock lock through the check's wait (as long as an open waits for that lock), while
// a reindex holds the file, when a file changed size while it was read (a program writing it
// without the stations' locks), or while a program holds it without sharing it.  No problem and no
// note is given then, so nothing calls a sound file damaged nor names a mend for it; once the file is
// free the same check says it is sound.  (The check read the three files while stations changed
// them, and called the file damaged: "cannot read EMP.DAT (system error 0)", entries naming records
// not in use, records under no key.)
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "isam_test_support.h"
#include "platform/os/system/clock.h"
#include "suite/isam/check/isam_check.h"
#include "suite/isam/io/net_access.h"
#include "suite/isam/locks/lock_table.h"

namespace {
constexpr Integer kLength = 40;

// Ten records with both keys, written by a network station that has closed the file.
void SeedTenRecords(const std::string& base) {
  EngineScope engine(2, 8);
  ASSERT_TRUE(CreateFile(base, kLength, {{8, 0}, {4, 1}}));
  IsamFileBlock* fb = OpenFile(base, false, true);
  ASSERT_NE(fb, nullptr);
  IsamLockFileBlock(fb);
  for (int i = 1; i <= 10; ++i) {
    const std::string code = "C" + std::to_string(i), group = "G" + std::to_string(i % 3);
    Integer ref = 0;
    IsamAddRecord(fb, ref, MakeRecord(kLength, code + "|" + group).data());
    IsamInsertKey(fb, 1, ref, code);
    IsamInsertKey(fb, 2, ref, group);
  }
  IsamUnlockFileBlock(fb);
  IsamCloseFileBlock(fb);
}

// Holds what keeps the check from a consistent read until it is destroyed.
using Holder = std::function<std::shared_ptr<void>(const std::string& base, FaultEnv& env)>;

TEST(CheckBesideStations, GivesNoVerdictWhileTheFileCannotBeReadAsOneState) {
  const struct {
    const char* what;
    Holder hold;
    std::string (*unjudged)(const std::string& base);
    UInt64 waited;   // on the clock, ms
  } cases[] = {
      {"a station holds the Fileblock lock",
       [](const std::string& base, FaultEnv&) {
         auto engine = std::make_shared<EngineScope>(2, 8);
         IsamFileBlock* fb = OpenFile(base, false, true);
         EXPECT_NE(fb, nullptr);
         IsamLockFileBlock(fb);
         EXPECT_TRUE(IsamLastOK);
         return engine;   // its end closes the file and releases the lock
       },
       [](const std::string&) -> std::string {
         return "stations are changing the file (its lock stayed held through the check's wait of 3 seconds)";
       },
       3008},
      {"a reindex holds the file",
       [](const std::string& base, FaultEnv& env) {
         std::shared_ptr<IsamIoFile> dialog;
         std::unique_ptr<IsamIoFile> opened;
         EXPECT_EQ(env.Open(base + ".DIA", IsamAccess::ReadWrite, true, opened), ERROR_SUCCESS);
         dialog = std::move(opened);
         EXPECT_EQ(dialog->Lock(NetInfo::ReindexMark, 1), ERROR_SUCCESS);
         EXPECT_EQ(dialog->Lock(NetInfo::AreaStart, 1), ERROR_SUCCESS);
         return dialog;
       },
       [](const std::string&) -> std::string { return "a reindex is rebuilding the file"; }, 3008},
      // (check called the file damaged: "cannot read T.DAT (system error 32)", exit 1.)
      {"a single-station program has the file open",
       [](const std::string& base, FaultEnv&) {
         auto engine = std::make_shared<EngineScope>(0, 8);
         EXPECT_NE(OpenFile(base, false, false), nullptr);
         return engine;
       },
       [](const std::string& base) {
         return "a program holds " + base +
                ".DAT without sharing it (one of single-station mode, or a reindex for a moment)";
       },
       0},
      {"the data file grows while it is read",
       [](const std::string& base, FaultEnv& env) {
         env.BeforeNextRead(".DAT", [base] {
           WriteRawFile(base + ".DAT", ReadRawFile(base + ".DAT") + MakeRecord(kLength, "C11|G2"));
         });
         return std::shared_ptr<void>();
       },
       [](const std::string& base) {
         return "stations are changing the file (" + base + ".DAT changed size while it was read)";
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string base = dir / "T";
    SeedTenRecords(base);
    FakeClock clock(46000.0);
    ScopedClock scoped(clock);
    FaultEnv env;
    IsamSetEnv(&env);
    {
      const std::shared_ptr<void> held = c.hold(base, env);
      const UInt64 start = clock.TickCount();
      const IsamCheckReport report = IsamCheckFile(base);
      EXPECT_EQ(clock.TickCount() - start, c.waited);
      EXPECT_EQ(report.unjudged, c.unjudged(base));
      EXPECT_FALSE(report.Ok());
      EXPECT_TRUE(report.problems.empty()) << report.problems.front();
      EXPECT_TRUE(report.notes.empty()) << report.notes.front();
    }
    const IsamCheckReport after = IsamCheckFile(base);
    EXPECT_TRUE(after.Ok()) << after.unjudged << (after.problems.empty() ? "" : after.problems.front());
    IsamSetEnv(nullptr);
  }
}
}  // namespace
