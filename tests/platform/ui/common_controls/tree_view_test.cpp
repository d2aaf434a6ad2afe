// Tree views: nodes mirrored into the window and kept across a recreated window (or not, when
// told), children added on demand from CanExpand, the change and editing events, ChangeDelay on
// the platform clock, hit tests, and the node's states reaching its window item.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/common_controls/tree_view.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/edit/edit.h"
#include "platform/user/input/capture.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Fills a node's children when it first expands, as a shell tree fills a folder.
class TLazyTree : public TTreeView {
 public:
  using TTreeView::RecreateWndIfAllocated;
  using TTreeView::TTreeView;
  std::vector<std::string> heard;

 protected:
  bool CanExpand(TTreeNode* Node) override {
    heard.push_back("canexpand " + Node->Text());
    if (Node->Count() == 0 && Node->Text() != "empty") {
      Items()->AddChild(Node, Node->Text() + ".1");
      Items()->AddChild(Node, Node->Text() + ".2");
    }
    if (Node->Count() == 0) Node->SetHasChildren(false);
    return TTreeView::CanExpand(Node);
  }
  void Change(TTreeNode* Node) override {
    heard.push_back("change " + (Node != nullptr ? Node->Text() : std::string("-")));
    TTreeView::Change(Node);
  }
  void Delete(TTreeNode* Node) override {
    heard.push_back("delete " + Node->Text());
    TTreeView::Delete(Node);
  }
};

class TreeViewTest : public UiTest {
 protected:
  TLazyTree* NewTree() {
    TForm* form = NewForm("TreeForm");
    auto* tree = new TLazyTree(form);
    tree->SetParent(form);
    tree->SetBounds(10, 10, 200, 200);
    driver_->Settle();
    return tree;
  }
  static std::string Shown(TCustomTreeView* tree) {
    std::string shown;
    for (TTreeNode* node = tree->Items()->GetFirstNode(); node != nullptr; node = node->GetNext())
      if (node->IsVisible()) shown += std::string(std::size_t(node->Level()), ' ') + node->Text() + ";";
    return shown;
  }
  static std::string WindowText(TCustomTreeView* tree, TTreeNode* node) {
    char text[64] = {};
    TVITEMA record{};
    record.mask = TVIF_TEXT;
    record.hItem = node->ItemId();
    record.pszText = text;
    record.cchTextMax = sizeof text;
    SendMessageA(tree->Handle(), TVM_GETITEMA, 0, LPARAM(&record));
    return text;
  }
};

// bsSingle frames the tree (a sunken edge with Ctl3D, a line without); bsNone leaves its first
// pixels the tree's own colour, its nodes keep their places and the client area grows by the frame.
TEST_F(TreeViewTest, BorderStyleFramesTheTreeOrLeavesItBare) {
  TLazyTree* tree = NewTree();
  tree->Items()->Add(nullptr, "first");
  const TColor window = ColorToRGB(clWindow);
  struct Case {
    TBorderStyle style;
    bool ctl3D;
    bool framed;
  } cases[] = {{bsSingle, true, true}, {bsSingle, false, true}, {bsNone, true, false}, {bsNone, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.style)) + (c.ctl3D ? " 3D" : " flat"));
    tree->SetCtl3D(c.ctl3D);
    tree->SetBorderStyle(c.style);
    driver_->Settle();
    EXPECT_EQ(tree->BorderStyle(), c.style);
    EXPECT_EQ(tree->ClientWidth() < tree->Width(), c.framed);
    EXPECT_EQ(tree->Items()->Count(), 1);
    // The window's top-left pixel: the frame's colour, or the tree's background.
    const COLORREF corner = driver_->Pixel(tree->Parent(), tree->Left(), tree->Top());
    EXPECT_EQ(corner != COLORREF(window), c.framed);
  }
}

