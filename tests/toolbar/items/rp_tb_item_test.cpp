// The item model: list operations and their errors, radio groups, option inheritance, change
// notification (counted handlers, a removal-tolerant broadcast, begin/end pairs), links,
// shortcuts, actions and the thread's click queue.
#include "toolbar/items/rp_tb_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/actions/custom_action.h"
#include "platform/ui/controls/message.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/pictures/image_list.h"
#include "platform/ui/standard_controls/panel.h"
#include "toolbar/support/rp_tb_common.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_ids.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/items/rp_tb_click_queue.h"

namespace {

// Records the notices an item sends, as "kind:index:item caption".
struct ChangeRecorder {
  explicit ChangeRecorder(TrpTBCustomItem* Item) : item(Item) {
    handler = [this](TrpTBCustomItem*, TrpTBChangeKind Kind, Integer Index, TrpTBCustomItem* Changed) {
      notices.push_back(std::to_string(Kind) + ":" + std::to_string(Index) + ":" +
                        (Changed != nullptr ? Changed->Caption() : std::string("-")));
    };
    item->AddChangeHandler(handler);
  }
  ~ChangeRecorder() { item->RemoveChangeHandler(handler); }
  std::vector<std::string> Take() { return std::exchange(notices, {}); }

  TrpTBCustomItem* item;
  TrpTBItemChangedProc handler;
  std::vector<std::string> notices;
};

class ToolbarItemTest : public uitest::UiTest {
 protected:
  ToolbarItemTest() : root_(std::make_unique<TrpTBRootItem>(nullptr)) {}
  TrpTBCustomItem* AddItem(TrpTBCustomItem* Parent, const std::string& Caption) {
    auto* item = new TrpTBCustomItem(nullptr);
    item->SetCaption(Caption);
    Parent->Add(item);
    return item;
  }
  std::vector<TrpTBCustomItem*> Children(TrpTBCustomItem* Parent) {
    std::vector<TrpTBCustomItem*> items;
    for (Integer i = 0; i < Parent->Count(); ++i) items.push_back(Parent->GetItem(i));
    return items;
  }
  std::unique_ptr<TrpTBRootItem> root_;
};

TEST_F(ToolbarItemTest, ListErrorsLeaveTheListsAsTheyWere) {
  TrpTBCustomItem* a = AddItem(root_.get(), "a");
  TrpTBCustomItem* b = AddItem(root_.get(), "b");
  TrpTBRootItem other(nullptr);
  TrpTBCustomItem* foreign = AddItem(&other, "x");
  auto* loose = new TrpTBCustomItem(nullptr);
  std::unique_ptr<TrpTBCustomItem> looseOwner(loose);
  const struct {
    const char* what;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"GetItem(-1)", [&] { root_->GetItem(-1); }, "Toolbar item index out of range"},
      {"GetItem(count)", [&] { root_->GetItem(2); }, "Toolbar item index out of range"},
      {"InsertAt(count + 1)", [&] { root_->InsertAt(3, loose); }, "Toolbar item index out of range"},
      {"InsertAt(-1)", [&] { root_->InsertAt(-1, loose); }, "Toolbar item index out of range"},
      {"RemoveAt(count)", [&] { root_->RemoveAt(2); }, "Toolbar item index out of range"},
      {"MoveItem(0, 2)", [&] { root_->MoveItem(0, 2); }, "Toolbar item index out of range"},
      {"Add of a child of another", [&] { root_->Add(foreign); }, "Toolbar item already inserted"},
      {"Add of an own child", [&] { root_->InsertAt(0, b); }, "Toolbar item already inserted"},
  };
  ChangeRecorder recorder(root_.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const ETBItemError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(Children(root_.get()), (std::vector<TrpTBCustomItem*>{a, b}));
    EXPECT_EQ(foreign->Parent(), &other);
    EXPECT_EQ(loose->Parent(), nullptr);
  }
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{});
}

