// The shell list view over the temp desktop's folder: its order and cut, overlay and icon states,
// report columns and their texts, navigation by double click and keys, the link with a tree view
// and a combo window, change notices, the context menu while a notice arrives, renaming, folders
// that cannot be read, late redraws, the header painted by the look-and-feel painter (its items'
// states, the placement of a column's image and text, UltraFlat's shared dividers), and the
// info tip of the item the pointer rests on, the first items loaded at once and the rest by the
// worker, a row shown while another thread loads it queued with priority, an item dragged from the
// list onto one of its folder rows, and the icons painted.
#include "controls/shell/list/kx_shell_list_container.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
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
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/shell/tree/kx_shell_tree_container.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/icons/image_list.h"
#include "platform/shims/ole/ole_types.h"
#include "platform/shims/shell/shell_change_notify.h"
#include "platform/shims/shell/shell_execute.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/input_events.h"
#include "controls/shell/gatherer/kx_shell_items_info_gatherer.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/painting/painting.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/input/window_input.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/common_controls/header_window.h"
#include "tests/controls/shell/shell_forwarding_folder.h"
#include "tests/controls/shell/shell_test_support.h"
#include "tests/support/shims/shell_test_tree.h"
#include "tests/support/user/message_log.h"
#include "tests/support/user/user_test_fixture.h"

namespace {

using Texts = std::vector<std::string>;

class ShellListViewTest : public usertest::UserTest {
 protected:
  ShellListViewTest() {
    host_ = NewHostControl(600, 400);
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

  ScopedContainerUnits units_;
  ScopedShellUnit unit_;
  ShellTestTree tree_fs_;
  TWinControl* host_ = nullptr;
  TkxCustomShellListView* view_ = nullptr;
};

// A window control of the class library standing for a linked combo box: counts what it gets.
class TCountingCombo final : public TWinControl {
 public:
  using TWinControl::TWinControl;
  void WndProc(TMessage& Message) override {
    if (Message.Msg == KXSM_SHOWFOLDER) ++shows;
    if (Message.Msg == KXSM_TAKEROOT) ++roots;
    TWinControl::WndProc(Message);
  }
  int shows = 0;
  int roots = 0;
};

// Ends the program when a test body does not finish in time (a lock waiting for itself).
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
            std::fprintf(stderr, "watchdog: the test hangs\n");
            std::_Exit(3);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

TEST_F(ShellListViewTest, FoldersComeFirstHiddenItemsOnlyWhenAskedAndLinksShowTheirOverlay) {
  // Folders, then files, each by the Thai collation without regard to case.
  EXPECT_EQ(Captions(), (Texts{kCafe, "DATA", "Data", "home", "link", "Reports", Utf16ToCp874(u"เอกสาร"), "a.txt",
                               "B.TXT", kOddShown}));
  const auto state = [&](const std::string& caption, int& image) {
    LVITEMA item{LVIF_IMAGE | LVIF_STATE, IndexOf(caption), 0, 0, LVIS_CUT | LVIS_OVERLAYMASK, nullptr, 0, -1, 0, 0};
    EXPECT_TRUE(Send(LVM_GETITEMA, 0, LPARAM(&item))) << caption;
    image = item.iImage;
    return item.state;
  };
  int folderImage = -1, fileImage = -1, linkImage = -1;
  EXPECT_EQ(state("link", linkImage), UINT(2) << 8) << "a link shows overlay 2";
  EXPECT_EQ(state("Data", folderImage), 0u);
  state("a.txt", fileImage);
  EXPECT_NE(folderImage, fileImage) << "icons by kind";
  EXPECT_EQ(IndexOf(".cache"), -1);

  view_->Options()->SetShowHidden(true);
  Pump();
  ASSERT_GE(IndexOf(".cache"), 0);
  int hiddenImage = -1;
  EXPECT_EQ(state(".cache", hiddenImage), UINT(LVIS_CUT)) << "hidden items show cut";
  EXPECT_EQ(IndexOf(".cache"), 0) << "\".\" sorts first";
}

TEST_F(ShellListViewTest, ReportStyleShowsTheFoldersColumnsAndEachFilesTexts) {
  ScopedEnv zone("TZ", "UTC0");
  tzset();
  const struct {
    const char* name;
    off_t size;
    const char* sizeText;
  } files[] = {{"zero.bin", 0, "          0 KB"}, {"one.bin", 1, "          1 KB"}, {"big.bin", 1234567, "      1 206 KB"}};
  for (const auto& f : files) {
    const std::string path = tree_fs_ / ("Reports/" + std::string(f.name));
    std::ofstream(path).close();
    ASSERT_EQ(truncate(path.c_str(), f.size), 0);
    const timeval times[2] = {{1700000000, 0}, {1700000000, 0}};
    ASSERT_EQ(utimes(path.c_str(), times), 0);
  }
  List()->SetViewStyle(vsReport);
  view_->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_ / "Reports"));
  Pump();
  const int x = int(Send(LVM_GETSTRINGWIDTHA, 0, LPARAM("X")));
  const struct {
    const char* caption;
    int width;
    TAlignment alignment;
  } columns[] = {{"Name", 25 * x, taLeftJustify}, {"Size", 10 * x, taRightJustify}, {"Type", 10 * x, taLeftJustify},
                 {"Modified", 14 * x, taLeftJustify}};
  ASSERT_EQ(List()->Columns()->Count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(List()->Columns()->Items(i)->Caption, columns[i].caption);
    EXPECT_EQ(List()->Columns()->Items(i)->Width, columns[i].width);
    EXPECT_EQ(List()->Columns()->Items(i)->Alignment, columns[i].alignment);
  }
  EXPECT_EQ(SendMessageA(List()->HeaderHandle(), HDM_GETITEMCOUNT, 0, 0), 4) << "the window's header holds them";
  for (const auto& f : files) {
    const int index = IndexOf(f.name);
    ASSERT_GE(index, 0) << f.name;
    TListItem* item = List()->Items()->Item(index);
    ASSERT_EQ(item->SubItems()->Count(), 3) << f.name;
    EXPECT_EQ(item->SubItems()->Strings(0), f.sizeText);
    EXPECT_EQ(item->SubItems()->Strings(1), FileTypeNameFromRegistry(f.name));
    EXPECT_EQ(item->SubItems()->Strings(2), "11/14/2023 10:13:20 PM");
    char text[64] = {};
    LVITEMA asked{LVIF_TEXT, 0, 1, 0, 0, text, 64, 0, 0, 0};
    Send(LVM_GETITEMTEXTA, WPARAM(index), LPARAM(&asked));
    EXPECT_EQ(std::string(text), f.sizeText) << "the window asks for the same texts";
  }

