// The text editor: the value flow as an event log, the text messages, MaxLength on replacing the
// selection and on pasting, echo and case in code page 874, the clipboard and the caret of an
// empty editor; its lookup keys, wheel and incremental search (with a pending input-method
// character), the keys by editing style and the one-shot swallow of Enter and Escape.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "controls/editors/text_edit/kx_text_edit.h"
#include "controls/editors/text_edit/kx_text_edit_view_info.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/variant/variant.h"
#include "platform/ui/forms/form.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/window_classes/edit/edit_window.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_data.h"
#include "tests/controls/editors/text_edit/styled_text_properties.h"
#include "tests/support/gdi/test_canvas.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "tests/support/user/system_clipboard_display.h"

namespace {

// "น้ำใจ" and "ก่อน" in code page 874: one byte per character.
const std::string kNamJai = "\xB9\xE9\xD3\xE3\xA8";
// Four bytes, the same length as "abcd": the password echo case expects "****" for both texts, so
// changing this constant's length breaks that loop as well as the paste and character-case cases
// that use it.
const std::string kKorn = "\xA1\xE8\xCD\xB9";

// Holds what a case shares with its event handlers: the form and second editor made last, the
// change log and the beep count. gtest builds a new fixture for each TEST_F, so log_ and beeps_
// start empty there, but inside a loop over a table they carry on until the case takes or resets
// them.
class TextEditTest : public uitest::UiTest {
 protected:
  // The listener is set through a free function and captures this, so it must not outlive the
  // fixture. Without the matching call in the destructor, a beep in a later test would increment
  // beeps_ of a destroyed object.
  TextEditTest() { user::SetBeepListener([this](UINT) { ++beeps_; }); }
  ~TextEditTest() override { user::SetBeepListener(nullptr); }

  // A shown form with the editor and a second editor to move the focus to; the log records the
  // editor's change events with the text or value they saw.
  TkxCustomTextEdit* NewEdit() {
    // Each call replaces form_ and other_, so a case that calls this in a loop works on a fresh
    // pair of editors per row. A pointer kept from an earlier row refers to the earlier form's
    // editors, not to the ones other_ now belongs with.
    form_ = NewForm("");
    auto* edit = new TkxCustomTextEdit(form_);
    edit->SetParent(form_);
    edit->SetBounds(10, 10, 150, 21);
    other_ = new TkxCustomTextEdit(form_);
    other_->SetParent(form_);
    other_->SetBounds(10, 50, 150, 21);
    TkxCustomEditProperties* properties = edit->Properties();
    // The handler reads the text at the moment of the event, so an entry such as "change abc"
    // proves that the editor already shows the new text when OnChange runs. The value handler does
    // the same with the edit value, and the order of entries is the order of the events.
    properties->OnChange = [this, edit](TObject*) { log_.push_back("change " + edit->Text()); };
    properties->OnEditValueChanged = [this, edit](TObject*) {
      log_.push_back("value " + VarToStr(edit->GetEditValue()));
    };
    driver_->Settle();
    return edit;
  }
  // Hands over the entries and leaves log_ empty in one step, so an expectation on TakeLog covers
  // just the events since the previous call. Calling it without using the result discards what the
  // preparation logged.
  std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }
  // A new form holding an editor of class E alone.
  template <class E>
  E* NewEditAlone() {
    // No second editor and no logging handlers are made here: other_ keeps whatever it held, null
    // if NewEdit has not run. A case that has to move the focus away or read log_ needs NewEdit
    // instead.
    form_ = NewForm("");
    auto* edit = new E(form_);
    edit->SetParent(form_);
    edit->SetBounds(10, 10, 150, 21);
    return edit;
  }
  // An editor of class E over "Apple", its lookup's one item, focused with "pp" selected;
  // Prepare adjusts the properties before the value is set.
  template <class E, class F>
  E* NewAppleEdit(F Prepare) {
    // The order matters: the item is added and Prepare has run before "Apple" is assigned, so the
    // value meets a lookup and properties that are already complete. Focus comes next and the
    // selection last, so that nothing done here afterwards can replace the selection.
    E* edit = NewEditAlone<E>();
    edit->ActiveProperties()->LookupItems()->Add("Apple");
    Prepare(edit->ActiveProperties());
    edit->AssignEditValue(Variant(std::string("Apple")));
    edit->SetFocus();
    driver_->Settle();
    // Start 1 and length 2 in "Apple" cover "pp", with "A" before and "le" after. The expected
    // carets follow from these numbers: a collapse to the left gives 1, one to the right gives 1 +
    // 2 = 3, and deleting the selection leaves "Ale".
    edit->GetInnerTextEdit()->SetSelStart(1);
    edit->GetInnerTextEdit()->SetSelLength(2);
    return edit;
  }

  TForm* form_ = nullptr;
  // Null until NewEdit has run. Focusing it is how a case makes the editor lose the focus or makes
  // sure that it does not have it.
  TkxCustomTextEdit* other_ = nullptr;
  std::vector<std::string> log_;
  // Counts up from the start of the test and is never reset by the fixture. Cases that check
  // single keys set it to 0 right before the key, so that beeps from the preparation do not count.
  int beeps_ = 0;
};

using Log = std::vector<std::string>;

// Text and edit value are tracked apart: typing moves the text alone and logs "change", while the
// value catches up, logging "value", when Enter, the loss of focus or a post takes the text. Each
// step starts from the text the previous one left, so the steps cannot be reordered.
TEST_F(TextEditTest, TheValueFollowsTheTextOnlyOnEnterLeavingOrPostingAndEscapeRestoresIt) {
  TkxCustomTextEdit* edit = NewEdit();
  // Needed for the Enter step below, which expects "value abcd" in the log while the editor still
  // has the focus.
  edit->Properties()->SetValidateOnEnter(true);
  edit->AssignEditValue(Variant(std::string("ab")));
  EXPECT_EQ(edit->Text(), "ab");
  EXPECT_EQ(TakeLog(), (Log{"change ab", "value ab"}));
  edit->AssignEditValue(Variant(std::string("ab")));
  EXPECT_EQ(TakeLog(), Log{}) << "the same value changes nothing";

  edit->SetFocus();
  // Puts an empty selection behind "ab", so that typing "cd" appends to the text and does not
  // replace a selected part of it.
  edit->SetSelection(2, 0);
  driver_->Type("cd");
  EXPECT_EQ(TakeLog(), (Log{"change abc", "change abcd"})) << "one OnChange per change, the value stays";
  EXPECT_EQ(VarToStr(edit->GetEditValue()), "ab");
  EXPECT_EQ(VarToStr(edit->GetValueToValidate()), "abcd") << "what validation would take: the text";
  driver_->PressKey(VK_RETURN);
  EXPECT_EQ(TakeLog(), Log{"value abcd"});

  driver_->Type("e");
  // The text has been "abcde" since the typing, so the loss of focus adds just the "value" entry;
  // the "change" entry ahead of it in the expected log comes from the letter "e".
  other_->SetFocus();
  EXPECT_EQ(TakeLog(), (Log{"change abcde", "value abcde"})) << "leaving takes the text";
  EXPECT_EQ(VarToStr(edit->GetValueToValidate()), "abcde") << "unfocused: the edit value";
  Variant comparable;
  // An Integer goes in on purpose: the result has to come out as the string "12", so that a number
  // and a text with the same digits compare as equal.
  edit->PrepareComparableValue(Variant(Integer(12)), comparable, false);
  EXPECT_EQ(comparable.VarType(), varString) << "the text properties compare texts";
  EXPECT_EQ(VarToStr(comparable), "12");

  edit->SetFocus();
  edit->SetSelection(5, 0);
  driver_->Type("f");
  // At this point the text is "abcdef" and the value still "abcde". Escape therefore has a text to
  // put back, which logs a second "change", but no value to change, so no "value" entry may
  // appear.
  driver_->PressKey(VK_ESCAPE);
  EXPECT_EQ(edit->Text(), "abcde") << "Escape brings back the value of entry";
  EXPECT_EQ(VarToStr(edit->GetEditValue()), "abcde");
  EXPECT_EQ(TakeLog(), (Log{"change abcdef", "change abcde"})) << "the value never changed";

  edit->SetSelection(5, 0);   // Escape selected the whole text
  driver_->Type("g");
  // The focus stays in the editor, so the value "abcdeg" can come from this call alone and not
  // from leaving.
  edit->InternalPostEditValue(true);
  EXPECT_EQ(VarToStr(edit->GetEditValue()), "abcdeg") << "posting takes the text";
}

