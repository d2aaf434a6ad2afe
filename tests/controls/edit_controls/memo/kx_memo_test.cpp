// The memo: line breaks of a replaced selection, MaxLength on typed insertions, the one-line display
// text, the minimum height from VisibleLineCount, Enter, Ctrl+Enter, Ctrl+A and Tab standalone and
// in place, scrolling by the container's bar and the bar catching up after a settings change and an inner
// resize, lines from a form image, and the unfocused paint.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/memo/kx_memo.h"
#include "controls/foundation/controls/kx_control_scroll_bar.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/edit/edit_window.h"
#include "tests/controls/edit_controls/edit_controls_test_support.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Gives every test a form F to put memos on. NewMemo makes the memo under test, Inner reaches the
// edit window inside it and Value reads its edit value as text. Tests drive the memo through its
// own methods, through driver_ as a user would, or by messages sent straight to the inner window.
class MemoTest : public UiTest {
 protected:
  MemoTest() {
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
  }

  // Makes a named memo of 200 by 90 on the form and settles it, so its window can be used at once.
  // Each memo sits 100 below the one before: the first at top 8, the second at 108, which leaves a
  // gap of 10 between them.
  template <class M = TkxMemo>
  M* NewMemo(const std::string& Text = "", bool AInplace = false) {
    M* memo = nullptr;
    // The two constructors differ: TkxMemo takes only its owner, so AInplace has no effect on it.
    // An in-place memo has to be asked for as NewMemo<TkxCustomMemo>("", true).
    if constexpr (std::is_same_v<M, TkxMemo>) memo = new TkxMemo(form_);
    else memo = new M(form_, AInplace);
    // The count goes up here, so SetBounds below uses count_ - 1. The first memo is named M1,
    // which the form image test relies on to find it again.
    memo->SetName("M" + std::to_string(++count_));
    memo->SetParent(form_);
    memo->SetBounds(8, 8 + 100 * (count_ - 1), 200, 90);
    memo->SetText(Text);
    driver_->Settle();
    return memo;
  }
  // The edit window inside the memo, not the memo's own Handle(). Edit messages such as
  // EM_GETFIRSTVISIBLELINE must go to this one.
  static HWND Inner(TkxCustomMemo* Memo) { return Memo->InnerMemo()->Handle(); }
  static std::string Value(TkxCustomMemo* Memo) { return VarToStr(Memo->GetEditValue()); }

  TForm* form_;
  int count_ = 0;
};

TEST_F(MemoTest, ReplacingTheSelectionTurnsLfCrIntoTwoLineBreaks) {
  // The first row shows the rule: LF CR is read as two separate breaks and not as one reversed
  // pair, so "a\n\rb" gets an empty line between a and b.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a\n\rb", "a\r\n\r\nb"},
      {"a\r\nb", "a\r\nb"},                 // a CR LF pair stays
      {"a\r\nb\n\rc\n\r", "a\r\nb\r\n\r\nc\r\n\r\n"},   // the whole text is scanned
      {"plain", "plain"},
  };
  // The conversion is checked as a plain function first, then below through the message that
  // replaces a selection in the inner window.
  for (const auto& c : cases) EXPECT_EQ(NormalizeMemoLineBreaks(c.in), c.out) << c.in;

  TkxMemo* memo = NewMemo();
  memo->SetFocus();
  SendMessageA(Inner(memo), EM_REPLACESEL, 1, LPARAM("a\n\rb"));
  EXPECT_EQ(memo->Lines()->Text(), "a\r\n\r\nb");
  // Asserted rather than expected, because the next line reads index 1. The three lines are "a",
  // "" and "b".
  ASSERT_EQ(memo->Lines()->Count(), 3);
  EXPECT_EQ(memo->Lines()->Strings(1), "");
  EXPECT_EQ(memo->Text(), "a\r\n\r\nb");
}

// A font given to the inner memo leaves it without margins: the memo draws its own.
TEST_F(MemoTest, ANewFontZeroesBothMarginsOfTheInnerMemo) {
  TkxMemo* memo = NewMemo("text");
  // Margins that are not zero are set and read back first. Without that, the zero expected at the
  // end could simply be the state the window started in.
  SendMessageA(Inner(memo), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(5, 7));
  ASSERT_EQ(SendMessageA(Inner(memo), EM_GETMARGINS, 0, 0), MAKELONG(5, 7));
  SendMessageA(Inner(memo), WM_SETFONT, WPARAM(memo->InnerMemo()->Font()->Handle()), 0);
  // EM_GETMARGINS packs the left margin into the low word and the right one into the high word, so
  // a single zero covers both.
  EXPECT_EQ(SendMessageA(Inner(memo), EM_GETMARGINS, 0, 0), 0);
}

