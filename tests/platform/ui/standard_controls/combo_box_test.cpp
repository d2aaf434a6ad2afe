// Combo boxes: the keyboard and mouse table of a drop-down list with the CBN_ order, typing in an
// editable combo box, the class library's events, geometry and CB_ messages, owner draw, and the
// items kept across a recreated window.
#include <string>
#include <vector>

#include "platform/core/runtime/exceptions.h"
#include "platform/ui/standard_controls/combo_box.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_input.h"
#include "platform/user/windows/window_pos.h"
#include "platform/window_classes/standard_controls/combo_box_window.h"
#include "platform/window_classes/standard_controls/list_box_window.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Notes the CBN_ codes the combo box hears, by name (not the focus ones).
class RecordingCombo : public TComboBox {
 public:
  using TComboBox::TComboBox;
  // Names gathered since the last Take, separated by single spaces, in the order the codes
  // arrived.
  std::string log;

  // Returns the log and empties it in one step, so each check sees just the notifications sent
  // since the check before it.
  std::string Take() { return std::exchange(log, std::string()); }

  // Hears the combo box's own notifications as they come back to it as CN_COMMAND. A code is noted
  // before the base class handles it, so a notification raised during that handling lands later in
  // the log.
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == CN_COMMAND) {
      // Indexed directly by the CBN_ code, so the order of the names must follow the numeric
      // values: CBN_SELCHANGE is 1 and CBN_SELENDCANCEL is 10.
      static const char* const kNames[] = {"",         "SELCHANGE", "DBLCLK",  "SETFOCUS", "KILLFOCUS", "EDITCHANGE",
                                           "EDITUPDATE", "DROPDOWN", "CLOSEUP", "SELENDOK", "SELENDCANCEL"};
      const WORD code = HIWORD(Message.WParam);
      // Lets through 1 and 5 to 10, which keeps the index inside the table. An error code such as
      // CBN_ERRSPACE, 65535 once cut to a WORD, is dropped here, and so is a double click.
      if (code == CBN_SELCHANGE || (code >= CBN_EDITCHANGE && code <= CBN_SELENDCANCEL))
        log += std::string(log.empty() ? "" : " ") + kNames[code];
    }
    // Passed on whether noted or not; without this the combo box would not act on its own
    // messages.
    TComboBox::Dispatch(Message);
  }
};

// Builds a focused combo box with five known items for the tests that want one; the others make a
// plain TComboBox themselves, to set it up before it has a parent.
class ComboBoxTest : public UiTest {
 protected:
  RecordingCombo* NewCombo(TComboBoxStyle style) {
    form_ = NewForm("Form1");
    form_->SetBounds(0, 0, 400, 300);
    auto* combo = new RecordingCombo(form_);
    combo->SetName("Combo");
    combo->SetStyle(style);
    combo->SetParent(form_);
    combo->SetBounds(10, 10, 150, 21);
    // The step tables rely on these positions, 0 to 4. The pairs sharing "b" and "c" let a typed
    // prefix have more than one candidate.
    for (const char* s : {"apple", "banana", "blueberry", "cherry", "cranberry"}) combo->Items()->Add(s);
    combo->SetFocus();
    driver_->Settle();
    // Throws away whatever the set-up and the focus change logged, so a test starts with an empty
    // log.
    combo->Take();
    return combo;
  }

  void ClickItem(TComboBox* combo, Integer index) { ClickComboListItem(*driver_, combo, index); }

  TForm* form_ = nullptr;
};

// One input and the state expected after it: the fields up to typed drive the step, the last three
// are checked. A kind reads only the input fields it needs and the rest are left at zero or empty.
struct ComboStep {
  enum Kind { Key, Type, ClickCombo, ClickItem, ClickOutside, HoverItem, Pause } kind;
  Integer what;   // virtual key, item index or milliseconds
  TShiftState shift;
  const char* typed;
  const char* notifications;
  Integer itemIndex;
  bool dropped;
};

