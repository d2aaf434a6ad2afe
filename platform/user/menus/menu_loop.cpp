/*
 * Runs a popup menu modally on the calling thread until a command is chosen or the menu is
 * dismissed. Run opens the root popup, captures the mouse and repeats Step, which takes one
 * message at a time and hands it to the keyboard, mouse or timer handlers. Those handlers work on
 * a shared stack of popups, where level 0 is the root and the last entry is the innermost, and
 * they finish by setting ended_, with chosen_ set first when a command was picked. Menus are
 * looked up again by handle as needed, because the owner is notified along the way and may change
 * them.
 */
#include "platform/user/menus/menu_loop.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/gdi/text/prefix_text.h"
#include "platform/user/system/backend.h"
#include "platform/user/input/capture.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/menus/menu.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/messages/timers.h"
#include "platform/user/menus/track_popup_menu.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_tree.h"

namespace user {

// One level of the stack. It is held through unique_ptr, so its address stays the same when
// further popups are pushed and references to it survive the opening of a sub-menu.
struct MenuLoop::Popup {
  PopupMenuView view;
  int parentPosition = 0;   // the item of the parent popup that opened it (0 for the root)
  HWND window = nullptr;
  TRect rect{};             // the window's screen rectangle
};

namespace {

constexpr UINT_PTR kShowTimer = 1;
// Sent in the flags word of the last WM_MENUSELECT, together with a null menu, which is how the
// platform tells an owner that the menu has closed.
constexpr WORD kMenuClosed = 0xFFFF;

// Loops on one thread nest: each remembers the one before it in previous_ and puts it back when
// destroyed, so they must be destroyed in reverse order of creation.
thread_local MenuLoop* currentLoop = nullptr;

// The mnemonic after the first single "&" ("&&" is a plain ampersand), folded to upper case.
std::optional<unsigned char> Mnemonic(std::string_view text) {
  const std::optional<char> key = gdi::AcceleratorOf(text);
  if (!key) return std::nullopt;
  // The inner cast matters: toupper is undefined for a negative char, which letters beyond ASCII
  // can be.
  return static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(*key)));
}

// Separators are skipped by the highlight, while disabled items can be highlighted but not
// activated; hence two separate tests.
bool Selectable(const MenuItem& item) { return !(item.type & MFT_SEPARATOR); }
bool Enabled(const MenuItem& item) { return !(item.state & MFS_GRAYED); }

bool IsMouseMessage(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

bool IsMenuButtonDown(UINT m) {
  return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
         m == WM_RBUTTONDBLCLK || m == WM_NCLBUTTONDOWN || m == WM_NCRBUTTONDOWN || m == WM_NCMBUTTONDOWN;
}

// The mouse message's point on the screen (client messages carry client coordinates).
TPoint ScreenPoint(const MSG& m) {
  // The signed macros keep negative coordinates, which occur left of or above the primary monitor
  // and outside the capturing window.
  TPoint point{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
  if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ClientToScreen(m.hwnd, &point);
  return point;
}

UINT ShowDelay() {
  // The preset delay stands if the setting cannot be read, and a negative value becomes 0.
  int delay = 400;
  SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &delay, 0);
  return UINT(std::max(delay, 0));
}

}  // namespace

MenuLoop::MenuLoop(HWND owner, UINT flags) : owner_(owner), flags_(flags), previous_(currentLoop) { currentLoop = this; }

MenuLoop::~MenuLoop() {
  CloseFrom(0);
  currentLoop = previous_;
}

MenuLoop* MenuLoop::Current() { return currentLoop; }

HWND MenuLoop::InnermostWindow() const { return popups_.empty() ? nullptr : popups_.back()->window; }

// Answers from the layout made when the popup opened, not from the menu's present items. An item
// at (3, 3) in a popup at (100, 200) gives a corner of (103, 203). `rect` is left untouched when
// the answer is false.
bool MenuLoop::ItemRect(HMENU menu, UINT position, TRect* rect) const {
  for (const auto& popup : popups_) {
    if (popup->view.menu != menu || position >= popup->view.layout.items.size()) continue;
    const TRect& item = popup->view.layout.items[position];
    *rect = TRect{item.Left + popup->rect.Left, item.Top + popup->rect.Top, item.Right + popup->rect.Left,
                  item.Bottom + popup->rect.Top};
    return true;
  }
  return false;
}

