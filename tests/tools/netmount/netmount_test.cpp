// The test network file system: the bytes a mount holds back and lays over the backing file, and
// two mounts of one folder, which see each other's writes only through their coherence points
// (a lock's release writes back, taking one revalidates), and never with those points left out.
// In disk mode: what a power cut keeps (only what a sync made durable), the process cut off at its
// sync, and a small disk that refuses to grow its files.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/os/temp_folder.h"
#include "tools/netmount/launcher/disk_mount.h"
#include "tools/netmount/launcher/network_mounts.h"
#include "write_back.h"

namespace {
struct OverlayCase {
  const char* name;
  std::vector<std::pair<off_t, std::string>> writes;
  std::string backing;   // the backing file's bytes
  off_t offset;
  size_t n;
  std::string expected;  // what a read sees
};

TEST(WriteBack, LaysPendingBytesOverTheBackingFile) {
  const OverlayCase cases[] = {
      {"none", {}, "abcdef", 1, 4, "bcde"},
      {"inside", {{2, "XY"}}, "abcdef", 0, 6, "abXYef"},
      {"later write wins", {{1, "1234"}, {2, "ZZ"}}, "abcdef", 0, 6, "a1ZZ4f"},
      {"joined extents", {{0, "AB"}, {4, "EF"}, {2, "CD"}}, "abcdef", 0, 6, "ABCDEF"},
      {"covering earlier ones", {{1, "x"}, {3, "y"}, {0, "12345"}}, "abcdef", 0, 6, "12345f"},
      {"past the end, gap of zeros", {{8, "Q"}}, "abc", 0, 10, std::string("abc\0\0\0\0\0Q", 9)},
      {"read starting inside an extent", {{2, "WXYZ"}}, "abcdefgh", 3, 3, "XYZ"},
  };
  for (const OverlayCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBack wb;
    for (const auto& [off, bytes] : c.writes) wb.Write(off, bytes.data(), bytes.size());
    std::string buf(c.n, '?');
    const size_t got = c.backing.size() > static_cast<size_t>(c.offset)
                           ? std::min(c.n, c.backing.size() - static_cast<size_t>(c.offset))
                           : 0;
    c.backing.copy(buf.data(), got, static_cast<size_t>(c.offset));
    buf.resize(wb.Overlay(c.offset, buf.data(), got, c.n));
    EXPECT_EQ(buf, c.expected);
  }
}

TEST(WriteBack, WritesBackAndCuts) {
  TempFolder dir;
  const std::string path = dir / "f";
  WriteRawFile(path, "abcdef");
  WriteBack wb;
  wb.Write(4, "XYZW", 4);
  wb.Write(1, "Q", 1);
  wb.Cut(6);
  EXPECT_EQ(wb.End(), 6);
  const int fd = open(path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(wb.WriteTo(fd));
  close(fd);
  EXPECT_TRUE(wb.Empty());
  EXPECT_EQ(ReadRawFile(path), "aQcdXY");
}

// Locks one byte (F_WRLCK) or releases it, as the engine's open-file-description locks do.
bool SetLock(int fd, short type, off_t at) {
  struct flock l = {};
  l.l_type = type;
  l.l_whence = SEEK_SET;
  l.l_start = at;
  l.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &l) == 0;
}

std::string ReadAll(int fd) {
  char buf[64];
  const ssize_t n = pread(fd, buf, sizeof buf, 0);
  return n < 0 ? "" : std::string(buf, static_cast<size_t>(n));
}

class TwoMounts : public ::testing::TestWithParam<bool> {};

TEST_P(TwoMounts, MeetOnlyAtCoherencePoints) {
  const bool coherent = GetParam();
  TempFolder dir;
  NetworkMounts mounts(dir.Path(), 2, coherent);
  if (!mounts.Mounted()) GTEST_SKIP() << mounts.SkipReason();
  WriteRawFile(mounts.Backing() + "/f", "old");
  const int a = open((mounts.Mount(0) + "/f").c_str(), O_RDWR);
  const int b = open((mounts.Mount(1) + "/f").c_str(), O_RDWR);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_EQ(ReadAll(b), "old");   // b's cache holds the old bytes from now on

  ASSERT_TRUE(SetLock(a, F_WRLCK, 100));
  EXPECT_FALSE(SetLock(b, F_WRLCK, 100)) << "a lock taken through one mount is seen through the other";
  ASSERT_EQ(pwrite(a, "newer", 5, 0), 5);
  EXPECT_EQ(ReadAll(a), "newer");
  EXPECT_EQ(ReadAll(b), "old") << "a write stays in its mount's cache until a coherence point";
  EXPECT_EQ(ReadRawFile(mounts.Backing() + "/f"), "old");
  ASSERT_TRUE(SetLock(a, F_UNLCK, 100));
  EXPECT_EQ(ReadRawFile(mounts.Backing() + "/f"), coherent ? "newer" : "old");
  EXPECT_EQ(ReadAll(b), "old") << "b has not revalidated yet";

  ASSERT_TRUE(SetLock(b, F_WRLCK, 100));
  EXPECT_EQ(ReadAll(b), coherent ? "newer" : "old");
  ASSERT_TRUE(SetLock(b, F_UNLCK, 100));
  ASSERT_EQ(fsync(a), 0);   // written back whatever the points
  EXPECT_EQ(ReadRawFile(mounts.Backing() + "/f"), "newer");
  close(a);
  close(b);
}

// A lost machine takes what its client held back with it, and its locks; what it committed stays,
// and the other machine goes on.
TEST(LostMachine, KeepsOnlyWhatItCommitted) {
  TempFolder dir;
  NetworkMounts mounts(dir.Path(), 2);
  if (!mounts.Mounted()) GTEST_SKIP() << mounts.SkipReason();
  WriteRawFile(mounts.Backing() + "/f", "000000");
  const int a = open((mounts.Mount(0) + "/f").c_str(), O_RDWR);
  ASSERT_GE(a, 0);
  ASSERT_TRUE(SetLock(a, F_WRLCK, 100));
  ASSERT_EQ(pwrite(a, "11", 2, 0), 2);
  ASSERT_EQ(fsync(a), 0);
  ASSERT_EQ(pwrite(a, "22", 2, 2), 2);   // never committed
  mounts.Lose(0);
  EXPECT_EQ(ReadRawFile(mounts.Backing() + "/f"), "110000");
  EXPECT_LT(pwrite(a, "33", 2, 4), 0) << "the lost machine's files are gone with it";
  close(a);
  const int b = open((mounts.Mount(1) + "/f").c_str(), O_RDWR);
  ASSERT_GE(b, 0);
  EXPECT_TRUE(SetLock(b, F_WRLCK, 100)) << "the lost machine's lock went with it";
  EXPECT_EQ(ReadAll(b), "110000");
  close(b);
}

// The regular files of a native folder and their bytes.
std::map<std::string, std::string> FilesOf(const std::string& folder) {
  std::map<std::string, std::string> files;
  DIR* dir = opendir(folder.c_str());
  while (dir && (errno = 0, true)) {
    dirent* d = readdir(dir);
    if (!d) break;
    if (d->d_type == DT_REG) files[d->d_name] = ReadRawFile(folder + "/" + d->d_name);
  }
  if (dir) closedir(dir);
  return files;
}

bool WriteFile(const std::string& path, const std::string& bytes, bool sync) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && (!sync || fsync(fd) == 0);
  return close(fd) == 0 && ok;
}

