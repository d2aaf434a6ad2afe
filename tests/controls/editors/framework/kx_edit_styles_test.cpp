// Edit styles: the six edit values (defaults, the lookup through the default and other controllers,
// state styles deferring to the base style, values only the base style holds), their names, the
// default controller's life with the unit, an in-place editor's style without controller, Assign.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/editors/framework/kx_edit_styles.h"
#include "controls/foundation/container/kx_container.h"
#include "controls/foundation/container/kx_container_routines.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// Checks the edit styles by building small style collections in memory and reading their values
// back. A value is looked up in steps: the style's own value first, then its controller or a chain
// of controllers, with the unit's default controller standing in when none is named, and at last a
// fixed default. State styles such as hot or focused also fall back on the normal style, which
// alone holds the base-only values. The default controller is shared state that exists between the
// unit's initialize and finalize, so the fixture brackets each test with that pair.
class TInPlaceBox : public TkxContainer {
 public:
  using TkxContainer::TkxContainer;
  // Answering true is what makes a style owned by this box find no default controller, even while
  // the unit has one.
  bool IsInPlaceMode() override { return true; }
};

class EditStyleTest : public uitest::UiTest {
 protected:
  // Creates the default controller before the test body runs. The destructor finalizes again, so a
  // test that finalizes the unit itself has to initialize it once more before it ends.
  EditStyleTest() { kxEditStylesUnit.initialize(); }
  ~EditStyleTest() override { kxEditStylesUnit.finalize(); }

  static std::unique_ptr<TkxContainerStyles> NewStyles(TPersistent* AOwner = nullptr) {
    // The factory passed here decides the class of the styles in the collection, and StyleOf
    // relies on it.
    return std::unique_ptr<TkxContainerStyles>(TkxContainerStyles::Create(AOwner, &TkxEditStyle::Create));
  }
  static TkxEditStyle* StyleOf(const TkxContainerStyles& styles, Byte AState) {
    // The cast is unchecked, so it holds only for collections whose factory makes TkxEditStyle
    // objects, as NewStyles does.
    return static_cast<TkxEditStyle*>(styles.GetStyleOfState(AState));
  }
};

TEST_F(EditStyleTest, TheDefaultControllerLivesWithTheUnitAndIsTheContainersDefault) {
  TkxEditStyleController* controller = GetDefaultEditStyleController();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(GetUnitDefaultStyleController(), controller);
  EXPECT_EQ(controller->Style()->ClassType(), ClassOf<TkxEditStyle>());
  // Made while the default controller is alive and kept past its end, so that the checks after
  // finalize look at a style that had been using it.
  std::unique_ptr<TkxContainerStyles> styles = NewStyles();
  EXPECT_EQ(StyleOf(*styles, kxStyleNormal)->GetEffectiveController(), controller);
  EXPECT_EQ(StyleOf(*styles, kxStyleNormal)->StyleController(), nullptr);   // the default is not named
  kxEditStylesUnit.finalize();
  EXPECT_EQ(GetDefaultEditStyleController(), nullptr);
  EXPECT_EQ(GetUnitDefaultStyleController(), nullptr);
  EXPECT_EQ(StyleOf(*styles, kxStyleNormal)->GetEffectiveController(), nullptr);   // let go, not dangling
  // Brings the unit back up to balance the finalize in the fixture's destructor.
  kxEditStylesUnit.initialize();
}