// A suppressed notification answers 0, which OnChar treats like an owner that did not handle the
// character. WM_MEASUREITEM does not pass through here, so TPM_NONOTIFY does not hold it back.
LRESULT MenuLoop::Notify(UINT message, WPARAM wParam, LPARAM lParam) const {
  if ((flags_ & TPM_NONOTIFY) || !IsWindow(owner_)) return 0;
  return SendMessageA(owner_, message, wParam, lParam);
}

// The owner hears the opening and closing notifications in pairs even if the root popup cannot be
// opened; the result is then 0, as for a dismissed menu.
UINT MenuLoop::Run(HMENU menu, TPoint point, const TRect& exclude) {
  Notify(WM_ENTERMENULOOP, TRUE, 0);
  Notify(WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  if (Open(menu, 0, [&](TSize size) { return PopupMenuPlacement(point, size, flags_, exclude); })) {
    // Capture brings mouse messages from outside the popups to the loop as well, which is how a
    // click elsewhere can dismiss the menu.
    SetCapture(popups_.front()->window);
    while (!ended_) Step();
    // The root stays on the stack for the whole loop, since handlers close level 1 and deeper
    // only, so front() is valid here. Capture is released only if no other window has taken it
    // meanwhile.
    if (GetCapture() == popups_.front()->window) ReleaseCapture();
  }
  CloseFrom(0);
  Notify(WM_MENUSELECT, MAKEWPARAM(0, kMenuClosed), 0);
  Notify(WM_EXITMENULOOP, TRUE, 0);
  return chosen_;
}

bool MenuLoop::Open(HMENU menu, int parentPosition, const std::function<TRect(TSize)>& place) {
  // Sent before the menu is looked up, because owners commonly fill or change a menu in answer to
  // it. A menu still empty afterwards opens no popup.
  Notify(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(parentPosition, FALSE));
  const Menu* record = MenuTable::Instance().Find(menu);
  if (record == nullptr || record->items.empty()) return false;
  auto popup = std::make_unique<Popup>();
  popup->view = PopupMenuView{menu, owner_, &fonts_, LayoutPopupMenu(*record, owner_, fonts_), -1};
  popup->parentPosition = parentPosition;
  popup->rect = place(popup->view.layout.size);
  popup->window = CreateMenuWindow(popup->view, popup->rect);
  if (popup->window == nullptr) return false;
  // Pushed only once its window exists, so each entry on the stack has a window to invalidate,
  // time and destroy.
  popups_.push_back(std::move(popup));
  return true;
}

void MenuLoop::CloseFrom(std::size_t level) {
  // The pending hit indexes popups_ by level, so it must go before the popup it refers to does.
  if (pendingSubMenu_ && pendingSubMenu_->level >= level) pendingSubMenu_.reset();
  // Closes from the innermost outwards: with three popups open, CloseFrom(1) closes level 2, then
  // level 1, and leaves the root.
  while (popups_.size() > level) {
    const std::unique_ptr<Popup>& popup = popups_.back();
    KillTimer(popup->window, kShowTimer);
    DestroyWindow(popup->window);
    Notify(WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(popup->view.menu), 0);
    popups_.pop_back();
  }
}

// --- the loop ---

void MenuLoop::Step() {
  // Without its owner the menu has nobody to report to, so it is dismissed.
  if (!IsWindow(owner_)) return End();
  MSG message{};
  if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return Idle();
  // Any message ends the idle spell, so the next empty queue sends WM_ENTERIDLE again.
  idleSent_ = false;
  if (message.message == WM_QUIT) {   // left for the loop outside
    PostQuitMessage(int(message.wParam));
    return End();
  }
  // Message filter hooks see the message before the menu does, and a nonzero answer means it has
  // been dealt with.
  if (CallMsgFilterA(&message, MSGF_MENU)) return;
  if (!TakeInput(message)) DispatchMessageA(&message);
}

// Once per idle spell the owner hears WM_ENTERIDLE; after that the loop waits, unless nothing can
// ever arrive (no display delivers input and no sub-menu delay runs), when it ends dismissed.
void MenuLoop::Idle() {
  if (!idleSent_) {
    idleSent_ = true;
    Notify(WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(InnermostWindow()));
    // Returns rather than waiting, so that the next step checks the queue again for anything the
    // owner posted while handling WM_ENTERIDLE.
    return;
  }
  if (!CurrentBackend().HasEventSource() && !pendingSubMenu_) return End();
  WaitMessage();
}

// True means the menu consumed the message; on false, Step dispatches it to its window.
bool MenuLoop::TakeInput(MSG& message) {
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: OnKey(int(message.wParam), message); return true;
    case WM_CHAR:
    case WM_SYSCHAR: OnChar(static_cast<unsigned char>(message.wParam)); return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_DEADCHAR:
    // Key releases are swallowed too, as their presses went to the menu and not to the window with
    // the focus.
    case WM_SYSDEADCHAR: return true;
    case WM_TIMER:
      // The pending test has to come before popups_ is indexed with its level. Timers of other
      // windows, and a show timer left with nothing pending, are dispatched normally.
      if (message.wParam != kShowTimer || !pendingSubMenu_ || message.hwnd != popups_[pendingSubMenu_->level]->window)
        return false;
      OnShowTimer();
      return true;
    default:
      if (!IsMouseMessage(message.message)) return false;
      OnMouse(message);
      return true;
  }
}

