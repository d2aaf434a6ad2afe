// PATH lookup of external programs; see program_path.h.
#include "platform/shims/shell/program_path.h"

#include <unistd.h>

#include <cstdlib>

namespace {

// The first executable `program` in the ':'-separated `folders`; "" when none.
std::string FindProgramIn(const std::string& program, std::string_view folders) {
  while (!folders.empty()) {
    const size_t colon = folders.find(':');
    const std::string_view dir = folders.substr(0, colon);
    // With "/a::/b" the passes see "/a", "" and "/b"; emptying the view after the last entry ends
    // the loop.
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    // An empty entry is skipped, not taken as the current directory as a shell would.
    if (dir.empty()) continue;
    const std::string candidate = std::string(dir) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace

std::string FindProgram(const std::string& program, std::string_view extraFolders) {
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0 ? program : std::string();
  const char* path = std::getenv("PATH");
  // The built-in folders stand in only for an unset PATH; one set but empty finds nothing here,
  // leaving `extraFolders` to decide.
  std::string found = FindProgramIn(program, path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
  return found.empty() ? FindProgramIn(program, extraFolders) : found;
}
