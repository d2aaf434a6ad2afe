// The hot item and input on a view: mouse tracking and presses on viewers, keyboard navigation,
// accelerator search and the scrolling of tall popups.  Points are client pixels of the host
// window unless named screen points; the scroll arrow zones are 19 pixels high.
#include <cctype>

#include "platform/ui/controls/control.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_loop.h"
#include "toolbar/items/rp_tb_item.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/views/rp_tb_item_viewer.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

constexpr Integer kScrollZone = 19;
// Also the repeat rate while the mouse rests on an arrow: TimerFired scrolls one step per tick and
// disarms the timer once that arrow is no longer shown.
constexpr UINT kScrollInterval = 100;   // milliseconds between scroll steps

// A viewer scrolled out of a tall popup still counts, so keys can reach it; the key handling calls
// ScrollHotIntoView after making it hot.
bool Reachable(const TrpTBItemViewer* V) { return V->Placed || V->ScrolledOut; }

// The nearest view from V up the chain that is a toolbar; none for a plain popup menu.
TrpTBView* NearestToolbar(TrpTBView* V) {
  for (; V != nullptr; V = V->UpperView())
    if (!V->InPopup) return V;
  return nullptr;
}

// The character a caption answers to: its explicit accelerator (Primary), else its first letter.
char AccelOf(TrpTBItemViewer* V, bool Primary) {
  const std::string caption = V->Caption();
  const char explicitAccel = FindAccelChar(caption);
  if (Primary) return explicitAccel;
  // The two kinds never overlap: a caption with an explicit accelerator does not answer to its
  // first letter. '\0' means the caption answers to nothing.
  if (explicitAccel != '\0' || caption.empty()) return '\0';
  return caption[0] == ' ' ? '\0' : caption[0];
}

bool SameLetter(char A, char B) {
  // The casts matter: tolower is undefined for a negative char, which letters beyond ASCII can be.
  return std::tolower(static_cast<unsigned char>(A)) == std::tolower(static_cast<unsigned char>(B));
}

}  // namespace

// --- mouse ---

bool TrpTBView::MouseOver(TrpTBItemViewer* Viewer, const TPoint* ScreenPoint) {
  if (Viewer == nullptr || hostControl_ == nullptr) return false;
  TPoint screen{};
  if (ScreenPoint != nullptr) {
    screen = *ScreenPoint;
  } else {
    const DWORD pos = GetMessagePos();
    // The shorts keep the sign, as points left of or above the primary monitor are negative: a low
    // word of 0xFFF6 is X = -10, not 65526.
    screen = TPoint{static_cast<short>(pos & 0xFFFF), static_cast<short>(pos >> 16)};
  }
  if (FindDragTarget(screen, true) != hostControl_) return false;
  const TPoint client = hostControl_->ScreenToClient(screen);
  if (ViewerAtPoint(client) != Viewer) return false;
  // During a captured press only the button part counts, so sliding onto the rest of the same
  // viewer reads as having left it.
  return !MouseCaptured ||
         Viewer->PointInButtonPart(client.X - Viewer->Bounds.Left, client.Y - Viewer->Bounds.Top);
}

void TrpTBView::ReleaseMouse() {
  if (!MouseCaptured) return;
  // Cleared before CaptureLost runs, so a call coming back in here returns at once.
  MouseCaptured = false;
  if (hotViewer_ != nullptr) hotViewer_->CaptureLost();
}

