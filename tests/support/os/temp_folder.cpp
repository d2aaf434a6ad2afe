/*
 * Makes and removes temporary folders, and reads, writes and patches raw files. The constructor
 * picks a base, lets mkdtemp make a unique folder there and, for EveryUser, widens its mode; the
 * destructor removes the tree and ignores errors. EveryUserReaches decides which base will do for
 * EveryUser.
 */
#include "tests/support/os/temp_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::string TmpDirOrTmp() {
  const char* base = std::getenv("TMPDIR");
  return base != nullptr && *base != '\0' ? base : "/tmp";
}

std::string BaseFor(TempReach Reach) {
  if (Reach == TempReach::Owner) return TmpDirOrTmp();
  for (const std::string& base : {TmpDirOrTmp(), std::string("/tmp")})
    if (EveryUserReaches(base)) return base;
  throw std::runtime_error("neither $TMPDIR nor /tmp can be entered by every user");
}

}  // namespace

TempFolder::TempFolder(TempReach Reach) {
  const std::string base = BaseFor(Reach);
  std::string pattern = base + "/pr-os-XXXXXX";
  // mkdtemp writes the unique name over the X's in place and makes the folder with mode 0700,
  // hence the chmod below.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed in " + base);
  path_ = pattern;
  if (Reach == TempReach::EveryUser && chmod(path_.c_str(), 0755) != 0)
    throw std::runtime_error("cannot open " + path_ + " to every user");
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

bool EveryUserReaches(const std::string& Folder) {
  std::error_code error;
  // canonical makes the path absolute and free of symbolic links, so the parents walked are the
  // real ones and the walk ends at the root.
  std::filesystem::path path = std::filesystem::canonical(Folder, error);
  if (error) return false;
  for (;; path = path.parent_path()) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || (info.st_mode & S_IXOTH) == 0) return false;
    if (path == path.root_path()) return true;
  }
}

std::string MakeFolderEveryUserWrites(const std::string& Path) {
  std::filesystem::create_directories(Path);
  // chmod is not cut down by the umask, as a creation mode is.
  if (chmod(Path.c_str(), 01777) != 0) throw std::runtime_error("cannot open " + Path + " to every user's writes");
  return Path;
}

void WriteRawFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadRawFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PokeByte(const std::string& path, long offset, unsigned char value) {
  // Opening with in as well as out keeps the file's content; out alone would truncate it.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(offset);
  f.put(static_cast<char>(value));
}
