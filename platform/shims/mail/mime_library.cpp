// Opening the MIME library on first use; see mime_library.h.
#include "platform/shims/mail/mime_library.h"

#include "platform/os/system/shared_library.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

struct TLoadedMimeLibrary {
  TSharedLibrary Library{PR_GMIME_SONAME, "the MIME library"};
  TMimeLibrary Calls;
  bool Ready = false;

  TLoadedMimeLibrary() {
#define PR_MIME_BIND(name) Library.Bind(#name, Calls.name);
    PR_MIME_FUNCTIONS(PR_MIME_BIND)
#undef PR_MIME_BIND
    decltype(&::g_mime_init) init = nullptr;
    Library.Bind("g_mime_init", init);
    if (!Library.Error().empty()) return;
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler processLifetime;  // the charset tables live as long as the process
#endif
    init();
    Ready = true;
  }
};

}  // namespace

const TMimeLibrary* MimeLibrary() {
  static const TLoadedMimeLibrary Loaded;
  return Loaded.Ready ? &Loaded.Calls : nullptr;
}
