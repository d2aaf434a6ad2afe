// File types through GIO's content-type guess; see shell_type_names.h.
#include "platform/shims/shell/shell_type_names.h"

#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/core/strings/cp874.h"
#include "platform/shims/libraries/content_type_library.h"

namespace shell {
namespace {

struct TGFree {
  void operator()(gchar* text) const { g_free(text); }
};
using TGString = std::unique_ptr<gchar, TGFree>;

// Around a GIO call: GIO loads the MIME database into caches it keeps for the life of the
// process, which the leak checker is told not to report.  Empty without the leak checker, so its
// variables are marked [[maybe_unused]].
struct TGioCallScope {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler processLifetime;
#endif
};

// The content type of a file name, null when the guess is uncertain or the library is missing.
TGString ContentTypeOfName(const TContentTypeLibrary* gio, std::string_view rawName) {
  if (gio == nullptr) return nullptr;
  [[maybe_unused]] const TGioCallScope scope;
  const std::string name(rawName);
  gboolean uncertain = FALSE;
  TGString type(gio->g_content_type_guess(name.c_str(), nullptr, 0, &uncertain));
  if (uncertain || type == nullptr) return nullptr;
  return type;
}

}  // namespace

std::string TypeName(std::string_view rawName, bool folder) {
  if (folder) return "Folder";
  const TContentTypeLibrary* gio = ContentTypeLibrary();
  const TGString type = ContentTypeOfName(gio, rawName);
  if (type == nullptr) return {};
  [[maybe_unused]] const TGioCallScope scope;
  const TGString description(gio->g_content_type_get_description(type.get()));
  return description != nullptr ? Utf8ToCp874(description.get()) : std::string();
}

std::string GenericIconName(std::string_view rawName) {
  const TContentTypeLibrary* gio = ContentTypeLibrary();
  const TGString type = ContentTypeOfName(gio, rawName);
  if (type == nullptr) return {};
  [[maybe_unused]] const TGioCallScope scope;
  const TGString icon(gio->g_content_type_get_generic_icon_name(type.get()));
  return icon != nullptr ? std::string(icon.get()) : std::string();
}

}  // namespace shell
