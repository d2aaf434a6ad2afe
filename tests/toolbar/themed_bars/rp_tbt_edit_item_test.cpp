// Themed edit items in a popup menu, edited through the keyboard and the mouse as a person would:
// what the item reports while and after editing, Tab, clicks elsewhere, the password character,
// and the box's height under themes that want it odd or even.
#include "toolbar/themed_bars/rp_tbt_edit_item.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/classes/type_info/property_table.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_input.h"
#include "platform/user/messages/timers.h"
#include "platform/user/system/system_parameters.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_edit.h"
#include "toolbar/themed_bars/rp_tbt_edit_viewer.h"
#include "toolbar/themed_bars/rp_tbt_item_viewer.h"
#include "toolbar/themes/default/rp_tbt_default_theme.h"
#include "toolbar/themes/rp_tbt_themes.h"
#include "toolbar/views/rp_tb_popup_placement.h"
#include "toolbar/views/rp_tb_popup_window.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

std::vector<std::function<void()>>* editScript = nullptr;
size_t editScriptNext = 0;

void RunEditScriptStep(HWND, UINT, UINT_PTR, DWORD) {
  if (editScript != nullptr && editScriptNext < editScript->size()) (*editScript)[editScriptNext++]();
}

constexpr UINT kEditStepMs = 500;

// A theme that wants even edit heights.
class EvenEditTheme : public TrpTBTDefaultTheme {
 public:
  using TrpTBTDefaultTheme::TrpTBTDefaultTheme;
  bool GetBoolMetric(Integer Index) override {
    return Index == EvenEditHeight || TrpTBTDefaultTheme::GetBoolMetric(Index);
  }
};

// A submenu whose popup is remembered.
class EditMenuRoot : public TrpTBTSubmenuItem {
 public:
  EditMenuRoot() : TrpTBTSubmenuItem(nullptr) {}
  TrpTBPopupWindow* CreatePopup(TrpTBView* UpperView, TrpTBItemViewer* UpperViewer, bool AsSubmenu, bool SelectFirst,
                                bool DesignMode, TPoint ScreenPoint, Byte Alignment) override {
    popup = TrpTBTSubmenuItem::CreatePopup(UpperView, UpperViewer, AsSubmenu, SelectFirst, DesignMode, ScreenPoint,
                                           Alignment);
    return popup;
  }
  TrpTBPopupWindow* popup = nullptr;
};

class ThemedEditTest : public uitest::UiTest {
 protected:
  ThemedEditTest() {
    SystemParametersInfoA(SPI_SETMENUANIMATION, 0, nullptr, 0);
    first_ = new TrpTBTEditItem(nullptr);
    first_->SetText("old");
    first_->OnChange = [this](TObject*, const std::string& Text) { changes_.push_back(Text); };
    root_.Add(first_);
    second_ = new TrpTBTEditItem(nullptr);
    root_.Add(second_);
    form_ = NewForm("Under");
    form_->SetBounds(0, 0, 300, 200);
    driver_->Settle();
  }
  ~ThemedEditTest() override { SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<void*>(1), 0); }

  // Opens the menu at (500, 300), starts editing the first item from the keyboard and runs Steps
  // every kEditStepMs from inside the loops; answers how many steps ran.
  size_t EditFirst(std::vector<std::function<void()>> Steps) {
    Steps.insert(Steps.begin(), [] {
      user::PressKey(VK_DOWN);
      user::PressKey(VK_RETURN);
    });
    editScript = &Steps;
    editScriptNext = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, kEditStepMs, &RunEditScriptStep);
    root_.PopupMenuAt(500, 300, false, kPopupAlignLeft);
    KillTimer(nullptr, timer);
    editScript = nullptr;
    return editScriptNext;
  }
  TrpTBTEditItemViewer* ViewerOf(TrpTBCustomItem* Item) {
    return dynamic_cast<TrpTBTEditItemViewer*>(root_.popup->View()->FindViewerOf(Item));
  }
  static void TypeKeys(const std::string& Keys) {
    for (char key : Keys) user::PressKey(key);
  }

  EditMenuRoot root_;
  TrpTBTEditItem* first_ = nullptr;
  TrpTBTEditItem* second_ = nullptr;
  TForm* form_ = nullptr;
  std::vector<std::string> changes_;
};

