// The button edit: the buttons it has made in code and read from images (one image after another,
// a repository item's buttons left alone), the style values it streams, the clicks of its buttons
// by mouse and by the click key (a repository item's handler as well), and its registration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "controls/edit_controls/button_edit/kx_button_edit.h"
#include "controls/edit_controls/edit_controls_units.h"
#include "controls/editors/framework/kx_edit_repository.h"
#include "controls/foundation/classes/kx_registered_classes.h"
#include "controls/foundation/controls/kx_mouse_tracking.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/core/runtime/units.h"
#include "platform/shims/accessibility/accessibility_library.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// A repository item whose properties are a button edit's.
class ButtonEditItem : public TkxEditRepositoryItem {
 public:
  explicit ButtonEditItem(TComponent* AOwner) : TkxEditRepositoryItem(AOwner) { RecreateProperties(); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxButtonEditProperties::Create; }
};

// The image of a button edit listing the buttons of the given kinds (none: no Buttons line).
std::string ImageWithButtons(const std::vector<std::string>& Kinds, const std::string& Name = "E") {
  std::string image = "object " + Name + ": TkxButtonEdit\n  Left = 8\n  Top = 8\n  Width = 200\n";
  if (!Kinds.empty()) {
    image += "  Properties.Buttons = <";
    for (const std::string& kind : Kinds) image += "\n    item\n      Kind = " + kind + "\n    end";
    image += ">\n";
  }
  return image + "end\n";
}

std::vector<TkxEditButtonKind> KindsOf(TkxButtonEdit* Edit) {
  std::vector<TkxEditButtonKind> kinds;
  for (Integer i = 0; i < Edit->Properties()->Buttons()->Count(); ++i)
    kinds.push_back(Edit->Properties()->Buttons()->Items(i)->Kind());
  return kinds;
}

class ButtonEditTest : public UiTest {
 protected:
  ButtonEditTest() {
    InitializeUnits(EditControlsUnits());
    RegisterClasses({TkxButtonEdit::StaticClass()});
    form_ = NewForm("F");
  }

  TkxButtonEdit* NewEdit() {
    auto* edit = new TkxButtonEdit(form_);
    edit->SetParent(form_);
    edit->SetBounds(8, 8, 200, 21);
    return edit;
  }

  TForm* form_;
};

TEST_F(ButtonEditTest, ItHasOneDefaultEllipsisInCodeAndExactlyTheButtonsItsImagesList) {
  TkxButtonEdit* made = NewEdit();
  ASSERT_EQ(KindsOf(made), std::vector<TkxEditButtonKind>{bkEllipsis});
  EXPECT_TRUE(made->Properties()->Buttons()->Items(0)->Default());
  EXPECT_FALSE(made->DefaultButtonsCleared());

  const struct {
    std::vector<std::string> first, second;   // the second image read into the same control; none: not read
    std::vector<TkxEditButtonKind> kinds;
  } cases[] = {
      {{}, {}, {}},
      {{"bkGlyph"}, {}, {bkGlyph}},
      {{"bkDown", "bkText"}, {}, {bkDown, bkText}},
      // An inherited form image read after the first keeps its buttons where it lists none ...
      {{"bkDown", "bkText"}, {"-"}, {bkDown, bkText}},
      // ... and a list it gives replaces them.
      {{"bkText"}, {"bkGlyph"}, {bkGlyph}},
  };
  Integer n = 0;
  for (const auto& c : cases) {
    TkxButtonEdit* edit = NewEdit();
    const std::string name = "E" + std::to_string(++n);
    ReadFormImageText(ImageWithButtons(c.first, name), edit);
    if (!c.second.empty())
      ReadFormImageText(ImageWithButtons(c.second == std::vector<std::string>{"-"} ? std::vector<std::string>{}
                                                                                    : c.second,
                                         name),
                        edit);
    EXPECT_EQ(KindsOf(edit), c.kinds) << ImageWithButtons(c.first);
    EXPECT_TRUE(edit->DefaultButtonsCleared());
  }
}

