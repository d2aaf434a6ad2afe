/*
 * Helpers shared by the container controls: rectangle arithmetic, frame and shadow painting,
 * window regions, tests of which control a window belongs to, and a few process-wide switches. The
 * geometry and painting functions work only from their arguments. The window tests call one
 * another: a control owns its own window, the windows under it and, through the visible-popup
 * list, those of popups opened from it. The disabling of windows and the activation lock count
 * their callers in one shared state object, so each call that enters must be paired with one that
 * leaves.
 */
#include "controls/foundation/container/kx_container_routines.h"

#include <memory>
#include <vector>

#include "controls/foundation/container/kx_container.h"
#include "controls/foundation/container/kx_container_style.h"
#include "controls/foundation/container/kx_custom_popup_window.h"
#include "controls/foundation/container/kx_popup_hooks.h"
#include "controls/foundation/container/kx_popup_list.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/controls/kx_control_scroll_bar.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/os/locale/collation.h"
#include "platform/os/locale/locale_constants.h"
#include "platform/os/system/thread.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_region.h"
#include "platform/user/windows/window_tree.h"

namespace {

// The counters hold open calls, not flags. disabledWindows is set only between an outermost
// DisableProcessWindows that asked for disabling and its matching ReenableProcessWindows.
struct ContainerUnitState {
  TkxStyleController* defaultStyleController = nullptr;
  bool scrollBarEmulation = false;
  Integer activationLocks = 0;
  std::unique_ptr<std::vector<HWND>> disabledWindows;
  Integer disableNesting = 0;
  bool toggling = false;
};

// A function-local static is built on first use, so the state exists even if another file's static
// initializer asks for it before the unit starts.
ContainerUnitState& ContainerUnit() {
  static ContainerUnitState state;
  return state;
}

// The strips of the frame between Outer and Inner: left and right full height, top and bottom
// between them.
void ForEachFrameStrip(const TRect& Outer, const TRect& Inner, auto&& Strip) {
  // The strips don't overlap, so no pixel is handled twice. With Outer (0, 0, 10, 8) and Inner (2,
  // 2, 8, 6) they cover 16 + 12 + 16 + 12 = 56 pixels, which is 80 less the inner 24.
  Strip(TRect{Outer.Left, Outer.Top, Inner.Left, Outer.Bottom});
  Strip(TRect{Inner.Left, Outer.Top, Inner.Right, Inner.Top});
  Strip(TRect{Inner.Right, Outer.Top, Outer.Right, Outer.Bottom});
  Strip(TRect{Inner.Left, Inner.Bottom, Inner.Right, Outer.Bottom});
}

// Listed popups count as part of the control they were opened from: every listed popup whose
// owner is the control, and for a popup every other listed popup whose owner sits on it.
bool IsWindowOfPopupOpenedFrom(TWinControl* Control, HWND Wnd) {
  const auto* list = GetVisiblePopupList();
  if (list == nullptr) return false;
  auto* self = dynamic_cast<TkxCustomPopupWindow*>(Control);
  for (TkxCustomPopupWindow* popup : *list) {
    // Skipping the control itself matters when a popup's owner sits on that same popup: the test
    // below would otherwise call itself without end.
    if (popup == Control || popup->AttachedControl() == nullptr) continue;
    const bool openedFrom =
        popup->AttachedControl() == Control || (self != nullptr && GetParentForm(popup->AttachedControl()) == self);
    // Asking with descendants comes back to this function for the popup, so a popup opened from a
    // popup is followed as well.
    if (openedFrom && ControlOwnsWindow(popup, Wnd, true)) return true;
  }
  return false;
}

BOOL CollectProcessWindow(HWND Wnd, LPARAM Param) {
  auto* list = reinterpret_cast<std::vector<HWND>*>(Param);
  DWORD process = 0;
  GetWindowThreadProcessId(Wnd, &process);
  // Only windows enabled now are recorded, so one that was already disabled stays disabled when
  // the list is enabled again.
  if (process == GetCurrentProcessId() && IsWindowEnabled(Wnd)) list->push_back(Wnd);
  // TRUE keeps EnumWindows going, also after a window that was passed over.
  return TRUE;
}

}  // namespace

// --- Geometry and drawing ---