  view_->Root()->SetBrowseFolder(bfDrives);
  Pump();
  ASSERT_EQ(List()->Columns()->Count(), 1) << "Computer has no file columns";
  EXPECT_EQ(List()->Columns()->Items(0)->Caption, "Name");
}

TEST_F(ShellListViewTest, DoubleClicksAndKeysNavigateOrOpenAsTheOptionsSay) {
  std::vector<std::string> opened;
  const TShellLauncher before = SetShellLauncher([&](const std::string&, const std::string& text) {
    opened.push_back(text);
    return std::intptr_t(42);
  });
  int beforeNavigation = 0;
  view_->OnBeforeNavigation = [&](TObject* sender, LPCITEMIDLIST) {
    EXPECT_EQ(sender, view_);
    ++beforeNavigation;
  };
  ::SetFocus(List()->Handle());
  const auto doubleClick = [&](const std::string& caption) {
    Select(caption);
    const TRect label = List()->Items()->Item(IndexOf(caption))->DisplayRect(LVIR_LABEL);
    clock_.Advance(1000);
    user::DoubleClick(List()->Handle(), (label.Left + label.Right) / 2, (label.Top + label.Bottom) / 2);
    Pump();
  };
  const auto enter = [&](const std::string& caption) {
    Select(caption);
    user::PressKey(VK_RETURN);
    Pump();
  };
  const struct {
    std::function<void()> act;
    bool autoNavigate;
    const char* shown;   // under the temp folder; "" for the folder itself
    int navigations;
    std::size_t openings;
  } cases[] = {
      {[&] { doubleClick("Data"); }, true, "Data", 1, 0},
      {[&] { user::PressKey(VK_BACK), Pump(); }, true, "", 2, 0},
      {[&] { doubleClick("a.txt"); }, true, "", 2, 1},
      {[&] { doubleClick("Data"); }, false, "", 2, 1},
      {[&] { doubleClick("a.txt"); }, false, "", 2, 1},
      {[&] { enter("Reports"); }, true, "Reports", 3, 1},
      {[&] { user::PressKey(VK_BACK), Pump(); }, false, "Reports", 3, 1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    List()->Options()->AutoNavigate = c.autoNavigate;
    c.act();
    EXPECT_TRUE(Shows(c.shown[0] != '\0' ? tree_fs_ / c.shown : tree_fs_.Root())) << i;
    EXPECT_EQ(beforeNavigation, c.navigations) << i;
    EXPECT_EQ(opened.size(), c.openings) << i;
  }
  EXPECT_EQ(opened, (Texts{tree_fs_ / "a.txt"}));
  SetShellLauncher(before);

  // Backspace on the desktop stays there.
  List()->Options()->AutoNavigate = true;
  view_->Root()->SetBrowseFolder(bfDesktop);
  Pump();
  user::PressKey(VK_BACK);
  Pump();
  EXPECT_EQ(PidlItemCount(view_->Root()->Pidl()), 0);

  // F5 keeps the selected item, not with MultiSelect.
  view_->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_.Root()));
  view_->Root()->SetBrowseFolder(bfCustomPath);
  Pump();
  for (const bool multi : {false, true}) {
    List()->SetMultiSelect(multi);
    Select("home");
    user::PressKey(VK_F5);
    Pump();
    EXPECT_EQ(List()->Selected() != nullptr && List()->Selected()->Caption == "home", !multi) << multi;
  }
}