// Picks the viewer that should be hot for the point and hands it to SetHotViewer. In a menu loop
// the present hot viewer is the default, so a mouse resting elsewhere does not undo a keyboard
// choice; outside the loop the default is none.
void TrpTBView::TrackMouse(const TPoint* ScreenPoint, bool Force) {
  ValidateLayout();
  const bool modal = (ViewState & vfModalLoop) != 0;
  TrpTBItemViewer* candidate = modal ? hotViewer_ : nullptr;
  const bool wasInside = (ViewState & vfMouseInside) != 0;
  TPoint client{0, 0};
  const bool inside =
      ScreenPoint != nullptr && hostControl_ != nullptr && FindDragTarget(*ScreenPoint, true) == hostControl_;
  if (inside) {
    ViewState |= vfMouseInside;
    // Inside a popup the mouse decides alone: over a spot without a viewer nothing stays hot.
    if (InPopup) candidate = nullptr;
    client = hostControl_->ScreenToClient(*ScreenPoint);
    // Without Force a view that has no hot viewer does not gain one from the mouse.
    if (Force || hotViewer_ != nullptr)
      if (TrpTBItemViewer* at = ViewerAtPoint(client)) candidate = at;
  } else {
    ViewState &= static_cast<Byte>(~vfMouseInside);
  }
  // A captured press pins the hot viewer wherever the mouse goes.
  if (MouseCaptured) candidate = hotViewer_;
  // Leaving a popup clears its hot item, except a submenu item while a submenu is open, so the
  // path to that submenu stays marked as the mouse crosses over.
  const bool keepsOpenSubmenu = poppedViewer_ != nullptr && candidate != nullptr &&
                                (candidate->Item()->ItemStyle() & tsSubmenu) != 0;
  if (InPopup && wasInside && !inside && !MouseCaptured && !keepsOpenSubmenu) candidate = nullptr;
  // The pointer belongs to the caller, so it is set only for the length of the SetHotViewer call.
  trackedPoint_ = inside ? ScreenPoint : nullptr;
  SetHotViewer(candidate, true);
  trackedPoint_ = nullptr;
  if (!modal || !inside) return;
  const Integer height = hostControl_->ClientHeight();
  const bool upZone = UpArrowShown && client.Y < kScrollZone;
  // With a client height of 200 the lower zone starts at Y = 181.
  const bool downZone = DownArrowShown && client.Y >= height - kScrollZone;
  DisarmTimer(upZone ? tkScrollDown : tkScrollUp);
  if (!upZone) DisarmTimer(tkScrollUp);
  if (!downZone) DisarmTimer(tkScrollDown);
  // A timer already running is left alone, so moves within the zone do not arm it again.
  if (upZone && !ActiveTimers().Contains(tkScrollUp)) ArmTimer(tkScrollUp, kScrollInterval);
  if (downZone && !ActiveTimers().Contains(tkScrollDown)) ArmTimer(tkScrollDown, kScrollInterval);
}

// X and Y count from the viewer's top left corner. MouseDownOnMenu is only ever set here, never
// cleared, so the caller resets it before each press.
void TrpTBItemViewer::HandleMouseDown(TShiftState Shift, Integer X, Integer Y, bool& MouseDownOnMenu) {
  TrpTBView* view = View();
  if (!Item()->Enabled()) {
    if (view->TopLevel()) view->QueueCancel();
    return;
  }
  if (!PointInButtonPart(X, Y)) {
    // Read before OpenPopup changes it: a press on a top-level item whose popup was already open
    // is remembered, and HandleMouseUp then closes the menu.
    TrpTBItemViewer* wasPopped = view->PoppedViewer();
    view->OpenPopup(false);
    if (view->PoppedViewer() == nullptr) return;
    if (wasPopped == this && view->TopLevel()) MouseDownOnMenu = true;
    if (Shift.Contains(ssDouble) && (Item()->ItemStyle() & tsSplitButton) == 0 && view->PoppedView() != nullptr)
      view->PoppedView()->ExecuteDefaultItem();
    return;
  }
  // Items without the toolbar style do nothing on the press; they act on the release.
  if (!UsesToolbarStyle()) return;
  view->DismissPopups();
  view->CaptureMouse();
  view->InvalidateViewer(this);
}

void TrpTBItemViewer::HandleMouseUp(Integer X, Integer Y, bool MouseWasDownOnMenu) {
  TrpTBView* view = View();
  // Must be read before ReleaseMouse, which clears the flag.
  const bool wasCaptured = view->MouseCaptured;
  view->ReleaseMouse();
  const bool topLevel = view->TopLevel();
  const TrpTBItemStyle style = Item()->ItemStyle();
  if (view->MouseOnHot && Item()->Enabled() && (style & tsClickThrough) == 0) {
    if ((style & tsSubmenu) != 0 && !PointInButtonPart(X, Y)) {
      if (MouseWasDownOnMenu && topLevel) view->QueueCancel();
    } else if (wasCaptured || !UsesToolbarStyle()) {
      // A toolbar button fires only if the press began on it and captured the mouse. A menu item
      // needs no press of its own, so press, drag and release works.
      Trigger(true);
    }
    return;
  }
  if (topLevel) view->QueueCancel();
}

