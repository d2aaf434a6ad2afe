// The inner shell tree view over the temp desktop's folder: children on expansion only, buttons
// that go when a folder holds nothing shown, hidden folders, navigation by list, rebuilding after
// change notices with the expanded nodes and the selection back, renaming (a refused name puts
// the old text back), posted messages that outlive the nodes and producers they name, and the
// info tips of the nodes the pointer rests on, a node dragged onto another folder node, and the
// context menu while a change arrives, the link with a combo box window, and the icons painted.
#include "controls/shell/tree/kx_shell_tree_container.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "controls/shell/items/kx_shell_messages.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/shims/ole/ole_types.h"
#include "platform/shims/shell/shell_types.h"
#include "platform/user/painting/painting.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/painting/window_capture.h"
#include "platform/gdi/icons/image_list.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/user/input/input_events.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/system/system_metrics.h"
#include "platform/window_classes/common_controls/tree_view_window.h"
#include "platform/shims/shell/shell_change_notify.h"
#include "platform/user/messages/post_message.h"
#include "platform/shims/shell/shell_execute.h"
#include "platform/user/input/window_input.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "tests/controls/shell/shell_test_support.h"
#include "tests/support/shims/shell_test_tree.h"
#include "tests/support/user/message_log.h"
#include "tests/support/user/user_test_fixture.h"

namespace {

// A window control of the class library standing for a linked shell combo box: counts the roots
// and folders it is sent, and hands a root it is sent back to the tree as a linked combo box's
// own root change would.
class TEchoingCombo final : public TWinControl {
 public:
  using TWinControl::TWinControl;
  TkxCustomInnerShellTreeView* tree = nullptr;
  int roots = 0, folders = 0;

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == KXSM_TAKEROOT) {
      ++roots;
      echo_.AssignLinked(reinterpret_cast<TkxCustomShellRoot*>(Message.WParam));
      if (tree != nullptr) SendMessageA(tree->Handle(), KXSM_TAKEROOT, WPARAM(&echo_), 0);
      return;
    }
    if (Message.Msg == KXSM_SHOWFOLDER) ++folders;
    TWinControl::WndProc(Message);
  }

 private:
  TTestShellRoot echo_{""};
};

class ShellTreeViewTest : public usertest::UserTest {
 protected:
  ShellTreeViewTest() {
    // The tree's notifications come back to it through a parent control of the class library.
    host_ = NewHostControl(400, 400);
    tree_ = new TkxInnerShellTreeView(nullptr);
    tree_->Options()->SetShowNonFolders(false);
    tree_->Root()->SetBrowseFolder(bfCustomPath);
    tree_->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_.Root()));
    tree_->SetParent(host_);
    tree_->SetBounds(0, 0, 300, 300);
    tree_->HandleNeeded();
    Pump();
  }
  ~ShellTreeViewTest() override {
    delete tree_;
    delete host_;
  }

  TTreeNode* Root() const { return tree_->Items()->GetFirstNode(); }
  static TTreeNode* Child(TTreeNode* node, const std::string& text) {
    for (int i = 0; i < node->Count(); ++i)
      if (node->Item(i)->Text() == text) return node->Item(i);
    return nullptr;
  }
  static std::string Children(TTreeNode* node) {
    std::string texts;
    for (int i = 0; i < node->Count(); ++i) texts += node->Item(i)->Text() + ";";
    return texts;
  }
  PItemIdList ListOf(const std::string& path) {
    ULONG eaten = 0;
    PItemIdList list = nullptr;
    const std::u16string wide = Utf8ToUtf16(path);
    ShellDesktopFolder()->ParseDisplayName(nullptr, nullptr, wide.c_str(), &eaten, &list, nullptr);
    return list;
  }
  void Changed() {
    DeliverShellChangeNotifications();
    Pump();
  }

  ScopedShellUnit unit_;
  ShellTestTree tree_fs_;
  TWinControl* host_ = nullptr;
  TkxInnerShellTreeView* tree_ = nullptr;
};