TEST_F(TreeViewTest, ChildrenComeOnDemandAndNodesSurviveARecreatedWindow) {
  TLazyTree* tree = NewTree();
  TTreeNode* a = tree->Items()->Add(nullptr, "A");
  TTreeNode* empty = tree->Items()->Add(nullptr, "empty");
  a->SetHasChildren(true);
  empty->SetHasChildren(true);
  a->Expand(false);
  EXPECT_EQ(Shown(tree), "A; A.1; A.2;empty;");
  EXPECT_EQ(WindowText(tree, a->Item(1)), "A.2");
  empty->Expand(false);
  EXPECT_FALSE(empty->HasChildren()) << "an empty folder loses its button";

  tree->SetSelected(a->Item(1));
  tree->RecreateWndIfAllocated();
  driver_->Settle();
  EXPECT_EQ(Shown(tree), "A; A.1; A.2;empty;");
  EXPECT_NE(a->Item(0)->ItemId(), nullptr);
  EXPECT_EQ(WindowText(tree, a->Item(0)), "A.1");
  EXPECT_EQ(tree->Selected(), a->Item(1));
  EXPECT_TRUE(a->Expanded());

  tree->heard.clear();
  tree->SetKeepNodesOnDestroy(false);
  tree->RecreateWndIfAllocated();
  driver_->Settle();
  EXPECT_EQ(tree->Items()->Count(), 0);
  EXPECT_EQ(tree->heard, (std::vector<std::string>{"delete empty", "delete A.2", "delete A.1", "delete A"}));
}

TEST_F(TreeViewTest, TheUsersExpansionSelectionAndEditingRunTheEvents) {
  TLazyTree* tree = NewTree();
  TTreeNode* a = tree->Items()->Add(nullptr, "A");
  a->SetHasChildren(true);
  TTreeNode* b = tree->Items()->Add(nullptr, "B");
  tree->SetFocus();
  tree->SetSelected(a);
  tree->heard.clear();
  driver_->PressKey(VK_RIGHT);
  EXPECT_EQ(tree->heard, (std::vector<std::string>{"canexpand A"}));
  EXPECT_TRUE(a->Expanded());
  driver_->PressKey(VK_DOWN);
  EXPECT_EQ(tree->Selected()->Text(), "A.1");
  EXPECT_EQ(tree->heard.back(), "change A.1");

  bool refuse = true;
  tree->OnChanging = [&](TObject*, TTreeNode*, bool& allow) { allow = !refuse; };
  tree->SetSelected(b);
  EXPECT_EQ(tree->Selected()->Text(), "A.1");
  refuse = false;

  std::vector<std::string> edited;
  tree->OnEdited = [&](TObject*, TTreeNode* node, AnsiString& text) {
    edited.push_back(node->Text() + "->" + text);
    if (text == "refused") text = node->Text();   // the handler puts the old text back
  };
  for (const char* typed : {"Bee", "refused"}) {
    ASSERT_TRUE(b->EditText());
    driver_->Type(typed);
    driver_->PressKey(VK_RETURN);
  }
  EXPECT_EQ(edited, (std::vector<std::string>{"B->Bee", "Bee->refused"}));
  EXPECT_EQ(b->Text(), "Bee");
  EXPECT_EQ(WindowText(tree, b), "Bee");
  tree->SetReadOnly(true);
  EXPECT_FALSE(b->EditText());
}