TEST_F(ShellListViewTest, LinkedViewsShowEachOthersFolderAndSendEachMessageOnce) {
  auto* tree = new TkxShellTreeView(nullptr);
  tree->Options()->SetShowNonFolders(false);
  tree->Root()->SetBrowseFolder(bfCustomPath);
  tree->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_.Root()));
  tree->SetParent(host_);
  tree->SetBounds(500, 0, 100, 300);
  tree->HandleNeeded();
  auto* combo = new TCountingCombo(nullptr);
  combo->SetParent(host_);
  combo->HandleNeeded();
  List()->ComboBoxControl = combo;
  tree->SetShellListView(view_);
  EXPECT_EQ(tree->ShellListView(), view_);
  Pump();
  int navigations = 0, roots = 0;
  view_->OnBeforeNavigation = [&](TObject*, LPCITEMIDLIST) { ++navigations; };
  view_->OnRootChanged = [&](TObject*) { ++roots; };

  // A selection in the tree shows its folder in the list, without the navigation hooks and with
  // nothing sent back.
  TTreeNode* top = tree->InnerTreeView()->Items()->GetFirstNode();
  TTreeNode* data = nullptr;
  for (int i = 0; i < top->Count(); ++i)
    if (top->Item(i)->Text() == "Data") data = top->Item(i);
  ASSERT_NE(data, nullptr);
  tree->InnerTreeView()->SetSelected(data);
  Pump();
  EXPECT_TRUE(Shows(tree_fs_ / "Data"));
  EXPECT_EQ(navigations, 0);
  EXPECT_EQ(roots, 1);
  EXPECT_EQ(combo->shows, 0);

  // A navigation in the list selects the tree's node and tells the combo once.
  Select("Sub");
  ::SetFocus(List()->Handle());
  user::PressKey(VK_RETURN);
  Pump();
  EXPECT_TRUE(Shows(tree_fs_ / "Data/Sub"));
  ASSERT_NE(tree->InnerTreeView()->Selected(), nullptr);
  EXPECT_EQ(tree->InnerTreeView()->Selected()->Text(), "Sub");
  EXPECT_EQ(navigations, 1);
  EXPECT_EQ(roots, 2) << "the tree's selection did not come back to the list";
  EXPECT_EQ(combo->shows, 1);

  // A new root reaches the linked views once.
  view_->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_ / "Reports"));
  Pump();
  EXPECT_EQ(combo->roots, 1);
  EXPECT_TRUE(tree->Root()->Pidl() != nullptr && PidlSame(tree->Root()->Pidl(), view_->Root()->Pidl()));

  delete tree;
  EXPECT_EQ(List()->TreeViewControl, nullptr) << "a tree that goes unlinks itself";
  List()->ComboBoxControl = nullptr;
  delete combo;
}

TEST_F(ShellListViewTest, AChangeNoticeRefreshesOnceAndTheHandlerHearsEveryNotice) {
  std::vector<LONG> heard;
  view_->OnShellChange = [&](TObject*, LONG event, LPCITEMIDLIST, LPCITEMIDLIST) { heard.push_back(event); };
  std::ofstream(tree_fs_ / "new.txt").close();
  Changed();
  EXPECT_GE(IndexOf("new.txt"), 0);
  ASSERT_FALSE(heard.empty());

  // A notice that arrives while the list reads the folder for another is not handled twice.
  heard.clear();
  int asked = 0;
  view_->OnAddFolder = [&](TObject*, TkxShellFolder*, bool&) {
    if (asked++ == 0) SendMessageA(List()->Handle(), KXSM_FOLDERCHANGED, 0, SHCNE_UPDATEDIR);
  };
  SendMessageA(List()->Handle(), KXSM_FOLDERCHANGED, 0, SHCNE_CREATE);
  EXPECT_EQ(heard, (std::vector<LONG>{SHCNE_UPDATEDIR, SHCNE_CREATE}));
  EXPECT_EQ(asked, Count()) << "the folder was read once";
}