// Neither the memo's window nor the inner memo's repaints whole on a vertical resize.
TEST_F(MemoTest, BothWindowsDropTheVerticalRedrawStyle) {
  TkxMemo* memo = NewMemo("text");
  // CS_VREDRAW belongs to the window class and not to the single window, hence GetClassLongA on
  // each of the two handles.
  for (HWND window : {memo->Handle(), Inner(memo)})
    EXPECT_EQ(GetClassLongA(window, GCL_STYLE) & CS_VREDRAW, 0u);
}

// An insertion is cut to the room left under MaxLength and not refused as a whole. With a limit of
// 5, "abc" has room for 2 characters, so "xyz" goes in as "xy"; "abcde" has none and stays as it
// is; "ab" has 3, so all of "xyz" fits at the caret. The last row holds three single-byte
// characters above ASCII, each counting as one.
TEST_F(MemoTest, MaxLengthCutsWhatTheUserInserts) {
  TkxMemo* memo = NewMemo();
  memo->Properties()->SetMaxLength(5);
  memo->SetFocus();
  const struct {
    const char* text;
    int caret;
    const char* after;
  } cases[] = {{"abc", 3, "abcxy"}, {"abcde", 5, "abcde"}, {"ab", 1, "axyzb"}, {"\xA1\xA2\xA3", 3, "\xA1\xA2\xA3xy"}};
  for (const auto& c : cases) {
    memo->SetText(c.text);
    // The length of 0 makes this a bare caret, so SetSelText inserts at that place and replaces
    // nothing.
    memo->SetSelection(c.caret, 0);
    memo->SetSelText("xyz");
    EXPECT_EQ(memo->Text(), c.after) << c.text;
  }
}

// Without the full flag the text stops at the first line break, CR LF or a lone LF, and at 250
// characters. With it, both the breaks and the length stay: the 300 x's and "more" come back
// whole.
TEST_F(MemoTest, TheDisplayTextIsTheFirstLineAtMost250Characters) {
  TkxMemoProperties p(nullptr);
  const std::string long300(300, 'x');
  const struct {
    std::string value;
    bool full;
    std::string shown;
  } cases[] = {
      {"first\r\nsecond", false, "first"},
      {"first\nsecond", false, "first"},
      {long300, false, std::string(250, 'x')},
      {long300 + "\r\nmore", true, long300 + "\r\nmore"},
      {std::string("ab\0cd", 5), false, std::string("ab\0cd", 5)},   // NUL ends only the painted text
      {"", false, ""},
  };
  for (const auto& c : cases) {
    std::string text;
    p.FormatDisplayText(Variant(c.value), c.full, true, text);
    EXPECT_EQ(text, c.shown) << c.value.substr(0, 20);
  }
}

TEST_F(MemoTest, TheFilterTakesAMemoWithTheTextPatternOperators) {
  const TkxFilterMemoHelper helper;
  EXPECT_EQ(helper.GetFilterEditorClass(), ClassOf<TkxMemo>());
  // The same operator set is expected whether or not the extended ones are asked for.
  for (const bool extended : {false, true})
    EXPECT_EQ(helper.GetSupportedFilterOperators(nullptr, nullptr, extended), TkxFilterOperators(1920));
}

TEST_F(MemoTest, VisibleLineCountSetsTheMinimumHeightAndAutoHeight) {
  TkxMemo* memo = NewMemo("one");
  // A negative count is stored as 0, and 0 means no automatic height: the memo keeps the 90 that
  // NewMemo gave it.
  memo->Properties()->SetVisibleLineCount(-1);
  EXPECT_EQ(memo->Properties()->VisibleLineCount(), 0);
  EXPECT_FALSE(memo->IsHeightAutomatic());
  EXPECT_EQ(memo->Height(), 90);

  TCanvas* canvas = GetSharedScreenCanvas()->Canvas();
  for (const bool inplace : {false, true}) {
    TkxMemoProperties p(nullptr);
    p.SetVisibleLineCount(3);
    // The view data is built directly from properties and a style, so the in-place and the
    // standalone minimum can be compared without making a window for each.
    TkxCustomMemoViewData data(&p, memo->GetCurrentStyle(), inplace);
    auto info = std::unique_ptr<TkxCustomEditViewInfo>(
        static_cast<TkxCustomEditViewInfo*>(TkxCustomMemoViewInfo::Create()));
    TSize fixed{}, minContent{};
    data.GetFixedPartSize(canvas, *info, fixed, minContent);
    // The canvas is shared, so the memo's effective font is put on it before TextHeight measures
    // the expected row height.
    canvas->Font()->Assign(memo->GetCurrentStyle()->GetEffectiveFont());
    // The minimum is three text rows plus 4 standalone or 2 in place. With a row height of 13, for
    // example, that is 43 and 41.
    EXPECT_EQ(minContent.cy, 3 * canvas->TextHeight("Zg") + (inplace ? 2 : 4)) << inplace;
    EXPECT_EQ(data.GetMaxLineCount(), 3);
  }

  memo->Properties()->SetVisibleLineCount(3);
  driver_->Settle();
  EXPECT_TRUE(memo->IsHeightAutomatic());
  EXPECT_LT(memo->Height(), 90);   // three rows and the borders, not the height it was given
  // The same line count does not make an in-place memo size itself.
  auto* inplace = NewMemo<TkxCustomMemo>("", true);
  inplace->ActiveProperties()->SetVisibleLineCount(3);
  EXPECT_FALSE(inplace->IsHeightAutomatic());
}