// The steps share one combo box, and each starts from the selection, list state and typed prefix
// the one before left, so inserting or moving a step changes what the later ones must expect.
TEST_F(ComboBoxTest, DropDownListFollowsKeysTypingAndTheMouseInPlatformOrder) {
  // An arrow in the open list reports SELCHANGE at once, so Enter then only closes it; a mouse
  // pick reports SELCHANGE last, after the list has closed. For the "b" after the pause, the
  // search starts behind blueberry (2), passes 3, 4 and 0, and stops at banana (1).
  const std::vector<ComboStep> steps = {
      {ComboStep::Key, VK_F4, {}, "", "DROPDOWN", -1, true},
      {ComboStep::Key, VK_DOWN, {}, "", "SELCHANGE", 0, true},
      {ComboStep::Key, VK_DOWN, {}, "", "SELCHANGE", 1, true},
      {ComboStep::Key, VK_RETURN, {}, "", "SELENDOK CLOSEUP", 1, false},
      {ComboStep::Key, VK_DOWN, {ssAlt}, "", "DROPDOWN", 1, true},
      {ComboStep::Key, VK_ESCAPE, {}, "", "SELENDCANCEL CLOSEUP", 1, false},
      {ComboStep::Key, VK_DOWN, {}, "", "SELCHANGE", 2, false},   // closed: arrows step
      {ComboStep::Key, VK_END, {}, "", "SELCHANGE", 4, false},
      {ComboStep::Key, VK_DOWN, {}, "", "", 4, false},   // no further item, no notification
      {ComboStep::Key, VK_HOME, {}, "", "SELCHANGE", 0, false},
      {ComboStep::Type, 0, {}, "bl", "SELCHANGE SELCHANGE", 2, false},   // "b" banana, "bl" blueberry
      {ComboStep::Pause, 1500, {}, "", "", 2, false},
      {ComboStep::Type, 0, {}, "b", "SELCHANGE", 1, false},   // a new prefix: the next "b" item, wrapping
      {ComboStep::Type, 0, {}, "x", "", 1, false},            // nothing starts with it
      {ComboStep::ClickCombo, 0, {}, "", "DROPDOWN", 1, true},
      {ComboStep::ClickItem, 3, {}, "", "SELENDOK CLOSEUP SELCHANGE", 3, false},
      {ComboStep::ClickCombo, 0, {}, "", "DROPDOWN", 3, true},
      {ComboStep::ClickItem, 3, {}, "", "SELENDOK CLOSEUP", 3, false},   // the same item: no change
      {ComboStep::ClickCombo, 0, {}, "", "DROPDOWN", 3, true},
      {ComboStep::HoverItem, 0, {}, "", "", 0, true},   // highlighted only
      {ComboStep::ClickOutside, 0, {}, "", "SELENDCANCEL CLOSEUP", 3, false},
      {ComboStep::Key, VK_F4, {}, "", "DROPDOWN", 3, true},
      {ComboStep::Key, VK_F4, {}, "", "SELENDOK CLOSEUP", 3, false},
  };
  RecordingCombo* combo = NewCombo(csDropDownList);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const ComboStep& step = steps[i];
    SCOPED_TRACE(testing::Message() << "step " << i);
    switch (step.kind) {
      case ComboStep::Key: driver_->PressKey(Word(step.what), step.shift); break;
      case ComboStep::Type: driver_->Type(step.typed); break;
      case ComboStep::ClickCombo: driver_->Click(combo); break;
      case ComboStep::ClickItem: ClickItem(combo, step.what); break;
      // Well to the right of the combo box, which ends at x = 160, so the click hits the bare
      // form.
      case ComboStep::ClickOutside: driver_->ClickAt(form_, TPoint{300, 200}); break;
      case ComboStep::HoverItem: {
        // The list is asked for the row's rectangle in its own coordinates, and the mouse is moved
        // just inside it without pressing a button.
        TRect r{};
        SendMessageA(combo->ListHandle(), LB_GETITEMRECT, WPARAM(step.what), LPARAM(&r));
        user::MoveMouseTo(combo->ListHandle(), r.Left + 5, r.Top + 2);
        driver_->Settle();
        break;
      }
      // Only the test clock moves, so the typed prefix runs out without any real waiting.
      case ComboStep::Pause: clock_.Advance(UInt64(step.what)); break;
    }
    // An empty expected string is a check too: the step must have sent none of the noted codes.
    EXPECT_EQ(combo->Take(), step.notifications);
    EXPECT_EQ(combo->ItemIndex(), step.itemIndex);
    EXPECT_EQ(combo->DroppedDown(), step.dropped);
    // The property and the list window itself must agree, so a flag changed without showing or
    // hiding the window is caught.
    EXPECT_EQ(IsWindowVisible(combo->ListHandle()) != 0, step.dropped);
    // With nothing selected the index is -1, which must not be used to look up an item; the text
    // is then expected to be empty.
    EXPECT_EQ(combo->Text(), step.itemIndex >= 0 ? combo->Items()->Strings(step.itemIndex) : std::string());
  }
  EXPECT_TRUE(driver_->Problems().empty());
}