TEST_F(ShellListViewTest, ANoticeWhileTheContextMenuIsOpenRefreshesAndTheCommandStillRuns) {
  const Watchdog watchdog(std::chrono::seconds(60));
  std::vector<std::string> opened;
  const TShellLauncher before = SetShellLauncher([&](const std::string&, const std::string& text) {
    opened.push_back(text);
    return std::intptr_t(42);
  });
  List()->SetMultiSelect(true);
  for (const char* name : {"a.txt", "B.TXT"}) {
    LVITEMA state{};
    state.state = state.stateMask = LVIS_SELECTED;
    Send(LVM_SETITEMSTATE, WPARAM(IndexOf(name)), LPARAM(&state));
  }
  std::ofstream(tree_fs_ / "made.txt").close();
  // Handled inside the menu's loop: the list reads the folder again while the menu is open.
  PostMessageA(List()->Handle(), KXSM_FOLDERCHANGED, 0, SHCNE_CREATE);
  user::PressKey(VK_DOWN);
  user::PressKey(VK_RETURN);   // "Open"
  TPoint point{20, 20};
  ClientToScreen(List()->Handle(), &point);
  SendMessageA(List()->Handle(), WM_CONTEXTMENU, WPARAM(List()->Handle()), MAKELPARAM(point.X, point.Y));
  EXPECT_GE(IndexOf("made.txt"), 0) << "refreshed while the menu was open";
  EXPECT_EQ(opened, (Texts{tree_fs_ / "a.txt", tree_fs_ / "B.TXT"})) << "the menu's own copies";
  SetShellLauncher(before);
}

TEST_F(ShellListViewTest, ItemsDroppedOnAFolderRowOrTheEmptyAreaAreCopiedThere) {
  // The two files as another program would drag them, from the top folder.
  TkxShellListViewProducer* producer = List()->Producer();
  LPCITEMIDLIST items[2] = {producer->Item(IndexOf("a.txt"))->Pidl(), producer->Item(IndexOf("B.TXT"))->Pidl()};
  TInterfacePtr<IInterface> object;
  ASSERT_EQ(producer->ShellFolder()->GetUIObjectOf(nullptr, 2, items, IID_IDataObject, nullptr, object), S_OK);
  TInterfacePtr<IDataObject> data = Supports<IDataObject>(object.get());
  const auto dropAt = [&](TPoint client, int highlighted) {
    TPoint screen = client;
    ClientToScreen(List()->Handle(), &screen);
    const POINTL point{screen.X, screen.Y};
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(List()->DragEnter(data.get(), 0, point, &effect), S_OK);
    EXPECT_EQ(List()->DropTargetIndex(), highlighted);
    EXPECT_EQ(Send(LVM_GETNEXTITEM, WPARAM(-1), LVNI_DROPHILITED), highlighted);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(List()->Drop(data.get(), 0, point, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(List()->DropTargetIndex(), -1);
    EXPECT_EQ(List()->DraggedObject(), nullptr);
  };
  const int reports = IndexOf("Reports");
  const TRect row = List()->Items()->Item(reports)->DisplayRect(LVIR_LABEL);
  dropAt(TPoint{(row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2}, reports);
  struct stat st;
  EXPECT_EQ(stat((tree_fs_ / "Reports/a.txt").c_str(), &st), 0);
  EXPECT_EQ(stat((tree_fs_ / "Reports/B.TXT").c_str(), &st), 0);

  // Over the empty area the shown folder is the target.
  view_->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_ / "Data"));
  Pump();
  dropAt(TPoint{400, 250}, -1);
  EXPECT_EQ(stat((tree_fs_ / "Data/a.txt").c_str(), &st), 0);
  Changed();
  EXPECT_GE(IndexOf("B.TXT"), 0) << "the change notice shows them";
}

TEST_F(ShellListViewTest, RenamingInPlaceKeepsTheOldNameWhenRefused) {
  const struct {
    const char* typed;
    const char* shown;
    bool renamed;
  } cases[] = {{"Data", "Reports", false}, {"a/b", "Reports", false}, {"Outputs", "Outputs", true}};
  for (const auto& c : cases) {
    const int index = IndexOf("Reports");
    ASSERT_GE(index, 0) << c.typed;
    ASSERT_TRUE(List()->Items()->Item(index)->EditCaption()) << c.typed;
    const HWND edit = HWND(Send(LVM_GETEDITCONTROL));
    SetWindowTextA(edit, c.typed);
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    Changed();
    EXPECT_GE(IndexOf(c.shown), 0) << c.typed;
    struct stat st;
    EXPECT_EQ(stat((tree_fs_ / "Outputs").c_str(), &st) == 0, c.renamed) << c.typed;
  }
}

TEST_F(ShellListViewTest, AFolderThatCannotBeReadShowsNothingAndLateRedrawsAreHarmless) {
  view_->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_ / "Reports"));
  Pump();
  ASSERT_EQ(Captions(), Texts{"r.csv"});
  std::remove((tree_fs_ / "Reports/r.csv").c_str());
  ASSERT_EQ(rmdir((tree_fs_ / "Reports").c_str()), 0);
  List()->RefreshList();
  EXPECT_EQ(Count(), 0) << "no rows left of the folder shown before";

  view_->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_.Root()));
  Pump();
  PostMessageA(List()->Handle(), KXSM_ITEMFETCHED, 9, 0);
  view_->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_ / "Data"));
  Pump();   // the redraw names a row the list no longer has
  EXPECT_EQ(Count(), 2);
}