// A change handler that runs the waiting messages (a page drawn for the node) takes the click's
// release while the press is still being handled: the tree keeps no capture, and one click on an
// edit beside it gives the edit the keyboard.
TEST_F(TreeViewTest, AReleaseTakenWhileThePressRunsLeavesNoCaptureBehind) {
  TLazyTree* tree = NewTree();
  tree->Items()->Add(nullptr, "A");
  TTreeNode* b = tree->Items()->Add(nullptr, "B");
  auto* edit = new TEdit(tree->Owner());
  edit->SetParent(tree->Parent());
  edit->SetBounds(220, 10, 80, 20);
  tree->OnChange = [](TObject*, TTreeNode*) { Application->ProcessMessages(); };
  driver_->Settle();
  const TRect r = b->DisplayRect(true);
  driver_->SetQueuedInput(true);
  driver_->ClickAt(tree, TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});   // press and release queued
  driver_->SetQueuedInput(false);
  driver_->Settle();
  EXPECT_EQ(tree->Selected(), b);
  EXPECT_EQ(GetCapture(), nullptr);
  driver_->Click(edit);
  EXPECT_EQ(driver_->FocusedControl(), edit);
}

TEST_F(TreeViewTest, ChangeDelayWaitsOnThePlatformClock) {
  TLazyTree* tree = NewTree();
  TTreeNode* a = tree->Items()->Add(nullptr, "A");
  TTreeNode* b = tree->Items()->Add(nullptr, "B");
  tree->SetChangeDelay(100);
  tree->heard.clear();
  tree->SetSelected(a);
  tree->SetSelected(b);
  driver_->Settle();
  EXPECT_TRUE(tree->heard.empty());
  clock_.Advance(100);
  driver_->Settle();
  EXPECT_EQ(tree->heard, (std::vector<std::string>{"change B"})) << "one change, for the last node";
}

TEST_F(TreeViewTest, StatesReachTheWindowAndHitTestsFindTheNode) {
  TLazyTree* tree = NewTree();
  TTreeNode* a = tree->Items()->Add(nullptr, "A");
  a->SetCut(true);
  a->SetOverlayIndex(1);
  a->SetDropTarget(true);
  const LRESULT state = SendMessageA(tree->Handle(), TVM_GETITEMSTATE, WPARAM(a->ItemId()), 0xFFFF);
  EXPECT_EQ(state & (TVIS_CUT | TVIS_DROPHILITED | TVIS_OVERLAYMASK), LRESULT(TVIS_CUT | TVIS_DROPHILITED | (2 << 8)));
  EXPECT_EQ(tree->DropTarget(), a);
  a->SetDropTarget(false);
  EXPECT_EQ(tree->DropTarget(), nullptr);

  const TRect text = a->DisplayRect(true);
  EXPECT_EQ(tree->GetNodeAt(text.Left + 2, text.Top + 2), a);
  EXPECT_TRUE(tree->GetHitTestInfoAt(text.Left + 2, text.Top + 2).Contains(htOnLabel));
  EXPECT_TRUE(tree->GetHitTestInfoAt(5, 190).Contains(htNowhere));
  EXPECT_EQ(tree->TopItem(), a);
}

// Each node's place among its siblings, its neighbours and the window's items agree with the
// children as listed, at every level.
void ExpectSiblingsInPlace(TCustomTreeView* Tree, const std::vector<TTreeNode*>& Siblings, int& Walked) {
  for (std::size_t i = 0; i < Siblings.size(); ++i) {
    TTreeNode* node = Siblings[i];
    TTreeNode* next = i + 1 < Siblings.size() ? Siblings[i + 1] : nullptr;
    TTreeNode* prior = i > 0 ? Siblings[i - 1] : nullptr;
    SCOPED_TRACE(node->Text());
    EXPECT_EQ(node->Index(), int(i));
    EXPECT_EQ(node->GetNextSibling(), next);
    EXPECT_EQ(node->GetPrevSibling(), prior);
    const auto item = [Tree, node](UINT relation) {
      return reinterpret_cast<HTREEITEM>(SendMessageA(Tree->Handle(), TVM_GETNEXTITEM, relation, LPARAM(node->ItemId())));
    };
    EXPECT_EQ(item(TVGN_NEXT), next != nullptr ? next->ItemId() : nullptr);
    EXPECT_EQ(item(TVGN_PREVIOUS), prior != nullptr ? prior->ItemId() : nullptr);
    // The row after a shown node's row is the next node in tree order that shows.
    TTreeNode* shownNext = node->GetNext();
    while (shownNext != nullptr && !shownNext->IsVisible()) shownNext = shownNext->GetNext();
    if (node->IsVisible()) {
      EXPECT_EQ(item(TVGN_NEXTVISIBLE), shownNext != nullptr ? shownNext->ItemId() : nullptr);
    }
    ++Walked;
    std::vector<TTreeNode*> children;
    for (int c = 0; c < node->Count(); ++c) children.push_back(node->Item(c));
    ExpectSiblingsInPlace(Tree, children, Walked);
  }
}

