// The XDG folders; see user_dirs.h.
#include "platform/os/user_dirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <tuple>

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

namespace {

using UserDirMap = std::map<std::string, std::string, std::less<>>;

UserDirMap ReadUserDirs(const std::string& home, const std::string& path) {
  std::map<std::string, std::optional<std::string>, std::less<>> lines;   // the last line of a name holds
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    std::string_view text = std::string_view(line).substr(start);
    const std::size_t equals = text.find('=');
    if (!text.starts_with("XDG_") || equals == std::string_view::npos || equals < 9 ||
        !text.substr(0, equals).ends_with("_DIR"))
      continue;
    const std::string name(text.substr(4, equals - 8));
    text.remove_prefix(equals + 1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    lines[name] = UserDirValue(text, home);
  }
  UserDirMap folders;
  for (const auto& [name, folder] : lines)
    if (folder) folders.emplace(name, *folder);
  if (!lines.contains("DESKTOP")) folders.emplace("DESKTOP", home + "/Desktop");
  return folders;
}

// What a reading of the file depends on: home, the file's path and its identity and change time
// (all zero when it is missing).
struct UserDirsKey {
  std::string home, path;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};
  bool operator==(const UserDirsKey& other) const {
    return std::tie(home, path, device, inode, size, modified.tv_sec, modified.tv_nsec, changed.tv_sec,
                    changed.tv_nsec) == std::tie(other.home, other.path, other.device, other.inode, other.size,
                                                 other.modified.tv_sec, other.modified.tv_nsec, other.changed.tv_sec,
                                                 other.changed.tv_nsec);
  }
};

}  // namespace

// The last reading is kept while home, the path and the file's stat stay the same: the shell asks
// for every folder it shows whether it is a user folder, and one stat costs less than a reading.
UserDirMap XdgUserDirs() {
  UserDirsKey key{HomeFolder(), XdgConfigHome() + "/user-dirs.dirs"};
  struct stat st {};
  if (stat(key.path.c_str(), &st) == 0) {
    key.device = st.st_dev;
    key.inode = st.st_ino;
    key.size = st.st_size;
    key.modified = st.st_mtim;
    key.changed = st.st_ctim;
  }
  static std::mutex lock;
  static std::optional<UserDirsKey> readKey;
  static UserDirMap read;
  const std::lock_guard guard(lock);
  if (readKey != key) {
    read = ReadUserDirs(key.home, key.path);
    readKey = std::move(key);
  }
  return read;
}

std::optional<std::string> XdgUserDir(std::string_view name) {
  const auto folders = XdgUserDirs();
  const auto found = folders.find(name);
  if (found == folders.end()) return std::nullopt;
  return found->second;
}