// --- executing and keys ---

void TrpTBView::ExecuteHot(bool Allow) {
  // A submenu comes first: only when OpenPopup leaves nothing popped is the item itself triggered.
  // A split button skips that step and triggers directly. No hot item, a disabled one or one that
  // can't be selected cancels the menu.
  TrpTBItemViewer* hot = hotViewer_;
  if (hot != nullptr && hot->Item()->Enabled()) {
    if ((hot->Item()->ItemStyle() & tsSplitButton) == 0) {
      OpenPopup(true);
      if (poppedViewer_ != nullptr) return;
    }
    if ((hot->Item()->ItemStyle() & tsSelectable) != 0) {
      hot->Trigger(Allow);
      return;
    }
  }
  QueueCancel();
}

TrpTBItemViewer* TrpTBView::StepSelectable(TrpTBItemViewer* From, bool Forward) {
  ValidateLayout();
  const Integer count = ViewerCount();
  if (count == 0) return nullptr;
  // Starting just outside the range makes the first step land on an end: with 5 viewers and no
  // From, forward gives 0 and backward (5 - 1 + 5) % 5 = 4.
  const Integer start = From != nullptr ? IndexOfViewer(From) : (Forward ? -1 : count);
  Integer index = start;
  // The last of the count steps is From itself, so a lone selectable viewer is found again.
  // Disabled items are not passed over.
  for (Integer step = 0; step < count; ++step) {
    index = Forward ? (index + 1) % count : (index - 1 + count) % count;
    TrpTBItemViewer* viewer = Viewers(index);
    if (Reachable(viewer) && viewer->Item()->Visible() && (viewer->Item()->ItemStyle() & tsSelectable) != 0)
      return viewer;
  }
  return nullptr;
}

void TrpTBView::SelectNext(bool Forward) {
  SetHot(StepSelectable(hotViewer_, Forward));
  ScrollHotIntoView();
}

void TrpTBView::HandleViewKey(Word& Key, TShiftState Shift) {
  TrpTBView* toolbar = NearestToolbar(this);
  // False as well when the chain has no toolbar, which is what guards the uses of toolbar below.
  const bool toolbarHorizontal = toolbar != nullptr && toolbar->Axis != vaVertical;
  switch (Key) {
    case VK_TAB: SelectNext(!Shift.Contains(ssShift)); break;
    case VK_RETURN: ExecuteHot(true); break;
    case VK_ESCAPE:
      // Escape closes one level at a time; only the root view ends the menu.
      if (upperView_ != nullptr) upperView_->DismissPopups();
      else QueueCancel();
      break;
    case VK_MENU:
    case VK_F10: QueueCancel(); break;
    case VK_HOME:
    case VK_END:
      SetHot(StepSelectable(nullptr, Key == VK_HOME));
      ScrollHotIntoView();
      break;
    case VK_LEFT:
    case VK_RIGHT:
      if (toolbar == this && Axis == vaVertical) {
        OpenPopup(true);
      } else if (Key == VK_LEFT) {
        // Left moves along the toolbar from the bar or its first popup; deeper popups just close
        // back to the view above.
        if (toolbarHorizontal && (toolbar == this || upperView_ == toolbar)) toolbar->SelectNext(false);
        else if (toolbarHorizontal) upperView_->ClosePoppedChain();
        else if (upperView_ != nullptr) upperView_->DismissPopups();
      } else {
        if (toolbar != this) {
          OpenPopup(true);
          // Right moves on to the next toolbar item only when the hot item had no submenu to open.
          if (poppedViewer_ != nullptr) break;
        }
        if (toolbarHorizontal) toolbar->SelectNext(true);
      }
      break;
    case VK_UP:
    case VK_DOWN:
      if (toolbar == this && Axis != vaVertical) OpenPopup(true);
      else SelectNext(Key == VK_DOWN);
      break;
    case VK_F1: ShowSelectedHelp(); break;
    default: return;
  }
  // Zero marks the key as used: the modal loop then skips TranslateMessage, so no character
  // follows to start an accelerator search or a beep.
  Key = 0;
}