// Nodes come and go at the start, in the middle and at the end of their siblings: every place,
// neighbour, row and count stays right, in the nodes and in the window, without searching.
TEST_F(TreeViewTest, SiblingsKeepTheirPlacesAsNodesComeAndGoAnywhere) {
  TLazyTree* tree = NewTree();
  TTreeNodes* nodes = tree->Items();
  TTreeNode* parent = nodes->Add(nullptr, "P");
  struct Step {
    const char* what;
    std::function<void()> run;
  } steps[] = {
      {"children added at the end",
       [&] {
         for (int i = 0; i < 5; ++i) nodes->AddChild(parent, "c" + std::to_string(i));
         parent->Expand(false);
       }},
      {"a first child", [&] { nodes->AddChildFirst(parent, "first"); }},
      {"one inserted in the middle", [&] { nodes->Insert(parent->Item(3), "middle"); }},
      {"a grandchild", [&] { nodes->AddChild(parent->Item(2), "grandchild"); }},
      {"a top-level node first and one last", [&] {
         nodes->AddFirst(parent, "top first");
         nodes->Add(parent, "top last");
       }},
      {"the middle one deleted", [&] { parent->Item(3)->Delete(); }},
      {"the first child deleted", [&] { parent->Item(0)->Delete(); }},
      {"the last child deleted", [&] { parent->GetLastChild()->Delete(); }},
      {"the first top-level node deleted", [&] { nodes->GetFirstNode()->Delete(); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    int walked = 0;
    ExpectSiblingsInPlace(tree, nodes->TopLevel(), walked);
    EXPECT_EQ(nodes->Count(), walked);
    EXPECT_EQ(SendMessageA(tree->Handle(), TVM_GETCOUNT, 0, 0), walked);
    for (int i = 0; i < walked; ++i) EXPECT_EQ(nodes->Item(i)->AbsoluteIndex(), i);
  }
  nodes->Clear();
  EXPECT_EQ(nodes->Count(), 0);
}

// Items added while the window does not draw (inside BeginUpdate, or while it is hidden) reach the
// scroll bar when drawing resumes or the window shows.
TEST_F(TreeViewTest, TheScrollBarCatchesUpWhenTheTreeDrawsAgainOrShows) {
  TLazyTree* tree = NewTree();
  const auto rows = [tree] {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(tree->Handle(), SB_VERT, &info);
    return info.nMax + 1;
  };
  tree->Items()->BeginUpdate();
  for (int i = 0; i < 40; ++i) tree->Items()->Add(nullptr, "n" + std::to_string(i));
  tree->Items()->EndUpdate();
  EXPECT_EQ(rows(), 40);
  tree->SetTopItem(tree->Items()->Item(20));
  EXPECT_EQ(tree->TopItem(), tree->Items()->Item(20));
  tree->SetVisible(false);
  for (int i = 40; i < 60; ++i) tree->Items()->Add(nullptr, "n" + std::to_string(i));
  tree->SetVisible(true);
  driver_->Settle();
  EXPECT_EQ(rows(), 60);
  tree->Items()->Item(59)->MakeVisible();
  EXPECT_LE(tree->Items()->Item(59)->DisplayRect(false).Bottom, tree->ClientHeight());
}

}  // namespace
}  // namespace uitest
