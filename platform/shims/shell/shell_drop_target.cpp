#include "platform/shims/shell/shell_drop_target.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/os/folders/folder_reader.h"
#include "platform/os/files/owned_descriptor.h"
#include "platform/shims/ole/format_enumerator.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/drop_files.h"
#include "platform/user/messages/message_ids.h"

namespace shell {
namespace {

// Removes a native entry and everything below it, links not followed.
void RemoveEntryTree(const std::string& native) {
  nftw(native.c_str(), [](const char* path, const struct stat*, int, FTW*) { return remove(path); }, 16,
       FTW_DEPTH | FTW_PHYS);
}

// Copies a regular file's bytes into a new file `to`; a failure after `to` was made removes it.
bool CopyFileBytes(const std::string& from, const std::string& to, mode_t mode) {
  const OwnedDescriptor in(open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return false;
  // O_EXCL: an entry of that name appearing meanwhile is never written over.
  const OwnedDescriptor out(open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 07777));
  if (out.get() < 0) return false;
  char buffer[1 << 16];
  ssize_t got = 0;
  bool written = true;
  while (written && (got = read(in.get(), buffer, sizeof buffer)) > 0)
    for (ssize_t done = 0; written && done < got;) {
      const ssize_t step = write(out.get(), buffer + done, static_cast<std::size_t>(got - done));
      written = step >= 0 || errno == EINTR;
      done += step > 0 ? step : 0;
    }
  if (written && got == 0) return true;
  unlink(to.c_str());
  return false;
}

// Copies the entry to a new entry `to`; false (with nothing left at `to`) when it cannot.
bool CopyEntry(const std::string& from, const std::string& to) {
  struct stat st;
  if (lstat(from.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode)) {
    char target[PATH_MAX];
    const ssize_t size = readlink(from.c_str(), target, sizeof target);
    return size >= 0 && static_cast<std::size_t>(size) < sizeof target &&
           symlink(std::string(target, static_cast<std::size_t>(size)).c_str(), to.c_str()) == 0;
  }
  if (S_ISREG(st.st_mode)) {
    return CopyFileBytes(from, to, st.st_mode);
  }
  if (!S_ISDIR(st.st_mode) || mkdir(to.c_str(), (st.st_mode & 07777) | S_IRWXU) != 0) return false;
  TFolderReader reader(from);
  TFolderEntry entry;
  bool complete = reader.Opened();
  while (complete && reader.Next(entry)) complete = CopyEntry(from + "/" + entry.name, to + "/" + entry.name);
  if (complete) chmod(to.c_str(), st.st_mode & 07777);
  else RemoveEntryTree(to);
  return complete;
}

std::string RealPath(const std::string& native) {
  char real[PATH_MAX];
  return realpath(native.c_str(), real) != nullptr ? std::string(real) : std::string();
}

bool TransferEntry(const std::string& source, const std::string& folder, bool move) {
  const std::size_t slash = source.find_last_of('/');
  const std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return false;
  // A folder dropped into itself or below itself would copy for ever, or vanish into itself.
  const std::string realSource = RealPath(source), realFolder = RealPath(folder);
  struct stat st;
  if (realFolder.empty() || lstat(source.c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode) && (realFolder == realSource || realFolder.starts_with(realSource + "/"))) return false;
  const std::string target = (realFolder == "/" ? std::string() : realFolder) + "/" + name;
  if (move) {
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EXDEV) return false;
  }
  if (!CopyEntry(source, target)) return false;
  if (move) RemoveEntryTree(source);
  return true;
}

// The dropped paths (UTF-8) of a CF_HDROP data object; false when it offers none.
bool DroppedPaths(IDataObject* data, std::vector<std::string>& paths) {
  const FORMATETC format = GlobalFormat(CF_HDROP);
  STGMEDIUM medium{};
  if (data == nullptr || data->GetData(&format, &medium) != S_OK) return false;
  const HDROP drop = medium.hGlobal;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::u16string path(DragQueryFileW(drop, i, nullptr, 0), u'\0');
    DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
    paths.push_back(Utf16ToUtf8(path));
  }
  ReleaseStgMedium(&medium);
  return true;
}

class TFolderDropTarget final : public TOleInterfacedObject<IDropTarget> {
 public:
  explicit TFolderDropTarget(std::string native) : native_(std::move(native)) {}

  HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL, DWORD* effect) override {
    if (effect == nullptr) return E_INVALIDARG;
    const FORMATETC format = GlobalFormat(CF_HDROP);
    offered_ = data != nullptr && data->QueryGetData(&format) == S_OK;
    *effect = Chosen(keys, *effect);
    return S_OK;
  }
  HRESULT DragOver(DWORD keys, POINTL, DWORD* effect) override {
    if (effect == nullptr) return E_INVALIDARG;
    *effect = Chosen(keys, *effect);
    return S_OK;
  }
  HRESULT DragLeave() override {
    offered_ = false;
    return S_OK;
  }
  HRESULT Drop(IDataObject* data, DWORD keys, POINTL, DWORD* effect) override {
    if (effect == nullptr) return E_INVALIDARG;
    std::vector<std::string> paths;
    offered_ = DroppedPaths(data, paths);
    *effect = Chosen(keys, *effect);
    offered_ = false;
    if (*effect != DROPEFFECT_NONE) TransferIntoFolder(paths, native_, *effect == DROPEFFECT_MOVE);
    return S_OK;
  }

 private:
  DWORD Chosen(DWORD keys, DWORD allowed) const {
    if (!offered_) return DROPEFFECT_NONE;
    const bool moveAsked = (keys & MK_SHIFT) != 0 && (keys & MK_CONTROL) == 0;
    if (moveAsked && (allowed & DROPEFFECT_MOVE)) return DROPEFFECT_MOVE;
    if (allowed & DROPEFFECT_COPY) return DROPEFFECT_COPY;
    return allowed & DROPEFFECT_MOVE;
  }

  const std::string native_;
  bool offered_ = false;
};

}  // namespace

std::size_t TransferIntoFolder(const std::vector<std::string>& sources, const std::string& folder, bool move) {
  std::size_t arrived = 0;
  for (const std::string& source : sources) arrived += TransferEntry(source, folder, move) ? 1 : 0;
  return arrived;
}

TInterfacePtr<IDropTarget> MakeFolderDropTarget(const std::string& nativeFolder) {
  if (!IsNativeFolder(nativeFolder) || access(nativeFolder.c_str(), W_OK | X_OK) != 0) return nullptr;
  return TInterfacePtr<IDropTarget>(new TFolderDropTarget(nativeFolder));
}

}  // namespace shell
