// The drive and share map; see drive_map.h.
//
// Invariants: roots are stored as native UTF-8 folders without a trailing '/' (the root folder
// itself is stored as "/"); share keys are "server\share" with ASCII letters upper-cased.
#include "platform/os/paths/drive_map.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"

namespace {

// Where an unmapped drive points.
constexpr std::string_view kDefaultDriveRoot = "/";

char DriveKey(char letter) { return UpperCase(std::string_view(&letter, 1))[0]; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Gives both separators one form, so "//srv/pay" and "\\SRV\PAY" make the same key. Code page 874
// has one byte per character, so a '\' byte is never half of another character.
std::string UpperKey(std::string_view text) {
  std::string key = UpperCase(text);
  for (char& c : key)
    if (c == '/') c = '\\';
  return key;
}

// Brings a root to the stored form: "\mnt\data\" becomes "/mnt/data", while "///" and an empty
// text both become "/".
std::string NativeRoot(std::string_view cp874Root) {
  std::string root = Cp874ToUtf8(cp874Root);
  for (char& c : root)
    if (c == '\\') c = '/';
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root.empty() ? "/" : root;
}

// The mutex guards the other three members; each public function locks it before touching them.
struct Mappings {
  std::mutex mutex;
  std::map<char, std::string> drives;    // upper-case letter -> root
  std::map<std::string, std::string> shares;
  bool environmentRead = false;
};

Mappings& Map() {
  static Mappings map;
  return map;
}

struct Entry {
  std::string key;   // drive letter or "SERVER\SHARE"
  std::string root;
};

// Splits "\\server\share" into "SERVER\SHARE"; empty when it is not a share.
std::string ShareKey(std::string_view text) {
  const std::string key = UpperKey(text);
  // The shortest share is five characters, as in "\\a\b".
  if (key.size() < 5 || key[0] != '\\' || key[1] != '\\') return {};
  const std::string body = key.substr(2);
  const std::string::size_type sep = body.find('\\');
  // Refuses an empty server, a missing separator and an empty share. The next test refuses
  // anything after the share, even a single trailing separator.
  if (sep == 0 || sep == std::string::npos || sep + 1 == body.size()) return {};
  if (body.find('\\', sep + 1) != std::string::npos) return {};
  return body;
}

// Entries read before a bad one stay in the list when this answers false, so callers apply the
// list only on true.
bool ParseEntries(std::string_view mapText, std::vector<Entry>& entries) {
  while (!mapText.empty()) {
    const std::string_view::size_type end = mapText.find(';');
    const std::string_view item = mapText.substr(0, end);
    mapText = end == std::string_view::npos ? std::string_view() : mapText.substr(end + 1);
    // Skips empty items, so a trailing ';' or ";;" is no error.
    if (item.empty()) continue;
    // The first '=' splits the item, so a root may contain '=' but no ';'.
    const std::string_view::size_type eq = item.find('=');
    if (eq == std::string_view::npos || eq + 1 == item.size()) return false;
    const std::string_view name = item.substr(0, eq);
    std::string key;
    if ((name.size() == 1 || (name.size() == 2 && name[1] == ':')) && IsDriveLetter(name[0]))
      key = std::string(1, DriveKey(name[0]));
    else
      key = ShareKey(name);
    if (key.empty()) return false;
    entries.push_back({key, NativeRoot(item.substr(eq + 1))});
  }
  return true;
}

void Apply(Mappings& map, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    // Length tells the kinds apart: a drive key is one letter, a share key at least three
    // characters ("A\B"). A later entry for the same key replaces the earlier one.
    if (e.key.size() == 1) map.drives[e.key[0]] = e.root;
    else map.shares[e.key] = e.root;
  }
}

// Caller holds map.mutex.
void ReadEnvironmentOnce(Mappings& map) {
  if (map.environmentRead) return;
  // Set before parsing, so a malformed variable is ignored as a whole and not tried again.
  map.environmentRead = true;
  const char* mapText = std::getenv("PR_DRIVE_MAP");
  std::vector<Entry> entries;
  // ParseEntries expects code page 874 and NativeRoot turns the roots back into UTF-8, hence the
  // conversion here.
  if (mapText != nullptr && ParseEntries(Utf8ToCp874(mapText), entries)) Apply(map, entries);
}

}  // namespace

void SetDriveMapping(char drive, std::string_view root) {
  if (!IsDriveLetter(drive)) return;
  Mappings& map = Map();
  std::lock_guard lock(map.mutex);
  // The environment has to be read before the new mapping is stored; read later, it would
  // overwrite the caller's choice.
  ReadEnvironmentOnce(map);
  map.drives[DriveKey(drive)] = NativeRoot(root);
}

void SetUncMapping(std::string_view uncShare, std::string_view root) {
  const std::string key = ShareKey(uncShare);
  if (key.empty()) return;
  Mappings& map = Map();
  std::lock_guard lock(map.mutex);
  ReadEnvironmentOnce(map);
  map.shares[key] = NativeRoot(root);
}

void ResetPathMappings() {
  Mappings& map = Map();
  std::lock_guard lock(map.mutex);
  // Marks the environment as read, so the next lookup does not bring its mappings back after the
  // reset.
  map.environmentRead = true;
  map.drives.clear();
  map.shares.clear();
}

bool LoadPathMappings(std::string_view mapText) {
  std::vector<Entry> entries;
  // Parses into a local list before locking, so a malformed text leaves the map unchanged.
  if (!ParseEntries(mapText, entries)) return false;
  Mappings& map = Map();
  std::lock_guard lock(map.mutex);
  ReadEnvironmentOnce(map);
  Apply(map, entries);
  return true;
}

std::string DriveRoot(char drive) {
  Mappings& map = Map();
  std::lock_guard lock(map.mutex);
  ReadEnvironmentOnce(map);
  const auto it = map.drives.find(DriveKey(drive));
  // Answers a copy, since another thread may change the map once the lock is released.
  return it == map.drives.end() ? std::string(kDefaultDriveRoot) : it->second;
}

std::vector<std::string> DistinctDriveRoots() {
  Mappings& map = Map();
  std::lock_guard lock(map.mutex);
  ReadEnvironmentOnce(map);
  std::vector<std::string> roots;
  for (char drive = 'A'; drive <= 'Z'; ++drive) {
    const auto it = map.drives.find(drive);
    // The view points into the map and is good only under the lock; emplace_back copies the text.
    const std::string_view root = it == map.drives.end() ? kDefaultDriveRoot : std::string_view(it->second);
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.emplace_back(root);
  }
  return roots;
}

std::optional<std::string> UncRoot(std::string_view server, std::string_view share) {
  // Builds the key as ShareKey does, without the leading "\\": "fileserver" and "payroll" give
  // "FILESERVER\PAYROLL".
  const std::string key = UpperKey(server) + '\\' + UpperKey(share);
  Mappings& map = Map();
  std::lock_guard lock(map.mutex);
  ReadEnvironmentOnce(map);
  const auto it = map.shares.find(key);
  if (it == map.shares.end()) return std::nullopt;
  return it->second;
}
