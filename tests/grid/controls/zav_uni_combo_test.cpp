// The wide-text combo box: items and text code page 874 lacks kept through the wide window, the
// edit part's character rules (the stash, the hook, Return and Escape on a dropped list, input-
// method results), and a new selection's text and events.  Its flat look is tested with the 8-bit
// combo's in flat_combo_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/controls/zav_uni_combo.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/shims/libraries/input_method.h"
#include "platform/ui/graphics/colors.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/input/window_input.h"
#include "platform/window_classes/standard_controls/combo_box_window.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// e acute, a CJK ideograph and a character outside the basic plane.
const std::u16string kOutside = u"\u00E9\u4E2D\U0001F600";
constexpr COLORREF kParentColor = RGB(0, 128, 0);

// Records what its edit part's character hook sees.
class TLoggingCombo : public TPSGUniComboBox {
 public:
  using TPSGUniComboBox::TPSGUniComboBox;
  std::vector<WPARAM> hooked;

 protected:
  void EditCharHook(TMessage& Message) override { hooked.push_back(Message.WParam); }
};

class ZavUniComboTest : public uitest::UiTest {
 protected:
  TLoggingCombo* NewCombo(bool show = true) {
    form_ = NewForm("ComboForm" + std::to_string(++forms_), false);
    form_->SetBounds(0, 0, 300, 200);
    form_->SetColor(TColor(kParentColor));
    auto* combo = new TLoggingCombo(form_);
    combo->SetParent(form_);
    combo->SetBounds(10, 10, 120, 24);
    combo->OnKeyPress = [this](TObject*, char& Key) { log_.push_back("key " + std::to_string(Byte(Key))); };
    combo->OnClick = [this, combo](TObject*) { log_.push_back("click"); clickText_ = combo->Text(); };
    combo->OnChange = [this](TObject*) { log_.push_back("change"); };
    if (show) {
      form_->Show();
      combo->SetFocus();
      driver_->Settle();
    }
    return combo;
  }

  TForm* form_ = nullptr;
  std::vector<std::string> log_;
  std::u16string clickText_;

 private:
  Integer forms_ = 0;
};

TEST_F(ZavUniComboTest, ItemsAndTextKeepCharactersOutsideTheCodePage) {
  TLoggingCombo* combo = NewCombo();
  ASSERT_NE(IsWindowUnicode(combo->Handle()), FALSE);
  ASSERT_NE(IsWindowUnicode(combo->EditHandle()), FALSE);
  ASSERT_NE(IsWindowUnicode(combo->ListHandle()), FALSE);
  combo->Items()->Add(u"abc");
  combo->Items()->Add(kOutside);
  combo->Items()->Insert(0, u"\u4E00");
  EXPECT_EQ(combo->Items()->Count(), 3);
  EXPECT_EQ(combo->Items()->Strings(0), u"\u4E00");
  EXPECT_EQ(combo->Items()->Strings(2), kOutside);
  EXPECT_EQ(combo->AnsiItems()->Strings(2), "???");   // the class library's 8-bit view
  EXPECT_EQ(combo->Items()->IndexOf(u"ABC"), 1) << "the window finds without case";
  EXPECT_EQ(combo->Items()->IndexOf(kOutside), 2);
  combo->SetText(kOutside + u"x");
  EXPECT_EQ(combo->Text(), kOutside + u"x");
  // Clearing keeps the text the edit part shows.
  combo->Items()->Clear();
  EXPECT_EQ(combo->Items()->Count(), 0);
  EXPECT_EQ(combo->Text(), kOutside + u"x");
}

// Items added to a combo without a parent (so without a window), and those of a window recreated
// by a new style, keep their characters, objects and the item index.
TEST_F(ZavUniComboTest, ItemsWaitWideWhileThereIsNoWindow) {
  TLoggingCombo* combo = NewCombo(false);
  combo->SetParent(nullptr);
  TObject object;
  combo->Items()->Add(u"a\u4E2D");
  combo->Items()->InsertObject(0, kOutside, &object);
  combo->Items()->Add(u"gone");
  combo->Items()->Delete(2);
  EXPECT_THROW(combo->Items()->Strings(2), EListError);
  combo->SetItemIndex(1);
  EXPECT_EQ(combo->Items()->IndexOf(u"A\u4E2D"), 1);
  ASSERT_FALSE(combo->HandleAllocated());
  combo->SetParent(form_);
  form_->Show();
  driver_->Settle();
  ASSERT_TRUE(combo->HandleAllocated());
  EXPECT_EQ(combo->Items()->Count(), 2);
  EXPECT_EQ(combo->Items()->Strings(0), kOutside);
  EXPECT_EQ(combo->Items()->Objects(0), &object);
  EXPECT_EQ(combo->ItemIndex(), 1);
  combo->SetItemIndex(0);
  combo->SetStyle(csDropDownList);   // recreates the window
  EXPECT_EQ(combo->Items()->Strings(0), kOutside);
  EXPECT_EQ(combo->Items()->Strings(1), u"a\u4E2D");
  EXPECT_EQ(combo->Items()->Objects(0), &object);
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->AnsiItems()->Count(), 2) << "no 8-bit copy added on top";
}

