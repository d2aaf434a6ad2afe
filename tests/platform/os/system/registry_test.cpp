#include "platform/os/system/registry.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/os/child_process.h"
#include "tests/support/os/file_size_limit.h"
#include "tests/support/os/run_command.h"
#include "tests/support/os/save_race.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/save_lock.h"
#include "platform/os/folders/folders.h"
#include "tests/support/os/temp_folder.h"

namespace {

class Registry : public ::testing::Test {
 protected:
  void SetUp() override { SetRegistryFolder(tmp.Path()); }
  void TearDown() override { SetRegistryFolder(""); }

  // Creates (or opens) a key of the current user with every right.
  HKEY Create(std::string_view path, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS, key, disposition), ERROR_SUCCESS);
    return key;
  }

  static DWORD SetText(HKEY key, std::string_view name, const std::string& text) {
    return RegSetValueEx(key, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
  }
  static DWORD SetNumber(HKEY key, std::string_view name, DWORD n) {
    return RegSetValueEx(key, name, REG_DWORD, &n, sizeof n);
  }
  // The text of a value, or the error as text.
  static std::string Text(HKEY key, std::string_view name) {
    char buffer[256];
    DWORD size = sizeof buffer, type = 0;
    const DWORD error = RegQueryValueEx(key, name, &type, buffer, &size);
    if (error != ERROR_SUCCESS) return "error " + std::to_string(error);
    return std::string(buffer, size - 1);
  }

  TempFolder tmp;
};

