/*
 * Checks ReadRegularFile, which loads a whole file into a byte vector and answers with a Windows
 * error code. The fixture makes a folder with one small file and a FIFO, and its Read helper
 * passes path and limit on and keeps the bytes for the test to inspect. The tests vary the size
 * limit, the kind of path and the share mode of another open handle.
 */
#include "platform/os/files/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/file.h"
#include "tests/support/os/temp_folder.h"

namespace {

class RegularFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mkdir((tmp / "Pictures").c_str(), 0777);
    // Eight bytes: the limits tried below lie around this length, so 8 still passes and 7 is
    // refused.
    WriteRawFile(tmp / "Pictures/logo.bmp", "BM-bytes");
    mkfifo((tmp / "pipe").c_str(), 0600);
  }

  DWORD Read(const std::string& path, std::int64_t maxSize = kAnyFileSize) {
    // A leftover byte, so an empty vector after a refusal shows that the call cleared it, and a
    // good read shows that it replaces rather than appends.
    bytes = {'x'};
    return ReadRegularFile(path, maxSize, bytes);
  }
  std::string Text() const { return std::string(bytes.begin(), bytes.end()); }

  TempFolder tmp;
  std::vector<Byte> bytes;
};

TEST_F(RegularFileTest, ReadsARegularFileWithinItsLimit) {
  const struct {
    std::int64_t maxSize;
    // A limit of 0 means no bytes at all, not "unlimited"; that is what kAnyFileSize is for.
    DWORD error;
  } cases[] = {{kAnyFileSize, ERROR_SUCCESS}, {8, ERROR_SUCCESS}, {7, ERROR_FILE_TOO_LARGE}, {0, ERROR_FILE_TOO_LARGE}};
  for (const auto& c : cases) {
    EXPECT_EQ(Read(tmp / "PICTURES/LOGO.BMP", c.maxSize), c.error) << c.maxSize;
    EXPECT_EQ(Text(), c.error == ERROR_SUCCESS ? "BM-bytes" : "") << c.maxSize;
  }
}

// None of these may block or read without end: each is refused at once and leaves nothing.
TEST_F(RegularFileTest, RefusesWhatIsNotARegularFile) {
  const struct {
    std::string path;
    DWORD error;
  } cases[] = {
      {tmp / "Pictures", ERROR_ACCESS_DENIED},         {tmp / "pipe", ERROR_ACCESS_DENIED},
      {"/dev/zero", ERROR_ACCESS_DENIED},              {tmp / "Pictures/none.bmp", ERROR_FILE_NOT_FOUND},
      {tmp / "Missing/none.bmp", ERROR_PATH_NOT_FOUND}, {"", ERROR_PATH_NOT_FOUND},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.path), c.error) << c.path;
    EXPECT_TRUE(bytes.empty()) << c.path;
  }
}

TEST_F(RegularFileTest, HonoursAnOpenThatDeniesReading) {
  File exclusive;
  ASSERT_EQ(exclusive.Open(tmp / "Pictures/logo.bmp", GENERIC_READ, 0, OPEN_EXISTING), ERROR_SUCCESS);
  EXPECT_EQ(Read(tmp / "Pictures/logo.bmp"), ERROR_SHARING_VIOLATION);
  exclusive.Close();
  File reader;
  // This handle lets others read, and the read must in turn accept a reader that is already there.
  ASSERT_EQ(reader.Open(tmp / "Pictures/logo.bmp", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), ERROR_SUCCESS);
  EXPECT_EQ(Read(tmp / "Pictures/logo.bmp"), ERROR_SUCCESS);
}

}  // namespace
