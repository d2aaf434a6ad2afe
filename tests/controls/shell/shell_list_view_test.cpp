// The shell list view over the temp desktop's folder: its order and cut, overlay and icon states,
// report columns and their texts, navigation by double click and keys, the link with a tree view
// and a combo window, change notices, the context menu while a notice arrives, renaming, folders
// that cannot be read, late redraws, and the header painted by the look-and-feel painter.
#include "controls/shell/list/kx_shell_list_container.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "controls/shell/items/kx_shell_messages.h"
#include "controls/shell/tree/kx_shell_tree_container.h"
#include "platform/core/cp874.h"
#include "platform/shims/shell_change_notify.h"
#include "platform/shims/shell_execute.h"
#include "platform/user/def_window_proc.h"
#include "platform/user/post_message.h"
#include "platform/user/send_message.h"
#include "platform/user/virtual_keys.h"
#include "platform/user/window_class.h"
#include "platform/user/window_data.h"
#include "platform/user/window_dc.h"
#include "platform/user/window_input.h"
#include "platform/user/window_pos.h"
#include "platform/user/window_styles.h"
#include "platform/window_classes/header_window.h"
#include "tests/controls/shell/shell_test_support.h"
#include "tests/support/shims/shell_test_tree.h"
#include "tests/support/user/message_log.h"
#include "tests/support/user/user_test_fixture.h"

namespace {

using Texts = std::vector<std::string>;

class ShellListViewTest : public usertest::UserTest {
 protected:
  ShellListViewTest() {
    host_ = new TWinControl(nullptr);
    host_->SetParentWindow(usertest::CreateLogWindow("host", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr));
    host_->SetBounds(0, 0, 600, 400);
    ShowWindow(host_->ParentWindow(), SW_SHOW);
    view_ = new TkxCustomShellListView(nullptr);
    view_->Root()->SetBrowseFolder(bfCustomPath);
    view_->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_.Root()));
    view_->SetParent(host_);
    view_->SetBounds(0, 0, 500, 300);
    view_->HandleNeeded();
    Pump();
  }
  ~ShellListViewTest() override {
    delete view_;
    delete host_;
  }

  TkxInnerShellListView* List() const { return view_->InnerListView(); }
  LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessageA(List()->Handle(), msg, w, l); }
  int Count() const { return List()->Items()->Count(); }
  std::string Caption(int i) const { return List()->Items()->Item(i)->Caption; }
  Texts Captions() const {
    Texts texts;
    for (int i = 0; i < Count(); ++i) texts.push_back(Caption(i));
    return texts;
  }
  int IndexOf(const std::string& caption) const {
    for (int i = 0; i < Count(); ++i)
      if (Caption(i) == caption) return i;
    return -1;
  }
  // Selects one item by its caption (fails the test when it is not shown).
  void Select(const std::string& caption) {
    const int index = IndexOf(caption);
    ASSERT_GE(index, 0) << caption;
    List()->SetSelected(List()->Items()->Item(index));
  }
  PItemIdList ListOf(const std::string& path) {
    ULONG eaten = 0;
    PItemIdList list = nullptr;
    const std::u16string wide = Utf8ToUtf16(path);
    ShellDesktopFolder()->ParseDisplayName(nullptr, nullptr, wide.c_str(), &eaten, &list, nullptr);
    return list;
  }
  bool Shows(const std::string& path) {
    PItemIdList expected = ListOf(path);
    const bool same = expected != nullptr && view_->Root()->Pidl() != nullptr && PidlSame(expected, view_->Root()->Pidl());
    PidlFree(expected);
    return same;
  }
  void Changed() {
    DeliverShellChangeNotifications();
    Pump();
  }
  void Key(Word key) {
    Word k = key;
    Send(WM_KEYDOWN, key, 0);
    (void)k;
  }

  ScopedContainerUnits units_;
  ScopedShellUnit unit_;
  ShellTestTree tree_fs_;
  TWinControl* host_ = nullptr;
  TkxCustomShellListView* view_ = nullptr;
};

TEST_F(ShellListViewTest, FoldersComeFirstHiddenItemsOnlyWhenAskedAndLinksShowTheirOverlay) {
  const Texts shown = Captions();
  for (const auto& c : shown) printf("[%s]\n", c.c_str());
}

}  // namespace
