// Accessibility objects of views and item viewers, made through a stand-in accessibility library
// (the platform has none) and called as a client would, through IAccessible.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/strings/cp874.h"
#include "platform/shims/ole/ole_init.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/actions/shortcuts.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_input.h"
#include "platform/user/messages/message_ids.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/docking/rp_tb_toolbar.h"
#include "toolbar/accessibility/rp_tb_view_acc.h"
#include "toolbar/accessibility/rp_tb_viewer_acc.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

// What the stand-in library was last handed.
IInterface* accLastResultObject = nullptr;
// Kept so a test can check that the message's own wParam reached the library.
WPARAM accLastResultWParam = 0;

// Keeps the object only when it is asked for as IAccessible, so comparing the stored pointer
// checks the interface id as well. The fixed result lets a test recognise this function's answer
// in the message result.
LRESULT StandInLresultFromObject(const IID& Iid, WPARAM WParam, IInterface* Object) {
  accLastResultObject = Iid == IID_IAccessible ? Object : nullptr;
  accLastResultWParam = WParam;
  return 0x1234;
}

// The window whose standard object the stand-in knows, and that object.
HWND accKnownWindow = nullptr;
// A plain pointer that holds no reference: the test that sets it must clear it while the object
// still lives.
IOleDispatch* accKnownWindowObject = nullptr;

// Window, object id and interface must all match; otherwise the caller gets a null object and
// E_FAIL. With no known window set, a call for a real window therefore fails.
HRESULT StandInObjectFromWindow(HWND Wnd, DWORD ObjectId, const IID& Iid, TInterfacePtr<IOleDispatch>& Object) {
  const bool known = Wnd == accKnownWindow && ObjectId == OBJID_WINDOW && Iid == IID_IDispatch;
  Object = known ? accKnownWindowObject : nullptr;
  return known ? S_OK : E_FAIL;
}

const TLibraryExport kStandInExports[] = {
    {"LresultFromObject", ExportAddress<LresultFromObjectProc>(&StandInLresultFromObject)},
    {"AccessibleObjectFromWindow", ExportAddress<AccessibleObjectFromWindowProc>(&StandInObjectFromWindow)}};

// An item whose style a test may set.
struct TAccTestItem : TrpTBCustomItem {
  using TrpTBCustomItem::SetItemStyle;
  using TrpTBCustomItem::TrpTBCustomItem;
};

// Gives missing text a form of its own, "(nil)", so a test can tell it from text that is present
// but empty.
std::string AccString(const TOleText& Text) { return Text ? Utf16ToCp874(*Text) : "(nil)"; }

class AccObjectTest : public uitest::UiTest {
 protected:
  AccObjectTest() {
    OverrideLibraryImage("OLEACC.DLL", &standIn_);
    ForgetOleAccBinding();
    form_ = NewForm("Host");
    driver_->Settle();
  }
  ~AccObjectTest() override {
    view_.reset();
    ForgetOleAccBinding();
    OverrideLibraryImage("OLEACC.DLL", nullptr);
  }
  // A view of Captions on the form; InToolbar false makes it a popup view.
  TrpTBView& MakeView(std::initializer_list<const char*> Captions, bool InToolbar, Byte Style = 0) {
    // Items are added to whatever the root already holds, so a second call without emptying the
    // root shows the old items as well.
    for (const char* caption : Captions) {
      auto* item = new TAccTestItem(nullptr);
      item->SetCaption(caption);
      root_.Add(item);
    }
    view_ = std::make_unique<TrpTBView>(nullptr, nullptr, &root_, form_, InToolbar, false, false);
    view_->ViewStyle = Style;
    for (Integer i = 0; i < view_->ViewerCount(); ++i) {
      // The viewers are laid out by hand in a row of 40 by 20 cells, so the third one spans 80 to
      // 120. A test that wants a viewer unplaced clears the flag afterwards.
      view_->Viewers(i)->Placed = true;
      view_->Viewers(i)->Bounds = TRect{i * 40, 0, i * 40 + 40, 20};
    }
    return *view_;
  }
  // The returned pointer holds a reference, so the object stays valid for a caller that keeps it
  // after the view is gone.
  TInterfacePtr<TrpTBItemViewerAccObject> ViewerObject(Integer Index) {
    return view_->Viewers(Index)->ViewerAccObject();
  }