TEST_F(ComboBoxTest, EditableComboTypesFreelyAndCompletesFromTheDroppedList) {
  RecordingCombo* combo = NewCombo(csDropDown);
  std::vector<std::string> events;
  // Takes the text at the moment of the event, so the final comparison also proves the text was
  // already updated when OnChange ran.
  combo->OnChange = [&](TObject*) { events.push_back("Change:" + combo->Text()); };
  ASSERT_NE(combo->EditHandle(), nullptr);
  EXPECT_TRUE(combo->Focused());   // the edit has the focus for the combo box

  driver_->Type("ch");
  // Each letter sends its own pair, EDITUPDATE before EDITCHANGE, so two letters give four codes.
  EXPECT_EQ(combo->Take(), "EDITUPDATE EDITCHANGE EDITUPDATE EDITCHANGE");
  EXPECT_EQ(combo->Text(), "ch");
  EXPECT_EQ(combo->ItemIndex(), -1);   // a closed list selects nothing for typed text

  driver_->PressKey(VK_F4);
  // This extends "ch" to "che", which cherry starts with and cranberry does not. The list moves to
  // cherry without a SELCHANGE; that code, and the completed text, come only with Enter.
  driver_->Type("e");
  EXPECT_EQ(combo->Take(), "DROPDOWN EDITUPDATE EDITCHANGE");
  EXPECT_EQ(combo->ItemIndex(), 3);   // the dropped list shows the first item starting "che"
  driver_->PressKey(VK_RETURN);
  EXPECT_EQ(combo->Take(), "SELENDOK CLOSEUP SELCHANGE");
  EXPECT_EQ(combo->Text(), "cherry");
  EXPECT_EQ(combo->SelText(), "cherry");   // a chosen item's text is selected whole

  driver_->PressKey(VK_UP);
  EXPECT_EQ(combo->Take(), "SELCHANGE");
  EXPECT_EQ(combo->Text(), "blueberry");

  driver_->PressKey(VK_F4);
  // The z replaces the whole of "blueberry", as the arrow step left that text selected; otherwise
  // the text would end up as "blueberryz".
  driver_->Type("z");
  driver_->PressKey(VK_RETURN);
  EXPECT_EQ(combo->Take(), "DROPDOWN EDITUPDATE EDITCHANGE SELENDOK CLOSEUP");
  EXPECT_EQ(combo->Text(), "z");   // typed text that no item starts stays when the list closes
  EXPECT_EQ(combo->ItemIndex(), -1);

  combo->SetText("typed by the program");   // the program's text notifies nothing
  EXPECT_EQ(combo->Take(), "");
  // One entry per typed letter and one per chosen item; SetText added none.
  EXPECT_EQ(events, (std::vector<std::string>{"Change:c", "Change:ch", "Change:che", "Change:cherry",
                                              "Change:blueberry", "Change:z"}));
}

TEST_F(ComboBoxTest, ClassLibraryEventsFollowTheNotifications) {
  RecordingCombo* combo = NewCombo(csDropDownList);
  std::vector<std::string> events;
  combo->OnDropDown = [&](TObject*) { events.push_back("DropDown"); };
  // Records the index as well, to show that the new item is already selected when OnCloseUp runs,
  // ahead of OnClick and OnSelect.
  combo->OnCloseUp = [&](TObject*) { events.push_back("CloseUp:" + std::to_string(combo->ItemIndex())); };
  combo->OnClick = [&](TObject*) { events.push_back("Click"); };
  combo->OnSelect = [&](TObject*) { events.push_back("Select:" + combo->Text()); };
  combo->OnChange = [&](TObject*) { events.push_back("Change"); };
  combo->OnKeyDown = [&](TObject*, Word& key, TShiftState) { events.push_back("KeyDown:" + std::to_string(key)); };
  driver_->Click(combo);
  ClickItem(combo, 2);
  driver_->PressKey(VK_DOWN);
  // OnChange is assigned but absent here, because OnSelect is assigned too. 40 is VK_DOWN, and 38
  // below is VK_UP.
  EXPECT_EQ(events, (std::vector<std::string>{"DropDown", "CloseUp:2", "Click", "Select:blueberry",
                                              "KeyDown:40", "Click", "Select:cherry"}));

  // OnChange stands in for an unassigned OnSelect.
  combo->OnSelect = nullptr;
  events.clear();
  driver_->PressKey(VK_UP);
  EXPECT_EQ(events, (std::vector<std::string>{"KeyDown:38", "Click", "Change"}));
}