TEST_F(ShellTreeViewTest, FoldersAppearOnExpansionAndLoseTheirButtonWhenEmpty) {
  ASSERT_NE(Root(), nullptr);
  // Folders only, hidden ones left out; "é", which code page 874 lacks, escaped (kCafe).
  EXPECT_EQ(Children(Root()), std::string(kCafe) + ";DATA;Data;home;link;Reports;" + Utf16ToCp874(u"เอกสาร") + ";");
  TTreeNode* data = Child(Root(), "Data");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Count(), 0) << "not expanded yet";
  EXPECT_TRUE(data->HasChildren());
  data->Expand(false);
  EXPECT_EQ(Children(data), "Sub;");
  TTreeNode* link = Child(Root(), "link");
  EXPECT_EQ(link->OverlayIndex(), 1) << "a link shows the link overlay";

  tree_->Options()->SetShowNonFolders(false);
  TTreeNode* reports = nullptr;
  tree_->Options()->SetShowHidden(true);
  Pump();
  EXPECT_NE(Child(Root(), ".cache"), nullptr);
  EXPECT_TRUE(Child(Root(), ".cache")->Cut()) << "a hidden folder shows cut";
  reports = Child(Root(), "Reports");
  ASSERT_NE(reports, nullptr);
  reports->Expand(false);
  EXPECT_FALSE(reports->HasChildren()) << "a folder of nothing shown loses its button";
}

// Painted, pixel by pixel: a link's node shows the folder icon of the other folders with the link
// overlay over it, and a hidden folder's node the same icon ghosted toward the window colour.
TEST_F(ShellTreeViewTest, ALinksIconCarriesItsOverlayAndAHiddenFoldersIsGhosted) {
  ShowWindow(host_->ParentWindow(), SW_SHOW);
  tree_->Options()->SetShowHidden(true);
  Pump();
  Root()->Expand(false);
  TTreeNode* data = Child(Root(), "Data");
  TTreeNode* reports = Child(Root(), "Reports");
  TTreeNode* link = Child(Root(), "link");
  TTreeNode* hidden = Child(Root(), ".cache");
  ASSERT_TRUE(data != nullptr && reports != nullptr && link != nullptr && hidden != nullptr);
  for (TTreeNode* node : {reports, link, hidden}) ASSERT_EQ(node->ImageIndex(), data->ImageIndex()) << node->Text();
  int width = 0, height = 0;
  ASSERT_TRUE(ImageList_GetIconSize(HIMAGELIST(SendMessageA(tree_->Handle(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0)),
                                    &width, &height));
  UpdateWindow(tree_->Handle());
  // The pixels left of a node's text where its image stands, row by row.
  const auto icon = [&](TTreeNode* node) {
    const TRect label = node->DisplayRect(true);
    std::vector<COLORREF> pixels;
    for (int y = label.Top; y < label.Bottom; ++y)
      for (int x = label.Left - 1 - width; x < label.Left - 1; ++x) pixels.push_back(user::ClientPixel(tree_->Handle(), x, y));
    return pixels;
  };
  const auto distance = [](COLORREF a, COLORREF b) {
    return std::abs(int(GetRValue(a)) - int(GetRValue(b))) + std::abs(int(GetGValue(a)) - int(GetGValue(b))) +
           std::abs(int(GetBValue(a)) - int(GetBValue(b)));
  };
  const std::vector<COLORREF> plain = icon(data), overlaid = icon(link), ghosted = icon(hidden);
  ASSERT_EQ(icon(reports), plain) << "the same icon paints alike";
  int overlayPixels = 0, ghostedPixels = 0, backgroundKept = 0;
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (overlaid[i] != plain[i]) ++overlayPixels;
    if (plain[i] == window) {
      backgroundKept += ghosted[i] == window ? 1 : 0;
      continue;
    }
    EXPECT_LT(distance(ghosted[i], window), distance(plain[i], window)) << "pixel " << i;
    ++ghostedPixels;
  }
  EXPECT_GT(overlayPixels, 4) << "the link overlay is drawn";
  EXPECT_GT(ghostedPixels, width * height / 4) << "the icon has pixels of its own";
  EXPECT_GT(backgroundKept, 0);
}

