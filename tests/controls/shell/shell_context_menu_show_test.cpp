// ShellContextMenuShow: the chosen command reaches the menu object, an owner-drawn menu object
// gets its messages through the message window, a menu without that still runs, and no items
// show no menu.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "controls/shell/kx_context_menu_message_window.h"
#include "controls/shell/kx_shell_common.h"
#include "platform/shims/ole/ole_interfaces.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_input.h"
#include "platform/user/windows/window_styles.h"
#include "tests/controls/shell/shell_test_support.h"
#include "tests/support/shims/shell_test_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace {

// A menu object with one owner-drawn command, recording what it is told.
class TFakeContextMenu final : public TOleInterfacedObject<IContextMenu2> {
 public:
  // Uses the single id firstCommand and returns 1, the highest id offset used plus one, which is
  // how a caller learns the range taken.
  HRESULT QueryContextMenu(HMENU menu, UINT index, UINT firstCommand, UINT, UINT) override {
    // An owner-drawn item has no size of its own, so the system asks the menu's owner window with
    // WM_MEASUREITEM.
    InsertMenuA(menu, index, MF_BYPOSITION | MF_OWNERDRAW, firstCommand, nullptr);
    return 1;
  }
  HRESULT InvokeCommand(const CMINVOKECOMMANDINFO* info) override {
    // lpVerb can carry a command offset instead of a string pointer, so it is stored as a number
    // and not read through.
    invoked.push_back(reinterpret_cast<std::uintptr_t>(info->lpVerb));
    return S_OK;
  }
  HRESULT GetCommandString(UINT_PTR, UINT, UINT*, char*, UINT) override { return E_NOTIMPL; }
  // Records each message before acting on it, so the tests see those that need no reply too.
  HRESULT HandleMenuMsg(UINT message, WPARAM, LPARAM lParam) override {
    messages.push_back(message);
    if (message == WM_MEASUREITEM) {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // The size goes back to the sender through the structure that lParam points to.
      measure->itemWidth = 40;
      measure->itemHeight = 16;
    }
    return S_OK;
  }

  std::vector<UINT> messages;
  std::vector<std::uintptr_t> invoked;
};

// A folder whose items' menu is the fake; everything else refused.
class TFakeMenuFolder final : public TOleInterfacedObject<IShellFolder> {
 public:
  // menu_ holds a counted reference, so the menu object lives at least as long as the folder.
  explicit TFakeMenuFolder(TFakeContextMenu* menu) : menu_(menu) {}
  HRESULT ParseDisplayName(HWND, void*, const char16_t*, ULONG*, LPITEMIDLIST*, ULONG*) override { return E_NOTIMPL; }
  HRESULT EnumObjects(HWND, DWORD, TInterfacePtr<IEnumIDList>&) override { return E_NOTIMPL; }
  HRESULT BindToObject(LPCITEMIDLIST, void*, const IID&, TInterfacePtr<IInterface>&) override { return E_NOTIMPL; }
  HRESULT BindToStorage(LPCITEMIDLIST, void*, const IID&, TInterfacePtr<IInterface>&) override { return E_NOTIMPL; }
  HRESULT CompareIDs(LPARAM, LPCITEMIDLIST, LPCITEMIDLIST) override { return E_NOTIMPL; }
  HRESULT CreateViewObject(HWND, const IID&, TInterfacePtr<IInterface>&) override { return E_NOTIMPL; }
  HRESULT GetAttributesOf(UINT, const LPCITEMIDLIST*, ULONG*) override { return E_NOTIMPL; }
  HRESULT GetUIObjectOf(HWND, UINT count, const LPCITEMIDLIST*, const IID& iid, UINT*,
                        TInterfacePtr<IInterface>& object) override {
    // Counted before the check below, so a refused request counts as well.
    ++asked;
    if (!(iid == IID_IContextMenu) || count == 0) return E_NOINTERFACE;
    object = static_cast<IContextMenu*>(menu_.get());
    return S_OK;
  }
  HRESULT GetDisplayNameOf(LPCITEMIDLIST, DWORD, STRRET*) override { return E_NOTIMPL; }
  HRESULT SetNameOf(HWND, LPCITEMIDLIST, const char16_t*, DWORD, LPITEMIDLIST*) override { return E_NOTIMPL; }

  int asked = 0;

 private:
  TInterfacePtr<TFakeContextMenu> menu_;
};