bool SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

// What a power cut leaves of changes made through the disk: only what a sync made durable, the bytes
// of a file by its own sync (whatever name it has later), its name by its folder's.
TEST(Disk, KeepsThroughAPowerCutOnlyWhatWasSynced) {
  using Files = std::map<std::string, std::string>;
  const struct {
    const char* name;
    std::function<bool(const std::string& at)> change;
    Files left;
  } cases[] = {
      {"a write synced", [](const std::string& at) { return WriteFile(at + "/f", "new", true); }, {{"f", "new"}}},
      {"a write not synced", [](const std::string& at) { return WriteFile(at + "/f", "new", false); }, {{"f", "old"}}},
      {"a new file synced, not its folder",
       [](const std::string& at) { return WriteFile(at + "/g", "g", true); }, {{"f", "old"}}},
      {"a new file's folder synced, not its bytes",
       [](const std::string& at) { return WriteFile(at + "/g", "g", false) && SyncFolder(at); },
       {{"f", "old"}, {"g", ""}}},
      {"a new file synced, then its folder",
       [](const std::string& at) { return WriteFile(at + "/g", "g", true) && SyncFolder(at); },
       {{"f", "old"}, {"g", "g"}}},
      {"a rename over a file, its folder synced",
       [](const std::string& at) {
         return WriteFile(at + "/g", "g", true) && rename((at + "/g").c_str(), (at + "/f").c_str()) == 0 &&
                SyncFolder(at);
       },
       {{"f", "g"}}},
      {"a rename over a file, its folder not synced",
       [](const std::string& at) {
         return WriteFile(at + "/g", "g", true) && rename((at + "/g").c_str(), (at + "/f").c_str()) == 0;
       },
       {{"f", "old"}}},
      {"a removal not synced", [](const std::string& at) { return unlink((at + "/f").c_str()) == 0; }, {{"f", "old"}}},
      {"a removal synced",
       [](const std::string& at) { return unlink((at + "/f").c_str()) == 0 && SyncFolder(at); }, Files{}},
  };
  TempFolder dir;
  DiskMount disk(dir.Path());
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  WriteRawFile(disk.Backing() + "/f", "old");
  ASSERT_TRUE(disk.Keep());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(disk.Again());
    ASSERT_TRUE(c.change(disk.Mount()));
    ASSERT_GE(disk.Restart(), 0);
    EXPECT_EQ(FilesOf(disk.Backing()), c.left);
  }
}