TEST_F(ShellListViewTest, TheHeaderIsPaintedByThePainterWithPressedHotAndDisabledItems) {
  List()->SetViewStyle(vsReport);
  view_->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_ / "Reports"));
  Pump();
  const HWND header = List()->HeaderHandle();
  ASSERT_NE(header, nullptr) << "taken over when the list made it";
  EXPECT_NE(GetWindowLongPtrA(header, GWL_STYLE) & HDS_HOTTRACK, 0);
  const auto info = [&](int position) {
    THeaderItemInfo record;
    SendMessageA(header, KXSM_HEADERITEMINFO, WPARAM(position), LPARAM(&record));
    return record;
  };
  TRect second{};
  SendMessageA(header, HDM_GETITEMRECT, 1, LPARAM(&second));
  TRect last{};
  SendMessageA(header, HDM_GETITEMRECT, 3, LPARAM(&last));
  const THeaderItemInfo after = info(4);
  EXPECT_EQ(after.Bounds.Left, last.Right) << "the area after the last column";
  EXPECT_EQ(after.ImageIndex, -1);
  EXPECT_EQ(after.Caption, "");
  EXPECT_EQ(info(1).Caption, "Size");
  EXPECT_EQ(info(1).Alignment, Byte(taRightJustify));
  EXPECT_EQ(info(1).State, kxbsNormal);

  // Pressed while the button is held on a column, not on a divider.
  const int middleY = (second.Top + second.Bottom) / 2;
  const struct {
    int x;
    int pressed;
  } presses[] = {{(second.Left + second.Right) / 2, 1}, {second.Right - 1, -1}};
  for (const auto& p : presses) {
    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, middleY));
    EXPECT_EQ(List()->PressedIndex(), p.pressed) << p.x;
    EXPECT_EQ(info(1).State, p.pressed == 1 ? kxbsPressed : kxbsNormal) << p.x;
    SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(p.x, middleY));
    ReleaseCapture();
    EXPECT_EQ(List()->PressedIndex(), -1);
  }

  // Hot under the cursor only with ColumnClick on and no column image.
  TPoint screen{(second.Left + second.Right) / 2, middleY};
  ClientToScreen(header, &screen);
  SetCursorPos(screen.X, screen.Y);
  EXPECT_EQ(info(1).State, kxbsHot);
  EXPECT_EQ(info(0).State, kxbsNormal);
  List()->SetColumnClick(false);
  EXPECT_EQ(info(1).State, kxbsNormal);
  List()->SetColumnClick(true);
  List()->Columns()->Items(0)->ImageIndex = 0;
  EXPECT_EQ(info(1).State, kxbsNormal) << "a column image turns hot tracking off";
  List()->Columns()->Items(0)->ImageIndex = -1;

  view_->SetEnabled(false);
  for (int position = 0; position <= 4; ++position) EXPECT_EQ(info(position).State, kxbsDisabled) << position;
  view_->SetEnabled(true);

  // No columns: the header is button face.
  List()->Columns()->Clear();
  UpdateWindow(header);
  EXPECT_EQ(user::WindowPixel(header, 5, 5), ColorToRGB(clBtnFace));
}

// Where the header paints its columns' images (an 8-pixel red square) and captions.
class ShellListHeaderPaintTest : public ShellListViewTest {
 protected:
  static constexpr COLORREF kImageRed = 0x0000FF;
  static constexpr int kImageSize = 8;

  ShellListHeaderPaintTest() {
    List()->SetViewStyle(vsReport);
    view_->LookAndFeel()->SetKind(lfStandard);
    view_->LookAndFeel()->SetNativeStyle(false);
    Pump();
    header_ = List()->HeaderHandle();
    images_ = ImageList_Create(kImageSize, kImageSize, ILC_COLOR24, 1, 1);
    TBitmap red;
    red.SetPixelFormat(pf24bit);
    red.SetSize(kImageSize, kImageSize);
    red.Canvas()->Brush()->SetColor(TColor(kImageRed));
    red.Canvas()->FillRect({0, 0, kImageSize, kImageSize});
    ImageList_Add(images_, red.Handle(), nullptr);
    systemImages_ = Send(LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(images_));
  }
  ~ShellListHeaderPaintTest() override {
    Send(LVM_SETIMAGELIST, LVSIL_SMALL, systemImages_);
    ImageList_Destroy(images_);
  }

  struct THeaderColumn {
    TAlignment alignment;
    const char* caption;
    int width;
    int image;
  };
  void SetColumns(std::initializer_list<THeaderColumn> columns) {
    List()->Columns()->Clear();
    for (const THeaderColumn& wanted : columns) {
      TListColumn* column = List()->Columns()->Add();
      column->Alignment = wanted.alignment;
      column->Caption = wanted.caption;
      column->Width = wanted.width;
      column->ImageIndex = wanted.image;
    }
    List()->Columns()->Changed();
    InvalidateRect(header_, nullptr, FALSE);
    UpdateWindow(header_);
  }
  TRect ColumnRect(int index) const {
    TRect rect{};
    SendMessageA(header_, HDM_GETITEMRECT, WPARAM(index), LPARAM(&rect));
    return rect;
  }

