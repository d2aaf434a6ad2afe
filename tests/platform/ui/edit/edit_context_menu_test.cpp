// The edit's own context menu: opened by Shift+F10 (at the caret) or a right click, its entries
// enabled by the edit's state, and each chosen entry acting on the edit; a control with a
// PopupMenu shows that menu instead.
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/os/system/thread.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/host/menu_hooks.h"
#include "platform/user/input/caret.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/input/input_events.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/menus/track_popup_menu.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_input.h"
#include "platform/user/windows/window_pos.h"
#include "platform/window_classes/edit/edit_window.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// What the open menu showed: one letter per entry, upper case when enabled ("U-TCPD-A"), and
// where it opened.
struct SeenMenu {
  std::string entries;
  TRect window{};
};
// A global because the hook procedure is a plain function with no way to receive the fixture. It
// must be set back to an empty SeenMenu before each menu a test wants recorded.
SeenMenu seen;

// Called for messages the menu's own loop retrieves. The first one that finds a menu window open
// fills `seen`; later ones are ignored while `entries` is non-empty, so the record shows the menu
// as it opened.
LRESULT RecordOpenMenu(int code, WPARAM wParam, LPARAM lParam) {
  HWND window = user::OpenMenuWindow();
  if (code == MSGF_MENU && window != nullptr && seen.entries.empty()) {
    auto menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[32] = {};
      GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
      const std::string label(text);
      const std::size_t amp = label.find('&');
      // The letter after the ampersand stands for the entry: "&Undo" gives U, or u when grayed. A
      // label without an ampersand, such as a separator's empty one, gives '-', which the case
      // change leaves alone.
      const char letter = amp == std::string::npos ? '-' : label[amp + 1];
      const bool grayed = (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_GRAYED) != 0;
      seen.entries += char(grayed ? std::tolower(letter) : std::toupper(letter));
    }
    GetWindowRect(window, &seen.window);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Typing-like replacement that the edit can undo (SelText cannot be undone).
void ReplaceUndoably(TEdit& edit, const char* text) {
  // TRUE in wParam makes the replacement undoable.
  SendMessageA(edit.Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

class EditContextMenuTest : public UiTest {
 protected:
  EditContextMenuTest() {
    seen = SeenMenu{};
    // Hooks this thread only, so the menu has to run on the thread that built the fixture.
    hook_ = SetWindowsHookExA(WH_MSGFILTER, &RecordOpenMenu, nullptr, GetCurrentThreadId());
    form_ = NewForm("Form1");
    edit_ = new TEdit(form_);
    edit_->SetParent(form_);
    edit_->SetBounds(10, 10, 200, 21);
    edit_->SetText("hello");
    edit_->SetFocus();
    driver_->Settle();
  }
  ~EditContextMenuTest() override { UnhookWindowsHookEx(hook_); }

  // Asks for the menu with Shift+F10, then presses `keys` inside it.
  void ByKeyboard(std::vector<int> keys) {
    // F10 goes down and up while Shift is held, and Shift is released before `keys`, so those
    // reach the menu unshifted.
    user::InjectKey(VK_SHIFT, true);
    user::InjectKey(VK_F10, true);
    user::InjectKey(VK_F10, false);
    user::InjectKey(VK_SHIFT, false);
    for (int vk : keys) user::PressKey(vk);
    driver_->Settle();
  }

  // Asks for the menu with a right click in the edit, then presses `keys` inside it.
  void ByMouse(std::vector<int> keys) {
    // Client coordinates; the test of the menu's position expects the same point, (30, 5).
    user::Click(edit_->Handle(), 30, 5, user::MouseButton::Right);
    for (int vk : keys) user::PressKey(vk);
    driver_->Settle();
  }

  HHOOK hook_ = nullptr;
  TForm* form_ = nullptr;
  TEdit* edit_ = nullptr;
};

struct StateCase {
  const char* name;
  std::function<void(TEdit&)> setup;
  // In the order undo, cut, copy, paste, delete, select all, with '-' for separators. "u-TCpD-A"
  // is a selection with nothing to undo and an empty clipboard: cut, copy, delete and select all
  // are enabled.
  const char* entries;
};

TEST_F(EditContextMenuTest, EntriesAreEnabledByTheEditsState) {
  const StateCase cases[] = {
      {"text, nothing selected, empty clipboard", [](TEdit&) {}, "u-tcpd-A"},
      {"a selection", [](TEdit& e) { e.SetSelStart(1), e.SetSelLength(2); }, "u-TCpD-A"},
      {"text on the clipboard", [](TEdit&) { SetClipboardText(nullptr, "xy"); }, "u-tcPd-A"},
      {"something to undo", [](TEdit& e) { ReplaceUndoably(e, "abc"); }, "U-tcpd-A"},
      {"read-only with a selection and clipboard text",
       [](TEdit& e) { e.SetReadOnly(true), e.SelectAll(), SetClipboardText(nullptr, "xy"); }, "u-tCpd-A"},
      {"password with a selection", [](TEdit& e) { e.SetPasswordChar('*'), e.SelectAll(); }, "u-tcpD-A"},
      {"no text", [](TEdit& e) { e.SetText(""); }, "u-tcpd-a"},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from the same state, since an earlier row may have left clipboard text,
    // read-only mode, a password character or a selection.
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    edit_->SetReadOnly(false);
    edit_->SetPasswordChar(0);
    edit_->SetText("hello");
    edit_->SetSelStart(0);
    // Comes after SetText so that nothing done before the row's setup counts as undoable.
    SendMessageA(edit_->Handle(), EM_EMPTYUNDOBUFFER, 0, 0);
    c.setup(*edit_);
    // Without this the hook would keep the previous row's entries.
    seen = SeenMenu{};
    ByKeyboard({VK_ESCAPE});
    EXPECT_EQ(seen.entries, c.entries);
  }
}

struct ActionCase {
  const char* name;
  std::function<void(TEdit&)> setup;
  // The entry's mnemonic letter, pressed while the menu is open.
  int key;
  std::string text;
  // Expected after the action: cutting "el" from "hello" leaves "hlo" with the caret at 1, and
  // pasting "xy" at 5 puts it at 7.
  int selStart, selLength;
  std::string clipboard;
};

TEST_F(EditContextMenuTest, ChosenEntriesActOnTheEdit) {
  const ActionCase cases[] = {
      {"select all", [](TEdit&) {}, 'A', "hello", 0, 5, ""},
      {"copy", [](TEdit& e) { e.SetSelStart(1), e.SetSelLength(2); }, 'C', "hello", 1, 2, "el"},
      {"cut", [](TEdit& e) { e.SetSelStart(1), e.SetSelLength(2); }, 'T', "hlo", 1, 0, "el"},
      {"delete", [](TEdit& e) { e.SetSelStart(1), e.SetSelLength(2); }, 'D', "hlo", 1, 0, ""},
      {"paste", [](TEdit& e) { SetClipboardText(nullptr, "xy"), e.SetSelStart(5); }, 'P', "helloxy", 7, 0, "xy"},
      {"undo", [](TEdit& e) { e.SetSelStart(5), ReplaceUndoably(e, "!"); }, 'U', "hello", 5, 0, ""},
      {"a grayed entry does nothing", [](TEdit&) {}, 'T', "hello", 0, 0, ""},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.name);
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    edit_->SetText("hello");
    SendMessageA(edit_->Handle(), EM_EMPTYUNDOBUFFER, 0, 0);
    edit_->SetSelStart(0);
    c.setup(*edit_);
    // The right click must keep the caret and selection, or copy, cut and delete would have
    // nothing to act on.
    ByMouse({c.key});
    EXPECT_EQ(edit_->Text(), c.text);
    EXPECT_EQ(edit_->SelStart(), c.selStart);
    EXPECT_EQ(edit_->SelLength(), c.selLength);
    EXPECT_EQ(ClipboardText(nullptr), c.clipboard);
  }
}

TEST_F(EditContextMenuTest, TheKeyboardOpensItAtTheCaretAndTheMouseAtThePointer) {
  edit_->SetSelStart(3);
  ByKeyboard({VK_ESCAPE});
  TPoint caret{};
  // The caret position is in client coordinates, the recorded window in screen coordinates, hence
  // the conversion.
  GetCaretPos(&caret);
  ClientToScreen(edit_->Handle(), &caret);
  EXPECT_EQ(seen.window.Left, caret.X);
  EXPECT_EQ(seen.window.Top, caret.Y);

  seen = SeenMenu{};
  ByMouse({VK_ESCAPE});
  TPoint click{30, 5};
  ClientToScreen(edit_->Handle(), &click);
  EXPECT_EQ(seen.window.Left, click.X);
  EXPECT_EQ(seen.window.Top, click.Y);
  EXPECT_EQ(GetFocus(), edit_->Handle());
}

TEST_F(EditContextMenuTest, AControlsPopupMenuReplacesTheEditsOwn) {
  const TMenuHooks saved = MenuHooks();
  int shown = 0;
  // Static, so the lambda can reach the counter without a capture.
  static int* shownCount = nullptr;
  shownCount = &shown;
  TMenuHooks hooks = saved;
  hooks.Popup = [](TComponent*, TControl*, TPoint) {
    ++*shownCount;
    return true;
  };
  SetMenuHooks(hooks);
  auto* popup = new TComponent(form_);
  edit_->SetPopupMenu(popup);
  // Had the edit's own menu opened, A would have selected all five characters.
  ByMouse({'A'});
  // Restored before `shown` goes out of scope, because the replacement hook writes through a
  // pointer to it.
  SetMenuHooks(saved);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(seen.entries, "");   // the edit's own menu never opened
  EXPECT_EQ(edit_->SelLength(), 0);
}

}  // namespace
}  // namespace uitest
