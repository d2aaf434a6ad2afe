// Opening the printing system's client library on first use; see cups_library.h.
#include "platform/shims/printing/cups_library.h"

#include "platform/os/system/shared_library.h"

namespace {

struct TLoadedCupsLibrary {
  TSharedLibrary Library{PR_CUPS_SONAME, "the printing system's library"};
  TCupsLibrary Calls;

  TLoadedCupsLibrary() {
#define PR_CUPS_BIND(name) Library.Bind(#name, Calls.name);
    PR_CUPS_FUNCTIONS(PR_CUPS_BIND)
#undef PR_CUPS_BIND
  }
};

}  // namespace

const TCupsLibrary* CupsLibrary(std::string& Why) {
  static const TLoadedCupsLibrary Loaded;
  Why = Loaded.Library.Error();
  return Why.empty() ? &Loaded.Calls : nullptr;
}
