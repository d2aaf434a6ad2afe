// An edit's input method mode: what each mode does to the edit window's input context when the
// focus arrives (and at once while the edit has it), and what the display is told.
#include <string>

#include "platform/shims/libraries/input_method.h"
#include "platform/ui/edit/edit.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

constexpr DWORD kLeftAlone = 0xFFFF;   // the conversion mode the context had before

// plain_ keeps its default mode and holds the focus while edit_ is prepared, so that giving edit_
// the focus is a real arrival. Both edits have form_ as owner and parent.
class EditImeTest : public UiTest {
 protected:
  void SetUp() override {
    form_ = NewForm("ImeForm");
    plain_ = NewImeEdit(10);
    edit_ = NewImeEdit(40);
    driver_->Settle();
  }
  TEdit* NewImeEdit(Integer top) {
    auto* edit = new TEdit(form_);
    edit->SetParent(form_);
    edit->SetBounds(10, top, 100, 21);
    return edit;
  }
  // The edit's context closed and in a mode no TImeMode gives, before the focus arrives.
  void Prepare() {
    // The imDisable case leaves the window with no context, so it gets one back first; otherwise
    // ImmGetContext would give null in the case that follows.
    ime::RestoreContext(edit_->Handle());
    HIMC context = ImmGetContext(edit_->Handle());
    ASSERT_NE(context, nullptr);
    ImmSetOpenStatus(context, FALSE);
    ImmSetConversionStatus(context, kLeftAlone, 0);
  }

  TForm* form_ = nullptr;
  TEdit* plain_ = nullptr;
  TEdit* edit_ = nullptr;
};

TEST_F(EditImeTest, EachModeSetsTheWindowsContextWhenTheFocusArrives) {
  // open is checked against both the display and the context's own status. conversion is compared
  // only where hasContext is true, so the 0 of imDisable is a filler.
  struct Case {
    TImeMode mode;
    bool hasContext;
    bool open;
    DWORD conversion;
  };
  const Case cases[] = {
      {imDisable, false, false, 0},
      {imClose, true, false, kLeftAlone},
      {imOpen, true, true, kLeftAlone},
      {imDontCare, true, false, kLeftAlone},
      {imSAlpha, true, true, IME_CMODE_ALPHANUMERIC},
      {imAlpha, true, true, IME_CMODE_ALPHANUMERIC | IME_CMODE_FULLSHAPE},
      {imHira, true, true, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE},
      {imSKata, true, true, IME_CMODE_NATIVE | IME_CMODE_KATAKANA},
      {imKata, true, true, IME_CMODE_NATIVE | IME_CMODE_KATAKANA | IME_CMODE_FULLSHAPE},
      {imSHanguel, true, true, IME_CMODE_NATIVE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode));
    // From the second case on, edit_ still has the focus from the case before, and a mode set then
    // would apply at once instead of waiting for SetFocus.
    plain_->SetFocus();
    EXPECT_TRUE(ime::TextInputOpen()) << "a plain edit's context is open";
    edit_->SetImeMode(imDontCare);
    Prepare();
    edit_->SetImeMode(c.mode);
    // Prepare closed the context of edit_, yet the display still follows plain_, which has the
    // focus.
    EXPECT_TRUE(ime::TextInputOpen()) << "nothing applies before the focus arrives";
    edit_->SetFocus();
    HIMC context = ImmGetContext(edit_->Handle());
    ASSERT_EQ(context != nullptr, c.hasContext);
    EXPECT_EQ(ime::TextInputOpen(), c.open);
    if (context == nullptr) continue;
    EXPECT_EQ(ImmGetOpenStatus(context) != FALSE, c.open);
    DWORD conversion = 0;
    ASSERT_TRUE(ImmGetConversionStatus(context, &conversion, nullptr));
    // imClose and imDontCare must leave the 0xFFFF that Prepare set, while imSHanguel must replace
    // it with IME_CMODE_NATIVE alone.
    EXPECT_EQ(conversion, c.conversion);
  }
}

TEST_F(EditImeTest, AModeSetWhileTheEditHasTheFocusAppliesAtOnce) {
  edit_->SetFocus();
  EXPECT_TRUE(ime::TextInputOpen());
  edit_->SetImeMode(imDisable);
  EXPECT_EQ(ImmGetContext(edit_->Handle()), nullptr);
  EXPECT_FALSE(ime::TextInputOpen());

  // Coming from imDisable, imOpen has to do two things: give the window its context back and open
  // it.
  edit_->SetImeMode(imOpen);
  EXPECT_NE(ImmGetContext(edit_->Handle()), nullptr) << "the window has its own context back";
  EXPECT_TRUE(ime::TextInputOpen());

  edit_->SetImeMode(imClose);
  EXPECT_FALSE(ime::TextInputOpen());
  plain_->SetFocus();
  EXPECT_TRUE(ime::TextInputOpen()) << "the next window's open context";
  EXPECT_FALSE(ImmGetOpenStatus(ImmGetContext(edit_->Handle()))) << "the edit's own context stays closed";
}

}  // namespace
}  // namespace uitest