TEST_F(ShellTreeViewTest, AListSentSelectsItsFolderAndAFolderAboveBecomesTheRoot) {
  mkdir((tree_fs_ / "Data/Sub/three").c_str(), 0755);
  mkdir((tree_fs_ / "Data/Sub/three/four").c_str(), 0755);
  PItemIdList deep = ListOf(tree_fs_ / "Data/Sub/three/four");
  ASSERT_NE(deep, nullptr);
  SendMessageA(tree_->Handle(), KXSM_SHOWFOLDER, WPARAM(deep), 0);
  ASSERT_NE(tree_->Selected(), nullptr);
  EXPECT_EQ(tree_->Selected()->Text(), "four");
  EXPECT_EQ(tree_->Selected()->Level(), 4);
  EXPECT_TRUE(tree_->Selected()->IsVisible());
  PidlFree(deep);

  tree_->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_ / "Data"));
  EXPECT_EQ(Root()->Text(), "Data");
  PItemIdList above = ListOf(tree_fs_.Root());
  SendMessageA(tree_->Handle(), KXSM_SHOWFOLDER, WPARAM(above), 0);
  EXPECT_TRUE(PidlSame(tree_->Root()->Pidl(), above));
  PidlFree(above);
}

// A new root reaches the linked combo box window once, and its answer comes back to nobody; a
// selection shows the folder there.
TEST_F(ShellTreeViewTest, ALinkedComboWindowHearsEachRootOnceWithNoEcho) {
  auto* combo = new TEchoingCombo(nullptr);
  combo->SetParent(host_);
  combo->HandleNeeded();
  combo->tree = tree_;
  tree_->ComboBoxControl = combo;
  tree_->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_ / "Data"));
  Pump();
  EXPECT_EQ(combo->roots, 1);
  EXPECT_EQ(Root()->Text(), "Data");
  tree_->SetSelected(Child(Root(), "Sub"));
  Pump();
  EXPECT_EQ(combo->folders, 1);
  EXPECT_EQ(combo->roots, 1);
  tree_->ComboBoxControl = nullptr;
  delete combo;
}

TEST_F(ShellTreeViewTest, AChangeRebuildsWithTheExpandedNodesAndTheSelectionBack) {
  TTreeNode* data = Child(Root(), "Data");
  data->Expand(false);
  tree_->SetSelected(data);   // the selected folder is watched, with what lies below it
  Pump();
  const struct {
    const char* made;
    const char* children;
  } changes[] = {{"Data/New", "New;Sub;"}, {"Data/Sub/two/levels", "New;Sub;"}};
  mkdir((tree_fs_ / "Data/Sub/two").c_str(), 0755);
  for (const auto& c : changes) {
    Child(Child(Root(), "Data"), "Sub")->Expand(false);
    mkdir((tree_fs_ / c.made).c_str(), 0755);
    Changed();
    data = Child(Root(), "Data");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->Expanded());
    EXPECT_EQ(Children(data), c.children);
    ASSERT_NE(tree_->Selected(), nullptr);
    EXPECT_EQ(tree_->Selected()->Text(), "Data");
  }
  EXPECT_EQ(Children(Child(data, "Sub")), "two;") << "expanded again, with the change below it";

  // The selected folder removed: F5 rebuilds alike and selects its nearest ancestor.
  tree_->SetSelected(Child(Child(data, "Sub"), "two"));
  Pump();
  std::system(("rm -r '" + (tree_fs_ / "Data/Sub") + "'").c_str());
  tree_->RebuildAll();
  Pump();
  ASSERT_NE(tree_->Selected(), nullptr);
  EXPECT_EQ(tree_->Selected()->Text(), "Data");

  tree_->Options()->TrackShellChanges = false;
  tree_->SetSelected(Root());   // watching follows the selection: now off
  Pump();
  mkdir((tree_fs_ / "Data/Later").c_str(), 0755);
  Changed();
  EXPECT_EQ(Children(Child(Root(), "Data")), "New;") << "nothing rebuilt";
}