TEST_F(EditStyleTest, AFreshStyleAnswersTheDefaultsAndTakesTheDefaultControllersValues) {
  std::unique_ptr<TkxContainerStyles> styles = NewStyles();
  // Runs over the contiguous state numbers from normal to hot. The state is converted to int in
  // the messages because a Byte would be printed as a character.
  for (Byte state = kxStyleNormal; state <= kxStyleHot; ++state) {
    TkxEditStyle* style = StyleOf(*styles, state);
    EXPECT_EQ(style->ButtonStyle(), btsDefault) << int(state);
    EXPECT_EQ(style->ButtonTransparency(), ebtNone) << int(state);
    EXPECT_FALSE(style->Gradient()) << int(state);
    EXPECT_FALSE(style->GradientButtons()) << int(state);
    EXPECT_EQ(style->GradientDirection(), dirDown) << int(state);
    EXPECT_EQ(style->PopupBorderStyle(), epbsDefault) << int(state);
    EXPECT_TRUE(style->PopupCloseButton()) << int(state);
  }
  TkxEditStyleController* controller = GetDefaultEditStyleController();
  // The styles were created before these writes, so the checks below also show that an existing
  // style picks up later changes of the default controller.
  controller->Style()->SetBorderStyle(ebsUltraFlat);
  controller->Style()->SetColor(clYellow);
  controller->StyleHot()->SetButtonStyle(btsHotFlat);
  controller->Style()->SetPopupBorderStyle(epbsFlat);
  EXPECT_EQ(StyleOf(*styles, kxStyleNormal)->BorderStyle(), ebsUltraFlat);
  EXPECT_EQ(StyleOf(*styles, kxStyleNormal)->Color(), clYellow);
  EXPECT_EQ(StyleOf(*styles, kxStyleHot)->ButtonStyle(), btsHotFlat);
  // The controller's hot style got btsHotFlat, but that reaches hot styles only; the normal style
  // still answers the default.
  EXPECT_EQ(StyleOf(*styles, kxStyleNormal)->ButtonStyle(), btsDefault);
  EXPECT_EQ(StyleOf(*styles, kxStyleFocused)->PopupBorderStyle(), epbsFlat);   // through its base style
  // An own value wins over the controller's.
  StyleOf(*styles, kxStyleHot)->SetButtonStyle(btsSimple);
  EXPECT_EQ(StyleOf(*styles, kxStyleHot)->ButtonStyle(), btsSimple);
}

TEST_F(EditStyleTest, AValueComesThroughAChainOfControllers) {
  TkxEditStyleController first(nullptr), second(nullptr);
  second.Style()->SetGradientDirection(dirLeft);
  // The lookup now runs from the style to first and on to second. Nothing is set on first itself,
  // so dirLeft can only have come from second.
  first.Style()->SetStyleController(&second);
  std::unique_ptr<TkxContainerStyles> styles = NewStyles();
  StyleOf(*styles, kxStyleNormal)->SetStyleController(&first);
  EXPECT_EQ(StyleOf(*styles, kxStyleNormal)->GradientDirection(), dirLeft);
  // The disabled style names no controller. It defers to the normal style, and the chain is
  // followed from there.
  EXPECT_EQ(StyleOf(*styles, kxStyleDisabled)->GradientDirection(), dirLeft);
  // A value found through controllers counts as assigned here, although the style itself never had
  // it written. AssignedValues, used in the next test, speaks of the style's own bits.
  EXPECT_TRUE(StyleOf(*styles, kxStyleNormal)->IsValueAssigned(esvGradientDirection));
  // Takes the link away while the controllers on the stack are still alive.
  StyleOf(*styles, kxStyleNormal)->SetStyleController(nullptr);
}

