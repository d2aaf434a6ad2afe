// The raw folder reader; see folder_reader.h.
#include "platform/os/folders/folder_reader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>

namespace {

// Can answer Link only for a mode read without following links.
TFolderEntryType TypeOfMode(mode_t mode) {
  if (S_ISDIR(mode)) return TFolderEntryType::Folder;
  if (S_ISREG(mode)) return TFolderEntryType::File;
  if (S_ISLNK(mode)) return TFolderEntryType::Link;
  return TFolderEntryType::Other;
}

TFolderEntryType TypeOfDirent(DIR* dir, const dirent& entry) {
  switch (entry.d_type) {
    case DT_DIR: return TFolderEntryType::Folder;
    case DT_REG: return TFolderEntryType::File;
    case DT_LNK: return TFolderEntryType::Link;
    case DT_UNKNOWN: {
      // Some file systems leave the type to a stat of the entry.
      struct stat st;
      // Not following links keeps the answer in line with DT_LNK above; an entry that has vanished
      // becomes Other.
      if (fstatat(dirfd(dir), entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return TFolderEntryType::Other;
      return TypeOfMode(st.st_mode);
    }
    default: return TFolderEntryType::Other;
  }
}

// Relaxed order is enough for a plain count that guards no other data.
std::atomic<unsigned long> folderReads{0};

}  // namespace

// An empty name opens the current folder.
TFolderReader::TFolderReader(const std::string& nativeFolder)
    : dir_(opendir(nativeFolder.empty() ? "." : nativeFolder.c_str())) {
  folderReads.fetch_add(1, std::memory_order_relaxed);
}

unsigned long FolderReadsSoFar() { return folderReads.load(std::memory_order_relaxed); }

TFolderReader::~TFolderReader() {
  // dir_ is null after a failed open, and closedir needs an open stream.
  if (dir_ != nullptr) closedir(dir_);
}

bool TFolderReader::Next(TFolderEntry& entry) {
  if (dir_ == nullptr) return false;
  while (const dirent* raw = readdir(dir_)) {
    const std::string_view name(raw->d_name);
    if (name == "." || name == "..") continue;
    // The name is copied because the next readdir may overwrite the dirent. At the end of the
    // folder `entry` keeps its previous contents.
    entry.name.assign(name);
    entry.type = TypeOfDirent(dir_, *raw);
    return true;
  }
  return false;
}

bool IsNativeFolder(const std::string& nativePath) {
  struct stat st;
  return stat(nativePath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
