/*
 * Runs the import tool in a forked child and watches it from the test. The constructor writes the
 * script, then the child redirects its standard error, sets its environment and becomes the tool.
 * Both sides share just the files in the program folder. A negative status_ means the child has
 * not been reaped; Wait fills it in, and Signal and the destructor check it before they touch the
 * process.
 */
#include "tests/app/tool_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/os/await_change.h"
#include "tests/support/ui/script_test_support.h"

ToolProcess::ToolProcess(const std::string& ProgramFolder, const std::string& Script,
                         const std::vector<std::pair<std::string, std::string>>& Environment, int AsUser,
                         const std::vector<std::string>& Through)
    : folder_(ProgramFolder) {
  for (const char* sub : {"config", "tmp"}) std::filesystem::create_directories(folder_ + "/" + sub);
  const std::string script = folder_ + "/run.script";
  {
    FILE* file = std::fopen(script.c_str(), "wb");
    std::fputs(Script.c_str(), file);
    std::fclose(file);
  }
  // The parent returns at once with the child's pid. The child leaves by exec or _exit, so it
  // never runs the test program's exit handlers or flushes its copied buffers. 126 marks a failed
  // set-up, 127 a failed exec.
  pid_ = fork();
  if (pid_ != 0) return;
  if (chdir(folder_.c_str()) != 0) _exit(126);
  // O_CLOEXEC closes this descriptor at exec; the copy dup2 makes on standard error stays open.
  const int errors = open((folder_ + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (errors < 0 || dup2(errors, STDERR_FILENO) < 0) _exit(126);
  setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
  setenv("TMPDIR", (folder_ + "/tmp").c_str(), 1);
  setenv("PR_UI_SCRIPT", script.c_str(), 1);
  setenv("PR_UI_TRANSCRIPT", (folder_ + "/transcript.txt").c_str(), 1);
  // Only ends a script that would never end: a run under the sanitizers on a loaded machine takes
  // minutes (CTest's own limit is 900 s).
  setenv("PR_UI_SCRIPT_TIMEOUT", "600", 1);
  unsetenv("PR_DISPLAY");
  // Applied last, so a test can override any variable set above.
  for (const auto& [name, value] : Environment) setenv(name.c_str(), value.c_str(), 1);
  std::vector<std::string> command = Through;
  if (AsUser >= 0) {
    const std::string id = std::to_string(AsUser);
    command.insert(command.end(), {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"});
  }
  command.push_back(PAYROLL_IMPORT_TOOL);
  std::vector<char*> arguments;
  // The pointers lead into the strings of command, so it must not grow after this loop.
  for (std::string& argument : command) arguments.push_back(argument.data());
  arguments.push_back(nullptr);
  execvp(arguments[0], arguments.data());
  _exit(127);
}

ToolProcess::~ToolProcess() {
  if (pid_ > 0 && status_ < 0) {
    kill(pid_, SIGKILL);
    Wait();
  }
}

int ToolProcess::Wait() {
  // A child can be reaped just once, so later calls answer from the stored status.
  if (status_ >= 0) return status_;
  int status = 0;
  waitpid(pid_, &status, 0);
  // A tool ended by SIGKILL (9) gives 128 + 9 = 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // The test's own log shows what the tool wrote there too (a sanitizer's report above all).
  std::fputs(ErrorOutput().c_str(), stderr);
  return status_;
}

std::string ToolProcess::ErrorOutput() const {
  std::ifstream file(folder_ + "/stderr.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ToolProcess::Signal(int Number) const {
  // After reaping, the system may give the pid to another process, so no signal is sent then.
  if (pid_ > 0 && status_ < 0) kill(pid_, Number);
}

std::vector<std::string> ToolProcess::Transcript() const { return uitest::FileLines(folder_ + "/transcript.txt"); }

bool ToolProcess::AwaitFile(const std::string& Path) const {
  const std::filesystem::path path(Path);
  return AwaitInFolder(path.parent_path(), [&] { return std::filesystem::exists(path); });
}

bool ToolProcess::AwaitInFolder(const std::string& Folder, const std::function<bool()>& Arrived) const {
  // The limit is above the script's own (PR_UI_SCRIPT_TIMEOUT): the tool ends first.
  return AwaitChange({Folder}, pid_, Arrived, std::chrono::minutes(11)).arrived;
}

bool ToolProcess::HasMapped(const std::string& NamePart) const {
  std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(NamePart) != std::string::npos) return true;
  return false;
}
