// A fresh folder under $TMPDIR (or /tmp) for one test, removed with everything in it afterwards.
#pragma once

#include <string>

// Who must reach a temporary folder.  `EveryUser` is for a test that hands the folder to another
// user (a child under another user id, a print spooler's helpers): $TMPDIR may be a folder only
// its owner can enter (`mktemp -d` makes one of mode 0700), which hides everything below it from
// that user, so such a folder is made under the first of $TMPDIR and /tmp that every user can
// reach, and every user may enter and read it (mode 0755; the test opens what it hands over).
enum class TempReach { Owner, EveryUser };

class TempFolder {
 public:
  explicit TempFolder(TempReach Reach = TempReach::Owner);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's native path, without a trailing '/'.
  const std::string& Path() const { return path_; }
  // Path() + "/" + name.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Whether every user may enter Folder: each folder from the root down to it lets others search it.
bool EveryUserReaches(const std::string& Folder);

// Makes the folder Path (and its missing parents) that every user may write, as /tmp is (mode
// 1777: each user removes only their own entries); answers Path.
std::string MakeFolderEveryUserWrites(const std::string& Path);

// Writes `bytes` to the native path `path` (creating or replacing it) with plain system calls.
void WriteRawFile(const std::string& path, const std::string& bytes);
// The bytes of the native file `path` ("" when it cannot be read).
std::string ReadRawFile(const std::string& path);
// Writes one byte of the native file `path` in place.
void PokeByte(const std::string& path, long offset, unsigned char value);
