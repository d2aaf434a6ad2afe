// The accessibility library: a window's object (its own through WM_GETOBJECT, else its standard
// one), the standard object's answers from the window and its describer, the walk over child
// windows in the order they were made, and objects cut off with their windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shims/accessibility/accessibility_library.h"
#include "platform/shims/accessibility/accessible_item.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/message_log.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

const VARIANT kSelf = VariantOfI4(CHILDID_SELF);

IAccessible* AsAccessible(const TInterfacePtr<IOleDispatch>& object) { return Supports<IAccessible>(object.get()); }

TInterfacePtr<IOleDispatch> ObjectOf(HWND hwnd, LONG id = OBJID_CLIENT) {
  TInterfacePtr<IOleDispatch> object;
  EXPECT_EQ(AccessibleObjectFromWindow(hwnd, DWORD(id), IID_IAccessible, object), S_OK);
  return object;
}

std::u16string NameOf(IAccessible* a) {
  TOleText name;
  a->get_accName(kSelf, name);
  return name.value_or(u"<none>");
}

LONG StateOf(IAccessible* a) {
  VARIANT state;
  EXPECT_EQ(a->get_accState(kSelf, state), S_OK);
  return state.lVal;
}

LONG RoleOf(IAccessible* a) {
  VARIANT role;
  EXPECT_EQ(a->get_accRole(kSelf, role), S_OK);
  return role.lVal;
}

// A describer naming every "check" window a checked check box with the value "yes".
bool DescribeChecks(HWND hwnd, TAccDescription& d) {
  char name[16] = {};
  GetWindowTextA(hwnd, name, sizeof name);
  if (std::string(name) != "check") return false;
  d.Role = ROLE_SYSTEM_CHECKBUTTON;
  d.Name = u"Auto select";
  d.Value = u"yes";
  d.State = STATE_SYSTEM_CHECKED;
  return true;
}

class StandardAccessibleTest : public UserTest {
 protected:
  StandardAccessibleTest() {
    form_ = CreateLogWindow("&Company", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr);
    first_ = CreateLogWindow("O&K", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 80, 20, form_);
    hidden_ = CreateLogWindow("hidden", WS_CHILD, 10, 40, 80, 20, form_);
    second_ = CreateLogWindow("check", WS_CHILD | WS_VISIBLE | WS_DISABLED, 10, 70, 80, 20, form_);
    Pump();
  }
  ~StandardAccessibleTest() override { SetAccessibleDescriber(previous_); }

  HWND form_, first_, hidden_, second_;
  TAccDescriber previous_ = SetAccessibleDescriber(nullptr);
};