// --- highlight, sub-menus, choosing ---

// The item at `index` of popup `level`, or nullptr when the owner has since destroyed the menu or
// removed the item.
const MenuItem* MenuLoop::ItemOf(std::size_t level, int index) const {
  const Menu* menu = MenuTable::Instance().Find(popups_[level]->view.menu);
  if (menu == nullptr || index < 0 || std::size_t(index) >= menu->items.size()) return nullptr;
  return &menu->items[std::size_t(index)];
}

void MenuLoop::Highlight(std::size_t level, int index, bool byMouse) {
  Popup& popup = *popups_[level];
  // Repeated mouse moves over one item therefore neither repaint nor send WM_MENUSELECT again.
  if (popup.view.highlighted == index) return;
  popup.view.highlighted = index;
  InvalidateRect(popup.window, nullptr, FALSE);
  const MenuItem* found = ItemOf(level, index);
  // An index of -1 ends here: the highlight is cleared on screen without a WM_MENUSELECT.
  if (found == nullptr) return;
  const MenuItem& item = *found;
  const bool opensMenu = item.subMenu != nullptr;
  // The flags share one WPARAM with the item, which leaves them 16 bits; higher type bits are cut
  // off.
  UINT flags = ((item.type | item.state) & 0xFFFF & ~MFT_RADIOCHECK) | MF_HILITE;
  if (opensMenu) flags |= MF_POPUP;
  if (byMouse) flags |= MF_MOUSESELECT;
  // The low word is a position for an item with a sub-menu and a command id otherwise: the third
  // item sends 2 if it opens a menu, but 101 if it is a command with id 101.
  Notify(WM_MENUSELECT, MAKEWPARAM(opensMenu ? index : int(item.id), flags), reinterpret_cast<LPARAM>(popup.view.menu));
}

// Opens the sub-menu of the highlighted item of popup `level` beside it.
bool MenuLoop::OpenSubMenu(std::size_t level, bool byKeyboard) {
  // However the sub-menu is opened, a delay still running must not open it a second time.
  pendingSubMenu_.reset();
  const Popup& popup = *popups_[level];
  const int index = popup.view.highlighted;
  const MenuItem* found = ItemOf(level, index);
  if (found == nullptr) return false;
  // The handle is copied because CloseFrom and Open notify the owner, who may change the menu and
  // leave `found` pointing at nothing; it is not used after them.
  const HMENU subMenu = found->subMenu;
  if (subMenu == nullptr || !Enabled(*found) || !IsMenu(subMenu)) return false;
  CloseFrom(level + 1);
  TRect item{};
  ItemRect(popup.view.menu, UINT(index), &item);
  const TRect parent = popup.rect;
  if (!Open(subMenu, index, [&](TSize size) { return SubMenuPlacement(parent, item, size); })) return false;
  // Top() is now the new popup. From the keyboard its first selectable item is highlighted; opened
  // by mouse, it starts with no highlight.
  if (byKeyboard) Highlight(Top(), NextSelectable(Top(), -1, 1), false);
  return true;
}

