/*
 * Keeps the end request in a flag and an exit code shared by the functions below.
 */
#include "suite/runtime/program_end.h"

#include <algorithm>

#include "suite/runtime/user_interface.h"

namespace {

bool requested = false;
Integer exitCode = 0;

}  // namespace

void RequestProgramEnd(Integer code) {
  // The first code is taken as it is; after that 0 following 1 stays 1.
  exitCode = requested ? std::max(exitCode, code) : code;
  requested = true;
}

bool ProgramEndRequested() { return requested; }
Integer ProgramExitCode() { return exitCode; }

void ResetProgramEnd() {
  requested = false;
  exitCode = 0;
}

void FatalStop(const std::string& message) {
  CurrentSuiteUserInterface().Beep();
  ShowPlainMessage(message);
  RequestProgramEnd(1);
}
