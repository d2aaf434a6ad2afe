// An output written whole or not at all onto each kind of target: a new name and an older file get
// the bytes through a rename; a symbolic link stays a link and its target gets them; a FIFO (a
// reader waiting) and a character device made with mknod stay what they were, the reader receiving
// the bytes; a folder, a socket and a path through a file are refused before anything is written.
// A name the user gave never replaces a file of another spelling, the platform's rule for data
// files does; an output over an input is refused; temporaries are short and one an output; an
// output of regular files only refuses a link, a FIFO and a device of its name.
#include "platform/os/files/output_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/files/os_error.h"
#include "platform/os/paths/path.h"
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
  const std::string socketName = folder_ / "socket";
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socketName.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const struct {
    std::string target, cause;
  } cases[] = {
      {folder_.Path(), "it is a folder"},
      {folder_ / "afile/x.pdf", folder_ / "afile is not a folder"},
      {folder_ / "missing/x.pdf", "No such file or directory"},
      {socketName, "it is a socket"},
      {folder_ / (std::string(256, 'x') + ".pdf"), "File name too long"},
  };
  for (const auto& c : cases) {
    try {
      TOutputFile output(c.target, "SHOWN");
      ADD_FAILURE() << "no error for " << c.target;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Unable to write SHOWN: " + c.cause);
    }
  }
  EXPECT_EQ(EntriesBesides(2), 0u);
  EXPECT_EQ(ReadRawFile(folder_ / "afile"), "kept");
  close(listener);
}

