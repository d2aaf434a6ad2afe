// The multi-line EDIT window: hard and wrapped lines, the line messages agreeing with one
// another and with the positions the text is drawn at, keys across lines, scrolling and its
// notifications.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/user/painting/window_capture.h"
#include "platform/window_classes/edit/edit_window.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_tree.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "window_class_fixture.h"

namespace wctest {
namespace {

// Holds the codes the parent has heard, in order. The list is shared by the window procedure and
// the tests and outlives each of them, so the fixture and NewEdit both empty it.
std::vector<WORD>& Notifications() {
  static std::vector<WORD> codes;
  return codes;
}

// The notification code is the high word of WM_COMMAND's wParam. The control's id in the low word
// is not looked at, so a test must have only the control it means to watch sending.
LRESULT ParentProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) Notifications().push_back(HIWORD(wParam));
  return DefWindowProcA(w, message, wParam, lParam);
}

class EditLinesTest : public WindowClassTest {
 protected:
  EditLinesTest() {
    RegisterEditClass();
    user::EnsureClassRegistered(user::ClassRecord("EditLinesParent", &ParentProc));
    parent_ = CreateWindowExA(0, "EditLinesParent", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(parent_, SW_SHOW);
    Notifications().clear();
  }
  ~EditLinesTest() override { DestroyWindow(parent_); }

  // Creates the control, gives it the focus so that keys reach it, and empties the list last: what
  // creation and focus notify is not counted by the tests. Without ES_AUTOHSCROLL in the style the
  // text is wrapped to the width.
  HWND NewEdit(DWORD style, int width, int height, const char* text) {
    HWND edit = CreateWindowExA(0, "EDIT", text, WS_CHILD | WS_VISIBLE | ES_MULTILINE | style, 0, 0, width, height,
                                parent_, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    SetFocus(edit);
    Settle();
    Notifications().clear();
    return edit;
  }

  static std::string Line(HWND edit, int line) {
    std::string buffer(256, '\0');
    // EM_GETLINE reads the buffer's capacity from its first WORD and writes no terminator. The
    // count it answers is therefore the only measure of the line, and the string is cut to it.
    const WORD size = 256;
    std::memcpy(buffer.data(), &size, sizeof size);
    buffer.resize(std::size_t(SendMessageA(edit, EM_GETLINE, WPARAM(line), LPARAM(buffer.data()))));
    return buffer;
  }

  // Measures with the font a fresh DC of the control has. This agrees with the control's own
  // layout as long as no test gives it another font.
  static int Width(HWND edit, const std::string& text) {
    HDC dc = GetDC(edit);
    TSize size{};
    GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
    ReleaseDC(edit, dc);
    return size.cx;
  }

  HWND parent_ = nullptr;
};

TEST_F(EditLinesTest, HardLinesAnswerTheLineMessages) {
  HWND edit = NewEdit(ES_AUTOVSCROLL | ES_AUTOHSCROLL, 200, 100, "ab\r\ncde\r\n");
  EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 3);
  // Both characters of a line break count as positions: "ab" takes 0 and 1, the break 2 and 3, so
  // "cde" starts at 4 and the empty last line at 9, the length of the text. EM_LINELENGTH takes
  // such a position, not a line number, and leaves the break out.
  const int starts[] = {0, 4, 9};
  const int lengths[] = {2, 3, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, WPARAM(i), 0), starts[i]);
    EXPECT_EQ(SendMessageA(edit, EM_LINELENGTH, WPARAM(starts[i]), 0), lengths[i]);
    EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, WPARAM(starts[i]), 0), i);
  }
  EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, 3, 0), -1);
  EXPECT_EQ(Line(edit, 1), "cde");
  SendMessageA(edit, EM_SETSEL, 5, 5);
  EXPECT_EQ(SendMessageA(edit, EM_LINEINDEX, WPARAM(-1), 0), 4);   // the caret's line
}

