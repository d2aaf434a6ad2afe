// Environment variables and the standard folders (see environment.h).
#include "platform/os/system/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/strings/cp874.h"
#include "platform/os/folders/folders.h"

namespace {

// An empty variable counts as unset for the folder lookups.
bool IsSet(const char* value) { return value && *value; }

std::string NativeHome() {
  if (const char* home = std::getenv("HOME"); IsSet(home)) return home;
  // Without HOME the user database supplies the folder; the last resort "/" means callers never
  // get an empty string.
  if (const passwd* entry = getpwuid(getuid()); entry && IsSet(entry->pw_dir)) return entry->pw_dir;
  return "/";
}

std::string NativeConfigHome() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); IsSet(config) && config[0] == '/')
    return config;
  std::string home = NativeHome();
  // back() relies on NativeHome never being empty. "/home/a" and "/home/a/" both give
  // "/home/a/.config".
  if (home.back() != '/') home += '/';
  return home + ".config";
}

std::string NativeTempFolder() {
  const char* temp = std::getenv("TMPDIR");
  // The loop below turns "/tmp//" into "/tmp" but stops at one character, so the root stays "/".
  std::string folder = IsSet(temp) ? temp : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::optional<std::string> GetEnvironmentVariableValue(std::string_view name) {
  // The match is exact: "appdata" goes to getenv like any other name.
  if (name == "APPDATA") return AppDataFolder();
  if (name == "TEMP" || name == "TMP") return Utf8ToCp874(NativeTempFolder());
  const char* value = std::getenv(Cp874ToUtf8(name).c_str());
  if (!value) return std::nullopt;
  return Utf8ToCp874(value);
}

std::string GetEnvironmentVariable(std::string_view name) {
  return GetEnvironmentVariableValue(name).value_or(std::string());
}

long SecondsSetting(std::string_view text, long fallback) {
  // The five-character limit keeps stol within range. It counts leading zeros too: "00060" gives
  // 60, "000060" gives the fallback.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos)
    return fallback;
  const long seconds = std::stol(std::string(text));
  // "0" and "86401" pass the digit test and are turned away here.
  return seconds >= 1 && seconds <= 86400 ? seconds : fallback;
}

std::string AppDataFolder() { return Utf8ToCp874(NativeConfigHome()); }

std::string GetTempPath() {
  std::string folder = Utf8ToCp874(NativeTempFolder());
  // Only the root arrives with its '/', so "/tmp" becomes "/tmp/" and "/" stays as it is.
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string GetSystemDirectory() {
  std::string folder = AppDataFolder() + "/Quendry/System";
  ForceDirectories(folder);   // a failure shows when the folder is used
  return folder;
}
