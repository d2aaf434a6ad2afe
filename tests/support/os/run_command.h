// A shell command run to its end, for tests that start a program and show what it printed when it
// fails.
#pragma once

#include <string>

struct CommandRun {
  int status = -1;      // the exit status, 128 + the signal that ended it, -1 when it could not start
  std::string output;   // its standard output (a command adds "2>&1" for its errors)
};

CommandRun RunCommand(const std::string& Command);
