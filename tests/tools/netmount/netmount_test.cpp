// The test network file system: the bytes a mount holds back and lays over the backing file, and
// two mounts of one folder, which see each other's writes only through their coherence points
// (a lock's release writes back, taking one revalidates), and never with those points left out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "tests/support/os/temp_folder.h"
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

INSTANTIATE_TEST_SUITE_P(Points, TwoMounts, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "coherent" : "without_coherence");
                         });
}  // namespace