  // The red image's and the dark caption's horizontal extents inside a column (its frame left
  // out), and the image's rows; -1 for none.
  struct TInk {
    int imageLeft = -1, imageRight = -1, imageTop = -1, imageBottom = -1, textLeft = -1, textRight = -1;
  };
  TInk InkIn(const TRect& column) const {
    TInk ink;
    const auto widen = [](int& low, int& high, int at) {
      if (low < 0 || at < low) low = at;
      if (at + 1 > high) high = at + 1;
    };
    for (int y = column.Top + 2; y < column.Bottom - 2; ++y)
      for (int x = column.Left + 2; x < column.Right - 2; ++x) {
        const COLORREF c = user::WindowPixel(header_, x, y);
        if (c == kImageRed) {
          widen(ink.imageLeft, ink.imageRight, x);
          widen(ink.imageTop, ink.imageBottom, y);
        } else if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 80) {
          widen(ink.textLeft, ink.textRight, x);
        }
      }
    return ink;
  }

  HWND header_ = nullptr;
  HIMAGELIST images_ = nullptr;
  LRESULT systemImages_ = 0;
};

// A column's image sits beside its caption by the column's alignment: left, right of a
// right-aligned caption, centred with it; a pair too wide for a right-aligned or centred column
// falls back to the image at the left with the caption after it.  A column without an image shows
// none.
TEST_F(ShellListHeaderPaintTest, AColumnsImageAndCaptionArePlacedByItsAlignment) {
  const struct {
    TAlignment alignment;
    const char* caption;
    int width;
    const char* placement;   // "left", "right", "centre"
  } cases[] = {
      {taLeftJustify, "Name", 140, "left"},
      {taRightJustify, "Size", 140, "right"},
      {taCenter, "Type", 140, "centre"},
      {taRightJustify, "Modified on the day", 60, "left"},
      {taCenter, "Modified on the day", 60, "left"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " " + std::to_string(c.width) + " " + c.placement);
    SetColumns({{c.alignment, c.caption, c.width, 0}, {taLeftJustify, "Plain", 80, -1}});
    const TRect column = ColumnRect(0);
    const TInk ink = InkIn(column);
    ASSERT_GE(ink.imageLeft, 0) << "the image is drawn";
    ASSERT_GE(ink.textLeft, 0) << "the caption is drawn";
    EXPECT_EQ(ink.imageRight - ink.imageLeft, kImageSize);
    EXPECT_LE(std::abs((ink.imageTop - column.Top) - (column.Bottom - ink.imageBottom)), 1) << "vertically centred";
    EXPECT_GT(ink.textLeft, ink.imageRight) << "the caption after the image";
    EXPECT_LE(ink.textLeft - ink.imageRight, 6) << "right after it";
    const int before = ink.imageLeft - column.Left, after = column.Right - ink.textRight;
    if (std::string(c.placement) == "left") {
      EXPECT_LE(before, 8);
    } else if (std::string(c.placement) == "right") {
      EXPECT_LE(after, 8);
      EXPECT_GT(before, 40);
    } else {
      EXPECT_GT(before, 20);
      EXPECT_LE(std::abs(before - after), 3) << before << " " << after;
    }
    const TInk plain = InkIn(ColumnRect(1));
    EXPECT_EQ(plain.imageLeft, -1) << "no image in a column without one";
    EXPECT_GE(plain.textLeft, 0);
  }
}

// The area right of the last column is painted as an item without text.
TEST_F(ShellListHeaderPaintTest, TheAreaAfterTheColumnsIsAnItemWithoutText) {
  SetColumns({{taLeftJustify, "Name", 100, -1}});
  TRect client{};
  GetClientRect(header_, &client);
  const TRect column = ColumnRect(0);
  const TRect after{column.Right, client.Top, client.Right, client.Bottom};
  const int y = after.Bottom / 2;
  EXPECT_GE(InkIn(column).textLeft, 0) << "the column's caption";
  EXPECT_EQ(InkIn(after).textLeft, -1) << "no caption after the columns";
  EXPECT_EQ(user::WindowPixel(header_, (after.Left + after.Right) / 2, y), ColorToRGB(clBtnFace));
  EXPECT_NE(user::WindowPixel(header_, column.Right - 1, y), ColorToRGB(clBtnFace)) << "a column's edge";
  EXPECT_EQ(user::WindowPixel(header_, client.Right - 1, y), ColorToRGB(clBtnFace))
      << "the area's right edge lies beyond the window";
}

