// The mount table (see mount_table.h).
#include "platform/os/paths/mount_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace {

// The kernel's never-reused mount id (Linux 6.8); the C library's headers may predate it.
constexpr unsigned kStatxMountIdUnique = 0x4000;

// Undoes the table's octal escapes.
std::string UnescapeMountField(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto isOctal = [&](std::size_t k) {
      return k < field.size() && field[k] >= '0' && field[k] <= '7';
    };
    if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

UInt64 Number(std::string_view field) { return std::strtoull(std::string(field).c_str(), nullptr, 10); }

// One line's entry; false when the line is not a whole mount line.
bool ParseMountLine(std::string_view line, MountEntry& mount) {
  const auto fields = Fields(line);
  std::size_t dash = 6;   // the optional fields end at "-"
  while (dash < fields.size() && fields[dash] != "-") ++dash;
  if (dash + 2 >= fields.size()) return false;   // the type and the source must follow
  mount.id = Number(fields[0]);
  mount.parentId = Number(fields[1]);
  mount.mountPoint = UnescapeMountField(fields[4]);
  mount.type = std::string(fields[dash + 1]);
  mount.device = UnescapeMountField(fields[dash + 2]);
  mount.options = std::string(fields[5]);
  if (dash + 3 < fields.size()) mount.options += "," + std::string(fields[dash + 3]);
  return true;
}

bool Holds(std::string_view mountPoint, std::string_view path) {
  if (mountPoint == "/") return !path.empty() && path[0] == '/';
  return path.starts_with(mountPoint) && (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

std::string ReadTableText() {
  std::ifstream in("/proc/self/mountinfo");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What identifies a mount for as long as it is mounted: the unique id alone, or the reusable id
// and the device number together on kernels without unique ids.
struct MountKey {
  UInt64 id = 0;
  UInt64 device = 0;
  auto operator<=>(const MountKey&) const = default;
};

// The key of the mount that holds `path` and its id in the table (0 on kernels without ids).
bool Identify(const std::string& path, MountKey& key, UInt64& tableId) {
  struct statx sx{};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_MNT_ID, &sx) != 0) return false;
  tableId = (sx.stx_mask & STATX_MNT_ID) != 0 ? sx.stx_mnt_id : 0;
  key = {tableId, makedev(sx.stx_dev_major, sx.stx_dev_minor)};
  if (statx(AT_FDCWD, path.c_str(), 0, kStatxMountIdUnique, &sx) == 0 && (sx.stx_mask & kStatxMountIdUnique) != 0)
    key = {sx.stx_mnt_id, 0};
  return true;
}

const MountEntry* FindMountById(const std::vector<MountEntry>& mounts, UInt64 id) {
  for (const MountEntry& mount : mounts)
    if (mount.id == id) return &mount;
  return nullptr;
}

// The line of the table for the mount `tableId`, or for the folder's real path.
bool TableLine(const std::string& folder, UInt64 tableId, MountEntry& mount) {
  const std::vector<MountEntry> mounts = ParseMountTable(ReadTableText());
  const MountEntry* found = nullptr;
  if (tableId != 0) {
    found = FindMountById(mounts, tableId);
  } else {
    char resolved[PATH_MAX];
    if (realpath(folder.c_str(), resolved)) found = FindMount(mounts, resolved);
  }
  if (found) mount = *found;
  return found != nullptr;
}

// The file-system types whose statfs magic numbers name them.
std::string TypeOfMagic(UInt64 magic) {
  struct Magic { UInt64 number; const char* type; };
  static constexpr Magic kMagics[] = {
      {0x6969, "nfs"},          {0xFF534D42, "cifs"},     {0xFE534D42, "smb3"},  {0x517B, "smbfs"},
      {0x564C, "ncpfs"},        {0x01021997, "9p"},       {0x6B414653, "afs"},   {0x5346414F, "afs"},
      {0x00C36400, "ceph"},     {0x65735546, "fuse"},
  };
  for (const Magic& m : kMagics)
    if (m.number == magic) return m.type;
  return {};
}

bool StatfsEntry(const std::string& folder, MountEntry& mount) {
  struct statfs sf{};
  if (statfs(folder.c_str(), &sf) != 0) return false;
  mount = MountEntry{};
  mount.mountPoint = folder;
  mount.type = TypeOfMagic(static_cast<UInt64>(sf.f_type) & 0xFFFFFFFFu);
  return true;
}

struct MountCache {
  std::mutex mutex;
  std::map<MountKey, MountEntry> entries;
};

MountCache& Cache() {
  static MountCache cache;
  return cache;
}

}  // namespace

std::vector<MountEntry> ParseMountTable(std::string_view text) {
  std::vector<MountEntry> mounts;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    MountEntry mount;
    if (ParseMountLine(line, mount)) mounts.push_back(std::move(mount));
  }
  return mounts;
}

const MountEntry* FindMount(const std::vector<MountEntry>& mounts, std::string_view path) {
  const MountEntry* best = nullptr;
  for (const MountEntry& mount : mounts) {
    if (!Holds(mount.mountPoint, path)) continue;
    const bool longer = !best || mount.mountPoint.size() > best->mountPoint.size();
    const bool covers = best && mount.mountPoint == best->mountPoint && best->parentId != mount.id;
    if (longer || covers) best = &mount;
  }
  return best;
}

bool HasMountOption(const MountEntry& mount, std::string_view option) {
  std::string_view rest = mount.options;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    if (rest.substr(0, comma) == option) return true;
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return false;
}

bool MountOf(const std::string& nativeFolder, MountEntry& mount) {
  MountKey key;
  UInt64 tableId = 0;
  if (!Identify(nativeFolder, key, tableId)) return false;
  MountCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  if (const auto it = cache.entries.find(key); it != cache.entries.end()) {
    mount = it->second;
    return true;
  }
  if (!TableLine(nativeFolder, tableId, mount)) return StatfsEntry(nativeFolder, mount);
  // Without a mount id the device alone would mix up bind mounts of one file system.
  if (key.id != 0) cache.entries.emplace(key, mount);
  return true;
}