TEST_F(ButtonEditTest, ReadingAnImageLeavesALinkedRepositoryItemsButtonsAlone) {
  auto* repository = new TkxEditRepository(form_);
  auto* item = new ButtonEditItem(repository);
  item->SetRepository(repository);
  item->Properties()->Buttons()->Add()->SetKind(bkText);   // the item's default ellipsis and a text button
  TkxButtonEdit* edit = NewEdit();
  TkxButtonEdit* other = NewEdit();
  edit->SetRepositoryItem(item);
  other->SetRepositoryItem(item);
  ReadFormImageText(ImageWithButtons({"bkGlyph"}), edit);
  EXPECT_EQ(item->Properties()->Buttons()->Count(), 2);
  EXPECT_EQ(other->GetActiveProperties()->Buttons()->Count(), 2);
  EXPECT_EQ(KindsOf(edit), std::vector<TkxEditButtonKind>{bkGlyph});
}

TEST_F(ButtonEditTest, TheButtonStylesAreStreamedAndThePopupAndGradientValuesAreNot) {
  TkxButtonEdit* edit = NewEdit();
  edit->SetName("E");
  TkxEditStyle* style = static_cast<TkxEditStyle*>(edit->GetStyle());
  style->SetButtonStyle(btsFlat);
  style->SetButtonTransparency(ebtInactive);
  style->SetPopupBorderStyle(epbsFlat);
  style->SetGradient(true);
  style->SetGradientDirection(dirLeft);
  edit->RecalcViewInfoAtCursor();
  EXPECT_EQ(edit->GetViewInfo()->Button(0).Data.Style, btsFlat);   // honoured
  const std::string written = FormImageText(form_);
  for (const char* property : {"Style.ButtonStyle = btsFlat", "Style.ButtonTransparency = ebtInactive"})
    EXPECT_NE(written.find(property), std::string::npos) << property << written;
  for (const char* property : {"PopupBorderStyle", "Gradient"})
    EXPECT_EQ(written.find(property), std::string::npos) << property << written;
  std::string copy = written;
  copy.replace(copy.find("object F:"), 9, "object G:");   // the application has a form F already
  auto* read = dynamic_cast<TkxButtonEdit*>(ReadForm(copy)->FindComponent("E"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(static_cast<TkxEditStyle*>(read->GetStyle())->ButtonStyle(), btsFlat);
  EXPECT_EQ(static_cast<TkxEditStyle*>(read->GetStyle())->ButtonTransparency(), ebtInactive);
  EXPECT_FALSE(static_cast<TkxEditStyle*>(read->GetStyle())->Gradient());
}

TEST_F(ButtonEditTest, TheMouseAndTheClickKeyClickTheButtonsOfTheOwnAndTheItemsProperties) {
  TkxButtonEdit* edit = NewEdit();
  edit->Properties()->Buttons()->Add()->SetKind(bkDown);
  std::vector<std::pair<std::string, Integer>> clicks;
  const auto handler = [&](const char* Who) {
    return [&clicks, Who, edit](TObject* Sender, Integer Index) {
      clicks.emplace_back(std::string(Who) + (Sender == edit ? "" : " (another sender)"), Index);
    };
  };
  edit->Properties()->OnButtonClick = handler("own");
  driver_->Settle();
  // Each button clicked where its view info lies: the last button (the arrow, index 1) at the right
  // edge, the ellipsis (index 0) left of it.
  const TkxCustomEditViewInfo* info = edit->GetViewInfo();
  ASSERT_EQ(info->ButtonCount(), 2);
  const auto boundsOf = [info](Integer Index) {
    return info->Button(0).ButtonIndex == Index ? info->Button(0).Bounds : info->Button(1).Bounds;
  };
  EXPECT_LT(boundsOf(0).Left, boundsOf(1).Left);
  for (Integer index : {0, 1}) {
    const TRect b = boundsOf(index);
    driver_->ClickAt(edit, TPoint{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2});
  }
  EXPECT_EQ(clicks, (std::vector<std::pair<std::string, Integer>>{{"own", 0}, {"own", 1}}));
  clicks.clear();
  edit->SetFocus();
  driver_->PressKey(VK_RETURN, TShiftState{ssCtrl});
  driver_->PressKey(VK_RETURN);
  EXPECT_EQ(clicks, (std::vector<std::pair<std::string, Integer>>{{"own", 0}}));

  // With a repository item, its handler fires after the editor's own.
  auto* repository = new TkxEditRepository(form_);
  auto* item = new ButtonEditItem(repository);
  item->SetRepository(repository);
  item->Properties()->OnButtonClick = handler("item");
  edit->SetRepositoryItem(item);
  clicks.clear();
  driver_->PressKey(VK_RETURN, TShiftState{ssCtrl});
  EXPECT_EQ(clicks, (std::vector<std::pair<std::string, Integer>>{{"own", 0}, {"item", 0}}));
  driver_->Type("abc");
  EXPECT_EQ(edit->Text(), "abc");
}

// To a screen reader the buttons are items of the editor's window: an ellipsis named "...", a
// captioned one by its caption, each pressed by its default action from the message loop.
TEST_F(ButtonEditTest, ItsButtonsArePushButtonsAReaderCanPress) {
  TkxButtonEdit* edit = NewEdit();
  edit->Properties()->Buttons()->Add()->SetCaption("&Go");
  std::vector<Integer> clicks;
  edit->Properties()->OnButtonClick = [&clicks](TObject*, Integer Index) { clicks.push_back(Index); };
  driver_->Settle();
  TInterfacePtr<IOleDispatch> object;
  AccessibleObjectFromWindow(edit->Handle(), DWORD(OBJID_CLIENT), IID_IAccessible, object);
  auto* editor = Supports<IAccessible>(object.get());
  LONG count = 0;
  editor->get_accChildCount(&count);
  std::vector<std::u16string> names;
  for (LONG i = 1; i <= count; ++i) {
    TInterfacePtr<IOleDispatch> child;
    editor->get_accChild(VariantOfI4(i), child);
    auto* a = Supports<IAccessible>(child.get());
    VARIANT role;
    a->get_accRole(VariantOfI4(CHILDID_SELF), role);
    if (role.lVal != ROLE_SYSTEM_PUSHBUTTON) continue;   // the inner edit's window comes first
    TOleText name, action;
    a->get_accName(VariantOfI4(CHILDID_SELF), name);
    a->get_accDefaultAction(VariantOfI4(CHILDID_SELF), action);
    EXPECT_EQ(action, u"Press");
    names.push_back(name.value_or(u""));
    ASSERT_EQ(a->accDoDefaultAction(VariantOfI4(CHILDID_SELF)), S_OK);
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"...", u"Go"}));
  EXPECT_TRUE(clicks.empty()) << "nothing runs inside the reader's call";
  driver_->Settle();
  EXPECT_EQ(clicks, (std::vector<Integer>{0, 1}));
}