TEST_F(ToolbarItemTest, ListChangesReachTheHandlersInPairs) {
  ChangeRecorder recorder(root_.get());
  TrpTBCustomItem* a = AddItem(root_.get(), "a");
  TrpTBCustomItem* b = AddItem(root_.get(), "b");
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"3:-1:-", "0:0:a", "4:-1:-", "3:-1:-", "0:1:b", "4:-1:-"}));
  root_->MoveItem(1, 0);
  EXPECT_EQ(Children(root_.get()), (std::vector<TrpTBCustomItem*>{b, a}));
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"3:-1:-", "1:1:b", "3:-1:-", "0:0:b", "4:-1:-", "4:-1:-"}));

  // A handler that fails while an item is added still lets the batch end.
  TrpTBItemChangedProc failing;
  failing = [](TrpTBCustomItem*, TrpTBChangeKind Kind, Integer, TrpTBCustomItem*) {
    if (Kind == icAdded) throw std::runtime_error("view failed");
  };
  root_->AddChangeHandler(failing);
  auto* c = new TrpTBCustomItem(nullptr);
  c->SetCaption("c");
  EXPECT_THROW(root_->Add(c), std::runtime_error);
  root_->RemoveChangeHandler(failing);
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"3:-1:-", "0:2:c", "4:-1:-"}));

  // Freeing an item takes it out first and frees its own subitems with it (the leak check sees
  // a subitem left behind).
  AddItem(b, "grandchild");
  FreeObject(b);
  EXPECT_EQ(Children(root_.get()), (std::vector<TrpTBCustomItem*>{a, c}));
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{"1:0:b"});
}

TEST_F(ToolbarItemTest, HandlersAreCountedAndMayLeaveDuringABroadcast) {
  TrpTBCustomItem* item = AddItem(root_.get(), "item");
  std::vector<std::string> calls;
  TrpTBItemChangedProc first, leaving, last;
  first = [&](TrpTBCustomItem*, TrpTBChangeKind, Integer, TrpTBCustomItem*) { calls.push_back("first"); };
  leaving = [&](TrpTBCustomItem*, TrpTBChangeKind, Integer, TrpTBCustomItem*) {
    calls.push_back("leaving");
    root_->RemoveChangeHandler(leaving);
  };
  last = [&](TrpTBCustomItem*, TrpTBChangeKind, Integer, TrpTBCustomItem*) { calls.push_back("last"); };
  root_->AddChangeHandler(first);
  root_->AddChangeHandler(first);   // counted: one call, two removals
  root_->AddChangeHandler(leaving);
  root_->AddChangeHandler(last);
  item->SetCaption("new");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "leaving", "last"}));
  calls.clear();
  root_->RemoveChangeHandler(first);
  item->SetCaption("newer");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
  calls.clear();
  root_->RemoveChangeHandler(first);
  root_->RemoveChangeHandler(last);
  item->SetCaption("newest");
  EXPECT_TRUE(calls.empty());
}