TEST_F(EditLinesTest, WrappedLinesFillTheWidthAndPositionsRoundTrip) {
  const std::string text = "one two three four five six seven eight nine ten";
  HWND edit = NewEdit(ES_AUTOVSCROLL, 90, 200, text.c_str());
  TRect rect{};
  SendMessageA(edit, EM_GETRECT, 0, LPARAM(&rect));
  const int lines = int(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
  ASSERT_GT(lines, 2);
  std::string joined;
  for (int i = 0; i < lines; ++i) {
    const std::string line = Line(edit, i);
    joined += line;
    // Spaces at a wrapped line's end may stand past the edge, so they are dropped for measuring.
    // They stay in joined, which must give back the whole text without a character lost at a wrap.
    std::string shown = line;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    EXPECT_LE(Width(edit, shown), rect.Right - rect.Left) << line;
    if (i + 1 < lines) {   // the next line's first word would not have fitted
      const std::string next = Line(edit, i + 1);
      // When the next line is a single word, find answers npos and substr takes all of it, so the
      // check holds for the last line too.
      EXPECT_GT(Width(edit, line + next.substr(0, next.find(' '))), rect.Right - rect.Left) << line;
    }
  }
  EXPECT_EQ(joined, text);
  // The end of the text is included, since the caret can stand behind the last character.
  for (int p = 0; p <= int(text.size()); ++p) {
    const LRESULT at = SendMessageA(edit, EM_POSFROMCHAR, WPARAM(p), 0);
    // The two coordinates are packed as signed 16-bit halves; without the cast to short a position
    // left of or above the window would read as a large number.
    const int x = short(LOWORD(at)), y = short(HIWORD(at));
    const int line = int(SendMessageA(edit, EM_LINEFROMCHAR, WPARAM(p), 0));
    const int start = int(SendMessageA(edit, EM_LINEINDEX, WPARAM(line), 0));
    EXPECT_EQ(x, rect.Left + Width(edit, text.substr(std::size_t(start), std::size_t(p - start)))) << p;
    // The point is taken two pixels down, inside the row and not on its edge. EM_CHARFROMPOS
    // answers the character in the low word and its line in the high word.
    const LRESULT back = SendMessageA(edit, EM_CHARFROMPOS, 0, MAKELPARAM(x, y + 2));
    EXPECT_EQ(LOWORD(back), p);
    EXPECT_EQ(HIWORD(back), line);
  }
  // What is drawn agrees: selecting line 1 highlights from its first position, on its rows only.
  const int start = int(SendMessageA(edit, EM_LINEINDEX, 1, 0));
  SendMessageA(edit, EM_SETSEL, WPARAM(start), LPARAM(start + SendMessageA(edit, EM_LINELENGTH, WPARAM(start), 0)));
  Settle();
  const LRESULT at = SendMessageA(edit, EM_POSFROMCHAR, WPARAM(start), 0);
  const int x = short(LOWORD(at)), y = short(HIWORD(at));
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_EQ(user::ClientPixel(edit, x, y), highlight);
  EXPECT_NE(user::ClientPixel(edit, x - 1, y), highlight);
  EXPECT_NE(user::ClientPixel(edit, x, y - 1), highlight);
}

TEST_F(EditLinesTest, ReturnUpDownAndEndWorkAcrossLines) {
  HWND edit = NewEdit(ES_AUTOVSCROLL | ES_AUTOHSCROLL, 200, 100, "");
  Type("abcd");
  PressKey(VK_RETURN);
  Type("x");
  EXPECT_EQ(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), 7);
  EXPECT_EQ(Line(edit, 1), "x");
  PressKey(VK_UP);   // to line 0, at the position nearest the x of the caret after "x"
  // Works out the expected column from the real widths, so the test does not depend on the font.
  // The comparison is strict, so of two columns equally near the lower one wins.
  DWORD nearest = 0;
  for (DWORD k = 1; k <= 4; ++k)
    if (std::abs(Width(edit, std::string("abcd", k)) - Width(edit, "x")) <
        std::abs(Width(edit, std::string("abcd", nearest)) - Width(edit, "x")))
      nearest = k;
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(start, nearest);
  PressKey(VK_END);
  SendMessageA(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(start, 4u);
  // The caret comes from the end of "abcd", further right than "x" reaches, so it stops behind
  // "x": 4 characters, 2 for the break and 1 more make 7.
  PressKey(VK_DOWN);
  SendMessageA(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(start, 7u);   // the end of the shorter line
  PressKey(VK_BACK);
  PressKey(VK_BACK);   // removes "\r\n" as one
  EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 1);
  EXPECT_EQ(Line(edit, 0), "abcd");
}

TEST_F(EditLinesTest, ScrollingFollowsTheCaretAndNotifies) {
  std::string text;
  // The last line gets no break, otherwise an empty eleventh line would upset the counts below.
  for (int i = 0; i < 10; ++i) text += "line" + std::to_string(i) + (i < 9 ? "\r\n" : "");
  HWND edit = NewEdit(ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL, 200, 50, text.c_str());
  TRect rect{};
  SendMessageA(edit, EM_GETRECT, 0, LPARAM(&rect));
  const LRESULT second = SendMessageA(edit, EM_POSFROMCHAR, WPARAM(SendMessageA(edit, EM_LINEINDEX, 1, 0)), 0);
  const int lineHeight = short(HIWORD(second)) - rect.Top;
  const int visible = (rect.Bottom - rect.Top) / lineHeight;
  ASSERT_GT(visible, 0);
  ASSERT_LT(visible, 10);
  PressKey(VK_END, {VK_CONTROL});
  EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 10 - visible);
  // Scrolls the view and leaves the caret on the last line, which is why EM_SCROLLCARET can bring
  // the view back. With 3 lines visible the first one goes from 7 to 5 and to 7 again.
  SendMessageA(edit, EM_LINESCROLL, 0, -2);
  EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 8 - visible);
  SendMessageA(edit, EM_SCROLLCARET, 0, 0);
  EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 10 - visible);
  SendMessageA(edit, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  // The list covers all the scrolling since NewEdit emptied it, yet it must hold a single entry; a
  // further notification from the key or the EM_ messages would fail here.
  EXPECT_EQ(Notifications(), std::vector<WORD>{EN_VSCROLL});
  // Line 0 is drawn at the top of the rectangle again.
  EXPECT_EQ(short(HIWORD(SendMessageA(edit, EM_POSFROMCHAR, 0, 0))), rect.Top);
}