void TrpTBView::ShowSelectedHelp() {
  // An item without a help context takes that of the nearest hot item above it in the chain.
  for (TrpTBView* view = this; view != nullptr; view = view->upperView_) {
    if (view->hotViewer_ != nullptr && view->hotViewer_->Item()->HelpContext != 0) {
      QueueHelp(view->hotViewer_->Item()->HelpContext);
      return;
    }
  }
}

// --- accelerators ---

TrpTBItemViewer* TrpTBView::FindAccelViewer(TrpTBItemViewer* From, char Character, bool PrimaryOnly, bool& Unique) {
  ValidateLayout();
  Unique = false;
  const Integer count = ViewerCount();
  if (count == 0) return nullptr;
  auto search = [&](Integer AfterIndex, bool Primary, bool Enabled) -> TrpTBItemViewer* {
    for (Integer step = 1; step <= count; ++step) {
      TrpTBItemViewer* viewer = Viewers((AfterIndex + step) % count);
      TrpTBCustomItem* item = viewer->Item();
      if (!Reachable(viewer) || (item->ItemStyle() & tsSelectable) == 0 || !item->Visible() ||
          item->Enabled() != Enabled || !viewer->ShowsCaption() || viewer->Caption().empty())
        continue;
      const char accel = AccelOf(viewer, Primary);
      if (accel != '\0' && SameLetter(accel, Character)) return viewer;
    }
    return nullptr;
  };
  // Without a From the search begins at index 0, since (count - 1 + 1) % count is 0.
  const Integer fromIndex = From != nullptr ? IndexOfViewer(From) : count - 1;
  for (bool primary : {true, false}) {
    if (!primary && PrimaryOnly) break;
    // Explicit accelerators win over first letters, and within each kind enabled items win over
    // disabled ones.
    for (bool enabled : {true, false}) {
      TrpTBItemViewer* match = search(fromIndex, primary, enabled);
      if (match == nullptr) continue;
      // Searching on from the match returns to it only if no other viewer fits. With matches at 1
      // and 4 and 1 hot, the key picks 4, the next search finds 1, and Unique is false, so
      // repeated presses cycle.
      Unique = !enabled || search(IndexOfViewer(match), primary, enabled) == match;
      return match;
    }
  }
  return nullptr;
}

// --- popup scrolling ---

void TrpTBView::ScrollBy(bool Down) {
  ValidateLayout();
  bool found = false;
  Integer edge = 0;
  for (const auto& viewer : viewers_) {
    // Separators are passed over, so a step stops at the edge of a real item.
    if (!viewer->ScrolledOut || IsSeparatorViewer(viewer.get())) continue;
    const TRect& r = viewer->Bounds;
    if (Down && r.Bottom > HeightLimit - kScrollZone && (!found || r.Bottom < edge)) edge = r.Bottom, found = true;
    if (!Down && r.Top < kScrollZone && (!found || r.Top > edge)) edge = r.Top, found = true;
  }
  if (!found) return;
  // Moves just far enough to clear the nearest cut-off item from the arrow zone: with HeightLimit
  // 300 and a Bottom of 295, ScrollPos grows by 295 + 19 - 300 = 14.
  ScrollPos += Down ? edge + kScrollZone - HeightLimit : edge - kScrollZone;
  UpdateLayout();
}

void TrpTBView::ScrollHotIntoView() {
  ValidateLayout();
  if (hotViewer_ == nullptr || !hotViewer_->ScrolledOut) return;
  const TRect& r = hotViewer_->Bounds;
  if (r.Top >= kScrollZone) {
    if (r.Bottom <= HeightLimit - kScrollZone) return;
    ScrollPos += r.Bottom + kScrollZone - HeightLimit;
  } else {
    // The item lies too high: a Top of -30 takes 49 off ScrollPos, putting it right below the
    // upper arrow.
    ScrollPos -= kScrollZone - r.Top;
  }
  UpdateLayout();
}
