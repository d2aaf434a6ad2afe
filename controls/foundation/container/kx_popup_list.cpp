/*
 * Keeps the visible popups in one process-wide state and walks them while the visitor closes some
 * of them. The adding, removing and asking functions tolerate a list that does not exist. Both
 * scans work by index and fetch the list again at each step, because a visit can shrink, reorder
 * or free it. The forward scan also remembers popups that stayed listed after a close, so that it
 * cannot visit them for ever.
 */
#include "controls/foundation/container/kx_popup_list.h"

#include <algorithm>
#include <memory>

#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/container/kx_custom_popup_window.h"
#include "platform/user/messages/post_message.h"

namespace {

struct PopupListState {
  // Null until CreateVisiblePopupList and again after FreeVisiblePopupList.
  std::unique_ptr<std::vector<TkxCustomPopupWindow*>> list;
  bool showing = false;
};

PopupListState& PopupLists() {
  static PopupListState state;
  return state;
}

std::vector<TkxCustomPopupWindow*>* List() { return PopupLists().list.get(); }

// Popups passed over for the rest of one scan, held by weak links (a freed one is never matched).
class PassedOver {
 public:
  PassedOver() = default;
  // The destructor releases the links, so a copy would release them twice.
  PassedOver(const PassedOver&) = delete;
  PassedOver& operator=(const PassedOver&) = delete;
  ~PassedOver() {
    for (TkxObjectLink* link : links_) ReleaseObjectLink(link);
  }
  void Add(TkxCustomPopupWindow* Popup) { links_.push_back(CreateObjectLink(Popup)); }
  bool Contains(const TkxCustomPopupWindow* Popup) const {
    return std::any_of(links_.begin(), links_.end(), [Popup](const TkxObjectLink* l) { return l->Ref == Popup; });
  }

 private:
  std::vector<TkxObjectLink*> links_;
};

// Answers the list's size when Popup is not in it, which AddVisiblePopup uses as its test for a
// new entry.
std::size_t IndexOf(const std::vector<TkxCustomPopupWindow*>& List, const TkxCustomPopupWindow* Popup) {
  return std::size_t(std::find(List.begin(), List.end(), Popup) - List.begin());
}

}  // namespace

const std::vector<TkxCustomPopupWindow*>* GetVisiblePopupList() { return List(); }

void CreateVisiblePopupList() { PopupLists().list = std::make_unique<std::vector<TkxCustomPopupWindow*>>(); }

void FreeVisiblePopupList() { PopupLists().list.reset(); }

bool IsVisiblePopupListEmpty() { return List() == nullptr || List()->empty(); }

bool IsVisiblePopupWindow(const TControl* AControl) {
  const auto* list = List();
  return list != nullptr && AControl != nullptr &&
         std::find(list->begin(), list->end(), AControl) != list->end();
}

bool AddVisiblePopup(TkxCustomPopupWindow* APopup) {
  auto* list = List();
  if (list == nullptr) return false;
  if (IndexOf(*list, APopup) == list->size()) list->push_back(APopup);
  return true;
}

void RemoveVisiblePopup(TkxCustomPopupWindow* APopup) {
  if (auto* list = List()) std::erase(*list, APopup);
}

void PostPopupCloseMessage(TkxCustomPopupWindow* APopup) {
  PostMessageA(APopup->Handle(), KXM_CLOSEPOPUP, 0, 0);
}

bool IsPopupShowing() { return PopupLists().showing; }

void SetPopupShowing(bool Value) { PopupLists().showing = Value; }

void ScanVisiblePopups(TFunctionRef<TkxPopupScanStep(TkxCustomPopupWindow*)> Visit) {
  PassedOver passed;
  std::size_t i = 0;
  while (List() != nullptr && i < List()->size()) {
    TkxCustomPopupWindow* popup = (*List())[i];
    if (passed.Contains(popup)) {
      ++i;
      continue;
    }
    // Taken before the visit, since afterwards the popup may be freed and its pointer may only be
    // used if the link is alive.
    const TkxScopedObjectLink link(popup);
    const TkxPopupScanStep step = Visit(popup);
    if (step == TkxPopupScanStep::Stop) return;
    if (step == TkxPopupScanStep::Next) {
      ++i;
    } else if (link.Alive() && IsVisiblePopupWindow(popup)) {
      passed.Add(popup);
      // The position is looked up again because handlers may have added or removed popups before
      // it.
      i = IndexOf(*List(), popup) + 1;
    } else {
      // With A, B, C listed and A gone, index 0 is now B. Popups answered with Next earlier are
      // visited again after such a restart.
      i = 0;
    }
  }
}

void ScanVisiblePopupsBackward(TFunctionRef<TkxPopupScanStep(TkxCustomPopupWindow*)> Visit) {
  std::size_t i = List() != nullptr ? List()->size() : 0;
  while (i > 0 && List() != nullptr) {
    // A visit may remove several popups. With A, B, C, D listed, if visiting D at index 3 also
    // removes C, the size is 2, so i drops from 3 to 2 and B comes next.
    i = std::min(i, List()->size());
    if (i == 0) return;
    --i;
    if (Visit((*List())[i]) == TkxPopupScanStep::Stop) return;
  }
}
