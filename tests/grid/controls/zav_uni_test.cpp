// The wide-text window layer under the one-line wide edit: text code page 874 lacks kept through
// the window, the caption holder while there is no window, typed characters reaching the key
// handlers as 255 and the window as themselves, input-method results, and one change
// notification for the same text set twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/controls/zav_uni.h"
#include "platform/shims/libraries/input_method.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/input/window_input.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// e acute, a CJK ideograph and a character outside the basic plane.
const std::u16string kOutside = u"\u00E9\u4E2D\U0001F600";

class ZavUniTest : public uitest::UiTest {
 protected:
  TZavUniEdit* NewEdit(bool show = true) {
    TForm* form = NewForm("UniForm" + std::to_string(++forms_), false);
    form->SetBounds(0, 0, 300, 200);
    auto* edit = new TZavUniEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 150, 24);
    edit->OnKeyPress = [this](TObject*, char& Key) { keys_.push_back(static_cast<unsigned char>(Key)); };
    edit->OnChange = [this](TObject*) { ++changes_; };
    if (show) {
      form->Show();
      edit->SetFocus();
      driver_->Settle();
    }
    return edit;
  }

  std::vector<int> keys_;
  int changes_ = 0;

 private:
  Integer forms_ = 0;
};

TEST_F(ZavUniTest, AWideEditKeepsTextOutsideTheCodePage) {
  TZavUniEdit* edit = NewEdit();
  EXPECT_NE(IsWindowUnicode(edit->Handle()), FALSE);
  EXPECT_NE(GetPropA(edit->Handle(), reinterpret_cast<const char*>(std::uintptr_t(TrapAtom()))), nullptr);
  edit->SetText(kOutside);
  EXPECT_EQ(edit->Text(), kOutside);
  // The class library's own 8-bit reading goes through the window: the code page's form.
  EXPECT_EQ(edit->TCustomEdit::Text(), "???");
}

TEST_F(ZavUniTest, TheSameTextSetTwiceNotifiesOnce) {
  TZavUniEdit* edit = NewEdit();
  edit->SetText(kOutside);
  const int once = changes_;
  EXPECT_GT(once, 0);
  edit->SetText(kOutside);
  EXPECT_EQ(changes_, once);
}

TEST_F(ZavUniTest, ATypedCharacterAboveFFReachesTheKeyHandlersAs255AndTheWindowAsItself) {
  TZavUniEdit* edit = NewEdit();
  user::TypeText(u"\u4E2Dx\u00E9");
  driver_->Settle();
  EXPECT_EQ(edit->Text(), u"\u4E2Dx\u00E9");
  ASSERT_FALSE(keys_.empty());
  for (int key : keys_) EXPECT_TRUE(key == 255 || key == 'x' || key == 0xE9) << key;
  EXPECT_EQ(keys_.front(), 255);
  EXPECT_EQ(keys_.back(), 0xE9);   // below 256: the key handlers see the character itself
}

TEST_F(ZavUniTest, AKeyHandlerRefusingTheCharacterKeepsItFromTheWindow) {
  TZavUniEdit* edit = NewEdit();
  edit->OnKeyPress = [](TObject*, char& Key) {
    if (static_cast<unsigned char>(Key) == 255) Key = '\0';
  };
  user::TypeText(u"a\u4E2Db");
  driver_->Settle();
  EXPECT_EQ(edit->Text(), u"ab");
}

TEST_F(ZavUniTest, AFinishedCompositionArrivesUnitByUnit) {
  TZavUniEdit* edit = NewEdit();
  ASSERT_TRUE(ime::SetImeResultString(edit->Handle(), kOutside));
  SendMessageW(edit->Handle(), WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
  EXPECT_EQ(edit->Text(), kOutside);
}

TEST_F(ZavUniTest, TheCaptionHolderKeepsTheTextWhileThereIsNoWindow) {
  TZavUniEdit* edit = NewEdit(false);
  ASSERT_FALSE(edit->HandleAllocated());
  edit->SetText(kOutside);
  EXPECT_EQ(edit->Text(), kOutside);
  EXPECT_EQ(GetWideCaptionHolder(edit, u"")->WideCaption, kOutside);
  EXPECT_EQ(edit->Text(), GetWideText(edit));
  // The window takes the held text, and gives it back when it is destroyed.
  HWND window = edit->Handle();
  EXPECT_EQ(edit->Text(), kOutside);
  edit->SetText(u"\u4E2D");
  edit->RecreateWnd();
  EXPECT_NE(edit->Handle(), window);
  EXPECT_EQ(edit->Text(), u"\u4E2D");
}

}  // namespace