TEST_F(TextEditTest, TheInputMethodAndOemSettingsReachTheInnerEdit) {
  TkxCustomTextEdit* edit = NewEdit();
  IkxInnerTextEdit* inner = edit->GetInnerTextEdit();
  // Read before the setting changes, for the style check that follows. The handle is fetched again
  // afterwards and not reused, because changing the OEM style makes a new window and this handle
  // then no longer names the edit.
  const HWND window = edit->InnerEdit()->GetInnerControlOwnControl()->WindowHandle();
  EXPECT_FALSE(inner->GetOEMConvert());
  EXPECT_FALSE(GetWindowLongA(window, GWL_STYLE) & ES_OEMCONVERT);
  TkxCustomTextEditProperties* properties = edit->ActiveProperties();
  // The three settings go through one update, and the inner edit and the editor are checked after
  // EndUpdate. This covers the path where several changes arrive together and one of them makes
  // the window again: the input-method mode and name must still be in place afterwards.
  properties->BeginUpdate();
  properties->SetOEMConvert(true);
  properties->SetImeMode(imClose);
  properties->SetImeName("Thai Kedmanee");
  properties->EndUpdate(true);
  EXPECT_TRUE(inner->GetOEMConvert());
  const HWND made = edit->InnerEdit()->GetInnerControlOwnControl()->WindowHandle();
  EXPECT_TRUE(GetWindowLongA(made, GWL_STYLE) & ES_OEMCONVERT) << "the window was made again with the style";
  EXPECT_EQ(inner->GetImeMode(), imClose);
  EXPECT_EQ(inner->GetImeName(), "Thai Kedmanee");
  EXPECT_EQ(edit->ImeMode(), imClose) << "the editor's own settings follow too";
  EXPECT_EQ(edit->ImeName(), "Thai Kedmanee");
  properties->SetOEMConvert(false);
  EXPECT_FALSE(inner->GetOEMConvert());
}

TEST_F(TextEditTest, TextMessagesCutToTheBufferAndPassTheCharacterCase) {
  TkxCustomTextEdit* edit = NewEdit();
  edit->SetText("abcdef");
  char buffer[8];
  // Filled with a nonzero letter so that a missing terminator shows: for a size of 4 the message
  // has to write "abc" and the zero itself, otherwise the comparison would read on into the x's.
  std::memset(buffer, 'x', sizeof buffer);
  const struct {
    // The size counts the terminating zero, the length does not. A size of 4 gives "abc" and
    // length 3, a size of 1 leaves room for the zero alone, and 8 is more than the 7 bytes
    // "abcdef" needs. For size 0 the text is null, meaning that the buffer is not looked at.
    WPARAM size;
    LRESULT length;
    const char* text;
  } cases[] = {{0, 0, nullptr}, {1, 0, ""}, {4, 3, "abc"}, {8, 6, "abcdef"}};
  for (const auto& c : cases) {
    const LRESULT length = SendMessageA(edit->Handle(), WM_GETTEXT, c.size, LPARAM(buffer));
    EXPECT_EQ(length, c.length) << "buffer of " << c.size;
    if (c.text != nullptr) {
      EXPECT_STREQ(buffer, c.text);
    }
  }
  EXPECT_EQ(SendMessageA(edit->Handle(), WM_GETTEXTLENGTH, 0, 0), 6);

  edit->ActiveProperties()->SetCharCase(ecUpperCase);
  const std::string mixed = "ab" + kKorn + "c";
  // The text arrives by message and not through SetText, yet the case conversion must apply and
  // the edit value must follow too. The Thai bytes stand between Latin letters to show that
  // conversion goes on after them: "c" behind them still becomes "C".
  EXPECT_EQ(SendMessageA(edit->Handle(), WM_SETTEXT, 0, LPARAM(mixed.c_str())), 1);
  EXPECT_EQ(edit->Text(), "AB" + kKorn + "C") << "Latin letters upper-cased, Thai bytes kept";
  EXPECT_EQ(VarToStr(edit->GetEditValue()), "AB" + kKorn + "C");
}

TEST_F(TextEditTest, DuringDestructionTheSavedTextAnswers) {
  TkxCustomTextEdit* edit = NewEdit();
  edit->SetText("kept");
  // The window's destruction, late in the base's destructor, asks for the text.
  std::string seen;
  // A copy of the present handler, taken before the property is replaced. The replacement calls
  // this copy; calling edit->WindowProc from inside would call itself without end.
  TWndMethod original = edit->WindowProc;
  edit->WindowProc = [&seen, original](TMessage& m) {
    // The editor handles the message first, so the text is asked for after its own work on
    // WM_DESTROY is done, which is the latest moment this hook can reach.
    original(m);
    if (m.Msg != WM_DESTROY) return;
    char buffer[16] = {};
    // Handed straight to the saved handler instead of being sent to the window, so the query
    // cannot run through this hook again. The buffer is zeroed and its size passed in wParam, as
    // WM_GETTEXT expects.
    TMessage get{WM_GETTEXT, sizeof buffer, LPARAM(buffer)};
    original(get);
    seen = buffer;
  };
  // The string seen is captured by reference and lives in the test body, so it outlasts the
  // editor, and the handler can still write to it during this delete.
  delete edit;
  EXPECT_EQ(seen, "kept");
}

TEST_F(TextEditTest, MaxLengthLimitsTheReplacedSelectionOnlyWhenFocused) {
  // Replacing "cd" in "abcde" with "XYZ" gives "abXYZe", six characters against a limit of 5. With
  // the focus the result is cut to "abXYZ" and the caret stands at 5; without it all six stay. A
  // caret of -1 means that the position is not checked.
  const struct {
    bool focused;
    const char* text;
    Integer caret;
  } cases[] = {{true, "abXYZ", 5}, {false, "abXYZe", -1}};
  for (const auto& c : cases) {
    TkxCustomTextEdit* edit = NewEdit();
    edit->ActiveProperties()->SetMaxLength(5);
    edit->SetText("abcde");
    // The focus is moved explicitly in both rows, so neither depends on which editor the new form
    // happens to have focused.
    if (c.focused) edit->SetFocus();
    else other_->SetFocus();
    edit->SetSelection(2, 2);
    edit->SetSelText("XYZ");
    EXPECT_EQ(edit->Text(), c.text) << (c.focused ? "focused" : "unfocused");
    if (c.caret >= 0) {
      EXPECT_EQ(edit->SelStart(), c.caret);
    }
  }
}