// A cut armed before the n-th sync ends the process that asks for it there, before the sync: what
// it synced before stays, and nothing it did afterwards happens.  The syncs are counted.
TEST(Disk, CutsThePowerAtTheSyncArmed) {
  TempFolder dir;
  DiskMount disk(dir.Path());
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  ASSERT_TRUE(disk.Keep());
  const auto writer = [&disk] {
    const pid_t pid = fork();
    if (pid == 0) {
      for (const char* name : {"a", "b", "c"}) {
        if (!WriteFile(disk.Mount() + "/" + name, name, true) || !SyncFolder(disk.Mount())) _exit(1);
      }
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  };
  EXPECT_EQ(writer(), 0);
  EXPECT_EQ(disk.Syncs(), 6) << "three files and three folder syncs";
  EXPECT_EQ(disk.Restart(), 6);
  EXPECT_EQ(FilesOf(disk.Backing()), (std::map<std::string, std::string>{{"a", "a"}, {"b", "b"}, {"c", "c"}}));
  ASSERT_TRUE(disk.Again());
  ASSERT_TRUE(disk.CutAt(4));   // before the folder sync after "b"
  const int status = writer();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  EXPECT_EQ(disk.Restart(), 3);
  EXPECT_EQ(FilesOf(disk.Backing()), (std::map<std::string, std::string>{{"a", "a"}}));
}

// The inode number of a native path, 0 when there is no file.
ino_t InodeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A file removed, or renamed over, without its folder's sync comes back after a cut with its own
// bytes, even when the backing file system gave its inode number to a file made and synced since.
TEST(Disk, AFileRemovedWithoutItsFolderSyncComesBackWithItsOwnBytesWhenItsInodeIsReused) {
  using Files = std::map<std::string, std::string>;
  const struct {
    const char* name;
    std::function<bool(const std::string& at)> change;
  } cases[] = {
      {"removed", [](const std::string& at) { return unlink((at + "/f").c_str()) == 0; }},
      {"renamed over", [](const std::string& at) { return rename((at + "/g").c_str(), (at + "/f").c_str()) == 0; }},
  };
  TempFolder dir;
  DiskMount disk(dir.Path());
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  WriteRawFile(disk.Backing() + "/f", "f's own bytes");
  WriteRawFile(disk.Backing() + "/g", "g");
  ASSERT_TRUE(disk.Keep());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Another process of the machine may take the freed number first (the backing file system is
    // shared with whatever else runs): then the change is undone by a cut and made again.
    bool reused = false;
    for (int attempt = 0; attempt < 10 && !reused; ++attempt) {
      if (attempt > 0) {
        ASSERT_GE(disk.Restart(), 0);
      }
      ASSERT_TRUE(disk.Again());
      const ino_t freed = InodeOf(disk.Backing() + "/f");
      ASSERT_TRUE(c.change(disk.Mount()));
      // New files, each synced, until one takes the freed number (the mount gives the file back to
      // the backing file system a little after its close).
      for (int n = 0; n < 200 && !reused; ++n) {
        const std::string name = "/new" + std::to_string(n);
        ASSERT_TRUE(WriteFile(disk.Mount() + name, "a later file's bytes", true));
        reused = InodeOf(disk.Backing() + name) == freed;
      }
    }
    ASSERT_TRUE(reused) << "the backing file system never gave the freed inode number again";
    ASSERT_GE(disk.Restart(), 0);
    EXPECT_EQ(FilesOf(disk.Backing()), (Files{{"f", "f's own bytes"}, {"g", "g"}}));
  }
}

// A sync armed to fail answers EIO with the power on and makes nothing durable; the next one works.
TEST(Disk, FailsTheSyncArmedAndMakesNothingOfItDurable) {
  TempFolder dir;
  DiskMount disk(dir.Path());
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  WriteRawFile(disk.Backing() + "/f", "old");
  ASSERT_TRUE(disk.Keep());
  const std::string f = disk.Mount() + "/f", g = disk.Mount() + "/g";
  const auto sync = [](const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags);
    errno = 0;
    const int r = fd < 0 ? -1 : fsync(fd);
    const int error = r == 0 ? 0 : errno;
    if (fd >= 0) close(fd);
    return error;
  };
  using Files = std::map<std::string, std::string>;
  const struct {
    const char* name;
    long n;
    bool folders;
    std::vector<int> errors;   // of the syncs of f, of the folder, of a new file g, of the folder
    Files left;
  } cases[] = {
      {"the first sync", 1, false, {EIO, 0, 0, 0}, {{"f", "old"}, {"g", "g"}}},
      {"the second sync", 2, false, {0, EIO, 0, 0}, {{"f", "new"}, {"g", "g"}}},
      {"the third sync", 3, false, {0, 0, EIO, 0}, {{"f", "new"}, {"g", ""}}},
      {"the first folder sync", 1, true, {0, EIO, 0, 0}, {{"f", "new"}, {"g", "g"}}},
      {"the second folder sync", 2, true, {0, 0, 0, EIO}, {{"f", "new"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(disk.Again());
    ASSERT_TRUE(disk.FailAt(c.n, c.folders));
    ASSERT_TRUE(WriteFile(f, "new", false));
    std::vector<int> errors{sync(f, O_RDWR), sync(disk.Mount(), O_RDONLY | O_DIRECTORY)};
    ASSERT_TRUE(WriteFile(g, "g", false));
    errors.push_back(sync(g, O_RDWR));
    errors.push_back(sync(disk.Mount(), O_RDONLY | O_DIRECTORY));
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(disk.Syncs(), 4);
    ASSERT_GE(disk.Restart(), 0);
    EXPECT_EQ(FilesOf(disk.Backing()), c.left);
  }
}

// In partial mode a cut keeps a seeded random part of what was not synced: each page an unsynced
// write touched, each unsynced truncation, creation, removal and rename on its own; never less than
// what was synced.  Over a few dozen seeds every combination a real disk may leave comes back, and
// nothing else; one seed at one point keeps the same every time.
TEST(Disk, KeepsAPartOfWhatWasNotSyncedInPartialMode) {
  using Files = std::map<std::string, std::string>;
  const std::string page(4096, 'a');
  TempFolder dir;
  DiskMount disk(dir.Path());
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  const Files seed{{"pages", page + page + page}, {"cut", "0123456789"}, {"from", "renamed"},
                   {"removed", "removed"}, {"synced", "old"}};
  for (const auto& [name, bytes] : seed) WriteRawFile(disk.Backing() + "/" + name, bytes);
  ASSERT_TRUE(disk.Keep());
  // The changes, none synced but the rewrite of "synced".
  const auto change = [&](const std::string& at) {
    const int pages = open((at + "/pages").c_str(), O_RDWR);
    const bool written = pages >= 0 && pwrite(pages, std::string(4096, 'b').data(), 4096, 0) == 4096 &&
                         pwrite(pages, "cc", 2, 2 * 4096 + 100) == 2;
    if (pages >= 0) close(pages);
    return written && truncate((at + "/cut").c_str(), 4) == 0 &&
           rename((at + "/from").c_str(), (at + "/to").c_str()) == 0 && unlink((at + "/removed").c_str()) == 0 &&
           WriteFile(at + "/made", "made", false) && WriteFile(at + "/synced", "new", true);
  };
  std::string thirdPage = page;
  thirdPage.replace(100, 2, "cc");
  const std::set<std::string> pageChoices[] = {{page, std::string(4096, 'b')}, {page}, {page, thirdPage}};
  // What each name may hold after a cut ("-": no file).
  const std::map<std::string, std::set<std::string>> allowed{
      {"cut", {"0123456789", "0123"}}, {"from", {"renamed", "-"}}, {"to", {"renamed", "-"}},
      {"removed", {"removed", "-"}},   {"made", {"made", "", "-"}}, {"synced", {"new"}}};
  std::map<std::string, std::set<std::string>> seen;
  std::set<std::string> pagesSeen;
  Files first;
  for (unsigned long s = 1; s <= 32; ++s) {
    SCOPED_TRACE(s);
    ASSERT_TRUE(disk.SetPartial(s) && disk.Again());
    ASSERT_TRUE(change(disk.Mount()));
    ASSERT_GE(disk.Restart(), 0);
    Files left = FilesOf(disk.Backing());
    if (s == 1) first = left;
    ASSERT_TRUE(left.contains("pages"));
    const std::string& pages = left["pages"];
    ASSERT_EQ(pages.size(), 3 * page.size());
    std::string kept;
    for (size_t p = 0; p < 3; ++p) {
      const std::string bytes = pages.substr(p * 4096, 4096);
      EXPECT_TRUE(pageChoices[p].contains(bytes)) << "page " << p;
      kept += bytes == page ? '-' : 'k';
    }
    pagesSeen.insert(kept);
    for (const auto& [name, choices] : allowed) {
      const std::string got = left.contains(name) ? left[name] : "-";
      EXPECT_TRUE(choices.contains(got)) << name << ": " << got;
      seen[name].insert(got);
    }
    EXPECT_NE(left.contains("from"), left.contains("to")) << "a rename is kept or dropped whole";
  }
  EXPECT_EQ(pagesSeen, (std::set<std::string>{"---", "k--", "--k", "k-k"}));
  for (const auto& [name, choices] : allowed) EXPECT_EQ(seen[name], choices) << name;
  // The same seed at the same point keeps the same.
  ASSERT_TRUE(disk.SetPartial(1) && disk.Again());
  ASSERT_TRUE(change(disk.Mount()));
  ASSERT_GE(disk.Restart(), 0);
  EXPECT_EQ(FilesOf(disk.Backing()), first);
}

// A small disk refuses a write or a cut that would take its files beyond its capacity, with
// ENOSPC, and changes nothing; its free space is the capacity's.
TEST(Disk, RefusesToGrowPastItsCapacity) {
  TempFolder dir;
  DiskMount disk(dir.Path(), 10000);
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  const std::string f = disk.Mount() + "/f";
  ASSERT_TRUE(WriteFile(f, std::string(6000, 'a'), false));
  EXPECT_FALSE(WriteFile(disk.Mount() + "/g", std::string(5000, 'b'), false));
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_EQ(ReadRawFile(disk.Backing() + "/g"), "");
  EXPECT_NE(truncate(f.c_str(), 20000), 0);
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_EQ(ReadRawFile(disk.Backing() + "/f"), std::string(6000, 'a'));
  struct statvfs st;
  ASSERT_EQ(statvfs(disk.Mount().c_str(), &st), 0);
  EXPECT_EQ(static_cast<unsigned long long>(st.f_bavail) * st.f_frsize, 4000ull / st.f_frsize * st.f_frsize);
  ASSERT_TRUE(disk.SetCapacity(0));
  EXPECT_TRUE(WriteFile(disk.Mount() + "/g", std::string(5000, 'b'), false));
}

INSTANTIATE_TEST_SUITE_P(Points, TwoMounts, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "coherent" : "without_coherence");
                         });
}  // namespace
