// The hyperlink edit: the prefix rule, when each UsePrefix mode adds it, the three ways to open a
// link (start key, double click, single click), start handlers instead of the shell, Thai links
// reaching the opener in UTF-8, and what a form image holds of AutoComplete and Prefix.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/hyperlink_edit/kx_hyperlink_edit.h"
#include "controls/foundation/controls/kx_controls_unit.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/units.h"
#include "platform/shims/shell/shell_execute.h"
#include "platform/ui/forms/form.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Replaces the shell launcher with one that records verb and text in opened_, so that no link is
// really opened and a test can read what would have been. The tests act on an edit through keys,
// mouse or StartLink and then compare the list. The launcher captures the fixture, so the
// destructor puts the earlier one back before the fixture is gone. NewEdit gives each edit the
// name E, which a form can hold just once at a time.
class HyperLinkEditTest : public UiTest {
 protected:
  HyperLinkEditTest() {
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    before_ = SetShellLauncher([this](const std::string& Verb, const std::string& Text) {
      opened_.push_back(Verb + " " + Text);
      // ShellExecute reports success with a value above 32, so 42 stands for a link that opened.
      return std::intptr_t{42};
    });
  }
  ~HyperLinkEditTest() override { SetShellLauncher(before_); }

  TkxHyperLinkEdit* NewEdit(const std::string& Text = "") {
    auto* edit = new TkxHyperLinkEdit(form_);
    edit->SetName("E");
    edit->SetParent(form_);
    edit->SetBounds(8, 8, 200, 21);
    edit->SetText(Text);
    return edit;
  }
  TPoint Inside(TkxHyperLinkEdit* Edit) {
    const TRect& r = Edit->GetViewInfo()->ClientRect;
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }

  TForm* form_;
  TShellLauncher before_;
  std::vector<std::string> opened_;
};

TEST_F(HyperLinkEditTest, AddPrefixPutsThePrefixInFrontOnce) {
  TkxHyperLinkEditProperties p(nullptr);
  EXPECT_EQ(p.Prefix(), "http://");
  // The text is trimmed, then the prefix is added unless the trimmed text already begins with
  // exactly it. A blank text stays empty instead of becoming a bare prefix, and an empty prefix
  // adds nothing.
  const struct {
    const char* prefix;
    const char* text;
    const char* result;
  } cases[] = {
      {"http://", "example.com", "http://example.com"},
      {"http://", "  example.com ", "http://example.com"},
      {"http://", "http://example.com", "http://example.com"},
      {"http://", "HTTP://example.com", "http://HTTP://example.com"},   // case-sensitive
      {"http://", "a/http://b", "http://a/http://b"},                   // the prefix in the middle
      {"http://", "   ", ""},
      {"", "example.com", "example.com"},
      {"mailto: ", "x@y.th", "mailto: x@y.th"},
  };
  for (const auto& c : cases) {
    p.SetPrefix(c.prefix);
    EXPECT_EQ(p.AddPrefix(c.text), c.result) << c.prefix << "|" << c.text;
  }
}