TEST_F(ShellTreeViewTest, AFolderRefreshedMergesItsChildrenInPlace) {
  // Without change notices (the rebuild stops the watch): the refresh alone brings the folder's
  // children up to date.
  tree_->Options()->TrackShellChanges = false;
  tree_->RebuildAll();
  TTreeNode* data = Child(Root(), "DATA");
  TTreeNode* keptNode = Child(Root(), "Data");
  std::system(("rm -r '" + (tree_fs_ / "DATA") + "'").c_str());
  mkdir((tree_fs_ / "Zeta").c_str(), 0755);
  mkdir((tree_fs_ / "Alpha").c_str(), 0755);
  ASSERT_NE(data, nullptr);
  TkxShellTreeItemProducer* producer = TkxCustomInnerShellTreeView::ProducerOf(Root());
  ASSERT_TRUE(producer->RefreshItems());
  // The gone folder's node goes, the others keep their nodes and places, the new ones follow in
  // the folder's order.
  EXPECT_EQ(Children(Root()), std::string(kCafe) + ";Data;home;link;Reports;" + Utf16ToCp874(u"เอกสาร") + ";Alpha;Zeta;");
  EXPECT_EQ(Child(Root(), "Data"), keptNode);
  ASSERT_EQ(producer->Count(), Root()->Count());
  for (int i = 0; i < producer->Count(); ++i) EXPECT_EQ(Utf16ToCp874(producer->Item(i)->Name()), Root()->Item(i)->Text()) << i;
  EXPECT_TRUE(producer->Item(producer->Count() - 1)->Fetched()) << "a new item is loaded in full";

  // Posted for a producer (after a drop): the same refresh, 100 ms later.
  mkdir((tree_fs_ / "Beta").c_str(), 0755);
  PostMessageA(tree_->Handle(), KXSM_FOLDERCHANGED, WPARAM(producer), 0);
  Pump();
  clock_.Advance(99);
  Pump();
  EXPECT_EQ(Child(Root(), "Beta"), nullptr) << "not before 100 ms";
  clock_.Advance(1);
  Pump();
  EXPECT_NE(Child(Root(), "Beta"), nullptr);
  EXPECT_EQ(Child(Root(), "Data"), keptNode);
}

TEST_F(ShellTreeViewTest, FilesDroppedOnAFolderNodeAreCopiedAndShowAfter100Ms) {
  tree_->Options()->TrackShellChanges = false;
  tree_->Options()->SetShowNonFolders(true);   // rebuilds, which stops the watch
  Pump();
  TTreeNode* reports = Child(Root(), "Reports");
  ASSERT_NE(reports, nullptr);
  reports->Expand(false);
  ASSERT_EQ(Children(reports), "r.csv;");
  // The two files of the top folder as another program would drag them.
  TkxShellTreeItemProducer* top = TkxCustomInnerShellTreeView::ProducerOf(Root());
  LPCITEMIDLIST items[2] = {nullptr, nullptr};
  int found = 0;
  for (int i = 0; i < top->Count() && found < 2; ++i)
    if (Utf16ToCp874(top->Item(i)->Name()) == "a.txt" || Utf16ToCp874(top->Item(i)->Name()) == "B.TXT")
      items[found++] = top->Item(i)->Pidl();
  ASSERT_EQ(found, 2);
  TInterfacePtr<IInterface> object;
  ASSERT_EQ(top->ShellFolder()->GetUIObjectOf(nullptr, 2, items, IID_IDataObject, nullptr, object), S_OK);
  TInterfacePtr<IDataObject> data = Supports<IDataObject>(object.get());
  reports->MakeVisible();
  const TRect row = reports->DisplayRect(true);
  TPoint screen{(row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2};
  ClientToScreen(tree_->Handle(), &screen);
  const POINTL point{screen.X, screen.Y};
  DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  ASSERT_EQ(tree_->DragEnter(data.get(), 0, point, &effect), S_OK);
  EXPECT_EQ(tree_->DropHighlightNode(), reports) << "the node under the point is highlighted";
  EXPECT_TRUE(reports->DropTarget());
  effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  ASSERT_EQ(tree_->Drop(data.get(), 0, point, &effect), S_OK);
  EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));
  EXPECT_EQ(tree_->DropHighlightNode(), nullptr);
  struct stat st;
  EXPECT_EQ(stat((tree_fs_ / "Reports/a.txt").c_str(), &st), 0) << "copied";
  EXPECT_EQ(stat((tree_fs_ / "a.txt").c_str(), &st), 0) << "a copy, not a move";
  Pump();
  EXPECT_EQ(Children(reports), "r.csv;");
  clock_.Advance(100);
  Pump();
  EXPECT_EQ(Children(reports), "r.csv;a.txt;B.TXT;") << "shown after 100 ms, appended";
}

