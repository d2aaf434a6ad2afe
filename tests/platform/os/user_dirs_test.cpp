// The XDG user folders read from user-dirs.dirs, and the raw folder reader.
#include "platform/os/user_dirs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "platform/os/folder_reader.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"

namespace {

// Points HOME and the XDG variables at a fresh temporary folder, writes user-dirs.dirs files and
// folder entries there, and compares what the library answers with what was written. The folder
// lookups take no path, so a test steers them through the environment: the ScopedEnv objects must
// be alive while XdgUserDir runs. The second test keeps asking for one folder name while the file
// behind it changes, so an answer kept from an earlier read shows up as a wrong path. The last
// test lists a folder and checks the entries' names and types.
TEST(UserDirs, FoldersOfTheFileWithHomeExpandedAndTurnedOffWhenHome) {
  TempFolder tmp;
  ScopedEnv home("HOME", tmp.Path()), config("XDG_CONFIG_HOME", tmp / "conf"), data("XDG_DATA_HOME", std::nullopt);
  mkdir((tmp / "conf").c_str(), 0755);
  WriteRawFile(tmp / "conf/user-dirs.dirs",
               "# written by the desktop\n"
               "XDG_DOCUMENTS_DIR=\"$HOME/เอกสาร\"\n"
               "  XDG_MUSIC_DIR=\"/srv/music/\"\n"
               "XDG_VIDEOS_DIR=\"$HOME/\"\n"
               "XDG_PICTURES_DIR=\"$HOME/a \\\"b\\\"\"\n"
               "XDG_TEMPLATES_DIR=unquoted\n");
  // A trailing slash is dropped, an escaped quote is unescaped, and a folder equal to HOME gives
  // nullopt. An unquoted value counts as no entry. DOWNLOAD and DESKTOP are both missing from the
  // file, yet DESKTOP alone falls back to a folder under HOME.
  const std::map<std::string, std::optional<std::string>> cases = {
      {"DOCUMENTS", tmp / "เอกสาร"},   {"MUSIC", "/srv/music"},         {"VIDEOS", std::nullopt},
      {"PICTURES", tmp / "a \"b\""},   {"TEMPLATES", std::nullopt},     {"DOWNLOAD", std::nullopt},
      {"DESKTOP", tmp / "Desktop"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(XdgUserDir(name), expected) << name;
  // With XDG_DATA_HOME unset the path is built from HOME, whereas the set XDG_CONFIG_HOME is taken
  // as it stands.
  EXPECT_EQ(XdgDataHome(), tmp / ".local/share");
  EXPECT_EQ(XdgConfigHome(), tmp / "conf");
  EXPECT_EQ(HomeFolder(), tmp.Path());
}

// The file is read again once it changes, goes or another home or config folder is named.
TEST(UserDirs, AChangedMissingOrOtherFileIsReadAgain) {
  TempFolder tmp;
  ScopedEnv home("HOME", tmp.Path()), config("XDG_CONFIG_HOME", tmp / "conf");
  mkdir((tmp / "conf").c_str(), 0755);
  mkdir((tmp / "other").c_str(), 0755);
  WriteRawFile(tmp / "conf/user-dirs.dirs", "XDG_MUSIC_DIR=\"/srv/a\"\n");
  WriteRawFile(tmp / "other/user-dirs.dirs", "XDG_MUSIC_DIR=\"/srv/other\"\n");
  EXPECT_EQ(XdgUserDir("MUSIC"), "/srv/a");
  // Replaced as editors save: the same size, another file.
  WriteRawFile(tmp / "conf/new", "XDG_MUSIC_DIR=\"/srv/b\"\n");
  // The rename puts a different inode under the old name, which tells the files apart where size
  // and a coarse timestamp might not.
  ASSERT_EQ(rename((tmp / "conf/new").c_str(), (tmp / "conf/user-dirs.dirs").c_str()), 0);
  EXPECT_EQ(XdgUserDir("MUSIC"), "/srv/b");
  WriteRawFile(tmp / "conf/user-dirs.dirs", "XDG_MUSIC_DIR=\"/srv/longer\"\n");
  EXPECT_EQ(XdgUserDir("MUSIC"), "/srv/longer");
  {
    // Leaving the block puts the former XDG_CONFIG_HOME back, which the check after it relies on.
    ScopedEnv elsewhere("XDG_CONFIG_HOME", tmp / "other");
    EXPECT_EQ(XdgUserDir("MUSIC"), "/srv/other");
  }
  EXPECT_EQ(XdgUserDir("MUSIC"), "/srv/longer");
  unlink((tmp / "conf/user-dirs.dirs").c_str());
  // A deleted file must give nullopt, not the last path read from it.
  EXPECT_EQ(XdgUserDir("MUSIC"), std::nullopt);
}

TEST(FolderReader, GivesEveryEntryOnceByItsRawNameAndType) {
  TempFolder tmp;
  mkdir((tmp / "folder").c_str(), 0755);
  WriteRawFile(tmp / "plain.txt", "x");
  // The byte 0xFF never occurs in valid UTF-8, so this name survives only if the reader hands
  // names on without converting them.
  WriteRawFile(tmp / "odd\xFF", "x");
  symlink((tmp / "folder").c_str(), (tmp / "link").c_str());
  // emplace reports false for a name already present, so an entry given twice fails in the loop;
  // "." or ".." would make the final comparison fail.
  std::map<std::string, TFolderEntryType> seen;
  TFolderReader reader(tmp.Path());
  ASSERT_TRUE(reader.Opened());
  TFolderEntry entry;
  while (reader.Next(entry)) EXPECT_TRUE(seen.emplace(entry.name, entry.type).second) << entry.name;
  EXPECT_EQ(seen, (std::map<std::string, TFolderEntryType>{{"folder", TFolderEntryType::Folder},
                                                           {"plain.txt", TFolderEntryType::File},
                                                           {"odd\xFF", TFolderEntryType::File},
                                                           {"link", TFolderEntryType::Link}}));
  // IsNativeFolder follows the link to its target, while the reader reports the link itself as
  // Link.
  EXPECT_TRUE(IsNativeFolder(tmp / "link"));
  EXPECT_FALSE(IsNativeFolder(tmp / "plain.txt"));
  TFolderReader missing(tmp / "none");
  EXPECT_FALSE(missing.Opened());
  // Next on a reader that did not open returns false, so a plain while loop over it ends at once.
  EXPECT_FALSE(missing.Next(entry));
}

}  // namespace