TEST_F(EditStyleTest, BaseOnlyValuesWrittenOnAStateStyleChangeTheBaseStyle) {
  // The lambdas in the table capture nothing, which is what lets them convert to these plain
  // function pointers.
  struct Case {
    const char* what;
    void (*write)(TkxEditStyle*);
    bool (*changedOnBase)(const TkxEditStyle*);
    Integer value;   // -1: no value bit (the close button)
  };
  // Every row writes something other than the default, for example false for the close button,
  // which starts as true. A write of the default would change nothing and could not be seen on the
  // base style.
  const Case cases[] = {
      {"Gradient", [](TkxEditStyle* s) { s->SetGradient(true); }, [](const TkxEditStyle* s) { return s->Gradient(); },
       esvGradient},
      {"ButtonTransparency", [](TkxEditStyle* s) { s->SetButtonTransparency(ebtHideInactive); },
       [](const TkxEditStyle* s) { return s->ButtonTransparency() == ebtHideInactive; }, esvButtonTransparency},
      {"GradientDirection", [](TkxEditStyle* s) { s->SetGradientDirection(dirUp); },
       [](const TkxEditStyle* s) { return s->GradientDirection() == dirUp; }, esvGradientDirection},
      {"PopupBorderStyle", [](TkxEditStyle* s) { s->SetPopupBorderStyle(epbsFrame3D); },
       [](const TkxEditStyle* s) { return s->PopupBorderStyle() == epbsFrame3D; }, esvPopupBorderStyle},
      {"PopupCloseButton", [](TkxEditStyle* s) { s->SetPopupCloseButton(false); },
       [](const TkxEditStyle* s) { return !s->PopupCloseButton(); }, -1},
  };
  for (const Case& c : cases) {
    // A new collection per row keeps the change count and the assigned bits of one value from
    // mixing with those of the next.
    std::unique_ptr<TkxContainerStyles> styles = NewStyles();
    int changes = 0;
    styles->SetChangeHandler([&](TObject*) { ++changes; });
    TkxEditStyle* hot = StyleOf(*styles, kxStyleHot);
    TkxEditStyle* base = StyleOf(*styles, kxStyleNormal);
    c.write(hot);
    // The second write repeats the value already held and must not notify, so the count stays at
    // 1. The comparison has to be made against the base style, since the hot style holds nothing
    // itself.
    c.write(hot);
    EXPECT_EQ(changes, 1) << c.what;
    EXPECT_TRUE(c.changedOnBase(base)) << c.what;
    EXPECT_TRUE(c.changedOnBase(hot)) << c.what;   // the state style reads the base style
    // No bit may be left on the hot style; the write went past it to the base style.
    EXPECT_EQ(hot->AssignedValues(), 0u) << c.what;
    if (c.value >= 0) {
      EXPECT_NE(base->AssignedValues() & StyleValueBit(c.value), 0u) << c.what;
    }
  }
}

TEST_F(EditStyleTest, TheButtonStyleMayDifferPerState) {
  std::unique_ptr<TkxContainerStyles> styles = NewStyles();
  StyleOf(*styles, kxStyleNormal)->SetButtonStyle(btsFlat);
  // Unlike the base-only values, this one stays on the hot style and leaves the normal style's
  // btsFlat alone.
  StyleOf(*styles, kxStyleHot)->SetButtonStyle(btsHotFlat);
  EXPECT_EQ(StyleOf(*styles, kxStyleNormal)->ButtonStyle(), btsFlat);
  EXPECT_EQ(StyleOf(*styles, kxStyleHot)->ButtonStyle(), btsHotFlat);
  EXPECT_EQ(StyleOf(*styles, kxStyleFocused)->ButtonStyle(), btsFlat);   // unassigned: the base style's
}

TEST_F(EditStyleTest, AGradientSetOnTheHotStyleOfAnEditorIsStoredOnlyByItsBaseStyle) {
  TForm* form = NewForm("Host");
  auto* box = new TkxContainer(form);
  std::unique_ptr<TkxContainerStyles> styles = NewStyles(box);
  // Written through the hot style but kept by the normal one, so the normal style is the one to
  // report it as stored. The button style on the next line is a per-state value and is stored by
  // the hot style itself.
  StyleOf(*styles, kxStyleHot)->SetGradient(true);
  StyleOf(*styles, kxStyleHot)->SetButtonStyle(btsFlat);
  EXPECT_TRUE(StyleOf(*styles, kxStyleNormal)->GradientStored());
  EXPECT_FALSE(StyleOf(*styles, kxStyleHot)->GradientStored());
  EXPECT_TRUE(StyleOf(*styles, kxStyleHot)->ButtonStyleStored());
}

TEST_F(EditStyleTest, AnInPlaceEditorsStyleHasNoDefaultController) {
  TForm* form = NewForm("Host");
  auto* box = new TInPlaceBox(form);
  std::unique_ptr<TkxContainerStyles> styles = NewStyles(box);
  EXPECT_EQ(StyleOf(*styles, kxStyleNormal)->GetDefaultStyleController(), nullptr);
  EXPECT_EQ(StyleOf(*styles, kxStyleNormal)->GetEffectiveController(), nullptr);
  // Shows that the default controller exists and holds a value, and that the in-place style still
  // does not see it.
  GetDefaultEditStyleController()->Style()->SetButtonStyle(bts3D);
  EXPECT_EQ(StyleOf(*styles, kxStyleNormal)->ButtonStyle(), btsDefault);
  // A style in direct access has none either.
  TkxEditStyle light(nullptr, kxStyleNormal, nullptr, true);
  EXPECT_EQ(light.GetDefaultStyleController(), nullptr);
}