// A node dragged with the mouse onto another folder node, Shift held, moves its folder there: the
// node leaves its parent when the drag ends, and the target folder's node shows it 100 ms later.
TEST_F(ShellTreeViewTest, ANodeDraggedOntoAnotherFolderNodeMovesTheFolder) {
  ShowWindow(host_->ParentWindow(), SW_SHOW);
  tree_->Options()->TrackShellChanges = false;
  tree_->Options()->SetShowNonFolders(true);   // rebuilds, which stops the watch
  Pump();
  Root()->Expand(false);
  TTreeNode* data = Child(Root(), "Data");
  TTreeNode* reports = Child(Root(), "Reports");
  ASSERT_NE(data, nullptr);
  ASSERT_NE(reports, nullptr);
  data->Expand(false);
  ASSERT_EQ(Children(data), "Sub;d.txt;");
  const auto screenOf = [&](TTreeNode* node) {
    const TRect label = node->DisplayRect(true);
    TPoint at{(label.Left + label.Right) / 2, (label.Top + label.Bottom) / 2};
    ClientToScreen(tree_->Handle(), &at);
    return at;
  };
  const TPoint from = screenOf(reports), to = screenOf(data);
  QueueShiftDrag(from, to);
  Pump();
  struct stat st;
  EXPECT_EQ(stat((tree_fs_ / "Data/Reports/r.csv").c_str(), &st), 0) << "moved with its file";
  EXPECT_NE(stat((tree_fs_ / "Reports").c_str(), &st), 0) << "moved, not copied";
  EXPECT_EQ(Child(Root(), "Reports"), nullptr) << "the source's parent is refreshed when the drag ends";
  EXPECT_EQ(Children(data), "Sub;d.txt;");
  clock_.Advance(100);
  Pump();
  EXPECT_EQ(Children(data), "Sub;d.txt;Reports;") << "the target shows it 100 ms after the drop";
}

// The context menu of a node runs "Open" on its folder; the root has none.  A change arriving
// while the menu is open rebuilds the tree at once (the menu's producer goes, and its read lock
// with it); the selection comes back when the menu has closed, with no message left going round.
TEST_F(ShellTreeViewTest, TheContextMenuOpensANodeAndAChangeMeanwhileRebuildsAtOnce) {
  std::vector<std::string> opened, seenDuringMenu;
  const TShellLauncher before = SetShellLauncher([&](const std::string&, const std::string& text) {
    opened.push_back(text);
    seenDuringMenu.push_back(Children(Root()));
    return std::intptr_t(42);
  });
  int menus = 0;
  const TWndMethod own = tree_->WindowProc;
  tree_->WindowProc = [&](TMessage& message) {
    if (message.Msg == WM_ENTERMENULOOP) ++menus;
    own(message);
  };
  const ScopeExit restore([&] {
    tree_->WindowProc = own;
    SetShellLauncher(before);
  });
  const auto openMenuAt = [&](TTreeNode* node) {
    const TRect label = node->DisplayRect(true);
    TPoint at{(label.Left + label.Right) / 2, (label.Top + label.Bottom) / 2};
    ClientToScreen(tree_->Handle(), &at);
    SendMessageA(tree_->Handle(), WM_CONTEXTMENU, WPARAM(tree_->Handle()), MAKELPARAM(at.X, at.Y));
  };
  ShowWindow(host_->ParentWindow(), SW_SHOW);
  Root()->Expand(false);
  openMenuAt(Root());
  EXPECT_EQ(menus, 0) << "the root shows no menu";

  tree_->SetSelected(Child(Root(), "Data"));
  mkdir((tree_fs_ / "Made").c_str(), 0755);
  // Handled inside the menu's loop: the tree rebuilds while the menu is open.
  PostMessageA(tree_->Handle(), KXSM_TREECHANGED, 0, SHCNE_MKDIR);
  user::PressKey(VK_DOWN);
  user::PressKey(VK_RETURN);   // "Open"
  openMenuAt(Child(Root(), "Data"));
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(opened, (std::vector<std::string>{tree_fs_ / "Data"}));
  ASSERT_EQ(seenDuringMenu.size(), 1u);
  EXPECT_NE(seenDuringMenu[0].find("Made;"), std::string::npos) << "rebuilt while the menu was open";
  ASSERT_NE(tree_->Selected(), nullptr);
  EXPECT_EQ(tree_->Selected()->Text(), "Data") << "the selection is back once the menu has closed";
  MSG left{};
  EXPECT_FALSE(PeekMessageA(&left, tree_->Handle(), KXSM_SELECTFOLDER, KXSM_SELECTFOLDER, PM_NOREMOVE))
      << "no selection message posted again";
}