Integer GetContainerBorderWidth(TkxContainerBorderStyle ABorderStyle) {
  // Indexed by the ordinal of the border style, so the entries must keep the order of the
  // enumeration: cbsThick has ordinal 2 and gives 2, cbsOffice11 has ordinal 6 and gives 1.
  static constexpr Integer kWidths[] = {0, 1, 2, 2, 2, 1, 1};
  return kWidths[ABorderStyle];
}

TRect ContainerBorderExtent(const TkxBorderExtentInput& Input) {
  TRect extent{};
  // A transparent border takes its 2 pixels even when NoBorder is set; a native one takes them
  // only when there is a border.
  if (Input.TransparentBorder || (!Input.NoBorder && Input.Native)) {
    extent = TRect{2, 2, 2, 2};
  } else if (!Input.NoBorder) {
    const Integer w = Input.BorderWidth;
    const TkxBorders edges = Input.Edges;
    extent = TRect{edges.Contains(bLeft) ? w : 0, edges.Contains(bTop) ? w : 0, edges.Contains(bRight) ? w : 0,
                   edges.Contains(bBottom) ? w : 0};
  }
  // Added whatever the border gave. Width 1 on the left and top edges with a shadow gives (1, 1,
  // 3, 3); no border with a shadow gives (0, 0, 3, 3).
  if (Input.Shadow) {
    extent.Right += kxContainerShadowSize;
    extent.Bottom += kxContainerShadowSize;
  }
  return extent;
}

// For R (10, 10, 20, 20), W 2 and the left and top edges the result is (8, 8, 20, 20).
TRect GrowRectOnEdges(const TRect& R, Integer W, TkxBorders Edges) {
  TRect result = R;
  if (Edges.Contains(bLeft)) result.Left -= W;
  if (Edges.Contains(bTop)) result.Top -= W;
  if (Edges.Contains(bRight)) result.Right += W;
  if (Edges.Contains(bBottom)) result.Bottom += W;
  return result;
}

// The counterpart of GrowRectOnEdges: the same input gives (10, 10, 18, 18). W isn't limited to
// the size of R, so a large W can turn the sides past each other.
TRect ShrinkRectOnMissingEdges(const TRect& R, Integer W, TkxBorders Edges) {
  TRect result = R;
  if (!Edges.Contains(bLeft)) result.Left += W;
  if (!Edges.Contains(bTop)) result.Top += W;
  if (!Edges.Contains(bRight)) result.Right -= W;
  if (!Edges.Contains(bBottom)) result.Bottom -= W;
  return result;
}

TRect GetControlLocalRect(const TControl* Control) { return TRect{0, 0, Control->Width(), Control->Height()}; }

// For R (0, 0, 20, 10) the strips are (3, 10, 20, 13) and (20, 3, 23, 13). The right one includes
// the bottom corner and the lower one stops at R.Right, so they meet without overlapping.
// Excluding both from the clip keeps later painting on this canvas off the shadow.
void PaintContainerShadow(TkxCanvas& Canvas, const TRect& R) {
  constexpr Integer S = kxContainerShadowSize;
  const TRect below{R.Left + S, R.Bottom, R.Right, R.Bottom + S};
  Canvas.FillSolidRect(below, kxContainerShadowColor);
  Canvas.ExcludeClipRect(below);
  const TRect right{R.Right, R.Top + S, R.Right + S, R.Bottom + S};
  Canvas.FillSolidRect(right, kxContainerShadowColor);
  Canvas.ExcludeClipRect(right);
}

void FillRectFrame(TkxCanvas& Canvas, const TRect& Outer, const TRect& Inner, TColor AColor) {
  // Outer is tested first, so two empty rectangles paint nothing instead of reaching the fill of
  // the whole Outer.
  if (IsRectEmpty(&Outer) || Outer == Inner) return;
  if (IsRectEmpty(&Inner)) return Canvas.FillSolidRect(Outer, AColor);
  ForEachFrameStrip(Outer, Inner, [&](const TRect& strip) { Canvas.FillSolidRect(strip, AColor); });
}

void InvalidateRectExceptInner(HWND Wnd, const TRect& Outer, const TRect& Inner, bool Erase) {
  if (IsRectEmpty(&Inner)) {
    InvalidateRect(Wnd, &Outer, Erase ? TRUE : FALSE);
    return;
  }
  ForEachFrameStrip(Outer, Inner, [&](const TRect& strip) { InvalidateRect(Wnd, &strip, Erase ? TRUE : FALSE); });
}

