// The payroll import tool as a real process for the end-to-end tests: a program folder with its
// own settings and temporary folders, the tool started there with a script played headless, and
// its transcript, standard error and exit status.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The tool running in ProgramFolder (XDG_CONFIG_HOME and TMPDIR in its "config" and "tmp"
// subfolders), playing Script with its transcript in ProgramFolder/transcript.txt.  Environment
// holds further variables.  With AsUser (a uid) the tool runs under setpriv as that user; with
// Through (a command and its arguments: strace's fault injection) it runs under that command.
class ToolProcess {
 public:
  ToolProcess(const std::string& ProgramFolder, const std::string& Script,
              const std::vector<std::pair<std::string, std::string>>& Environment = {}, int AsUser = -1,
              const std::vector<std::string>& Through = {});
  ~ToolProcess();
  ToolProcess(const ToolProcess&) = delete;
  ToolProcess& operator=(const ToolProcess&) = delete;

  // Waits for the tool; its exit status (128 + signal when a signal ended it).
  int Wait();
  // Sends the running tool a signal.
  void Signal(int Number) const;
  std::vector<std::string> Transcript() const;
  // What the tool wrote on its standard error (ProgramFolder/stderr.txt; Wait copies it to the
  // test's own).
  std::string ErrorOutput() const;
  // Blocks until the file exists (true) or the tool has ended without it (false), woken by the
  // file's folder and the tool's end (a limit above the script's own only ends a tool that hangs).
  bool AwaitFile(const std::string& Path) const;
  // Blocks until Arrived() holds (true) or the tool has ended first (false), woken by changes in
  // Folder (files made, written or closed there) and the tool's end.
  bool AwaitInFolder(const std::string& Folder, const std::function<bool()>& Arrived) const;
  // Whether the running tool has a file whose name contains `NamePart` mapped (/proc/PID/maps):
  // which shared libraries it loaded.
  bool HasMapped(const std::string& NamePart) const;

 private:
  std::string folder_;
  pid_t pid_ = -1;
  int status_ = -1;
};
