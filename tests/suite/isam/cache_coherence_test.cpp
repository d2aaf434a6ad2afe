// The coherence points of a Fileblock on a mount that other machines reach, played on a local
// folder whose files the environment declares reached (the two-machine runs are in race_test and
// crash_test): what a station commits before it lets a lock go, which files it locks and unlocks
// after taking one, and that a local file keeps today's path (a mapped index, nothing of this).
#include <gtest/gtest.h>

#include <filesystem>

#include "isam_test_support.h"
#include "platform/os/system/clock.h"
#include "platform/os/system/random.h"

namespace {
constexpr Integer kCoherenceLength = 32;

std::vector<std::string> CommittedExtensions(const std::vector<std::string>& names) {
  std::vector<std::string> ext;
  for (const std::string& n : names) ext.push_back(std::filesystem::path(n).extension().string());
  return ext;
}

struct CoherenceCase {
  const char* name;
  FaultEnv::OtherMachines machines;
  bool save;
  long mappedOpens;                       // the index and the data header opened through a mapping
  std::vector<std::string> addCommits;      // files committed from an add's first write to the release
                                            // of the Fileblock lock, in order
  std::vector<std::string> rewriteCommits;  // the release of a record lock, the record written under it
  long locksPerRead;                      // system locks a read takes (own slot, coherence bytes)
};

class Coherence : public ::testing::TestWithParam<CoherenceCase> {
 protected:
  Coherence() : clock_(0.0), scoped_(clock_), seed_(3), engine_(2, 100) {
    env_.SetOtherMachines(GetParam().machines);
    CreateFile(base_, kCoherenceLength, {{8, 0}});
  }

  TempFolder dir_;
  std::string base_ = dir_ / "N";
  FakeClock clock_;
  ScopedClock scoped_;
  ScopedRandomSeed seed_;
  FaultEnv env_;
  EngineScope engine_;
};

TEST_P(Coherence, CommitsBeforeUnlockingAndRevalidatesAfterLocking) {
  const CoherenceCase& c = GetParam();
  IsamFileBlock* fb = OpenFile(base_, c.save, true);
  ASSERT_NE(fb, nullptr) << IsamErrorCode;
  EXPECT_EQ(env_.MappedOpens(), c.mappedOpens);

  Integer ref = 0;
  IsamLockFileBlock(fb);
  env_.TakeFlushed();
  IsamAddRecord(fb, ref, MakeRecord(kCoherenceLength, "first").data());
  IsamInsertKey(fb, 1, ref, "first");
  IsamUnlockFileBlock(fb);
  ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
  EXPECT_EQ(CommittedExtensions(env_.TakeFlushed()), c.addCommits);

  IsamLockRecord(fb, ref);
  IsamWriteRecord(fb, ref, MakeRecord(kCoherenceLength, "again").data(), true);
  env_.TakeFlushed();
  IsamUnlockRecord(fb, ref);
  ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
  EXPECT_EQ(CommittedExtensions(env_.TakeFlushed()), c.rewriteCommits);

  const long locks = env_.SystemLocks(), unlocks = env_.SystemUnlocks();
  std::string read(kCoherenceLength, '\0');
  IsamReadRecord(fb, ref, read.data(), false);
  ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
  EXPECT_EQ(read, MakeRecord(kCoherenceLength, "again"));
  EXPECT_EQ(env_.SystemLocks() - locks, c.locksPerRead);
  EXPECT_EQ(env_.SystemUnlocks() - unlocks, c.locksPerRead);
  IsamCloseFileBlock(fb);
  EXPECT_TRUE(IsamLastOK) << IsamErrorCode;
}

using Machines = FaultEnv::OtherMachines;
INSTANTIATE_TEST_SUITE_P(
    Mounts, Coherence,
    ::testing::Values(CoherenceCase{"local", Machines::Actual, false, 2, {}, {}, 1},
                      // OpenFlag 1 before the change; the station area, the index and the data
                      // file before OpenFlag 0; then OpenFlag 0.
                      CoherenceCase{"server", Machines::Everywhere, false, 0, {".DAT", ".DIA", ".IX", ".DAT", ".DAT"},
                                    {".DAT"}, 3},
                      // Save mode commits the journal before each operation's first write; the
                      // release commits the data and index files of the whole change (the record
                      // and its key) before the journal is cut, and the cut before it lets go.
                      CoherenceCase{"server_save_mode", Machines::Everywhere, true, 0,
                                    {".DIA", ".DIA", ".DAT", ".IX", ".DIA"}, {}, 3}),
    [](const ::testing::TestParamInfo<CoherenceCase>& info) { return std::string(info.param.name); });
}  // namespace