void InvalidateControlRect(TWinControl* Control, const TRect& R, bool Erase) {
  // Without the test a null window could reach InvalidateRect, which takes null to mean every
  // window on the screen.
  if (Control->HandleAllocated()) InvalidateRect(Control->WindowHandle(), &R, Erase ? TRUE : FALSE);
}

void AssignFont(TFont* ADest, TFont* ASource) { ADest->Assign(ASource); }

Integer MouseButtonToContainerButton(TMouseButton Button) {
  switch (Button) {
    case mbLeft: return 1;
    case mbRight: return 2;
    case mbMiddle: return 3;
  }
  return 0;
}

TShiftState GetCurrentShiftState() { return CurrentShiftState(); }

TPoint ReadCursorScreenPos() {
  TPoint p{};
  GetCursorPos(&p);
  return p;
}

bool AreStringsEqual(const std::string& S1, const std::string& S2, bool CaseSensitive) {
  // Lengths are passed, so the texts needn't end at a null byte. CompareStringA returns 0 on
  // failure, which differs from CSTR_EQUAL, so a failed comparison counts as unequal.
  if (CaseSensitive)
    return CompareStringA(LOCALE_USER_DEFAULT, 0, S1.data(), Integer(S1.size()), S2.data(), Integer(S2.size())) ==
           CSTR_EQUAL;
  return AnsiUpperCase(S1) == AnsiUpperCase(S2);
}

// --- Regions ---

HRGN CreateContainerShapeRegion(const TRect& R, bool NoRegion, bool AShadow, const TRect& AExclude) {
  // The caller owns the returned region and must delete it or hand it to a window.
  if (NoRegion) return nullptr;
  HRGN region = CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom);
  // The union leaves two corners open: for R (0, 0, 20, 10) the shadow copy is (3, 3, 23, 13), so
  // (20, 0, 23, 3) and (0, 10, 3, 13) stay outside the shape.
  if (AShadow) {
    HRGN shadow = CreateRectRgn(R.Left + kxContainerShadowSize, R.Top + kxContainerShadowSize,
                                R.Right + kxContainerShadowSize, R.Bottom + kxContainerShadowSize);
    CombineRgn(region, region, shadow, RGN_OR);
    DeleteObject(shadow);
  }
  // Cut out last, so that the exclusion also removes the part of the shadow it covers.
  if (!IsRectEmpty(&AExclude)) {
    HRGN excluded = CreateRectRgn(AExclude.Left, AExclude.Top, AExclude.Right, AExclude.Bottom);
    CombineRgn(region, region, excluded, RGN_DIFF);
    DeleteObject(excluded);
  }
  return region;
}

void UpdateWindowShapeRegion(HWND Wnd, const TRect& R, bool NoRegion, const TRect& AExclude, bool AShadow) {
  HRGN region = CreateContainerShapeRegion(R, NoRegion, AShadow, AExclude);
  // GetWindowRgn copies into a region that must already exist, hence the empty one made here.
  HRGN current = CreateRectRgn(0, 0, 0, 0);
  const int kind = GetWindowRgn(Wnd, current);
  // ERROR is also the answer for a window that has no region, so it's treated like an empty one.
  const bool hasCurrent = kind != ERROR && kind != NULLREGION;
  bool set = false;
  if (region != nullptr || hasCurrent) {
    const bool differ = region == nullptr || !hasCurrent || !EqualRgn(region, current);
    if (differ) {
      // A null region takes the window's shape away. After a successful call the system owns the
      // region, which is why set keeps it from being deleted below.
      SetWindowRgn(Wnd, region, TRUE);
      set = true;
    }
  }
  if (!set && region != nullptr) DeleteObject(region);
  DeleteObject(current);
}

void ApplyWindowClip(TWinControl* Control, const TkxInnerControlClip& Clip) {
  // The region isn't deleted here, because the window takes it over in the call below.
  HRGN region = Clip.Empty ? nullptr : CreateRectRgn(Clip.Rect.Left, Clip.Rect.Top, Clip.Rect.Right, Clip.Rect.Bottom);
  SetWindowRgn(Control->Handle(), region, TRUE);
}

// --- Windows and focus ---

TkxContainer* GetContainerOfControl(TControl* Control) {
  // A null Control fails both casts and gives null.
  if (auto* container = dynamic_cast<TkxContainer*>(Control)) return container;
  if (auto* inner = dynamic_cast<IkxContainerInnerControl*>(Control)) return inner->GetInnerControlContainer();
  return nullptr;
}