TEST_F(StandardAccessibleTest, AWindowIsNamedPlacedAndStatedByTheWindowLayer) {
  IAccessible* form = AsAccessible(ObjectOf(form_));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(NameOf(form), u"Company");
  EXPECT_EQ(RoleOf(form), ROLE_SYSTEM_WINDOW);
  TOleText shortcut;
  EXPECT_EQ(form->get_accKeyboardShortcut(kSelf, shortcut), S_OK);
  EXPECT_EQ(shortcut, u"Alt+C");

  // Children: the visible child windows in the order they were made, each the same object every time.
  LONG count = 0;
  EXPECT_EQ(form->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  std::u16string names;
  for (LONG i = 1; i <= count; ++i) {
    TInterfacePtr<IOleDispatch> child;
    ASSERT_EQ(form->get_accChild(VariantOfI4(i), child), S_OK);
    names += NameOf(AsAccessible(child)) + u";";
  }
  EXPECT_EQ(names, u"OK;check;");
  EXPECT_EQ(ObjectOf(first_).get(), ObjectOf(first_, OBJID_WINDOW).get());
  TInterfacePtr<IOleDispatch> none;
  EXPECT_EQ(form->get_accChild(VariantOfI4(3), none), E_INVALIDARG);
  EXPECT_EQ(form->get_accChild(VariantOfI2(1), none), E_INVALIDARG);

  IAccessible* ok = AsAccessible(ObjectOf(first_));
  EXPECT_EQ(RoleOf(ok), ROLE_SYSTEM_CLIENT);
  EXPECT_EQ(StateOf(ok), STATE_SYSTEM_FOCUSABLE);
  SetFocus(first_);
  EXPECT_EQ(StateOf(ok), STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);
  VARIANT focus;
  EXPECT_EQ(form->get_accFocus(focus), S_OK);
  EXPECT_EQ(focus.vt, VT_DISPATCH);
  EXPECT_EQ(focus.pdispVal.get(), ObjectOf(first_).get());
  EXPECT_EQ(StateOf(AsAccessible(ObjectOf(second_))), STATE_SYSTEM_UNAVAILABLE);
  EXPECT_EQ(StateOf(AsAccessible(ObjectOf(hidden_))), STATE_SYSTEM_INVISIBLE);

  LONG left = 0, top = 0, width = 0, height = 0;
  EXPECT_EQ(ok->accLocation(&left, &top, &width, &height, kSelf), S_OK);
  EXPECT_EQ(width, 80);
  EXPECT_EQ(height, 20);
  TInterfacePtr<IOleDispatch> parent;
  EXPECT_EQ(ok->get_accParent(parent), S_OK);
  EXPECT_EQ(parent.get(), ObjectOf(form_).get());
  EXPECT_EQ(form->get_accParent(parent), S_FALSE);
}

TEST_F(StandardAccessibleTest, TheDescriberSpeaksForTheWindowsItKnows) {
  SetAccessibleDescriber(&DescribeChecks);
  IAccessible* check = AsAccessible(ObjectOf(second_));
  EXPECT_EQ(RoleOf(check), ROLE_SYSTEM_CHECKBUTTON);
  EXPECT_EQ(NameOf(check), u"Auto select");
  TOleText value;
  EXPECT_EQ(check->get_accValue(kSelf, value), S_OK);
  EXPECT_EQ(value, u"yes");
  EXPECT_EQ(StateOf(check), STATE_SYSTEM_CHECKED | STATE_SYSTEM_UNAVAILABLE);
  EXPECT_EQ(NameOf(AsAccessible(ObjectOf(first_))), u"OK");   // left to the window layer
}

TEST_F(StandardAccessibleTest, AWindowWithItsOwnObjectAnswersItAndOnlyOnce) {
  TInterfacePtr<IOleDispatch> own(StandardAccessibleOf(second_));   // any object of its own will do
  MessageLog::Instance().handler = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (hwnd != first_ || message != WM_GETOBJECT || LONG(lParam) != OBJID_CLIENT) return false;
    result = LresultFromObject(IID_IAccessible, wParam, own.get());
    return true;
  };
  EXPECT_EQ(ObjectOf(first_).get(), own.get());
  EXPECT_NE(ObjectOf(first_, OBJID_WINDOW).get(), own.get());   // the window's standard object
  const LRESULT answer = LresultFromObject(IID_IAccessible, 0, own.get());
  TInterfacePtr<IOleDispatch> taken;
  EXPECT_EQ(ObjectFromLresult(answer, IID_IAccessible, 0, taken), S_OK);
  EXPECT_EQ(ObjectFromLresult(answer, IID_IAccessible, 0, taken), E_INVALIDARG);
  EXPECT_LT(LresultFromObject(IID_IAccessible, 0, nullptr), 0);
  MessageLog::Instance().handler = nullptr;
  TInterfacePtr<IOleDispatch> object;
  EXPECT_EQ(AccessibleObjectFromWindow(first_, DWORD(-12), IID_IAccessible, object), E_INVALIDARG);
}