// Keys move by the lines the text is wrapped into: End stops at the end of the wrapped line, Down
// goes into the next one; typing rewraps, notifying once a character.
TEST_F(EditLinesTest, KeysFollowWrappedLines) {
  const std::string text = "one two three four five six seven eight nine ten";
  HWND edit = NewEdit(ES_AUTOVSCROLL, 90, 200, text.c_str());
  const auto selection = [edit] {
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    return start;
  };
  const auto lineStart = [edit](int line) { return DWORD(SendMessageA(edit, EM_LINEINDEX, WPARAM(line), 0)); };
  ASSERT_GT(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 2);
  SendMessageA(edit, EM_SETSEL, 0, 0);
  PressKey(VK_DOWN);
  EXPECT_EQ(selection(), lineStart(1));
  PressKey(VK_HOME);
  EXPECT_EQ(selection(), lineStart(1));
  PressKey(VK_END);
  const DWORD end = selection();
  EXPECT_GT(end, lineStart(1));
  EXPECT_LE(end, lineStart(2));
  EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, WPARAM(end - 1), 0), 1);
  PressKey(VK_END, {VK_CONTROL});
  EXPECT_EQ(selection(), DWORD(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0)));
  Notifications().clear();
  PressKey(VK_HOME, {VK_CONTROL});
  Type("xxxxxxxx ");
  // Eight letters and a space make nine characters, each with its own EN_CHANGE.
  EXPECT_EQ(std::count(Notifications().begin(), Notifications().end(), WORD(EN_CHANGE)), 9);
  std::string joined;
  for (int i = 0; i < int(SendMessageA(edit, EM_GETLINECOUNT, 0, 0)); ++i) joined += Line(edit, i);
  EXPECT_EQ(joined, "xxxxxxxx " + text) << "the lines are wrapped anew";
}

// Margins narrow the formatting rectangle inside the client area; a rectangle of one's own
// replaces it, and the text is drawn from its corner.
TEST_F(EditLinesTest, MarginsAndAFormattingRectanglePlaceTheText) {
  HWND edit = NewEdit(ES_AUTOVSCROLL | ES_AUTOHSCROLL, 200, 100, "abc");
  TRect client{}, rect{};
  GetClientRect(edit, &client);
  // The low word is the left margin, the high word the right one, and the two flags say that both
  // are meant.
  SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(5, 7));
  EXPECT_EQ(SendMessageA(edit, EM_GETMARGINS, 0, 0), MAKELONG(5, 7));
  SendMessageA(edit, EM_GETRECT, 0, LPARAM(&rect));
  EXPECT_EQ(rect.Left, client.Left + 5);
  EXPECT_EQ(rect.Right, client.Right - 7);
  EXPECT_EQ(short(LOWORD(SendMessageA(edit, EM_POSFROMCHAR, 0, 0))), rect.Left);

  const TRect own{20, 10, 150, 80};
  SendMessageA(edit, EM_SETRECTNP, 0, LPARAM(&own));
  SendMessageA(edit, EM_GETRECT, 0, LPARAM(&rect));
  // The rectangle comes back exactly as given, so the margins of 5 and 7 set before are not taken
  // off it again.
  EXPECT_EQ(rect, own);
  const LRESULT first = SendMessageA(edit, EM_POSFROMCHAR, 0, 0);
  EXPECT_EQ(short(LOWORD(first)), own.Left);
  EXPECT_EQ(short(HIWORD(first)), own.Top);
}