  TExportTableImage standIn_{kStandInExports};
  TForm* form_ = nullptr;
  TrpTBRootItem root_{nullptr};
  std::unique_ptr<TrpTBView> view_;
};

// The child id by which a client means the object itself, in the four-byte form the objects
// accept.
const VARIANT kSelf = VariantOfI4(CHILDID_SELF);

// Child ids count from 1 over the accessible viewers only. Of five viewers, only the second is in
// none of the three states, so ids 1 to 4 stand for viewers 0, 2, 3 and 4, and both 5 and -1 are
// refused.
TEST_F(AccObjectTest, ChildrenAreTheViewersAccessibleNowInViewerOrder) {
  TrpTBView& view = MakeView({"A", "B", "C", "D", "E"}, true);
  view.Viewers(1)->Placed = false;   // none of placed, beyond the edge, scrolled out: skipped
  view.Viewers(2)->Placed = false;
  view.Viewers(2)->BeyondEdge = true;
  view.Viewers(4)->Placed = false;
  view.Viewers(4)->ScrolledOut = true;
  TInterfacePtr<TrpTBViewAccObject> object(view.ViewAccObject());
  ASSERT_TRUE(object);
  LONG count = -1;
  ASSERT_EQ(object->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 4);
  const struct {
    LONG child;
    Integer viewer;   // -1: no such child
  } cases[] = {{1, 0}, {2, 2}, {3, 3}, {4, 4}, {5, -1}, {-1, -1}};
  for (const auto& c : cases) {
    TInterfacePtr<IOleDispatch> child;
    const HRESULT hr = object->get_accChild(VariantOfI4(c.child), child);
    if (c.viewer < 0) {
      EXPECT_EQ(hr, E_INVALIDARG) << c.child;
      continue;
    }
    ASSERT_EQ(hr, S_OK) << c.child;
    // Both sides are compared as IOleDispatch pointers, since the same object may have different
    // addresses under its different interfaces.
    EXPECT_EQ(child.get(), static_cast<IOleDispatch*>(view.Viewers(c.viewer)->ViewerAccObject())) << c.child;
  }
  TInterfacePtr<IOleDispatch> self;
  ASSERT_EQ(object->get_accChild(kSelf, self), S_OK);
  EXPECT_EQ(self.get(), static_cast<IOleDispatch*>(object.get()));
  VARIANT last;
  ASSERT_EQ(object->accNavigate(NAVDIR_LASTCHILD, kSelf, last), S_OK);
  // The last child is the scrolled-out viewer 4, so navigation counts the same viewers as the
  // child ids do.
  EXPECT_EQ(last.pdispVal.get(), static_cast<IOleDispatch*>(view.Viewers(4)->ViewerAccObject()));
  VARIANT next;
  ASSERT_EQ(ViewerObject(0)->accNavigate(NAVDIR_NEXT, kSelf, next), S_OK);
  // The step from viewer 0 passes over viewer 1, which is not accessible, and lands on viewer 2.
  EXPECT_EQ(next.pdispVal.get(), static_cast<IOleDispatch*>(view.Viewers(2)->ViewerAccObject()));
}

