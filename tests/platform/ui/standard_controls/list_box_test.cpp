// List boxes: selection tables for single, multiple and extended lists by mouse and keyboard; the
// items kept across a recreated window; owner draw; scrolling; the LB_ messages of the window.
#include <string>
#include <vector>

#include "platform/core/runtime/exceptions.h"
#include "platform/ui/standard_controls/list_box.h"
#include "platform/user/input/focus.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/painting/painting.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/standard_controls/list_box_window.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Drives real list box windows through synthetic mouse and keyboard input, property calls and raw
// LB_ messages, then compares what the control and its window report. Tests that need a ready list
// get one from NewList, which puts it on a new form; tests about creation order or owner draw
// build their own, because the moment the parent is set matters to them. driver_->Settle() lets
// pending window work finish before results are read. Lists from NewList share one click counter,
// so a test that counts clicks zeroes it after setup.
class ListBoxTest : public UiTest {
 protected:
  // The parent is set before the items are added, so the items go to a list that already has its
  // place on the form. Item texts are single letters counted up from 'a', which stay within the
  // alphabet up to 26 items. The form owns the list, so deleting the form frees both. A test that
  // keeps two forms alive at once passes a second formName.
  TListBox* NewList(Integer count, bool multi = false, bool extended = true, const char* formName = "Form1") {
    TForm* form = NewForm(formName);
    auto* list = new TListBox(form);
    list->SetName("List");
    list->SetParent(form);
    list->SetBounds(10, 10, 120, 180);
    list->SetMultiSelect(multi);
    list->SetExtendedSelect(extended);
    for (Integer i = 0; i < count; ++i) list->Items()->Add(std::string(1, char('a' + i)));
    list->OnClick = [this](TObject*) { ++clicks_; };
    driver_->Settle();
    return list;
  }

  // "0110..." one digit per item.
  static std::string Selection(TListBox* list) {
    // Built from Selected(i) and not from ItemIndex, so it shows the selection apart from the
    // caret: in a multiple list the caret can stand on an item whose digit is 0.
    std::string s;
    for (Integer i = 0; i < list->Items()->Count(); ++i) s += list->Selected(i) ? '1' : '0';
    return s;
  }

  // Aims at the middle of the item's rectangle as it lies now, so the item has to be scrolled into
  // view for the click to land on it.
  void ClickItem(TListBox* list, Integer index, TShiftState shift = {}) {
    const TRect r = list->ItemRect(index);
    driver_->ClickAt(list, TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}, shift);
  }

  // Counts on across lists until a test sets it back to 0.
  Integer clicks_ = 0;
};

// One input and the whole state expected after it. Steps build on each other: selection, caret and
// click count carry over from the step before, so inserting or removing a step changes the
// expectations of those that follow.
struct Step {
  enum Kind { Click, Key } kind;
  // Read by kind: an item index for Click, a virtual key for Key, where it is narrowed to Word.
  Integer what;   // item index or virtual key
  TShiftState shift;
  const char* selection;
  Integer itemIndex;
  Integer clicks;   // OnClick runs so far
};

