// Reading a folder's entries as the file system holds them: raw names (the bytes on disk, whatever
// their encoding) and entry types, in the order the file system gives them, one at a time.
//
// FindFirst (find_files.h) converts names to code page 874, reads and sorts the whole folder
// first; this reader does none of that, so a caller can stop at the first entry it wants (a
// "has subfolders" scan) and can name every entry again exactly, including names that are not
// UTF-8.  "." and ".." are skipped.  The type is the entry's own (a symbolic link is a link);
// LinkTargetIsFolder follows one.
#pragma once

#include <dirent.h>

#include <string>

enum class TFolderEntryType { File, Folder, Link, Other };

struct TFolderEntry {
  std::string name;   // raw bytes, no separator
  TFolderEntryType type = TFolderEntryType::Other;
};

class TFolderReader {
 public:
  // Opens the native folder; Opened() is false (and Next answers false) when it cannot be read.
  explicit TFolderReader(const std::string& nativeFolder);
  ~TFolderReader();
  TFolderReader(const TFolderReader&) = delete;
  TFolderReader& operator=(const TFolderReader&) = delete;

  bool Opened() const { return dir_ != nullptr; }
  // The next entry; false at the end.
  bool Next(TFolderEntry& entry);

 private:
  DIR* dir_;
};

// How many times this process has opened a folder for reading through TFolderReader (each a read
// of the folder's entries from the disk): what a view that should not read again can be checked by.
unsigned long FolderReadsSoFar();

// Whether the native path names a folder, following symbolic links.
bool IsNativeFolder(const std::string& nativePath);