TEST_F(ShellTreeViewTest, RenamingInPlaceRefusedNamesPutTheOldTextBack) {
  TTreeNode* reports = Child(Root(), "Reports");
  ASSERT_NE(reports, nullptr);
  const struct {
    const char* typed;
    const char* shown;
    bool renamed;
  } cases[] = {{"Data", "Reports", false}, {"a/b", "Reports", false}, {"Outputs", "Outputs", true}};
  for (const auto& c : cases) {
    ASSERT_TRUE(reports->EditText()) << c.typed;
    HWND edit = HWND(SendMessageA(tree_->Handle(), TVM_GETEDITCONTROL, 0, 0));
    SetWindowTextA(edit, c.typed);
    reports->EndEdit(false);
    EXPECT_EQ(reports->Text(), c.shown);
    struct stat st;
    EXPECT_EQ(stat((tree_fs_ / "Outputs").c_str(), &st) == 0, c.renamed);
  }
  EXPECT_FALSE(Root()->EditText()) << "the root is not renamed";
}

TEST_F(ShellTreeViewTest, PostedMessagesForFreedNodesAndProducersAreIgnored) {
  TTreeNode* data = Child(Root(), "Data");
  data->Expand(false);
  auto* producer = TkxCustomInnerShellTreeView::ProducerOf(data);
  PostMessageA(tree_->Handle(), KXSM_ITEMFETCHED, 0, LPARAM(data));
  PostMessageA(tree_->Handle(), KXSM_FOLDERCHANGED, WPARAM(producer), 0);
  tree_->RebuildAll();
  Pump();   // both name what the rebuild freed
  EXPECT_NE(Child(Root(), "Data"), nullptr);

  // A selection still posted when the window goes is freed with it.
  tree_->SetSelected(Child(Root(), "Data"));
  tree_->RebuildAll();
  delete tree_;
  tree_ = nullptr;
  Pump();
}

// With ShowInfoTips the pointer resting on a node below the root shows the shell's tip of its
// folder; the root shows none, and without ShowInfoTips (or ShowToolTip) no tip shows at all.
TEST_F(ShellTreeViewTest, APointerRestingOnANodeShowsTheFoldersInfoTip) {
  ShowWindow(host_->ParentWindow(), SW_SHOW);
  const auto rest = [&](TTreeNode* node) {
    TRect label = node->DisplayRect(true);
    TPoint at{(label.Left + label.Right) / 2, (label.Top + label.Bottom) / 2};
    ClientToScreen(tree_->Handle(), &at);
    const TPoint away{390, 390};   // off the tree
    return RestingTipAt(tree_->Handle(), TVM_GETTOOLTIPS, at, away, clock_, [] { Pump(); });
  };
  Root()->Expand(false);
  TTreeNode* data = Child(Root(), "Data");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(rest(data), "") << "ShowInfoTips is off";
  tree_->SetShowInfoTips(true);
  const std::string tip = rest(data);
  EXPECT_TRUE(tip.starts_with("Type: ")) << tip;
  EXPECT_NE(tip.find("\r\nDate modified: "), std::string::npos) << tip;
  EXPECT_EQ(tip.find("Size:"), std::string::npos) << "a folder has no size: " << tip;
  EXPECT_EQ(rest(Root()), "") << "the root shows no tip";
  tree_->SetShowInfoTips(false);
  EXPECT_EQ(rest(data), "");
}

}  // namespace