// The extended table shows anchor and caret at work. A click on 1 sets the anchor, Shift and a
// click on 4 select 1..4, and Ctrl and a click on 2 take only that item out, giving 01011000.
// Later Ctrl+Up moves the caret from 7 to 6 and leaves the selection and the click count alone,
// and Ctrl+Space then adds item 6.
TEST_F(ListBoxTest, SelectionFollowsTheMouseAndKeysInEachMode) {
  const struct {
    const char* name;
    bool multi;
    bool extended;
    std::vector<Step> steps;
  } modes[] = {
      {"single", false, false,
       {{Step::Click, 2, {}, "00100000", 2, 1},
        {Step::Key, VK_DOWN, {}, "00010000", 3, 2},
        {Step::Key, VK_DOWN, {ssShift}, "00001000", 4, 3},
        {Step::Key, VK_END, {}, "00000001", 7, 4},
        {Step::Key, VK_END, {}, "00000001", 7, 4},   // no change, no click
        {Step::Key, VK_HOME, {}, "10000000", 0, 5}}},
      {"multiple", true, false,
       {{Step::Click, 1, {}, "01000000", 1, 1},
        {Step::Click, 3, {}, "01010000", 3, 2},
        {Step::Click, 1, {}, "00010000", 1, 3},
        {Step::Key, VK_DOWN, {}, "00010000", 2, 3},   // the caret moves alone
        {Step::Key, VK_SPACE, {}, "00110000", 2, 4}}},
      {"extended", true, true,
       {{Step::Click, 1, {}, "01000000", 1, 1},
        {Step::Click, 4, {ssShift}, "01111000", 4, 2},
        {Step::Click, 2, {ssCtrl}, "01011000", 2, 3},
        {Step::Click, 5, {}, "00000100", 5, 4},
        {Step::Key, VK_DOWN, {ssShift}, "00000110", 6, 5},
        {Step::Key, VK_DOWN, {}, "00000001", 7, 6},
        {Step::Key, VK_UP, {ssCtrl}, "00000001", 6, 6},
        {Step::Key, VK_SPACE, {ssCtrl}, "00000011", 6, 7}}},
  };
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.name);
    TListBox* list = NewList(8, mode.multi, mode.extended);
    list->SetFocus();
    // Zeroed after the focus is set, so only the steps themselves are counted.
    clicks_ = 0;
    for (std::size_t i = 0; i < mode.steps.size(); ++i) {
      const Step& step = mode.steps[i];
      SCOPED_TRACE(testing::Message() << "step " << i);
      if (step.kind == Step::Click)
        ClickItem(list, step.what, step.shift);
      else
        driver_->PressKey(Word(step.what), step.shift);
      EXPECT_EQ(Selection(list), step.selection);
      EXPECT_EQ(list->ItemIndex(), step.itemIndex);
      EXPECT_EQ(clicks_, step.clicks);
    }
    // Deleting the form takes the list with it and frees the name Form1 for the next mode's form.
    delete list->Owner();
  }
}

