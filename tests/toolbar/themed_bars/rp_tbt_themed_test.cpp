// The themed layer: font settings, the theme-change broadcaster and its start-up, the themed
// viewers' measuring and painting through the current theme, and themed popups with their shadows.
// A recording theme (the Default theme's drawing, its calls written down) stands in where the
// calls matter; "Office2003" is a small test theme when no real one is registered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/components/persistent.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/shims/themes/builtin_theme_provider.h"
#include "platform/ui/common_controls/tab_sheet.h"
#include "platform/ui/controls/custom_control.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/pictures/image_list.h"
#include "platform/user/painting/painting.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/system/system_parameters.h"
#include "tests/support/shims/fake_theme_provider.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/themed_bars/rp_tbt_dock.h"
#include "toolbar/themed_bars/rp_tbt_edit_item.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "toolbar/themed_bars/rp_tbt_item_viewer.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_popup.h"
#include "toolbar/themed_bars/rp_tbt_popup_menu.h"
#include "toolbar/support/rp_tb_monitors.h"
#include "toolbar/views/rp_tb_popup_placement.h"
#include "toolbar/themed_bars/rp_tbt_routines.h"
#include "toolbar/themes/default/rp_tbt_default_theme.h"
#include "toolbar/themes/rp_tbt_themes.h"
#include "toolbar/themes/rp_tbt_units.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

// The split-button arrow part of the Office 2003 look, pixels.
constexpr Integer kOffice2003SplitArrow = 12;

// Stands in for the Office 2003 theme where none is registered: its split-arrow width.
class StandInOffice2003Theme : public TrpTBTDefaultTheme {
 public:
  using TrpTBTDefaultTheme::TrpTBTDefaultTheme;
  // Only the split arrow's width differs from the Default theme, which gives 11; every other
  // metric falls through. That one pixel lets the measuring tests tell which of the two themes was
  // asked.
  Integer GetIntMetric(Integer Index) override {
    return Index == SplitButtonArrowWidth ? kOffice2003SplitArrow : TrpTBTDefaultTheme::GetIntMetric(Index);
  }
};

// One recorded call, with the rectangle and draw info as the theme received them. The text and the
// rotated flag are filled in for captions alone; the other kinds leave them empty and false.
struct DrawCall {
  std::string what;
  TRect rect;
  TrpTBTItemDrawInfo info;
  std::string text;
  bool rotated = false;
};

// The Default theme's drawing, each call written down; the popup shadow kind is settable.
class RecordingTheme : public TrpTBTDefaultTheme {
 public:
  using TrpTBTDefaultTheme::TrpTBTDefaultTheme;
  void DrawButton(TCanvas* Canvas, const TRect& R, const TrpTBTItemDrawInfo& Info) override {
    // Recorded before the inherited drawing runs, so the list keeps the order in which the viewer
    // calls the theme. Tests rely on that order when they index the list or take its last entry.
    calls.push_back({"button", R, Info, ""});
    TrpTBTDefaultTheme::DrawButton(Canvas, R, Info);
  }
  void DrawDropDownArrow(TCanvas* Canvas, const TRect& R, const TrpTBTItemDrawInfo& Info) override {
    calls.push_back({"arrow", R, Info, ""});
    TrpTBTDefaultTheme::DrawDropDownArrow(Canvas, R, Info);
  }
  void DrawCaption(TCanvas* Canvas, const TRect& R, const TrpTBTItemDrawInfo& Info, const std::string& Text,
                   UINT Format, bool Rotated) override {
    calls.push_back({"caption", R, Info, Text, Rotated});
    TrpTBTDefaultTheme::DrawCaption(Canvas, R, Info, Text, Format, Rotated);
  }
  void DrawSeparator(TCanvas* Canvas, const TRect& R, const TrpTBTItemDrawInfo& Info, bool Horizontal,
                     bool Inset) override {
    // The direction is part of the recorded name: "separator-" is a horizontal one and
    // "separator|" a vertical one.
    calls.push_back({Horizontal ? "separator-" : "separator|", R, Info, ""});
    TrpTBTDefaultTheme::DrawSeparator(Canvas, R, Info, Horizontal, Inset);
  }
  // Read each time the theme is asked, so a test has to set the kind before it opens the popup.
  Integer GetPopupShadowKind() override { return shadowKind; }
  // Popups in a colour of their own, so that probes tell the background from everything else.
  TColor GetViewColor(Integer ViewType) override {
    // Tests the bit rather than the whole value, so popup menus and tool-box popups both get lime
    // while toolbars keep the Default theme's colour.
    return (ViewType & TVT_POPUP) != 0 ? clLime : TrpTBTDefaultTheme::GetViewColor(ViewType);
  }
  void DrawPopupFrame(TCanvas* Canvas, const TRect& R, const TrpTBTPopupDrawInfo& Info) override {
    // Frames have a list of their own, so a popup's frame painting does not shift the positions in
    // the list of item calls.
    frames.push_back(Info);
    TrpTBTDefaultTheme::DrawPopupFrame(Canvas, R, Info);
  }
  // Static because the theme object is made by the registered factory and the tests never hold it.
  // The records therefore outlive the object and one test's run, and have to be cleared before
  // each test.
  static inline std::vector<DrawCall> calls;
  static inline std::vector<TrpTBTPopupDrawInfo> frames;
  static inline Integer shadowKind = 3;
};

