/*
 * Routes sound requests to a replaceable output function. PlaySoundA turns an event alias into a
 * file name through the registry, then calls the installed output or, when that is empty, the
 * default one.
 */
#include "platform/user/system/sound.h"

#include <algorithm>
#include <utility>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/system/registry.h"

namespace {

user::SoundOutput& InstalledOutput() {
  static user::SoundOutput output;
  return output;
}

user::SoundOutput& DefaultOutput() {
  static user::SoundOutput output;
  return output;
}

const user::SoundOutput& Output() { return InstalledOutput() ? InstalledOutput() : DefaultOutput(); }

// The file assigned to the event, empty when there is none.
std::string AssignedSoundFile(const char* event) {
  HKEY key = nullptr;
  const std::string path = "AppEvents\\Schemes\\Apps\\.Default\\" + std::string(event) + "\\.Current";
  if (RegOpenKeyEx(HKEY_CURRENT_USER, path, KEY_QUERY_VALUE, key) != ERROR_SUCCESS) return {};
  DWORD size = 0;
  std::string file;
  // The first query gets the size alone, the second fills a buffer of that size.
  if (RegQueryValueEx(key, "", nullptr, nullptr, &size) == ERROR_SUCCESS && size > 0) {
    file.resize(size);
    if (RegQueryValueEx(key, "", nullptr, file.data(), &size) != ERROR_SUCCESS) size = 0;
    // Cuts at the first zero byte: "a.wav" stored with its terminator has size 6 and comes out as
    // 5 characters. Without a zero, find gives npos and the size decides.
    file.resize(std::min<size_t>(size, file.find('\0')));
  }
  RegCloseKey(key);
  return file;
}

}  // namespace

BOOL PlaySoundA(const char* sound, HMODULE, DWORD flags) {
  if (sound == nullptr) {
    // The output's answer to a stop request is ignored.
    if (Output()) Output()("", flags);
    return TRUE;
  }
  const std::string file = (flags & SND_ALIAS) != 0 ? AssignedSoundFile(sound) : std::string(sound);
  if (file.empty() || !Output()) return FALSE;
  return Output()(file, flags) ? TRUE : FALSE;
}

namespace user {

void SetSoundOutput(SoundOutput output) { InstalledOutput() = std::move(output); }

void SetDefaultSoundOutput(SoundOutput output) { DefaultOutput() = std::move(output); }

}  // namespace user
