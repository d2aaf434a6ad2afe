// The masked editor: keystroke scripts through classic masks (text, overwrite block, beeps and
// value), validation, the display while not focused, the mask settings, registration and the
// filter helper.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "controls/editors/framework/kx_edit_properties.h"
#include "controls/editors/framework/kx_filter_edit_helpers.h"
#include "controls/editors/mask_edit/kx_mask_edit.h"
#include "controls/editors/mask_edit/kx_mask_edit_standard_mode.h"
#include "controls/editors/values/kx_formats.h"
#include "controls/editors/values/kx_text_value_types.h"
#include "platform/classes/lists/string_list.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/units.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/variant/variant.h"
#include "platform/os/locale/locale.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_pos.h"
#include "tests/support/gdi/test_canvas.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// The character hook of the date and time editors, as a test sees it.
enum class Hook { kNone, kRefuseFive, kFiveToNothing };

// Plays a descendant that filters characters: the editor asks CanEnterChar before it takes a typed
// one, and the hook setting picks the answer for '5'. Each question is recorded, whatever the
// answer, so a test can see which positions were asked and whether a character got this far.
class HookedMaskEdit : public TkxCustomMaskEdit {
 public:
  using TkxCustomMaskEdit::TkxCustomMaskEdit;
  bool CanEnterChar(char& Key, Integer Position) override {
    positions.push_back(Position);
    if (Key != '5' || hook == Hook::kNone) return true;
    if (hook == Hook::kRefuseFive) return false;
    // Returning true with the key emptied differs from returning false: the scripts below expect a
    // beep for the first when BeepOnError is set, and silence for the second.
    Key = '\0';
    return true;
  }
  Hook hook = Hook::kNone;
  std::vector<Integer> positions;
};

// A classic-mask editor whose mode logs what the editor routes into it.
class LoggedMaskEdit;

// Writes each call into the editor's log. The two syncs then run the real mode, so the editor
// behaves as usual; DblClickSelect just logs, so a selection seen after a double click or on
// entering is not the mode's work.
class LoggingMode : public TkxMaskEditStandardMode {
 public:
  using TkxMaskEditStandardMode::TkxMaskEditStandardMode;
  void DblClickSelect() override { Log("double click select"); }
  void SyncSelection() override {
    Log(Edit() != nullptr && Edit()->ShiftHeld() ? "sync selection, shift" : "sync selection");
    TkxMaskEditStandardMode::SyncSelection();
  }
  void SyncWithText(const std::string& Text) override {
    Log("sync with " + Text);
    TkxMaskEditStandardMode::SyncWithText(Text);
  }

 private:
  // Defined after LoggedMaskEdit, because its dynamic_cast needs the complete class.
  void Log(std::string Entry);
};

// Brings the logging mode into an editor: the editor gets these properties through Create, and
// GetModeClass answers with the function that builds the mode. Just the classic kind is replaced;
// the regular expression kinds keep the modes of the base class.
class LoggingMaskProperties : public TkxCustomMaskEditProperties {
  PR_CLASS(LoggingMaskProperties, TkxCustomMaskEditProperties)

 public:
  using TkxCustomMaskEditProperties::TkxCustomMaskEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new LoggingMaskProperties(AOwner); }
  TkxMaskEditModeClass GetModeClass(TkxEditMaskKind Kind) const override {
    if (Kind != emkStandard) return TkxCustomMaskEditProperties::GetModeClass(Kind);
    return [](TkxCustomMaskEdit* AEdit, TkxCustomMaskEditProperties* AProperties) -> TkxMaskEditCustomMode* {
      return new LoggingMode(AEdit, AProperties);
    };
  }
};

}  // namespace

PR_IMPLEMENT_CLASS(LoggingMaskProperties)

namespace {

// Passes the logging properties' factory to the base constructor, which is what brings LoggingMode
// in. canSync answers the editor's question whether a set value or an undo may be passed to the
// mode, and Loaded is made public so that a test can end the loading by itself.
class LoggedMaskEdit : public TkxCustomMaskEdit {
 public:
  explicit LoggedMaskEdit(TComponent* AOwner) : TkxCustomMaskEdit(AOwner, false, &LoggingMaskProperties::Create) {}
  bool CanSyncModeWithText() override { return canSync; }
  using TkxCustomMaskEdit::Loaded;
  std::vector<std::string> log;
  bool canSync = true;
};

// The cast finds nothing for another editor class, and also while the base constructor is still
// running, when the object is not yet a LoggedMaskEdit and log does not exist; such entries are
// dropped.
void LoggingMode::Log(std::string Entry) {
  if (auto* edit = dynamic_cast<LoggedMaskEdit*>(Edit())) edit->log.push_back(std::move(Entry));
}

// One step of a keystroke script: typed text, a key with modifiers, a selection set from outside,
// or a text put on the clipboard and pasted with Ctrl+V.
struct Step {
  // Play takes the first of typed, key and pasted that is set, and otherwise selects. A step
  // should therefore fill one kind: an empty typed or pasted text would fall through to a
  // selection from -1.
  std::string typed;
  Word key = 0;
  TShiftState shift;
  Integer selStart = -1, selLength = 0;
  std::string pasted;
};
Step Type(std::string Text) { return Step{std::move(Text), 0, {}, -1, 0, ""}; }
Step Key(Word K, TShiftState Shift = {}) { return Step{"", K, Shift, -1, 0, ""}; }
Step Select(Integer Start, Integer Length) { return Step{"", 0, {}, Start, Length, ""}; }
Step Paste(std::string Text) { return Step{"", 0, {}, -1, 0, std::move(Text)}; }

const TShiftState kShift{ssShift};
const TShiftState kCtrl{ssCtrl};

class MaskEditTest : public uitest::UiTest {
 protected:
  // The listener holds this fixture's address, so the destructor has to take it away before the
  // object is gone.
  MaskEditTest() { user::SetBeepListener([this](UINT) { ++beeps_; }); }
  ~MaskEditTest() override { user::SetBeepListener(nullptr); }

  // Builds a form with the editor under test and a second one, other_, that serves to take the
  // focus away. Both editors are owned by the form, so a test that calls this in a loop deletes
  // form_ at the end of each turn; the next call overwrites the pointer, and the old editor
  // pointers are then dead.
  HookedMaskEdit* NewEdit(const std::string& Mask) {
    form_ = NewForm("");
    auto* edit = new HookedMaskEdit(form_);
    edit->SetParent(form_);
    edit->SetBounds(10, 10, 150, 21);
    other_ = new TkxCustomMaskEdit(form_);
    other_->SetParent(form_);
    other_->SetBounds(10, 50, 150, 21);
    edit->ActiveProperties()->SetEditMask(Mask);
    driver_->Settle();
    return edit;
  }
  // An editor whose kind and mask are set in one update (a regular expression under the classic
  // kind would be taken as a classic mask first).
  HookedMaskEdit* NewEdit(const std::string& Mask, TkxEditMaskKind Kind) {
    HookedMaskEdit* edit = NewEdit("");
    TkxCustomMaskEditProperties* properties = edit->ActiveProperties();
    properties->BeginUpdate();
    properties->SetMaskKind(Kind);
    properties->SetEditMask(Mask);
    properties->EndUpdate();
    return edit;
  }
  void Focus(TkxCustomMaskEdit* Edit) {
    Edit->SetFocus();
    driver_->Settle();
  }
  void Play(TkxCustomMaskEdit* Edit, const std::vector<Step>& Script) {
    for (const Step& step : Script) {
      if (!step.typed.empty()) {
        driver_->Type(step.typed);
      } else if (step.key != 0) {
        driver_->PressKey(step.key, step.shift);
      } else if (!step.pasted.empty()) {
        // The paste takes the way of a real one, clipboard and Ctrl+V, where a text that does not
        // fit a classic mask beeps; SetSelText, the program's way, raises an error there instead.
        SetClipboardText(nullptr, step.pasted);
        driver_->PressKey('V', kCtrl);
      } else {
        Edit->SetSelection(step.selStart, step.selLength);
      }
    }
    driver_->Settle();
  }

