// An output written whole or not at all onto each kind of target: a new name and an older file get
// the bytes through a rename; a symbolic link stays a link and its target gets them; a FIFO (a
// reader waiting) and a character device made with mknod stay what they were, the reader receiving
// the bytes; a folder and a path through a file are refused before anything is written.
#include "platform/os/files/output_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "platform/core/runtime/exceptions.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr char kBytes[] = "the new report";

// Writes kBytes through Output and commits it.
void WriteAndCommit(TOutputFile& Output) {
  std::ofstream(Output.Temporary(), std::ios::binary | std::ios::trunc) << kBytes;
  Output.Commit();
}

class OutputFileTest : public ::testing::Test {
 protected:
  // The entries of the folder, but for those the case made.
  std::size_t EntriesBesides(std::size_t Made) const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_.Path()), {})) - Made;
  }

  TempFolder folder_;
  TempFolder temporaries_;
  ScopedEnv tmpdir_{"TMPDIR", temporaries_.Path()};
};

TEST_F(OutputFileTest, RegularFilesAndLinksGetTheBytesThroughARename) {
  const struct {
    const char* name;
    const char* older;   // the file there before, nullptr for none
    bool link;           // the name is a link to "target"
  } cases[] = {{"new.pdf", nullptr, false}, {"old.pdf", "last month", false}, {"link.pdf", "last month", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string written = c.link ? folder_ / "target" : folder_ / c.name;
    if (c.older != nullptr) WriteRawFile(written, c.older);
    if (c.link) fs::create_symlink("target", folder_ / c.name);
    {
      TOutputFile output(folder_ / c.name);
      EXPECT_EQ(fs::path(output.Temporary()).parent_path(), fs::path(written).parent_path());
      EXPECT_EQ(ReadRawFile(written), c.older != nullptr ? c.older : "");   // nothing replaced yet
      WriteAndCommit(output);
    }
    EXPECT_EQ(ReadRawFile(written), kBytes);
    EXPECT_EQ(fs::is_symlink(folder_ / c.name), c.link);
    EXPECT_EQ(EntriesBesides(c.link ? 2 : 1), 0u);
    fs::remove(folder_ / c.name);
    fs::remove(written);
  }
}

// A rename would put a regular file in the node's place: a FIFO's reader gets the bytes instead,
// and a device node stays a device node.
TEST_F(OutputFileTest, AFifoAndADeviceNodeAreWrittenIntoAndStayWhatTheyWere) {
  const std::string fifo = folder_ / "fifo.pdf";
  const std::string device = folder_ / "null";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0) << "tests run as root";
  auto reader = std::async(std::launch::async, [&] { return ReadRawFile(fifo); });
  for (const std::string& node : {fifo, device}) {
    TOutputFile output(node);
    EXPECT_EQ(fs::path(output.Temporary()).parent_path(), fs::path(temporaries_.Path()));
    WriteAndCommit(output);
  }
  EXPECT_EQ(reader.get(), kBytes);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_character_file(device));
  EXPECT_TRUE(fs::is_empty(temporaries_.Path()));
}

TEST_F(OutputFileTest, WhatCannotBeWrittenIsRefusedBeforeAnythingIsWritten) {
  WriteRawFile(folder_ / "afile", "kept");
  const struct {
    std::string target, cause;
  } cases[] = {
      {folder_.Path(), "it is a folder"},
      {folder_ / "afile/x.pdf", folder_ / "afile is not a folder"},
      {folder_ / "missing/x.pdf", "No such file or directory"},
  };
  for (const auto& c : cases) {
    try {
      TOutputFile output(c.target, "SHOWN");
      ADD_FAILURE() << "no error for " << c.target;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Unable to write SHOWN: " + c.cause);
    }
  }
  EXPECT_EQ(EntriesBesides(1), 0u);
  EXPECT_EQ(ReadRawFile(folder_ / "afile"), "kept");
}

// A temporary file gone before the commit (removed by someone else) is no "nothing to write": the
// commit fails and the older file stays.
TEST_F(OutputFileTest, ATemporaryGoneBeforeTheCommitFailsIt) {
  WriteRawFile(folder_ / "out.pdf", "last month");
  TOutputFile output(folder_ / "out.pdf");
  fs::remove(output.Temporary());
  EXPECT_THROW(output.Commit(), Exception);
  EXPECT_EQ(ReadRawFile(folder_ / "out.pdf"), "last month");
}

}  // namespace
