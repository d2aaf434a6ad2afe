// The one way every program ends on SIGTERM, SIGINT and SIGHUP: without a scope the program ends by
// the signal with its temporary files and unfinished outputs removed (files of the same names that
// are not the ones registered are left); with one the innermost scope takes the request and the
// program ends in order; a signal the program was started ignoring stays ignored.  Real child
// processes (signal_end_child).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/os/program_end_child_process.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"

namespace {

std::set<std::string> FilesIn(const std::string& Folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder)) names.insert(entry.path().filename());
  return names;
}

class SignalEnd : public testing::Test {
 protected:
  TempFolder folder_;
  ScopedEnv tmpdir_{"TMPDIR", folder_.Path()};
};

TEST_F(SignalEnd, WithoutAScopeTheProgramEndsByTheSignalAndItsFilesGo) {
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(number));
    ProgramEndChild child("files");
    ASSERT_EQ(child.Line(), "running");
    EXPECT_EQ(FilesIn(folder_.Path()).size(), 5u);
    child.Signal(number);
    const int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), number);
    // The deleted temporary file's name holds another file now, as "later" and "replaced" do.
    const std::set<std::string> left = FilesIn(folder_.Path());
    EXPECT_EQ(left.size(), 3u);
    EXPECT_TRUE(left.contains("later") && left.contains("replaced") && !left.contains("partial.png"));
    for (const std::string& name : left) std::filesystem::remove(folder_ / name);
  }
}

TEST_F(SignalEnd, TheInnermostScopeTakesTheRequestAndTheProgramEndsInOrder) {
  const struct {
    const char* mode;
    int number;
    std::string said;
  } cases[] = {{"scope", SIGTERM, "request 15"}, {"scope", SIGINT, "request 2"}, {"nested", SIGTERM, "inner 15"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    ProgramEndChild child(c.mode);
    ASSERT_EQ(child.Line(), "running");
    child.Signal(c.number);
    EXPECT_EQ(child.RestOfOutput(), (std::vector<std::string>{c.said, "ended"}));
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(FilesIn(folder_.Path()).empty());
  }
}

TEST_F(SignalEnd, ASignalTheProgramWasStartedIgnoringStaysIgnored) {
  ProgramEndChild child("ignored");
  EXPECT_EQ(child.Line(), "ignored");
  ASSERT_EQ(child.Line(), "running");
  child.Signal(SIGTERM);
  const int status = child.Wait();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_TRUE(FilesIn(folder_.Path()).empty());
}

}  // namespace