// One item, "&Open" with Ctrl+O, is shown in three places. In a popup the name carries the
// shortcut after a tab and the access key is the bare letter; on a bar the name is the caption
// alone and the key is joined to Alt. The menu bar style changes the roles but not the item's name
// or key.
TEST_F(AccObjectTest, NameShortcutAndRoleFollowWhereTheItemIsShown) {
  const struct {
    const char* place;
    bool inToolbar;
    Byte style;
    std::string name;
    std::string shortcut;
    LONG itemRole;
    LONG viewRole;
    std::string viewShortcut;
  } cases[] = {
      {"popup menu", false, 0, "Open\tCtrl+O", "o", ROLE_SYSTEM_MENUITEM, ROLE_SYSTEM_MENUPOPUP, "(nil)"},
      {"menu bar", true, sfMenuBar, "Open", GetAltKeyName() + "+o", ROLE_SYSTEM_MENUITEM, ROLE_SYSTEM_MENUBAR,
       GetAltKeyName()},
      {"toolbar", true, 0, "Open", GetAltKeyName() + "+o", ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_TOOLBAR, "(nil)"},
  };
  for (const auto& c : cases) {
    // The old view goes first, as its viewers refer to the items freed next. The loop that frees
    // them relies on a freed item leaving the root, so index 0 is the next one each time.
    view_.reset();
    while (root_.Count() > 0) FreeObject(root_.GetItem(0));
    TrpTBView& view = MakeView({"&Open"}, c.inToolbar, c.style);
    root_.GetItem(0)->ShortCut = ShortCut('O', TShiftState{ssCtrl});
    TInterfacePtr<TrpTBItemViewerAccObject> item = ViewerObject(0);
    TOleText name, shortcut;
    VARIANT role, viewRole;
    EXPECT_EQ(item->get_accName(kSelf, name), S_OK) << c.place;
    EXPECT_EQ(AccString(name), c.name) << c.place;
    EXPECT_EQ(item->get_accKeyboardShortcut(kSelf, shortcut), S_OK) << c.place;
    EXPECT_EQ(AccString(shortcut), c.shortcut) << c.place;
    ASSERT_EQ(item->get_accRole(kSelf, role), S_OK) << c.place;
    EXPECT_EQ(role.lVal, c.itemRole) << c.place;
    TInterfacePtr<TrpTBViewAccObject> viewObject(view.ViewAccObject());
    ASSERT_EQ(viewObject->get_accRole(kSelf, viewRole), S_OK);
    EXPECT_EQ(viewRole.lVal, c.viewRole) << c.place;
    TOleText viewShortcut;
    viewObject->get_accKeyboardShortcut(kSelf, viewShortcut);
    EXPECT_EQ(AccString(viewShortcut), c.viewShortcut) << c.place;
  }
}

TEST_F(AccObjectTest, AnImageOnlyButtonIsNamedByItsShortHint) {
  MakeView({"", "Close"}, true);
  // The part before the bar is the short hint and the part after it the long one; only the short
  // one may become the name.
  root_.GetItem(0)->Hint = "Print|Prints the report";
  root_.GetItem(1)->Hint = "Ends the preview";
  TOleText name;
  EXPECT_EQ(ViewerObject(0)->get_accName(kSelf, name), S_OK);
  EXPECT_EQ(AccString(name), "Print");
  EXPECT_EQ(ViewerObject(1)->get_accName(kSelf, name), S_OK);
  EXPECT_EQ(AccString(name), "Close");   // a caption wins over the hint
}

// The states are compared whole, so an extra bit fails as surely as a missing one. The four
// viewers are hot, disabled, checked and with a submenu, in that order.
TEST_F(AccObjectTest, StateAndDefaultActionFollowTheItem) {
  TrpTBView& view = MakeView({"Plain", "Off", "Ticked", "More"}, true);
  root_.GetItem(1)->SetEnabled(false);
  root_.GetItem(2)->SetChecked(true);
  // The submenu bit is added to the style the item already has. The cast holds because MakeView
  // creates its items as TAccTestItem.
  static_cast<TAccTestItem*>(root_.GetItem(3))->SetItemStyle(root_.GetItem(3)->ItemStyle() | tsSubmenu);
  view.SetHot(view.Viewers(0));
  const struct {
    Integer viewer;
    LONG state;
    HRESULT actionResult;
    std::string action;
  } cases[] = {
      {0, STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_FOCUSABLE, S_OK, "Press"},
      {1, STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSABLE, S_FALSE, "(nil)"},
      {2, STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSABLE, S_OK, "Press"},
      {3, STATE_SYSTEM_HASPOPUP | STATE_SYSTEM_FOCUSABLE, S_OK, "Open"},
  };
  for (const auto& c : cases) {
    TInterfacePtr<TrpTBItemViewerAccObject> item = ViewerObject(c.viewer);
    VARIANT state;
    TOleText action;
    ASSERT_EQ(item->get_accState(kSelf, state), S_OK) << c.viewer;
    EXPECT_EQ(state.lVal, c.state) << c.viewer;
    EXPECT_EQ(item->get_accDefaultAction(kSelf, action), c.actionResult) << c.viewer;
    EXPECT_EQ(AccString(action), c.action) << c.viewer;
  }
  // A disabled item has no default action to name, and asking it to perform one fails.
  EXPECT_EQ(ViewerObject(1)->accDoDefaultAction(kSelf), E_FAIL);
  form_->Hide();
  VARIANT hidden;
  ASSERT_EQ(ViewerObject(0)->get_accState(kSelf, hidden), S_OK);
  // With its form hidden the viewer keeps its hot state, gains the invisible bit and is no longer
  // focusable.
  EXPECT_EQ(hidden.lVal, STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_INVISIBLE);
}