// The end key decides what is kept; the keys then go back to the control that had them, unless
// they were given to another control meanwhile (here by the accept handler, as the preview's page
// edit gives them to its page): then they stay there.
TEST_F(ThemedEditTest, TypingReportsEachTextAndTheEndKeyDecidesWhatIsKeptAndWhereTheKeysGo) {
  auto* before = new TEdit(form_);
  auto* other = new TEdit(form_);
  for (TEdit* edit : {before, other}) edit->SetParent(form_);
  other->SetTop(40);
  struct Case {
    int endKey;
    bool giveAway;                     // the accept handler gives the keys to `other`
    const char* text;                  // the item's text afterwards
    std::vector<std::string> changes;  // what OnChange heard
    TEdit* keys;                       // who has the keys afterwards
  };
  const Case cases[] = {{VK_RETURN, false, "ab", {"a", "ab"}, before},
                        {VK_ESCAPE, true, "old", {"a", "ab", "old"}, before},
                        {VK_RETURN, true, "ab", {"a", "ab"}, other}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.endKey) + (c.giveAway ? " giving the keys away" : ""));
    first_->SetText("old");
    first_->OnAcceptText = [&](TObject*, std::string&, bool&) {
      if (c.giveAway) other->SetFocus();
    };
    changes_.clear();
    before->SetFocus();
    const size_t ran = EditFirst({[&] {
                                    ASSERT_NE(ViewerOf(first_)->EditControl(), nullptr);
                                    EXPECT_EQ(GetFocus(), ViewerOf(first_)->EditControl()->WindowHandle());
                                    TypeKeys("AB");
                                  },
                                  [&] {
                                    EXPECT_EQ(first_->TypedKeyCount, 0);   // every key went down and up
                                    EXPECT_EQ(changes_, (std::vector<std::string>{"a", "ab"}));
                                    user::PressKey(c.endKey);
                                  },
                                  [&] {
                                    EXPECT_EQ(ViewerOf(first_)->EditControl(), nullptr);
                                    user::PressKey(VK_ESCAPE);   // Escape left the menu open
                                  },
                                  [&] { ADD_FAILURE() << "the menu did not close"; }});
    EXPECT_EQ(ran, c.endKey == VK_RETURN ? 3u : 4u);
    EXPECT_EQ(first_->Text(), c.text);
    EXPECT_EQ(changes_, c.changes);
    EXPECT_EQ(GetFocus(), c.keys->WindowHandle());
  }
}

TEST_F(ThemedEditTest, TabAcceptsAndMakesTheNextItemHot) {
  root_.Add(new TrpTBTEditItem(nullptr));   // the item before the first when going round backwards
  const size_t ran = EditFirst({[&] { TypeKeys("X"); },
                                [&] {
                                  user::PressKey(VK_TAB);
                                },
                                [&] {
                                  EXPECT_EQ(root_.popup->View()->HotViewer()->Item(), second_);
                                  user::PressKey(VK_ESCAPE);
                                },
                                [] { ADD_FAILURE() << "the menu did not close"; }});
  EXPECT_EQ(ran, 4u);
  EXPECT_EQ(first_->Text(), "x");
}

TEST_F(ThemedEditTest, AClickElsewhereKeepsTheTextOnlyWithExtendedAccept) {
  for (bool extended : {false, true}) {
    first_->SetText("old");
    first_->ExtendedAccept = extended;
    std::vector<std::string> offered;
    first_->OnAcceptText = [&](TObject*, std::string& NewText, bool&) { offered.push_back(NewText); };
    EditFirst({[&] { TypeKeys("Z"); },
               [&] { user::Click(form_->WindowHandle(), 10, 10); },
               [] { ADD_FAILURE() << "the click did not end the menu"; }});
    driver_->Settle();   // the click reaches the form after the menu
    EXPECT_EQ(first_->Text(), extended ? "z" : "old") << extended;
    EXPECT_EQ(offered, extended ? std::vector<std::string>{"z"} : std::vector<std::string>{});
  }
}

TEST_F(ThemedEditTest, ThePasswordCharacterMasksTheBoxAndTheControl) {
  char controlMask = 0;
  first_->SetPasswordChar('*');
  first_->SetText("secret");
  first_->OnBeginEdit = [&](TrpTBEditItem*, TrpTBEditItemViewer*, TEdit* Edit) { controlMask = Edit->PasswordChar(); };
  // The box drawn with the mask looks exactly like one holding the mask characters themselves.
  auto draw = [&](const std::string& Text, char Mask) {
    TrpTBTEditItem item(nullptr);
    item.SetText(Text);
    item.SetPasswordChar(Mask);
    TrpTBRootItem bar(nullptr);
    bar.Add(&item);
    TrpTBView view(nullptr, nullptr, &bar, nullptr, true, false, false);
    TBitmap bitmap;
    bitmap.SetSize(90, 22);
    view.FindViewerOf(&item)->PaintViewer(bitmap.Canvas(), TRect{0, 0, 90, 22}, false, false, false);
    std::vector<TColor> pixels;
    for (Integer y = 0; y < 22; ++y)
      for (Integer x = 0; x < 90; ++x) pixels.push_back(bitmap.Canvas()->Pixels(x, y));
    bar.RemoveItem(&item);
    return pixels;
  };
  EXPECT_EQ(draw("secret", '*'), draw("******", 0));
  EXPECT_NE(draw("secret", '*'), draw("secret", 0));
  EditFirst({[] { user::PressKey(VK_ESCAPE); }, [] { user::PressKey(VK_ESCAPE); }});
  EXPECT_EQ(controlMask, '*');
}

