/*
 * Starts twm in a forked child, waits for its icon manager's window before reporting it as
 * running, and ends and reaps that process in the destructor.
 */
#include "tests/support/os/twm_window_manager.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/os/run_command.h"

TwmWindowManager::TwmWindowManager(const std::string& Display) {
  const std::string config = std::string(PR_SOURCE_TREE) + "/tests/support/ui/twmrc";
  pid_ = fork();
  if (pid_ == 0) {
    setenv("DISPLAY", Display.c_str(), 1);
    // twm's fonts for other character sets are missing on Xvfb: under a UTF-8 locale it gives up.
    setenv("LC_ALL", "C", 1);
    execlp("twm", "twm", "-f", config.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid_ < 0) return;
  const CommandRun found = RunCommand("DISPLAY=" + Display +
                                      " timeout 60 xdotool search --sync --name '^TWM Icon Manager$' 2>/dev/null");
  // With WNOHANG waitpid answers 0 only while the child still runs, so a window found on the
  // display does not count once this twm has ended.
  running_ = found.status == 0 && waitpid(pid_, nullptr, WNOHANG) == 0;
}

TwmWindowManager::~TwmWindowManager() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}