// Both handlers get the key by reference, and setting it to zero stops it before the edit or the
// list acts on it.
TEST_F(ComboBoxTest, KeysOfTheEditReachTheControlFirst) {
  RecordingCombo* combo = NewCombo(csDropDown);
  combo->OnKeyPress = [](TObject*, char& key) {
    if (key == 'x') key = '\0';   // swallowed
  };
  combo->OnKeyDown = [](TObject*, Word& key, TShiftState) {
    if (key == VK_F4) key = 0;   // the list stays closed
  };
  driver_->Type("axb");
  driver_->PressKey(VK_F4);
  EXPECT_EQ(combo->Text(), "ab");
  EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboBoxTest, TheWindowKeepsTheFieldHeightAndTheListTakesDropDownCountRows) {
  RecordingCombo* combo = NewCombo(csDropDownList);
  HWND w = combo->Handle();
  // Item -1 means the field, while an index from 0 up means a row of the list.
  const LRESULT field = SendMessageA(w, CB_GETITEMHEIGHT, WPARAM(-1), 0);
  const LRESULT row = SendMessageA(w, CB_GETITEMHEIGHT, 0, 0);
  EXPECT_EQ(combo->Height(), field + 6);
  combo->SetBounds(10, 10, 150, 200);   // a drop-down keeps its height
  EXPECT_EQ(combo->Height(), field + 6);

  const struct {
    Integer dropDownCount;
    Integer rows;
  } cases[] = {{3, 3}, {8, 5}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dropDownCount);
    combo->SetDropDownCount(c.dropDownCount);
    combo->SetDroppedDown(true);
    TRect list{};
    GetWindowRect(combo->ListHandle(), &list);
    TRect box{};
    GetWindowRect(w, &box);
    EXPECT_EQ(list.Top, box.Bottom);
    EXPECT_EQ(list.Height(), row * c.rows + 2);
    EXPECT_EQ(list.Width(), box.Width());
    combo->SetDroppedDown(false);
  }
  SendMessageA(w, CB_SETDROPPEDWIDTH, 300, 0);
  EXPECT_EQ(SendMessageA(w, CB_GETDROPPEDWIDTH, 0, 0), 300);
  SendMessageA(w, CB_SETITEMHEIGHT, WPARAM(-1), 30);
  // The window follows the field at once: 30 plus the same 6 pixels as above.
  EXPECT_EQ(combo->Height(), 36);
}

TEST_F(ComboBoxTest, MessagesAnswerAsTheListDoesAndRefuseWhatTheStyleCannotHold) {
  RecordingCombo* list = NewCombo(csDropDownList);
  HWND w = list->Handle();
  // Index 9 is past the last item, 4: the message fails and the combo box still has no selection.
  EXPECT_EQ(SendMessageA(w, CB_SETCURSEL, 9, 0), CB_ERR);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(SendMessageA(w, CB_SELECTSTRING, WPARAM(-1), LPARAM("CH")), 3);   // a prefix, without case
  EXPECT_EQ(list->Text(), "cherry");
  EXPECT_EQ(SendMessageA(w, WM_SETTEXT, 0, LPARAM("Banana")), TRUE);   // a list takes only its items
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(SendMessageA(w, WM_SETTEXT, 0, LPARAM("kiwi")), CB_ERR);
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(SendMessageA(w, CB_GETEDITSEL, 0, 0), CB_ERR);   // no edit
  EXPECT_EQ(list->Items()->IndexOf("CHERRY"), 3);
  EXPECT_EQ(list->Take(), "");   // the program's changes notify nothing

  // Blueberry moves up into index 1, but the selection does not pass to it.
  list->Items()->Delete(1);   // the selected item goes
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(list->Text(), "");
}

