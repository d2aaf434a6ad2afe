// The XDG folders; see user_dirs.h.
#include "platform/os/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {

std::string AbsoluteEnvironmentFolder(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  std::string folder = value;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// The value of one "XDG_<NAME>_DIR=..." line with $HOME expanded; nothing for a malformed value.
std::optional<std::string> UserDirValue(std::string_view value, const std::string& home) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  value = value.substr(1, value.size() - 2);
  std::string folder;
  if (value.starts_with("$HOME")) {
    folder = home + std::string(value.substr(5));
  } else if (value.starts_with("/")) {
    folder = std::string(value);
  } else {
    return std::nullopt;
  }
  std::string unescaped;   // the file escapes '"', '\', '$' and '`' with a backslash
  for (std::size_t i = 0; i < folder.size(); ++i) {
    if (folder[i] == '\\' && i + 1 < folder.size()) ++i;
    unescaped.push_back(folder[i]);
  }
  while (unescaped.size() > 1 && unescaped.back() == '/') unescaped.pop_back();
  if (unescaped == home) return std::nullopt;
  return unescaped;
}

}  // namespace

std::string HomeFolder() {
  std::string home = AbsoluteEnvironmentFolder("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/')
    return entry->pw_dir;
  return "/";
}

std::string XdgDataHome() {
  const std::string folder = AbsoluteEnvironmentFolder("XDG_DATA_HOME");
  return folder.empty() ? HomeFolder() + "/.local/share" : folder;
}

std::string XdgConfigHome() {
  const std::string folder = AbsoluteEnvironmentFolder("XDG_CONFIG_HOME");
  return folder.empty() ? HomeFolder() + "/.config" : folder;
}

std::optional<std::string> XdgUserDir(std::string_view name) {
  const std::string home = HomeFolder();
  const std::string key = "XDG_" + std::string(name) + "_DIR=";
  std::ifstream in(XdgConfigHome() + "/user-dirs.dirs");
  std::optional<std::string> found;
  bool set = false;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    std::string_view text = std::string_view(line).substr(start);
    if (!text.starts_with(key)) continue;
    text.remove_prefix(key.size());
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    found = UserDirValue(text, home);   // the last line of a name holds
    set = true;
  }
  if (!set && name == "DESKTOP") return home + "/Desktop";
  return found;
}