// A side file in a folder others may write (TOutputTargets::RegularFile): a new name and a regular
// file get the bytes; a link of the name (to a file elsewhere), a FIFO no reader waits on and a
// device are refused at once, before anything is opened or written, and stay as they were.
TEST_F(OutputFileTest, ARegularFileOutputIsNeverWrittenThroughALinkOrIntoANode) {
  WriteRawFile(folder_ / "old.txt", "last run");
  WriteRawFile(folder_ / "elsewhere", "kept");
  fs::create_symlink(folder_ / "elsewhere", folder_ / "link.txt");
  ASSERT_EQ(mkfifo((folder_ / "fifo.txt").c_str(), 0600), 0);
  ASSERT_EQ(mknod((folder_ / "null.txt").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0) << "tests run as root";
  const struct {
    const char* name;
    const char* cause;   // nullptr: written
  } cases[] = {{"new.txt", nullptr},
               {"old.txt", nullptr},
               {"link.txt", "it is a symbolic link"},
               {"fifo.txt", "it is a FIFO"},
               {"null.txt", "it is a device"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      WriteWholeFile(folder_ / c.name, kBytes, "SHOWN", TOutputName::AsNamed, TOutputTargets::RegularFile);
      EXPECT_EQ(c.cause, nullptr);
      EXPECT_EQ(ReadRawFile(folder_ / c.name), kBytes);
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Unable to write SHOWN: " + std::string(c.cause != nullptr ? c.cause : "(none)"));
    }
  }
  EXPECT_EQ(ReadRawFile(folder_ / "elsewhere"), "kept");
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.txt"));
  EXPECT_TRUE(fs::is_fifo(folder_ / "fifo.txt"));
  EXPECT_TRUE(fs::is_character_file(folder_ / "null.txt"));
  EXPECT_EQ(EntriesBesides(6), 0u) << "no temporary left";
  EXPECT_TRUE(fs::is_empty(temporaries_.Path()));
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

// The folders of a name the user gave are found without case, the file itself is made as named
// beside a file of another spelling; a program's own data file (TOutputName::Platform, the replace
// of ReplaceFileContents) updates the file the platform's rule finds.
TEST_F(OutputFileTest, ANamedOutputNeverReplacesAFileOfAnotherSpelling) {
  fs::create_directory(folder_ / "Sub");
  const struct {
    const char* older;       // the file there before
    const char* named;       // the output's name
    TOutputName naming;
    const char* written;     // the file that receives the bytes
  } cases[] = {
      {"Report.pdf", "report.pdf", TOutputName::AsNamed, "report.pdf"},
      {"Sub/KEEP.PDF", "sub/keep.pdf", TOutputName::AsNamed, "Sub/keep.pdf"},
      {"prinfo.dat", "PRINFO.DAT", TOutputName::Platform, "prinfo.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    WriteRawFile(folder_ / c.older, "last month");
    WriteWholeFile(folder_ / c.named, kBytes, {}, c.naming);
    EXPECT_EQ(ReadRawFile(folder_ / c.written), kBytes);
    if (std::string(c.older) != c.written) {
      EXPECT_EQ(ReadRawFile(folder_ / c.older), "last month");
    }
    fs::remove(folder_ / c.older);
    fs::remove(folder_ / c.written);
  }
  EXPECT_TRUE(fs::is_empty(folder_ / "Sub"));
  // The platform's replace keeps that rule: PRINFO.DAT rewrites prinfo.dat.
  WriteRawFile(folder_ / "prinfo.dat", "last month");
  ASSERT_TRUE(ReplaceFileContents(folder_ / "PRINFO.DAT", kBytes));
  EXPECT_EQ(ReadRawFile(folder_ / "prinfo.dat"), kBytes);
  EXPECT_EQ(EntriesBesides(2), 0u);
}

// Two outputs to one file in one process (a background print and a print from the preview) each
// have a temporary of their own; an output onto another's temporary writes it directly; a name of
// 250 bytes, the system's limit nearly, is written, its temporary short.
TEST_F(OutputFileTest, TemporariesAreShortAndOneAnOutput) {
  const std::string target = folder_ / "out.pdf";
  {
    TOutputFile first(target);
    TOutputFile second(target);
    EXPECT_NE(first.Temporary(), second.Temporary());
    EXPECT_LE(fs::path(first.Temporary()).filename().string().size(), 30u);
    {
      TOutputFile nested(first.Temporary());
      EXPECT_EQ(nested.Temporary(), first.Temporary());
      std::ofstream(nested.Temporary(), std::ios::binary | std::ios::trunc) << kBytes;
      nested.Commit();
    }
    std::ofstream(second.Temporary(), std::ios::binary | std::ios::trunc) << "second";
    second.Commit();
    EXPECT_EQ(ReadRawFile(target), "second");
    first.Commit();
  }
  EXPECT_EQ(ReadRawFile(target), kBytes);
  std::string thai;
  for (int i = 0; i < 82; ++i) thai += "\xE0\xB8\x81";   // ก, 3 bytes in UTF-8
  const std::string longName = folder_ / (thai + ".pdf");
  WriteWholeFile(ProgramPathOfNative(longName), kBytes);
  EXPECT_EQ(ReadRawFile(longName), kBytes);
  EXPECT_EQ(EntriesBesides(2), 0u);
}

// An output that is one of the run's inputs, by its own name, a link or a path through another
// spelling of its folder, is refused; another file of another spelling is no input.
TEST_F(OutputFileTest, AnOutputOverAnInputIsRefused) {
  fs::create_directory(folder_ / "Data");
  WriteRawFile(folder_ / "Data/emp.csv", "the data");
  fs::create_symlink("Data/emp.csv", folder_ / "link.csv");
  const std::vector<std::string> inputs{folder_ / "template.rtm", folder_ / "Data/emp.csv"};
  for (const std::string& output : {folder_ / "Data/emp.csv", folder_ / "data/emp.csv", folder_ / "link.csv"}) {
    try {
      RefuseOutputOverInputs(output, "OUT", inputs);
      ADD_FAILURE() << "no error for " << output;
    } catch (const EOutputError& e) {
      EXPECT_EQ(e.Message(), "Unable to write OUT: it is " + inputs[1] + ", which this run reads");
    }
  }
  RefuseOutputOverInputs(folder_ / "Data/EMP.CSV", "OUT", inputs);
  RefuseOutputOverInputs(folder_ / "new.pdf", "OUT", inputs);
  EXPECT_EQ(ReadRawFile(folder_ / "Data/emp.csv"), "the data");
}

// The platform's replace (template saves before, the settings files, the payroll tool's files)
// follows a link and writes a device into, reporting the system's error where it fails.
TEST_F(OutputFileTest, ThePlatformsReplaceFollowsTheTargetRules) {
  WriteRawFile(folder_ / "real.ini", "old");
  fs::create_symlink("real.ini", folder_ / "link.ini");
  const std::string device = folder_ / "null";
  ASSERT_EQ(mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0) << "tests run as root";
  ASSERT_TRUE(ReplaceFileContents(folder_ / "link.ini", kBytes));
  ASSERT_TRUE(ReplaceFileContents(device, kBytes));
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.ini"));
  EXPECT_EQ(ReadRawFile(folder_ / "real.ini"), kBytes);
  EXPECT_TRUE(fs::is_character_file(device));
  EXPECT_FALSE(ReplaceFileContents(folder_.Path(), kBytes));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(fs::is_empty(temporaries_.Path()));
  EXPECT_EQ(EntriesBesides(3), 0u);
}

}  // namespace
