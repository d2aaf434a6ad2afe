// The text controls' wide windows: a window made by CreateWindowExW keeps UTF-16 text, also the
// characters code page 874 lacks, through every message that carries text, typing and the
// clipboard; a window made by CreateWindowExA keeps exchanging code page 874 bytes.
#include <cstring>
#include <string>

#include "platform/core/strings/cp874.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/input/window_input.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/standard_controls/combo_box_window.h"
#include "platform/window_classes/edit/edit_window.h"
#include "platform/window_classes/standard_controls/list_box_window.h"
#include "window_class_fixture.h"

namespace wctest {
namespace {

// e acute, a CJK ideograph and a character outside the basic plane (a surrogate pair): none of
// them is in code page 874.
const std::u16string kOutside = u"\u00E9\u4E2D\U0001F600";

// Asks for the length first, then for the text into a buffer one unit longer, because WM_GETTEXT
// counts the terminating null in the size it is given. Its result leaves the null out, so the
// second resize trims the string to the text. Sent through the W call, it gives UTF-16 for a
// window of either kind.
std::u16string WideText(HWND w) {
  std::u16string text(std::size_t(SendMessageW(w, WM_GETTEXTLENGTH, 0, 0)) + 1, u'\0');
  text.resize(std::size_t(SendMessageW(w, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()))));
  return text;
}

// The same two steps through the A call, so the text of a wide window arrives converted to code
// page 874. The size is then counted in bytes.
std::string AnsiText(HWND w) {
  std::string text(std::size_t(SendMessageA(w, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
  text.resize(std::size_t(SendMessageA(w, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()))));
  return text;
}

// Registers the three control classes before a test creates its first control. The controls are
// children of parent_, so destroying the parent in the destructor takes them along and a test need
// not destroy its edits.
class WideTextTest : public WindowClassTest {
 protected:
  WideTextTest() {
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    parent_ = NewParent(300, 200);
  }
  ~WideTextTest() override { DestroyWindow(parent_); }

  // Typed text and keys go to the window with the focus, so the new edit takes it. Settle then
  // handles the messages that creation and the focus change left waiting, before the test acts.
  // Making a second edit moves the focus away from the first.
  HWND WideEdit(DWORD style = ES_AUTOHSCROLL, const char16_t* text = u"") {
    HWND edit = CreateWindowExW(0, u"EDIT", text, WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 60, parent_, nullptr,
                                nullptr, nullptr);
    SetFocus(edit);
    Settle();
    return edit;
  }
  HWND AnsiEdit(DWORD style = ES_AUTOHSCROLL) {
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 60, parent_, nullptr,
                                nullptr, nullptr);
    SetFocus(edit);
    Settle();
    return edit;
  }

  HWND parent_ = nullptr;
};

// One class name answers with two procedures, depending on whether the W or the A call asks. Which
// of the two create calls made a window decides what IsWindowUnicode says of it.
TEST_F(WideTextTest, AWideEditIsAWideWindowOfTheClassWideProcedure) {
  WNDCLASSEXW wc{};
  ASSERT_NE(GetClassInfoExW(nullptr, u"EDIT", &wc), FALSE);
  EXPECT_EQ(wc.lpfnWndProc, &EditWindowProcW);
  WNDCLASSEXA wa{};
  ASSERT_NE(GetClassInfoExA(nullptr, "EDIT", &wa), FALSE);
  EXPECT_EQ(wa.lpfnWndProc, &EditWindowProc);
  EXPECT_NE(IsWindowUnicode(WideEdit()), FALSE);
  EXPECT_EQ(IsWindowUnicode(AnsiEdit()), FALSE);
}

TEST_F(WideTextTest, AWideEditKeepsTextOutsideTheCodePage) {
  const std::u16string created = u"x" + kOutside;
  HWND edit = WideEdit(ES_AUTOHSCROLL, created.c_str());
  EXPECT_EQ(WideText(edit), created);
  SendMessageW(edit, WM_SETTEXT, 0, LPARAM(kOutside.c_str()));
  EXPECT_EQ(WideText(edit), kOutside);
  // The length counts UTF-16 units, not characters: one for the accented letter, one for the
  // ideograph and two for the surrogate pair make 4.
  EXPECT_EQ(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0), 4);
  // An 8-bit caller gets the code page's form: '?' for each character it lacks.
  EXPECT_EQ(AnsiText(edit), "???");

  // An empty selection at 1 is a caret, so the replacement is inserted between the accented letter
  // and the ideograph and removes nothing.
  SendMessageW(edit, EM_SETSEL, 1, 1);
  SendMessageW(edit, EM_REPLACESEL, TRUE, LPARAM(u"\u4E00"));
  EXPECT_EQ(WideText(edit), u"\u00E9\u4E00\u4E2D\U0001F600");
  // EM_GETLINE reads the buffer's capacity from its first element, here 16 units for a line of 5.
  // It adds no terminating null, so the string below is built from the returned count.
  char16_t line[16] = {16};
  const LRESULT copied = SendMessageW(edit, EM_GETLINE, 0, LPARAM(line));
  EXPECT_EQ(std::u16string(line, std::size_t(copied)), WideText(edit));
}

TEST_F(WideTextTest, TypingIntoEditsKeepsWhatTheWindowKindCanHold) {
  HWND wide = WideEdit();
  user::TypeText(u"a" + kOutside);
  Settle();
  EXPECT_EQ(WideText(wide), u"a" + kOutside);

  HWND ansi = AnsiEdit();
  // U+0E01 is in the code page and becomes the single byte A1. The accented letter, the ideograph
  // and the two halves of the pair give four question marks, where converting a whole wide text
  // gives three.
  user::TypeText(u"a\u0E01" + kOutside);
  Settle();
  EXPECT_EQ(AnsiText(ansi), "a\xA1????");   // each half of the pair arrives as its own character
}

TEST_F(WideTextTest, ASurrogatePairIsOneCharacterForTheCaretAndBackspace) {
  // The units are "a" at 0, the pair at 1 and 2, and "b" at 3, so the caret starts at the end, 4.
  // The first step left goes over "b" to 3. The second has to land on 1, since 2 would split the
  // pair.
  HWND edit = WideEdit(ES_AUTOHSCROLL, u"a\U0001F600b");
  SendMessageW(edit, EM_SETSEL, 4, 4);
  PressKey(VK_LEFT);
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(start, 3u);
  PressKey(VK_LEFT);
  SendMessageW(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(start, 1u);   // over both halves of the pair
  // The caret is put right behind the pair again. Backspace must then remove units 1 and 2
  // together; removing one would leave half a pair between "a" and "b".
  SendMessageW(edit, EM_SETSEL, 3, 3);
  PressKey(VK_BACK);
  EXPECT_EQ(WideText(edit), u"ab");
}

TEST_F(WideTextTest, TheClipboardCarriesAWideEditsText) {
  HWND from = WideEdit(ES_AUTOHSCROLL, kOutside.c_str());
  // A start of 0 with an end of -1 selects the whole text, which WM_COPY needs, as it copies the
  // selection.
  SendMessageW(from, EM_SETSEL, 0, -1);
  SendMessageW(from, WM_COPY, 0, 0);
  EXPECT_EQ(ClipboardWideText(from), kOutside);
  HWND to = WideEdit(ES_AUTOHSCROLL, u"<>");
  // The caret stands between the two brackets, so the pasted text has to appear there and leave
  // both in place.
  SendMessageW(to, EM_SETSEL, 1, 1);
  SendMessageW(to, WM_PASTE, 0, 0);
  EXPECT_EQ(WideText(to), u"<" + kOutside + u">");
  // An 8-bit edit pastes the code page's form.
  HWND ansi = AnsiEdit();
  // Pasting does not empty the clipboard, so the text copied from the first edit is still there.
  // It is converted as a whole, so the pair gives one question mark, unlike the same text typed.
  SendMessageA(ansi, WM_PASTE, 0, 0);
  EXPECT_EQ(AnsiText(ansi), "???");
}

TEST_F(WideTextTest, AnEightBitEditKeepsItsBytes) {
  // ES_UPPERCASE changes the two Latin letters and must leave the Thai bytes and the unassigned
  // byte as they are. The wide reading is compared with the code page's own conversion, so the
  // test need not spell out what the unassigned byte becomes.
  HWND edit = AnsiEdit(ES_AUTOHSCROLL | ES_UPPERCASE);
  const std::string thai = "ab\xA1\xD4\xE8\xFF";   // the last byte is one the code page leaves unassigned
  SendMessageA(edit, WM_SETTEXT, 0, LPARAM(thai.c_str()));
  EXPECT_EQ(AnsiText(edit), "AB\xA1\xD4\xE8\xFF");
  EXPECT_EQ(WideText(edit), Cp874ToUtf16("AB\xA1\xD4\xE8\xFF"));
  // The password character of an 8-bit edit is a byte as well: A1 must come back as A1, not as the
  // UTF-16 value U+0E01.
  SendMessageA(edit, EM_SETPASSWORDCHAR, WPARAM(0xA1), 0);
  EXPECT_EQ(SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0), 0xA1);
}

// The item messages of one list kind: the list box's or the combo box's.
struct ItemMessages {
  const char16_t* wideClass;
  const char* ansiClass;
  DWORD style;
  // The list box and the combo box number these messages differently but take the same parameters,
  // which lets one test body run over both.
  UINT add, find, getText, getTextLength;
};
const ItemMessages kLists[] = {
    {u"LISTBOX", "LISTBOX", LBS_SORT, LB_ADDSTRING, LB_FINDSTRINGEXACT, LB_GETTEXT, LB_GETTEXTLEN},
    {u"COMBOBOX", "COMBOBOX", CBS_DROPDOWN | CBS_SORT, CB_ADDSTRING, CB_FINDSTRINGEXACT, CB_GETLBTEXT,
     CB_GETLBTEXTLEN},
};

// The item messages take no buffer size, so the buffer has to be sized from the item's length plus
// the null beforehand. The index must name an existing item: the error result -1 would turn into a
// huge size in the second resize.
std::u16string WideItem(HWND w, const ItemMessages& m, int index) {
  std::u16string text(std::size_t(SendMessageW(w, m.getTextLength, WPARAM(index), 0)) + 1, u'\0');
  text.resize(std::size_t(SendMessageW(w, m.getText, WPARAM(index), LPARAM(text.data()))));
  return text;
}

std::string AnsiItem(HWND w, const ItemMessages& m, int index) {
  std::string text(std::size_t(SendMessageA(w, m.getTextLength, WPARAM(index), 0)) + 1, '\0');
  text.resize(std::size_t(SendMessageA(w, m.getText, WPARAM(index), LPARAM(text.data()))));
  return text;
}

TEST_F(WideTextTest, WideListsKeepItemsOutsideTheCodePage) {
  for (const ItemMessages& m : kLists) {
    SCOPED_TRACE(m.ansiClass);
    HWND w = CreateWindowExW(0, m.wideClass, u"", WS_CHILD | WS_VISIBLE | m.style, 0, 0, 150, 120, parent_, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_NE(IsWindowUnicode(w), FALSE);
    SendMessageW(w, m.add, 0, LPARAM(kOutside.c_str()));
    SendMessageW(w, m.add, 0, LPARAM(u"Abc"));
    SendMessageA(w, m.add, 0, LPARAM("\xA1x"));   // an 8-bit caller's Thai item
    // Sorted by UTF-16 units without case: "Abc", e acute (U+00E9), the Thai item (U+0E01) last.
    EXPECT_EQ(WideItem(w, m, 0), u"Abc");
    EXPECT_EQ(WideItem(w, m, 1), kOutside);
    EXPECT_EQ(WideItem(w, m, 2), u"\u0E01x");
    EXPECT_EQ(AnsiItem(w, m, 1), "???");
    EXPECT_EQ(AnsiItem(w, m, 2), "\xA1x");
    // A start of -1 searches from the first item, and the result is the index of the match: 1 for
    // the item sorted into second place.
    EXPECT_EQ(SendMessageW(w, m.find, WPARAM(-1), LPARAM(kOutside.c_str())), 1);
    EXPECT_EQ(SendMessageW(w, m.find, WPARAM(-1), LPARAM(u"ABC")), 0);   // without case
    EXPECT_EQ(SendMessageA(w, m.find, WPARAM(-1), LPARAM("abc")), 0);
    DestroyWindow(w);
  }
}

TEST_F(WideTextTest, EightBitListsSortByTheCodePagesBytes) {
  for (const ItemMessages& m : kLists) {
    SCOPED_TRACE(m.ansiClass);
    HWND w = CreateWindowExA(0, m.ansiClass, "", WS_CHILD | WS_VISIBLE | m.style, 0, 0, 150, 120, parent_, nullptr,
                             nullptr, nullptr);
    // The larger byte is added first, so the expected order can only come from sorting. By UTF-16
    // units the two would stand the other way round, 0E01 before 20AC.
    SendMessageA(w, m.add, 0, LPARAM("\xA1"));   // U+0E01
    SendMessageA(w, m.add, 0, LPARAM("\x80"));   // U+20AC, yet the smaller byte
    EXPECT_EQ(AnsiItem(w, m, 0), "\x80");
    EXPECT_EQ(WideItem(w, m, 0), u"\u20AC");
    DestroyWindow(w);
  }
}

TEST_F(WideTextTest, AWideComboBoxKeepsItsFieldTextAndTyping) {
  HWND combo = CreateWindowExW(0, u"COMBOBOX", kOutside.c_str(), WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 0, 0, 150,
                               120, parent_, nullptr, nullptr, nullptr);
  EXPECT_EQ(WideText(combo), kOutside);
  COMBOBOXINFO info{};
  // The size has to be filled in before the message is sent, as it tells the receiver which form
  // of the structure it has been given.
  info.cbSize = sizeof info;
  SendMessageW(combo, CB_GETCOMBOBOXINFO, 0, LPARAM(&info));
  EXPECT_NE(IsWindowUnicode(info.hwndItem), FALSE);
  EXPECT_NE(IsWindowUnicode(info.hwndList), FALSE);
  // The field is emptied so that the typed text stands alone. The focus goes to the inner edit,
  // because that is the window that takes the typing; reading the combo box afterwards shows that
  // it answers with its field's text.
  SendMessageW(combo, WM_SETTEXT, 0, LPARAM(u""));
  SetFocus(info.hwndItem);
  Settle();
  user::TypeText(u"\u4E2Dx");
  Settle();
  EXPECT_EQ(WideText(combo), u"\u4E2Dx");
  EXPECT_EQ(AnsiText(combo), "?x");

  HWND list = CreateWindowExW(0, u"COMBOBOX", u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 150, 120, parent_,
                              nullptr, nullptr, nullptr);
  SendMessageW(list, CB_ADDSTRING, 0, LPARAM(kOutside.c_str()));
  SendMessageW(list, CB_SETCURSEL, 0, 0);
  EXPECT_EQ(WideText(list), kOutside);   // the field shows the selected item
}

}  // namespace
}  // namespace wctest