// A gap (never selectable, neither caption nor image: a report toolbar's spacer) is a separator
// that takes no focus; an image-only button, or an item with a caption, stays a push button.
TEST_F(AccObjectTest, AGapIsASeparatorAndNoStop) {
  // Items 0 and 1 both have an empty caption, but only item 0 loses its selectable style below, so
  // the pair shows that an empty caption alone does not make a separator.
  MakeView({"", "", "Label", ""}, true);
  // Without an image, item 2 has nothing but its caption to keep it a push button.
  root_.GetItem(2)->SetImageIndex(-1);
  root_.GetItem(3)->SetImageIndex(0);
  for (Integer i : {0, 2, 3})
    static_cast<TAccTestItem*>(root_.GetItem(i))->SetItemStyle(root_.GetItem(i)->ItemStyle() & ~tsSelectable);
  const struct {
    Integer viewer;
    LONG role;
    bool focusable;
  } cases[] = {
      {0, ROLE_SYSTEM_SEPARATOR, false},
      {1, ROLE_SYSTEM_PUSHBUTTON, true},    // selectable, shown by its image or hint
      {2, ROLE_SYSTEM_PUSHBUTTON, false},   // a caption: something to read
      {3, ROLE_SYSTEM_PUSHBUTTON, false},   // an image
  };
  for (const auto& c : cases) {
    VARIANT role, state;
    ASSERT_EQ(ViewerObject(c.viewer)->get_accRole(kSelf, role), S_OK) << c.viewer;
    EXPECT_EQ(role.lVal, c.role) << c.viewer;
    ASSERT_EQ(ViewerObject(c.viewer)->get_accState(kSelf, state), S_OK) << c.viewer;
    EXPECT_EQ((state.lVal & STATE_SYSTEM_FOCUSABLE) != 0, c.focusable) << c.viewer;
  }
}

TEST_F(AccObjectTest, ChildIdsOtherThanAFourByteSelfAreRejected) {
  MakeView({"A"}, false);
  TInterfacePtr<TrpTBItemViewerAccObject> item = ViewerObject(0);
  TInterfacePtr<TrpTBViewAccObject> view(view_->ViewAccObject());
  // The three ids fail for different reasons: the right value in a two-byte type, no value at all,
  // and the right type with a value other than self.
  for (const VARIANT& child : {VariantOfI2(0), VARIANT{}, VariantOfI4(1)}) {
    TOleText text;
    VARIANT v;
    TInterfacePtr<IOleDispatch> object;
    EXPECT_EQ(item->get_accName(child, text), E_INVALIDARG) << child.vt;
    EXPECT_EQ(item->get_accRole(child, v), E_INVALIDARG) << child.vt;
    EXPECT_EQ(item->accDoDefaultAction(child), E_INVALIDARG) << child.vt;
    EXPECT_EQ(view->get_accState(child, v), E_INVALIDARG) << child.vt;
    EXPECT_EQ(item->get_accChild(child, object), E_INVALIDARG) << child.vt << " (the submenu is closed)";
  }
  VARIANT end;
  // Having no child in that direction is not an error: the call gives S_FALSE and leaves the
  // result empty.
  EXPECT_EQ(item->accNavigate(NAVDIR_FIRSTCHILD, kSelf, end), S_FALSE);
  EXPECT_EQ(end.vt, VT_EMPTY);
}