TEST_F(EditStyleTest, ValueNamesAndTheBaseOnlySet) {
  TkxEditStyle style(nullptr, kxStyleNormal, nullptr, false);
  // Ten values come from the container styles and six are added by the edit styles, which follow
  // them in the list below.
  EXPECT_EQ(style.GetStyleValueCount(), 16);
  // The position in this list is the number asked for, so the order is part of what is checked: a
  // value inserted in the middle moves every name after it.
  const char* names[] = {"BorderColor",  "BorderStyle", "Color",          "Edges",
                         "Font",         "HotTrack",    "Shadow",         "TextColor",
                         "TextStyle",    "TransparentBorder", "ButtonStyle", "ButtonTransparency",
                         "PopupBorderStyle", "GradientButtons", "Gradient", "GradientDirection"};
  for (Integer i = 0; i < 16; ++i) EXPECT_EQ(style.GetStyleValueName(i), names[i]) << i;
  // The valid numbers are 0 to 15. One step outside on either end gives an empty name instead of a
  // failure.
  EXPECT_EQ(style.GetStyleValueName(16), "");
  EXPECT_EQ(style.GetStyleValueName(-1), "");
  // The set is compared as one exact mask, so a value that joins or leaves it changes this number.
  EXPECT_EQ(style.GetUnpublishedExtendedValues(), 64120u);
  // The name is written in lower case on purpose: the search by name ignores case.
  EXPECT_EQ(style.FindStyleValue("gradientdirection"), esvGradientDirection);
}

TEST_F(EditStyleTest, AssignCopiesTheEditValuesAndTheirBits) {
  std::unique_ptr<TkxContainerStyles> source = NewStyles(), target = NewStyles();
  StyleOf(*source, kxStyleNormal)->SetButtonStyle(btsOffice11);
  StyleOf(*source, kxStyleNormal)->SetGradient(true);
  StyleOf(*source, kxStyleNormal)->SetPopupCloseButton(false);
  int changes = 0;
  // Attached after the source is filled and before Assign, so it counts what Assign alone reports:
  // three values copied, one notification.
  target->SetChangeHandler([&](TObject*) { ++changes; });
  StyleOf(*target, kxStyleNormal)->Assign(StyleOf(*source, kxStyleNormal));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(StyleOf(*target, kxStyleNormal)->ButtonStyle(), btsOffice11);
  EXPECT_TRUE(StyleOf(*target, kxStyleNormal)->Gradient());
  EXPECT_FALSE(StyleOf(*target, kxStyleNormal)->PopupCloseButton());
  // The bit has to travel with the value; without it the target would go back to looking the
  // button style up elsewhere.
  EXPECT_TRUE(StyleOf(*target, kxStyleNormal)->IsValueAssigned(esvButtonStyle));
}

TEST_F(EditStyleTest, ADirectAccessCopyReadsItsOwnValuesAsStored) {
  std::unique_ptr<TkxContainerStyles> styles = NewStyles();
  StyleOf(*styles, kxStyleNormal)->SetButtonStyle(btsUltraFlat);
  TkxEditStyle light(nullptr, kxStyleNormal, nullptr, true);
  // The light style has no container, base style or controller to ask, so after Assign it answers
  // from what was copied into it.
  light.Assign(StyleOf(*styles, kxStyleNormal));
  EXPECT_EQ(light.ButtonStyle(), btsUltraFlat);
  EXPECT_EQ(light.PopupBorderStyle(), epbsDefault);   // not assigned: the default, not the raw field
  light.SetGradientDirection(dirNone);                // outside dirLeft..dirDown: ignored
  EXPECT_EQ(light.GradientDirection(), dirDown);
}

}  // namespace