class ShellContextMenuShowTest : public usertest::UserTest {
 protected:
  // The keyboard reaches the menu loop through an active window.
  ShellContextMenuShowTest() {
    owner_ = usertest::CreateLogWindow("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr);
    // Handles the messages from creating the window before a test presses keys.
    Pump();
  }

  ScopedShellUnit unit_;
  HWND owner_ = nullptr;
};

TEST_F(ShellContextMenuShowTest, AnOwnerDrawnMenuGetsItsMessagesAndTheChosenCommandRuns) {
  TInterfacePtr<TFakeContextMenu> menu(new TFakeContextMenu());
  TInterfacePtr<TFakeMenuFolder> folder(new TFakeMenuFolder(menu.get()));
  PItemIdList item = PidlOf(ShellItem('F', "x"));
  TList items;
  items.Add(item);
  // The keys are queued ahead because ShellContextMenuShow returns only after the menu has closed.
  // Down selects the first item and Return runs it.
  user::PressKey(VK_DOWN);
  user::PressKey(VK_RETURN);
  ShellContextMenuShow(owner_, folder.get(), &items, TPoint{10, 10});
  EXPECT_EQ(menu->invoked, std::vector<std::uintptr_t>{0});   // command 1 is verb offset 0
  // Looks only for presence, since the menu loop may send a message more than once and others in
  // between.
  const auto saw = [&](UINT message) { return std::count(menu->messages.begin(), menu->messages.end(), message) > 0; };
  EXPECT_TRUE(saw(WM_INITMENUPOPUP));
  EXPECT_TRUE(saw(WM_MEASUREITEM));
  // No items, or no folder: no menu at all.
  TList none;
  ShellContextMenuShow(nullptr, folder.get(), &none, TPoint{10, 10});
  ShellContextMenuShow(nullptr, nullptr, &items, TPoint{10, 10});
  // The one request is from the first call: neither the empty item list nor the nil folder led to
  // another.
  EXPECT_EQ(folder->asked, 1);
  PidlFree(item);
}

// Sends messages straight to the message window, with no menu open, and compares its answers with
// what the menu object received.
TEST_F(ShellContextMenuShowTest, TheMessageWindowPassesTheOwnerDrawMessagesOnly) {
  TInterfacePtr<TFakeContextMenu> menu(new TFakeContextMenu());
  TkxContextMenuMessageWindow window(menu.get());
  DRAWITEMSTRUCT draw{};
  MEASUREITEMSTRUCT measure{};
  // Drawing and measuring answer 1, meaning handled, and opening a popup answers 0; all three
  // reach the menu object. WM_USER + 5 stands for the rest and must not reach it.
  const struct {
    UINT message;
    LPARAM lParam;
    LRESULT result;
    bool passed;
  } cases[] = {{WM_DRAWITEM, reinterpret_cast<LPARAM>(&draw), 1, true},
               {WM_MEASUREITEM, reinterpret_cast<LPARAM>(&measure), 1, true},
               {WM_INITMENUPOPUP, 0, 0, true},
               {WM_USER + 5, 0, 0, false}};
  for (const auto& c : cases) {
    // Without this the messages of earlier rows would still be there and the comparison below
    // would fail.
    menu->messages.clear();
    EXPECT_EQ(SendMessageA(window.Handle(), c.message, 0, c.lParam), c.result) << c.message;
    // Comparing the whole vector also catches a message passed on twice.
    EXPECT_EQ(menu->messages == std::vector<UINT>{c.message}, c.passed) << c.message;
  }
}

TEST_F(ShellContextMenuShowTest, AMenuWithoutOwnerDrawingStillRunsItsCommand) {
  ShellTestTree tree;
  // The root list is two items joined, the second carrying the temporary tree's path, so the
  // menu's commands act on real folders there.
  TTestShellRoot root(ShellItem('C', "") + ShellItem('R', tree.Root()));
  PItemIdList item = PidlOf(ShellItem('D', "Reports"));
  TList items;
  items.Add(item);
  for (int key : {VK_DOWN, VK_DOWN, VK_RETURN}) user::PressKey(key);   // "Open", then "New Folder"
  ShellContextMenuShow(owner_, root.ShellFolder(), &items, TPoint{10, 10});
  struct stat st;
  // The command is judged by its effect on disk: stat answers 0 only if the new folder exists
  // inside Reports.
  EXPECT_EQ(stat((tree / "Reports/New Folder").c_str(), &st), 0);
  PidlFree(item);
}

}  // namespace