// ControlOwnsWindow and IsDescendantWindowOfControl call each other to walk down the control tree;
// the control's own window is tested here, the levels below it there.
bool ControlOwnsWindow(TWinControl* Control, HWND Wnd, bool IncludeDescendants) {
  if (Control == nullptr) return false;
  if (Control->HandleAllocated() && Control->WindowHandle() == Wnd) return true;
  return IncludeDescendants && IsDescendantWindowOfControl(Control, Wnd);
}

bool IsControlWindow(TWinControl* Control, HWND Wnd) { return ControlOwnsWindow(Control, Wnd, false); }

bool IsDescendantWindowOfControl(TWinControl* Control, HWND Wnd) {
  // The control's own window doesn't count as its descendant, and a control without a window has
  // none.
  if (Control == nullptr || Wnd == nullptr || !Control->HandleAllocated() || Control->WindowHandle() == Wnd)
    return false;
  // The system's window tree answers the common case. The loop after it also finds popups opened
  // from child controls, and child controls whose windows lie elsewhere in the window tree.
  if (IsChild(Control->WindowHandle(), Wnd)) return true;
  for (Integer i = 0; i < Control->ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(Control->Controls(i));
    if (child != nullptr && ControlOwnsWindow(child, Wnd, true)) return true;
  }
  return IsWindowOfPopupOpenedFrom(Control, Wnd);
}

bool IsWindowOfControlForm(TWinControl* Control, HWND Wnd) {
  if (Control == nullptr) return false;
  TCustomForm* form = GetParentForm(Control);
  if (form == nullptr) return false;
  if (ControlOwnsWindow(form, Wnd, true)) return true;
  if (form->Parent() != nullptr || !form->HandleAllocated()) return false;
  HWND top = form->WindowHandle();
  // GetParent also returns the owner of a top-level window; the IsChild test ends the climb there,
  // so only real embedding counts. If the form's window lies in A and A in B, top ends as B.
  for (HWND parent = GetParent(top); parent != nullptr && IsChild(parent, top); parent = GetParent(parent))
    top = parent;
  // top still being the form's own window means it isn't embedded, and that window was already
  // tested above.
  return top != form->WindowHandle() && (Wnd == top || IsChild(top, Wnd));
}

HWND FindTopLevelAncestorWindow(HWND Wnd) {
  // The walk starts with Wnd itself, so a window without the child style is its own answer, and a
  // null Wnd gives null.
  for (HWND w = Wnd; w != nullptr; w = GetParent(w))
    if (!HasChildWindowStyle(w)) return w;
  return nullptr;
}

HWND ResolvePopupOwnerWindow(HWND Wnd) {
  if (IsVisiblePopupListEmpty()) return Wnd;
  for (HWND window = Wnd; window != nullptr; window = GetParent(window))
    if (auto* popup = dynamic_cast<TkxCustomPopupWindow*>(FindControl(window))) {
      // The first popup met decides. The search doesn't go on to the popup's own owner chain, and
      // an owner without a window gives back Wnd.
      TWinControl* owner = popup->AttachedControl();
      return owner != nullptr && owner->HandleAllocated() ? owner->WindowHandle() : Wnd;
    }
  return Wnd;
}

bool IsControlWindowShown(TWinControl* Control) {
  // IsWindowVisible also looks at the parent windows, so a control on a hidden parent counts as
  // not shown.
  return Control->HandleAllocated() && IsWindowVisible(Control->WindowHandle());
}

bool QueryScrollBarInfo(HWND Wnd, LONG ObjectId, SCROLLBARINFO& Info) {
  Info = SCROLLBARINFO{};
  // GetScrollBarInfo fails unless cbSize is filled in beforehand.
  Info.cbSize = sizeof(SCROLLBARINFO);
  return GetScrollBarInfo(Wnd, ObjectId, &Info) != FALSE;
}

TRect GetInnerSizeGripRect(TWinControl* AInner) {
  auto* protocol = dynamic_cast<IkxContainerInnerControl*>(AInner);
  TkxContainer* container = protocol != nullptr ? protocol->GetInnerControlContainer() : nullptr;
  if (container == nullptr || container->HScrollBar() == nullptr || container->VScrollBar() == nullptr ||
      !container->HScrollBar()->Visible() || !container->VScrollBar()->Visible() || !AInner->HandleAllocated())
    return TRect{};
  TkxControlScrollBar* h = container->HScrollBar();
  TkxControlScrollBar* v = container->VScrollBar();
  // The corner takes its x from the vertical bar and its y from the horizontal one. With v at Left
  // 180, h at Top 100, the container's client origin at (500, 300) and the inner window at (502,
  // 302), the corner is (680, 400) on the screen and (178, 98) in the inner window.
  const TPoint corner = container->ClientToScreen(TPoint{v->Left(), h->Top()});
  TRect window{};
  GetWindowRect(AInner->WindowHandle(), &window);
  const TPoint at{corner.X - window.Left, corner.Y - window.Top};
  return Bounds(at.X, at.Y, v->Width(), h->Height());
}