TEST_F(Registry, CreateOpenAndTheBufferProtocol) {
  DWORD disposition = 0;
  HKEY key = Create("Software\\Quendry\\Payroll\\", &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  ASSERT_EQ(SetText(key, "Company", "ABC"), ERROR_SUCCESS);
  ASSERT_EQ(SetNumber(key, "Station", 7), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);   // closed once, freed once

  HKEY again = Create("software\\QUENDRY\\payroll", &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(again);

  HKEY read = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\quendry\\PAYROLL", KEY_READ, read), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueEx(read, "company", &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 4u);   // "ABC" and its null
  char small[3];
  size = sizeof small;
  EXPECT_EQ(RegQueryValueEx(read, "Company", nullptr, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
  char exact[4];
  EXPECT_EQ(RegQueryValueEx(read, "Company", nullptr, exact, &size), ERROR_SUCCESS);
  EXPECT_STREQ(exact, "ABC");
  DWORD station = 0;
  size = sizeof station;
  EXPECT_EQ(RegQueryValueEx(read, "STATION", &type, &station, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(station, 7u);
  EXPECT_EQ(RegQueryValueEx(read, "Missing", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryValueEx(read, "", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(read);

  HKEY none = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Nobody", KEY_READ, none), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Quendry", KEY_READ, none), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, ValuesOfEveryKindAndTheDefaultValue) {
  HKEY key = Create("AppEvents\\Schemes");
  const std::string binary("\0\x01\xFF", 3);
  struct Case { std::string name; DWORD type; std::string written, read; };
  const Case cases[] = {
      {"", REG_SZ, std::string("default\0", 8), std::string("default\0", 8)},
      {"NoNull", REG_SZ, "abc", std::string("abc\0", 4)},   // read back with its null
      {"Cut", REG_SZ, std::string("ab\0cd", 5), std::string("ab\0", 3)},
      {"Expand", REG_EXPAND_SZ, "%TEMP%", std::string("%TEMP%\0", 7)},
      {"Bytes", REG_BINARY, binary, binary},
      {"Empty", REG_BINARY, "", ""},
      {"Number", REG_DWORD, std::string("\x10\x20\x30\x40", 4), std::string("\x10\x20\x30\x40", 4)},
      {"Multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5), std::string("a\0b\0\0", 5)},
  };
  for (const Case& c : cases)
    ASSERT_EQ(RegSetValueEx(key, c.name, c.type, c.written.data(), static_cast<DWORD>(c.written.size())),
              ERROR_SUCCESS) << c.name;
  for (const Case& c : cases) {
    char buffer[64];
    DWORD type = 0, size = sizeof buffer;
    ASSERT_EQ(RegQueryValueEx(key, c.name, &type, buffer, &size), ERROR_SUCCESS) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(std::string(buffer, size), c.read) << c.name;
  }
  EXPECT_EQ(RegSetValueEx(key, "Bad", REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
}

TEST_F(Registry, EnumerationAndKeyInfo) {
  HKEY key = Create("Software\\Quendry");
  for (const char* name : {"gamma", "Alpha", "beta"})
    RegCloseKey(Create(std::string("Software\\Quendry\\") + name));
  SetText(key, "Zed", "1");
  SetText(key, "LongerName", "12345");
  SetNumber(key, "abc", 1);

  std::vector<std::string> keys, values;
  std::string name;
  for (DWORD i = 0; RegEnumKeyEx(key, i, name) == ERROR_SUCCESS; ++i) keys.push_back(name);
  DWORD type = 0;
  for (DWORD i = 0; RegEnumValue(key, i, name, &type) == ERROR_SUCCESS; ++i) values.push_back(name);
  EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  EXPECT_EQ(values, (std::vector<std::string>{"Zed", "LongerName", "abc"}));
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(RegEnumKeyEx(key, 3, name), ERROR_NO_MORE_ITEMS);

  RegKeyInfo info;
  ASSERT_EQ(RegQueryInfoKey(key, info), ERROR_SUCCESS);
  EXPECT_EQ(info.subKeys, 3u);
  EXPECT_EQ(info.maxSubKeyLength, 5u);
  EXPECT_EQ(info.values, 3u);
  EXPECT_EQ(info.maxValueNameLength, 10u);
  EXPECT_EQ(info.maxValueLength, 6u);   // "12345" and its null
  RegCloseKey(key);
}

TEST_F(Registry, DeletingValuesAndKeys) {
  HKEY parent = Create("Software\\Quendry");
  HKEY child = Create("Software\\Quendry\\Old\\Leaf");
  SetText(parent, "Gone", "x");
  EXPECT_EQ(RegDeleteValue(parent, "GONE"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(parent, "Gone"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKey(parent, "Old"), ERROR_ACCESS_DENIED);   // it still has a subkey
  EXPECT_EQ(RegDeleteKey(parent, "old\\LEAF"), ERROR_SUCCESS);
  EXPECT_EQ(SetText(child, "Late", "x"), ERROR_KEY_DELETED);      // the handle's key is gone
  std::string name;
  EXPECT_EQ(RegEnumKeyEx(child, 0, name), ERROR_KEY_DELETED);
  EXPECT_EQ(RegDeleteKey(parent, "Old"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(parent, "Old"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKey(parent, ""), ERROR_INVALID_PARAMETER);
  RegCloseKey(child);
  RegCloseKey(parent);
}

TEST_F(Registry, HandlesAndAccessRights) {
  RegCloseKey(Create("Control Panel\\Desktop"));
  HKEY readOnly = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\Desktop", KEY_QUERY_VALUE, readOnly),
            ERROR_SUCCESS);
  EXPECT_EQ(SetText(readOnly, "MenuShowDelay", "400"), ERROR_ACCESS_DENIED);
  std::string name;
  EXPECT_EQ(RegEnumKeyEx(readOnly, 0, name), ERROR_ACCESS_DENIED);
  HKEY sub = nullptr;
  EXPECT_EQ(RegCreateKeyEx(readOnly, "Sub", KEY_ALL_ACCESS, sub), ERROR_ACCESS_DENIED);
  HKEY self = nullptr;   // reopening through a read-only handle with more rights is allowed
  ASSERT_EQ(RegOpenKeyEx(readOnly, "", KEY_ALL_ACCESS, self), ERROR_SUCCESS);
  EXPECT_EQ(SetText(self, "MenuShowDelay", "400"), ERROR_SUCCESS);
  EXPECT_EQ(Text(readOnly, "MenuShowDelay"), "400");
  EXPECT_EQ(RegCloseKey(self), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(readOnly), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(readOnly), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  EXPECT_EQ(Text(reinterpret_cast<HKEY>(std::uintptr_t{0x80000009}), "x"), "error 6");
}

TEST_F(Registry, RootsAreSeparateFilesAndNoWriteLeavesAFile) {
  HKEY none = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".txt", KEY_READ, none), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(ReadRawFile(tmp / "classes-root.registry").size());   // reading made nothing
  HKEY user = Create("Software");
  SetText(user, "Where", "user");
  HKEY machine = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software", KEY_ALL_ACCESS, machine), ERROR_SUCCESS);
  SetText(machine, "Where", "machine");
  EXPECT_EQ(Text(user, "Where"), "user");
  EXPECT_EQ(Text(machine, "Where"), "machine");
  EXPECT_EQ(RegFlushKey(user), ERROR_SUCCESS);
  EXPECT_EQ(RegFlushKey(machine), ERROR_SUCCESS);
  EXPECT_NE(ReadRawFile(tmp / "current-user.registry").find("V\t1\tWhere\tuser"), std::string::npos);
  EXPECT_NE(ReadRawFile(tmp / "local-machine.registry").find("V\t1\tWhere\tmachine"), std::string::npos);
  RegCloseKey(user);
  RegCloseKey(machine);
}

TEST_F(Registry, DamagedFileIsReportedAndNeverReplaced) {
  const std::string damaged = "not a registry\n";
  WriteRawFile(tmp / "current-user.registry", damaged);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", KEY_READ, key), ERROR_BADDB);
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", KEY_ALL_ACCESS, key), ERROR_BADDB);
  EXPECT_EQ(ReadRawFile(tmp / "current-user.registry"), damaged);
}

TEST_F(Registry, FailedWriteReportsItselfAndChangesNothing) {
  HKEY key = Create("Software");
  HKEY other = Create("Software\\Other");
  SetText(key, "Kept", "old");
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  // The new file cannot be written (no file may grow past its first bytes, as on a full disk):
  // the changes kept through both keys are refused by the write that carries them, and the other
  // key, whose change went with it, reports it when it is closed ...
  {
    FileSizeLimit full(8);
    EXPECT_EQ(SetText(key, "Kept", "new"), ERROR_SUCCESS);
    EXPECT_EQ(SetText(key, "Added", "x"), ERROR_SUCCESS);
    EXPECT_EQ(SetText(other, "Also", "y"), ERROR_SUCCESS);
    EXPECT_NE(RegFlushKey(key), ERROR_SUCCESS);
    EXPECT_NE(RegCloseKey(other), ERROR_SUCCESS);
  }
  // ... and neither this process nor the file has them.
  EXPECT_EQ(Text(key, "Kept"), "old");
  EXPECT_EQ(Text(key, "Added"), "error 2");
  EXPECT_EQ(ReadRawFile(tmp / "current-user.registry").find("new"), std::string::npos);
  EXPECT_EQ(SetText(key, "Kept", "new"), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_NE(ReadRawFile(tmp / "current-user.registry").find("V\t1\tKept\tnew"), std::string::npos);

  WriteRawFile(tmp / "blocker", "");
  SetRegistryFolder(tmp / "blocker/inside");   // a folder that cannot be made
  HKEY made = nullptr;
  EXPECT_NE(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", KEY_ALL_ACCESS, made), ERROR_SUCCESS);
}

// Changes made through an opened key are kept in the process, which reads them at once, and go out
// together, in one write of the file, when the key is closed or flushed; the keys RegCreateKeyEx
// makes go out with the new key's changes.  (Every value was written at once: the file was written
// again for each, and twice for a key made and given a value.)
TEST_F(Registry, ChangesThroughAnOpenKeyGoOutOnceAtItsCloseOrFlush) {
  int writes = 0;   // every write of a settings file runs the hook once, under its lock
  SetAfterRereadHook([&](const std::string&) { ++writes; });
  const ScopeExit unhook([] { SetAfterRereadHook(nullptr); });
  const std::string file = tmp / "current-user.registry";
  HKEY key = Create("Software\\Quendry");
  for (DWORD i = 0; i < 50; ++i) ASSERT_EQ(SetNumber(key, "Col" + std::to_string(i), i), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteValue(key, "Col7"), ERROR_SUCCESS);
  RegKeyInfo info;
  ASSERT_EQ(RegQueryInfoKey(key, info), ERROR_SUCCESS);
  EXPECT_EQ(info.values, 49u);
  EXPECT_EQ(writes, 0);
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  EXPECT_EQ(writes, 1);
  EXPECT_NE(ReadRawFile(file).find("V\t4\tCol49\t0x00000031"), std::string::npos);
  EXPECT_EQ(ReadRawFile(file).find("Col7\t"), std::string::npos);
  EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);   // nothing kept, nothing written
  EXPECT_EQ(writes, 1);
  SetNumber(key, "Col0", 100);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(writes, 2);
  // A value at a time, each into a key made for it: one write each, at the close.
  for (int i = 0; i < 3; ++i) {
    HKEY section = Create("Software\\Quendry\\Section" + std::to_string(i));
    SetText(section, "Name", "x");
    EXPECT_EQ(writes, 2 + i);
    EXPECT_EQ(RegCloseKey(section), ERROR_SUCCESS);
    EXPECT_EQ(writes, 3 + i);
  }
  HKEY read = nullptr;   // a key only read writes nothing
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quendry\\Section1", KEY_READ, read), ERROR_SUCCESS);
  EXPECT_EQ(Text(read, "Name"), "x");
  EXPECT_EQ(RegCloseKey(read), ERROR_SUCCESS);
  ASSERT_EQ(SetText(HKEY_CURRENT_USER, "Root", "now"), ERROR_SUCCESS);   // through a root: at once
  EXPECT_EQ(writes, 6);
  EXPECT_NE(ReadRawFile(file).find("V\t1\tRoot\tnow"), std::string::npos);
}

// A write made by another process while this one keeps changes is read again under the save lock
// and the kept changes are made on it: the file keeps both processes' values (a value both set
// ends as the one written last), and a kept change to a key the other deleted goes with the key.
TEST_F(Registry, KeptChangesAreMadeAgainOnWhatAnotherProcessWrote) {
  RegCloseKey(Create("Software\\Quendry\\Gone"));
  ChildProcess other([&](Channel& ch) {
    ch.Receive();
    HKEY k = nullptr;
    RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quendry", KEY_ALL_ACCESS, k);
    SetText(k, "Theirs", "b");
    SetText(k, "Both", "theirs");
    const bool gone = RegDeleteKey(HKEY_CURRENT_USER, "Software\\Quendry\\Gone") == ERROR_SUCCESS;
    return gone && RegCloseKey(k) == ERROR_SUCCESS ? 0 : 1;
  });
  // Kept after the fork, so the child does not carry them.
  HKEY key = Create("Software\\Quendry");
  HKEY gone = Create("Software\\Quendry\\Gone");
  SetText(key, "Mine", "a");
  SetText(key, "Both", "mine");
  SetText(gone, "Late", "x");
  other.Send(1);
  ASSERT_EQ(other.Wait(), 0);
  EXPECT_EQ(Text(key, "Theirs"), "b");
  EXPECT_EQ(Text(key, "Mine"), "a");
  EXPECT_EQ(Text(key, "Both"), "mine");
  EXPECT_EQ(Text(gone, "Late"), "error " + std::to_string(ERROR_KEY_DELETED));
  EXPECT_EQ(RegCloseKey(gone), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  const std::string text = ReadRawFile(tmp / "current-user.registry");
  for (const char* value : {"V\t1\tTheirs\tb", "V\t1\tMine\ta", "V\t1\tBoth\tmine"})
    EXPECT_NE(text.find(value), std::string::npos) << value << "\n" << text;
  EXPECT_EQ(text.find("Gone"), std::string::npos) << text;
}

// A process killed while it keeps changes loses those and only those: what it flushed is in the
// file, which reads whole.
TEST_F(Registry, AKilledProcessLosesOnlyTheChangesItKept) {
  ChildProcess writer([&](Channel& ch) {
    HKEY k = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quendry", KEY_ALL_ACCESS, k);
    SetText(k, "Written", "yes");
    RegFlushKey(k);
    SetText(k, "Kept", "lost");
    ch.Send(1);
    ch.Receive();   // killed here
    return 0;
  });
  ASSERT_EQ(writer.Receive(), 1u);
  kill(writer.Pid(), SIGKILL);
  EXPECT_EQ(writer.Wait(), 128 + SIGKILL);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quendry", KEY_READ, key), ERROR_SUCCESS);
  EXPECT_EQ(Text(key, "Written"), "yes");
  EXPECT_EQ(Text(key, "Kept"), "error 2");
  RegCloseKey(key);
}

// A process that ends normally leaves on disk what its open keys kept, however it ends: the changes
// of a key left open in main, and those an exit handler makes after the store's own has run.
TEST_F(Registry, AProcessThatEndsNormallyWritesWhatItsOpenKeysKept) {
  for (const char* end : {"return", "exit", "halt"}) {
    const std::string folder = tmp / end;
    const CommandRun run = RunCommand(std::string(REGISTRY_END_CHILD) + " " + end + " '" + folder + "' 2>&1");
    ASSERT_EQ(run.status, 0) << end << "\n" << run.output;
    const std::string text = ReadRawFile(folder + "/current-user.registry");
    EXPECT_NE(text.find("V\t1\tMain\tkept\n"), std::string::npos) << end << "\n" << text;
    EXPECT_NE(text.find("V\t1\tLate\tat exit\n"), std::string::npos) << end << "\n" << text;
  }
}

// A child made by fork carries its parent's kept changes in its copy of the memory; they are the
// parent's to write.  The child neither reads nor writes them (here the parent wrote a newer value
// over one of them meanwhile, and keeps another unwritten in another root); what the child changes
// itself goes out when it ends normally, with its key still open.
TEST_F(Registry, AForkedChildNeverWritesItsParentsKeptChanges) {
  HKEY user = Create("Software\\Quendry");
  HKEY machine = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software", KEY_ALL_ACCESS, machine), ERROR_SUCCESS);
  SetText(user, "Shared", "old");
  SetText(machine, "Pending", "parent's");
  ChildProcess child([&](Channel& ch) -> int {
    ch.Receive();
    HKEY k = nullptr;
    RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quendry", KEY_ALL_ACCESS, k);
    SetText(k, "Child", "yes");
    std::exit(Text(k, "Shared") == "newer" ? 0 : 1);
  });
  ASSERT_EQ(RegFlushKey(user), ERROR_SUCCESS);
  SetText(user, "Shared", "newer");
  ASSERT_EQ(RegFlushKey(user), ERROR_SUCCESS);
  child.Send(1);
  EXPECT_EQ(child.Wait(), 0);
  const std::string text = ReadRawFile(tmp / "current-user.registry");
  EXPECT_NE(text.find("V\t1\tShared\tnewer\n"), std::string::npos) << text;
  EXPECT_NE(text.find("V\t1\tChild\tyes\n"), std::string::npos) << text;
  EXPECT_FALSE(std::filesystem::exists(tmp / "local-machine.registry"));
  EXPECT_EQ(RegCloseKey(machine), ERROR_SUCCESS);
  EXPECT_NE(ReadRawFile(tmp / "local-machine.registry").find("V\t1\tPending\tparent's\n"), std::string::npos);
  RegCloseKey(user);
}

// A key path deeper than the 512 levels a registry allows: a file naming one (300,000 levels, or
// 10,000 that would grow to hundreds of megabytes when written back) is a bad file, reported and
// kept byte for byte, with no crash; a program cannot create such a key either.
TEST_F(Registry, AKeyDeeperThanTheLimitIsRefusedAndTheFileKept) {
  const auto deep = [](std::size_t levels) {
    std::string text = "#quendry-registry 1\nK";
    for (std::size_t i = 0; i < levels; ++i) text += "\tk";
    return text + "\nV\t1\tName\tvalue\n";
  };
  for (const std::size_t levels : {std::size_t{513}, std::size_t{10000}, std::size_t{300000}}) {
    const std::string folder = tmp / std::to_string(levels);
    SetRegistryFolder(folder);   // a root file of its own, nothing cached
    ASSERT_TRUE(ForceDirectories(folder));
    const std::string file = folder + "/current-user.registry";
    WriteRawFile(file, deep(levels));
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "k", KEY_READ, key), ERROR_BADDB) << levels;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", KEY_ALL_ACCESS, key), ERROR_BADDB) << levels;
    EXPECT_EQ(ReadRawFile(file), deep(levels)) << levels;
  }
  // 512 levels are a key like any other, read and written back.
  SetRegistryFolder(tmp.Path());
  WriteRawFile(tmp / "current-user.registry", deep(512));
  std::string path = "k";
  for (int i = 1; i < 512; ++i) path += "\\k";
  HKEY deepest = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS, deepest), ERROR_SUCCESS);
  EXPECT_EQ(Text(deepest, "Name"), "value");
  EXPECT_EQ(SetText(deepest, "Name", "again"), ERROR_SUCCESS);
  EXPECT_EQ(Text(deepest, "Name"), "again");
  HKEY deeper = nullptr;
  EXPECT_EQ(RegCreateKeyEx(deepest, "one\\more", KEY_ALL_ACCESS, deeper), ERROR_BADKEY);
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, path + "\\more", KEY_ALL_ACCESS, deeper), ERROR_BADKEY);
  RegCloseKey(deepest);
}

// A write follows a symbolic link to its file (the link stays a link) and refuses a file with the
// read-only attribute, as the other settings writers do, even for root.
TEST_F(Registry, WritesFollowLinksAndRefuseReadOnlyFiles) {
  ASSERT_TRUE(ForceDirectories(tmp / "elsewhere"));
  const std::string target = tmp / "elsewhere/user.registry";
  const std::string link = tmp / "current-user.registry";
  WriteRawFile(target, "#quendry-registry 1\n");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  HKEY key = Create("Software");
  ASSERT_EQ(SetText(key, "Where", "behind the link"), ERROR_SUCCESS);
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  struct stat st {};
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_NE(ReadRawFile(target).find("V\t1\tWhere\tbehind the link"), std::string::npos);

  ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  const std::string before = ReadRawFile(target);
  EXPECT_EQ(SetText(key, "Where", "changed"), ERROR_SUCCESS);
  EXPECT_EQ(RegFlushKey(key), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Text(key, "Where"), "behind the link");
  EXPECT_EQ(ReadRawFile(target), before);
  chmod(target.c_str(), 0644);
  RegCloseKey(key);
}

// Writers take their lock beside the file the rename replaces, links followed: two users whose
// registry files lead to one shared file (by its own name, a symbolic link absolute or relative, a
// chain of two) take its one lock and none beside a link; with the first write held between its
// re-read and its store, the second waits for it, and the file keeps both users' values.
TEST_F(Registry, NamesLinkedToOneFileTakeItsOneLockAndKeepEveryWrite) {
  // Where each user's file leads, from the row's folder: "" is the shared file's own folder, a
  // leading '/' makes an absolute link.
  const struct {
    const char* name;
    const char* a;
    const char* b;
  } cases[] = {
      {"two absolute links", "/shared/current-user.registry", "/shared/current-user.registry"},
      {"the file and a relative link", "", "../shared/current-user.registry"},
      {"a link and a link to it", "../shared/current-user.registry", "../a/current-user.registry"},
  };
  for (const auto& c : cases) {
    const std::string row = tmp / c.name, shared = row + "/shared";
    ASSERT_TRUE(ForceDirectories(shared));
    WriteRawFile(shared + "/current-user.registry", "#quendry-registry 1\nK\tSoftware\n");
    std::string folders[2];
    for (int user = 0; user < 2; ++user) {
      const std::string target = user == 0 ? c.a : c.b;
      folders[user] = target.empty() ? shared : row + (user == 0 ? "/a" : "/b");
      if (target.empty()) continue;
      ASSERT_TRUE(ForceDirectories(folders[user]));
      const std::string to = target.starts_with('/') ? row + target : target;
      ASSERT_EQ(symlink(to.c_str(), (folders[user] + "/current-user.registry").c_str()), 0) << c.name;
    }
    const auto write = [&](int user) {
      SetRegistryFolder(folders[user]);
      HKEY key = nullptr;
      if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software", KEY_ALL_ACCESS, key) != ERROR_SUCCESS) return 1;
      if (SetText(key, "User" + std::to_string(user), "kept") != ERROR_SUCCESS) return 2;
      return RegCloseKey(key) == ERROR_SUCCESS ? 0 : 3;
    };
    ASSERT_NO_FATAL_FAILURE(
        RaceTwoSaves([&] { return write(0); }, [&] { return write(1); }, 0, LockWait::InTheSystem)) << c.name;
    const std::string text = ReadRawFile(shared + "/current-user.registry");
    EXPECT_NE(text.find("V\t1\tUser0\tkept"), std::string::npos) << c.name << "\n" << text;
    EXPECT_NE(text.find("V\t1\tUser1\tkept"), std::string::npos) << c.name << "\n" << text;
    for (const std::string& folder : folders) {
      EXPECT_EQ(std::filesystem::exists(folder + "/current-user.registry.lock"), folder == shared) << c.name;
      EXPECT_EQ(std::filesystem::is_symlink(folder + "/current-user.registry"), folder != shared) << c.name;
    }
  }
}

// A companion that is no regular file (a FIFO, whose open would wait for a writer; a folder; a
// link, which would make a file elsewhere) is refused at once: the write fails with
// ERROR_ACCESS_DENIED and the file is as it was.
TEST_F(Registry, ACompanionThatIsNoFileIsRefusedNotWaitedFor) {
  const std::string elsewhere = tmp / "elsewhere";
  const struct {
    const char* name;
    std::function<int(const std::string&)> make;
  } cases[] = {
      {"fifo", [](const std::string& at) { return mkfifo(at.c_str(), 0666); }},
      {"folder", [](const std::string& at) { return mkdir(at.c_str(), 0777); }},
      {"link", [&](const std::string& at) { return symlink(elsewhere.c_str(), at.c_str()); }},
  };
  const std::string before = "#quendry-registry 1\nK\tSoftware\nV\t1\tKept\told\n";
  for (const auto& c : cases) {
    const std::string folder = tmp / c.name, file = folder + "/current-user.registry";
    ASSERT_TRUE(ForceDirectories(folder));
    WriteRawFile(file, before);
    ASSERT_EQ(c.make(file + ".lock"), 0) << c.name;
    SetRegistryFolder(folder);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", KEY_ALL_ACCESS, key), ERROR_SUCCESS) << c.name;
    EXPECT_EQ(SetText(key, "Kept", "new"), ERROR_SUCCESS) << c.name;
    EXPECT_EQ(RegFlushKey(key), ERROR_ACCESS_DENIED) << c.name;
    EXPECT_EQ(Text(key, "Kept"), "old") << c.name;
    EXPECT_EQ(ReadRawFile(file), before) << c.name;
    RegCloseKey(key);
  }
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
}

// A settings folder whose name code page 874 cannot spell (an accented Latin letter, bytes that
// are no UTF-8) is written and read where it lies, not under a substitute name.
TEST_F(Registry, AFolderNameTheCodePageCannotSpellIsWrittenWhereItLies) {
  for (const std::string& folder : {std::string("jos\xC3\xA9"), std::string("bytes-\xFF\xFE")}) {
    SCOPED_TRACE(folder);
    const std::string home = tmp / folder;
    SetRegistryFolder(home);
    HKEY key = Create("Software");
    ASSERT_EQ(SetText(key, "Where", "here"), ERROR_SUCCESS);
    RegCloseKey(key);
    key = Create("Software");
    EXPECT_EQ(Text(key, "Where"), "here");
    RegCloseKey(key);
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(home))
      found = found || ReadRawFile(entry.path().string()).find("V\t1\tWhere\there") != std::string::npos;
    EXPECT_TRUE(found) << "the store lies in the folder named";
  }
}

// Other processes see a change once the key it was made through is flushed or closed, and writers
// in several processes lose nothing.
TEST_F(Registry, ProcessesShareTheStoreWithoutLosingWrites) {
  HKEY key = Create("Software\\Quendry");
  SetText(key, "Shared", "first");
  ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  EXPECT_EQ(Text(key, "Shared"), "first");   // now cached in this process
  ChildProcess writer([&](Channel& ch) {
    HKEY k = nullptr;
    RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quendry", KEY_ALL_ACCESS, k);
    ch.Send(Text(k, "Shared") == "first" ? 1 : 0);
    SetText(k, "Shared", "second");
    ch.Send(1);   // kept, not yet written
    ch.Receive();
    RegFlushKey(k);
    ch.Send(1);
    return 0;
  });
  EXPECT_EQ(writer.Receive(), 1u);
  writer.Receive();
  EXPECT_EQ(Text(key, "Shared"), "first");
  writer.Send(1);
  writer.Receive();
  EXPECT_EQ(Text(key, "Shared"), "second");
  EXPECT_EQ(writer.Wait(), 0);

  constexpr int kChildren = 3, kEach = 30;
  std::vector<std::unique_ptr<ChildProcess>> children;
  for (int c = 0; c < kChildren; ++c)
    children.push_back(std::make_unique<ChildProcess>([&, c](Channel& ch) {
      ch.Receive();
      HKEY k = nullptr;
      RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quendry", KEY_ALL_ACCESS, k);
      int failures = 0;
      // Each child's writes go out in batches, of one to three values, as its keys close.
      for (int i = 0; i < kEach; ++i) {
        failures += SetNumber(k, std::to_string(c) + "-" + std::to_string(i), i) != ERROR_SUCCESS;
        if (i % (c + 1) == c) {
          failures += RegCloseKey(k) != ERROR_SUCCESS;
          RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quendry", KEY_ALL_ACCESS, k);
        }
      }
      return failures + (RegCloseKey(k) != ERROR_SUCCESS);
    }));
  for (auto& child : children) child->Send(1);
  for (auto& child : children) EXPECT_EQ(child->Wait(), 0);
  RegKeyInfo info;
  ASSERT_EQ(RegQueryInfoKey(key, info), ERROR_SUCCESS);
  EXPECT_EQ(info.values, DWORD{1 + kChildren * kEach});   // no process overwrote another's change
  RegCloseKey(key);
}

}  // namespace