// A client may hold references longer than the view exists. The objects then stay valid to call
// but answer E_FAIL, and they leave the live count when the last reference is released.
TEST_F(AccObjectTest, CallsAfterTheClientIsGoneFailAndTheObjectsLeaveTheLiveList) {
  const Integer before = LiveAccObjectCount();
  MakeView({"A", "B"}, false);
  TInterfacePtr<TrpTBViewAccObject> view(view_->ViewAccObject());
  TInterfacePtr<TrpTBItemViewerAccObject> item = ViewerObject(1);
  // One object for the view and one for the viewer asked about; viewer 0 was never asked, so it
  // adds none.
  EXPECT_EQ(LiveAccObjectCount(), before + 2);
  view_.reset();
  TOleText name;
  LONG count = 0;
  VARIANT v;
  EXPECT_EQ(view->get_accName(kSelf, name), E_FAIL);
  EXPECT_EQ(view->get_accChildCount(&count), E_FAIL);
  EXPECT_EQ(view->accHitTest(0, 0, v), E_FAIL);
  EXPECT_EQ(item->get_accName(kSelf, name), E_FAIL);
  EXPECT_EQ(item->get_accFocus(v), E_FAIL);
  EXPECT_EQ(item->accDoDefaultAction(kSelf), E_FAIL);
  view = nullptr;
  item = nullptr;
  EXPECT_EQ(LiveAccObjectCount(), before);
}

// A library that is not there (Attach fails).
class TAbsentLibraryImage final : public TLibraryImage {
 public:
  bool Attach() override { return false; }
  FARPROC Export(std::string_view) override { return nullptr; }
  void Detach() override {}
};

TEST_F(AccObjectTest, GetObjectAnswersTheViewObjectOnlyWithTheLibrary) {
  MakeView({"A"}, true);
  // The 7 is an arbitrary wParam that must arrive unchanged at the library.
  TMessage message{WM_GETOBJECT, 7, static_cast<LPARAM>(OBJID_CLIENT), 0};
  ASSERT_TRUE(view_->HandleGetObject(message));
  EXPECT_EQ(message.Result, 0x1234);
  EXPECT_EQ(accLastResultWParam, 7u);
  // The cast goes through IAccessible to name one particular IInterface base, the one handed to
  // the library.
  EXPECT_EQ(accLastResultObject, static_cast<IInterface*>(static_cast<IAccessible*>(view_->ViewAccObject())));
  // Only the client object is the view's to answer; a request for the window object is left
  // unhandled.
  TMessage window{WM_GETOBJECT, 7, static_cast<LPARAM>(OBJID_WINDOW), 0};
  EXPECT_FALSE(view_->HandleGetObject(window));

  // A top view's parent is its window's standard object.
  TInterfacePtr<TrpTBViewAccObject> object(view_->ViewAccObject());
  TInterfacePtr<IOleDispatch> parent;
  EXPECT_EQ(object->get_accParent(parent), E_UNEXPECTED) << "the window has no standard object";
  // A second view serves merely as a source of an object that can be told apart from the first
  // view's own.
  TrpTBView other(nullptr, nullptr, &root_, nullptr, true, false, false);
  accKnownWindow = form_->Handle();
  accKnownWindowObject = other.ViewAccObject();
  EXPECT_EQ(object->get_accParent(parent), S_OK);
  EXPECT_EQ(parent.get(), accKnownWindowObject);
  accKnownWindow = nullptr;
  accKnownWindowObject = nullptr;
  // These references are released before the view goes, so the first view's object is not counted
  // in the reading taken later.
  parent = nullptr;
  object = nullptr;

  // A station without the library: nothing is made and the message goes to the default handling.
  view_.reset();
  TAbsentLibraryImage absent;
  OverrideLibraryImage("OLEACC.DLL", &absent);
  ForgetOleAccBinding();
  // Read after the first view is gone. The second view's object still lives, but it counts in both
  // readings, so they are equal if nothing new was made.
  const Integer before = LiveAccObjectCount();
  MakeView({"B"}, true);
  EXPECT_FALSE(InitializeOleAcc());
  EXPECT_FALSE(view_->HandleGetObject(message));
  EXPECT_EQ(view_->ViewAccObject(), nullptr);
  EXPECT_EQ(view_->Viewers(0)->ViewerAccObject(), nullptr);
  EXPECT_EQ(LiveAccObjectCount(), before);
  view_.reset();
  // The absent image is a local of this test, so the override must be taken back before it goes
  // out of scope.
  OverrideLibraryImage("OLEACC.DLL", nullptr);
  ForgetOleAccBinding();
}