// Ctrl+Enter breaks the line even without WantReturns. In place, an Enter the memo uses itself is
// hidden from OnKeyDown, and one it does not use gets there without changing the text. A
// standalone memo reports Enter in both of its rows, although it also breaks the line.
TEST_F(MemoTest, EnterBreaksTheLineOrGoesToTheHost) {
  const struct {
    bool inplace;
    bool wantReturns;
    TShiftState shift;
    const char* text;     // after "ab", the key, "c"
    bool hostSawEnter;
  } cases[] = {
      {true, true, {}, "ab\r\nc", false},
      {true, false, {}, "abc", true},
      {true, false, {ssCtrl}, "ab\r\nc", false},
      {false, true, {}, "ab\r\nc", true},
      {false, false, {ssCtrl}, "ab\r\nc", true},
  };
  for (const auto& c : cases) {
    auto* memo = NewMemo<TkxCustomMemo>("", c.inplace);
    memo->ActiveProperties()->SetWantReturns(c.wantReturns);
    bool hostSawEnter = false;
    // Key events also arrive for "ab" and "c", so the flag gathers with |= and a later key cannot
    // clear it.
    memo->OnKeyDown = [&](TObject*, Word& Key, TShiftState) { hostSawEnter |= Key == VK_RETURN; };
    memo->SetFocus();
    driver_->Type("ab");
    driver_->PressKey(VK_RETURN, c.shift);
    driver_->Type("c");
    EXPECT_EQ(memo->InnerMemo()->Text(), c.text) << c.inplace << c.wantReturns;
    EXPECT_EQ(hostSawEnter, c.hostSawEnter) << c.inplace << c.wantReturns;
    // The handler refers to a local of this pass while the memo lives on with the form, so it must
    // be taken off before that local goes.
    memo->OnKeyDown = nullptr;
  }
}

TEST_F(MemoTest, CtrlASelectsAllAndWantTabsKeepsTab) {
  TkxMemo* memo = NewMemo("one\r\ntwo");
  TkxMemo* next = NewMemo("next");
  memo->SetFocus();
  driver_->PressKey('A', {ssCtrl});
  EXPECT_EQ(memo->SelStart(), 0);
  // A line break counts as two characters: 3 + 2 + 3 = 8.
  EXPECT_EQ(memo->SelLength(), 8);

  memo->SetSelection(3, 0);
  driver_->PressKey(VK_TAB);
  EXPECT_TRUE(next->Focused());   // Tab leaves a memo without WantTabs

  memo->Properties()->SetWantTabs(true);
  // The Tab before moved the focus to the other memo, so it has to be brought back before Tab is
  // tried again.
  memo->SetFocus();
  memo->SetSelection(3, 0);
  driver_->PressKey(VK_TAB);
  EXPECT_TRUE(memo->Focused());
  // The caret stood at 3, just before the CR, so the tab lands at the end of the first line.
  EXPECT_EQ(memo->InnerMemo()->Text(), "one\t\r\ntwo");
}

TEST_F(MemoTest, TheVerticalBarScrollsTheInnerMemoByLines) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  TkxMemo* memo = NewMemo(text);
  // Thirty lines do not fit into a height of 90, yet no bar is needed until ScrollBars asks for
  // one.
  EXPECT_FALSE(memo->NeedsScrollBars());
  memo->Properties()->SetScrollBars(ssVertical);
  driver_->Settle();
  EXPECT_TRUE(memo->NeedsScrollBars());
  EXPECT_EQ(memo->InnerMemo()->ScrollBars(), ssVertical);
  Integer pos = 0;
  memo->ScrollContent(sbVertical, scLineDown, pos);
  memo->ScrollContent(sbVertical, scLineDown, pos);
  EXPECT_EQ(SendMessageA(Inner(memo), EM_GETFIRSTVISIBLELINE, 0, 0), 2);
  EXPECT_EQ(pos, 2);
  memo->ScrollContent(sbVertical, scLineUp, pos);
  EXPECT_EQ(SendMessageA(Inner(memo), EM_GETFIRSTVISIBLELINE, 0, 0), 1);
}