TEST_F(ToolbarItemTest, WritersNotifyOnlyRealChangesWithTheRightKind) {
  TrpTBCustomItem* item = AddItem(root_.get(), "item");
  ChangeRecorder recorder(root_.get());
  const std::string repaint = "5:-1:item", resize = "6:-1:item";
  const struct {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> notices;
  } cases[] = {
      {"caption unchanged", [&] { item->SetCaption("item"); }, {}},
      {"image -1 to 2", [&] { item->SetImageIndex(2); }, {resize}},
      {"image 2 to 5", [&] { item->SetImageIndex(5); }, {repaint}},
      {"image 5 to -1", [&] { item->SetImageIndex(-1); }, {resize}},
      {"checked", [&] { item->SetChecked(true); }, {repaint}},
      {"disabled", [&] { item->SetEnabled(false); }, {repaint}},
      {"hidden", [&] { item->SetVisible(false); }, {resize}},
      {"display mode", [&] { item->SetDisplayMode(nbdmTextOnly); }, {resize}},
      {"plain fields", [&] { item->Hint = "h"; item->ShortCut = VK_F2; }, {}},
      {"show-hint option", [&] { item->SetOptions({tboShowHint}); }, {}},
      {"toolbar style option", [&] { item->SetOptions({tboShowHint, tboToolbarStyle}); }, {resize}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(recorder.Take(), c.notices);
  }
}

TEST_F(ToolbarItemTest, CheckingAGroupMemberUnchecksTheOthers) {
  TrpTBCustomItem* a = AddItem(root_.get(), "a");
  TrpTBCustomItem* b = AddItem(root_.get(), "b");
  TrpTBCustomItem* c = AddItem(root_.get(), "c");
  TrpTBCustomItem* free = AddItem(root_.get(), "free");
  TrpTBCustomItem* other = AddItem(root_.get(), "other");
  for (TrpTBCustomItem* item : {a, b, c}) item->SetGroupIndex(1);
  other->SetGroupIndex(2);
  free->SetChecked(true);
  other->SetChecked(true);
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_FALSE(c->Checked());
  EXPECT_TRUE(free->Checked());   // group 0 is no group
  EXPECT_TRUE(other->Checked());
  b->SetChecked(false);            // unchecking touches nobody
  EXPECT_TRUE(other->Checked());
  c->SetChecked(true);
  c->SetGroupIndex(2);             // joining a group while checked unchecks that group
  EXPECT_FALSE(other->Checked());
  EXPECT_TRUE(c->Checked());
}

TEST_F(ToolbarItemTest, OptionsInheritDownExceptDefault) {
  TrpTBCustomItem* menu = AddItem(root_.get(), "menu");
  TrpTBCustomItem* entry = AddItem(menu, "entry");
  TrpTBCustomItem* own = AddItem(menu, "own");
  own->SetInheritOptions(false);
  ChangeRecorder recorder(menu);
  menu->SetOptions({tboDefault, tboShowHint});
  EXPECT_EQ(menu->EffectiveOptions(), (TrpTBItemOptions{tboDefault, tboShowHint}));
  EXPECT_EQ(entry->EffectiveOptions(), TrpTBItemOptions{tboShowHint});
  EXPECT_TRUE(own->EffectiveOptions().Empty());
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{});   // hint options alone repaint nothing
  entry->SetMaskOptions({tboShowHint});
  EXPECT_TRUE(entry->EffectiveOptions().Empty());
  entry->SetOptions({tboToolbarSize});   // without tboToolbarStyle it is dropped at once
  EXPECT_TRUE(entry->Options().Empty());
  menu->SetOptions({tboToolbarStyle});
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{"6:-1:entry"});
  EXPECT_EQ(entry->EffectiveOptions(), TrpTBItemOptions{tboToolbarStyle});
  // An item inserted under the menu takes the menu's options at once.
  TrpTBCustomItem* late = AddItem(menu, "late");
  EXPECT_EQ(late->EffectiveOptions(), TrpTBItemOptions{tboToolbarStyle});
}

TEST_F(ToolbarItemTest, LinksAndShortcutSearches) {
  TrpTBCustomItem* menu = AddItem(root_.get(), "menu");
  TrpTBCustomItem* open = AddItem(menu, "Open\tCtrl+O");
  open->ShortCut = VK_F2;
  EXPECT_EQ(open->ShortCutText(), "Ctrl+O");
  TrpTBCustomItem* save = AddItem(menu, "Save");
  save->ShortCut = VK_F3;
  EXPECT_EQ(save->ShortCutText(), "F3");
  TrpTBCustomItem* top = nullptr;
  EXPECT_EQ(root_->FindShortCutItem(VK_F3, top), save);
  EXPECT_EQ(top, menu);
  EXPECT_EQ(menu->FindShortCutItem(VK_F3, top), save);
  EXPECT_EQ(top, nullptr);

  menu->SetLinkSubitems(menu);   // a link to itself is no link
  EXPECT_EQ(menu->LinkSubitems(), nullptr);
  EXPECT_EQ(ResolveLinkedItems(menu), menu);

  // A chain of links: the search follows 25 of them and gives up at the 26th.
  TrpTBRootItem chain(nullptr);
  std::vector<TrpTBCustomItem*> links;
  for (int i = 0; i < 27; ++i) links.push_back(AddItem(&chain, "link"));
  for (int i = 0; i < 26; ++i) links[static_cast<size_t>(i)]->SetLinkSubitems(links[static_cast<size_t>(i) + 1]);
  links[26]->SetLinkSubitems(menu);
  EXPECT_EQ(links[2]->FindShortCutItem(VK_F3, top), save);   // 25 links to the menu
  EXPECT_EQ(links[1]->FindShortCutItem(VK_F3, top), nullptr);
  chain.RemoveItem(links[26]);
  FreeObject(links[26]);
  EXPECT_EQ(links[25]->LinkSubitems(), nullptr);   // a freed link target leaves the link
}