TEST_F(AccObjectTest, AToolbarAnswersGetObjectWithItsViewsObject) {
  auto* bar = new TrpTBCustomToolbar(form_);
  bar->Items()->Add(new TAccTestItem(nullptr));
  bar->SetParent(form_);
  // The message goes to the toolbar control itself, which shows that the control passes it on to
  // its view.
  EXPECT_EQ(bar->Perform(WM_GETOBJECT, 7, static_cast<LPARAM>(OBJID_CLIENT)), 0x1234);
  EXPECT_EQ(accLastResultObject, static_cast<IInterface*>(static_cast<IAccessible*>(bar->View()->ViewAccObject())));
  FreeObject(bar);
}

// The default action runs later, from the message loop: inside a menu loop it executes the item.
TEST_F(AccObjectTest, TheDefaultActionRunsAfterTheCurrentMessage) {
  TrpTBView& view = MakeView({"A", "B"}, true);
  // Sets the flag by hand, so the view behaves as if in a menu loop although none is running.
  view.ViewState |= vfModalLoop;
  TInterfacePtr<TrpTBItemViewerAccObject> item = ViewerObject(1);
  ASSERT_EQ(item->accDoDefaultAction(kSelf), S_OK);
  // The item becomes hot within the call, while the action waits for the message loop.
  EXPECT_EQ(view.HotViewer(), view.Viewers(1));
  EXPECT_EQ(view.ExitAction.Kind, dkNone) << "nothing runs inside the client's call";
  driver_->Settle();
  // In a menu loop the outcome is left in ExitAction, for the loop to carry out once it ends, so a
  // click on item B is recorded here.
  EXPECT_EQ(view.ExitAction.Kind, dkClick);
  EXPECT_EQ(view.ExitAction.Item, root_.GetItem(1));
  VARIANT focus;
  EXPECT_EQ(item->get_accFocus(focus), S_OK);
  // A four-byte integer means the focus is on the object itself; an empty result would mean it has
  // none.
  EXPECT_EQ(focus.vt, VT_I4);
}

// Outside a menu loop the default action runs the item as a click does, every time: a button
// pressed three times is clicked three times, and no loop is left running between the presses.
TEST_F(AccObjectTest, EachPressOfAToolbarButtonClicksIt) {
  auto* bar = new TrpTBCustomToolbar(form_);
  int clicks = 0;
  auto* item = new TAccTestItem(nullptr);
  item->SetCaption("Close");
  item->OnClick = uitest::NotifyEvent([&clicks](TObject*) { ++clicks; });
  bar->Items()->Add(item);
  bar->SetParent(form_);
  driver_->Settle();
  TrpTBView* view = bar->View();
  for (int press = 1; press <= 3; ++press) {
    ASSERT_EQ(view->Viewers(0)->ViewerAccObject()->accDoDefaultAction(kSelf), S_OK) << press;
    user::PressKey(VK_ESCAPE);   // queued: it ends a loop the press left running, without a click
    driver_->Settle();
    // The count runs over all presses, so one that is lost or clicks twice fails on its own pass.
    EXPECT_EQ(clicks, press);
    EXPECT_EQ(view->ViewState & vfModalLoop, 0) << press;
    EXPECT_EQ(view->HotViewer(), nullptr) << press;
  }
}

// COM is expected to be up after the unit's initialize followed by the application's. Finalize
// must undo it and leave InitProc null, so no start-up hook of the unit remains for later tests.
TEST_F(AccObjectTest, TheUnitSetsComUpWithTheApplication) {
  rpTBAccUnit.initialize();
  Application->Initialize();
  EXPECT_TRUE(AccUnitInitializedCom());
  EXPECT_TRUE(ole::OleInitializedOnThisThread());
  rpTBAccUnit.finalize();
  EXPECT_FALSE(AccUnitInitializedCom());
  EXPECT_EQ(InitProc, nullptr);
}

}  // namespace