TEST_F(HyperLinkEditTest, TheUsePrefixModesOnValidationAndOnOpening) {
  const struct {
    TkxHyperLinkEditUsePrefix mode;
    const char* validated;   // the text after validation
    const char* opened;      // what the shell gets
  } cases[] = {
      {upAlways, "http://example.com", "OPEN http://example.com"},
      {upOnlyOnExecute, "example.com", "OPEN http://example.com"},
      {upNever, "example.com", "OPEN example.com"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    opened_.clear();
    TkxHyperLinkEdit* edit = NewEdit();
    edit->Properties()->SetUsePrefix(c.mode);
    edit->SetFocus();
    driver_->Type("example.com");
    ASSERT_TRUE(edit->ValidateInput(false));
    EXPECT_EQ(edit->Text(), c.validated);
    // Validation may have put the prefix in already (upAlways); the bare text is set again so that
    // opening has to add it by itself.
    edit->SetText("example.com");
    driver_->PressKey(VK_RETURN, TShiftState{ssCtrl});
    EXPECT_EQ(opened_, std::vector<std::string>{c.opened});
    // The edit stays on the form, so its name is given up before the next round's NewEdit uses E
    // again.
    edit->SetName("");
  }
}

TEST_F(HyperLinkEditTest, StartKeyDoubleClickAndSingleClickOpenTheLink) {
  TkxHyperLinkEdit* edit = NewEdit("example.com");
  driver_->Settle();
  driver_->ClickAt(edit, Inside(edit));
  EXPECT_TRUE(opened_.empty());
  driver_->DoubleClick(edit);
  EXPECT_EQ(opened_.size(), 1u);
  edit->Properties()->SetSingleClick(true);
  EXPECT_EQ(edit->Properties()->GetButtonsFeatureFlags() & 1, 1);
  // The pointer leaves and comes back so that the cursor is chosen under the new SingleClick
  // setting.
  driver_->MoveMouseTo(form_, TPoint{300, 100});
  driver_->MoveMouseTo(edit, Inside(edit));
  EXPECT_EQ(edit->Cursor(), crKxHandPoint);
  clock_.Advance(1000);   // no double click with the clicks before
  edit->SetSelection(0, 0);
  driver_->ClickAt(edit, Inside(edit));
  EXPECT_EQ(opened_.size(), 2u);
  edit->Properties()->SetStartKey(ShortCut(VK_F5, TShiftState{}));
  // Setting F5 replaces Ctrl+Enter instead of adding to it, so the count stays at 2 here.
  driver_->PressKey(VK_RETURN, TShiftState{ssCtrl});
  EXPECT_EQ(opened_.size(), 2u);
  driver_->PressKey(VK_F5);
  EXPECT_EQ(opened_.size(), 3u);
  EXPECT_EQ(opened_.back(), "OPEN http://example.com");
  driver_->MoveMouseTo(form_, TPoint{300, 100});
  EXPECT_EQ(edit->Cursor(), crDefault);
}

TEST_F(HyperLinkEditTest, AStartHandlerReplacesTheShellAndAnEmptyTextOpensNothing) {
  TkxHyperLinkEdit* edit = NewEdit("example.com");
  int started = 0;
  edit->Properties()->OnStartClick = NotifyEvent([&](TObject* Sender) {
    EXPECT_EQ(Sender, edit);
    ++started;
  });
  edit->StartLink();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(opened_.empty());
  // With the handler still in place the list would stay empty whatever the text, and the blank
  // text would prove nothing.
  edit->Properties()->OnStartClick = TNotifyEvent();
  edit->SetText("   ");
  edit->StartLink();
  EXPECT_TRUE(opened_.empty());
}

TEST_F(HyperLinkEditTest, AThaiAddressReachesTheOpenerInUtf8) {
  // The edit holds its text as CP874 bytes, while the string expected below is UTF-8, so the
  // conversion has to happen between StartLink and the launcher.
  TkxHyperLinkEdit* edit = NewEdit(std::string("ตัวอย่าง.ไทย/หน้า"_cp874));
  edit->StartLink();
  EXPECT_EQ(opened_, std::vector<std::string>{"OPEN http://ตัวอย่าง.ไทย/หน้า"});
}

TEST_F(HyperLinkEditTest, AutoCompleteIsNeverWrittenAndPrefixOnlyWhenNotTheDefault) {
  TkxHyperLinkEdit* edit = NewEdit();
  edit->Properties()->SetAutoComplete(false);
  // AutoComplete is kept through UsePrefix: false shows as upNever, which is what gets written and
  // what gives false again after reading.
  EXPECT_EQ(edit->Properties()->UsePrefix(), upNever);
  std::string written = FormImageText(form_);
  EXPECT_EQ(written.find("AutoComplete"), std::string::npos) << written;
  EXPECT_EQ(written.find("Properties.Prefix"), std::string::npos) << written;
  EXPECT_NE(written.find("UsePrefix = upNever"), std::string::npos) << written;
  int copies = 0;
  for (const char* prefix : {"ftp://", ""}) {
    edit->Properties()->SetPrefix(prefix);
    written = FormImageText(form_);
    EXPECT_NE(written.find(std::string("Properties.Prefix = '") + prefix + "'"), std::string::npos) << written;
    std::string copy = written;
    // The copy is renamed to G1, then G2, so that it does not share the name F with the form still
    // open. The 9 is the length of "object F:".
    copy.replace(copy.find("object F:"), 9, "object G" + std::to_string(++copies) + ":");
    auto* read = dynamic_cast<TkxHyperLinkEdit*>(ReadForm(copy)->FindComponent("E"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Properties()->Prefix(), prefix);
    EXPECT_FALSE(read->Properties()->AutoComplete());
  }
}

}  // namespace
}  // namespace uitest
