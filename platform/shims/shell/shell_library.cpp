// The shell library's exports; see shell_library.h.
#include "platform/shims/shell/shell_library.h"

#include "platform/shims/shell/shell_execute.h"

namespace {

// Answers lookups of the shell library's functions, by name from a constant table and by ordinal
// from a switch. Both give a plain address, which the caller must turn back into the signature
// written beside it here before calling.
const TLibraryExport kShellExports[] = {
    {"SHGetDesktopFolder", ExportAddress<HRESULT (*)(TInterfacePtr<IShellFolder>&)>(&SHGetDesktopFolder)},
    {"SHGetMalloc", ExportAddress<HRESULT (*)(TInterfacePtr<IMalloc>&)>(&SHGetMalloc)},
    {"SHGetSpecialFolderLocation", ExportAddress<HRESULT (*)(HWND, int, LPITEMIDLIST*)>(&SHGetSpecialFolderLocation)},
    {"SHGetFolderLocation", ExportAddress<SHGetFolderLocationProc>(&SHGetFolderLocation)},
    {"SHGetPathFromIDListA", ExportAddress<SHGetPathFromIDListAProc>(&SHGetPathFromIDListA)},
    {"SHGetPathFromIDListW", ExportAddress<SHGetPathFromIDListWProc>(&SHGetPathFromIDListW)},
    {"SHGetFileInfoA", ExportAddress<DWORD_PTR (*)(const char*, DWORD, SHFILEINFOA*, UINT, UINT)>(&SHGetFileInfoA)},
    {"ShellExecuteA",
     ExportAddress<std::intptr_t (*)(HWND, const char*, const char*, const char*, const char*, int)>(&ShellExecuteA)},
};

class TShellLibraryImage final : public TLibraryImage {
 public:
  // There is nothing to load, so attaching cannot fail and Detach has nothing to undo.
  bool Attach() override { return true; }
  FARPROC Export(std::string_view name) override { return FindLibraryExport(kShellExports, name); }
  FARPROC ExportByOrdinal(WORD ordinal) override {
    switch (ordinal) {
      case kSHChangeNotifyRegisterOrdinal: return ExportAddress<SHChangeNotifyRegisterProc>(&SHChangeNotifyRegister);
      case kSHChangeNotifyDeregisterOrdinal:
        return ExportAddress<SHChangeNotifyDeregisterProc>(&SHChangeNotifyDeregister);
      // Any other ordinal, 3 for example, gives null.
      default: return nullptr;
    }
  }
  void Detach() override {}
};

}  // namespace

TLibraryImage& ShellLibraryImage() {
  // Built on the first call and shared by all later ones, so the reference stays good until the
  // program ends.
  static TShellLibraryImage image;
  return image;
}
