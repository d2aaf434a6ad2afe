// The colours the grid takes from the visual style's colour scheme (AutoThemeAdapt), reached
// through the setter, the end of loading a form image and WM_THEMECHANGED, and the colour presets
// reached through the grid's style interface.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "grid/foundation/text/theme_api.h"
#include "grid/string_grid/data/search_footer.h"
#include "grid/string_grid/grid_style_interface.h"
#include "grid/string_grid/settings/control_look.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/components/interface.h"
#include "platform/ui/graphics/colors.h"
#include "platform/user/messages/message_ids.h"
#include "tests/grid/recording_theme_provider.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// The colours a scheme or preset gives: the look's fixed gradient, the active cells, ControlLook's
// fixed gradient and the search footer.
struct SchemeColors {
  TColor lookFrom, lookTo, activeFrom, activeTo, fixedFrom, fixedTo, footerFrom, footerTo;
};

const TColor kOrange = RGB(251, 230, 148), kOrangeTo = RGB(238, 149, 21), kLightBlue = RGB(179, 217, 255);
const SchemeColors kClassicScheme{clWhite, TColor(ColorToRGB(clBtnFace)), clWhite, kLightBlue, clNone, clNone, clWhite,
                            kLightBlue};
const SchemeColors kBlueScheme{RGB(203, 225, 252), RGB(125, 165, 224), kOrange, kOrangeTo,
                         RGB(203, 225, 252), RGB(125, 165, 224), RGB(203, 225, 252), RGB(125, 165, 224)};
const SchemeColors kOliveScheme{RGB(234, 240, 207), RGB(177, 192, 140), kOrange, kOrangeTo,
                          RGB(234, 240, 207), RGB(177, 192, 140), RGB(234, 240, 207), RGB(177, 192, 140)};
const SchemeColors kSilverScheme{RGB(225, 226, 236), RGB(152, 150, 179), kOrange, kOrangeTo,
                           RGB(225, 226, 236), RGB(152, 150, 179), RGB(225, 226, 236), RGB(152, 150, 179)};

void ExpectColors(TProStringGrid* Grid, const SchemeColors& Want) {
  EXPECT_EQ(Grid->FixedGradientFrom(), Want.lookFrom);
  EXPECT_EQ(Grid->FixedGradientTo(), Want.lookTo);
  EXPECT_EQ(Grid->ActiveCellColor(), Want.activeFrom);
  EXPECT_EQ(Grid->ActiveCellColorTo(), Want.activeTo);
  EXPECT_EQ(Grid->ControlLook()->FixedGradientFrom(), Want.fixedFrom);
  EXPECT_EQ(Grid->ControlLook()->FixedGradientTo(), Want.fixedTo);
  EXPECT_EQ(Grid->SearchFooter()->Color(), Want.footerFrom);
  EXPECT_EQ(Grid->SearchFooter()->ColorTo(), Want.footerTo);
}

// The grid's binding of the visual-style functions is served by a provider whose colour name the
// test sets; the grids are made after the binding.
class ThemeColorsTest : public StringGridTest {
 protected:
  ThemeColorsTest() { VerUZED::LoadThemeApi(); }
  ~ThemeColorsTest() override { VerUZED::UnloadThemeApi(); }

  themetest::TRecordingThemeProvider provider_;
  themetest::ScopedThemeProvider scope_{provider_};
};

TEST_F(ThemeColorsTest, EachSchemeGivesItsColoursThroughEachRoad) {
  const struct {
    const char* colorName;
    Integer scheme;
    const SchemeColors* colors;
  } schemes[] = {{"Royale", 0, &kClassicScheme}, {"NormalColor", 1, &kBlueScheme}, {"HomeStead", 2, &kOliveScheme},
                 {"Metallic", 3, &kSilverScheme}};
  const struct {
    const char* road;
    std::function<void(TProStringGrid*)> adapt;
  } roads[] = {
      {"the setter", [](TProStringGrid* grid) { grid->SetAutoThemeAdapt(true); }},
      {"the end of loading",   // the colour read after the switch gives way to the scheme's at Loaded
       [](TProStringGrid* grid) {
         uitest::ReadFormImageText("object " + grid->Name() +
                                       ": TProStringGrid\n  AutoThemeAdapt = True\n  ActiveCellColor = clRed\nend\n",
                                   grid);
       }},
      {"WM_THEMECHANGED",
       [this](TProStringGrid* grid) {
         const std::u16string scheme = provider_.colorName;
         // Another scheme's colours first, so that each scheme must set all of its own.
         provider_.colorName = scheme == u"Metallic" ? u"NormalColor" : u"Metallic";
         grid->SetAutoThemeAdapt(true);
         provider_.colorName = scheme;
         grid->Perform(WM_THEMECHANGED, 0, 0);
       }},
  };
  for (const auto& scheme : schemes) {
    provider_.colorName = std::u16string(scheme.colorName, scheme.colorName + std::char_traits<char>::length(scheme.colorName));
    EXPECT_EQ(TProStringGrid::GetXPColorScheme(), scheme.scheme) << scheme.colorName;
    for (const auto& road : roads) {
      SCOPED_TRACE(std::string(scheme.colorName) + " through " + road.road);
      TTestStringGrid* grid = NewGrid(true);
      grid->SetName("ThemedGrid");
      road.adapt(grid);
      ExpectColors(grid, *scheme.colors);
    }
  }
}

TEST_F(ThemeColorsTest, WithoutAutoThemeAdaptNothingFollowsTheStyle) {
  provider_.colorName = u"HomeStead";
  TTestStringGrid* grid = NewGrid(true);
  const TColor active = grid->ActiveCellColor();
  grid->Perform(WM_THEMECHANGED, 0, 0);
  grid->Loaded();
  EXPECT_EQ(grid->ActiveCellColor(), active);
  grid->SetAutoThemeAdapt(true);
  grid->SetAutoThemeAdapt(false);   // switching off keeps the colours it took
  EXPECT_EQ(grid->ActiveCellColor(), kOrange);
  provider_.themeActive = FALSE;    // styles off: the classic scheme
  EXPECT_EQ(TProStringGrid::GetXPColorScheme(), 0);
}

TEST_F(ThemeColorsTest, TheStyleInterfaceAppliesAColourPreset) {
  TTestStringGrid* grid = NewGrid();
  TGridStyleInterface* style = Supports<TGridStyleInterface>(static_cast<TComponent*>(grid));
  ASSERT_NE(style, nullptr);
  style->ApplyStylePreset(2);
  ExpectColors(grid, kOliveScheme);
  style->ApplyStylePreset(8);   // preset 8 changes nothing
  ExpectColors(grid, kOliveScheme);
}

}  // namespace
}  // namespace gridtest
