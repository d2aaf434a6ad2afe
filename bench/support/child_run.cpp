/*
 * Forks a child that redirects its streams and replaces itself with the program, while the parent
 * waits for that one child and turns its resource usage into the result.
 */
#include "bench/support/child_run.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

ChildRun RunChild(const std::vector<std::string>& Args, const std::filesystem::path& Folder,
                  const std::filesystem::path& Errors, const std::vector<std::pair<std::string, std::string>>& Set,
                  const std::filesystem::path& Output) {
  // Points into the strings of Args; execv needs the closing null and does no PATH search.
  std::vector<char*> argv;
  for (const std::string& arg : Args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // Otherwise text still buffered would be copied into the child and could appear twice.
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    // The folder changes first, so relative paths for the streams and the program are taken from
    // Folder. _exit skips the parent's exit handlers.
    if (chdir(Folder.c_str()) != 0 || std::freopen(Errors.c_str(), "w", stderr) == nullptr) _exit(127);
    if (!Output.empty() && std::freopen(Output.c_str(), "w", stdout) == nullptr) _exit(127);
    for (const auto& [name, value] : Set) setenv(name.c_str(), value.c_str(), 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) < 0) return {};
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  // Linux gives ru_maxrss in kilobytes.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, seconds(usage.ru_utime) + seconds(usage.ru_stime),
          static_cast<double>(usage.ru_maxrss) / 1024.0};
}
