// Streams read whole: a FIFO fed by a thread (its writer waits for the reader's open, the reader for
// the writer's close), the kinds named, and what is no stream refused.
#include "platform/os/files/stream_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <thread>

#include "platform/core/runtime/win_errors.h"
#include "tests/support/os/temp_folder.h"

namespace {

class StreamFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    WriteRawFile(tmp_ / "plain.csv", "a,b\n");
  }
  TempFolder tmp_;
  const std::string fifo_ = tmp_ / "fifo.csv";
};

TEST_F(StreamFileTest, AFifoIsReadToItsWritersEndAndOverTheLimitKeepsWhatCame) {
  // More than one block of the reader's, so that the read goes on until the writer closes; past a
  // limit, a write the pipe took whole (the reader stopping early never cuts a writer short here).
  const struct {
    std::string data;
    std::int64_t maxSize;
    DWORD error;
  } cases[] = {{std::string(200000, 'x'), -1, ERROR_SUCCESS}, {std::string(100, 'y'), 10, ERROR_FILE_TOO_LARGE}};
  for (const auto& c : cases) {
    std::thread writer([&] {
      std::ofstream out(fifo_, std::ios::binary);   // waits for the reader's open
      out << c.data;
    });
    std::string bytes = "kept:";
    EXPECT_EQ(ReadStreamFile(fifo_, c.maxSize, bytes), c.error) << c.maxSize;
    writer.join();
    EXPECT_EQ(bytes, "kept:" + c.data) << c.maxSize;
  }
}

TEST_F(StreamFileTest, KindsAreNamedAndWhatIsNoStreamIsRefused) {
  const struct {
    std::string path;
    const char* kind;
    DWORD error;
  } cases[] = {{fifo_, "a FIFO", ERROR_SUCCESS},
               {"/dev/null", "a character device", ERROR_SUCCESS},
               // Its size reads as 0, its read fails: never "empty".
               {"/proc/self/mem", "a file of the system's", ERROR_READ_FAULT},
               {tmp_ / "PLAIN.CSV", "", ERROR_ACCESS_DENIED},
               {tmp_.Path(), "", ERROR_ACCESS_DENIED},
               {tmp_ / "missing.csv", "", ERROR_FILE_NOT_FOUND}};
  for (const auto& c : cases) {
    EXPECT_EQ(StreamFileKind(c.path), c.kind) << c.path;
    if (c.path == fifo_) continue;   // read above; opening it here would wait for a writer
    std::string bytes;
    EXPECT_EQ(ReadStreamFile(c.path, -1, bytes), c.error) << c.path;
    EXPECT_EQ(bytes, "") << c.path;
  }
}

}  // namespace
