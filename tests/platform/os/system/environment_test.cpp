/*
 * Checks how Windows-style variable and folder lookups are answered from Linux environment
 * variables. The tests that depend on a variable set it through a ScopedEnv first, then compare
 * the strings the lookups return. The system folder test also touches the disk, under a
 * TempFolder, while the last test passes text straight to SecondsSetting.
 */
#include "platform/os/system/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/strings/cp874.h"
#include "platform/os/folders/folders.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"

namespace {

TEST(Environment, DesktopFoldersFromTheLinuxVariables) {
  struct Case {
    // An unset variable (nullopt) and an empty one are separate inputs here, and both must lead to
    // the same fallback.
    std::optional<std::string> home, config, tmpdir;
    std::string appData, temp;
  };
  const std::optional<std::string> unset;
  const Case cases[] = {
      {"/home/somchai", "/cfg", "/var/tmp", "/cfg", "/var/tmp"},
      {"/home/somchai", unset, unset, "/home/somchai/.config", "/tmp"},
      {"/home/somchai/", "relative/cfg", "", "/home/somchai/.config", "/tmp"},   // both ignored
      {"/home/somchai", "", "/scratch//", "/home/somchai/.config", "/scratch"},
  };
  for (const Case& c : cases) {
    ScopedEnv home("HOME", c.home), config("XDG_CONFIG_HOME", c.config), tmp("TMPDIR", c.tmpdir);
    EXPECT_EQ(GetEnvironmentVariable("APPDATA"), c.appData);
    EXPECT_EQ(AppDataFolder(), c.appData);
    EXPECT_EQ(GetEnvironmentVariable("TEMP"), c.temp);
    EXPECT_EQ(GetEnvironmentVariable("TMP"), c.temp);
    // Only GetTempPath ends in a slash, and in just one: "/scratch//" gives "/scratch" for TEMP
    // and "/scratch/" here.
    EXPECT_EQ(GetTempPath(), c.temp + "/");
  }
}

TEST(Environment, OtherVariablesPassThroughAsCodePage874) {
  ScopedEnv thai("PR_TEST_GREETING", "สวัสดี");   // UTF-8 in the environment
  ScopedEnv empty("PR_TEST_EMPTY", "");
  ScopedEnv missing("PR_TEST_MISSING", std::nullopt);
  EXPECT_EQ(GetEnvironmentVariable("PR_TEST_GREETING"), "สวัสดี"_cp874);
  EXPECT_EQ(GetEnvironmentVariableValue("PR_TEST_EMPTY"), "");
  EXPECT_EQ(GetEnvironmentVariableValue("PR_TEST_MISSING"), std::nullopt);
  // This form returns "" for a missing variable as for an empty one; only
  // GetEnvironmentVariableValue tells them apart.
  EXPECT_EQ(GetEnvironmentVariable("PR_TEST_MISSING"), "");
}

TEST(Environment, SystemFolderIsCreatedUnderTheConfigFolder) {
  TempFolder tmp;
  ScopedEnv config("XDG_CONFIG_HOME", tmp.Path());
  const std::string folder = GetSystemDirectory();
  EXPECT_EQ(folder, tmp / "Quendry/System");
  EXPECT_TRUE(DirectoryExists(folder));
  EXPECT_EQ(GetSystemDirectory(), folder);   // a second call finds it
}

// A time limit is whole seconds from 1 to a day's, in digits alone; anything else keeps the default.
TEST(Environment, SecondsSettingTakesWholeSecondsUpToADay) {
  const struct {
    const char* text;
    // No accepted row uses 60, so a result of 60 always means the default was kept.
    long seconds;
  } cases[] = {{"5", 5}, {"86400", 86400}, {"", 60}, {"0", 60}, {"86401", 60}, {"-3", 60}, {"5s", 60}, {" 5", 60}};
  for (const auto& c : cases) EXPECT_EQ(SecondsSetting(c.text, 60), c.seconds) << '"' << c.text << '"';
}

}  // namespace