// UltraFlat frames each item in one line and the frames of neighbours share their divider: each
// column reaches one pixel further right, under its right neighbour's left line.
TEST_F(ShellListHeaderPaintTest, UltraFlatColumnsShareOneDividingLine) {
  view_->LookAndFeel()->SetKind(lfUltraFlat);
  SetColumns({{taLeftJustify, "", 60, -1}, {taLeftJustify, "", 70, -1}, {taLeftJustify, "", 80, -1}});
  const int y = ColumnRect(0).Bottom / 2, end = ColumnRect(2).Right;
  std::vector<int> lines;
  for (int x = 0; x <= end + 2; ++x)
    if (user::WindowPixel(header_, x, y) == ColorToRGB(clBtnText)) lines.push_back(x);
  EXPECT_EQ(lines, (std::vector<int>{0, ColumnRect(0).Right, ColumnRect(1).Right, end}));
}

// With Options.ShowToolTip the pointer resting on an item shows the shell's tip of it: its type,
// its size in bytes and its date; without it no tip shows.
TEST_F(ShellListViewTest, APointerRestingOnAnItemShowsItsInfoTip) {
  const auto rest = [&](const std::string& caption) {
    const int index = IndexOf(caption);
    EXPECT_GE(index, 0) << caption;
    TRect label{LVIR_LABEL, 0, 0, 0};
    Send(LVM_GETITEMRECT, WPARAM(index), LPARAM(&label));
    TPoint at{(label.Left + label.Right) / 2, (label.Top + label.Bottom) / 2};
    ClientToScreen(List()->Handle(), &at);
    const TPoint away{590, 390};   // off the list
    return RestingTipAt(List()->Handle(), LVM_GETTOOLTIPS, at, away, clock_, [] { Pump(); });
  };
  struct stat file{};
  ASSERT_EQ(stat((tree_fs_ / "a.txt").c_str(), &file), 0);
  List()->Options()->SetShowToolTip(false);
  EXPECT_EQ(rest("a.txt"), "");
  List()->Options()->SetShowToolTip(true);
  const std::string tip = rest("a.txt");
  EXPECT_TRUE(tip.starts_with("Type: ")) << tip;
  EXPECT_NE(tip.find("\r\nSize: " + std::to_string(file.st_size) + " bytes\r\nDate modified: "), std::string::npos)
      << tip;
}

// The first 10 items a folder yields are loaded when it is read and the rest queued for the
// worker, not with priority; a row shown before the worker reached it is loaded on the spot.
TEST_F(ShellListViewTest, TheFirstTenItemsLoadAtOnceAndTheWorkerIsLeftTheRest) {
  ASSERT_EQ(mkdir((tree_fs_ / "Many").c_str(), 0755), 0);
  for (int i = 0; i < 14; ++i) std::ofstream(tree_fs_ / ("Many/f" + std::to_string(100 + i) + ".txt")).close();
  TkxShellItemsInfoGatherer* gatherer = List()->Gatherer();
  gatherer->Pause();
  view_->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_ / "Many"));
  ASSERT_EQ(Count(), 14);
  TkxShellListViewProducer* producer = List()->Producer();
  std::vector<std::pair<int, bool>> unfetched, queued;
  for (int i = 0; i < 14; ++i)
    if (!producer->Item(i)->Fetched()) unfetched.emplace_back(i, false);
  for (const InfoRequest& request : gatherer->QueuedRequests())
    if (request.Producer == producer) queued.emplace_back(request.ItemIndex, request.Priority);
  std::sort(queued.begin(), queued.end());
  EXPECT_EQ(unfetched.size(), 4u) << "10 of 14 loaded at once";
  EXPECT_EQ(queued, unfetched) << "the rest queued for the worker, not with priority";
  ASSERT_FALSE(unfetched.empty());
  const int shown = unfetched.front().first;
  char text[64] = {};
  LVITEMA row{LVIF_TEXT | LVIF_IMAGE, shown, 0, 0, 0, text, int(sizeof text), 0, 0, 0};
  ASSERT_TRUE(Send(LVM_GETITEMA, 0, LPARAM(&row)));
  EXPECT_EQ(text, "f" + std::to_string(100 + shown) + ".txt");
  EXPECT_TRUE(producer->Item(shown)->Fetched()) << "shown, so loaded on the interface thread";
  EXPECT_FALSE(producer->Item(unfetched.back().first)->Fetched());
  gatherer->Resume();
}

// The real folder, whose GetAttributesOf holds the calling thread at a gate until the test opens
// it: a load through it is still running while the test looks.
class TGatedFolder final : public TForwardingShellFolder<IShellFolder> {
 public:
  using TForwardingShellFolder::TForwardingShellFolder;

  HRESULT GetAttributesOf(UINT n, const LPCITEMIDLIST* i, ULONG* a) override {
    std::unique_lock lock(mutex_);
    entered_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    return Real()->GetAttributesOf(n, i, a);
  }

  void WaitUntilEntered() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return entered_; });
  }
  void Open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false;
  bool open_ = false;
};

