// Lock reach of mounts (see mount_locks.h).
#include "platform/os/files/mount_locks.h"

#include <sys/stat.h>

#include <cstdlib>
#include <span>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/paths/path.h"

namespace {

// Judges a mount by looking up its type in a table of known file systems, then its options in the
// list attached to that type. GetMountLocks resolves a path to its folder and mount, takes the
// verdict of ClassifyMount and lets the environment's list override it. DescribeMountLocks words
// the result, going back to the same tables for what the option found does.
constexpr std::string_view kKeepsLocks = "keeps byte-range locks on this machine";

struct OptionRule {
  std::string_view option;
  std::string_view effect;   // what the option does to the stations, for DescribeMountLocks
};

constexpr OptionRule kNfsOptions[] = {
    {"nolock", kKeepsLocks}, {"local_lock=all", kKeepsLocks}, {"local_lock=posix", kKeepsLocks}};
constexpr OptionRule kCifsOptions[] = {
    {"nobrl", kKeepsLocks}, {"cache=loose", "reads from this machine's cache what other machines changed"}};

struct TypeRule {
  std::string_view type;   // the table's type, without "fuse." for FUSE file systems
  LockReach reach;
  std::span<const OptionRule> options;   // options that keep the locks from reaching
};

// A type that is absent here counts as Local, or as Fuse when it has a FUSE form, so a network
// file system is recognised only once it has a row.
constexpr TypeRule kTypes[] = {
    {"nfs", LockReach::Network, kNfsOptions},  {"nfs4", LockReach::Network, kNfsOptions},
    {"cifs", LockReach::Network, kCifsOptions}, {"smb3", LockReach::Network, kCifsOptions},
    {"ceph", LockReach::Network, {}},          {"glusterfs", LockReach::Network, {}},
    {"ceph-fuse", LockReach::Network, {}},     {"sshfs", LockReach::NetworkLocal, {}},
    {"davfs", LockReach::NetworkLocal, {}},    {"s3fs", LockReach::NetworkLocal, {}},
    {"rclone", LockReach::NetworkLocal, {}},   {"9p", LockReach::NetworkLocal, {}},
    {"afs", LockReach::NetworkLocal, {}},      {"smbfs", LockReach::NetworkLocal, {}},
    {"ncpfs", LockReach::NetworkLocal, {}},
};

// "fuse", "fuseblk" and their "fuse.NAME" / "fuseblk.NAME" forms.
bool IsFuseType(std::string_view type) {
  // The dot keeps out types that merely begin alike, such as "fusectl". Reading the character
  // after the prefix stays in range, because a type that starts with the prefix and differs from
  // it is longer.
  for (std::string_view prefix : {"fuse", "fuseblk"})
    if (type == prefix || (type.starts_with(prefix) && type[prefix.size()] == '.')) return true;
  return false;
}

const TypeRule* RuleOf(std::string_view type) {
  if (IsFuseType(type)) {
    const std::size_t dot = type.find('.');
    // "fuse.sshfs" is looked up as "sshfs"; a bare "fuse" leaves no name, matches no row and so
    // ends as LockReach::Fuse in ClassifyMount.
    type = dot == std::string_view::npos ? std::string_view() : type.substr(dot + 1);
  }
  for (const TypeRule& rule : kTypes)
    if (rule.type == type) return &rule;
  return nullptr;
}

// Finds the wording for the option ClassifyMount recorded. With no option recorded the type itself
// is the cause, and the general wording applies.
std::string_view EffectOf(const MountLocks& answer) {
  if (const TypeRule* rule = RuleOf(answer.mount.type))
    for (const OptionRule& o : rule->options)
      if (o.option == answer.option) return o.effect;
  return kKeepsLocks;
}

// The folder itself, or the folder that holds a file (existing or not).
std::string FolderFor(const std::string& native) {
  struct stat st;
  // stat follows links, so a link to a folder counts as that folder. When stat fails, as for a
  // file not made yet, the holding folder decides.
  if (stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return native;
  return NativeFolderOf(native);
}

}  // namespace

MountLocks ClassifyMount(const MountEntry& mount) {
  MountLocks answer{LockReach::Local, mount, {}};
  if (const TypeRule* rule = RuleOf(mount.type)) {
    answer.reach = rule->reach;
    // The first match in the table's order is the one reported, whatever the order in the mount's
    // own options: an nfs mount with both local_lock=posix and nolock records nolock.
    for (const OptionRule& o : rule->options) {
      if (!HasMountOption(mount, o.option)) continue;
      answer.reach = LockReach::NetworkLocal;
      answer.option = o.option;
      break;
    }
  } else if (IsFuseType(mount.type)) {
    answer.reach = LockReach::Fuse;
  }
  return answer;
}

bool IsNetworkReach(LockReach reach) { return reach == LockReach::Network || reach == LockReach::NetworkLocal; }

bool IsListedMount(std::string_view list, std::string_view mountPoint) {
  while (!list.empty()) {
    const std::size_t semicolon = list.find(';');
    std::string_view entry = list.substr(0, semicolon);
    list = semicolon == std::string_view::npos ? std::string_view() : list.substr(semicolon + 1);
    // One trailing slash goes, so "/mnt/a/;/srv" lists "/mnt/a" and "/srv"; the size test keeps
    // the root "/" from becoming empty. Empty entries, as between two semicolons, match nothing.
    if (entry.size() > 1 && entry.back() == '/') entry.remove_suffix(1);
    if (!entry.empty() && entry == mountPoint) return true;
  }
  return false;
}

bool GetMountLocks(std::string_view path, MountLocks& answer) {
  std::string native;
  if (ResolvePath(path.empty() ? std::string_view(".") : path, native) != ERROR_SUCCESS) return false;
  MountEntry mount;
  if (!MountOf(FolderFor(native), mount)) return false;
  // Written only after both lookups succeed, so a false result leaves the caller's answer
  // untouched.
  answer = ClassifyMount(mount);
  const char* listed = std::getenv(SharedLockMountsVariable);
  // The list overrides every verdict, Local included. The option is cleared with it, since it
  // would name a reason for locks not reaching.
  if (listed && IsListedMount(listed, mount.mountPoint)) {
    answer.reach = LockReach::Network;
    answer.option.clear();
  }
  return true;
}

std::string DescribeMountLocks(const MountLocks& answer) {
  const MountEntry& m = answer.mount;
  std::string text = m.mountPoint + " (" + m.type + (m.device.empty() ? "" : " " + m.device) + ")";
  switch (answer.reach) {
    case LockReach::Local: text += " is local: its byte-range locks hold for every process that can open it"; break;
    case LockReach::Network: text += " passes byte-range locks to its server"; break;
    case LockReach::NetworkLocal:
      if (!answer.option.empty()) text += ", mounted with " + answer.option + ",";
      text += " " + std::string(EffectOf(answer));
      break;
    case LockReach::Fuse:
      text += " is a FUSE file system not known to pass its locks on, so the kernel " + std::string(kKeepsLocks);
      break;
  }
  return Utf8ToCp874(text);
}