TEST_F(ToolbarItemTest, ShortcutsRunPopupEventsThenClickTheItem) {
  TrpTBCustomItem* menu = AddItem(root_.get(), "menu");
  TrpTBCustomItem* save = AddItem(menu, "Save");
  save->ShortCut = VK_F3;
  std::vector<std::string> events;
  menu->OnPopup = [&](TrpTBCustomItem* Sender, bool FromLink) {
    events.push_back("popup " + Sender->Caption() + (FromLink ? " link" : ""));
  };
  save->OnClick = [&](TObject*) { events.push_back("save"); };
  const TMessage f3{WM_KEYDOWN, VK_F3, 0, 0};
  EXPECT_TRUE(root_->ExecuteShortCut(f3));
  // The menu's popup event runs (its DoPopup also clicks the menu item itself, which has no OnClick).
  EXPECT_EQ(events, (std::vector<std::string>{"popup menu", "save"}));
  save->SetEnabled(false);
  events.clear();
  EXPECT_FALSE(root_->ExecuteShortCut(f3));
  EXPECT_EQ(events, std::vector<std::string>{"popup menu"});
  EXPECT_FALSE(root_->ExecuteShortCut(TMessage{WM_KEYDOWN, VK_F4, 0, 0}));
}

TEST_F(ToolbarItemTest, ClicksFollowTheActionUnlessTheItemHasItsOwnHandler) {
  TAction action(nullptr);
  int executed = 0, own = 0;
  TNotifyEvent execute;
  execute = [&](TObject*) { ++executed; };
  action.SetOnExecute(execute);
  action.SetCaption("Run");
  TrpTBCustomItem* item = AddItem(root_.get(), "");
  item->SetAction(&action);
  EXPECT_EQ(item->Caption(), "Run");
  action.SetCaption("Go");   // the item follows its action's changes
  EXPECT_EQ(item->Caption(), "Go");
  item->Click();
  EXPECT_EQ(executed, 1);
  item->OnClick = [&](TObject*) { ++own; };
  item->Click();
  EXPECT_EQ(executed, 1);
  EXPECT_EQ(own, 1);
  item->AutoCheck = true;
  item->Click();
  EXPECT_TRUE(item->Checked());
  item->SetEnabled(false);
  item->Click();
  EXPECT_EQ(own, 2);
}

TEST_F(ToolbarItemTest, QueuedClicksRunLaterAndNotAfterTheItemIsFreed) {
  int clicks = 0;
  TrpTBCustomItem* kept = AddItem(root_.get(), "kept");
  TrpTBCustomItem* freed = AddItem(root_.get(), "freed");
  kept->OnClick = [&](TObject*) { ++clicks; };
  freed->OnClick = [&](TObject*) { clicks += 100; };
  PostClick(freed);
  PostClick(kept);
  EXPECT_NE(ClickQueueWindow(), nullptr);
  EXPECT_EQ(clicks, 0);   // nothing runs before the message loop
  FreeObject(freed);
  PostClick(kept);        // the freed item's slot is not reused before its message arrives
  Application->ProcessMessages();
  EXPECT_EQ(clicks, 2);
  root_.reset();          // the last user of the queue frees its window
  EXPECT_EQ(ClickQueueWindow(), nullptr);
}