// Return, a mnemonic or a click on an item: opens its sub-menu or chooses its command.
void MenuLoop::Activate(std::size_t level, int index, bool byKeyboard) {
  const MenuItem* item = ItemOf(level, index);
  if (item == nullptr) return;
  if (item->subMenu != nullptr) {
    // A sub-menu that is already open is left as it is instead of being closed and opened again.
    if (!SubMenuOpenFrom(level, index)) OpenSubMenu(level, byKeyboard);
    return;
  }
  // A disabled item or a separator does nothing, and the menu stays open.
  if (!Selectable(*item) || !Enabled(*item)) return;
  chosen_ = item->id;
  End();
}

bool MenuLoop::SubMenuOpenFrom(std::size_t level, int index) const {
  // The first test also guards the index, since level + 1 exists only below the top.
  return level < Top() && popups_[level + 1]->parentPosition == index;
}

// The next item after `from` in direction `step` (wrapping) that is not a separator; -1 if none.
int MenuLoop::NextSelectable(std::size_t level, int from, int step) const {
  const Menu* menu = MenuTable::Instance().Find(popups_[level]->view.menu);
  if (menu == nullptr || menu->items.empty()) return -1;
  const int count = int(menu->items.size());
  // With no highlight the search starts just outside the list, so Down finds the first item and Up
  // the last. Adding count keeps the remainder from going negative: with 4 items, going up from 0
  // gives (0 - 1 + 4) % 4 = 3. After count steps the search is back at its start, so a lone
  // selectable item finds itself.
  int index = from < 0 ? (step > 0 ? -1 : count) : from;
  for (int n = 0; n < count; ++n) {
    index = (index + step + count) % count;
    if (Selectable(menu->items[std::size_t(index)])) return index;
  }
  return -1;
}

// --- keyboard ---

void MenuLoop::OnKey(int vk, MSG& message) {
  const std::size_t top = Top();
  const int current = popups_[top]->view.highlighted;
  switch (vk) {
    case VK_DOWN: return Highlight(top, NextSelectable(top, current, 1), false);
    case VK_UP: return Highlight(top, NextSelectable(top, current, -1), false);
    case VK_RIGHT: OpenSubMenu(top, true); return;
    case VK_LEFT:
      // Closing a level leaves the parent's highlight on the item that opened it, so the arrow
      // keys carry on from there.
      if (top > 0) CloseFrom(top);
      return;
    case VK_ESCAPE:
      if (top > 0) return CloseFrom(top);
      return End();
    case VK_RETURN: return Activate(top, current, true);
    case VK_MENU:
    case VK_F10: return End();
    // The translated character is posted and reaches OnChar through TakeInput in a later step.
    default: TranslateMessage(&message);   // the character, if any, picks an item by its mnemonic
  }
}

void MenuLoop::OnChar(unsigned char ch) {
  // Control characters, such as those from Ctrl with a letter, are dropped here so that they
  // neither reach the owner nor beep.
  if (ch < 0x20) return;
  const std::size_t top = Top();
  const Popup& popup = *popups_[top];
  const Menu* menu = MenuTable::Instance().Find(popup.view.menu);
  if (menu == nullptr) return;
  const unsigned char key = static_cast<unsigned char>(std::toupper(ch));
  std::vector<int> matches;
  for (std::size_t i = 0; i < menu->items.size(); ++i)
    if (Mnemonic(menu->items[i].text) == key) matches.push_back(int(i));
  if (matches.size() == 1) {
    Highlight(top, matches.front(), false);
    return Activate(top, matches.front(), true);
  }
  if (!matches.empty()) {   // several share the letter: each press moves to the next of them
    // `matches` is in ascending order, as upper_bound requires. With matches 1, 4 and 6, a
    // highlight on 4 moves to 6, one on 6 wraps to 1, and no highlight (-1) gives 1.
    auto next = std::upper_bound(matches.begin(), matches.end(), popup.view.highlighted);
    return Highlight(top, next != matches.end() ? *next : matches.front(), false);
  }
  // With no mnemonic matching, the owner decides: the high word of its answer is the action and
  // the low word an item position. An answer of 0 ends in the beep.
  const LRESULT answer = Notify(WM_MENUCHAR, MAKEWPARAM(ch, MF_POPUP), reinterpret_cast<LPARAM>(popup.view.menu));
  const int index = LOWORD(std::uintptr_t(answer));
  const bool inRange = index < int(menu->items.size());
  switch (HIWORD(std::uintptr_t(answer))) {
    case MNC_EXECUTE:
      if (inRange) {
        Highlight(top, index, false);
        Activate(top, index, true);
      }
      return;
    case MNC_SELECT:
      if (inRange) Highlight(top, index, false);
      return;
    case MNC_CLOSE: return End();
    default: MessageBeep(0);
  }
}