// A row shown while another thread is loading its item shows what the item has and is queued
// with priority, so that the worker's report redraws it.
TEST_F(ShellListViewTest, ARowShownWhileAnotherThreadLoadsItIsQueuedWithPriority) {
  TkxShellListViewProducer* producer = List()->Producer();
  TkxShellItemsInfoGatherer* gatherer = List()->Gatherer();
  gatherer->Pause();
  // An item loaded and no longer queued (the worker stays between requests meanwhile).
  int shown = -1;
  const std::vector<InfoRequest> before = gatherer->QueuedRequests();
  for (int i = 0; i < Count() && shown < 0; ++i)
    if (producer->Item(i)->Fetched() &&
        std::none_of(before.begin(), before.end(), [&](const InfoRequest& r) { return r.ItemIndex == i; }))
      shown = i;
  if (shown < 0) gatherer->Resume();
  ASSERT_GE(shown, 0);
  const std::string caption = Caption(shown);
  TInterfacePtr<TGatedFolder> gated(new TGatedFolder(producer->ShellFolder()));
  std::thread loader([&] {
    TkxShellItemInfo* item = producer->Item(shown);
    item->ReplacePidl(gated.get(), producer->FolderPidl(), item->Pidl());   // loads it again
  });
  const ScopeExit finish([&] {
    gated->Open();
    loader.join();
    gatherer->Resume();
  });
  gated->WaitUntilEntered();

  char text[64] = {};
  LVITEMA row{LVIF_TEXT | LVIF_IMAGE, shown, 0, 0, 0, text, int(sizeof text), 0, 0, 0};
  ASSERT_TRUE(Send(LVM_GETITEMA, 0, LPARAM(&row)));
  EXPECT_EQ(std::string(text), caption) << "shown with what the item has";
  // Other items of the folder may still wait for the worker; the shown one is served first.
  const std::vector<InfoRequest> queued = gatherer->QueuedRequests();
  ASSERT_FALSE(queued.empty());
  EXPECT_EQ(queued.front().Producer, producer);
  EXPECT_EQ(queued.front().ItemIndex, shown);
  EXPECT_TRUE(queued.front().Priority);
  EXPECT_EQ(std::count_if(queued.begin(), queued.end(), [&](const InfoRequest& r) { return r.ItemIndex == shown; }), 1);
}

// An item dragged with the mouse onto a folder row of the same list, Shift held, is moved there.
TEST_F(ShellListViewTest, AnItemDraggedOntoAFolderRowIsMovedThere) {
  List()->SetViewStyle(vsReport);
  Pump();
  const auto screenOf = [&](const std::string& caption) {
    const TRect label = List()->Items()->Item(IndexOf(caption))->DisplayRect(LVIR_LABEL);
    TPoint at{label.Left + 8, (label.Top + label.Bottom) / 2};
    ClientToScreen(List()->Handle(), &at);
    return at;
  };
  ASSERT_GE(IndexOf("a.txt"), 0);
  ASSERT_GE(IndexOf("Reports"), 0);
  const TPoint from = screenOf("a.txt"), to = screenOf("Reports");
  QueueShiftDrag(from, to);
  Pump();
  struct stat st;
  EXPECT_EQ(stat((tree_fs_ / "Reports/a.txt").c_str(), &st), 0) << "moved into the folder";
  EXPECT_NE(stat((tree_fs_ / "a.txt").c_str(), &st), 0) << "moved, not copied";
  EXPECT_EQ(Send(LVM_GETNEXTITEM, WPARAM(-1), LVNI_DROPHILITED), -1) << "no row left highlighted";
}

// Painted, pixel by pixel, in report style: files of one kind show one icon, a folder another, and
// a link to a folder the folder's icon with the link overlay over it.
TEST_F(ShellListViewTest, IconsArePaintedByKindWithTheLinkOverlay) {
  List()->SetViewStyle(vsReport);
  Pump();
  UpdateWindow(List()->Handle());
  const auto icon = [&](const std::string& caption) {
    const int index = IndexOf(caption);
    EXPECT_GE(index, 0) << caption;
    TRect rect{LVIR_ICON, 0, 0, 0};
    Send(LVM_GETITEMRECT, WPARAM(index), LPARAM(&rect));
    std::vector<COLORREF> pixels;
    for (int y = rect.Top; y < rect.Bottom; ++y)
      for (int x = rect.Left; x < rect.Right; ++x) pixels.push_back(user::ClientPixel(List()->Handle(), x, y));
    return pixels;
  };
  const auto differing = [](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    int count = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) count += a[i] != b[i] ? 1 : 0;
    return count;
  };
  const std::vector<COLORREF> text = icon("a.txt"), folder = icon("Data");
  ASSERT_GT(text.size(), 100u);
  EXPECT_EQ(icon("B.TXT"), text) << "one kind, one icon";
  EXPECT_EQ(icon("Reports"), folder);
  EXPECT_GT(differing(text, folder), int(text.size()) / 8) << "a folder's icon is not a text file's";
  const std::vector<COLORREF> link = icon("link");
  EXPECT_GT(differing(link, folder), 4) << "the link overlay is drawn";
  EXPECT_LT(differing(link, folder), differing(text, folder)) << "over the folder's own icon";
}

}  // namespace