TEST_F(ComboBoxTest, ItemsIndexAndTextOutliveARecreatedWindow) {
  TForm* form = NewForm("Form1");
  auto* combo = new TComboBox(form);
  combo->SetSorted(true);
  for (const char* s : {"pear", "Apple", "fig"}) combo->Items()->Add(s);   // no window yet
  // Without a window the items still stand as added, so index 0 is pear. Sorting moves pear to
  // index 2 and its object goes along, as the check on Objects(2) shows.
  combo->Items()->SetObjects(0, form);
  // The index is carried over as a number, not as an item: 1 is Apple here and fig once the items
  // are sorted.
  combo->SetItemIndex(1);
  combo->SetParent(form);
  EXPECT_EQ(combo->Items()->Text(), "Apple\r\nfig\r\npear\r\n");
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Items()->Objects(2), form);
  combo->SetText("fresh");   // no item has it: none is selected
  EXPECT_EQ(combo->ItemIndex(), -1);
  combo->SetCharCase(ecUpperCase);   // a new window
  EXPECT_EQ(combo->Items()->Objects(2), form);
  EXPECT_EQ(combo->Text(), "FRESH");
  combo->Items()->Clear();   // keeps the text of an editable combo box
  EXPECT_EQ(combo->Text(), "FRESH");
  EXPECT_THROW(combo->Items()->Delete(0), EListError);
  // The new style has no edit to hold free text, and the list is empty, so "FRESH" cannot survive.
  combo->SetStyle(csDropDownList);
  EXPECT_EQ(combo->EditHandle(), nullptr);
  EXPECT_EQ(combo->Text(), "");
}

TEST_F(ComboBoxTest, OwnerDrawMeasuresItemsAndDrawsTheFieldAsAComboBoxEdit) {
  TForm* form = NewForm("Form1");
  auto* combo = new TComboBox(form);
  combo->SetStyle(csOwnerDrawVariable);
  combo->SetItemHeight(20);
  // A negative index asks about the field, which keeps the 20 set above; the rows get 10, 11 and
  // 12.
  combo->OnMeasureItem = [](TWinControl*, Integer index, Integer& height) { height = index < 0 ? height : 10 + index; };
  std::vector<std::string> drawn;
  combo->OnDrawItem = [&](TWinControl*, Integer index, TRect rect, TOwnerDrawState state) {
    // Writes index, flags and height: "1es:20" is item 1 drawn in the field (e), selected (s), 20
    // pixels high.
    drawn.push_back(std::to_string(index) + (state.Contains(odComboBoxEdit) ? "e" : "") +
                    (state.Contains(odSelected) ? "s" : "") + ":" + std::to_string(rect.Height()));
  };
  combo->SetParent(form);
  for (const char* s : {"a", "b", "c"}) combo->Items()->Add(s);
  combo->SetItemIndex(1);
  combo->SetFocus();
  driver_->Settle();
  EXPECT_EQ(SendMessageA(combo->Handle(), CB_GETITEMHEIGHT, 2, 0), 12);
  EXPECT_EQ(SendMessageA(combo->Handle(), CB_GETITEMHEIGHT, WPARAM(-1), 0), 20);
  EXPECT_EQ(combo->Height(), 26);
  ASSERT_FALSE(drawn.empty());
  // Only the last drawing counts, as earlier ones may have been made before the focus arrived.
  EXPECT_EQ(drawn.back(), "1es:20");   // the focused field, as high as its item height
  drawn.clear();
  combo->SetDroppedDown(true);
  driver_->Settle();
  std::vector<std::string> field, list;
  // The e flag tells the two apart: drawings of the field go to one vector, rows of the list to
  // the other.
  for (const std::string& d : drawn) (d.find('e') != std::string::npos ? field : list).push_back(d);
  EXPECT_EQ(field, std::vector<std::string>{"1e:20"});   // no longer highlighted while dropped
  EXPECT_EQ(list, (std::vector<std::string>{"0:10", "1s:11", "2:12"}));
}

}  // namespace
}  // namespace uitest