// A double click on Print and a click on Close, all queued before Print's dialog showed: inside the
// dialog's loop neither runs (their window takes no input under it); a click made inside the
// loop runs there, and clicks queued after it ended run again.
TEST_F(ToolbarItemTest, ClicksQueuedBeforeAModalLoopDoNotRunInsideIt) {
  std::vector<std::string> ran;
  TrpTBCustomItem* print = AddItem(root_.get(), "print");
  TrpTBCustomItem* close = AddItem(root_.get(), "close");
  TrpTBCustomItem* inside = AddItem(root_.get(), "inside");
  TForm* dialog = NewForm("PrintDialog", false);
  print->OnClick = [&](TObject*) {
    ran.push_back("print");
    driver_->OnNextModal([&](TCustomForm&, TTestDriver&) {
      Application->ProcessMessages();   // the clicks queued before the loop reach it
      PostClick(inside);
      Application->ProcessMessages();
    });
    dialog->ShowModal();
    ran.push_back("dialog closed");
  };
  close->OnClick = [&](TObject*) { ran.push_back("close"); };
  inside->OnClick = [&](TObject*) {
    ran.push_back("inside");
    dialog->SetModalResult(mrOk);
  };
  PostClick(print);
  PostClick(print);
  PostClick(close);
  Application->ProcessMessages();
  EXPECT_EQ(ran, (std::vector<std::string>{"print", "inside", "dialog closed"}));
  PostClick(close);
  Application->ProcessMessages();
  EXPECT_EQ(ran.back(), "close");
  EXPECT_TRUE(driver_->Problems().empty());
}

}  // namespace

namespace {

TEST_F(ToolbarItemTest, ControlItemsAndImageListsFollowWhatTheyReferTo) {
  TForm* form = NewForm("Controls");
  auto* kept = new TPanel(form);
  TrpTBControlItem* item = TrpTBControlItem::CreateControlItem(nullptr, kept);
  root_->Add(item);
  EXPECT_EQ(item->ItemStyle() & tsSelectable, 0);
  FreeObject(kept);
  EXPECT_EQ(item->Control(), nullptr);   // freed elsewhere: the item lets go
  auto* owned = new TPanel(form);
  item->SetControl(owned);
  bool ownedFreed = false;
  struct FreeWatch : TComponent {
    bool* freed;
    FreeWatch(bool* f) : TComponent(nullptr), freed(f) {}
    void Notification(TComponent*, TOperation Operation) override { *freed |= Operation == opRemove; }
  } watch(&ownedFreed);
  owned->FreeNotification(&watch);
  FreeObject(item);                      // the item frees its control
  EXPECT_TRUE(ownedFreed);

  // Images: a new list of another size means a new layout; a list of the same size a repaint.
  TImageList small(nullptr, 16, 16), same(nullptr, 16, 16), large(nullptr, 24, 24);
  TrpTBCustomItem* button = AddItem(root_.get(), "button");
  ChangeRecorder recorder(root_.get());
  button->SetImages(&small);
  button->SetImages(&same);
  button->SetImages(&large);
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"6:-1:button", "5:-1:button", "6:-1:button"}));
  large.SetSize(32, 32);                 // the list's own change
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{"6:-1:button"});
  button->SetSubMenuImages(&small);
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{});   // told to the button's own views
  button->SetImages(nullptr);
  EXPECT_EQ(button->Images(), nullptr);
  button->SetSubMenuImages(nullptr);
  // A list freed while in use: the item lets go without asking the dying list anything (the
  // sanitizer caught the reads), and the layout is redone.
  auto* doomed = new TImageList(nullptr, 16, 16);
  button->SetImages(doomed);
  button->SetSubMenuImages(doomed);
  recorder.Take();
  FreeObject(doomed);
  EXPECT_EQ(button->Images(), nullptr);
  EXPECT_EQ(button->SubMenuImages(), nullptr);
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{"6:-1:button"});
}

struct ClickTarget : TComponent {
  using TComponent::TComponent;
  void Handle(TObject*) {}
  void Other(TObject*) {}
};

TEST_F(ToolbarItemTest, SameMethodComparesBoundMethods) {
  ClickTarget a(nullptr), b(nullptr);
  TNotifyEvent first, second;
  first.Bind(&a, &ClickTarget::Handle);
  second.Bind(&a, &ClickTarget::Handle);
  EXPECT_TRUE(SameMethod(first, second));
  second.Bind(&b, &ClickTarget::Handle);
  EXPECT_FALSE(SameMethod(first, second));
  second.Bind(&a, &ClickTarget::Other);
  EXPECT_FALSE(SameMethod(first, second));
}

}  // namespace
