// The commands of netmount's disk mode (see disk_commands.h).
#include "disk_commands.h"

#include <cstdlib>
#include <string>

namespace {
// The number after `command ` in `line`, when the line is that command.
bool Argument(const std::string& line, const std::string& command, long& value) {
  // Searching from position 0 only makes this a test of the line's start. The space belongs to the
  // match, so "failfolder 2" is not taken for "fail".
  if (line.rfind(command + " ", 0) != 0) return false;
  char* end = nullptr;
  value = std::strtol(line.c_str() + command.size() + 1, &end, 10);
  // The number must run to the end of the line: "cut 3x" and "cut -1" are no commands.
  return end && *end == '\0' && value >= 0;
}

std::string Answer(DiskImage& disk, const std::string& line) {
  long n = 0;
  // The comma runs the call first and then yields "ok" as the answer.
  if (line == "keep") return disk.Keep(), "ok";
  if (line == "again") return disk.Again(), "ok";
  if (line == "syncs") return "syncs " + std::to_string(disk.Syncs());
  if (line == "restart") return "restarted " + std::to_string(disk.Restart());
  if (Argument(line, "cut", n)) return disk.CutAt(n), "ok";
  if (Argument(line, "capacity", n)) return disk.SetCapacity(static_cast<off_t>(n)), "ok";
  if (Argument(line, "fail", n)) return disk.FailAt(n, false), "ok";
  if (Argument(line, "failfolder", n)) return disk.FailAt(n, true), "ok";
  if (Argument(line, "partial", n)) return disk.SetPartial(static_cast<unsigned long>(n)), "ok";
  return "netmount: unknown command";
}
}  // namespace

void ServeDiskCommands(DiskImage& disk, FILE* in, FILE* out) {
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, in)) {
    std::string line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    std::fprintf(out, "%s\n", Answer(disk, line).c_str());
    // Output to a pipe is buffered in blocks, so without the flush a program waiting for the
    // answer would not get it.
    std::fflush(out);
  }
}
