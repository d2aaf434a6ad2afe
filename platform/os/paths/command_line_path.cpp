// Command-line names to program paths, messages to the user's text; see command_line_path.h.
#include "platform/os/paths/command_line_path.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/runtime/exceptions.h"
#include "platform/os/locale/output_encoding.h"
#include "platform/os/paths/path.h"

namespace {

// Program paths and the bytes the user reads for them, longest path first, so that a name inside a
// longer one is not taken for it.
struct TShownNames {
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> names;
};

TShownNames& ShownNames() {
  static TShownNames* shown = new TShownNames;
  return *shown;
}

void Remember(std::string Path, std::string Shown) {
  TShownNames& shown = ShownNames();
  std::lock_guard lock(shown.mutex);
  std::erase_if(shown.names, [&](const auto& entry) { return entry.first == Path; });
  const auto place = std::find_if(shown.names.begin(), shown.names.end(),
                                  [&](const auto& entry) { return entry.first.size() < Path.size(); });
  shown.names.emplace(place, std::move(Path), std::move(Shown));
}

}  // namespace

std::string CommandLinePath(std::string_view Argument) {
  std::string path = ProgramPathOfNative(Argument);
  Remember(path, std::string(Argument));
  // The drive letter and colon are ASCII, so the program path's rest is the rest's program path.
  if (StartsWithDrive(Argument) && (Argument.size() == 2 || !IsPathSeparator(Argument[2])))
    throw Exception(path + ": a drive letter without a separator after it names the drive's current folder, "
                    "which this system does not have: write " + path.substr(0, 2) + "/" + path.substr(2) +
                    " for the drive's own folder, or ./" + path + " for a name in the current folder");
  return path;
}

void ShowPathAs(std::string_view Path, std::string_view Shown) { Remember(std::string(Path), NativeSpellingOf(Shown)); }

std::string CommandLineMessage(std::string_view Message) {
  TShownNames& shown = ShownNames();
  std::lock_guard lock(shown.mutex);
  std::string text;
  std::size_t plain = 0;   // where the text not yet converted begins
  for (std::size_t i = 0; i < Message.size();) {
    const auto name = std::find_if(shown.names.begin(), shown.names.end(), [&](const auto& entry) {
      return !entry.first.empty() && Message.substr(i).starts_with(entry.first);
    });
    if (name == shown.names.end()) {
      ++i;
      continue;
    }
    text += OutputText(Message.substr(plain, i - plain)) + name->second;
    i += name->first.size();
    plain = i;
  }
  return text + OutputText(Message.substr(plain));
}