bool CanUseNativeTheme(bool NativeStyle, ThemedObjectType AThemedObjectType) {
  // The theme is opened only when native style is wanted.
  return NativeStyle && OpenThemeOfType(AThemedObjectType) != nullptr;
}

bool IsScrollBarEmulationEnabled() { return ContainerUnit().scrollBarEmulation; }

void EnableScrollBarEmulation() { ContainerUnit().scrollBarEmulation = true; }

// --- Process-wide window disabling ---

void DisableProcessWindows(bool ANeedDisable) {
  ContainerUnitState& state = ContainerUnit();
  // Calls that ask for no disabling are counted too, and only the outermost one decides: an outer
  // false followed by a nested true disables nothing.
  if (state.disableNesting++ != 0 || !ANeedDisable) return;
  // EnableWindow sends messages before it returns; handlers that run meanwhile can tell through
  // IsTogglingProcessWindows where the change comes from.
  const ScopedValue<bool> toggling(state.toggling, true);
  state.disabledWindows = std::make_unique<std::vector<HWND>>();
  EnumWindows(&CollectProcessWindow, reinterpret_cast<LPARAM>(state.disabledWindows.get()));
  for (HWND window : *state.disabledWindows) EnableWindow(window, FALSE);
}

void ReenableProcessWindows() {
  ContainerUnitState& state = ContainerUnit();
  // A call without a matching DisableProcessWindows is ignored, so the count can't fall below
  // zero.
  if (state.disableNesting == 0 || --state.disableNesting != 0) return;
  // Taken out of the state first: the count is already zero, so a handler that disables windows
  // again during the loop starts a list of its own.
  std::unique_ptr<std::vector<HWND>> list = std::move(state.disabledWindows);
  if (list == nullptr) return;
  const ScopedValue<bool> toggling(state.toggling, true);
  for (HWND window : *list)
    if (IsWindow(window)) EnableWindow(window, TRUE);
}

bool IsTogglingProcessWindows() { return ContainerUnit().toggling; }

// --- Activation lock and queued messages ---

void LockActivationMessages(bool Lock) { ContainerUnit().activationLocks += Lock ? 1 : -1; }

bool AreActivationMessagesLocked() { return ContainerUnit().activationLocks != 0; }

bool RemovePendingMessages(HWND Wnd, UINT MsgMin, UINT MsgMax, bool All) {
  bool removed = false;
  MSG message{};
  while (PeekMessageA(&message, Wnd, MsgMin, MsgMax, PM_REMOVE)) {
    // PeekMessageA returns WM_QUIT whatever the range asked for. It is posted again so the main
    // loop still ends, and the loop stops because it would otherwise fetch that same message over
    // and over.
    if (message.message == WM_QUIT) {
      PostQuitMessage(int(message.wParam));
      break;
    }
    removed = true;
    if (!All) break;
  }
  return removed;
}

// --- Default style controller and the unit ---

TkxStyleController* GetUnitDefaultStyleController() { return ContainerUnit().defaultStyleController; }

// Only the pointer is kept; nothing here deletes the controller.
void SetUnitDefaultStyleController(TkxStyleController* Controller) { ContainerUnit().defaultStyleController = Controller; }

namespace {

void InitializeContainerUnit() {
  EnableScrollBarEmulation();
  RegisterClass(TkxStyleController::StaticClass());
  CreateVisiblePopupList();
  InstallPopupHooks();
}

// Only the emulation switch is reset in the shared state; the default controller and the counters
// stay as they are.
void FinalizeContainerUnit() {
  RemovePopupHooks();
  FreeVisiblePopupList();
  UnRegisterClass(TkxStyleController::StaticClass());
  ContainerUnit().scrollBarEmulation = false;
}

}  // namespace

const Unit kxContainerUnit = {"kxContainer", InitializeContainerUnit, FinalizeContainerUnit};
