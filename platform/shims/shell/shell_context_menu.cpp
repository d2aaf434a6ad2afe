// Context menus of items; see shell_context_menu.h.
#include "platform/shims/shell/shell_context_menu.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/shims/ole/ole_interfaces.h"
#include "platform/shims/shell/shell_execute.h"
#include "platform/user/menus/menu.h"

namespace shell {
namespace {

constexpr UINT kOpenOffset = 0, kNewFolderOffset = 1;
constexpr std::string_view kOpenVerb = "open", kNewFolderVerb = "newfolder";

// Makes "New Folder", else the first free "New Folder (n)", in the native folder.
HRESULT MakeNewFolder(const std::string& native) {
  for (int number = 1; number < 10000; ++number) {
    const std::string name = number == 1 ? "New Folder" : "New Folder (" + std::to_string(number) + ")";
    if (mkdir((native + "/" + name).c_str(), 0777) == 0) return S_OK;
    if (errno != EEXIST) return HResultOfWin32(ERROR_ACCESS_DENIED);
  }
  return HResultOfWin32(ERROR_ALREADY_EXISTS);
}

class TShellContextMenu final : public TOleInterfacedObject<IContextMenu> {
 public:
  TShellContextMenu(TInterfacePtr<IShellFolder> folder, TFolderLocation location, std::vector<std::string> items)
      : folder_(std::move(folder)), location_(std::move(location)), items_(std::move(items)) {}

  HRESULT QueryContextMenu(HMENU menu, UINT index, UINT firstCommand, UINT lastCommand, UINT) override {
    if (menu == nullptr || firstCommand > lastCommand) return E_INVALIDARG;
    UINT added = 0;
    InsertMenuA(menu, index + added++, MF_BYPOSITION | MF_STRING, firstCommand + kOpenOffset, "Open");
    if (OneFolder() && firstCommand + kNewFolderOffset <= lastCommand)
      InsertMenuA(menu, index + added++, MF_BYPOSITION | MF_STRING, firstCommand + kNewFolderOffset, "New Folder");
    SetMenuDefaultItem(menu, firstCommand + kOpenOffset, FALSE);
    return static_cast<HRESULT>(added);
  }

  HRESULT InvokeCommand(const CMINVOKECOMMANDINFO* info) override {
    if (info == nullptr) return E_INVALIDARG;
    const auto verbValue = reinterpret_cast<std::uintptr_t>(info->lpVerb);
    UINT offset;
    if (verbValue <= 0xFFFF) offset = static_cast<UINT>(verbValue);
    else if (SameText(info->lpVerb, kOpenVerb)) offset = kOpenOffset;
    else if (SameText(info->lpVerb, kNewFolderVerb)) offset = kNewFolderOffset;
    else return E_INVALIDARG;
    if (offset == kOpenOffset) return Open();
    if (offset == kNewFolderOffset && OneFolder()) return MakeNewFolder(ItemPath(items_.front()));
    return E_INVALIDARG;
  }

  HRESULT GetCommandString(UINT_PTR command, UINT type, UINT*, char* name, UINT size) override {
    if (type != GCS_VERBA && type != GCS_VALIDATEA) return E_INVALIDARG;
    const bool known = command == kOpenOffset || (command == kNewFolderOffset && OneFolder());
    if (!known) return E_INVALIDARG;
    if (type == GCS_VALIDATEA) return S_OK;
    const std::string_view verb = command == kOpenOffset ? kOpenVerb : kNewFolderVerb;
    if (name == nullptr || size <= verb.size()) return E_INVALIDARG;
    std::memcpy(name, verb.data(), verb.size());
    name[verb.size()] = '\0';
    return S_OK;
  }

 private:
  std::string ItemPath(const std::string& item) const {
    TShellItemKind kind;
    std::string_view name;
    ReadItem(reinterpret_cast<const SHITEMID*>(item.data()), kind, name);
    return ChildNativePath(location_, kind, name);
  }
  bool OneFolder() const {
    TShellItemKind kind;
    std::string_view name;
    return items_.size() == 1 && ReadItem(reinterpret_cast<const SHITEMID*>(items_.front().data()), kind, name) &&
           IsFolderKind(kind) && kind != TShellItemKind::Computer;
  }
  HRESULT Open() const {
    HRESULT result = E_FAIL;
    for (const std::string& item : items_) {
      const std::string path = ItemPath(item);
      if (!path.empty()) result = ShellOpenNative(path) > 32 ? S_OK : E_FAIL;
    }
    return result;
  }

  TInterfacePtr<IShellFolder> folder_;   // kept alive while the menu lives
  const TFolderLocation location_;
  const std::vector<std::string> items_;
};

}  // namespace

TInterfacePtr<IInterface> MakeContextMenu(TInterfacePtr<IShellFolder> folder, const TFolderLocation& location,
                                          std::vector<std::string> items, HWND) {
  IContextMenu* menu = new TShellContextMenu(std::move(folder), location, std::move(items));
  return TInterfacePtr<IInterface>(menu);
}

}  // namespace shell
