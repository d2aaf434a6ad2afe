// Opening the mail transfer library on first use; see curl_library.h.
#include "platform/shims/mail/curl_library.h"

#include "platform/os/system/shared_library.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

struct TLoadedCurlLibrary {
  TSharedLibrary Library{PR_CURL_SONAME, "the mail transfer library"};
  TCurlLibrary Calls;
  bool Ready = false;

  TLoadedCurlLibrary() {
#define PR_CURL_BIND(name) Library.Bind("curl_" #name, Calls.name);
    PR_CURL_FUNCTIONS(PR_CURL_BIND)
#undef PR_CURL_BIND
    decltype(&::curl_global_init) globalInit = nullptr;
    Library.Bind("curl_global_init", globalInit);
    if (!Library.Error().empty()) return;
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler processLifetime;  // the TLS library's tables live as long as the process
#endif
    Ready = globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  }
};

}  // namespace

const TCurlLibrary* CurlLibrary() {
  static const TLoadedCurlLibrary Loaded;
  return Loaded.Ready ? &Loaded.Calls : nullptr;
}