// The container's vertical bar catches up with the inner memo when the system's settings change
// (CM_WININICHANGE) and when the inner memo is moved or sized (its window-position messages): a
// scroll that told the container nothing shows in the bar then.
TEST_F(MemoTest, TheBarFollowsTheInnerMemoOnASettingsChangeAndWhenTheInnerMemoIsSized) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  TkxMemo* memo = NewMemo(text);
  memo->Properties()->SetScrollBars(ssVertical);
  driver_->Settle();
  TkxControlScrollBar* bar = memo->VScrollBar();
  ASSERT_TRUE(bar->Visible());
  ASSERT_EQ(bar->Position(), 0);
  // Scrolled by the edit window's own message: no notification reaches the container.
  SendMessageA(Inner(memo), EM_LINESCROLL, 0, 5);
  ASSERT_EQ(SendMessageA(Inner(memo), EM_GETFIRSTVISIBLELINE, 0, 0), 5);
  // The bar must be stale at this point, or the check after CM_WININICHANGE would prove nothing.
  ASSERT_EQ(bar->Position(), 0);
  memo->Perform(CM_WININICHANGE, 0, 0);
  EXPECT_EQ(bar->Position(), 5);

  SendMessageA(Inner(memo), EM_LINESCROLL, 0, 3);
  ASSERT_EQ(bar->Position(), 5);
  const Integer page = bar->PageSize();
  TRect inner{};
  GetWindowRect(Inner(memo), &inner);
  // Only the height changes, to half. SWP_NOMOVE makes the two zeros for the position count for
  // nothing.
  SetWindowPos(Inner(memo), nullptr, 0, 0, inner.Right - inner.Left, (inner.Bottom - inner.Top) / 2,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The edit window keeps its caret line in view as it shrinks; the bar shows where it ended up.
  EXPECT_EQ(bar->Position(), SendMessageA(Inner(memo), EM_GETFIRSTVISIBLELINE, 0, 0));
  EXPECT_LT(bar->PageSize(), page) << "half the height shows fewer lines";
}

TEST_F(MemoTest, LinesOfAFormImageBecomeTheEditValue) {
  TkxMemo* memo = NewMemo("first\r\nsecond");
  memo->Properties()->SetWordWrap(false);
  std::string written = FormImageText(form_);
  EXPECT_NE(written.find("Lines.Strings"), std::string::npos) << written;
  EXPECT_NE(written.find("Properties.WordWrap = False"), std::string::npos) << written;
  // The form read back is called G, since F still exists beside it. Both headers are 9 characters
  // long.
  written.replace(written.find("object F:"), 9, "object G:");
  // M1 is the name NewMemo gave the first memo, and the image carries it over to the copy.
  auto* read = dynamic_cast<TkxMemo*>(ReadForm(written)->FindComponent("M1"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Value(read), "first\r\nsecond");
  EXPECT_EQ(read->Lines()->Count(), 2);
  EXPECT_FALSE(read->Properties()->WordWrap());
}

TEST_F(MemoTest, AnUnfocusedInPlaceMemoPaintsItsTextUpToNul) {
  TempFolder folder;
  auto* memo = NewMemo<TkxCustomMemo>("", true);
  memo->AssignEditValue(Variant(std::string("WWWW\r\nWWWW")));
  driver_->Settle();
  const Picture picture(*driver_, memo, folder);
  // The text is found by its pure black pixels, and the box around them gives its painted width
  // and height.
  const Ink text = picture.PixelsOf(RGB(0, 0, 0));
  ASSERT_FALSE(text.empty());
  const TRect box = BoxOf(text);
  EXPECT_GT(box.Height(), GetSharedScreenCanvas()->FontHeight(memo->GetCurrentStyle()->GetEffectiveFont()));   // two rows

  // The length of 15 counts the NUL and the CR LF: 4 + 1 + 4 + 2 + 4. Without it the string would
  // stop at the NUL before the memo ever saw it.
  memo->AssignEditValue(Variant(std::string("WWWW\0WWWW\r\nWWWW", 15)));
  driver_->Settle();
  const Picture cut(*driver_, memo, folder);
  const TRect cutBox = BoxOf(cut.PixelsOf(RGB(0, 0, 0)));
  // No wider than the four W's of the first picture; text painted past the NUL would make the row
  // longer.
  EXPECT_LT(cutBox.Width(), box.Width() + 1);
  EXPECT_LT(cutBox.Height(), box.Height());   // one row: the NUL ended the text
}

}  // namespace
}  // namespace uitest
