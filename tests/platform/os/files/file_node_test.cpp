#include "platform/os/files/file_node.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/core/strings/cp874.h"
#include "platform/os/paths/drive_map.h"
#include "tests/support/os/temp_folder.h"

namespace {

class FileNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mkdir((tmp / "Data").c_str(), 0777);
    mkdir((tmp / "Outside").c_str(), 0777);
    WriteRawFile(tmp / "Data/PRINFO.DAT", "settings");
    WriteRawFile(tmp / "Outside/victim.dat", "not ours");
    link((tmp / "Outside/victim.dat").c_str(), (tmp / "Data/PRFILE01.DAT").c_str());
    symlink((tmp / "Outside/victim.dat").c_str(), (tmp / "Data/PRFILE01.DIA").c_str());
    symlink((tmp / "Outside/gone.dat").c_str(), (tmp / "Data/dangling.dat").c_str());
    symlink((tmp / "Outside").c_str(), (tmp / "Data/GL").c_str());
    mkfifo((tmp / "Data/PRDEPT.DAT").c_str(), 0600);
    mknod((tmp / "Data/null.dev").c_str(), S_IFCHR | 0600, makedev(1, 3));
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = tmp / "Data/sock";
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    bound_ = socketPath.size() < sizeof address.sun_path &&
             bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(s);
  }
  void TearDown() override { ResetPathMappings(); }

  TempFolder tmp;
  bool bound_ = false;
};

TEST_F(FileNodeTest, TellsEachKindOfNodeAndAFilesNamesWithoutFollowingALinkAtTheLastComponent) {
  const struct {
    std::string path;
    TFileNode node;
    unsigned long names;   // HardLinkCountOf: names of a regular file, 0 for any other node
  } cases[] = {
      {tmp / "Data/PRINFO.DAT", TFileNode::Regular, 1},
      {tmp / "data/prinfo.dat", TFileNode::Regular, 1},    // matched without case, as an open matches it
      {tmp / "Data/PRFILE01.DAT", TFileNode::Regular, 2},  // a second name of Outside/victim.dat (cp -al)
      {tmp / "Data/PRFILE01.DIA", TFileNode::Link, 0},     // a link to a regular file is still a link
      {tmp / "Data/prfile01.dia", TFileNode::Link, 0},
      {tmp / "Data/dangling.dat", TFileNode::Link, 0},     // leads nowhere
      {tmp / "Data/GL", TFileNode::Link, 0},               // leads to a folder
      {tmp / "Data/GL/victim.dat", TFileNode::Regular, 2}, // a link above the last component is followed
      {tmp / "Data/PRDEPT.DAT", TFileNode::Fifo, 0},
      {tmp / "Data/null.dev", TFileNode::Device, 0},
      {tmp / "Data", TFileNode::Folder, 0},
      {tmp / "Data/PRACCNO.DAT", TFileNode::Missing, 0},
      {tmp / "None/PRACCNO.DAT", TFileNode::Missing, 0},
      {"", TFileNode::Missing, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileNodeOf(c.path), c.node) << c.path;
    EXPECT_EQ(HardLinkCountOf(c.path), c.names) << c.path;
  }
  if (bound_) {
    EXPECT_EQ(FileNodeOf(tmp / "Data/sock"), TFileNode::Socket);
  }
  for (const TFileNode node : {TFileNode::Regular, TFileNode::Missing}) EXPECT_TRUE(IsRegularOrMissing(node));
  for (const TFileNode node : {TFileNode::Link, TFileNode::Fifo, TFileNode::Device, TFileNode::Folder})
    EXPECT_FALSE(IsRegularOrMissing(node));
}

TEST_F(FileNodeTest, ResolvesAWindowsFormNameAndGivesWhatALinkHolds) {
  SetDriveMapping('D', tmp.Path());
  std::string target = "unchanged";
  EXPECT_EQ(FileNodeOf("D:\\DATA\\PRINFO.DAT", &target), TFileNode::Regular);
  EXPECT_EQ(target, "unchanged") << "only a link fills it";
  EXPECT_EQ(FileNodeOf("D:\\Data\\PRFILE01.DIA", &target), TFileNode::Link);
  EXPECT_EQ(target, tmp / "Outside/victim.dat");
  const std::string thai = std::string("เงินเดือน"_cp874);
  ASSERT_EQ(symlink("เงินเดือน.dat", (tmp / "Data/thai").c_str()), 0);
  EXPECT_EQ(FileNodeOf(tmp / "Data/thai", &target), TFileNode::Link);
  EXPECT_EQ(target, thai + ".dat") << "the link's text as a program path (code page 874)";
}

// Two names lead to one file through links spelt any way (absolute, relative, through a linked
// folder), or as hard links; a file's copy, a dangling link and a missing name lead to no shared file.
TEST_F(FileNodeTest, TellsTwoNamesOfOneFile) {
  WriteRawFile(tmp / "Outside/copy.dat", "not ours");
  ASSERT_EQ(symlink("../Outside/victim.dat", (tmp / "Data/relative.dat").c_str()), 0);
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {tmp / "Data/PRFILE01.DIA", tmp / "Outside/victim.dat", true},     // an absolute link
      {tmp / "Data/relative.dat", tmp / "Data/PRFILE01.DIA", true},      // links spelt differently
      {tmp / "Data/GL/victim.dat", tmp / "Data/relative.dat", true},     // through a linked folder
      {tmp / "Data/PRFILE01.DAT", tmp / "Outside/victim.dat", true},     // a hard link
      {tmp / "DATA/prinfo.dat", tmp / "Data/PRINFO.DAT", true},          // matched without case
      {tmp / "Outside/copy.dat", tmp / "Outside/victim.dat", false},     // equal bytes, another file
      {tmp / "Data/dangling.dat", tmp / "Data/dangling.dat", false},     // leads to nothing
      {tmp / "Data/none.dat", tmp / "Data/none.dat", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " | " + c.b);
    EXPECT_EQ(SameFileNode(c.a, c.b), c.same);
    EXPECT_EQ(SameFileNode(c.b, c.a), c.same);
  }
}

}  // namespace