TEST_F(ThemedEditTest, TheBoxHeightIsOddOrEvenAsTheThemeWants) {
  if (!IsThemeRegistered("EvenEdits")) RegisterTheme("EvenEdits", &NewTheme<EvenEditTheme>);
  const std::string before = ActiveThemeName();
  TrpTBRootItem bar(nullptr);
  auto* item = new TrpTBTEditItem(nullptr);
  bar.Add(item);
  TrpTBView view(nullptr, nullptr, &bar, nullptr, true, false, false);
  TBitmap bitmap;
  const Integer savedSize = view.ItemFont()->Size();
  for (const auto& [theme, odd] : {std::pair<const char*, bool>{"Default", true}, {"EvenEdits", false}}) {
    SetCurrentTheme(theme);
    for (Integer size : {8, 9, 10, 11, 14}) {
      view.ItemFont()->SetSize(size);
      Integer width = 0, height = 0;
      view.FindViewerOf(item)->MeasureSize(bitmap.Canvas(), width, height);
      EXPECT_EQ(height % 2 == 1, odd) << theme << " " << size;
      EXPECT_EQ(width, item->EditWidth());   // a toolbar box is as wide as asked
    }
  }
  SetCurrentTheme(before);
  view.ItemFont()->SetSize(savedSize);
}

// The caption's and the edited text's font settings scale what they measure (150 % of the item
// font), each alone; a change re-lays the item out; on a vertical bar the button is a themed one.
TEST_F(ThemedEditTest, FontSettingsScaleCaptionAndTextAndAVerticalBarShowsAThemedButton) {
  TrpTBRootItem menu(nullptr);
  auto* item = new TrpTBTEditItem(nullptr);
  item->SetEditCaption("Find");
  menu.Add(item);
  TrpTBView popupView(nullptr, nullptr, &menu, nullptr, false, false, false);
  TBitmap bitmap;
  auto measure = [&] {
    Integer width = 0, height = 0;
    popupView.FindViewerOf(item)->MeasureSize(bitmap.Canvas(), width, height);
    return TSize{width, height};
  };
  const TSize plain = measure();
  item->FontSettings()->SetSize(150);
  const TSize bigCaption = measure();
  EXPECT_GT(bigCaption.cx, plain.cx);
  item->FontSettings()->SetSize(100);
  EXPECT_EQ(measure().cx, plain.cx);
  item->EditorFontSettings()->SetSize(150);
  const TSize bigText = measure();
  EXPECT_EQ(bigText.cx, plain.cx);   // the box keeps its width
  EXPECT_GT(bigText.cy, plain.cy);

  TrpTBRootItem bar(nullptr);
  auto* onBar = new TrpTBTEditItem(nullptr);
  bar.Add(onBar);
  TrpTBView barView(nullptr, nullptr, &bar, nullptr, true, false, true);
  TPoint content{0, 0}, total{0, 0};
  Integer rows = 0;
  barView.ComputeLayout(true, vaVertical, 0, 0, 0, content, total, rows);
  EXPECT_NE(dynamic_cast<TrpTBTItemViewer*>(barView.FindViewerOf(onBar)), nullptr);
}

// A stored form sets an edit item's properties by name, as the form reader does.
TEST(ThemedEditItemProperties, AreSetByNameAsAStoredFormSetsThem) {
  TrpTBTEditItem item(nullptr);
  SetOrdProp(&item, GetPropInfo(&item, "EditWidth"), 90);
  SetStrProp(&item, GetPropInfo(&item, "Text"), "mixed Case");
  SetEnumProp(&item, GetPropInfo(&item, "CharCase"), "ecUpperCase");
  SetSetProp(&item, GetPropInfo(&item, "EditOptions"), "[tboUseEditWhenVertical]");
  SetEnumProp(&item, GetPropInfo(&item, "Alignment"), "taCenter");
  SetOrdProp(&item, GetPropInfo(&item, "PasswordChar"), '*');
  SetOrdProp(&item, GetPropInfo(&item, "ExtendedAccept"), 1);
  SetStrProp(&item, GetPropInfo(&item, "EditCaption"), "Find");
  EXPECT_EQ(item.EditWidth(), 90);
  EXPECT_EQ(item.Text(), "MIXED CASE");   // the case applies to the text already there
  EXPECT_TRUE(item.EditOptions().Contains(tboUseEditWhenVertical));
  EXPECT_EQ(item.Alignment(), taCenter);
  EXPECT_EQ(item.PasswordChar(), '*');
  EXPECT_TRUE(item.ExtendedAccept);
  EXPECT_EQ(item.EditCaption(), "Find");
  for (const char* name : {"FontSettings", "EditorFontSettings"})
    EXPECT_NE(GetObjectProp(&item, GetPropInfo(&item, name)), nullptr) << name;
  for (const char* name : {"MaxLength", "ReadOnly", "ShowImage", "OnChange", "OnAcceptText", "OnBeginEdit"})
    EXPECT_NE(GetPropInfo(&item, name), nullptr) << name;
}

}  // namespace