// --- mouse ---

std::optional<MenuLoop::Hit> MenuLoop::HitTest(TPoint screen) const {
  // Searches from the innermost popup, since a sub-menu may overlap its parent and lies on top.
  // The condition compares before it decrements, so level 0 is still visited and the unsigned
  // counter is not used after wrapping.
  for (std::size_t level = popups_.size(); level-- > 0;) {
    const Popup& popup = *popups_[level];
    if (!PtInRect(&popup.rect, screen)) continue;
    const TPoint local{screen.X - popup.rect.Left, screen.Y - popup.rect.Top};
    const std::vector<TRect>& items = popup.view.layout.items;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (PtInRect(&items[i], local)) return Hit{level, int(i)};
    // Inside the popup but on no item: its frame, a gap between columns, or the space under a
    // shorter column.
    return Hit{level, -1};
  }
  return std::nullopt;
}

void MenuLoop::OnMouse(const MSG& message) {
  const std::optional<Hit> hit = HitTest(ScreenPoint(message));
  const UINT m = message.message;
  // Presses are handled before the hit is checked, because a press outside the popups has a
  // meaning of its own; moves and releases there are ignored.
  if (IsMenuButtonDown(m)) return OnButtonDown(hit);
  if (!hit) return;
  if (m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE) return OnMouseMove(*hit);
  const bool rightChooses = (flags_ & TPM_RIGHTBUTTON) != 0;
  if (m == WM_LBUTTONUP || m == WM_NCLBUTTONUP || (rightChooses && (m == WM_RBUTTONUP || m == WM_NCRBUTTONUP)))
    OnButtonUp(*hit);
}

void MenuLoop::OnMouseMove(const Hit& hit) {
  // Moving over the frame, or back over the item whose sub-menu is open, leaves that sub-menu
  // alone.
  if (hit.index < 0 || SubMenuOpenFrom(hit.level, hit.index)) return;
  Popup& popup = *popups_[hit.level];
  // Without this, small movements on one item would restart the delay each time and the sub-menu
  // would open only once the pointer was still.
  if (popup.view.highlighted == hit.index && hit.level == Top()) return;
  CloseFrom(hit.level + 1);
  pendingSubMenu_.reset();
  Highlight(hit.level, hit.index, true);
  const MenuItem* item = ItemOf(hit.level, hit.index);
  if (item == nullptr || item->subMenu == nullptr) return;
  pendingSubMenu_ = hit;
  // Setting a timer with the same window and id replaces the earlier one, so the delay counts from
  // the latest item entered.
  SetTimer(popup.window, kShowTimer, ShowDelay(), nullptr);
}

void MenuLoop::OnButtonDown(const std::optional<Hit>& hit) {
  if (!hit) return End();   // a click outside every popup dismisses the menu
  if (hit->index < 0 || SubMenuOpenFrom(hit->level, hit->index)) return;
  CloseFrom(hit->level + 1);
  // OpenSubMenu works from the highlighted item, so the highlight has to be set first. A press
  // opens a sub-menu without the delay; a command waits for the release.
  Highlight(hit->level, hit->index, true);
  OpenSubMenu(hit->level, false);
}

// Needs no earlier press on the same item, so pressing on one item, dragging and releasing on
// another chooses the second.
void MenuLoop::OnButtonUp(const Hit& hit) {
  if (hit.index < 0) return;
  Highlight(hit.level, hit.index, true);
  Activate(hit.level, hit.index, false);
}

void MenuLoop::OnShowTimer() {
  if (!pendingSubMenu_) return;
  const Hit hit = *pendingSubMenu_;
  // Window timers repeat until killed, and this one is meant to fire once.
  KillTimer(popups_[hit.level]->window, kShowTimer);
  pendingSubMenu_.reset();
  // The keyboard may have moved the highlight during the delay, in which case the sub-menu is no
  // longer wanted.
  if (popups_[hit.level]->view.highlighted == hit.index) OpenSubMenu(hit.level, false);
}

}  // namespace user
