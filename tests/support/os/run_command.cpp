/*
 * Runs a command through the shell and reads its output to the end before pclose, since a command
 * blocked on a full pipe would never end.
 */
#include "tests/support/os/run_command.h"

#include <sys/wait.h>

#include <cstdio>

CommandRun RunCommand(const std::string& Command) {
  CommandRun run;
  FILE* pipe = popen(Command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) run.status = 128 + WTERMSIG(status);
  return run;
}