TEST_F(TextEditTest, APasteThatWouldMoveTheCaretBackIsRefusedAndTypingAtTheLimitBeeps) {
  TkxCustomTextEdit* edit = NewEdit();
  // The limit is set below the length of the text that follows. SetText is not cut to it, so
  // "abcde" stands whole and the caret can be at 5, beyond the limit of 3; cutting to the limit on
  // paste would have to pull the caret back.
  edit->ActiveProperties()->SetMaxLength(3);
  edit->SetText("abcde");
  edit->SetFocus();
  edit->SetSelection(5, 0);
  ASSERT_TRUE(SetClipboardText(edit->Handle(), "xy"));
  // Drops the "change" and "value" entries that SetText made, so that the empty log expected below
  // speaks of the paste alone.
  TakeLog();
  // Sent to the inner edit's window, where the platform delivers a paste while the user is typing,
  // and not to the editor around it.
  SendMessageA(edit->GetInnerTextEdit()->GetInnerControlOwnControl()->Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(edit->Text(), "abcde");
  EXPECT_EQ(TakeLog(), Log{});

  edit->SetText("ab");
  edit->SetSelection(2, 0);
  driver_->Type("c");
  // The counter has not been reset since the test began, so this also says that the refused paste
  // made no sound. The first beep has to come from "d", the fourth character against a limit of 3.
  EXPECT_EQ(beeps_, 0);
  driver_->Type("d");
  EXPECT_EQ(edit->Text(), "abc");
  EXPECT_EQ(beeps_, 1);

  // A negative limit is stored as 0, and 0 lifts the limit: the "d" refused a moment ago is
  // accepted and gives "abcd".
  edit->ActiveProperties()->SetMaxLength(-3);
  EXPECT_EQ(edit->ActiveProperties()->MaxLength(), 0);
  driver_->Type("d");
  EXPECT_EQ(edit->Text(), "abcd") << "0: no limit";
}

// Text another program copied is pasted by Ctrl+V and Shift+Insert before this program copied
// anything; after that program copies a picture the keys paste nothing (not this program's own
// earlier text).
TEST_F(TextEditTest, PasteTakesAnotherProgramsTextAndNothingAfterItsPicture) {
  // Stands in for the system's clipboard for the length of this test. It is declared before the
  // editor is made and used, so that no clipboard access of the editor comes before it.
  usertest::ScopedSystemClipboardDisplay display;
  TkxCustomTextEdit* edit = NewEdit();
  edit->SetFocus();
  const struct {
    const char* what;
    std::optional<std::u16string> copied;   // by another program; nullopt: a picture
    TShiftState shift;
    Word key;
    std::string text;
  } cases[] = {
      {"Ctrl+V of its text", u"น้ำใจ", {ssCtrl}, 'V', kNamJai},
      {"Shift+Insert of its text", u"ก่อน", {ssShift}, VK_INSERT, kKorn},
      {"Ctrl+V after its picture", std::nullopt, {ssCtrl}, 'V', ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied per row, so the picture row's expected "" means that the key pasted nothing, and the
    // text rows cannot pass on what an earlier row left.
    edit->SetText("");
    // The index of the row is added, giving the owners 42, 43 and 44, so each row looks like a
    // copy by a different program. By the last row this program has itself copied the text of the
    // second, which is exactly what must not be pasted in place of the picture.
    display->TakenBy(42 + (&c - cases), c.copied);
    driver_->PressKey(c.key, c.shift);
    EXPECT_EQ(edit->Text(), c.text);
    // This program's own copy of the pasted text goes back to the display, not the other way.
    if (c.copied) {
      // Lengths count bytes, and code page 874 has one byte per character, so the size of the
      // string, 5 for the first row, selects all of the pasted text.
      edit->SetSelection(0, Integer(c.text.size()));
      edit->CopyToClipboard();
      EXPECT_EQ(display->owner, usertest::SystemClipboardDisplay::kThisProgram);
    }
  }
}

TEST_F(TextEditTest, ThePasswordEchoShowsOneStarPerByteAndReplacesTheCase) {
  TkxCustomTextEdit* edit = NewEdit();
  TkxCustomTextEditProperties* properties = edit->ActiveProperties();
  // Both settings are on together: the stars must win over the upper-casing in what is shown, so
  // "abcd" appears as "****" and not as "ABCD".
  properties->SetEchoMode(eemPassword);
  properties->SetCharCase(ecUpperCase);
  // The password character belongs to the platform edit and not to the inner-edit interface, hence
  // the cast. It is asserted because the loop below dereferences the result.
  auto* inner = dynamic_cast<TCustomEdit*>(edit->GetInnerTextEdit()->GetInnerControlOwnControl());
  ASSERT_NE(inner, nullptr);
  for (const std::string& text : {std::string("abcd"), kKorn}) {
    // ApplyEchoMode rewrites its argument in place, so it gets a copy; the original text is still
    // needed for SetText. The size check at the end of the loop shows that the editor keeps four
    // bytes behind the stars.
    std::string shown = text;
    properties->ApplyEchoMode(shown);
    EXPECT_EQ(shown, "****");
    edit->SetText(text);
    EXPECT_EQ(inner->PasswordChar(), '*');
    EXPECT_EQ(edit->Text().size(), 4u);
  }
}

TEST_F(TextEditTest, CutCopyAndClearWorkOnTheSelection) {
  TkxCustomTextEdit* edit = NewEdit();
  edit->SetText("hello world");
  edit->SetFocus();
  // Six characters take in the space, so the copy is "hello " and the cut leaves "world" without a
  // leading blank. The later WM_CLEAR on the first two characters then leaves "rld".
  edit->SetSelection(0, 6);
  edit->CopyToClipboard();
  EXPECT_EQ(ClipboardText(edit->Handle()), "hello ");
  edit->CutToClipboard();
  EXPECT_EQ(edit->Text(), "world");
  edit->SetSelection(0, 2);
  // The message goes to the editor's own window and not to the inner edit's, so the editor has to
  // pass it on to the selection inside. The read-only check below takes the same route.
  SendMessageA(edit->Handle(), WM_CLEAR, 0, 0);
  EXPECT_EQ(edit->Text(), "rld");
  edit->Properties()->SetReadOnly(true);
  edit->SetSelection(0, 1);
  SendMessageA(edit->Handle(), WM_CLEAR, 0, 0);
  EXPECT_EQ(edit->Text(), "rld") << "a read-only editor clears nothing";
}

TEST_F(TextEditTest, TheCaretOfAnEmptyEditorIsAtZero) {
  TkxCustomTextEdit* edit = NewEdit();
  edit->SetFocus();
  EXPECT_EQ(edit->GetCaretCharIndex(), 0);
  edit->SetText("abc");
  edit->SetSelection(2, 0);
  EXPECT_EQ(edit->GetCaretCharIndex(), 2);
}

TEST_F(TextEditTest, AFormImageKeepsMaxLengthAndEveryChangeFiresOnce) {
  // The form reader finds a component class by the name in the form text, so TkxTextEdit has to be
  // registered before ReadForm meets it.
  RegisterClasses({TkxTextEdit::StaticClass()});
  TForm* form = ReadForm(
      "object Form1: TForm\n  object Edit1: TkxTextEdit\n    Left = 8\n    Top = 8\n"
      "    Properties.MaxLength = 50\n    TabOrder = 0\n    Width = 300\n  end\nend\n");
  auto* edit = dynamic_cast<TkxTextEdit*>(form->FindComponent("Edit1"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Properties()->MaxLength(), 50);
  // The way back is checked as well: written out again, the form must carry the same property line
  // that it was read from.
  EXPECT_NE(uitest::FormImageText(form).find("Properties.MaxLength = 50"), std::string::npos);
  form->Show();
  driver_->Settle();
  std::vector<std::string> changes;
  edit->Properties()->OnChange = uitest::NotifyEvent([&](TObject* Sender) {
    EXPECT_EQ(Sender, edit);
    changes.push_back(edit->Text());
  });
  edit->SetFocus();
  // One letter more than the limit. The first 50 each fire OnChange once, and the 51st changes
  // nothing and must not fire, which is why exactly 50 entries are expected.
  driver_->Type(std::string(51, 'a'));
  EXPECT_EQ(edit->Text(), std::string(50, 'a'));
  ASSERT_EQ(changes.size(), 50u);
  EXPECT_EQ(changes.front(), "a");
  EXPECT_EQ(changes.back(), std::string(50, 'a'));
  edit->SetText("set");
  driver_->PressKey(VK_END);
  driver_->PressKey(VK_BACK);
  // 50 from typing, one from SetText and one from Backspace make 52. The End key moves the caret
  // alone and adds nothing; it is there so that Backspace removes the last letter and leaves "se".
  EXPECT_EQ(changes.size(), 52u);
  EXPECT_EQ(changes.back(), "se");
}

TEST_F(TextEditTest, TheInnerEditSitsByTheVerticalAlignmentAndTakesTheViewInfosColours) {
  TkxCustomTextEdit* edit = NewEdit();
  // With automatic sizing the editor would fit its height to one line. The alignments can be told
  // apart only when the height of 60 stays and leaves spare room around the text.
  edit->SetAutoSize(false);
  edit->SetBounds(10, 10, 150, 60);
  TWinControl* inner = edit->GetInnerTextEdit()->GetInnerControlOwnControl();
  for (TkxEditVertAlignment vert : {taTopJustify, taBottomJustify, taVCenter}) {
    edit->ActiveProperties()->Alignment()->SetVert(vert);
    driver_->Settle();
    const TRect c = edit->GetViewInfo()->ClientRect;
    const TRect r = inner->BoundsRect();
    EXPECT_EQ(r.Height(), edit->GetInnerEditTextHeight());
    EXPECT_EQ(r.Left, c.Left);
    EXPECT_LT(r.Height(), c.Height()) << "the field is higher than a line";
    const Integer above = r.Top - c.Top, below = c.Bottom - r.Bottom;
    if (vert == taTopJustify) {
      EXPECT_EQ(above, 0);
    } else if (vert == taBottomJustify) {
      EXPECT_EQ(below, 0);
    } else {
      // An odd number of spare pixels cannot be halved: 5 would be split into 2 and 3. A
      // difference of one is therefore allowed.
      EXPECT_LE(std::abs(above - below), 1);
    }
  }
  // The colours are set on the editor's style and read from the inner edit, which must take them
  // over without being addressed itself.
  edit->GetStyle()->SetColor(clYellow);
  edit->GetStyle()->SetTextColor(clRed);
  driver_->Settle();
  EXPECT_EQ(inner->Color(), clYellow);
  EXPECT_EQ(inner->Font()->Color(), clRed);
}

TEST_F(TextEditTest, TheInnerEditShowsTheTextWhenFocusedOrLeftAligned) {
  // The last field tells whether the inner edit shows the text. Left-aligned text uses it even
  // without focus, right-aligned text needs the focus, and with noTyping set it is not used
  // although the editor is left-aligned and focused.
  const struct {
    TAlignment horz;
    bool focused, noTyping, inner;
  } cases[] = {{taLeftJustify, false, false, true},
               {taRightJustify, false, false, false},
               {taRightJustify, true, false, true},
               {taLeftJustify, true, true, false}};
  for (const auto& c : cases) {
    TkxCustomTextEdit* edit = NewEdit();
    edit->ActiveProperties()->Alignment()->SetHorz(c.horz);
    edit->ActiveProperties()->SetHideCursor(c.noTyping);
    (c.focused ? static_cast<TWinControl*>(edit) : other_)->SetFocus();
    driver_->Settle();
    EXPECT_EQ(edit->UsesInnerEditBounds(), c.inner) << c.horz << c.focused << c.noTyping;
    const TkxInnerControlClip clip = edit->LastInnerClip();
    // Hidden means a clip that is not flagged Empty but has no width. The flag alone is not taken
    // as hiding, so both parts of the condition are needed, and the result must agree with
    // UsesInnerEditBounds.
    EXPECT_EQ(!clip.Empty && clip.Rect.Width() == 0, !c.inner) << "an empty clip hides the inner edit";
  }
}

// Returns the first and last column with ink inside R. The callers rely on -1 as the first column
// when there is none.
std::pair<int, int> InkColumns(const TestCanvas& Surface, const TRect& R) {
  return Surface.InkColumns(R.Left, R.Top, R.Right, R.Bottom);
}

TEST_F(TextEditTest, AnUnfocusedRightAlignedTextIsDrawnByTheViewInfoALeftAlignedOneByTheInnerEdit) {
  for (TAlignment horz : {taRightJustify, taLeftJustify}) {
    TkxCustomTextEdit* edit = NewEdit();
    edit->ActiveProperties()->Alignment()->SetHorz(horz);
    edit->ActiveProperties()->Alignment()->SetVert(taBottomJustify);
    edit->AssignEditValue(Variant(std::string("abc")));
    // Leaves the editor without focus; a focused editor would show its text through the inner edit
    // for the right alignment too, and there would be nothing for the view info to draw.
    other_->SetFocus();
    driver_->Settle();
    auto* info = static_cast<TkxCustomTextEditViewInfo*>(edit->GetViewInfo());
    const TRect text = info->TextRect;
    EXPECT_TRUE(edit->HasBaseLine());
    EXPECT_EQ(edit->GetBaseLine(), text.Bottom - 1) << "bottom-aligned, whatever the font";

    // The editor alone, without its inner edit.
    TestCanvas own(edit->Width(), edit->Height());
    // Passing the canvas's device context in wParam makes the editor paint itself there. The inner
    // edit is a window of its own and takes no part, so ink found on this canvas was drawn by the
    // editor.
    edit->Perform(WM_ERASEBKGND, WPARAM(own.dc()), 0);
    edit->Perform(WM_PAINT, WPARAM(own.dc()), 0);
    const std::pair<int, int> ownInk = InkColumns(own, text);
    TWinControl* inner = edit->GetInnerTextEdit()->GetInnerControlOwnControl();
    if (horz == taRightJustify) {
      EXPECT_FALSE(info->IsEditClass);
      EXPECT_EQ(info->Text, "abc");
      // The text is short against the width of 150, so right-aligned ink must start beyond the
      // middle of the text rectangle; the next check allows 4 pixels between its end and the right
      // edge.
      EXPECT_GT(ownInk.first, (text.Left + text.Right) / 2) << own.Picture();
      EXPECT_GE(ownInk.second, text.Right - 4) << "the text ends at the right edge" << own.Picture();
    } else {
      EXPECT_TRUE(info->IsEditClass);
      EXPECT_EQ(ownInk.first, -1) << "the view info leaves the text to the inner edit" << own.Picture();
      TestCanvas shown(inner->Width(), inner->Height());
      // The inner edit is painted on a canvas of its own size, so its columns count from its own
      // left edge, not from the editor's.
      inner->PaintTo(shown.dc(), 0, 0);
      const std::pair<int, int> innerInk = InkColumns(shown, TRect{0, 0, inner->Width(), inner->Height()});
      EXPECT_GE(innerInk.first, 0) << shown.Picture();
      EXPECT_LT(innerInk.first, 6) << "the inner edit shows it from the left" << shown.Picture();
    }
  }
}

using edittest::gStyle;
using edittest::TStyledProperties;

// An editor of the editing style the test chose.
class TStyledEdit : public TkxCustomTextEdit {
 public:
  // Builds its properties through TStyledProperties::Create, so the editing style comes from the
  // global gStyle and not from the editor. A test that changes gStyle puts tesFreeText back at its
  // end, because later tests share the variable and expect free text.
  explicit TStyledEdit(TComponent* AOwner) : TkxCustomTextEdit(AOwner, false, &TStyledProperties::Create) {}
};

TEST_F(TextEditTest, AListStyleDrawsItsFindSelectionAndNothingElse) {
  // The first row has everything a drawn selection needs: list-only style, a find selection and
  // the FindSelectionInListOnly flag. Each other row changes one of the three and expects start
  // and length 0, although the inner edit has "pp" selected in all of them.
  const struct {
    TkxTextEntryStyle style;
    bool findSelection, flag;
    Integer selStart, selLength;
  } cases[] = {{tesListOnly, true, true, 1, 2},
               {tesListOnly, false, true, 0, 0},
               {tesListOnly, true, false, 0, 0},
               {tesNoTyping, true, true, 0, 0}};
  for (const auto& c : cases) {
    // Set before the editor is made, so the value, the focus and the selection in NewAppleEdit
    // already happen under the row's style.
    gStyle = c.style;
    auto* edit = NewAppleEdit<TStyledEdit>(
        [&c](TkxCustomTextEditProperties* Properties) { Properties->SetFindSelectionInListOnly(c.flag); });
    edit->SetFindSelection(c.findSelection);
    // Brings the view info up to date with the find selection just set; the checks below read the
    // view info and not the inner edit.
    edit->UpdateDisplayText();
    const auto* info = static_cast<TkxCustomTextEditViewInfo*>(edit->GetViewInfo());
    EXPECT_EQ(info->SelStart, c.selStart) << c.style << c.findSelection << c.flag;
    EXPECT_EQ(info->SelLength, c.selLength) << c.style << c.findSelection << c.flag;
    if (c.selLength > 0) {
      EXPECT_EQ(info->SelTextColor, clHighlightText);
      EXPECT_EQ(info->SelBackgroundColor, clHighlight);
    }
  }
  gStyle = tesFreeText;
}

TEST_F(TextEditTest, EnterBeepsOnlyWithBeepOnEnter) {
  for (bool beepOnEnter : {true, false}) {
    TkxCustomTextEdit* edit = NewEdit();
    edit->SetBeepOnEnter(beepOnEnter);
    edit->SetFocus();
    // Reset after the focus has moved, so that the Enter key alone is counted.
    beeps_ = 0;
    driver_->PressKey(VK_RETURN);
    EXPECT_EQ(beeps_, beepOnEnter ? 1 : 0) << beepOnEnter;
  }
}

TEST_F(TextEditTest, ItemIndexMovesTheLookupAndTheValueAndClicksOnlyOnAChange) {
  TkxCustomTextEdit* edit = NewEdit();
  for (const char* item : {"Apple", "apricot", "banana"}) edit->ActiveProperties()->LookupItems()->Add(item);
  int clicks = 0;
  edit->OnClick = [&clicks](TObject*) { ++clicks; };
  const struct {
    Integer index;   // written in turn, each from the state the one before left
    Integer current;
    std::string value;
    int clicks;
  } cases[] = {
      {1, 1, "apricot", 1},
      {5, 1, "apricot", 0},   // beyond the items: the lookup stays, no click
      {1, 1, "apricot", 0},   // the same item: no click
      {2, 2, "banana", 1},
      {-1, -1, "", 1},
  };
  for (const auto& c : cases) {
    clicks = 0;
    // Set by hand before each write, so that the last check of the loop can tell an index that
    // clicked, which clears the flag, from one that changed nothing and leaves it.
    edit->SetModifiedAfterEnter(true);
    edit->SetItemIndex(c.index);
    EXPECT_EQ(edit->GetItemIndex(), c.current) << c.index;
    EXPECT_EQ(VarToStr(edit->GetEditValue()), c.value) << c.index;
    EXPECT_EQ(edit->Text(), c.value) << c.index;
    EXPECT_EQ(clicks, c.clicks) << c.index;
    EXPECT_EQ(edit->ModifiedAfterEnter(), c.clicks == 0) << "a click clears modified-after-enter";
  }
  // Keys are indexes here, so 2 maps to 2. Null and an unassigned Variant both mean no item and
  // must give -1; neither may be read as the number 0, which would be the first item.
  EXPECT_EQ(edit->LookupKeyToItemIndex(Variant(2)), 2) << "a key is the item's index";
  EXPECT_EQ(edit->LookupKeyToItemIndex(Null()), -1);
  EXPECT_EQ(edit->LookupKeyToItemIndex(Variant()), -1);
}

TEST_F(TextEditTest, AnItemTheLookupSelectsBecomesTheValueOnlyWhenTheEditorAgrees) {
  TkxCustomTextEdit* edit = NewEdit();
  for (const char* item : {"Apple", "apricot"}) edit->ActiveProperties()->LookupItems()->Add(item);
  bool agrees = true;
  // The handler reads agrees by reference each time editing is asked for, so the loop changes the
  // editor's answer without setting the event again.
  edit->OnEditing = [&agrees](TObject*, bool& CanEdit) { CanEdit = agrees; };
  edit->SetFocus();
  const struct {
    bool agrees;
    std::string value;
    bool modified;
  } cases[] = {{false, "", false}, {true, "apricot", true}};
  for (const auto& c : cases) {
    agrees = c.agrees;
    edit->SetEditModified(false);
    // Both rows set the same key 1. After the refusal in the first row, the second must still take
    // it as a new choice and apply "apricot"; a refused key that counted as chosen would leave the
    // text empty.
    edit->GetLookupDataInterface()->SetCurrentKey(Variant(1));
    EXPECT_EQ(edit->Text(), c.value) << "agrees " << c.agrees;
    EXPECT_EQ(edit->EditModified(), c.modified) << "agrees " << c.agrees;
    EXPECT_EQ(edit->SelLength(), Integer(c.value.size())) << "the applied item is selected";
  }

  // Leaving ends a shown completion.
  edit->SetFindSelection(true);
  // The flag is set by hand just before, so the change to false can come only from the editor
  // losing the focus.
  other_->SetFocus();
  EXPECT_FALSE(edit->FindSelection());
}

// An editor whose keys may move its lookup, as a drop-down editor's do.
class TNavigatingTextEdit : public TkxCustomTextEdit {
 public:
  explicit TNavigatingTextEdit(TComponent* AOwner) : TkxCustomTextEdit(AOwner, false, &TStyledProperties::Create) {}
  using TkxCustomTextEdit::DoEditKeyDown;
  using TkxCustomTextEdit::DoMouseWheel;
  using TkxCustomTextEdit::IsValueChangingKey;
  // Ignores its argument and answers with the field, so a table row can turn navigation on and off
  // on one and the same editor. The using declarations above make the key and wheel handlers
  // callable from the tests.
  bool CanNavigateLookupByKey(bool) override { return navigates; }
  bool navigates = true;
};

TEST_F(TextEditTest, NavigationKeysChangeTheValueOnlyWhereTheyMoveALookupWithItems) {
  form_ = NewForm("");
  auto* edit = new TNavigatingTextEdit(form_);
  edit->SetParent(form_);
  const TShiftState none, alt{ssAlt}, ctrl{ssCtrl};
  // Delete counts as changing even without items, since it edits the text. The arrow and page keys
  // need both navigation and items. Alt+Down does not count although Alt+Page Up does, and Home
  // does not count in free text.
  const struct {
    bool navigates, items;
    Word key;
    TShiftState shift;
    bool changing;
  } cases[] = {
      {true, true, VK_UP, none, true},     {true, true, VK_DOWN, ctrl, true},  {true, true, VK_DOWN, alt, false},
      {true, true, VK_PRIOR, alt, true},   {true, true, VK_NEXT, none, true},  {true, true, VK_DELETE, none, true},
      {true, true, VK_HOME, none, false},  {true, false, VK_UP, none, false},  {true, false, VK_DELETE, none, true},
      {false, true, VK_DOWN, none, false}, {false, true, VK_NEXT, none, false}, {false, true, 'A', none, false},
  };
  for (const auto& c : cases) {
    edit->navigates = c.navigates;
    // The list is rebuilt per row, because the editor is shared and a row without items must not
    // see the "Apple" of the row before.
    edit->ActiveProperties()->LookupItems()->Clear();
    if (c.items) edit->ActiveProperties()->LookupItems()->Add("Apple");
    EXPECT_EQ(edit->IsValueChangingKey(c.key, c.shift), c.changing)
        << "key " << c.key << " navigates " << c.navigates << " items " << c.items;
  }
}

TEST_F(TextEditTest, TheWheelMovesTheLookupOneItemWithoutWrappingWhenTheEditorAgrees) {
  form_ = NewForm("");
  auto* edit = new TNavigatingTextEdit(form_);
  edit->SetParent(form_);
  for (const char* item : {"Apple", "apricot", "banana"}) edit->ActiveProperties()->LookupItems()->Add(item);
  bool agrees = true;
  edit->OnEditing = [&agrees](TObject*, bool& CanEdit) { CanEdit = agrees; };
  edit->SetFocus();
  // A delta of -120 moves one item down and 120 one up; from index -1 the first step down reaches
  // item 0. The refused turn still reports the wheel as handled, while without navigation the
  // wheel is not handled at all and the item stays.
  const struct {
    bool navigates, agrees;
    Integer delta;
    bool handled;
    std::string text;   // after this turn, from the one before
    Integer index;
  } cases[] = {
      {true, false, -120, true, "", -1},         // refused before editing began: nothing moves
      {true, true, -120, true, "Apple", 0},      {true, true, -120, true, "apricot", 1},
      {true, true, -120, true, "banana", 2},     {true, true, -120, true, "banana", 2},   // no wrap
      {false, true, 120, false, "banana", 2},    {true, true, 120, true, "apricot", 1},
  };
  for (const auto& c : cases) {
    edit->navigates = c.navigates;
    agrees = c.agrees;
    // Called directly, not through a wheel message, so the return value, which tells whether the
    // wheel was taken, can be checked.
    EXPECT_EQ(edit->DoMouseWheel(TShiftState(), c.delta, TPoint{0, 0}), c.handled) << c.text;
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(edit->GetItemIndex(), c.index) << c.text;
  }
  EXPECT_TRUE(edit->ModifiedAfterEnter()) << "the user moved the item";
}

TEST_F(TextEditTest, PageAndArrowKeysMoveANavigableLookupAndOtherwiseReachTheAfterKeyDownHandler) {
  form_ = NewForm("");
  auto* edit = new TNavigatingTextEdit(form_);
  edit->SetParent(form_);
  // Twenty items give the page keys room on both sides: the expected page is 7 items, 10 to 3 and
  // 2 to 9, while Ctrl with a page key goes to the ends, 0 and 19.
  for (Integer i = 0; i < 20; ++i) edit->ActiveProperties()->LookupItems()->Add("item " + std::to_string(i));
  std::vector<Word> afterKeyDown;
  edit->OnAfterKeyDown = [&afterKeyDown](TObject*, Word& Key, TShiftState) { afterKeyDown.push_back(Key); };
  edit->SetFocus();
  const TShiftState none, ctrl{ssCtrl};
  const struct {
    bool navigates;
    Integer from;
    Word key;
    TShiftState shift;
    Integer to;
    // A key the lookup has used comes back as 0; one left to the edit keeps its code. Home in free
    // text is the mixed case: it keeps its code, yet the after-key-down handler does not see it.
    Word keyAfter;
    bool handler;   // reached the after-key-down handler
  } cases[] = {
      {true, 10, VK_PRIOR, none, 3, 0, false}, {true, 10, VK_PRIOR, ctrl, 0, 0, false},
      {true, 2, VK_NEXT, none, 9, 0, false},   {true, 2, VK_NEXT, ctrl, 19, 0, false},
      {true, 5, VK_UP, none, 4, 0, false},     {true, 5, VK_DOWN, none, 6, 0, false},
      {true, 0, VK_UP, none, 0, 0, false},     // no wrapping
      {true, 5, VK_HOME, none, 5, VK_HOME, false},   // free text: Home and End stay with the edit
      {false, 5, VK_DOWN, none, 5, 0, true},   {false, 5, VK_NEXT, ctrl, 5, 0, true},
  };
  for (const auto& c : cases) {
    edit->navigates = c.navigates;
    // Sets the starting item anew, so the rows do not depend on one another. The handler's list is
    // cleared after this and right before the key.
    edit->SetItemIndex(c.from);
    afterKeyDown.clear();
    // The handler takes the key by reference and may set it to 0, so it gets a copy; the row's own
    // code is still needed for the expectations and messages.
    Word key = c.key;
    edit->DoEditKeyDown(key, c.shift);
    EXPECT_EQ(edit->GetItemIndex(), c.to) << "key " << c.key << " from " << c.from;
    EXPECT_EQ(key, c.keyAfter) << "key " << c.key << " from " << c.from;
    EXPECT_EQ(afterKeyDown, c.handler ? std::vector<Word>{c.key} : std::vector<Word>{}) << "key " << c.key;
  }

  // Left and Right collapse a selection to its start or end.
  edit->SetItemIndex(-1);
  edit->SetText("Apple");
  // The selection of 3 from 1 covers "ppl". Left collapses it to its start, 1, and Right to its
  // end, 1 + 3 = 4; in both cases the key is used up and nothing stays selected.
  for (const auto& [key, caret] : {std::pair<Word, Integer>{VK_LEFT, 1}, {VK_RIGHT, 4}}) {
    edit->SetSelection(1, 3);
    Word k = key;
    edit->DoEditKeyDown(k, none);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(edit->SelStart(), caret);
    EXPECT_EQ(edit->SelLength(), 0);
  }

  // In tesListOnly, Home and End move a navigable lookup too; otherwise they stay with the edit.
  gStyle = tesListOnly;
  // The editor is the one made under free text; the changed gStyle must take effect on it at once.
  // Without navigation, End leaves the item at 5 and comes back with its code unchanged.
  const struct {
    bool navigates;
    Word key;
    Integer to;
    Word keyAfter;
  } listOnly[] = {{true, VK_HOME, 0, 0}, {true, VK_END, 19, 0}, {false, VK_END, 5, VK_END}};
  for (const auto& c : listOnly) {
    edit->navigates = c.navigates;
    edit->SetItemIndex(5);
    Word key = c.key;
    edit->DoEditKeyDown(key, none);
    EXPECT_EQ(edit->GetItemIndex(), c.to) << "key " << c.key << " navigates " << c.navigates;
    EXPECT_EQ(key, c.keyAfter) << "key " << c.key << " navigates " << c.navigates;
  }
  gStyle = tesFreeText;
}

// Incremental search as keystrokes, each row from the state the one before left ("\b" stands for
// Backspace).  The search always starts at the first item and shows the item's own letters.
TEST_F(TextEditTest, TypingSearchesTheLookupItemsAndSelectsTheCompletion) {
  // "สมชาย" and "สมหญิง" in code page 874; "ส", "ม", "ห" typed.
  const std::string somchai = "\xCA\xC1\xAA\xD2\xC2", somying = "\xCA\xC1\xCB\xAD\xD4\xA7";
  // One keystroke and the state it must leave. While a completion is shown, selStart equals the
  // number of characters typed so far and selLength the rest of the item: after "A" in "Apple"
  // that is 1 and 4. An index of -1 means that no item matches.
  struct Step {
    std::string keys, text;
    Integer selStart, selLength;
    bool findSelection;
    Integer index;
  };
  // The two items share their first two letters apart from case, so "Ap" finds "Apple", the first,
  // and the "r" decides for "apricot". Taking the "r" back searches from the first item again and
  // returns to "Apple". The typed "P" shows as "p", the item's letter.
  const std::vector<std::string> latin{"Apple", "apricot"};
  const struct {
    const char* name;
    TkxTextEntryStyle style;
    bool incrementalSearch;
    std::vector<std::string> items;
    std::vector<Step> steps;
  } cases[] = {
      {"free text", tesFreeText, true, latin,
       {{"A", "Apple", 1, 4, true, 0},
        {"P", "Apple", 2, 3, true, 0},
        {"r", "apricot", 3, 4, true, 1},
        {"\b", "Apple", 2, 3, true, 0},
        {"\b", "Apple", 1, 4, true, 0},
        {"x", "Ax", 2, 0, false, -1}}},   // no item: typed as it is
      {"list only", tesListOnly, true, latin,
       {{"a", "Apple", 1, 4, true, 0},
        {"z", "Apple", 1, 4, true, 0},    // refused
        {"p", "Apple", 2, 3, true, 0},
        {"r", "apricot", 3, 4, true, 1},
        {"\b", "Apple", 2, 3, true, 0}}},
      {"list assisted", tesListAssisted, true, latin,
       {{"A", "Apple", 1, 4, true, 0},
        {"z", "Apple", 1, 4, true, 0}}},  // refused
      {"Thai", tesFreeText, true, {somchai, somying},
       {{"\xCA", somchai, 1, 4, true, 0},
        {"\xC1", somchai, 2, 3, true, 0},
        {"\xCB", somying, 3, 3, true, 1}}},
      {"search off", tesFreeText, false, latin, {{"A", "A", 1, 0, false, -1}, {"p", "Ap", 2, 0, false, -1}}},
      {"no items", tesFreeText, true, {}, {{"A", "A", 1, 0, false, -1}, {"p", "Ap", 2, 0, false, -1}}},
  };
  for (const auto& c : cases) {
    gStyle = c.style;
    auto* edit = NewEditAlone<TStyledEdit>();
    edit->ActiveProperties()->SetIncrementalSearch(c.incrementalSearch);
    for (const std::string& item : c.items) edit->ActiveProperties()->LookupItems()->Add(item);
    edit->SetFocus();
    driver_->Settle();
    for (const Step& step : c.steps) {
      // Backspace goes in as a key press and not as typed text, so it passes through the key
      // handling as well. A search that ends on "Ap" after Backspace selects again from position
      // 2.
      if (step.keys == "\b") driver_->PressKey(VK_BACK);
      else driver_->Type(step.keys);
      const std::string where = std::string(c.name) + " after " + (step.keys == "\b" ? "Backspace" : step.keys);
      EXPECT_EQ(edit->Text(), step.text) << where;
      EXPECT_EQ(edit->GetInnerTextEdit()->GetSelStart(), step.selStart) << where;
      EXPECT_EQ(edit->GetInnerTextEdit()->GetSelLength(), step.selLength) << where;
      EXPECT_EQ(edit->FindSelection(), step.findSelection) << where;
      EXPECT_EQ(edit->GetItemIndex(), step.index) << where;
    }
  }
  // The style is global; left at the value of the last row it would reach whichever test runs next
  // in this process.
  gStyle = tesFreeText;
}

// A pending input-method character: the IME announces "p" and "r" as one double-byte character
// (code page 874 has none, so the test announces it itself), then the two bytes come as WM_CHAR.
// The search on the first byte already takes the second into account and keeps it in the
// completion; the selection it sets waits until the last byte has come.
TEST_F(TextEditTest, APendingInputMethodCharacterJoinsTheSearchAndWaitsInTheCompletion) {
  TkxCustomTextEdit* edit = NewEdit();
  for (const char* item : {"Apple", "apricot"}) edit->ActiveProperties()->LookupItems()->Add(item);
  edit->SetFocus();
  driver_->Type("A");
  ASSERT_EQ(edit->Text(), "Apple");
  // The messages below have to go to the window of the platform edit, since that is where an input
  // method delivers its characters.
  TWinControl* control = edit->GetInnerTextEdit()->GetInnerControlOwnControl();
  // The same control seen as the platform's edit. Its own selection is compared at the end,
  // because the inner-edit interface can already report a selection that the window has not been
  // given yet.
  auto* platformEdit = dynamic_cast<TCustomEdit*>(control);
  ASSERT_NE(platformEdit, nullptr);
  const HWND window = control->Handle();
  // The first byte of the pair goes in the high byte of wParam and the second in the low one, so
  // "p" is the byte that comes first and "r" the one that is still pending.
  SendMessageA(window, WM_IME_CHAR, WPARAM('p' << 8 | 'r'), 0);
  // The IME's own WM_CHAR messages are replaced by the two bytes sent below.
  MSG posted;
  // The default handling of WM_IME_CHAR posts WM_CHAR messages for the bytes. Left in the queue,
  // they could be delivered later and type the same letters a second time.
  while (PeekMessageA(&posted, window, WM_CHAR, WM_CHAR, PM_REMOVE)) {
  }

  SendMessageA(window, WM_CHAR, 'p', 0);
  EXPECT_EQ(edit->Text(), "apricot") << "A, p and the pending r";
  EXPECT_EQ(edit->GetItemIndex(), 1);
  // Two characters count as typed, "A" and "p", so the selection covers the 5 letters of "ricot".
  // After the second byte it starts at 3 and covers the 4 of "icot", with the text unchanged.
  EXPECT_EQ(edit->GetInnerTextEdit()->GetSelStart(), 2) << "the pending r stays in the completion";
  EXPECT_EQ(edit->GetInnerTextEdit()->GetSelLength(), 5);
  EXPECT_TRUE(edit->FindSelection());

  SendMessageA(window, WM_CHAR, 'r', 0);
  EXPECT_EQ(edit->Text(), "apricot");
  // Zero means that no byte is pending any more, which is the condition for the selection to be
  // passed on to the platform edit, as the next two checks expect.
  EXPECT_EQ(edit->GetInnerTextEdit()->GetImeLastChar(), '\0');
  EXPECT_EQ(platformEdit->SelStart(), 3) << "the last byte came: the edit shows the completion";
  EXPECT_EQ(platformEdit->SelLength(), 4);
  EXPECT_TRUE(edit->FindSelection());
}

// A character the search leaves to the platform edit ends a shown completion when it changes the
// text or the selection; one that changes neither keeps it.
TEST_F(TextEditTest, ACharacterTheEditTypesEndsTheCompletion) {
  const struct {
    char key;
    std::string text;
    bool findSelection;
  } cases[] = {{'x', "Applex", false}, {'\x03', "Apple", true}};   // Ctrl+C copies
  for (const auto& c : cases) {
    TkxCustomTextEdit* edit = NewEdit();
    // With the search off, both characters are left to the platform edit, which is the path this
    // case is about.
    edit->ActiveProperties()->SetIncrementalSearch(false);
    edit->SetText("Apple");
    edit->SetFocus();
    edit->SetSelection(5, 0);
    // Marked by hand, because no search runs that could set it. The selection is empty and the
    // caret at the end, so "x" appends and gives "Applex", while the Ctrl+C character changes
    // neither text nor selection.
    edit->SetFindSelection(true);
    // The cast to Byte keeps a character of 0x80 or above from being sign-extended in wParam; the
    // two characters used here are below that.
    SendMessageA(edit->GetInnerTextEdit()->GetInnerControlOwnControl()->Handle(), WM_CHAR, WPARAM(Byte(c.key)), 0);
    EXPECT_EQ(edit->Text(), c.text) << int(c.key);
    EXPECT_EQ(edit->FindSelection(), c.findSelection) << int(c.key);
  }
}

// An editor whose popup the test declares open, as a drop-down editor's is while dropped down.
class TPopupTextEdit : public TkxCustomTextEdit {
 public:
  using TkxCustomTextEdit::TkxCustomTextEdit;
  // Replaces the base's answer, so the open popup exists for the editor's decisions alone; no
  // window is shown.
  bool HasOpenPopup() override { return popupOpen; }
  bool popupOpen = false;
};

// The swallow a drop-down editor sets when Enter or Escape closed its popup drops the next Enter
// or Escape character once.  An Escape that reverts the value is swallowed by the editor before
// the inner edit could spend the swallow, so the editor spends it then, unless a popup is open.
// A character that reaches the platform edit beeps.
TEST_F(TextEditTest, ASwallowDropsOneEnterOrEscapeAndARevertingEscapeSpendsIt) {
  // Reading the last row: Escape takes back "x" without a beep and leaves the swallow set because
  // the popup counts as open, so the following Enter is dropped silently. In the row above it the
  // Escape has already spent the swallow, and the Enter beeps once.
  const struct {
    const char* what;
    bool swallow, modified, popupOpen;
    int escapeBeeps;
    bool swallowAfterEscape;
    int enterBeeps;
  } cases[] = {
      {"no swallow", false, false, false, 1, false, 1},
      {"plain Escape", true, false, false, 0, false, 1},
      {"reverting Escape", true, true, false, 0, false, 1},
      {"reverting Escape, popup open", true, true, true, 0, true, 0},   // the Enter spends it
  };
  for (const auto& c : cases) {
    auto* edit = NewEditAlone<TPopupTextEdit>();
    edit->SetFocus();
    driver_->Settle();
    // Typing makes the text differ from the value of entry, so the Escape below has something to
    // revert. The swallow is set after it, so that the typed key cannot affect it.
    if (c.modified) driver_->Type("x");
    edit->SetSwallowEnterEscape(c.swallow);
    edit->popupOpen = c.popupOpen;
    beeps_ = 0;
    driver_->PressKey(VK_ESCAPE);
    EXPECT_EQ(beeps_, c.escapeBeeps) << c.what;
    EXPECT_EQ(edit->SwallowEnterEscape(), c.swallowAfterEscape) << c.what;
    // Holds in every row: either nothing was typed, or the Escape took the "x" back.
    EXPECT_EQ(edit->Text(), "") << c.what;
    beeps_ = 0;
    driver_->PressKey(VK_RETURN);
    EXPECT_EQ(beeps_, c.enterBeeps) << c.what;
    // After the Enter no swallow may remain, whichever of the two keys spent it; one left over
    // would drop a later Enter that has nothing to do with the popup.
    EXPECT_FALSE(edit->SwallowEnterEscape()) << c.what;
  }
}

// Left, Right and Delete by editing style, over "Apple" with "pp" selected as a completion.
// List-only hands all three to the after-key-down handler and never moves the caret (unless the
// key clears the value); list-assisted hands Delete to it; elsewhere the platform edit acts.
TEST_F(TextEditTest, LeftRightAndDeleteFollowTheEditingStyle) {
  const struct {
    TkxTextEntryStyle style;
    Word key;
    // 0 stands for no clear key. In the one row that sets it to Delete, the key empties the value
    // instead of reaching the after-key-down handler, although the style is list-only.
    TShortCut clearKey;
    std::string text;
    Integer selStart, selLength;
    bool handler, findSelection;
  } cases[] = {
      {tesListOnly, VK_LEFT, 0, "Apple", 1, 2, true, false},
      {tesListOnly, VK_RIGHT, 0, "Apple", 1, 2, true, false},
      {tesListOnly, VK_DELETE, 0, "Apple", 1, 2, true, false},
      {tesListOnly, VK_DELETE, VK_DELETE, "", 0, 0, false, false},   // the clear key clears
      {tesListAssisted, VK_DELETE, 0, "Apple", 1, 2, true, true},
      {tesListAssisted, VK_LEFT, 0, "Apple", 1, 0, false, false},
      {tesFreeText, VK_RIGHT, 0, "Apple", 3, 0, false, false},
      {tesFreeText, VK_DELETE, 0, "Ale", 1, 0, false, false},
  };
  for (const auto& c : cases) {
    gStyle = c.style;
    auto* edit = NewAppleEdit<TStyledEdit>(
        [&c](TkxCustomTextEditProperties* Properties) { Properties->SetClearKey(c.clearKey); });
    std::vector<Word> afterKeyDown;
    edit->OnAfterKeyDown = [&afterKeyDown](TObject*, Word& Key, TShiftState) { afterKeyDown.push_back(Key); };
    IkxInnerTextEdit* inner = edit->GetInnerTextEdit();
    // Set after the selection has been made, so "pp" counts as a completion when the key arrives.
    // List-only style drops this mark on all three keys while the selection itself stays at 1 and
    // 2; Delete in the list-assisted style keeps both.
    edit->SetFindSelection(true);
    driver_->PressKey(c.key);
    const std::string where = std::to_string(c.style) + " key " + std::to_string(c.key);
    EXPECT_EQ(edit->Text(), c.text) << where;
    EXPECT_EQ(inner->GetSelStart(), c.selStart) << where;
    EXPECT_EQ(inner->GetSelLength(), c.selLength) << where;
    EXPECT_EQ(afterKeyDown, c.handler ? std::vector<Word>{c.key} : std::vector<Word>{}) << where;
    EXPECT_EQ(edit->FindSelection(), c.findSelection) << where;
  }
  gStyle = tesFreeText;
}

// A lookup whose item reading fails while `failing` is set, as one reading a broken data source would.
class TFailingLookupData : public TkxCustomTextEditLookupData {
 public:
  using TkxCustomTextEditLookupData::TkxCustomTextEditLookupData;
  void GetItem(Integer AIndex, std::string& Text) override {
    // Thrown before the base is asked, so Text is left as the caller passed it.
    if (failing) throw std::runtime_error("item unreadable");
    TkxCustomTextEditLookupData::GetItem(AIndex, Text);
  }
  // On from the start: a case that wants a working lookup, or has to choose the moment of failure,
  // must clear it first.
  bool failing = true;
};
class TFailingLookupProperties : public TStyledProperties {
 public:
  using TStyledProperties::TStyledProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TFailingLookupProperties(AOwner); }
  // The properties decide which class of lookup data is made, so this override is what puts the
  // failing lookup into the editor. The lambda captures nothing and just creates the object with
  // the owner it is given.
  TkxTextEditLookupDataClass GetLookupDataClass() const override {
    return [](TPersistent* AOwner) -> TkxCustomTextEditLookupData* { return new TFailingLookupData(AOwner); };
  }
};
// Its keys and wheel may move the lookup, as a drop-down editor's do.
class TFailingLookupEdit : public TkxCustomTextEdit {
 public:
  explicit TFailingLookupEdit(TComponent* AOwner) : TkxCustomTextEdit(AOwner, false, &TFailingLookupProperties::Create) {}
  using TkxCustomTextEdit::DoEditKeyDown;
  using TkxCustomTextEdit::DoEditKeyPress;
  using TkxCustomTextEdit::DoMouseWheel;
  bool CanNavigateLookupByKey(bool) override { return true; }
  // The cast gives null if the editor does not hold the failing lookup, which would mean that the
  // override of the lookup class was not used; the caller asserts it before use.
  TFailingLookupData* Lookup() const { return dynamic_cast<TFailingLookupData*>(GetLookupDataInterface()); }
};

TEST_F(TextEditTest, ALookupRaisingDuringTheSearchLeavesTheClickLockAndTheUserActionFlagReset) {
  form_ = NewForm("");
  auto* edit = new TFailingLookupEdit(form_);
  edit->SetParent(form_);
  edit->ActiveProperties()->LookupItems()->Add("Apple");
  edit->SetFocus();
  driver_->Settle();
  int clicks = 0;
  edit->OnClick = [&clicks](TObject*) { ++clicks; };
  // DoEditKeyPress takes the character by reference, so it needs a variable. "a" matches "Apple"
  // apart from case, so the search gets as far as reading an item, and that raises.
  char key = 'a';
  EXPECT_THROW(edit->DoEditKeyPress(key), std::runtime_error);
  EXPECT_FALSE(edit->UserAction());
  // A lock left behind by the raise cannot be seen directly, so a click is made: it reaches the
  // handler only if clicks are free again.
  edit->Click();
  EXPECT_EQ(clicks, 1) << "clicks are no longer locked";
}

// A key or the wheel moving the lookup while a handler it reaches raises: the lookup's item
// reading (applying the chosen item) or OnChange (when the change events are unlocked).  The
// raise leaves no lock or flag behind, and the same move made again behaves as a first one:
// the item moves, OnChange and OnClick fire once each.
TEST_F(TextEditTest, AHandlerRaisingWhileKeysOrTheWheelMoveTheLookupLeavesEveryFlagReset) {
  // Chooses where the raise comes from. The lookup fails while the chosen item is being applied;
  // OnChange fails later, when the held-back change events are let go. The two leave the move at
  // different points, so each has to restore the state for itself.
  enum TRaiser { rLookup, rChange };
  const TShiftState none, ctrl{ssCtrl};
  const Word wheelUp = 1, wheelDown = 2;   // not keys: the wheel with a positive or negative delta
  const struct {
    Word input;
    TShiftState shift;
    TkxTextEntryStyle style;
    TRaiser raiser;
    Integer from, to;
  } cases[] = {
      {VK_PRIOR, none, tesFreeText, rLookup, 10, 3},  {VK_PRIOR, ctrl, tesFreeText, rLookup, 10, 0},
      {VK_NEXT, none, tesFreeText, rLookup, 2, 9},    {VK_NEXT, ctrl, tesFreeText, rLookup, 2, 19},
      {VK_UP, none, tesFreeText, rLookup, 5, 4},      {VK_DOWN, none, tesFreeText, rLookup, 5, 6},
      {VK_HOME, none, tesListOnly, rLookup, 5, 0},    {VK_END, none, tesListOnly, rLookup, 5, 19},
      {wheelUp, none, tesFreeText, rLookup, 5, 4},    {wheelDown, none, tesFreeText, rLookup, 5, 6},
      {VK_DOWN, none, tesFreeText, rChange, 5, 6},    {wheelDown, none, tesFreeText, rChange, 5, 6},
  };
  for (const auto& c : cases) {
    gStyle = c.style;
    auto* edit = NewEditAlone<TFailingLookupEdit>();
    TFailingLookupData* lookup = edit->Lookup();
    ASSERT_NE(lookup, nullptr);
    // The lookup starts out failing; it has to work while the items are added, the editor is
    // focused and the starting item is set.
    lookup->failing = false;
    for (Integer i = 0; i < 20; ++i) edit->ActiveProperties()->LookupItems()->Add("item " + std::to_string(i));
    bool changeRaises = false;
    int changes = 0, clicks = 0;
    // Counts before it raises, so a refused change is counted as well. That is one reason why the
    // counters are set to 0 again before the repeated move.
    edit->ActiveProperties()->OnChange = [&changeRaises, &changes](TObject*) {
      ++changes;
      if (changeRaises) throw std::runtime_error("change refused");
    };
    edit->OnClick = [&clicks](TObject*) { ++clicks; };
    edit->SetFocus();
    driver_->Settle();
    // One closure for both attempts, so the second move is exactly the first one again. The key is
    // copied inside, since the key handler may set it to 0 and the repeat needs the original code.
    const auto move = [edit, &c] {
      if (c.input == wheelUp || c.input == wheelDown) {
        edit->DoMouseWheel(c.shift, c.input == wheelUp ? 120 : -120, TPoint{0, 0});
        return;
      }
      Word key = c.input;
      edit->DoEditKeyDown(key, c.shift);
    };
    const std::string where = "input " + std::to_string(c.input) + " shift " + std::to_string(c.shift.Contains(ssCtrl)) +
                              (c.raiser == rLookup ? " lookup raises" : " OnChange raises");

    // Done while nothing raises, so the exception expected below can come only from the move
    // itself.
    edit->SetItemIndex(c.from);
    lookup->failing = c.raiser == rLookup;
    changeRaises = c.raiser == rChange;
    EXPECT_THROW(move(), std::runtime_error) << where;
    EXPECT_FALSE(edit->AreChangeEventsLocked()) << where;
    EXPECT_FALSE(edit->UserAction()) << where;
    EXPECT_FALSE(edit->IncrementalSearchTyping()) << where;

    lookup->failing = changeRaises = false;
    // The interrupted move may have left the lookup on another item, so the start is set again.
    // This can fire OnChange and OnClick too, hence the counters are cleared after it and not
    // before.
    edit->SetItemIndex(c.from);
    changes = clicks = 0;
    move();
    EXPECT_EQ(edit->GetItemIndex(), c.to) << where;
    EXPECT_EQ(edit->Text(), "item " + std::to_string(c.to)) << where;
    // Exactly one is expected: none would mean that the change events were still locked, and two
    // that an event held back in the failed attempt was delivered late.
    EXPECT_EQ(changes, 1) << where << ": OnChange fires once the move ends";
    EXPECT_EQ(clicks, 1) << where << ": clicks are no longer locked";
  }
  gStyle = tesFreeText;
}

}  // namespace