TEST_F(StandardAccessibleTest, ADestroyedWindowCutsOffItsObjectAndItsChildrens) {
  TInterfacePtr<IOleDispatch> form = ObjectOf(form_);
  TInterfacePtr<IOleDispatch> ok = ObjectOf(first_);
  const size_t kept = StandardAccessibleCount();
  DestroyWindow(form_);
  EXPECT_EQ(StandardAccessibleCount(), kept - 2);
  TOleText name;
  EXPECT_EQ(AsAccessible(form)->get_accName(kSelf, name), E_FAIL);
  EXPECT_EQ(AsAccessible(ok)->get_accName(kSelf, name), E_FAIL);
  LONG count = 0;
  EXPECT_EQ(AsAccessible(ok)->get_accChildCount(&count), E_FAIL);
  TInterfacePtr<IOleDispatch> object;
  EXPECT_EQ(AccessibleObjectFromWindow(form_, DWORD(OBJID_CLIENT), IID_IAccessible, object), E_INVALIDARG);
}

// A lister giving the form two items, a label and a button, while `formItems` says so; the
// button's default action is "Press".
std::size_t formItems = 2;
std::size_t focusedFormItem = 2;   // the item that says it has the focus; 2: none
HWND itemWindow = nullptr;
std::size_t CountFormItems(HWND hwnd) { return hwnd == itemWindow ? formItems : 0; }
bool DescribeFormItem(HWND hwnd, std::size_t index, TAccItem& item) {
  if (hwnd != itemWindow || index >= formItems) return false;
  item.Description.Role = index == 0 ? ROLE_SYSTEM_STATICTEXT : ROLE_SYSTEM_PUSHBUTTON;
  item.Description.Name = index == 0 ? u"File to import:" : u"...";
  if (index == focusedFormItem) item.Description.State = STATE_SYSTEM_FOCUSED;
  item.Bounds = index == 0 ? TRect{10, 100, 110, 120} : TRect{400, 100, 420, 120};   // the button out of view
  if (index == 1) item.DefaultAction = u"Press";
  return true;
}
const TAccItemLister kFormItems{&CountFormItems, &DescribeFormItem};

