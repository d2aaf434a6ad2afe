// The mapped engine file against plain system calls on the same file: what one writes the other
// reads at once, growth by another handle is seen, reads past the end come up short as a read call
// does, writes land alike whether copied into the mapping or written by a call, mapped transfers
// are refused where another handle locks as calls are, and a read-only mapping refuses writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/file.h"
#include "suite/isam/env/mapped_io_file.h"
#include "suite/isam/env/write_route.h"
#include "tests/support/os/temp_folder.h"

using namespace std::string_literals;

namespace {
constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE;

File OpenShared(const std::string& path, DWORD access) {
  File f;
  EXPECT_EQ(f.Open(path, access, kShared, OPEN_EXISTING), ERROR_SUCCESS);
  return f;
}

std::unique_ptr<MappedIoFile> OpenMapped(const std::string& path, bool writable) {
  const DWORD access = writable ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  auto file = std::make_unique<MappedIoFile>(OpenShared(path, access), writable);
  EXPECT_TRUE(file->Mapped());
  return file;
}

std::string Read(IsamIoFile& f, Int64 offset, DWORD n, DWORD& done) {
  std::string s(n, '?');
  EXPECT_EQ(f.ReadAt(offset, s.data(), n, done), ERROR_SUCCESS);
  s.resize(done);
  return s;
}

DWORD Write(IsamIoFile& f, Int64 offset, const std::string& s) {
  DWORD done = 0;
  const DWORD e = f.WriteAt(offset, s.data(), static_cast<DWORD>(s.size()), done);
  if (e == ERROR_SUCCESS) {
    EXPECT_EQ(done, s.size());
  }
  return e;
}

struct Files {
  TempFolder dir;
  std::string path = dir / "F.IX";
  Files() { WriteRawFile(path, "0123456789"); }
};

TEST(MappedIoFile, WritesAndReadsMeetPlainCallsOnTheSameFile) {
  Files f;
  auto mapped = OpenMapped(f.path, true);
  File plain = OpenShared(f.path, GENERIC_READ | GENERIC_WRITE);
  ASSERT_EQ(Write(*mapped, 2, "ab"), ERROR_SUCCESS);
  EXPECT_EQ(ReadRawFile(f.path), "01ab456789");   // in the file at once, without a flush or close
  DWORD done = 0;
  ASSERT_EQ(plain.WriteAt(7, "XY", 2, done), ERROR_SUCCESS);
  EXPECT_EQ(Read(*mapped, 0, 10, done), "01ab456XY9");
  EXPECT_EQ(mapped->Flush(), ERROR_SUCCESS);
}

TEST(MappedIoFile, FollowsTheFileAsItGrowsAndReadsPastTheEndComeUpShort) {
  Files f;
  auto mapped = OpenMapped(f.path, true);
  File plain = OpenShared(f.path, GENERIC_READ | GENERIC_WRITE);
  DWORD done = 0;
  ASSERT_EQ(plain.WriteAt(10, "grown", 5, done), ERROR_SUCCESS);   // another handle appends
  EXPECT_EQ(Read(*mapped, 8, 7, done), "89grown");
  ASSERT_EQ(Write(*mapped, 20, "end"), ERROR_SUCCESS);              // past the end: extends the file
  Int64 size = 0;
  ASSERT_EQ(mapped->Size(size), ERROR_SUCCESS);
  EXPECT_EQ(size, 23);
  ASSERT_EQ(Write(*mapped, 15, "fill"), ERROR_SUCCESS);             // now inside the mapped part
  EXPECT_EQ(ReadRawFile(f.path), "0123456789grownfill\0end"s);
  EXPECT_EQ(Read(*mapped, 21, 10, done), "nd");
  EXPECT_EQ(done, 2u);
  ASSERT_EQ(mapped->Truncate(4), ERROR_SUCCESS);
  EXPECT_EQ(Read(*mapped, 2, 5, done), "23");
  EXPECT_EQ(Read(*mapped, 9, 5, done), "");
}

TEST(MappedIoFile, WritesLandAlikeWhetherCopiedOrWrittenByCall) {
  // Past a window of copies the file tries write calls (write_route.h): every write of the run,
  // whichever way it went, is in the file and read back through the mapping at once.
  Files f;
  const int pages = 64, pageSize = 100;
  WriteRawFile(f.path, std::string(pages * pageSize, '.'));
  auto mapped = OpenMapped(f.path, true);
  std::string expected(pages * pageSize, '.');
  DWORD done = 0;
  for (int i = 0; i < WriteRoute::kMappingWindow + 2 * WriteRoute::kTrialCalls; ++i) {
    const int page = i * 7 % pages;
    const std::string text = std::to_string(i);
    ASSERT_EQ(Write(*mapped, page * pageSize, text), ERROR_SUCCESS);
    expected.replace(page * pageSize, text.size(), text);
    ASSERT_EQ(Read(*mapped, page * pageSize, DWORD(text.size()), done), text) << i;
  }
  EXPECT_EQ(ReadRawFile(f.path), expected);
}

TEST(MappedIoFile, MappedTransfersMeetOtherHandlesLocksAndStayInsideTheSpan) {
  // Six bytes mapped (the data file's header, say); another handle locks 4-5 and 8.
  Files f;
  MappedIoFile mapped(OpenShared(f.path, GENERIC_READ | GENERIC_WRITE), true, 6);
  ASSERT_TRUE(mapped.Mapped());
  File other = OpenShared(f.path, GENERIC_READ | GENERIC_WRITE);
  ASSERT_EQ(other.Lock(4, 2), ERROR_SUCCESS);
  ASSERT_EQ(other.Lock(8, 1), ERROR_SUCCESS);
  struct Case {
    bool write;
    Int64 offset;
    std::string bytes;   // written, or as many read
    DWORD expected;
  };
  const Case cases[] = {
      {false, 0, "0123", ERROR_SUCCESS},        {false, 3, "??", ERROR_LOCK_VIOLATION},
      {true, 1, "ab", ERROR_SUCCESS},           {true, 5, "x", ERROR_LOCK_VIOLATION},
      {true, 6, "yz", ERROR_SUCCESS},           {true, 7, "wv", ERROR_LOCK_VIOLATION},
      {false, 6, "????", ERROR_LOCK_VIOLATION}, {false, 9, "?", ERROR_SUCCESS},
  };
  for (const Case& c : cases) {
    std::string buf = c.bytes;
    DWORD done = 99;
    const auto n = static_cast<DWORD>(buf.size());
    const DWORD e = c.write ? mapped.WriteAt(c.offset, buf.data(), n, done) : mapped.ReadAt(c.offset, buf.data(), n, done);
    EXPECT_EQ(e, c.expected) << c.write << " " << c.offset;
    EXPECT_EQ(done, e == ERROR_SUCCESS ? n : 0u) << c.write << " " << c.offset;
  }
  // Only the accepted writes landed, inside the span and past it.
  EXPECT_EQ(ReadRawFile(f.path), "0ab345yz89");
}

// A view in place is given only where a mapped read would succeed: inside the file's length (as
// another handle grows it) and the span, and outside other handles' locks.  Elsewhere nullptr
// sends the caller to ReadAt, which reports the short read or the refusal.
TEST(MappedIoFile, ViewsInPlaceOnlyWhereAMappedReadWouldSucceed) {
  Files f;
  MappedIoFile mapped(OpenShared(f.path, GENERIC_READ | GENERIC_WRITE), true, 12);
  ASSERT_TRUE(mapped.Mapped());
  File other = OpenShared(f.path, GENERIC_READ | GENERIC_WRITE);
  ASSERT_EQ(other.Lock(5, 1), ERROR_SUCCESS);
  DWORD done = 0;
  ASSERT_EQ(other.WriteAt(10, "ab", 2, done), ERROR_SUCCESS);   // grown by another handle
  const std::pair<Int64, DWORD> refused[] = {{4, 2}, {5, 1}, {9, 4}, {11, 2}, {12, 1}};
  for (const auto& [offset, n] : refused) EXPECT_EQ(mapped.MappedView(offset, n), nullptr) << offset << " " << n;
  const Byte* view = mapped.MappedView(0, 5);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(view), 5), "01234");
  view = mapped.MappedView(6, 6);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(view), 6), "6789ab");
  ASSERT_EQ(other.WriteAt(7, "Z", 1, done), ERROR_SUCCESS);   // the view is the file, not a copy
  EXPECT_EQ(view[1], 'Z');
  PlatformIoFile unmapped(OpenShared(f.path, GENERIC_READ), false);
  EXPECT_EQ(unmapped.MappedView(0, 1), nullptr);
}

TEST(MappedIoFile, ReadOnlyMappingRefusesWrites) {
  Files f;
  auto mapped = OpenMapped(f.path, false);
  EXPECT_EQ(Write(*mapped, 0, "zz"), ERROR_ACCESS_DENIED);
  DWORD done = 0;
  EXPECT_EQ(Read(*mapped, 0, 4, done), "0123");
  EXPECT_EQ(ReadRawFile(f.path), "0123456789");
}
}  // namespace