TEST_F(ButtonEditTest, TheUnitRegistersThePropertiesClassUnderItsText) {
  TkxRegisteredClasses& registry = GetEditPropertiesRegistry();
  const Integer index = registry.IndexOfClass(ClassOf<TkxButtonEditProperties>());
  ASSERT_NE(index, -1);
  EXPECT_EQ(registry.GetEntryText(index), "ButtonEdit|Represents an edit control with embedded buttons");
  EXPECT_EQ(TkxButtonEditProperties(nullptr).GetEditClass(), ClassOf<TkxButtonEdit>());
  EXPECT_EQ(TkxButtonEditProperties(nullptr).ClickKey(), 16397);
}

// The mouse entered a button edit (it tracks the mouse's leave) and its form closed; then the
// program ends.  A program that ran its form frees it before the units shut down, and the tracker
// goes with the edit: nothing to report.  A form that still stands at the control unit's shut-down
// leaves a tracker, reported on standard error: either way the program ends with its own status
// (raising there ended it with a core).
using ButtonEditDeathTest = ButtonEditTest;

TEST_F(ButtonEditDeathTest, AFormClosedAfterAMouseEnterLetsTheProgramEndWithItsOwnStatus) {
  GTEST_FLAG_SET(death_test_style, "fast");
  using testing::HasSubstr;
  using testing::Not;
  for (const bool run : {true, false}) {
    SCOPED_TRACE(run ? "the form ran as the main form" : "the form still stands at shut-down");
    EXPECT_EXIT(
        {
          TkxButtonEdit* edit = NewEdit();
          driver_->MoveMouseTo(edit, {5, 5});
          if (!IsCallerTracked(edit)) std::exit(5);
          if (run) {
            Application->SetMainForm(form_);
            PostMessageA(form_->Handle(), WM_CLOSE, 0, 0);
            Application->Run();
          } else {
            form_->Close();
          }
          FinalizeUnits();
          std::exit(0);
        },
        testing::ExitedWithCode(0),
        run ? testing::Matcher<const std::string&>(Not(HasSubstr("MouseTracking")))
            : testing::Matcher<const std::string&>(HasSubstr("MouseTrackingTimerList.Count <> 0")));
  }
}

}  // namespace
}  // namespace uitest