// The order of calls is the subject: items, an object and the item index are given before the list
// has a parent, and must reach the window once it exists.
TEST_F(ListBoxTest, ItemsAndTheirObjectsOutliveARecreatedWindowAndWaitForOne) {
  TForm* form = NewForm("Form1");
  auto* list = new TListBox(form);
  list->SetSorted(true);
  for (const char* s : {"pear", "Apple", "fig"}) list->Items()->Add(s);   // no window yet
  // Index 0 is still "pear" here, since sorting happens only when the items reach the window. The
  // form serves merely as a recognisable object pointer.
  list->Items()->SetObjects(0, form);
  // The index is kept as a number, not as an item: 1 stands for "Apple" now and for "fig" after
  // sorting, and it still reads 1.
  list->SetItemIndex(1);
  list->SetParent(form);
  EXPECT_EQ(list->Items()->Text(), "Apple\r\nfig\r\npear\r\n");   // sorted without case on arrival
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(list->Items()->Objects(2), form);   // "pear" keeps its object
  list->Items()->Add("banana");
  EXPECT_EQ(list->Items()->IndexOf("banana"), 1);
  list->SetMultiSelect(true);   // a new window
  EXPECT_EQ(list->Items()->Text(), "Apple\r\nbanana\r\nfig\r\npear\r\n");
  EXPECT_EQ(list->Items()->Objects(3), form);
  EXPECT_NE(GetWindowLongPtrA(list->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  list->SetCtl3D(false);   // the flat border is another window style: a new window again
  EXPECT_NE(GetWindowLongPtrA(list->Handle(), GWL_STYLE) & WS_BORDER, 0);
  EXPECT_EQ(GetWindowLongPtrA(list->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_EQ(list->Items()->Count(), 4);
  // Leaves three items, so index 3 in the next deletion is the first one past the end.
  list->Items()->Delete(0);
  EXPECT_EQ(list->Items()->Count(), 3);
  EXPECT_THROW(list->Items()->Delete(3), EListError);
  EXPECT_THROW(list->Items()->Strings(-1), EListError);
  list->Clear();
  EXPECT_EQ(list->Items()->Count(), 0);
  EXPECT_EQ(list->ItemIndex(), -1);
}

// Style and measure handler are in place before the parent and the items, because a
// variable-height list asks for an item's height when the item is added. A handler set later would
// miss those questions.
TEST_F(ListBoxTest, OwnerDrawVariableMeasuresEachItemAndDrawsWhatIsInView) {
  TForm* form = NewForm("Form1");
  auto* list = new TListBox(form);
  list->SetStyle(lbOwnerDrawVariable);
  list->SetBounds(0, 0, 100, 64);
  // Distinct heights make each row's top depend on all rows above it: the tops are 0, 10, 25, 45
  // and 75, and 75 lies below the 60-pixel client area, so item 4 is not drawn.
  list->OnMeasureItem = [](TWinControl*, Integer index, Integer& height) { height = 10 + 5 * index; };
  std::vector<std::string> drawn;
  list->OnDrawItem = [&](TWinControl*, Integer index, TRect rect, TOwnerDrawState state) {
    drawn.push_back(std::to_string(index) + ":" + std::to_string(rect.Top) + "-" + std::to_string(rect.Bottom) +
                    (state.Contains(odSelected) ? "s" : ""));
  };
  list->SetParent(form);
  for (const char* s : {"a", "b", "c", "d", "e"}) list->Items()->Add(s);
  list->SetItemIndex(1);
  // Drops drawings caused by adding and selecting, so that just the one full repaint is compared.
  drawn.clear();
  list->Repaint();
  driver_->Settle();
  // Heights 10, 15, 20, 25, 30: rows 0..3 reach into the client area (less the 2-pixel frame).
  EXPECT_EQ(drawn, (std::vector<std::string>{"0:0-10", "1:10-25s", "2:25-45", "3:45-70"}));
  // The point at y 30 falls in the row from 25 to 45. Dividing by a fixed height would give
  // another answer.
  EXPECT_EQ(list->ItemAtPos(TPoint{5, 30}, true), 2);
}

TEST_F(ListBoxTest, TheScrollBarFollowsTheTopIndexAndKeysKeepTheCaretInView) {
  TListBox* list = NewList(26);
  // Whole rows only. It is computed from the live window, so the expectations hold for any font
  // height.
  const Integer rows = list->ClientHeight() / list->ItemHeight();
  // The size and mask must be filled in before GetScrollInfo is called. Both stay valid through
  // the repeated calls in bar.
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  const auto bar = [&] {
    GetScrollInfo(list->Handle(), SB_VERT, &info);
    return std::vector<int>{info.nMin, info.nMax, int(info.nPage), info.nPos};
  };
  EXPECT_EQ(bar(), (std::vector<int>{0, 25, int(rows), 0}));
  list->SetFocus();
  driver_->PressKey(VK_END);
  // The caret is on item 25 and that row is the last one shown, so the top is 25 - rows + 1.
  EXPECT_EQ(list->TopIndex(), 26 - rows);
  EXPECT_EQ(bar()[3], 26 - rows);
  // Going to the top first makes the line step start from 0, whatever the End key left.
  SendMessageA(list->Handle(), WM_VSCROLL, SB_TOP, 0);
  SendMessageA(list->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(list->TopIndex(), 1);
  list->SetTopIndex(25);   // the last page stays full
  EXPECT_EQ(list->TopIndex(), 26 - rows);
  list->Clear();
  EXPECT_EQ(list->TopIndex(), 0);
}

// Refilled under BeginUpdate / EndUpdate as the file dialog lists a new folder: from 3 items, which
// need no bar, to 300, the bar shows with its range over the 300 rows and a click on its down
// arrow scrolls the list.
TEST_F(ListBoxTest, ARefilledListShowsItsBarWithTheRangeOfItsNewItems) {
  TListBox* list = NewList(3);
  // Read once and used to the end, so the checks also require that refilling keeps the same
  // window.
  const HWND window = list->Handle();
  // A failed query counts as not shown. rgstate[0] is the state of the bar as a whole, while the
  // later elements describe its parts.
  const auto shown = [window] {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    return GetScrollBarInfo(window, OBJID_VSCROLL, &info) && (info.rgstate[0] & STATE_SYSTEM_INVISIBLE) == 0;
  };
  EXPECT_FALSE(shown());
  list->Items()->BeginUpdate();
  list->Items()->Clear();
  for (Integer i = 0; i < 300; ++i) list->Items()->Add("file" + std::to_string(i));
  list->Items()->EndUpdate();
  driver_->Settle();
  // An assertion that stops the test, since the range, pixel and click checks below mean nothing
  // without a bar.
  ASSERT_TRUE(shown());
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(window, SB_VERT, &info);
  EXPECT_EQ(info.nMax, 299);
  EXPECT_EQ(int(info.nPage), list->ClientHeight() / list->ItemHeight());
  // Drawn: inside its down arrow, clear of the arrow's edges and glyph, the button face shows
  // where the list's white lay before.
  const TRect client = list->ClientRect();
  UpdateWindow(window);
  // client.Right is the first column past the client area, where the bar begins, so the sampled
  // point is 4 pixels into the bar and near its lower end.
  EXPECT_EQ(driver_->Pixel(list, client.Right + 4, client.Bottom - 4), GetSysColor(COLOR_BTNFACE));
  driver_->ClickAt(list, TPoint{client.Right + GetSystemMetrics(SM_CXVSCROLL) / 2, client.Bottom - 3});
  EXPECT_EQ(list->TopIndex(), 1);
}

// The cases form one sequence on one list, and their order matters. Selecting everything gives 4,
// the reversed range takes out items 1 and 2 and leaves 2. Appending "last" makes it item 4, and
// deleting item 0 moves it to 3, where its text length is 4.
TEST_F(ListBoxTest, ListMessagesAnswerLikeTheWindowClass) {
  TListBox* multi = NewList(0, true, false);
  HWND w = multi->Handle();
  for (const char* s : {"Alpha", "beta", "Alpine", "gamma"}) SendMessageA(w, LB_ADDSTRING, 0, LPARAM(s));
  const auto send = [&](UINT m, WPARAM wp, LPARAM lp) { return SendMessageA(w, m, wp, lp); };
  const struct {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT expected;
  } cases[] = {
      {LB_FINDSTRING, WPARAM(-1), LPARAM("alp"), 0},          // a prefix without case
      {LB_FINDSTRING, 0, LPARAM("alp"), 2},                   // searching after item 0
      {LB_FINDSTRING, 2, LPARAM("alp"), 0},                   // wrapping round
      {LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("BETA"), 1},
      {LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("bet"), LB_ERR},
      {LB_SETCURSEL, 1, 0, LB_ERR},                           // not for multiple selection
      {LB_SETSEL, 1, -1, LB_OKAY},                            // every item
      {LB_GETSELCOUNT, 0, 0, 4},
      {LB_SELITEMRANGEEX, 2, 1, LB_OKAY},                     // reversed: deselects 1..2
      {LB_GETSELCOUNT, 0, 0, 2},
      {LB_GETSEL, 2, 0, 0},
      {LB_GETSEL, 9, 0, LB_ERR},
      {LB_INSERTSTRING, 9, LPARAM("x"), LB_ERR},
      {LB_INSERTSTRING, WPARAM(-1), LPARAM("last"), 4},
      {LB_SETITEMDATA, 4, 77, LB_OKAY},
      {LB_GETITEMDATA, 4, 0, 77},
      {LB_DELETESTRING, 0, 0, 4},                             // the count left
      {LB_GETTEXTLEN, 3, 0, 4},
      {LB_SETITEMHEIGHT, 0, 0, LB_ERR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.message);
    EXPECT_EQ(send(c.message, c.wParam, c.lParam), c.expected);
  }
  // The first list's form is still alive, so this one needs its own name.
  TListBox* single = NewList(3, false, false, "Form2");
  EXPECT_EQ(SendMessageA(single->Handle(), LB_GETSELCOUNT, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(single->Handle(), LB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(SendMessageA(single->Handle(), LB_SETCURSEL, WPARAM(-1), 0), LB_OKAY);
  EXPECT_EQ(SendMessageA(single->Handle(), LB_GETCURSEL, 0, 0), LB_ERR);
}

// A list keeping its items' data beside the window's, as a descendant with its own storage does.
class TDataKeepingListBox : public TListBox {
 public:
  using TListBox::TListBox;
  // at() throws for an index that was never stored.
  LONG_PTR GetItemData(Integer Index) const override { return kept.at(std::size_t(Index)); }
  // Grows the vector on demand and fills the gap with zeros: storing at 1 in an empty vector gives
  // {0, value}.
  void SetItemData(Integer Index, LONG_PTR AData) override {
    if (kept.size() <= std::size_t(Index)) kept.resize(std::size_t(Index) + 1);
    kept[std::size_t(Index)] = AData;
  }
  std::vector<LONG_PTR> kept;
};

TEST_F(ListBoxTest, ItemObjectsPassThroughTheItemDataOperations) {
  TForm* form = NewForm("Form1");
  auto* list = new TDataKeepingListBox(form);
  list->SetParent(form);
  for (const char* s : {"a", "b"}) list->Items()->Add(s);
  list->Items()->SetObjects(1, form);
  EXPECT_EQ(list->kept, (std::vector<LONG_PTR>{0, reinterpret_cast<LONG_PTR>(form)}));
  EXPECT_EQ(SendMessageA(list->Handle(), LB_GETITEMDATA, 1, 0), 0);   // the window's data untouched
  EXPECT_EQ(list->Items()->Objects(1), form);
  // Expects the list's own range error, not the std::out_of_range that kept.at would raise.
  EXPECT_THROW(list->Items()->Objects(2), EListError);
}

TEST_F(ListBoxTest, ClearSelectionEmptiesEachSelectionMode) {
  for (const bool multi : {false, true}) {
    SCOPED_TRACE(multi);
    TListBox* list = NewList(4, multi, true, multi ? "Form2" : "Form1");
    // In the multiple list the next line selects item 3 as well, which is why the caret is
    // expected there after clearing. In a single list the current item is the selection, so
    // clearing removes both.
    list->SetSelected(1, true);
    if (multi) list->SetSelected(3, true);
    list->ClearSelection();
    EXPECT_EQ(Selection(list), "0000");
    EXPECT_EQ(SendMessageA(list->Handle(), LB_GETCURSEL, 0, 0), multi ? 3 : LB_ERR);   // the caret stays
  }
}

TEST_F(ListBoxTest, AutoCompleteSettingsArePublishedWithTheirDefaults) {
  TListBox* list = NewList(0);
  EXPECT_TRUE(list->AutoComplete());
  EXPECT_EQ(list->AutoCompleteDelay(), 500u);
  // "AutoComplete" is also the beginning of "AutoCompleteDelay", so this one search shows that
  // neither default is written.
  EXPECT_EQ(FormImageText(list).find("AutoComplete"), std::string::npos);
  list->SetAutoComplete(false);
  list->SetAutoCompleteDelay(900);
  const std::string written = FormImageText(list);
  EXPECT_NE(written.find("AutoComplete = False"), std::string::npos) << written;
  EXPECT_NE(written.find("AutoCompleteDelay = 900"), std::string::npos) << written;
  // A fresh list starts from the defaults, so the values read back can only come from the text.
  TListBox* read = NewList(0, false, true, "Form2");
  ReadFormImageText(written, read);
  EXPECT_FALSE(read->AutoComplete());
  EXPECT_EQ(read->AutoCompleteDelay(), 900u);
}

// The caret item is drawn focused after the window's last WM_SETFOCUS, whoever holds the focus.
TEST_F(ListBoxTest, TheCaretItemLooksFocusedFromTheFocusMessagesItReceived) {
  TListBox* list = NewList(0);
  list->SetStyle(lbOwnerDrawFixed);
  for (const char* s : {"a", "b", "c"}) list->Items()->Add(s);
  list->SetItemIndex(1);
  std::string focusedItems;
  list->OnDrawItem = [&](TWinControl*, Integer index, TRect, TOwnerDrawState state) {
    if (state.Contains(odFocused)) focusedItems += std::to_string(index);
  };
  // Clears the record before repainting, so the string returned holds only this repaint's focused
  // items. An empty string means that none was drawn focused.
  const auto paint = [&] {
    focusedItems.clear();
    list->Repaint();
    driver_->Settle();
    return focusedItems;
  };
  auto* other = new TListBox(list->Owner());   // holds the focus until the last step
  other->SetParent(list->Parent());
  // The first list ends at x 130, so the two do not overlap and neither hides the other's
  // painting.
  other->SetLeft(140);
  other->SetFocus();
  driver_->Settle();
  const struct {
    const char* step;
    UINT message;   // sent to the list while another control keeps the focus; WM_NULL: none
    bool focusList;
    std::string expected;
  } steps[] = {
      {"unfocused", WM_NULL, false, ""},
      {"told it has the focus", WM_SETFOCUS, false, "1"},
      {"told it lost it", WM_KILLFOCUS, false, ""},
      {"focused for real", WM_NULL, true, "1"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    if (step.focusList) {
      ::SetFocus(list->Handle());
    } else {
      SendMessageA(list->Handle(), step.message, WPARAM(other->Handle()), 0);
      // Confirms that the sent message did not move the real focus, so the drawing expected next
      // can come only from the message.
      EXPECT_EQ(GetFocus(), other->Handle());
    }
    EXPECT_EQ(paint(), step.expected);
  }
}

}  // namespace
}  // namespace uitest
