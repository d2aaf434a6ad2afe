// Opening the content-type library on first use; see content_type_library.h.
#include "platform/shims/libraries/content_type_library.h"

#include "platform/os/system/shared_library.h"

namespace {

struct TLoadedContentTypeLibrary {
  TSharedLibrary Library{PR_GIO_SONAME, "the desktop's file-type library"};
  TContentTypeLibrary Calls;

  TLoadedContentTypeLibrary() {
// The one macro argument gives both the symbol name and the member, so a pointer cannot be bound
// under another call's name.
#define PR_CONTENT_TYPE_BIND(name) Library.Bind(#name, Calls.name);
    PR_CONTENT_TYPE_FUNCTIONS(PR_CONTENT_TYPE_BIND)
#undef PR_CONTENT_TYPE_BIND
  }
};

}  // namespace

const TContentTypeLibrary* ContentTypeLibrary() {
  // Initialised once, even when several threads arrive together; a failed load is kept and not
  // tried again.
  static const TLoadedContentTypeLibrary Loaded;
  return Loaded.Library.Error().empty() ? &Loaded.Calls : nullptr;
}
