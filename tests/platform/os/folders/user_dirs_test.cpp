// The XDG user folders read from user-dirs.dirs, and the raw folder reader.
#include "platform/os/folders/user_dirs.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/os/folders/folder_reader.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"

namespace {

TEST(UserDirs, FoldersOfTheFileWithHomeExpandedAndTurnedOffWhenHome) {
  TempFolder tmp;
  // With XDG_DATA_HOME unset, the data folder has to come from HOME as .local/share, while the
  // config folder is taken from its variable.
  ScopedEnv home("HOME", tmp.Path()), config("XDG_CONFIG_HOME", tmp / "conf"), data("XDG_DATA_HOME", std::nullopt);
  mkdir((tmp / "conf").c_str(), 0755);
  // Besides the plain case, the lines try a comment, leading blanks, a trailing slash that is
  // dropped, a value that is HOME itself and so counts as turned off, quotes escaped inside the
  // value, and a value without quotes, which is ignored.
  WriteRawFile(tmp / "conf/user-dirs.dirs",
               "# written by the desktop\n"
               "XDG_DOCUMENTS_DIR=\"$HOME/เอกสาร\"\n"
               "  XDG_MUSIC_DIR=\"/srv/music/\"\n"
               "XDG_VIDEOS_DIR=\"$HOME/\"\n"
               "XDG_PICTURES_DIR=\"$HOME/a \\\"b\\\"\"\n"
               "XDG_TEMPLATES_DIR=unquoted\n");
  // DOWNLOAD and DESKTOP are not in the file: the first then has no folder, the second falls back
  // to Desktop below HOME.
  const std::map<std::string, std::optional<std::string>> cases = {
      {"DOCUMENTS", tmp / "เอกสาร"},   {"MUSIC", "/srv/music"},         {"VIDEOS", std::nullopt},
      {"PICTURES", tmp / "a \"b\""},   {"TEMPLATES", std::nullopt},     {"DOWNLOAD", std::nullopt},
      {"DESKTOP", tmp / "Desktop"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(XdgUserDir(name), expected) << name;
  EXPECT_EQ(XdgDataHome(), tmp / ".local/share");
  EXPECT_EQ(XdgConfigHome(), tmp / "conf");
  EXPECT_EQ(HomeFolder(), tmp.Path());
}

// A reading is kept only while the file, HOME and the config folder stay as they were: each
// change in turn shows at the next call, also a rewrite of the same size at once and a write to a
// file whose reading was kept.
TEST(UserDirs, EachChangeOfTheFileOrOfWhereItLiesIsSeenAtTheNextCall) {
  TempFolder tmp;
  ScopedEnv home("HOME", tmp.Path()), config("XDG_CONFIG_HOME", tmp / "conf");
  mkdir((tmp / "conf").c_str(), 0755);
  mkdir((tmp / "other").c_str(), 0755);
  const std::string file = tmp / "conf/user-dirs.dirs";
  // A file last modified long ago: its reading is kept until the file changes.
  const auto age = [&] {
    // Access and modification time both go back 3600 seconds; the content stays, so the step must
    // still give the same folders.
    const timespec hourAgo{time(nullptr) - 3600, 0};
    const timespec times[2] = {hourAgo, hourAgo};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  };
  // The steps build on each other and cannot be reordered: a change works on the file and
  // variables the one before left. After the append the file holds d3 and then d4 for the same
  // key, and the later line wins.
  const struct {
    const char* step;
    std::function<void()> change;
    std::optional<std::string> documents, desktop;
  } steps[] = {
      {"no file", [] {}, std::nullopt, tmp / "Desktop"},
      {"written", [&] { WriteRawFile(file, "XDG_DOCUMENTS_DIR=\"/srv/d1\"\n"); }, "/srv/d1", tmp / "Desktop"},
      {"same size", [&] { WriteRawFile(file, "XDG_DOCUMENTS_DIR=\"/srv/d2\"\n"); }, "/srv/d2", tmp / "Desktop"},
      {"an hour old", [&] { age(); }, "/srv/d2", tmp / "Desktop"},
      {"rewritten", [&] { WriteRawFile(file, "XDG_DOCUMENTS_DIR=\"/srv/d3\"\n"); }, "/srv/d3", tmp / "Desktop"},
      {"old again", [&] { age(); }, "/srv/d3", tmp / "Desktop"},
      {"appended", [&] { std::ofstream(file, std::ios::app) << "XDG_DOCUMENTS_DIR=\"/srv/d4\"\n"; }, "/srv/d4", tmp / "Desktop"},
      {"replaced",
       [&] {
         // Written beside the file and renamed over it, so the path leads to another file at one
         // stroke. That one names no documents folder, hence nothing for DOCUMENTS, and its
         // desktop entry replaces the fallback.
         WriteRawFile(tmp / "conf/new", "XDG_DESKTOP_DIR=\"/srv/desk\"\n");
         std::rename((tmp / "conf/new").c_str(), file.c_str());
       },
       std::nullopt, "/srv/desk"},
      {"removed", [&] { unlink(file.c_str()); }, std::nullopt, tmp / "Desktop"},
      {"home moved", [&] { setenv("HOME", (tmp / "other").c_str(), 1); }, std::nullopt, tmp / "other/Desktop"},
      {"config moved",
       [&] {
         // HOME already points to other since the step before, so $HOME/docs expands to
         // other/docs.
         WriteRawFile(tmp / "other/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/docs\"\n");
         setenv("XDG_CONFIG_HOME", (tmp / "other").c_str(), 1);
       },
       tmp / "other/docs", tmp / "other/Desktop"},
  };
  for (const auto& step : steps) {
    step.change();
    EXPECT_EQ(XdgUserDir("DOCUMENTS"), step.documents) << step.step;
    EXPECT_EQ(XdgUserDir("DESKTOP"), step.desktop) << step.step;
  }
}

TEST(FolderReader, GivesEveryEntryOnceByItsRawNameAndType) {
  TempFolder tmp;
  mkdir((tmp / "folder").c_str(), 0755);
  WriteRawFile(tmp / "plain.txt", "x");
  // The byte FF cannot occur in UTF-8, so the name must come through as bytes, without conversion.
  WriteRawFile(tmp / "odd\xFF", "x");
  symlink((tmp / "folder").c_str(), (tmp / "link").c_str());
  std::map<std::string, TFolderEntryType> seen;
  TFolderReader reader(tmp.Path());
  ASSERT_TRUE(reader.Opened());
  TFolderEntry entry;
  while (reader.Next(entry)) EXPECT_TRUE(seen.emplace(entry.name, entry.type).second) << entry.name;
  // Equality of the whole map also shows that the entries . and .. are left out, and that the link
  // is reported as a link, not as the folder it leads to.
  EXPECT_EQ(seen, (std::map<std::string, TFolderEntryType>{{"folder", TFolderEntryType::Folder},
                                                           {"plain.txt", TFolderEntryType::File},
                                                           {"odd\xFF", TFolderEntryType::File},
                                                           {"link", TFolderEntryType::Link}}));
  // Unlike the entry type, this check follows the link to its target.
  EXPECT_TRUE(IsNativeFolder(tmp / "link"));
  EXPECT_FALSE(IsNativeFolder(tmp / "plain.txt"));
  TFolderReader missing(tmp / "none");
  EXPECT_FALSE(missing.Opened());
  EXPECT_FALSE(missing.Next(entry));
}

}  // namespace
