// The one way every program ends on SIGTERM, SIGINT and SIGHUP: without a scope the program ends by
// the signal with its temporary files and unfinished outputs removed (files of the same names that
// are not the ones registered are left); with one the innermost scope takes the request and the
// program ends in order; SIGQUIT, SIGPIPE and the other catchable ending signals end it at once,
// its files removed, scope or not; a signal the program was started ignoring stays ignored.  Real
// child processes (signal_end_child).
#include <gtest/gtest.h>
#include <sys/resource.h>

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

// While it lives, children this test starts write no core file when a signal (SIGQUIT) ends them.
class NoCoreFiles {
 public:
  NoCoreFiles() {
    getrlimit(RLIMIT_CORE, &before_);
    const rlimit none{0, before_.rlim_max};
    setrlimit(RLIMIT_CORE, &none);
  }
  ~NoCoreFiles() { setrlimit(RLIMIT_CORE, &before_); }

 private:
  rlimit before_{};
};

class SignalEnd : public testing::Test {
 protected:
  TempFolder folder_;
  ScopedEnv tmpdir_{"TMPDIR", folder_.Path()};
};

TEST_F(SignalEnd, WithoutAScopeTheProgramEndsByTheSignalAndItsFilesGo) {
  const NoCoreFiles noCore;
  for (const int number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGALRM}) {
    SCOPED_TRACE(strsignal(number));
    ProgramEndChild child("files");
    ASSERT_EQ(child.Line(), "running");
    EXPECT_EQ(FilesIn(folder_.Path()).size(), 7u);
    child.Signal(number);
    const int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), number);
    // The deleted temporary file's name holds another file now, as "later" and "replaced" do.
    const std::set<std::string> left = FilesIn(folder_.Path());
    EXPECT_EQ(left.size(), 4u);
    EXPECT_TRUE(left.contains("later") && left.contains("replaced") && !left.contains("partial.png"));
    // The registered folder went after the file in it; the one holding another file stayed.
    EXPECT_TRUE(!left.contains("made") && left.contains("kept") && std::filesystem::exists(folder_ / "kept/mine"));
    for (const std::string& name : left) std::filesystem::remove_all(folder_ / name);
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

// The signals that are no request to end (SIGQUIT, a closed pipe's SIGPIPE) end the program at once
// even while a scope would end it in order: the scope hears nothing, the files go.
TEST_F(SignalEnd, AnyOtherEndingSignalEndsAtOnceEvenInAScope) {
  const NoCoreFiles noCore;
  for (const int number : {SIGQUIT, SIGPIPE}) {
    SCOPED_TRACE(strsignal(number));
    ProgramEndChild child("scope");
    ASSERT_EQ(child.Line(), "running");
    child.Signal(number);
    EXPECT_TRUE(child.RestOfOutput().empty());
    const int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), number);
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