// Items follow the window's child windows, answer from the lister at each call, sit at their
// place in the client area, share the window's unavailable state, take part in hit tests, post
// their default action to the window, and fail once their place or their window is gone.
TEST_F(StandardAccessibleTest, AWindowsItemsFollowItsChildWindows) {
  itemWindow = form_;
  formItems = 2;
  const TAccItemLister* previous = SetAccessibleItemLister(&kFormItems);
  IAccessible* form = AsAccessible(ObjectOf(form_));
  LONG count = 0;
  EXPECT_EQ(form->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 4);   // OK, check, then the two items
  TInterfacePtr<IOleDispatch> label, button, again;
  ASSERT_EQ(form->get_accChild(VariantOfI4(3), label), S_OK);
  ASSERT_EQ(form->get_accChild(VariantOfI4(4), button), S_OK);
  EXPECT_EQ(form->get_accChild(VariantOfI4(3), again), S_OK);
  EXPECT_EQ(again.get(), label.get()) << "one object per place";
  EXPECT_EQ(form->get_accChild(VariantOfI4(5), again), E_INVALIDARG);
  EXPECT_EQ(NameOf(AsAccessible(label)), u"File to import:");
  EXPECT_EQ(RoleOf(AsAccessible(button)), ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_EQ(StateOf(AsAccessible(label)), 0);
  EXPECT_EQ(StateOf(AsAccessible(button)), STATE_SYSTEM_INVISIBLE);   // beyond the 300-pixel window
  TInterfacePtr<IOleDispatch> parent;
  EXPECT_EQ(AsAccessible(label)->get_accParent(parent), S_OK);
  EXPECT_EQ(parent.get(), form);
  EXPECT_EQ(AccessibleItemChildId(form_, 1), 4);

  TPoint origin{0, 0};
  ClientToScreen(form_, &origin);
  LONG left = 0, top = 0, width = 0, height = 0;
  EXPECT_EQ(AsAccessible(label)->accLocation(&left, &top, &width, &height, kSelf), S_OK);
  EXPECT_EQ((std::vector<LONG>{left - origin.X, top - origin.Y, width, height}), (std::vector<LONG>{10, 100, 100, 20}));
  VARIANT hit;
  EXPECT_EQ(form->accHitTest(origin.X + 15, origin.Y + 105, hit), S_OK);
  EXPECT_EQ(hit.vt, VT_DISPATCH);
  EXPECT_EQ(hit.pdispVal.get(), label.get());

  TOleText action;
  EXPECT_EQ(AsAccessible(label)->get_accDefaultAction(kSelf, action), S_FALSE);
  EXPECT_EQ(AsAccessible(label)->accDoDefaultAction(kSelf), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(AsAccessible(button)->get_accDefaultAction(kSelf, action), S_OK);
  EXPECT_EQ(action, u"Press");
  Take();
  EXPECT_EQ(AsAccessible(button)->accDoDefaultAction(kSelf), S_OK);
  EXPECT_TRUE(Take().empty()) << "nothing runs inside the client's call";
  MSG posted{};
  ASSERT_TRUE(PeekMessageW(&posted, form_, AccessibleItemActionMessage(), AccessibleItemActionMessage(), PM_REMOVE));
  EXPECT_EQ(posted.wParam, 1u);

  EnableWindow(form_, FALSE);
  EXPECT_EQ(StateOf(AsAccessible(label)), STATE_SYSTEM_UNAVAILABLE);
  formItems = 1;   // the window shows fewer items now: the second place is gone
  TOleText name;
  EXPECT_EQ(AsAccessible(button)->get_accName(kSelf, name), E_FAIL);
  DestroyWindow(form_);
  EXPECT_EQ(AsAccessible(label)->get_accName(kSelf, name), E_FAIL);
  SetAccessibleItemLister(previous);
}

std::vector<LONG> itemEvents;
void RecordItemEvent(HWINEVENTHOOK, DWORD, HWND, LONG, LONG child, DWORD, DWORD) { itemEvents.push_back(child); }

// A window with the keyboard answers the item that says it is focused as its focus (a list's caret
// item), else itself; an item's events name its child id, after the window's child windows.
TEST_F(StandardAccessibleTest, TheFocusOfAWindowWithTheKeyboardIsItsFocusedItem) {
  itemWindow = form_;
  formItems = 2;
  const TAccItemLister* previous = SetAccessibleItemLister(&kFormItems);
  IAccessible* form = AsAccessible(ObjectOf(form_));
  SetFocus(form_);
  VARIANT focus;
  focusedFormItem = 1;
  ASSERT_EQ(form->get_accFocus(focus), S_OK);
  TInterfacePtr<IOleDispatch> button;
  form->get_accChild(VariantOfI4(4), button);
  EXPECT_EQ(focus.vt, VT_DISPATCH);
  EXPECT_EQ(focus.pdispVal.get(), button.get());
  focusedFormItem = 2;
  ASSERT_EQ(form->get_accFocus(focus), S_OK);
  EXPECT_EQ(focus.vt, VT_I4);
  EXPECT_EQ(focus.lVal, CHILDID_SELF);

  itemEvents.clear();
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                                       &RecordItemEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  NotifyItemEvent(EVENT_OBJECT_LIVEREGIONCHANGED, form_, 0);
  UnhookWinEvent(hook);
  EXPECT_EQ(itemEvents, std::vector<LONG>{3});
  SetAccessibleItemLister(previous);
}

TEST(StripAcceleratorTest, TheMarkedCharacterIsTheAccelerator) {
  struct TCase {
    std::u16string caption, plain;
    char16_t accelerator;
  };
  const TCase cases[] = {
      {u"&File", u"File", u'F'}, {u"Save &As", u"Save As", u'A'}, {u"Fish && Chips", u"Fish & Chips", 0},
      {u"End&", u"End&", 0},     {u"&a&b", u"ab", u'a'},          {u"", u"", 0},
  };
  for (const TCase& c : cases) {
    char16_t accelerator = u'?';
    EXPECT_EQ(StripAccelerator(c.caption, &accelerator), c.plain);
    EXPECT_EQ(accelerator, c.accelerator);
  }
}

}  // namespace
}  // namespace usertest