// A control that writes down the theme notifications it receives; one may leave while told.
class NotifiedControl : public TCustomControl {
 public:
  // The log is held by reference and shared by several controls, so it must be declared before
  // them and outlive them.
  NotifiedControl(std::vector<std::string>& Log, std::string Name) : TCustomControl(nullptr), log_(Log), name_(Name) {}
  void Dispatch(TMessage& Message) override {
    // A theme change is logged and stops here; every other message takes the normal path through
    // the base class.
    if (Message.Msg != TBM_THEMECHANGE) return TCustomControl::Dispatch(Message);
    // Written as name:step/LParam, so "a:2/1" means that control a heard step 2 with LParam 1.
    log_.push_back(name_ + ":" + std::to_string(Message.WParam) + "/" + std::to_string(Message.LParam));
    // Takes the control off the list while the broadcaster is still going through it, which is the
    // case where a careless walk would skip the next listener.
    if (leaveWhenTold) RemoveThemeNotification(this);
  }
  bool leaveWhenTold = false;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// The host of a view: it answers the view-type question as a toolbar (or a popup) would.
class ViewHost : public TCustomControl {
 public:
  explicit ViewHost(DWORD AViewType) : TCustomControl(nullptr), viewType(AViewType) {}
  void Dispatch(TMessage& Message) override {
    // The view type travels back in the message result, which is how GetWinViewType learns what
    // kind of window it has.
    if (Message.Msg == TBM_GETVIEWTYPE) Message.Result = viewType;
    else if (Message.Msg == TBM_GETEFFECTIVECOLOR && color != clNone) {
      // The colour goes back in WParam and a result of 1 marks the question as answered. With
      // color at clNone the message goes to the base class instead, and GetEffectiveColor falls
      // back on the control's own Color.
      Message.WParam = static_cast<WPARAM>(color);
      Message.Result = 1;
    } else {
      TCustomControl::Dispatch(Message);
    }
  }
  DWORD viewType;
  // Separate from the inherited Color property: this is the value given as an answer to the
  // message, and clNone means that no answer is given.
  TColor color = clNone;
};

// Starts the program's units afresh (an earlier test may have started the themed layer on first
// use), with "Office2003" and "Recording" registered before the themed layer starts.
struct ThemedUnitsRestart {
  ThemedUnitsRestart() {
    // Everything is shut down first, because units that are still running would keep the current
    // theme and the registrations of an earlier test.
    FinalizeUnits();
    InitializeUnits({FormsUnit, rpTBTThemesUnit});
    if (!IsThemeRegistered("Office2003")) RegisterTheme("Office2003", NewTheme<StandInOffice2003Theme>);
    if (!IsThemeRegistered("Recording")) RegisterTheme("Recording", NewTheme<RecordingTheme>);
    // Has to come after the registrations: starting this unit makes "Office2003" current, and the
    // name must be known by then.
    InitializeUnits({rpTBTUnit});
    // The recording members are static and still hold what the previous test left, including a
    // changed shadow kind.
    RecordingTheme::calls.clear();
    RecordingTheme::frames.clear();
    RecordingTheme::shadowKind = 3;
  }
};

// Bases are constructed in the order they are listed, so the units are restarted before the UI
// fixture sets itself up. Swapping the two would build the fixture on units that are then
// finalised under it.
class ThemedLayerTest : private ThemedUnitsRestart, public uitest::UiTest {
 protected:
  // Runs after the derived fixtures' destructors but before the UI fixture is torn down, so a test
  // that switched to "Default" or "Recording" does not leave that theme current.
  ~ThemedLayerTest() override { SetCurrentTheme("Office2003"); }
};

// --- font settings ---

TEST(FontSettingsTest, ApplyScalesRoundsAndSetsOrClearsStyles) {
  // The size is a percentage of the font's own: 8 x 150 / 100 = 12, and 8 x 131 / 100 = 10.48
  // gives 10. The values tsDefault, clNone and an empty face each leave that property of the font
  // as it was.
  struct Case {
    const char* name;
    TFontSize size;
    TTriState bold, italic;
    TColor color;
    const char* face;
    Integer expectedSize;
    bool expectBold, expectItalic;
    TColor expectedColor;
    const char* expectedFace;
  };
  // The base font: 8 points, italic, black, "Tahoma".
  const Case cases[] = {
      {"150 % of 8 points", 150, tsDefault, tsDefault, clNone, "", 12, false, true, clBlack, "Tahoma"},
      {"100 % leaves the size", 100, tsDefault, tsDefault, clNone, "", 8, false, true, clBlack, "Tahoma"},
      {"rounded half up", 131, tsDefault, tsDefault, clNone, "", 10, false, true, clBlack, "Tahoma"},
      {"styles added and removed", 100, tsTrue, tsFalse, clNone, "", 8, true, false, clBlack, "Tahoma"},
      {"colour and face replaced", 100, tsDefault, tsDefault, clRed, "Arial", 8, false, true, clRed, "Arial"},
  };
  for (const Case& c : cases) {
    // Apply changes the font in place, so each case starts from a newly made one; otherwise the
    // sizes and styles would add up from case to case.
    TFont font;
    font.SetName("Tahoma");
    font.SetSize(8);
    font.SetColor(clBlack);
    font.SetStyle(TFontStyles{fsItalic});
    TFontSettings settings;
    settings.SetSize(c.size);
    settings.SetBold(c.bold);
    settings.SetItalic(c.italic);
    settings.SetColor(c.color);
    settings.SetName(c.face);
    settings.Apply(&font);
    EXPECT_EQ(font.Size(), c.expectedSize) << c.name;
    EXPECT_EQ(font.Style().Contains(fsBold), c.expectBold) << c.name;
    EXPECT_EQ(font.Style().Contains(fsItalic), c.expectItalic) << c.name;
    EXPECT_EQ(font.Color(), c.expectedColor) << c.name;
    EXPECT_EQ(font.Name(), c.expectedFace) << c.name;
  }
}

TEST(FontSettingsTest, AdjustedFontCarriesTheSettings) {
  TFontSettings settings;
  settings.SetSize(150);
  settings.SetBold(tsTrue);
  settings.SetUnderline(tsTrue);
  settings.SetColor(clBlue);
  // Longer than a LOGFONT can hold: the face name has room for 32 characters with the terminator,
  // so 31 of the 40 are expected to survive.
  settings.SetName(std::string(40, 'x'));
  LOGFONTA base{};
  base.lfHeight = -11;
  base.lfWeight = 400;
  std::snprintf(base.lfFaceName, sizeof(base.lfFaceName), "%s", "Tahoma");
  HFONT baseFont = CreateFontIndirectA(&base);
  // Passed by reference and used both ways: it enters as the colour the text would have had and
  // comes back replaced, because the settings name a colour.
  TColor textColor = clBlack;
  HFONT adjusted = CreateAdjustedFont(settings, baseFont, textColor);
  LOGFONTA result{};
  // Reads the description back from the font handle, which is the only way to see what the
  // adjusted font was created with.
  GetObjectA(adjusted, sizeof(result), &result);
  EXPECT_EQ(result.lfHeight, -16);   // (-11 x 150 + 50) div 100, truncated toward zero
  EXPECT_EQ(result.lfWeight, 700);
  EXPECT_EQ(result.lfUnderline, 1);
  // Italic was never set in the settings, so the base font's value of 0 is carried over.
  EXPECT_EQ(result.lfItalic, 0);
  EXPECT_EQ(std::string(result.lfFaceName), std::string(31, 'x'));
  EXPECT_EQ(textColor, clBlue);
  // The adjusted font is a handle of its own that belongs to the caller, so it is deleted in
  // addition to the base font.
  DeleteObject(adjusted);
  DeleteObject(baseFont);
}

TEST(FontSettingsTest, AssignAnnouncesOnlyAChangeAndTheItemRelayouts) {
  TrpTBRootItem root(nullptr);
  auto* item = new TrpTBTItem(nullptr);
  root.Add(item);
  std::vector<TrpTBChangeKind> kinds;
  TrpTBItemChangedProc handler;
  // The change is observed at the root: the item's settings tell the item, and the item's
  // announcement travels up to the handlers registered here.
  handler = [&kinds](TrpTBCustomItem*, TrpTBChangeKind Kind, Integer, TrpTBCustomItem*) { kinds.push_back(Kind); };
  root.AddChangeHandler(handler);
  TFontSettings same;
  item->SetFontSettings(&same);
  EXPECT_TRUE(kinds.empty()) << "equal settings announce nothing";
  TFontSettings bigger;
  bigger.SetSize(120);
  item->SetFontSettings(&bigger);
  // Exactly one announcement, and of the kind that resizes as well as repaints, since a new font
  // size changes the room the item needs.
  EXPECT_EQ(kinds, std::vector<TrpTBChangeKind>{icRepaintAndResize});
  EXPECT_EQ(item->FontSettings()->Size(), 120);
  // Null is not taken as "reset to defaults"; it is refused with the conversion error.
  EXPECT_THROW(item->FontSettings()->Assign(nullptr), EConvertError);
  // The handler refers to the local list of kinds, which is destroyed before the root. Removing it
  // keeps later announcements of the root from reaching a dead list.
  root.RemoveChangeHandler(handler);
}

// --- the broadcaster and the start-up ---

TEST_F(ThemedLayerTest, StartUpMakesOffice2003CurrentWithOneReference) {
  EXPECT_EQ(ActiveThemeName(), "Office2003");
  // The single reference is the one held for being the current theme; a higher count would mean
  // that the start-up acquired it without a matching release.
  EXPECT_EQ(ThemeReferenceCount("Office2003"), 1);
  EXPECT_EQ(ThemeReferenceCount("Default"), 0) << "the Default theme is released again";
  // Registration and references are independent: "Default" has no references at this point and
  // must still be listed.
  const std::vector<std::string> names = RegisteredThemeNames();
  for (const char* name : {"Default", "Office2003"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST_F(ThemedLayerTest, SwitchingBroadcastsOneTwoThreeAndRelaysTheManager) {
  std::vector<std::string> log;
  NotifiedControl first(log, "a"), second(log, "b");
  AddThemeNotification(&first);
  AddThemeNotification(&first);   // listed once
  AddThemeNotification(&second);
  SetCurrentTheme("Office2003");   // the current theme again: still released, acquired, announced
  // Each step reaches all listeners before the next step begins, so the entries run a, b, a, b and
  // not all of a first. LParam is 1 for a switch made through SetCurrentTheme, whereas the
  // system's change carries 0.
  EXPECT_EQ(log, (std::vector<std::string>{"a:1/1", "b:1/1", "a:2/1", "b:2/1", "a:3/1", "b:3/1"}));
  EXPECT_EQ(ThemeReferenceCount("Office2003"), 1);

  log.clear();
  // An unknown name changes nothing: no step is announced, and the current theme is neither
  // released nor replaced.
  SetCurrentTheme("NoSuchTheme");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ActiveThemeName(), "Office2003");

  first.leaveWhenTold = true;   // leaving while told skips nobody
  ThemeManager().Broadcast(TBT_THEMECHANGE, TSC_APPACTIVATE, 0);
  ThemeManager().Broadcast(TBT_THEMECHANGE, TSC_APPDEACTIVATE, 0);
  // Control a logs step 4 and leaves, b still gets step 4, and only b is there for step 5. Both
  // parameters pass through from the manager unchanged.
  EXPECT_EQ(log, (std::vector<std::string>{"a:4/0", "b:4/0", "b:5/0"}));
  // The controls are locals, so they have to be off the list before they are destroyed. The first
  // one already took itself off.
  RemoveThemeNotification(&second);
}

TEST_F(ThemedLayerTest, EffectiveColourAndViewTypeQuestions) {
  ViewHost host(TVT_TOOLBAR | TVT_NORMALTOOLBAR);
  EXPECT_EQ(GetWinViewType(&host), TVT_TOOLBAR | TVT_NORMALTOOLBAR);
  EXPECT_EQ(GetWinViewType(nullptr), 0u);
  // Without a control there is nobody to ask and no Color to fall back on, so the standard button
  // face is the last resort.
  EXPECT_EQ(GetEffectiveColor(nullptr), clBtnFace);
  host.SetColor(clYellow);
  EXPECT_EQ(GetEffectiveColor(&host), clYellow) << "no answer: its Color";
  host.color = clLime;
  EXPECT_EQ(GetEffectiveColor(&host), clLime) << "the answer wins";
  TrpTBRootItem root(nullptr);
  // The host is still passed as the window here and only the owner is null. The result of 0 shows
  // that the view type is asked of the owner and not of the window.
  TrpTBView ownerless(nullptr, nullptr, &root, &host, true, false, false);
  EXPECT_EQ(GetViewType(&ownerless), 0u) << "a view without owner";
  TrpTBView owned(&host, nullptr, &root, &host, true, false, false);
  EXPECT_EQ(GetViewType(&owned), TVT_TOOLBAR | TVT_NORMALTOOLBAR);
}

// A tab sheet that leaves its background to what it holds (its erase answers 0).
class BareTabSheet : public TTabSheet {
 public:
  using TTabSheet::TTabSheet;
  void Dispatch(TMessage& Message) override {
    // A result of 0 tells Windows that the background was not erased, so the sheet's pixels have
    // to come from somewhere else.
    if (Message.Msg == WM_ERASEBKGND) Message.Result = 0;
    else TTabSheet::Dispatch(Message);
  }
};

// Behind a control on a tab sheet that paints no background, visual styles show the sheet's body
// (the style's tab body, over the sheet's client area); without them the sheet's colour shows.
TEST_F(ThemedLayerTest, TheParentBackgroundOfATabSheetIsItsStyledBody) {
  TForm* form = NewForm("Sheets");
  auto* sheet = new BareTabSheet(form);
  sheet->SetParent(form);
  sheet->SetBounds(10, 10, 200, 100);
  sheet->SetColor(clYellow);
  auto* control = new TrpTBTDock(form);
  control->SetParent(sheet);
  control->SetBounds(20, 30, 40, 20);
  // Draws what lies behind the control into a new bitmap of the control's size and samples one
  // point inside it. A new bitmap for each call keeps the classic result from showing through in
  // the styled one.
  const auto behind = [&] {
    TBitmap bitmap;
    bitmap.SetSize(40, 20);
    DrawParentBackground(control, bitmap.Canvas()->Handle(), TRect{0, 0, 40, 20});
    return ColorToRGB(bitmap.Canvas()->Pixels(5, 5));
  };
  EXPECT_EQ(behind(), ColorToRGB(clYellow)) << "classic";
  {
    // Locals are destroyed in reverse order, so this runs after the provider has gone and lets the
    // manager notice that visual styles have ended. It also runs when the assertion below leaves
    // the test early.
    const ScopeExit backToClassic([] { ThemeManager().UpdateSystemState(); });
    fakes::ScopedThemeProvider builtin(&BuiltInThemeProvider());
    // The manager works from a stored state, so installing a provider has no effect on it until it
    // is told to look again.
    ThemeManager().UpdateSystemState();
    ASSERT_TRUE(ThemeManager().UseVisualStyles);
    EXPECT_EQ(behind(), RGB(252, 252, 254)) << "the style's tab body";
  }
}

// The list of a themed edit item is a tool box, as the popup of a tool-box item is.
TEST_F(ThemedLayerTest, AThemedEditItemsPopupIsAToolBox) {
  TrpTBTEditItem edit(nullptr);
  edit.Add(new TrpTBTItem(nullptr));
  std::unique_ptr<TrpTBPopupWindow, TObjectDeleter> popup(
      edit.CreatePopup(nullptr, nullptr, false, false, false, TPoint{200, 150}, 0));
  ASSERT_NE(dynamic_cast<TrpTBTPopupWindow*>(popup.get()), nullptr);
  // A plain themed submenu's popup answers TVT_POPUPMENU in place of TVT_TOOLBOX, so this value
  // shows that the edit item makes its own choice.
  EXPECT_EQ(GetWinViewType(popup.get()), TVT_POPUP | TVT_TOOLBOX);
}

// --- measuring and painting ---

class ThemedViewerTest : public ThemedLayerTest {
 protected:
  // The list holds one solid red 16 x 16 image without a mask, at index 0. The measuring tests
  // count on that size.
  ThemedViewerTest() : images_(std::make_unique<TImageList>(nullptr)) {
    images_->SetSize(16, 16);
    TBitmap red;
    red.SetSize(16, 16);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect(TRect{0, 0, 16, 16});
    images_->Add(&red, nullptr);
  }
  // A view of root on a host answering ViewType; a toolbar when InToolbar.
  std::unique_ptr<TrpTBView> MakeView(ViewHost& Host, bool InToolbar, TrpTBViewAxis Axis = vaHorizontal) {
    // The host serves as owner and as window, so its view type decides how viewers behave. It has
    // to agree with InToolbar: a toolbar host with true, a menu host with false.
    auto view = std::make_unique<TrpTBView>(&Host, nullptr, &root_, &Host, InToolbar, false, false);
    view->Axis = Axis;
    return view;
  }
  template <class T = TrpTBTItem>
  T* Add(const std::string& Caption) {
    auto* item = new T(nullptr);
    item->SetCaption(Caption);
    // Tests add items after the view was made, so the view has to pick up the root's change for
    // FindViewerOf to find the new item.
    root_.Add(item);
    return item;
  }
  static TPoint Measure(TrpTBView& View, TrpTBCustomItem* Item) {
    TBitmap surface;
    surface.SetSize(1, 1);
    // Measuring uses the canvas only for its font, so one pixel of surface is enough, but the
    // view's item font must be selected first or the caption sizes would be those of the bitmap's
    // default font.
    surface.Canvas()->Font()->Assign(View.ItemFont());
    Integer w = 0, h = 0;
    View.FindViewerOf(Item)->MeasureSize(surface.Canvas(), w, h);
    return TPoint{w, h};
  }
  static void Paint(TrpTBView& View, TrpTBCustomItem* Item, const TRect& R, bool Hot, bool Pushed) {
    TBitmap surface;
    // The bitmap reaches from the origin to the rectangle's far corner and is thrown away
    // afterwards; what a test looks at is the list of calls the theme received.
    surface.SetSize(R.Right, R.Bottom);
    View.FindViewerOf(Item)->PaintViewer(surface.Canvas(), R, Hot, Pushed, false);
  }
  // The root and the hosts are members while the views are locals of the test bodies, so every
  // view is gone before the things it refers to.
  TrpTBRootItem root_{nullptr};
  ViewHost toolbarHost_{TVT_TOOLBAR | TVT_NORMALTOOLBAR};
  ViewHost menuHost_{TVT_POPUP | TVT_POPUPMENU};
  std::unique_ptr<TImageList> images_;
};

TEST_F(ThemedViewerTest, ToolbarSizesFollowTheThemeAndTheItem) {
  auto view = MakeView(toolbarHost_, true);
  auto* wide = Add("OK");
  wide->SetMinWidth(200);
  wide->SetMinHeight(40);
  auto* split = Add<TrpTBTSubmenuItem>("");
  split->SetDropdownCombo(true);
  auto* imaged = Add("");
  imaged->SetImages(images_.get());
  imaged->SetImageIndex(0);
  EXPECT_EQ(Measure(*view, wide), (TPoint{200, 40})) << "MinWidth and MinHeight honoured";
  EXPECT_EQ(Measure(*view, split).X, 6 + kOffice2003SplitArrow) << "the split arrow under Office 2003";
  // One pixel wider than high: 6 + 16 + 1 = 23 across and 6 + 16 = 22 down.
  EXPECT_EQ(Measure(*view, imaged), (TPoint{6 + 16 + 1, 6 + 16})) << "a wide image button";
  SetCurrentTheme("Default");
  // The same view and item now measure 6 + 11 = 17, so the arrow's width is taken from the current
  // theme at each measuring and is not remembered.
  EXPECT_EQ(Measure(*view, split).X, 6 + CurrentTheme()->GetIntMetric(SplitButtonArrowWidth));
  EXPECT_EQ(CurrentTheme()->GetIntMetric(SplitButtonArrowWidth), 11);
}

TEST_F(ThemedViewerTest, VerticalCaptionsRotateUnlessTheLayoutIsFixed) {
  auto view = MakeView(toolbarHost_, true, vaVertical);
  auto* automatic = Add("A long caption");
  auto* fixed = Add("A long caption");
  // An explicit layout keeps the caption flat even in a vertical toolbar; the other item keeps the
  // automatic layout and is turned.
  fixed->SetLayout(tbtlGlyphLeft);
  const TPoint rotated = Measure(*view, automatic), flat = Measure(*view, fixed);
  EXPECT_GT(rotated.Y, rotated.X);
  EXPECT_GT(flat.X, flat.Y);
  // Turning swaps the two sides of the text. With the 6 pixels of padding taken off, what remains
  // on both sides of the comparison is the height of one line.
  EXPECT_EQ(rotated.X - 6, flat.Y - 6) << "the rotated caption is as wide as the flat one is high";
  automatic->FontSettings()->SetSize(200);
  // The rotated text runs downwards, so doubling the font shows up as more height.
  EXPECT_GT(Measure(*view, automatic).Y, rotated.Y) << "font settings enlarge the caption";
}

TEST_F(ThemedViewerTest, MenuImageColumnAndSeparators) {
  auto view = MakeView(menuHost_, false);
  auto* plain = Add("Open");
  auto* imaged = Add("Save");
  imaged->SetImages(images_.get());
  auto* none = Add<TrpTBTSeparatorItem>("");
  none->SetSize(0);
  auto* themed = Add<TrpTBTSeparatorItem>("");
  themed->SetSize(-2);
  EXPECT_EQ(themed->Size(), -1) << "-2 is stored as -1";
  // This is the margin of the item without an image list. It matches that of the item with a 16 x
  // 16 list, so captions line up in a menu that mixes the two.
  const Integer withoutImages = GetPopupMargin(view->FindViewerOf(plain));
  EXPECT_EQ(withoutImages, GetPopupMargin(view->FindViewerOf(imaged))) << "a missing list reserves 16 x 16";
  TImageList wider(nullptr);
  wider.SetSize(32, 16);
  imaged->SetImages(&wider);
  EXPECT_GT(GetPopupMargin(view->FindViewerOf(imaged)), withoutImages);
  // The wider list is a local while the item lives on in the fixture's root, so the item has to
  // let go of it before the test ends.
  imaged->SetImages(nullptr);
  EXPECT_EQ(Measure(*view, none), (TPoint{0, 0})) << "size 0 takes no room in a menu";
  Paint(*view, none, TRect{0, 0, 100, 6}, false, false);
  EXPECT_TRUE(RecordingTheme::calls.empty());
  none->SetSize(5);
  // The width is reported as 0 because the menu stretches the separator over the row; only the
  // height of 5 counts in the layout.
  EXPECT_EQ(Measure(*view, none), (TPoint{0, 5})) << "a menu separator spans the row";
  auto toolbar = MakeView(toolbarHost_, true);
  // The same item seen through a toolbar view: its size of 5 applies in both directions. The
  // stored -1 of the other separator means that the theme's own separator size is used.
  EXPECT_EQ(Measure(*toolbar, none), (TPoint{5, 5}));
  EXPECT_EQ(Measure(*toolbar, themed).X, CurrentTheme()->GetIntMetric(ToolbarSeparatorSize));
}

TEST_F(ThemedViewerTest, VerticalToolbarsDrawRotatedCaptions) {
  SetCurrentTheme("Recording");
  struct Case {
    const char* name;
    TrpTBViewAxis axis;
    bool rotated;
  };
  const Case cases[] = {{"horizontal toolbar", vaHorizontal, false}, {"vertical toolbar", vaVertical, true}};
  for (const Case& c : cases) {
    auto view = MakeView(toolbarHost_, true, c.axis);
    auto* item = Add("Caption");
    const TPoint size = Measure(*view, item);
    // Cleared after measuring, so whatever is found at the end of the list comes from the painting
    // below.
    RecordingTheme::calls.clear();
    Paint(*view, item, TRect{0, 0, size.X, size.Y}, false, false);
    ASSERT_EQ(RecordingTheme::calls.back().what, "caption") << c.name;
    const DrawCall& caption = RecordingTheme::calls.back();
    EXPECT_EQ(caption.rotated, c.rotated) << c.name;
    // The word is longer than it is high, so its rectangle is taller than wide exactly when the
    // caption is turned.
    EXPECT_EQ(caption.rect.Bottom - caption.rect.Top > caption.rect.Right - caption.rect.Left, c.rotated) << c.name;
    EXPECT_EQ(caption.info.IsVertical != 0, c.rotated) << c.name;
    // Both cases share the fixture's root, so each one removes its item and the next starts with
    // an empty root.
    FreeObject(item);
  }
}

TEST_F(ThemedViewerTest, PressingTheSplitArrowPushesOnlyTheArrowPart) {
  SetCurrentTheme("Recording");
  auto view = MakeView(toolbarHost_, true);
  auto* split = Add<TrpTBTSubmenuItem>("Print");
  split->SetDropdownCombo(true);
  // The recording theme inherits the Default theme's metric of 11, so the arrow part of the 60
  // pixel button starts at x = 49: 48 still belongs to the button and 49 does not.
  const Integer arrow = CurrentTheme()->GetIntMetric(SplitButtonArrowWidth);
  TrpTBItemViewer* viewer = view->FindViewerOf(split);
  // The view has not been laid out, so the viewer gets its bounds by hand; PointInButtonPart needs
  // them to find where the arrow begins.
  viewer->Bounds = TRect{0, 0, 60, 22};
  EXPECT_TRUE(viewer->PointInButtonPart(60 - arrow - 1, 5));
  EXPECT_FALSE(viewer->PointInButtonPart(60 - arrow, 5));

  struct Case {
    const char* name;
    bool captured;
    bool buttonPushed, arrowPushed;
  };
  const Case cases[] = {{"mouse released over the arrow: the drop-down", false, false, true},
                        {"mouse held on the button", true, true, false}};
  for (const Case& c : cases) {
    RecordingTheme::calls.clear();
    // Both cases paint with Pushed set, and this flag alone decides which half looks pressed: the
    // button while the mouse is held, the arrow part while the drop-down is open.
    view->MouseCaptured = c.captured;
    Paint(*view, split, TRect{0, 0, 60, 22}, true, true);
    std::vector<DrawCall> buttons;
    for (const DrawCall& call : RecordingTheme::calls)
      if (call.what == "button") buttons.push_back(call);
    // A split button is drawn as two buttons, left part first. Their ComboPart values are 2 for
    // the button and 3 for the arrow part, and their rectangles meet without a gap.
    ASSERT_EQ(buttons.size(), 2u) << c.name;
    EXPECT_EQ(buttons[0].rect, (TRect{0, 0, 60 - arrow, 22})) << c.name;
    EXPECT_EQ(buttons[0].info.ComboPart, 2) << c.name;
    EXPECT_EQ(buttons[0].info.Pushed != 0, c.buttonPushed) << c.name;
    EXPECT_EQ(buttons[1].rect, (TRect{60 - arrow, 0, 60, 22})) << c.name;
    EXPECT_EQ(buttons[1].info.ComboPart, 3) << c.name;
    EXPECT_EQ(buttons[1].info.Pushed != 0, c.arrowPushed) << c.name;
    // Only the arrow part is marked as the parent of an open popup, and only when it is the part
    // drawn pressed.
    EXPECT_EQ(buttons[1].info.IsPopupParent != 0, c.arrowPushed) << c.name;
  }
  // The flag was set by hand with no real mouse capture behind it, so it is taken back before the
  // view is destroyed.
  view->MouseCaptured = false;
}

TEST_F(ThemedViewerTest, PaintHandsTheThemeStateAndCaption) {
  SetCurrentTheme("Recording");
  auto view = MakeView(toolbarHost_, true);
  auto* item = Add("&Send");
  item->SetEnabled(false);
  auto* dropDown = Add<TrpTBTSubmenuItem>("More");
  // This option puts an arrow inside an ordinary button. Unlike the split button above it stays
  // one piece, which is why ComboPart is 1 and a single button is drawn.
  dropDown->SetOptions(TrpTBItemOptions{tboDropdownArrow});
  std::vector<Integer> fontStates;
  item->OnAdjustFont = [&fontStates](TrpTBCustomItem*, TrpTBItemViewer*, TFont*, Integer State) {
    fontStates.push_back(State);
  };
  Paint(*view, item, TRect{0, 0, 50, 22}, true, false);
  ASSERT_GE(RecordingTheme::calls.size(), 2u);
  // A reference into the recorded list: it holds only until the list is cleared or grows, so all
  // checks on it come before the next painting.
  const DrawCall& button = RecordingTheme::calls[0];
  EXPECT_EQ(button.info.ViewType, TVT_TOOLBAR | TVT_NORMALTOOLBAR);
  // Masked, because other option bits may be set as well and are of no interest here.
  EXPECT_EQ(button.info.ItemOptions & IO_TOOLBARSTYLE, IO_TOOLBARSTYLE);
  EXPECT_EQ(button.info.Enabled, 0);
  EXPECT_EQ(button.info.HoverKind, 1) << "hot while disabled, not by the mouse";
  EXPECT_EQ(RecordingTheme::calls.back().what, "caption");
  EXPECT_EQ(RecordingTheme::calls.back().text, "&Send");
  ASSERT_FALSE(fontStates.empty());
  // The handler is told the state the caption is drawn in; for a disabled item that is isfDisabled
  // even though it was painted hot.
  EXPECT_EQ(fontStates.back(), isfDisabled);

  RecordingTheme::calls.clear();
  const Integer arrowWidth = CurrentTheme()->GetIntMetric(DropDownArrowWidth);
  Paint(*view, dropDown, TRect{0, 0, 60, 22}, false, false);
  // The order is button, arrow, caption. The arrow ends at the theme's margin from the right edge,
  // and the caption's rectangle must stop at least 2 pixels before the width set aside for the
  // arrow.
  ASSERT_GE(RecordingTheme::calls.size(), 3u);
  EXPECT_EQ(RecordingTheme::calls[1].what, "arrow");
  EXPECT_EQ(RecordingTheme::calls[1].rect.Right, 60 - CurrentTheme()->GetIntMetric(DropDownArrowMargin));
  EXPECT_EQ(RecordingTheme::calls[1].rect.Right - RecordingTheme::calls[1].rect.Left, arrowWidth);
  EXPECT_EQ(RecordingTheme::calls[0].info.ComboPart, 1);
  EXPECT_LE(RecordingTheme::calls[2].rect.Right, 60 - arrowWidth - 2) << "the caption stays left of the arrow";
}

// --- popups ---

class ThemedPopupTest : public ThemedLayerTest {
 protected:
  ThemedPopupTest() {
    // Shown at once: with the menu animation on, the popup is shown (and its shadows made) when
    // the animation's worker ends, which a loaded machine can put after Open's message pass.
    SystemParametersInfoA(SPI_SETMENUANIMATION, 0, nullptr, 0);
    // Comes before any popup is made, so that borders, colours and the shadow kind are all taken
    // from the recording theme.
    SetCurrentTheme("Recording");
    for (const char* caption : {"One", "Two"}) {
      auto* item = new TrpTBTItem(nullptr);
      item->SetCaption(caption);
      menu_.Add(item);
    }
  }
  // Opens the menu's popup and lets it hear that it is shown.
  TrpTBPopupWindow* Open() {
    TrpTBPopupWindow* popup = menu_.CreatePopup(nullptr, nullptr, false, false, false, TPoint{200, 150}, 0);
    // The shadows are made when the popup hears that it is shown, so the waiting messages must be
    // handled before a test looks for them. The popup belongs to the caller.
    Application->ProcessMessages();
    return popup;
  }
  // For this setting the new value travels in the pointer argument itself: null switched the
  // animation off in the constructor, and 1 switches it on here.
  ~ThemedPopupTest() override { SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<void*>(1), 0); }
  TrpTBTSubmenuItem menu_{nullptr};
};

TEST_F(ThemedPopupTest, ShadowWindowsLiveWhileThePopupIsShown) {
  std::unique_ptr<TrpTBPopupWindow, TObjectDeleter> popup(Open());
  auto* themed = dynamic_cast<TrpTBTPopupWindow*>(popup.get());
  ASSERT_NE(themed, nullptr) << "a themed item opens a themed popup";
  EXPECT_EQ(GetWinViewType(themed), TVT_POPUP | TVT_POPUPMENU);
  // Shadow windows exist because the recording theme's kind is 3 by default; kind 1 gives none.
  ASSERT_NE(themed->Shadows(), nullptr);
  TRect before{}, after{};
  GetWindowRect(themed->Shadows()->Shadow(ssVert1)->WindowHandle(), &before);
  themed->SetBounds(themed->Left() + 30, themed->Top() + 20, themed->Width(), themed->Height());
  // Moving the popup rebuilds the shadows, so they are fetched again here; a pointer or window
  // handle kept from before the move must not be used.
  ASSERT_NE(themed->Shadows(), nullptr);
  GetWindowRect(themed->Shadows()->Shadow(ssVert1)->WindowHandle(), &after);
  EXPECT_EQ(after.Left - before.Left, 30) << "rebuilt where the popup moved";
  EXPECT_EQ(after.Top - before.Top, 20);
  popup.reset();   // the shadows go with the window (the sanitizer sees any leak)
}

TEST_F(ThemedPopupTest, FrameBackgroundAndHotFillComeFromTheTheme) {
  std::unique_ptr<TrpTBPopupWindow, TObjectDeleter> popup(Open());
  HWND wnd = popup->WindowHandle();
  TPoint border{};
  CurrentTheme()->GetViewBorderSize(TVT_POPUP | TVT_POPUPMENU, border);
  // The border is on both sides, so the client area is narrower than the window by twice its
  // width.
  EXPECT_EQ(popup->ClientWidth(), popup->Width() - 2 * border.X) << "the theme's border";
  // The first item is made hot and the second left plain, so one picture holds both fills for
  // comparison.
  popup->View()->SetHot(popup->View()->Viewers(0));
  // The frame lies outside the client area and is painted only because RDW_FRAME asks for it;
  // RDW_UPDATENOW has the painting done before the call returns.
  RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  Application->ProcessMessages();
  // The picture is for someone looking into a failure; no check reads it.
  user::SaveWindowPng(wnd, testing::TempDir() + "themed_popup.png");
  ASSERT_FALSE(RecordingTheme::frames.empty());
  const TrpTBTPopupDrawInfo& frame = RecordingTheme::frames.back();
  EXPECT_EQ(frame.ViewType, static_cast<Integer>(TVT_POPUP | TVT_POPUPMENU));
  EXPECT_EQ(frame.BorderSize, border);
  EXPECT_EQ(frame.OpenerRect, (TRect{0, 0, 0, 0})) << "opened at a point";
  const TRect hot = popup->View()->Viewers(0)->Bounds, plain = popup->View()->Viewers(1)->Bounds;
  // Sampled near the item's upper right corner, away from the caption, so that a text pixel cannot
  // be mistaken for the background.
  EXPECT_EQ(user::ClientPixel(wnd, plain.Right - 2, plain.Top + 1), ColorToRGB(clLime)) << "the view background";
  EXPECT_NE(user::ClientPixel(wnd, hot.Right - 2, hot.Top + 1), ColorToRGB(clLime)) << "the hot item's fill";
  // Counted from the corner of the window and not of the client area, so this pixel lies on the
  // border.
  EXPECT_NE(user::WindowPixel(wnd, 0, 0), ColorToRGB(clLime)) << "the frame";
}

TEST_F(ThemedPopupTest, SystemShadowKindUsesTheClassStyleAndNoWindows) {
  // Has to be set before the popup is made, since the shadow kind decides the style of the window
  // class it is created with.
  RecordingTheme::shadowKind = 1;
  std::unique_ptr<TrpTBPopupWindow, TObjectDeleter> popup(Open());
  auto* themed = dynamic_cast<TrpTBTPopupWindow*>(popup.get());
  ASSERT_NE(themed, nullptr);
  EXPECT_EQ(themed->Shadows(), nullptr);
  // The system draws this shadow itself for windows whose class has CS_DROPSHADOW, so no shadow
  // windows are needed.
  EXPECT_NE(GetClassLongA(themed->WindowHandle(), GCL_STYLE) & CS_DROPSHADOW, 0u);
}

TEST_F(ThemedPopupTest, MenuBelowAControlOpensAboveItWhenThereIsNoRoomBelow) {
  TrpTBTPopupMenu menu(nullptr);
  for (const char* caption : {"One", "Two", "Three"}) {
    auto* item = new TrpTBTItem(nullptr);
    item->SetCaption(caption);
    menu.Items()->Add(item);
  }
  TRect m{};
  // The second case is built from this monitor's bottom edge: its control ends 2 pixels above it,
  // which leaves no room for a menu on any screen size.
  GetMonitorRectOfPoint(TPoint{100, 100}, false, m);
  struct Case {
    const char* name;
    TRect control;
    Byte alignment;
    bool above;
  };
  const Case cases[] = {
      {"room below: below the control", {100, 100, 180, 122}, kPopupAlignLeft, false},
      {"no room below: above the control", {100, m.Bottom - 22, 180, m.Bottom - 2}, kPopupAlignLeft, true},
      {"right-aligned with the control", {300, 100, 380, 122}, kPopupAlignRight, false},
  };
  for (const Case& c : cases) {
    // The control's rectangle is given in screen coordinates. The popup must touch the control
    // without covering it, on whichever side has room.
    std::unique_ptr<TrpTBPopupWindow, TObjectDeleter> popup(menu.ThemedItems()->CreatePopupEx(false, c.control,
                                                                                               c.alignment));
    if (c.above) EXPECT_EQ(popup->Top() + popup->Height(), c.control.Top) << c.name;
    else EXPECT_EQ(popup->Top(), c.control.Bottom) << c.name;
    if (c.alignment == kPopupAlignRight) EXPECT_EQ(popup->Left() + popup->Width(), c.control.Right) << c.name;
    else EXPECT_EQ(popup->Left(), c.control.Left) << c.name;
    // The popup keeps the control's rectangle for its frame, while the items it was made from get
    // their own rectangle back, so a later popup does not inherit this control.
    EXPECT_EQ(dynamic_cast<TrpTBTPopupWindow*>(popup.get())->ExcludeRect, c.control) << c.name;
    EXPECT_EQ(menu.ThemedItems()->ExcludeRect, (TRect{0, 0, 0, 0})) << c.name << ": restored";
    // Emptied first, so that the last frame found below was drawn by this redraw for this case's
    // popup.
    RecordingTheme::frames.clear();
    RedrawWindow(popup->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    ASSERT_FALSE(RecordingTheme::frames.empty()) << c.name;
    const TPoint at{popup->Left(), popup->Top()};
    // The theme gets the control's rectangle relative to the popup's corner. In the first case the
    // popup is at (100, 122), so {100, 100, 180, 122} becomes {0, -22, 80, 0}: directly above the
    // frame.
    EXPECT_EQ(RecordingTheme::frames.back().OpenerRect,
              (TRect{c.control.Left - at.X, c.control.Top - at.Y, c.control.Right - at.X, c.control.Bottom - at.Y}))
        << c.name << ": the frame knows the control";
  }
}

}  // namespace
