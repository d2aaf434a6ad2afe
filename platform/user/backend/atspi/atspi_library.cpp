// Opening the accessibility toolkit on first use; see atspi_library.h.
#include "platform/os/system/shared_library.h"

#include "platform/user/backend/atspi/atspi_library.h"

namespace {

// Opens four libraries and fills one table of function pointers from them, handed out only when
// every required call was found. A function-local static holds both, so a failed load is
// remembered and not tried again.
struct TLoadedAtspiLibrary {
  TSharedLibrary Glib{PR_GLIB_SONAME, "the desktop's main-loop library"};
  TSharedLibrary Gobject{PR_GOBJECT_SONAME, "the desktop's object library"};
  TSharedLibrary Atk{PR_ATK_SONAME, "the accessibility toolkit"};
  TSharedLibrary Bridge{PR_ATK_BRIDGE_SONAME, "the accessibility bus bridge"};
  TAtspiLibrary Calls;

  TLoadedAtspiLibrary() {
// The one name is both the symbol looked up and the member filled, so adding a function to a
// header list declares and binds it.
#define PR_GLIB_BIND(name) Glib.Bind(#name, Calls.name);
#define PR_GOBJECT_BIND(name) Gobject.Bind(#name, Calls.name);
#define PR_ATK_BIND(name) Atk.Bind(#name, Calls.name);
#define PR_BRIDGE_BIND(name) Bridge.Bind(#name, Calls.name);
    PR_GLIB_FUNCTIONS(PR_GLIB_BIND)
    PR_GOBJECT_FUNCTIONS(PR_GOBJECT_BIND)
    PR_ATK_FUNCTIONS(PR_ATK_BIND)
    PR_ATK_BRIDGE_FUNCTIONS(PR_BRIDGE_BIND)
#undef PR_GLIB_BIND
#undef PR_GOBJECT_BIND
#undef PR_ATK_BIND
#undef PR_BRIDGE_BIND
    TSharedLibrary optional{PR_ATK_SONAME, "the accessibility toolkit"};
    // Bound through a separate object so that a missing symbol's error stays out of Atk, where
    // Complete would count it as a failure.
    optional.Bind("atk_focus_tracker_notify", Calls.atk_focus_tracker_notify);
  }
  bool Complete() const {
    return Glib.Error().empty() && Gobject.Error().empty() && Atk.Error().empty() && Bridge.Error().empty();
  }
};

}  // namespace

const TAtspiLibrary* AtspiLibrary() {
  static const TLoadedAtspiLibrary Loaded;
  return Loaded.Complete() ? &Loaded.Calls : nullptr;
}