// A window recreated by Sorted puts its items back into the new list without emptying the new
// edit part: the text typed or read from a form stays.  It was lost.
TEST_F(ZavUniComboTest, ARecreatedWindowKeepsTheTextOfItsEditPart) {
  TLoggingCombo* combo = NewCombo();
  combo->Items()->Add(u"b");
  combo->Items()->Add(u"a");
  combo->SetText(kOutside);
  combo->SetSorted(true);   // recreates the window
  ASSERT_TRUE(combo->HandleAllocated());
  EXPECT_EQ(combo->Items()->Strings(0), u"a");
  EXPECT_EQ(combo->Text(), kOutside);
}

TEST_F(ZavUniComboTest, ATypedCharacterAboveFFPassesTheHookAndKeyHandlersAs255AndReachesTheEditAsItself) {
  TLoggingCombo* combo = NewCombo();
  user::TypeText(u"\u4E2Dx\u00E9");
  driver_->Settle();
  EXPECT_EQ(combo->Text(), u"\u4E2Dx\u00E9");
  EXPECT_EQ(combo->hooked, (std::vector<WPARAM>{(0x4E2D << 16) | 0xFF, 'x', 0xE9}));
  EXPECT_EQ(log_, (std::vector<std::string>{"key 255", "change", "key 120", "change", "key 233", "change"}));
}

TEST_F(ZavUniComboTest, AKeyHandlerRefusingACharacterKeepsItFromTheEdit) {
  TLoggingCombo* combo = NewCombo();
  combo->OnKeyPress = [](TObject*, char& Key) {
    if (Byte(Key) == 255) Key = '\0';
  };
  user::TypeText(u"a\u4E2Db");
  driver_->Settle();
  EXPECT_EQ(combo->Text(), u"ab");
}

TEST_F(ZavUniComboTest, ReturnOrEscapeWhileDroppedDownOnlyClosesTheList) {
  for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
    SCOPED_TRACE(key);
    TLoggingCombo* combo = NewCombo();
    combo->SetText(u"\u4E2D");
    combo->SetDroppedDown(true);
    ASSERT_TRUE(combo->DroppedDown());
    log_.clear();
    SendMessageW(combo->EditHandle(), WM_CHAR, key, 1);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), u"\u4E2D");
    EXPECT_EQ(log_, (std::vector<std::string>{"key " + std::to_string(key)})) << "the key handlers saw it first";
    // Closed, the character goes on to the edit part (which ignores it) and the list stays closed.
    SendMessageW(combo->EditHandle(), WM_CHAR, key, 1);
    EXPECT_FALSE(combo->DroppedDown());
  }
}

TEST_F(ZavUniComboTest, AFinishedCompositionInTheEditPartArrivesUnitByUnit) {
  TLoggingCombo* combo = NewCombo();
  ASSERT_TRUE(ime::SetImeResultString(combo->EditHandle(), kOutside));
  SendMessageW(combo->EditHandle(), WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
  EXPECT_EQ(combo->Text(), kOutside);
  EXPECT_EQ(combo->hooked.size(), kOutside.size());
}

TEST_F(ZavUniComboTest, ANewSelectionShowsTheWideItemThenClicksAndChanges) {
  TLoggingCombo* combo = NewCombo();
  combo->Items()->Add(u"first");
  combo->Items()->Add(kOutside);
  combo->SetItemIndex(0);
  log_.clear();
  driver_->PressKey(VK_DOWN);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), kOutside);
  EXPECT_EQ(clickText_, kOutside) << "the text is set before Click";
  EXPECT_EQ(log_, (std::vector<std::string>{"click", "change"}));
}

}  // namespace
