// The XDG folders; see user_dirs.h.
#include "platform/os/folders/user_dirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>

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

// One reading of the file: the last line of a name holds; the desktop folder always.
TUserDirs ReadUserDirs(const std::string& path, const std::string& home) {
  std::map<std::string, std::optional<std::string>, std::less<>> lines;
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
  TUserDirs folders;
  for (const auto& [name, folder] : lines)
    if (folder) folders.emplace(name, *folder);
  if (!lines.contains("DESKTOP")) folders.emplace("DESKTOP", home + "/Desktop");
  return folders;
}

// Seconds after which a clock tick has surely passed since a file's last change.
constexpr long kUserDirsSettledSeconds = 2;

// What tells one state of the file from another: a write in place shows in its size or its times
// (a write sets the modification time to the present), a replacement in its inode, HOME (which its
// values name) by itself.  A write within the clock tick of a reading may leave the times equal, so
// only a reading of a file last modified at least kUserDirsSettledSeconds back is kept.
struct UserDirsFileState {
  std::string path, home;
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};

  bool operator==(const UserDirsFileState& other) const {
    return path == other.path && home == other.home && exists == other.exists && device == other.device &&
           inode == other.inode && size == other.size && SameTime(modified, other.modified) &&
           SameTime(changed, other.changed);
  }
  bool Settled() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return modified.tv_sec + kUserDirsSettledSeconds < now.tv_sec;
  }
  static bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
};

UserDirsFileState UserDirsFileStateOf(const std::string& path, const std::string& home) {
  UserDirsFileState state{path, home};
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return state;
  state.exists = true;
  state.device = st.st_dev;
  state.inode = st.st_ino;
  state.size = st.st_size;
  state.modified = st.st_mtim;
  state.changed = st.st_ctim;
  return state;
}

// The last reading kept, shared by every thread.
struct UserDirsReading {
  std::mutex mutex;
  UserDirsFileState state;
  std::shared_ptr<const TUserDirs> folders;
};

UserDirsReading& LastUserDirsReading() {
  static UserDirsReading reading;
  return reading;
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

std::shared_ptr<const TUserDirs> XdgUserDirs() {
  const std::string home = HomeFolder();
  const std::string path = XdgConfigHome() + "/user-dirs.dirs";
  const UserDirsFileState state = UserDirsFileStateOf(path, home);
  UserDirsReading& last = LastUserDirsReading();
  {
    std::lock_guard lock(last.mutex);
    if (last.folders != nullptr && last.state == state) return last.folders;
  }
  auto folders = std::make_shared<const TUserDirs>(ReadUserDirs(path, home));
  if (!state.exists || state.Settled()) {
    std::lock_guard lock(last.mutex);
    last.state = state;
    last.folders = folders;
  }
  return folders;
}

std::optional<std::string> XdgUserDir(std::string_view name) {
  const auto folders = XdgUserDirs();
  const auto found = folders->find(name);
  if (found == folders->end()) return std::nullopt;
  return found->second;
}