  TForm* form_ = nullptr;
  TkxCustomMaskEdit* other_ = nullptr;
  int beeps_ = 0;
};

// "ก" in code page 874.
const std::string kKoKai = "\xA1";
// The 13-digit ID mask: empty, its value then, and full.
const std::string kId = "0-0000-00000-00-0;1;_";
// The display and the value differ in the blanks alone, '_' on the screen and a space in the
// value. Both are 17 characters long, 13 digits and 4 dashes, which is why a selection of the
// whole text is expected as 0, 17.
const std::string kIdBlank = "_-____-_____-__-_";
const std::string kIdEmpty = " -    -     -  - ";
const std::string kIdFull = "1-2345-67890-12-3";

// A mask's second field says whether the literals belong to the value and the third gives the
// blank character; "(000)" without fields behaves as if they were 1 and _. A caret on an editable
// position is widened to a block of one character, which the next key overwrites, so a selection
// length of 1 is the normal state and 0 is expected after the last character.
TEST_F(MaskEditTest, ClassicKeystrokeScripts) {
  struct Case {
    const char* name;
    std::string mask;
    std::vector<Step> script;
    std::string text;
    Integer selStart, selLength;
    std::string value;
    Hook hook = Hook::kNone;
    bool beepOnError = true;
    int beeps = 0;
  };
  // Two rows traced: after "123456" the text is 12:34:56, and Select(1, 4) covers "2:34"; typing 9
  // blanks those three digits, leaving 1_:__:56, puts the 9 at index 1 and moves the block over
  // the colon to 3. Where the blank is 0, a deleted digit shows as 0 but reads as a space, so
  // Backspace gives 12:34:50 on screen and "12:34:5 " as the value. A refused first key leaves the
  // whole-text selection made on entering.
  const Case cases[] = {
      {"typing fills the digits around the separators", "00:00:00;1;0", {Type("123456")}, "12:34:56", 8, 0, "12:34:56"},
      {"Right jumps the literal", "00:00:00;1;0", {Key(VK_HOME), Key(VK_RIGHT), Key(VK_RIGHT)}, "00:00:00", 3, 1,
       "  :  :  "},
      {"Left jumps the literal", "00:00:00;1;0", {Select(4, 0), Key(VK_LEFT), Key(VK_LEFT)}, "00:00:00", 1, 1,
       "  :  :  "},
      {"Home lands after a leading literal", "(000)", {Type("12"), Key(VK_HOME)}, "(12_)", 1, 1, "(12 )"},
      {"End goes after the last character", "(000)", {Key(VK_END)}, "(___)", 5, 0, "(   )"},
      {"Backspace at the end blanks the last digit", "00:00:00;1;0", {Type("123456"), Key(VK_BACK)}, "12:34:50", 7, 1,
       "12:34:5 "},
      {"Delete blanks the digit under the caret", "00:00:00;1;0", {Type("123456"), Key(VK_HOME), Key(VK_DELETE)},
       "02:34:56", 0, 1, " 2:34:56"},
      {"Backspace steps back over the digit", "00:00:00;1;_", {Type("123"), Key(VK_BACK)}, "12:__:__", 3, 1, "12:  :  "},
      {"Backspace steps back over a literal", "00:00:00;1;_", {Type("12"), Key(VK_BACK)}, "1_:__:__", 1, 1, "1 :  :  "},
      {"Shift+Delete without a selection is Backspace", "00:00:00;1;0", {Type("123456"), Key(VK_DELETE, kShift)},
       "12:34:50", 7, 1, "12:34:5 "},
      {"Ctrl+Left reaches the first editable position", "(000)", {Type("123"), Key(VK_LEFT, kCtrl)}, "(123)", 1, 1,
       "(123)"},
      {"a digit typed on a literal lands on the next position", "00:00:00;1;_", {Select(2, 1), Type("5")}, "__:5_:__",
       4, 1, "  :5 :  "},
      {"typing over a selection blanks it first", "00:00:00;1;_", {Type("123456"), Select(1, 4), Type("9")},
       "19:__:56", 3, 1, "19:  :56"},
      {"upper then lower letter", ">l<l", {Type("aB")}, "Ab", 2, 0, "Ab"},
      {"a letter a digit position refuses, silently", "00", {Type("a")}, "__", 0, 2, "  "},
      {"a Thai letter is no letter of L", "L", {Type(kKoKai)}, "_", 0, 1, " "},
      {"an ASCII letter of L", "L", {Type("x")}, "x", 1, 0, "x"},
      {"a Thai letter is a character of c", "c", {Type(kKoKai)}, kKoKai, 1, 0, kKoKai},
      {"the hook refusing a digit is silent", "00", {Type("5")}, "__", 0, 2, "  ", Hook::kRefuseFive},
      {"the hook turning a digit into nothing beeps", "00", {Type("5")}, "__", 0, 2, "  ", Hook::kFiveToNothing,
       true, 1},
      {"... only with BeepOnError", "00", {Type("5")}, "__", 0, 2, "  ", Hook::kFiveToNothing, false, 0},
      {"the hook passes other digits", "00", {Type("46")}, "46", 2, 0, "46", Hook::kFiveToNothing},
      // A paste is taken whole or not at all: one a character of which finds no position beeps
      // (BeepOnError or not) and changes nothing; 17 digits showed 13 and "12ab34" became "1234".
      {"a paste too long changes nothing", kId, {Paste("12345678901234567")}, kIdBlank, 0, 17, kIdEmpty,
       Hook::kNone, true, 1},
      {"a paste with a letter where digits stand", "000000", {Paste("12ab34")}, "______", 0, 6, "      ",
       Hook::kNone, false, 1},
      {"a paste past the last position", kId, {Type("1234567890123"), Select(16, 1), Paste("34")}, kIdFull, 16, 1,
       kIdFull, Hook::kNone, true, 1},
      {"a paste that fits with the literals", kId, {Paste("1-2345-67890-12-3")}, kIdFull, 16, 1, kIdFull},
      {"a paste that fits without them, a cell's line end no part of it", kId, {Paste("1234567890123\r\n")},
       kIdFull, 13, 1, kIdFull},
      {"a paste into a selection that then fits", kId, {Type("1234567890123"), Select(7, 5), Paste("54321")},
       "1-2345-54321-12-3", 13, 1, "1-2345-54321-12-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HookedMaskEdit* edit = NewEdit(c.mask);
    edit->hook = c.hook;
    edit->ActiveProperties()->SetBeepOnError(c.beepOnError);
    Focus(edit);
    // Zeroed after the focus has settled, so a beep on entering would not be counted against the
    // script.
    beeps_ = 0;
    Play(edit, c.script);
    EXPECT_EQ(edit->GetDisplayedText(), c.text);
    EXPECT_EQ(edit->SelStart(), c.selStart);
    EXPECT_EQ(edit->SelLength(), c.selLength);
    EXPECT_EQ(edit->MaskedText(), c.value);
    EXPECT_EQ(beeps_, c.beeps);
    delete form_;
  }
}

// The colon at position 3 is passed over without a question, so the third digit is asked for
// position 4.
TEST_F(MaskEditTest, TheHookIsAskedWithTheOneBasedPosition) {
  HookedMaskEdit* edit = NewEdit("00:00");
  Focus(edit);
  driver_->Type("123");
  EXPECT_EQ(edit->positions, (std::vector<Integer>{1, 2, 4}));
}

// Return makes the editor check its text against the mask. IgnoreMaskBlank excuses a text in which
// no position is filled, not one half filled: "1" and then Backspace passes with it, "12" is still
// refused.
TEST_F(MaskEditTest, EnterValidatesTheClassicValue) {
  struct Case {
    const char* name;
    bool ignoreMaskBlank;
    std::string typed;
    bool refused;
  };
  const Case cases[] = {
      {"incomplete", false, "12", true},
      {"typed and erased", false, "1\b", true},
      {"typed and erased with IgnoreMaskBlank", true, "1\b", false},
      {"incomplete with IgnoreMaskBlank", true, "12", true},
      {"complete", false, "123456", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HookedMaskEdit* edit = NewEdit("00:00:00;1;_");
    edit->ActiveProperties()->SetIgnoreMaskBlank(c.ignoreMaskBlank);
    EXPECT_TRUE(edit->ActiveProperties()->ValidateOnEnter());
    Focus(edit);
    if (!c.typed.empty()) driver_->Type(c.typed);
    // The transcript runs on through the turns of the loop, so each turn compares with the count
    // it started from. The answer has to be waiting before Return is pressed, since the message
    // box holds up the key's handling until it is answered.
    const std::size_t boxes = driver_->Transcript().size();
    if (c.refused) driver_->AnswerNextMessageBox(IDOK);
    driver_->PressKey(VK_RETURN);
    ASSERT_EQ(driver_->Transcript().size(), boxes + (c.refused ? 1 : 0));
    if (c.refused) {
      EXPECT_EQ(driver_->Transcript().back().Text, "The edit value is invalid.");
    }
    EXPECT_EQ(driver_->FocusedControl(), edit->InnerEdit()->GetInnerControlOwnControl());
    delete form_;
  }
}

// How a value reaches a masked editor (kItem: the only item of its lookup list, chosen).
enum class Given { kEditValue, kText, kFormImage, kMaskChange, kItem };

// The pixels drawn red (the mark) over the editor's window as the person sees it.
int RedPixels(TTestDriver& Driver, TControl* Edit) {
  Driver.Settle();
  int red = 0;
  for (Integer y = 0; y < Edit->Height(); ++y) {
    for (Integer x = 0; x < Edit->Width(); ++x) {
      const COLORREF c = Driver.Pixel(Edit, x, y);
      // A black text pixel fails on its red part and a white background pixel on its green and
      // blue, so neither counts; a red of at least 128 with green and blue below 96 does.
      if (GetRValue(c) >= 0x80 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60) ++red;
    }
  }
  return red;
}

// A value or text the mask cannot hold whole, however it comes, is held and shown as it was given
// (not fitted into the mask: 17 digits kept 13, "12ab34" became "1234"), drawn red and reported
// outside the mask (the mark); it never raises.  One the mask holds is held as the value of the text shown.
// Tabbing through the editor keeps it, and a form image written afterwards carries it whole.
TEST_F(MaskEditTest, AValueTheMaskCannotHoldIsHeldAndShownWholeAndMarked) {
  // Some pairs worth comparing: under 00:00;0;_ the value "12:34" is outside, because values of
  // that mask carry no literals, but the same string given as Text is fitted and held as "1234".
  // Under 00;1;0 the value "10" is outside, because its 0 is the blank character. A short value is
  // inside and filled up: "7" is held as "7 :  ".
  const struct {
    Given given;
    TkxEditMaskKind kind;
    std::string mask;
    Variant value;
    std::string held;    // the edit value's text
    std::string shown;   // what the unfocused editor shows; Text answers the same
    bool outside;
    std::string newMask = "";   // kMaskChange: the mask set under the value
  } cases[] = {
      {Given::kEditValue, emkStandard, "0000000000000;0;_", "1234567890123", "1234567890123", "1234567890123", false},
      {Given::kEditValue, emkStandard, "0000000000000;0;_", "12345678901234567", "12345678901234567",
       "12345678901234567", true},
      {Given::kEditValue, emkStandard, "00:00;1;_", "12:34", "12:34", "12:34", false},
      {Given::kEditValue, emkStandard, "00:00;1;_", "12:345", "12:345", "12:345", true},
      {Given::kEditValue, emkStandard, "00:00;0;_", "1234", "1234", "1234", false},
      {Given::kEditValue, emkStandard, "00:00;0;_", "12:34", "12:34", "12:34", true},   // its values hold no literals
      // 17 digits have as many characters as 13 digits and 4 dashes: the mask showed 13 of them.
      {Given::kEditValue, emkStandard, kId, "12345678901234567", "12345678901234567", "12345678901234567", true},
      {Given::kEditValue, emkStandard, kId, kIdFull, kIdFull, kIdFull, false},
      {Given::kEditValue, emkStandard, kId, "1234567890123", kIdFull, kIdFull, false},   // held as shown
      {Given::kEditValue, emkStandard, "00:00;1;_", "1a:34", "1a:34", "1a:34", true},
      {Given::kEditValue, emkStandard, "00:00;1;_", "7", "7 :  ", "7 :  ", false},
      // The blank character reads back as a blank: "10" would have been held as "1 ".
      {Given::kEditValue, emkStandard, "00;1;0", "10", "10", "10", true},
      {Given::kEditValue, emkStandard, "ccc;1;_", "a_b", "a_b", "a_b", true},
      // A number is shown as its text and stays a number.
      {Given::kEditValue, emkStandard, kId, Variant(Int64{12345678901234567}), "12345678901234567",
       "12345678901234567", true},
      {Given::kEditValue, emkStandard, "00:00;0;_", Variant(12.5), "12.5", "12.5", true},
      {Given::kEditValue, emkRegExpr, "\\d+", "12345678901234567", "12345678901234567", "12345678901234567", false},
      {Given::kEditValue, emkRegExpr, "\\d+", "12ab34", "12ab34", "12ab34", true},
      {Given::kEditValue, emkRegExprEx, "'ID-'\\d\\d\\d", "ID-123", "ID-123", "ID-123", false},
      {Given::kEditValue, emkRegExprEx, "'ID-'\\d\\d\\d", "123", "123", "123", true},
      {Given::kText, emkStandard, "000000;1;_", "12ab34", "12ab34", "12ab34", true},
      {Given::kText, emkStandard, kId, "12345678901234567", "12345678901234567", "12345678901234567", true},
      {Given::kText, emkStandard, kId, "1234567890123", kIdFull, kIdFull, false},
      {Given::kText, emkStandard, "00:00;0;_", "12:34", "1234", "1234", false},   // a text shows its literals
      {Given::kText, emkStandard, "#-;0;*", "4-", "4", "4", false},   // "-" the literal, not the sign "#" takes
      {Given::kText, emkRegExpr, "\\d+", "12ab34", "12ab34", "12ab34", true},
      {Given::kFormImage, emkStandard, kId, "12345678901234567", "12345678901234567", "12345678901234567", true},
      {Given::kFormImage, emkStandard, "000000;1;_", "12ab34", "12ab34", "12ab34", true},
      {Given::kFormImage, emkStandard, "00:00;1;_", "1234", "12:34", "12:34", false},
      {Given::kFormImage, emkRegExprEx, "'ID-'\\d\\d\\d", "123", "123", "123", true},
      // A post code field switched to another country's form.
      {Given::kMaskChange, emkStandard, "00000;1;_", "10110", "10110", "10110", true, ">L0L 0L0;1;_"},
      {Given::kMaskChange, emkStandard, "00000;1;_", "10110", "10110", "10110 ", false, "000000;1;_"},
      {Given::kMaskChange, emkStandard, "00:00;1;_", "12:34", "12:34", "12:34", true, "00.00;1;_"},
      {Given::kMaskChange, emkRegExpr, "\\d+", "123", "123", "123", true, "[a-z]+"},
      // The item's text was fitted into the mask as its value: "123" held for "1234".
      {Given::kItem, emkStandard, "000;1;_", "1234", "1234", "1234", true},
      {Given::kItem, emkStandard, "000;1;_", "12", "12 ", "12 ", false},
  };
  // Reading a form image finds a class by its name, so TkxMaskEdit has to be registered before the
  // first such row.
  RegisterClasses({TkxMaskEdit::StaticClass()});
  for (const auto& c : cases) {
    const std::string given = VarToStr(c.value);
    SCOPED_TRACE(std::to_string(int(c.given)) + " " + c.mask + " " + given);
    TkxCustomMaskEdit* edit = nullptr;
    if (c.given == Given::kFormImage) {
      // c.kind is the index below, so the names have to stand in the order of the enumeration's
      // values.
      const char* const kinds[] = {"emkStandard", "emkRegExpr", "emkRegExprEx"};
      // Other comes first and takes the focus when the form shows.
      form_ = ReadForm(std::string("object Form1: TForm\n  object Other: TkxMaskEdit\n    Top = 50\n  end\n") +
                       "  object Edit: TkxMaskEdit\n    Width = 150\n    Properties.MaskKind = " + kinds[c.kind] +
                       "\n    Properties.EditMask = " + QuotedStr(c.mask) + "\n    Text = " + QuotedStr(given) +
                       "\n  end\nend\n");
      form_->Show();
      driver_->Settle();
      edit = dynamic_cast<TkxCustomMaskEdit*>(form_->FindComponent("Edit"));
      other_ = dynamic_cast<TkxCustomMaskEdit*>(form_->FindComponent("Other"));
      ASSERT_TRUE(edit != nullptr && other_ != nullptr);
    } else {
      edit = NewEdit(c.mask, c.kind);
      if (c.given == Given::kText) {
        edit->SetText(given);
      } else if (c.given == Given::kItem) {
        // The item is added under the mask already in force, and choosing it sends its text the
        // way of a value, so "1234" under 000 stays whole and marked instead of becoming "123".
        edit->ActiveProperties()->LookupItems()->Add(given);
        edit->SetItemIndex(0);
      } else {
        EXPECT_NO_THROW(edit->AssignEditValue(c.value));
      }
      if (c.given == Given::kMaskChange) edit->ActiveProperties()->SetEditMask(c.newMask);
    }
    const std::size_t boxes = driver_->Transcript().size();
    // The same checks run twice, because entering and leaving the editor is where a text might be
    // refitted into the mask or refused with a message.
    for (const bool tabbedThrough : {false, true}) {
      SCOPED_TRACE(tabbedThrough ? "after tabbing through" : "as given");
      if (tabbedThrough) {
        Focus(edit);
        // With the focus, a marked text still shows as given. For a text the mask holds, the focus
        // can change the display (blanks appear), so that case compares the display with itself
        // and demands nothing.
        EXPECT_EQ(edit->GetDisplayedText(), c.outside ? given : edit->GetDisplayedText());
        Focus(other_);
      }
      EXPECT_EQ(VarToStr(edit->GetEditValue()), c.held);
      EXPECT_EQ(edit->GetDisplayedText(), c.shown);
      EXPECT_EQ(edit->Text(), c.shown);
      EXPECT_EQ(edit->IsTextOutsideMask(), c.outside);
      EXPECT_EQ(RedPixels(*driver_, edit) > 0, c.outside);
    }
    EXPECT_EQ(driver_->Transcript().size(), boxes) << "no message";
    // The type is compared too, because the text comparison above cannot tell the number
    // 12345678901234567 from the string with the same digits.
    EXPECT_EQ(edit->GetEditValue().VarType(), c.value.VarType()) << "a number stays a number";
    if (c.given == Given::kFormImage) {
      // The image carries the shown text and not the string given: "1234" read under 00:00;1;_ is
      // written back as '12:34'.
      EXPECT_NE(uitest::FormImageText(form_).find("Text = " + QuotedStr(c.shown)), std::string::npos);
    }
    delete form_;
  }
}

// A program that wants a value the mask cannot hold refused asks for it: the value is refused by
// name and nothing changes.
TEST_F(MaskEditTest, AssignEditValueStrictlyRefusesAValueTheMaskCannotHold) {
  HookedMaskEdit* edit = NewEdit(kId);
  // A value that fits is taken and completed with the mask's literals, which gives the refusals
  // below something to leave untouched.
  edit->AssignEditValueStrictly(Variant("1234567890123"));
  EXPECT_EQ(VarToStr(edit->GetEditValue()), kIdFull);
  // Too many digits as a string, the same digits as a number, and a text with letters. The message
  // names the value by its text, so the number reads like the string.
  for (const Variant& value : {Variant("12345678901234567"), Variant(Int64{12345678901234567}), Variant("12ab34")}) {
    std::string error;
    try {
      edit->AssignEditValueStrictly(value);
    } catch (const EkxMaskEditError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, "'" + VarToStr(value) + "' does not fit the edit mask '" + kId + "'");
    EXPECT_EQ(VarToStr(edit->GetEditValue()), kIdFull);
    EXPECT_FALSE(edit->IsTextOutsideMask());
  }
}

// A form whose OnShow loads stored values, one of which its mask no longer holds, loads every one:
// an exception out of the handler skipped the values after it (and a program saving at close wrote
// blanks over them).
TEST_F(MaskEditTest, AFormLoadsEveryStoredValueWhenOneNoLongerFitsItsMask) {
  form_ = NewForm("", false);
  const struct {
    const char* mask;
    const char* stored;
    bool outside;
  } fields[] = {{"00:00;1;_", "08:30", false}, {kId.c_str(), "12345678901234567", true},
                {"00000;1;_", "10110", false}, {"\\d+", "12ab34", true}};
  std::vector<TkxCustomMaskEdit*> edits;
  for (const auto& field : fields) {
    auto* edit = new TkxCustomMaskEdit(form_);
    edit->SetParent(form_);
    edit->SetBounds(10, 10 + 30 * Integer(edits.size()), 150, 21);
    TkxCustomMaskEditProperties* properties = edit->ActiveProperties();
    properties->BeginUpdate();
    if (field.mask[0] == '\\') properties->SetMaskKind(emkRegExpr);
    properties->SetEditMask(field.mask);
    properties->EndUpdate();
    edits.push_back(edit);
  }
  // The loop has no handling of its own: an exception from one assignment would leave the editors
  // after it empty. The second field does not fit, so the third and fourth prove that the loading
  // went on.
  form_->OnShow = [&](TObject*) {
    for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->AssignEditValue(Variant(fields[i].stored));
  };
  EXPECT_NO_THROW(form_->Show());
  driver_->Settle();
  for (std::size_t i = 0; i < edits.size(); ++i) {
    SCOPED_TRACE(fields[i].stored);
    EXPECT_EQ(VarToStr(edits[i]->GetEditValue()), fields[i].stored);
    EXPECT_EQ(edits[i]->GetDisplayedText(), fields[i].stored);
    EXPECT_EQ(edits[i]->IsTextOutsideMask(), fields[i].outside);
  }
  EXPECT_TRUE(driver_->Transcript().empty());
}

// The person's first edit of a text outside the mask starts from the mask's empty text and clears
// the mark; moving the caret does not, nor does a cut with nothing selected, and Escape brings the
// value of entry back, marked.  A value a change handler gives when the text starts over stands
// whole, and the key that started the edit is dropped.
TEST_F(MaskEditTest, ThePersonsFirstEditOfATextOutsideTheMaskStartsFromTheEmptyText) {
  // Two rows traced: typing 1 over the 17 marked digits does not insert but starts from the blank
  // text, giving 1-____-_____-__-_ without the mark; typing 12 and then Escape drops that text and
  // restores the 17 digits with the mark. Under (000) the 7 also skips the leading literal, and
  // under 'ID-' the empty text already holds the prefix.
  const struct {
    const char* name;
    TkxEditMaskKind kind;
    std::string mask;
    const char* value;
    std::vector<Step> script;
    std::string text;
    bool outside;
    const char* given = nullptr;   // the edit value OnChange gives at the first change
  } cases[] = {
      {"a digit", emkStandard, kId, "12345678901234567", {Type("1")}, "1-____-_____-__-_", false},
      {"the whole value typed", emkStandard, kId, "12345678901234567", {Type("1234567890123")}, kIdFull, false},
      {"Delete", emkStandard, kId, "12345678901234567", {Key(VK_DELETE)}, kIdBlank, false},
      {"Backspace", emkStandard, kId, "12345678901234567", {Key(VK_END), Key(VK_BACK)}, kIdBlank, false},
      {"a paste", emkStandard, kId, "12345678901234567", {Paste("1234567890123")}, kIdFull, false},
      {"a paste that does not fit changes nothing", emkStandard, kId, "12345678901234567",
       {Paste("12345678901234567")}, "12345678901234567", true},
      {"a literal first", emkStandard, "(000)", "12345", {Type("7")}, "(7__)", false},
      {"moving the caret", emkStandard, kId, "12345678901234567", {Key(VK_END), Key(VK_LEFT), Key(VK_HOME)},
       "12345678901234567", true},
      {"Escape", emkStandard, kId, "12345678901234567", {Type("12"), Key(VK_ESCAPE)}, "12345678901234567", true},
      {"a regular expression", emkRegExpr, "\\d+", "12ab34", {Key(VK_END), Type("5")}, "5", false},
      {"after the forced prefix", emkRegExprEx, "'ID-'\\d\\d\\d", "123", {Type("45")}, "ID-45", false},
      // A cut with nothing selected took the whole text (and copied nothing).
      {"a cut with nothing selected", emkRegExpr, "\\d+", "12ab34", {Select(3, 0), Key('X', kCtrl)}, "12ab34", true},
      // The key landed over the handler's value: "59999999999999999" shown, Text "5-9999-99999-99-9".
      {"a change handler's value", emkStandard, kId, "12345678901234567", {Type("5")}, "99999999999999999", true,
       "99999999999999999"},
      {"a change handler's value, Delete", emkStandard, kId, "12345678901234567", {Key(VK_DELETE)},
       "99999999999999999", true, "99999999999999999"},
      {"a change handler's value, a paste", emkStandard, kId, "12345678901234567", {Paste("1234567890123")},
       "99999999999999999", true, "99999999999999999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HookedMaskEdit* edit = NewEdit(c.mask, c.kind);
    edit->AssignEditValue(Variant(c.value));
    Focus(edit);
    bool given = false;
    // The handler is attached after the value is assigned and the editor entered, so its first
    // call belongs to the person's edit. If its own assignment raises OnChange again,
    // std::exchange has already set the flag and the nested call does nothing.
    if (c.given != nullptr) {
      edit->ActiveProperties()->OnChange = [&](TObject*) {
        if (!std::exchange(given, true)) edit->AssignEditValue(Variant(c.given));
      };
    }
    Play(edit, c.script);
    EXPECT_EQ(edit->GetDisplayedText(), c.text);
    EXPECT_EQ(edit->IsTextOutsideMask(), c.outside);
    if (c.outside) {
      EXPECT_EQ(edit->Text(), c.text);
    }
    edit->SetSelection(0, 0);   // a selection shows in the highlight colours
    EXPECT_EQ(RedPixels(*driver_, edit) > 0, c.outside);
    // The handler refers to locals of this turn, so the form and its editor go before they do.
    delete form_;
  }
}

// Tabbing through a marked value says nothing and keeps it; what the person then types is
// validated as any typing is, and a complete value takes the mark away.
TEST_F(MaskEditTest, APersonCorrectingAMarkedValueClearsTheMark) {
  HookedMaskEdit* edit = NewEdit(kId);
  edit->AssignEditValue(Variant("12345678901234567"));
  Focus(edit);
  // Return on a marked value that a program gave is silent, unlike the same key after a person has
  // typed: until something is edited there is no typing to validate.
  driver_->PressKey(VK_RETURN);
  Focus(other_);
  EXPECT_TRUE(driver_->Transcript().empty());
  EXPECT_TRUE(edit->IsTextOutsideMask());

  Focus(edit);
  // The first digit discards the marked text, so what Tab finds is three digits out of thirteen,
  // an incomplete value that keeps the focus here.
  driver_->Type("123");
  driver_->AnswerNextMessageBox(IDOK);
  driver_->PressKey(VK_TAB);
  ASSERT_EQ(driver_->Transcript().size(), 1u);
  EXPECT_EQ(driver_->Transcript().back().Text, "The edit value is invalid.");
  EXPECT_EQ(driver_->FocusedControl(), edit->InnerEdit()->GetInnerControlOwnControl());

  // Home puts the block on the first position, so the digits overwrite the 123 left from before;
  // typed from behind them, thirteen digits would not fit.
  driver_->PressKey(VK_HOME);
  driver_->Type("1234567890123");
  driver_->PressKey(VK_TAB);
  EXPECT_EQ(driver_->Transcript().size(), 1u);
  EXPECT_EQ(VarToStr(edit->GetEditValue()), kIdFull);
  EXPECT_FALSE(edit->IsTextOutsideMask());
  EXPECT_EQ(RedPixels(*driver_, edit), 0);
}

// A mask changed under a text the person typed keeps the text as typed, marked, where the new mask
// cannot hold it; validation then refuses it.
TEST_F(MaskEditTest, AMaskChangedUnderATypedTextItCannotHoldKeepsTheText) {
  HookedMaskEdit* edit = NewEdit("000000;1;_");
  Focus(edit);
  driver_->Type("123456");
  // Six typed digits do not fit three positions. Because the text is the person's and not a
  // program's, the Return below refuses it with the message, where a marked value given by a
  // program is passed over in silence.
  edit->ActiveProperties()->SetEditMask("000;1;_");
  EXPECT_EQ(edit->GetDisplayedText(), "123456");
  EXPECT_TRUE(edit->IsTextOutsideMask());
  driver_->AnswerNextMessageBox(IDOK);
  driver_->PressKey(VK_RETURN);
  ASSERT_EQ(driver_->Transcript().size(), 1u);
  EXPECT_EQ(driver_->Transcript().back().Text, "The edit value is invalid.");
  edit->ActiveProperties()->SetEditMask("00000000;1;_");
  EXPECT_EQ(edit->GetDisplayedText(), "123456__") << "a mask that holds it fits it";
  EXPECT_FALSE(edit->IsTextOutsideMask());
}

TEST_F(MaskEditTest, UnfocusedTheValueShowsWithSpacesOrWithBlanksAndLiterals) {
  int shortInk = -1;   // the last inked column of "42 "
  // The order matters: the turn without blanks measures shortInk, which the turn with them
  // compares against.
  for (const bool always : {false, true}) {
    SCOPED_TRACE(always);
    HookedMaskEdit* edit = NewEdit("!999 KB;0;*");
    edit->ActiveProperties()->SetAlwaysShowBlanksAndLiterals(always);
    Focus(edit);
    driver_->Type("42");
    EXPECT_EQ(edit->GetDisplayedText(), "42* KB") << "focused: blanks and literals";
    Focus(other_);
    EXPECT_EQ(edit->GetDisplayedText(), always ? "42* KB" : "42 ");
    // What the unfocused (left-aligned) editor shows is the inner edit's painting.
    TWinControl* inner = edit->InnerEdit()->GetInnerControlOwnControl();
    // Painting the inner window into a canvas checks the real picture, which could differ from
    // what GetDisplayedText answers. The ink has to begin within the first 6 columns, as the text
    // is left-aligned.
    TestCanvas shown(inner->Width(), inner->Height());
    inner->PaintTo(shown.dc(), 0, 0);
    const std::pair<int, int> ink = shown.InkColumns(0, 0, inner->Width(), inner->Height());
    ASSERT_GE(ink.first, 0) << shown.Picture();
    EXPECT_LT(ink.first, 6) << shown.Picture();
    // "42 " is two digits wide; "42* KB" runs on for its blank and its literal.
    if (always) {
      EXPECT_GT(ink.second, 2 * shortInk) << shown.Picture();
    } else {
      shortInk = ink.second;
    }
    EXPECT_EQ(VarToStr(edit->GetEditValue()), "42 ") << "the literals are not saved";
    delete form_;
  }
}

TEST_F(MaskEditTest, ABlankMaskIsNoMaskAndAMaskedEditorReadsMaxLengthZero) {
  HookedMaskEdit* edit = NewEdit(" \t ");
  TkxCustomMaskEditProperties* properties = edit->ActiveProperties();
  // The limit is set while the mask counts as none, and cuts "abcd" to "abc". Once 000 is set the
  // same property answers 0, although nothing has reset the 3: the mask settles the length then.
  properties->SetMaxLength(3);
  EXPECT_FALSE(edit->IsMasked());
  Focus(edit);
  driver_->Type("abcd");
  EXPECT_EQ(edit->GetDisplayedText(), "abc") << "plain typing, MaxLength honoured";
  EXPECT_EQ(edit->Text(), "abc");

  properties->SetEditMask("000");
  EXPECT_TRUE(edit->IsMasked());
  EXPECT_EQ(properties->MaxLength(), 0);
}

TEST_F(MaskEditTest, CharCaseMakesCaseInsensitiveTrue) {
  struct Case {
    TEditCharCase charCase;
    bool assigned, read;
  };
  // CaseInsensitive answers true if it was set or if a character case other than normal is chosen;
  // the second row reads true although false was assigned.
  const Case cases[] = {{ecNormal, false, false}, {ecUpperCase, false, true}, {ecLowerCase, false, true},
                        {ecNormal, true, true}};
  for (const Case& c : cases) {
    TkxMaskEditProperties properties(nullptr);
    properties.SetCharCase(c.charCase);
    properties.SetCaseInsensitive(c.assigned);
    EXPECT_EQ(properties.CaseInsensitive(), c.read) << int(c.charCase) << c.assigned;
  }
}

// The c positions of this mask would take such characters if they arrived, so a text still blank
// and an empty list of positions show that the editor held Escape and Tab back before it asked the
// hook.
TEST_F(MaskEditTest, EnterIsNotConsumedAndEscapeNeverReachesTheMode) {
  HookedMaskEdit* edit = NewEdit("cc");
  std::vector<std::string> values;
  edit->ActiveProperties()->OnEditValueChanged = [&](TObject*) { values.push_back(VarToStr(edit->GetEditValue())); };
  Focus(edit);
  SendCharMessage(edit, '\x1b');
  SendCharMessage(edit, '\t');
  EXPECT_EQ(edit->GetDisplayedText(), "__") << "neither Escape nor Tab is typed";
  EXPECT_TRUE(edit->positions.empty());
  driver_->Type("ab");
  driver_->PressKey(VK_RETURN);
  EXPECT_EQ(values, std::vector<std::string>{"ab"}) << "Enter validates";
}

TEST_F(MaskEditTest, APasteFillsFromTheCaretAndLandsAfterTheText) {
  HookedMaskEdit* edit = NewEdit("00:00:00;1;_");
  Focus(edit);
  driver_->Type("1");
  // After the 1 the caret stands at index 1. The four characters go to 1, 3, 4 and 6, over the two
  // colons, and the caret is then on 6.
  edit->SetSelText("2345");
  EXPECT_EQ(edit->GetDisplayedText(), "12:34:5_");
  EXPECT_EQ(edit->SelStart(), 6);
  // A program's text with a character no position takes is refused, naming it and the mask.
  std::string error;
  try {
    // From index 6 just 6 and 7 are left, so the 8 finds no position. The text goes in whole or
    // not at all: neither the 6 nor the 7 is written, and the caret stays.
    edit->SetSelText("678");
  } catch (const EkxMaskEditError& e) {
    error = e.what();
  }
  EXPECT_EQ(error, "'678' does not fit the edit mask '00:00:00;1;_'");
  EXPECT_EQ(edit->GetDisplayedText(), "12:34:5_");
  EXPECT_EQ(edit->SelStart(), 6);
}

TEST_F(MaskEditTest, RegistrationAndTheFilterHelper) {
  InitializeUnits({kxMaskEditUnit});
  TkxRegisteredClasses& registry = GetEditPropertiesRegistry();
  const Integer index = registry.IndexOfClass(ClassOf<TkxMaskEditProperties>());
  ASSERT_NE(index, -1);
  EXPECT_EQ(registry.GetEntryText(index), "MaskEdit|Represents a generic masked edit control.");
  const TClass helperClass = GetFilterEditsController()->FindHelper(ClassOf<TkxMaskEditProperties>());
  ASSERT_EQ(helperClass, ClassOf<TkxFilterMaskEditHelper>());
  TkxFilterMaskEditHelper helper;
  EXPECT_EQ(helper.GetFilterEditorClass(), ClassOf<TkxMaskEdit>());
  EXPECT_EQ(TkxMaskEditProperties(nullptr).GetEditClass(), ClassOf<TkxMaskEdit>());

  const TkxValueTypeClass textType = ValueTypeClassOf<TkxStringValueType>();
  // Turns the operator bit set into an ascending list of bit numbers, so a failed comparison
  // prints which operators are extra or absent. Bits from 40 on are not looked at; the highest
  // number expected is 14.
  auto ordinals = [](TkxFilterOperators Operators) {
    std::vector<Integer> result;
    for (Integer i = 0; i < 40; ++i) {
      if (Operators & FilterOperatorBit(i)) result.push_back(i);
    }
    return result;
  };
  struct Case {
    std::string mask;
    bool extended;
    std::vector<Integer> ordinals;
  };
  // A mask takes operators 7 and 8 away, and extended adds 11 to 14; the two do not influence each
  // other, so the third row has both effects: 1 to 6, 9, 10 and 11 to 14.
  const Case cases[] = {
      {"", false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"000", false, {1, 2, 3, 4, 5, 6, 9, 10}},
      {"000", true, {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}},
      {"", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
  };
  for (const Case& c : cases) {
    TkxMaskEditProperties properties(nullptr);
    properties.SetEditMask(c.mask);
    EXPECT_EQ(ordinals(helper.GetSupportedFilterOperators(&properties, textType, c.extended)), c.ordinals)
        << c.mask << c.extended;
  }
  // The column's AutoSelect is false in both turns. The filter's ends up true without a mask and
  // false with one, while the mask itself is taken over as it is.
  for (const std::string mask : {"", "000"}) {
    TkxMaskEditProperties column(nullptr), filter(nullptr);
    column.SetAutoSelect(false);
    column.SetEditMask(mask);
    helper.InitializeProperties(&filter, &column, false);
    EXPECT_EQ(filter.AutoSelect(), mask.empty()) << mask;
    EXPECT_EQ(filter.EditMask(), mask);
  }
}

// After each change the text must still be the beginning of some match, and what cannot follow is
// cut or refused. With (0?[1-9]|1[012]) the 3 after a 1 is refused, and the 1 stays as a complete
// month. With a?bc, deleting the b of "abc" leaves "ac", where c cannot follow a, so "a" remains;
// deleting the a leaves "bc", a full match. A letter takes the case of the expression: ABC becomes
// abc.
TEST_F(MaskEditTest, RegularExpressionKeystrokeScripts) {
  struct Case {
    const char* name;
    std::string mask;
    std::vector<Step> script;
    std::string text;
    int beeps;
    bool complete;
  };
  const Case cases[] = {
      {"a digit that cannot follow is refused with a beep", "(0?[1-9]|1[012])", {Type("13")}, "1", 1, true},
      {"two digits make a complete month", "(0?[1-9]|1[012])", {Type("12")}, "12", 0, true},
      {"a month needs its digit", "(0?[1-9]|1[012])", {Type("0")}, "0", 0, false},
      {"deleting in the middle cuts what cannot follow", "a?bc", {Type("abc"), Key(VK_HOME), Key(VK_RIGHT),
       Key(VK_DELETE)}, "a", 0, false},
      {"deleting what leaves a fitting rest keeps it", "a?bc", {Type("abc"), Key(VK_HOME), Key(VK_DELETE)}, "bc", 0,
       true},
      {"backspace in the middle cuts what cannot follow", "a?bc", {Type("abc"), Key(VK_LEFT), Key(VK_BACK)}, "a", 0,
       false},
      {"typing in the middle cuts what cannot follow", "\\d(x\\d)?", {Type("1x2"), Key(VK_HOME), Type("3")}, "3", 0,
       true},
      {"a selection typed over", "\\d\\d\\d", {Type("123"), Select(1, 1), Type("5")}, "153", 0, true},
      {"letters case-insensitively", "abc", {Type("ABC")}, "abc", 0, true},
      // A cut with nothing selected took the digit before the caret ("12456").
      {"a cut with nothing selected changes nothing", "\\d+", {Type("123456"), Select(3, 0), Key('X', kCtrl)},
       "123456", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HookedMaskEdit* edit = NewEdit(c.mask, emkRegExpr);
    edit->ActiveProperties()->SetBeepOnError(true);
    Focus(edit);
    beeps_ = 0;
    Play(edit, c.script);
    EXPECT_EQ(edit->GetDisplayedText(), c.text);
    EXPECT_EQ(beeps_, c.beeps);
    EXPECT_EQ(edit->Mode()->IsFullValidText(c.text), c.complete);
    delete form_;
  }
}

TEST_F(MaskEditTest, RegularExpressionValidation) {
  HookedMaskEdit* edit = NewEdit("");
  TkxCustomMaskEditProperties* properties = edit->ActiveProperties();
  properties->SetMaskKind(emkRegExpr);
  properties->SetEditMask("\\d\\d:\\d\\d");
  TkxMaskEditCustomMode* mode = edit->Mode();
  EXPECT_TRUE(mode->IsFullValidText("")) << "an empty text is valid";
  EXPECT_TRUE(mode->IsFullValidText("12:34"));
  EXPECT_FALSE(mode->IsFullValidText("12:3"));
  EXPECT_FALSE(mode->IsFullValidText("12:3x"));
  // This loosens the rule from a full match to the beginning of one: "12:3" could still grow into
  // a match, "12:3x" could not.
  properties->SetIgnoreMaskBlank(true);
  EXPECT_TRUE(mode->IsFullValidText("12:3")) << "the beginning of a match";
  EXPECT_FALSE(mode->IsFullValidText("12:3x"));
}

TEST_F(MaskEditTest, AnInvalidExpressionRaisesWithOneLinePerErrorAndKeepsTheOldMask) {
  HookedMaskEdit* edit = NewEdit("");
  TkxCustomMaskEditProperties* properties = edit->ActiveProperties();
  properties->SetMaskKind(emkRegExpr);
  properties->SetEditMask("\\d+");
  try {
    properties->SetEditMask("(a|b");
    FAIL() << "no error";
  } catch (const EkxMaskEditError& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.rfind("Regular expression errors:\r\n", 0), 0u) << message;
    // The heading with its line end is 28 characters long, so the search begins on the error's own
    // line; a further line end there would mean more than one line.
    EXPECT_EQ(message.find("\r\n", 28), std::string::npos) << "one error, one line: " << message;
  }
  EXPECT_EQ(properties->EditMask(), "\\d+");
  EXPECT_EQ(edit->Mode()->EditMaskText(), "\\d+");
}

TEST_F(MaskEditTest, SwitchingTheKindClearsAClassicMaskUnlessTheNewMaskCameInTheSameUpdate) {
  HookedMaskEdit* edit = NewEdit("00:00");
  TkxCustomMaskEditProperties* properties = edit->ActiveProperties();
  // A classic mask means something else as an expression, so changing the kind alone empties it.
  // In the update below the new mask arrives together with the kind and is kept.
  properties->SetMaskKind(emkRegExpr);
  EXPECT_EQ(properties->EditMask(), "");
  EXPECT_FALSE(edit->IsMasked());
  EXPECT_EQ(edit->Mode()->GetModeKind(), emkRegExpr);

  properties->BeginUpdate();
  properties->SetMaskKind(emkStandard);
  properties->SetEditMask("000");
  properties->EndUpdate();
  EXPECT_EQ(properties->EditMask(), "000");
  EXPECT_EQ(edit->Mode()->GetModeKind(), emkStandard);
  EXPECT_EQ(edit->GetDisplayedText(), "   ") << "unfocused: the value with spaces for blanks";
}

TEST_F(MaskEditTest, AFailingKindSwitchLeavesNoMaskAndLaterChangesStillArrive) {
  HookedMaskEdit* edit = NewEdit("");
  TkxCustomMaskEditProperties* properties = edit->ActiveProperties();
  properties->BeginUpdate();
  properties->SetEditMask("(0?[1-9]");  // any text is a classic mask
  // As a classic mask the text is accepted; as an expression its open bracket makes it invalid.
  // Inside the update neither setter raises; the error comes out of EndUpdate.
  properties->SetMaskKind(emkRegExpr);
  EXPECT_THROW(properties->EndUpdate(), EkxMaskEditError);
  EXPECT_FALSE(edit->IsMasked());

  // Shows that the failed update was still closed: with the update left open, this mask would be
  // stored without reaching the editor.
  properties->SetEditMask("\\d");
  EXPECT_TRUE(edit->IsMasked());
  EXPECT_EQ(edit->Mode()->EditMaskText(), "\\d") << "the change reached the editor";
  Focus(edit);
  driver_->Type("x7");
  EXPECT_EQ(edit->GetDisplayedText(), "7");
}

TEST_F(MaskEditTest, TheFilterHelperTypesRegularExpressionsWithAutomaticLiterals) {
  TkxFilterMaskEditHelper helper;
  TkxMaskEditProperties column(nullptr), filter(nullptr);
  column.SetMaskKind(emkRegExpr);
  column.SetEditMask("\\d+");
  helper.InitializeProperties(&filter, &column, false);
  EXPECT_EQ(filter.MaskKind(), emkRegExprEx);
  EXPECT_EQ(filter.EditMask(), "\\d+");
  EXPECT_FALSE(filter.AutoSelect());
}

TEST_F(MaskEditTest, TheFormatControllersClassicDateMaskUnderThTH) {
  ScopedLocale locale("th-TH");
  TkxFormatController controller;
  HookedMaskEdit* edit = NewEdit(controller.ClassicDateMask);
  Focus(edit);
  driver_->Type("08122569");
  EXPECT_EQ(edit->GetDisplayedText(), "08/12/2569");
  EXPECT_TRUE(edit->Mode()->IsFullValidText(edit->GetDisplayedText()));
  EXPECT_EQ(edit->MaskedText(), "08/12/2569");
}

// Text the expression forces is filled in by the editor and treated as one with its neighbour.
// With \d\d:\d\d, 12 becomes "12:" at once; Left from 3 goes to 1, past the colon and the 2, Right
// from 1 goes to 3, and Backspace at 3 removes the colon with the 2. The prefix ID- is there
// before anything is typed and cannot be deleted; typing 7 over the selected "ID-42" gives "ID-7".
TEST_F(MaskEditTest, AutomaticLiteralKeystrokeScripts) {
  struct Case {
    const char* name;
    std::string mask;
    std::vector<Step> script;
    std::string text;
    Integer selStart;
    int beeps;
  };
  const Case cases[] = {
      {"the separator comes with the second digit", "\\d\\d:\\d\\d", {Type("12")}, "12:", 3, 0},
      {"and the rest follows", "\\d\\d:\\d\\d", {Type("1234")}, "12:34", 5, 0},
      {"Left from after the separator lands before the second digit", "\\d\\d:\\d\\d", {Type("12"), Key(VK_LEFT)},
       "12:", 1, 0},
      {"Right over the digit skips the separator", "\\d\\d:\\d\\d", {Type("123"), Key(VK_HOME), Key(VK_RIGHT),
       Key(VK_RIGHT)}, "12:3", 3, 0},
      {"Backspace after the separator takes the digit with it", "\\d\\d:\\d\\d", {Type("12"), Key(VK_BACK)}, "1", 1,
       0},
      {"a refused character beeps", "\\d\\d:\\d\\d", {Type("1x")}, "1", 1, 1},
      {"the prefix is the empty value", "'ID-'\\d\\d\\d", {Key(VK_END)}, "ID-", 3, 0},
      {"Backspace right after the prefix beeps and keeps it", "'ID-'\\d\\d\\d", {Key(VK_END), Key(VK_BACK)}, "ID-", 3,
       1},
      {"Delete before the prefix beeps and keeps it", "'ID-'\\d\\d\\d", {Key(VK_HOME), Key(VK_DELETE)}, "ID-", 0, 1},
      {"typing after the prefix", "'ID-'\\d\\d\\d", {Key(VK_END), Type("42")}, "ID-42", 5, 0},
      {"typing over a selection that covers the prefix keeps it", "'ID-'\\d\\d\\d",
       {Key(VK_END), Type("42"), Select(0, 5), Type("7")}, "ID-7", 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HookedMaskEdit* edit = NewEdit(c.mask, emkRegExprEx);
    edit->ActiveProperties()->SetBeepOnError(true);
    Focus(edit);
    beeps_ = 0;
    Play(edit, c.script);
    EXPECT_EQ(edit->GetDisplayedText(), c.text);
    EXPECT_EQ(edit->SelStart(), c.selStart);
    EXPECT_EQ(beeps_, c.beeps);
    delete form_;
  }
}

TEST_F(MaskEditTest, APasteKeepsTheAcceptedCharactersInOrderAndTheForcedPrefixAloneIsValid) {
  for (const TkxEditMaskKind kind : {emkRegExpr, emkRegExprEx}) {
    SCOPED_TRACE(int(kind));
    HookedMaskEdit* edit = NewEdit("'ID-'\\d\\d\\d", kind);
    Focus(edit);
    // Characters that do not fit are left out one by one and the rest keep their order: of
    // I9D-a1b2 the 9, a and b go. Under a classic mask the same call refuses the text as a whole.
    edit->SetSelText("I9D-a1b2");
    EXPECT_EQ(edit->GetDisplayedText(), "ID-12");
    // With automatic literals the prefix alone stands for the empty value, so "ID-" is valid and
    // "" is not; without them it is the other way round.
    EXPECT_EQ(edit->Mode()->IsFullValidText("ID-"), kind == emkRegExprEx);
    EXPECT_TRUE(edit->Mode()->IsFullValidText("ID-123"));
    EXPECT_EQ(edit->Mode()->IsFullValidText(""), kind == emkRegExpr);
    delete form_;
  }
}

TEST_F(MaskEditTest, TheFormatControllersSmartDateMaskCompletesAKeyword) {
  ScopedLocale locale("th-TH");
  TkxFormatController controller;
  HookedMaskEdit* edit = NewEdit(controller.DateRegExprMask, emkRegExprEx);
  Focus(edit);
  // Three letters are enough: the remaining "ay" is filled in as automatic literals, and the caret
  // is left behind them, so the +3 typed next continues the word.
  driver_->Type("tod");
  EXPECT_EQ(edit->GetDisplayedText(), "today");
  driver_->Type("+3");
  EXPECT_EQ(edit->GetDisplayedText(), "today+3");
  EXPECT_TRUE(edit->Mode()->IsFullValidText(edit->GetDisplayedText()));
}

TEST_F(MaskEditTest, ACutBlanksTheClassicPositionsAndCopiesThem) {
  HookedMaskEdit* edit = NewEdit("00:00;1;_");
  Focus(edit);
  driver_->Type("1234");
  // Cutting under a classic mask does not shorten the text: both positions turn into blanks and
  // the 34 stays where it is, behind the colon.
  edit->SetSelection(0, 2);
  edit->CutToClipboard();
  EXPECT_EQ(ClipboardText(nullptr), "12");
  EXPECT_EQ(edit->GetDisplayedText(), "__:34");
}

TEST_F(MaskEditTest, WhileMaskedTheInnerEditsRedrawIsSuspendedInsteadOfHooked) {
  for (const std::string mask : {"", "00"}) {
    SCOPED_TRACE(mask);
    HookedMaskEdit* edit = NewEdit(mask);
    HWND inner = edit->InnerEdit()->GetInnerControlOwnControl()->WindowHandle();
    ASSERT_TRUE(IsWindowVisible(inner));
    // WM_SETREDRAW with False takes the visible style off the window, which is why IsWindowVisible
    // can serve as the probe. The second call below has to give the style back, or the window
    // would stay unpainted.
    edit->HookInnerEditWndProc();
    EXPECT_EQ(bool(IsWindowVisible(inner)), mask.empty()) << "WM_SETREDRAW False only while masked";
    edit->UnhookInnerEditWndProc();
    EXPECT_TRUE(IsWindowVisible(inner));
    delete form_;
  }
}

TEST_F(MaskEditTest, UpDownAndLeftAtTheStartGoToTheHost) {
  HookedMaskEdit* edit = NewEdit("(000)");
  std::vector<Word> host;
  edit->OnAfterKeyDown = [&](TObject*, Word& Key, TShiftState) { host.push_back(Key); };
  Focus(edit);
  // After the 1 the caret is at 2, so the first Left is the editor's own and moves it to 1. No
  // editable position lies before that, so the second goes on to the host; Up goes there straight
  // away.
  driver_->Type("1");
  driver_->PressKey(VK_UP);
  driver_->PressKey(VK_LEFT);
  EXPECT_EQ(edit->SelStart(), 1);
  driver_->PressKey(VK_LEFT);
  EXPECT_EQ(host, (std::vector<Word>{VK_UP, VK_LEFT})) << "the second Left starts at the first editable position";
  EXPECT_EQ(edit->GetDisplayedText(), "(1__)");
}

// Mouse and entering: which mode calls each makes, and what a person then sees selected.
TEST_F(MaskEditTest, MouseAndEnteringReachTheModeOnlyWhileMasked) {
  enum class Act { kClick, kDrag, kDoubleClick, kEnter };
  struct Case {
    const char* name;
    std::string mask;
    Act act;
    bool autoSelect;
    std::string call;  // a mode call the action makes (or, with made False, does not make)
    bool made;
    Integer selStart, selLength;  // -1: the selection is the text edit's own business
  };
  const Case cases[] = {
      {"a click widens the caret to the overwrite block", "00:00;1;_", Act::kClick, true, "sync selection", true, 0,
       1},
      {"a drag syncs with Shift held for the call", "00:00;1;_", Act::kDrag, true, "sync selection, shift", true, 0,
       5},
      {"a click is no drag", "00:00;1;_", Act::kClick, true, "sync selection, shift", false, 0, 1},
      {"a double click asks the mode to select", "00:00;1;_", Act::kDoubleClick, true, "double click select", true,
       -1, -1},
      {"entering with AutoSelect asks the mode to select", "00:00;1;_", Act::kEnter, true, "double click select",
       true, 0, 5},
      {"entering without AutoSelect does not", "00:00;1;_", Act::kEnter, false, "double click select", false, -1, -1},
      {"no mask: a click reaches no mode", "", Act::kClick, true, "", false, 0, 0},
      {"no mask: a drag reaches no mode", "", Act::kDrag, true, "", false, 0, 4},
      {"no mask: a double click reaches no mode", "", Act::kDoubleClick, true, "", false, -1, -1},
      {"no mask: entering reaches no mode", "", Act::kEnter, true, "", false, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form_ = NewForm("");
    auto* edit = new LoggedMaskEdit(form_);
    edit->SetParent(form_);
    edit->SetBounds(10, 10, 150, 21);
    other_ = new TkxCustomMaskEdit(form_);
    other_->SetParent(form_);
    other_->SetBounds(10, 50, 150, 21);
    edit->ActiveProperties()->SetEditMask(c.mask);
    edit->ActiveProperties()->SetAutoSelect(c.autoSelect);
    if (c.mask.empty()) edit->SetText("1234");
    driver_->Settle();
    // The caret starts at 3, so a click at the left edge visibly moves it to 0. For kEnter the
    // editor is left without the focus, because gaining it is the act itself.
    if (c.act != Act::kEnter) {
      Focus(edit);
      if (!c.mask.empty()) driver_->Type("1234");
      edit->SetSelection(3, 0);
    }
    TWinControl* inner = edit->InnerEdit()->GetInnerControlOwnControl();
    // Drops what the preparation logged, so that the entries below come from the act.
    edit->log.clear();
    switch (c.act) {
      case Act::kClick: driver_->ClickAt(inner, TPoint{2, 5}); break;
      case Act::kDrag:
        driver_->PressMouse(inner, TPoint{2, 5});
        // The drag ends just inside the right edge, past the end of the text, so the whole of it
        // is selected: 5 characters under the mask, 4 without.
        driver_->MoveMouseTo(inner, TPoint{inner->Width() - 2, 5});
        driver_->ReleaseMouse();
        break;
      case Act::kDoubleClick: driver_->DoubleClick(inner); break;
      case Act::kEnter: Focus(edit); break;
    }
    driver_->Settle();
    if (c.mask.empty()) {
      EXPECT_EQ(edit->log, std::vector<std::string>{});
    } else {
      EXPECT_EQ(std::count(edit->log.begin(), edit->log.end(), c.call) > 0, c.made);
    }
    EXPECT_FALSE(edit->ShiftHeld()) << "the drag's Shift is restored after the call";
    if (c.selStart >= 0) {
      EXPECT_EQ(edit->SelStart(), c.selStart);
      EXPECT_EQ(edit->SelLength(), c.selLength);
    }
    delete form_;
  }
}

TEST_F(MaskEditTest, AMaskAppliedWhileLoadingShapesTheTextOnceLoaded) {
  form_ = NewForm("");
  auto* edit = new LoggedMaskEdit(form_);
  edit->SetParent(form_);
  edit->SetBounds(10, 10, 150, 21);
  std::vector<std::string> changes;
  edit->ActiveProperties()->OnChange = [&](TObject*) { changes.push_back(edit->GetDisplayedText()); };
  // Plays the part of the form reader: while this state is set the editor keeps the mask and the
  // text without fitting one to the other, since an image may name its properties in an order
  // where the two do not yet belong together.
  edit->IncludeState(csLoading);
  edit->ActiveProperties()->SetEditMask("00:00;1;_");
  edit->SetText("1234");
  EXPECT_EQ(edit->GetDisplayedText(), "1234") << "read as stored while loading";
  changes.clear();
  edit->Loaded();
  EXPECT_FALSE(edit->ComponentState().Contains(csLoading));
  EXPECT_EQ(edit->GetDisplayedText(), "12:34");
  EXPECT_EQ(VarToStr(edit->GetEditValue()), "12:34");
  EXPECT_LE(changes.size(), 1u) << "the re-applied text raises at most one change";
  delete form_;
}

TEST_F(MaskEditTest, AMaskAppliedWithoutAnInnerEditGivesTheEmptyValue) {
  HookedMaskEdit* edit = NewEdit("");
  // The editor outlives its inner window here, so a mask set afterwards has no text to read and
  // has to form the value from the mask alone: two blanks, the colon, two blanks.
  delete edit->InnerEdit()->GetInnerControlOwnControl();
  ASSERT_TRUE(edit->IsInnerEditUnavailable());
  edit->ActiveProperties()->SetEditMask("00:00;1;_");
  EXPECT_EQ(VarToStr(edit->GetEditValue()), "  :  ");
  delete form_;
}

// Setting the value and undoing pass the text to the mode only when the editor agrees.
TEST_F(MaskEditTest, AValueSetAndAnUndoSyncTheModeWhenTheEditorAgrees) {
  for (const bool canSync : {true, false}) {
    SCOPED_TRACE(canSync);
    form_ = NewForm("");
    auto* edit = new LoggedMaskEdit(form_);
    edit->SetParent(form_);
    edit->SetBounds(10, 10, 150, 21);
    edit->ActiveProperties()->SetEditMask("00:00;1;_");
    edit->canSync = canSync;
    Focus(edit);
    const auto syncs = [&](const std::string& Text) {
      return std::count(edit->log.begin(), edit->log.end(), "sync with " + Text);
    };
    edit->log.clear();
    // The editor shows the new value in both turns; what depends on canSync is whether the mode
    // hears of it.
    edit->AssignEditValue(Variant(std::string("12:34")));
    EXPECT_EQ(edit->GetDisplayedText(), "12:34");
    EXPECT_EQ(syncs("12:34"), canSync ? 1 : 0);

    driver_->Type("9");
    // A caret without the overwrite block, as the mode never leaves it: the sync puts it back.
    edit->SetSelLengthInternally(0);
    edit->log.clear();
    // SendMessageA returns after the window has handled the undo, so the log can be read at once.
    // With a sync the mode widens the caret to one character again; without it the length of 0
    // stays.
    SendMessageA(edit->InnerEdit()->GetInnerControlOwnControl()->WindowHandle(), WM_UNDO, 0, 0);
    EXPECT_EQ(syncs(edit->GetDisplayedText()), canSync ? 1 : 0);
    EXPECT_EQ(edit->SelLength(), canSync ? 1 : 0);
    delete form_;
  }
}

}  // namespace

namespace {

// A classic mask of "c" positions takes any byte; the edit's command characters are no bytes of
// the value: Ctrl+Z is Undo (the mask's steps leave nothing to undo) and Ctrl+A selects the text.
TEST_F(MaskEditTest, ControlCharactersAreTheEditsCommandsNotText) {
  HookedMaskEdit* edit = NewEdit("cccc");
  Focus(edit);
  driver_->Type("ab");
  int undos = 0;
  TWinControl* inner = edit->InnerEdit()->GetInnerControlOwnControl();
  // The inner window's procedure is wrapped to count WM_UNDO, and each message is passed on so
  // that the edit works as usual. The wrapper refers to locals of this test, so the original has
  // to be put back before they are gone.
  const TWndMethod original = inner->WindowProc;
  inner->WindowProc = [&](TMessage& Message) {
    if (Message.Msg == WM_UNDO) ++undos;
    original(Message);
  };
  driver_->PressKey('Z', {ssCtrl});
  EXPECT_EQ(undos, 1) << "Ctrl+Z reached the edit as Undo";
  // Ctrl+Q sends a control character that is no command of the edit, so a mask open to any byte
  // would take it if it were not held back.
  driver_->PressKey('Q', {ssCtrl});
  EXPECT_EQ(edit->GetDisplayedText(), "ab__") << "no control byte entered the value";
  driver_->PressKey('A', {ssCtrl});
  EXPECT_EQ(edit->SelStart(), 0);
  EXPECT_EQ(edit->SelLength(), 4) << "Ctrl+A selected the whole text";
  inner->WindowProc = original;
}

}  // namespace