struct LinesCase {
  const char* name;
  const char* initial;
  std::vector<Step> steps;   // played with the caret at 0
  const char* text;
  // Positions count both characters of a break; equal values mean a caret without a selection.
  DWORD selStart, selEnd;
  int changes;   // EN_CHANGE notifications
};

// Key sequences across hard lines: the caret's moves, selections, edits that join and split lines,
// the clipboard and undo.
TEST_F(EditLinesTest, KeySequencesAcrossLinesGiveTextSelectionAndChanges) {
  // For instance, Shift+Down from position 1 of "abc" goes to column 1 of a line starting at 5, so
  // the selection is 1 to 6. Pasting 6 copied characters behind the 6 present puts the caret at 12
  // and counts as one change. Cut and undo are two changes, and undo selects the restored 0 to 4
  // again.
  const LinesCase cases[] = {
      {"ctrl end then type", "ab\r\ncd", {K(VK_END, {VK_CONTROL}), T("x")}, "ab\r\ncdx", 7, 7, 1},
      {"ctrl home after ctrl end", "ab\r\ncd", {K(VK_END, {VK_CONTROL}), K(VK_HOME, {VK_CONTROL}), T("x")}, "xab\r\ncd", 1, 1, 1},
      {"shift down keeps the column", "abc\r\nabc", {K(VK_RIGHT), K(VK_DOWN, {VK_SHIFT})}, "abc\r\nabc", 1, 6, 0},
      {"ctrl shift end selects to the end", "ab\r\ncd", {K(VK_RIGHT), K(VK_END, {VK_CONTROL, VK_SHIFT})}, "ab\r\ncd", 1, 6, 0},
      {"delete at a line's end joins the lines", "ab\r\ncd", {K(VK_END), K(VK_DELETE)}, "abcd", 2, 2, 1},
      {"backspace at a line's start joins the lines", "ab\r\ncd", {K(VK_DOWN), K(VK_HOME), K(VK_BACK)}, "abcd", 2, 2, 1},
      {"return splits a line", "abcd", {K(VK_RIGHT), K(VK_RIGHT), K(VK_RETURN)}, "ab\r\ncd", 4, 4, 1},
      {"copy lines and paste them", "ab\r\ncd",
       {K(VK_END, {VK_CONTROL, VK_SHIFT}), K('C', {VK_CONTROL}), K(VK_END, {VK_CONTROL}), K('V', {VK_CONTROL})}, "ab\r\ncdab\r\ncd", 12,
       12, 1},
      {"cut a line and undo", "ab\r\ncd", {K(VK_DOWN, {VK_SHIFT}), K('X', {VK_CONTROL}), K('Z', {VK_CONTROL})}, "ab\r\ncd", 0, 4,
       2},
      {"left at a line's start goes to the line before", "ab\r\ncd", {K(VK_DOWN), K(VK_HOME), K(VK_LEFT), T("x")},
       "abx\r\ncd", 3, 3, 1},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own control, so no undo step or notification of the last one is carried
    // over; the clear in NewEdit is what makes the count of changes start at 0.
    HWND edit = NewEdit(ES_AUTOVSCROLL | ES_AUTOHSCROLL, 200, 100, c.initial);
    SendMessageA(edit, EM_SETSEL, 0, 0);
    Play(c.steps);
    std::string text(std::size_t(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0)), '\0');
    // The size passed includes the terminator; without the added 1 the last character would be cut
    // off.
    GetWindowTextA(edit, text.data(), int(text.size()) + 1);
    EXPECT_EQ(text, c.text);
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, c.selStart);
    EXPECT_EQ(end, c.selEnd);
    EXPECT_EQ(std::count(Notifications().begin(), Notifications().end(), WORD(EN_CHANGE)), c.changes);
    DestroyWindow(edit);
  }
}

// A new text notifies nothing in a multi-line control.
TEST_F(EditLinesTest, TypingNotifiesUpdateThenChange) {
  HWND edit = NewEdit(ES_AUTOVSCROLL | ES_AUTOHSCROLL, 200, 100, "");
  Type("a");
  SetWindowTextA(edit, "b");
  // The limit of 1 is already used up by "b", so "c" is refused: it brings EN_MAXTEXT and neither
  // an update nor a change. The first two codes come from "a" alone.
  SendMessageA(edit, EM_LIMITTEXT, 1, 0);
  Type("c");
  EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_MAXTEXT}));
  EXPECT_EQ(SendMessageA(edit, EM_CANUNDO, 0, 0), 0);   // WM_SETTEXT emptied the undo step
  // Setting the text clears the modified flag that typing "a" had set, and a refused character
  // does not set it again.
  EXPECT_EQ(SendMessageA(edit, EM_GETMODIFY, 0, 0), 0);
}

}  // namespace
}  // namespace wctest
