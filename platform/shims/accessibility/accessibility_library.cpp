/*
 * Passes an accessible object through the integer answer of a message and keeps one standard
 * object per window. A window procedure parks its object in a queue under a cookie and answers the
 * cookie; AccessibleObjectFromWindow sends the question, then trades the cookie for the object or
 * falls back to the kept standard object. The queue, the cookie counter and the map are unlocked
 * statics shared by these functions, so the calls belong on one thread. Making the first standard
 * object also installs the hook that later empties the map.
 */
#include "platform/shims/accessibility/accessibility_library.h"

#include <deque>
#include <map>
#include <utility>

#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/messages/win_events.h"
#include "platform/user/windows/window_tree.h"

namespace {

constexpr size_t kKeptAnswers = 64;

struct THandedObject {
  LRESULT cookie;
  TInterfacePtr<IInterface> object;
};
std::deque<THandedObject> handed;
LRESULT lastCookie = 0;

std::map<HWND, TInterfacePtr<TStandardAccessible>> standardObjects;
HWINEVENTHOOK destroyHook = nullptr;

// A destroyed window takes its descendants with it; their objects go now, while the tree still
// shows which they are.
void ForgetDestroyed(HWINEVENTHOOK, DWORD, HWND hwnd, LONG, LONG, DWORD, DWORD) {
  for (auto it = standardObjects.begin(); it != standardObjects.end();) {
    if (it->first == hwnd || !IsWindow(it->first) || IsChild(hwnd, it->first)) {
      // A client may still hold a reference after the erase, so the object is told first that its
      // window is gone.
      it->second->CutOff();
      it = standardObjects.erase(it);
    } else {
      ++it;
    }
  }
}

const TLibraryExport kAccessibilityExports[] = {
    {"LresultFromObject", ExportAddress<LresultFromObjectProc>(&LresultFromObject)},
    {"AccessibleObjectFromWindow", ExportAddress<AccessibleObjectFromWindowProc>(&AccessibleObjectFromWindow)},
};

}  // namespace

LRESULT LresultFromObject(const IID&, WPARAM, IInterface* object) {
  if (object == nullptr) return LRESULT(E_INVALIDARG);
  // Cookies start at 1, which keeps them apart from 0 (no object) and from negative error codes.
  handed.push_back({++lastCookie, TInterfacePtr<IInterface>(object)});
  if (handed.size() > kKeptAnswers) handed.pop_front();
  return lastCookie;
}

HRESULT ObjectFromLresult(LRESULT result, const IID&, WPARAM, TInterfacePtr<IOleDispatch>& object) {
  object = nullptr;
  for (auto it = handed.begin(); it != handed.end(); ++it) {
    if (it->cookie != result) continue;
    // The reference moves out before the erase so the object survives the query below; the cookie
    // is spent even when that query fails.
    TInterfacePtr<IInterface> taken = std::move(it->object);
    handed.erase(it);
    object = Supports<IOleDispatch>(taken.get());
    return object ? S_OK : E_INVALIDARG;
  }
  return E_INVALIDARG;
}

HRESULT AccessibleObjectFromWindow(HWND hwnd, DWORD objectId, const IID& iid, TInterfacePtr<IOleDispatch>& object) {
  object = nullptr;
  if (!IsWindow(hwnd)) return E_INVALIDARG;
  const LONG id = LONG(objectId);
  if (id == OBJID_CLIENT) {
    const LRESULT answer = SendMessageW(hwnd, WM_GETOBJECT, 0, LPARAM(OBJID_CLIENT));
    // Zero and negative answers fall through to the standard object, but a positive answer with no
    // parked object fails without that fallback.
    if (answer > 0) return ObjectFromLresult(answer, iid, 0, object);
  } else if (id != OBJID_WINDOW) {
    return E_INVALIDARG;
  }
  object = StandardAccessibleOf(hwnd);
  return S_OK;
}

TStandardAccessible* StandardAccessibleOf(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  auto found = standardObjects.find(hwnd);
  if (found != standardObjects.end()) return found->second.get();
  if (destroyHook == nullptr)
    destroyHook = SetWinEventHook(EVENT_OBJECT_DESTROY, EVENT_OBJECT_DESTROY, nullptr, &ForgetDestroyed, 0, 0,
                                  WINEVENT_OUTOFCONTEXT);
  // The map holds the reference; callers get a borrowed pointer that ForgetDestroyed may release.
  auto* made = new TStandardAccessible(hwnd);
  standardObjects.emplace(hwnd, TInterfacePtr<TStandardAccessible>(made));
  return made;
}

size_t StandardAccessibleCount() { return standardObjects.size(); }

TLibraryImage& AccessibilityLibraryImage() {
  static TExportTableImage image(kAccessibilityExports);
  return image;
}
