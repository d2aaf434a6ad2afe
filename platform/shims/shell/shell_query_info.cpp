// Info tips; see shell_query_info.h.
#include "platform/shims/shell/shell_query_info.h"

#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <utility>

#include "platform/core/strings/cp874.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/dates/date_time.h"
#include "platform/shims/ole/ole_interfaces.h"
#include "platform/shims/shell/shell_type_names.h"

namespace shell {
namespace {

// Builds the tip text for one child item of a folder. MakeQueryInfo binds the item's bytes to its
// folder and location, and GetInfoTip decodes them and queries the file system again on each call,
// so the size and date are those of that moment. No text is kept between calls.
class TShellQueryInfo final : public TOleInterfacedObject<IQueryInfo> {
 public:
  TShellQueryInfo(TInterfacePtr<IShellFolder> folder, TFolderLocation location, std::string item)
      : folder_(std::move(folder)), location_(std::move(location)), item_(std::move(item)) {}

  HRESULT GetInfoTip(DWORD, char16_t** tip) override {
    // Clearing the result before any work means a list item that ReadItem refuses leaves the
    // caller with null beside E_FAIL.
    if (tip == nullptr) return E_POINTER;
    *tip = nullptr;
    TShellItemKind kind;
    std::string_view name;
    if (!ReadItem(reinterpret_cast<const SHITEMID*>(item_.data()), kind, name)) return E_FAIL;
    std::string text;
    const std::string type = TypeName(name, IsFolderKind(kind));
    if (!type.empty()) text = "Type: " + type;
    struct stat st;
    const std::string native = ChildNativePath(location_, kind, name);
    // An item without a native path, or one that stat cannot reach, loses only its size and date;
    // the type line still goes out. stat follows symbolic links, so a link shows its target's
    // values.
    if (!native.empty() && stat(native.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) text += "\r\nSize: " + std::to_string(st.st_size) + " bytes";
      std::tm local{};
      localtime_r(&st.st_mtime, &local);
      // tm_year counts from 1900 and tm_mon from 0: 126 and 11 stand for December 2026.
      const TDateTime when = EncodeDate(Word(local.tm_year + 1900), Word(local.tm_mon + 1), Word(local.tm_mday)) +
                             EncodeTime(Word(local.tm_hour), Word(local.tm_min), Word(local.tm_sec), 0);
      text += "\r\nDate modified: " + DateTimeToStr(when);
    }
    // Size and date bring their own leading line break, so with an unknown type the text would
    // open with a blank line.
    if (text.starts_with("\r\n")) text.erase(0, 2);
    const std::u16string wide = Cp874ToUtf16(text);
    *tip = static_cast<char16_t*>(TaskAlloc((wide.size() + 1) * sizeof(char16_t)));
    // The extra unit carries the terminating zero: ten characters copy 22 bytes.
    std::memcpy(*tip, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
    return S_OK;
  }
  HRESULT GetInfoFlags(DWORD* flags) override {
    if (flags != nullptr) *flags = 0;
    return S_OK;
  }

 private:
  TInterfacePtr<IShellFolder> folder_;
  const TFolderLocation location_;
  const std::string item_;
};

}  // namespace

TInterfacePtr<IInterface> MakeQueryInfo(TInterfacePtr<IShellFolder> folder, const TFolderLocation& location,
                                        std::string item) {
  IQueryInfo* info = new TShellQueryInfo(std::move(folder), location, std::move(item));
  return TInterfacePtr<IInterface>(info);
}

}  // namespace shell
