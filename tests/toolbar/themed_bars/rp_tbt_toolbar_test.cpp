// Themed toolbars, docks and floating windows under the Office 2003 theme: the view type and the
// effective colour they answer, the snapping of floating windows, and pixel probes of horizontal
// and vertical toolbars on their docks and of their chevrons.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/device_contexts/region.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/user/painting/painting.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/windows/window_styles.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/themed_bars/rp_tbt_chevron.h"
#include "toolbar/themed_bars/rp_tbt_dock.h"
#include "toolbar/themed_bars/rp_tbt_floating_window.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_popup.h"
#include "toolbar/themed_bars/rp_tbt_routines.h"
#include "toolbar/themed_bars/rp_tbt_toolbar.h"
#include "toolbar/themes/office2003/rp_tbt_office2003_theme.h"

namespace {

// A docked bar with transparent items answers exactly these bits. Other states add TVT_OPAQUE,
// TVT_FLOATING or TVT_RESIZABLE to them, while a menu bar carries TVT_MENUBAR in place of
// TVT_NORMALTOOLBAR and so cannot be built from this constant.
constexpr DWORD kBarType = TVT_TOOLBAR | TVT_NORMALTOOLBAR;

// Gives each test the Office 2003 theme and a yellow form of 400 x 300 with an empty dock at the
// top and one at the left. Tests add bars with NewBar, force the painting with Repaint and then
// read pixels back. A colour taken over from the form shows up as clYellow, which tells it from
// one that came from the theme.
class ThemedBarTest : public uitest::UiTest {
 protected:
  ThemedBarTest() : form_(NewForm("BarForm")) {
    CurrentTheme();   // starts the themed layer when no earlier test did
    // The current theme is shared by all tests of the process, so it is set anew here instead of
    // relying on what the test before left behind.
    SetCurrentTheme("Office2003");
    form_->SetClientWidth(400);
    form_->SetClientHeight(300);
    form_->SetColor(clYellow);
    top_ = NewDock(dpTop);
    left_ = NewDock(dpLeft);
  }
  // The form is both owner and parent of the dock, so tests do not delete docks themselves. The
  // position is set before the parent, so the dock joins the form with its edge already chosen.
  TrpTBTDock* NewDock(TrpTBDockPosition Position) {
    auto* dock = new TrpTBTDock(form_);
    dock->SetPosition(Position);
    dock->SetParent(form_);
    return dock;
  }
  // A bar with the captions on Dock (nullptr: standing on the form).
  TrpTBTToolbar* NewBar(TrpTBDock* Dock, std::initializer_list<const char*> Captions = {"Send", "Print"}) {
    auto* bar = new TrpTBTToolbar(form_);
    bar->SetCaption("Bar");
    for (const char* caption : Captions) {
      // Items are made without an owner and handed to the bar's item list.
      auto* item = new TrpTBTItem(nullptr);
      item->SetCaption(caption);
      bar->Items()->Add(item);
    }
    // The bar is placed last, when its items are in. SetCurrentDock puts it on the dock; without a
    // dock the form has to be made the parent explicitly, or the bar would have no window to stand
    // on.
    if (Dock != nullptr) bar->SetCurrentDock(Dock);
    else bar->SetParent(form_);
    return bar;
  }
  // Paints the control before returning, so that a pixel probe on the next line reads the new
  // state. RDW_ALLCHILDREN lets Repaint(form_) reach docks and bars, and RDW_FRAME includes
  // non-client parts such as a floating window's caption. ProcessMessages then handles what is
  // still queued.
  static void Repaint(TWinControl* Control) {
    RedrawWindow(Control->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Application->ProcessMessages();
  }
  // The colour table of the current theme. If another kind of theme is current, the failure is
  // recorded and an all-zero table is returned instead of following a null pointer, so the calling
  // test runs on to its end.
  static const TrpTBTOffice2003Colors& Office2003() {
    auto* theme = dynamic_cast<TrpTBTOffice2003Theme*>(CurrentTheme());
    EXPECT_NE(theme, nullptr) << "the Office 2003 theme is current";
    // Static because the function returns a reference, which must outlive the call.
    static const TrpTBTOffice2003Colors none{};
    return theme != nullptr ? theme->Colors() : none;
  }

  TForm* form_;
  TrpTBTDock* top_;
  TrpTBTDock* left_;
};

// Opacity depends on place and setting together: itAuto gives opaque items on the form but not in
// a dock or a floating window, itDisable makes them opaque even in a dock, and itEnable makes them
// transparent even outside one.
TEST_F(ThemedBarTest, ViewTypeFollowsPlaceMenuBarResizingAndItemTransparency) {
  enum Place { standalone, docked, floating };
  struct Case {
    const char* name;
    Place place;
    TrpTBTItemTransparency transparency;
    bool menuBar, resizable;
    DWORD expected;
  };
  const Case cases[] = {
      {"standalone, auto: opaque items", standalone, itAuto, false, false, kBarType | TVT_OPAQUE},
      {"docked, auto: transparent items", docked, itAuto, false, false, kBarType},
      {"docked, disabled transparency", docked, itDisable, false, false, kBarType | TVT_OPAQUE},
      {"standalone, enabled transparency", standalone, itEnable, false, false, kBarType},
      {"floating and resizable", floating, itAuto, false, true, kBarType | TVT_FLOATING | TVT_RESIZABLE},
      {"docked menu bar", docked, itAuto, true, false, TVT_TOOLBAR | TVT_MENUBAR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrpTBTToolbar* bar = NewBar(c.place == docked ? top_ : nullptr);
    // The floating row starts from a bar standing on the form, so floating does not need an
    // earlier dock.
    if (c.place == floating) bar->SetFloating(true);
    bar->SetItemTransparency(c.transparency);
    bar->SetMenuBar(c.menuBar);
    bar->SetResizable(c.resizable);
    EXPECT_EQ(GetWinViewType(bar), c.expected);
    // Freed within the round, so the next row's bar does not share the top dock with this one.
    FreeObject(bar);
  }
}

// The order of precedence is the bar's own colour, then the theme's view colour when docked or the
// parent's colour when standing on the form. A dock skips the theme and asks its parent, and
// clBtnFace is the answer when there is none.
TEST_F(ThemedBarTest, EffectiveColourIsTheOwnColourTheParentsOrTheThemes) {
  TrpTBTToolbar* standing = NewBar(nullptr);
  EXPECT_EQ(GetEffectiveColor(standing), clYellow) << "standing on the form: the form's colour";
  form_->SetColor(clAqua);
  EXPECT_EQ(GetEffectiveColor(standing), clAqua) << "follows the parent's colour change";
  TrpTBTToolbar* docked = NewBar(top_);
  EXPECT_EQ(GetEffectiveColor(docked), CurrentTheme()->GetViewColor(Integer(kBarType)));
  docked->SetColor(clRed);
  EXPECT_EQ(GetEffectiveColor(docked), clRed) << "its own colour wins";
  EXPECT_EQ(GetEffectiveColor(top_), clAqua) << "a dock without colour answers its parent's";
  top_->SetColor(clLime);
  EXPECT_EQ(GetEffectiveColor(top_), clLime);
  // Lives on the stack with neither owner nor parent, so it goes away at the end of the test and
  // nothing else may free it.
  TrpTBTDock orphan(nullptr);
  EXPECT_EQ(GetEffectiveColor(&orphan), clBtnFace) << "no parent";
}

TEST_F(ThemedBarTest, AChildTakesTheBarsEffectiveColour) {
  TrpTBTToolbar* bar = NewBar(nullptr);
  auto* child = new TPanel(form_);
  // Set before the parent, so that joining the bar is the moment the child receives its colour.
  child->SetParentColor(true);
  child->SetParent(bar);
  EXPECT_EQ(child->Color(), clYellow) << "told the effective colour when inserted, not the bar's clNone";
  // The change travels two levels without a repaint: the form's new colour alters the bar's
  // effective colour, and the bar passes that on to the child.
  form_->SetColor(clAqua);
  EXPECT_EQ(child->Color(), clAqua) << "and again when it changes";
}

// The rows share one dock, so each sets both the parent flag and the colour and nothing carries
// over from the row before. The bars stay, which leaves three on the dock at the end.
TEST_F(ThemedBarTest, ADockPaintsTheThemesItsParentsOrItsOwnBackground) {
  struct Case {
    const char* name;
    bool useParent;
    TColor color;
    TColor expected;   // clNone: the theme's dock colour
  };
  const Case cases[] = {
      {"the theme's", false, clNone, clNone},
      {"the parent's", true, clNone, clYellow},
      {"its own colour", false, clRed, clRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    top_->SetUseParentBackground(c.useParent);
    top_->SetColor(c.color);
    NewBar(top_);
    Repaint(form_);
    // clNone in the table stands for a colour that is known only while the theme is current, so it
    // is looked up here.
    const TColor expected = c.expected == clNone ? Office2003().DockColor : c.expected;
    // The probe lies near the right end of the dock, beside the bars. ColorToRGB is needed because
    // the table holds TColor constants while the pixel is a plain COLORREF.
    EXPECT_EQ(user::ClientPixel(top_->Handle(), top_->ClientWidth() - 2, 1), ColorToRGB(expected));
  }
}

TEST_F(ThemedBarTest, AThemeSwitchRecoloursDockedBarsAndTheDocksStopPaintingTheirBackground) {
  TrpTBTToolbar* bar = NewBar(top_);
  // Kept from before the switch, so that the last line can show that returning to the theme gives
  // back the very same colour.
  const TColor office = bar->EffectiveColor();
  EXPECT_TRUE(top_->UsesThemeBackground());
  SetCurrentTheme("Default");
  EXPECT_EQ(bar->EffectiveColor(), CurrentTheme()->GetViewColor(Integer(kBarType)));
  EXPECT_NE(bar->EffectiveColor(), office);
  EXPECT_FALSE(top_->UsesThemeBackground()) << "the Default theme paints no docks";
  SetCurrentTheme("Office2003");
  EXPECT_EQ(bar->EffectiveColor(), office);
}

// The distance is measured between matching edges and must be less than the limit. With a width of
// 100 and a right edge at 800 the flush position is 700: 691 is 9 away and snaps, 690 is 10 away
// and stays, and 709 is 9 beyond and comes back. Both axes are judged on their own, so a corner
// snaps twice.
TEST(SnapToWorkAreaTest, SnapsStrictlyWithinTheDistanceEdgeByEdge) {
  const TRect work{0, 0, 800, 560};
  const TSize size{100, 40};
  struct Case {
    const char* name;
    TPoint from, expected;
  };
  const Case cases[] = {
      {"9 from the right: flush", {800 - 100 - 9, 200}, {700, 200}},
      {"10 from the right: stays", {800 - 100 - 10, 200}, {690, 200}},
      {"9 past the right: back", {800 - 100 + 9, 200}, {700, 200}},
      {"9 from the bottom", {300, 560 - 40 - 9}, {300, 520}},
      {"9 from the left", {9, 200}, {0, 200}},
      {"-9 at the top", {300, -9}, {300, 0}},
      {"in a corner, both", {5, 525}, {0, 520}},
      {"the middle", {300, 200}, {300, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SnapToWorkArea(c.from, size, work, 10), c.expected);
  }
  // A window at 795 reaches to 895, far past the work area, and is still left alone: snapping does
  // not force a window back inside.
  EXPECT_EQ(SnapToWorkArea(TPoint{795, 3}, size, work, 0), (TPoint{795, 3})) << "distance 0 is off";
}

TEST_F(ThemedBarTest, AFloatingBarSnapsToTheWorkAreaAtNinePixelsNotAtTen) {
  TrpTBTToolbar* bar = NewBar(top_);
  bar->SetSnapDistance(-4);
  EXPECT_EQ(bar->SnapDistance(), 0) << "negative becomes 0";
  // Set while the bar is still docked, when no floating window exists; the value must survive in
  // the bar until the window is made.
  bar->SetSnapDistance(10);
  bar->SetFloating(true);
  auto* window = dynamic_cast<TrpTBTFloatingWindowParent*>(bar->FloatingParent());
  ASSERT_NE(window, nullptr) << "a themed bar floats in a themed window";
  EXPECT_EQ(window->SnapDistance, 10) << "handed over when floating";
  MONITORINFO monitor{};
  // GetMonitorInfo fails unless the structure's size is filled in first.
  monitor.cbSize = sizeof monitor;
  ASSERT_NE(GetMonitorInfoA(MonitorFromWindow(window->Handle(), MONITOR_DEFAULTTONEAREST), &monitor), FALSE);
  const TRect work = monitor.rcWork;
  // The size is read once and passed back unchanged, which makes the next two SetBounds calls pure
  // moves.
  const Integer w = window->Width(), h = window->Height();
  window->SetBounds(work.Right - w - 10, 100, w, h);
  EXPECT_EQ(window->Left(), work.Right - w - 10) << "at 10 pixels it stays";
  window->SetBounds(work.Right - w - 9, 100, w, h);
  EXPECT_EQ(window->Left(), work.Right - w) << "at 9 pixels it lands flush";
  window->SetBounds(200, 100, w + 20, h);
  EXPECT_EQ(window->Left(), 200) << "sizing does not snap";
  // With the bar already floating, the setter has to pass the new distance on to the existing
  // window.
  bar->SetSnapDistance(0);
  EXPECT_EQ(window->SnapDistance, 0);
}

TEST_F(ThemedBarTest, HorizontalAndVerticalBarsShowTheThemesGradientsOnTheDockColour) {
  TrpTBTToolbar* across = NewBar(top_);
  TrpTBTToolbar* down = NewBar(left_, {});
  // The bar on the left has no items, so no caption disturbs its gradient; full size gives it its
  // length along the dock.
  down->SetFullSize(true);
  Repaint(form_);
  // The picture is for a person to look at; no expectation reads it.
  user::SaveWindowPng(form_->Handle(), testing::TempDir() + "themed_bars.png");
  const TrpTBTOffice2003Colors& colors = Office2003();
  EXPECT_EQ(user::ClientPixel(top_->Handle(), top_->ClientWidth() - 2, 1), ColorToRGB(colors.DockColor))
      << "the dock beside the bar";
  ASSERT_GT(down->ClientHeight(), down->ClientWidth()) << "the full-size bar stands along its dock";
  HWND h = across->Handle(), v = down->Handle();
  const Integer gap = across->ClientWidth() - 2;   // the row's gradient where no caption lies
  const Integer bottom = across->ClientHeight() - 1;
  // The gradient runs across the bar's short side. For the horizontal bar the colour must change
  // from top to bottom and stay equal along a row; for the vertical bar below, the roles of row
  // and column are swapped.
  EXPECT_NE(user::ClientPixel(h, 1, 0), user::ClientPixel(h, 1, bottom)) << "horizontal: light above, dark below";
  EXPECT_EQ(user::ClientPixel(h, 1, 0), user::ClientPixel(h, gap, 0)) << "the same along a row";
  const Integer right = down->ClientWidth() - 1;
  EXPECT_NE(user::ClientPixel(v, 0, 5), user::ClientPixel(v, right, 5)) << "vertical: light left, dark right";
  EXPECT_EQ(user::ClientPixel(v, 0, 5), user::ClientPixel(v, 0, down->ClientHeight() - 5)) << "the same down a column";
}

// Compares the same offset inside two neighbouring buttons. The bar's gradient is constant along a
// row, so at equal height the two pixels differ only through the state of the items.
TEST_F(ThemedBarTest, TheHotItemShowsTheThemesStateFill) {
  TrpTBTToolbar* bar = NewBar(top_);
  const TRect send = bar->ItemRect(bar->Items()->GetItem(0)), print = bar->ItemRect(bar->Items()->GetItem(1));
  Repaint(form_);
  const Integer y = send.Top + 2;
  ASSERT_EQ(user::ClientPixel(bar->Handle(), send.Left + 2, y), user::ClientPixel(bar->Handle(), print.Left + 2, y));
  // The message is sent straight to the bar, so the result does not depend on where the real mouse
  // pointer is.
  bar->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(send.Left + 4, send.Top + 4));
  Repaint(form_);
  EXPECT_NE(user::ClientPixel(bar->Handle(), send.Left + 2, y), user::ClientPixel(bar->Handle(), print.Left + 2, y))
      << "the hot item is filled";
  bar->Perform(CM_MOUSELEAVE, 0, 0);
  Repaint(form_);
  EXPECT_EQ(user::ClientPixel(bar->Handle(), send.Left + 2, y), user::ClientPixel(bar->Handle(), print.Left + 2, y));
}

// Looks at the update region left by WM_SIZE. The region must not contain the item, which was
// already painted, but must contain the strip to the right of the last item.
TEST_F(ThemedBarTest, ResizingADockedBarRepaintsOnlyTheBackgroundBetweenItsItems) {
  TrpTBTToolbar* bar = NewBar(top_);
  bar->SetFullSize(true);   // wider than its items: background right of them
  // Empties the update region first, so that what is found in it later comes from WM_SIZE alone.
  Repaint(form_);
  const TRect print = bar->ItemRect(bar->Items()->GetItem(1));
  ASSERT_LT(print.Right + 2, bar->ClientWidth());
  bar->Perform(WM_SIZE, 0, MAKELPARAM(bar->ClientWidth(), bar->ClientHeight()));
  // GetUpdateRgn writes into a region that must already exist. No messages are processed before
  // the call, since a WM_PAINT would empty the update region.
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  GetUpdateRgn(bar->Handle(), update, FALSE);
  EXPECT_FALSE(PtInRegion(update, print.Left + 2, print.Top + 2)) << "the item was painted at once";
  EXPECT_TRUE(PtInRegion(update, print.Right + 1, print.Top + 2)) << "the background waits for its repaint";
  // The region belongs to the test and not to the window, so it is released here.
  DeleteObject(update);
}

// Caption and close button lie in the non-client area, so the pixels are read with WindowPixel and
// window coordinates.
TEST_F(ThemedBarTest, TheFloatingCaptionIsTheThemesAndItsCloseButtonLightsUnderTheMouse) {
  TrpTBTToolbar* bar = NewBar(top_);
  bar->SetFloating(true);
  auto* window = dynamic_cast<TrpTBTFloatingWindowParent*>(bar->FloatingParent());
  ASSERT_NE(window, nullptr);
  Repaint(window);
  const TRect caption = window->CaptionRect(true, true), close = window->CloseButtonRect(true);
  EXPECT_EQ(user::WindowPixel(window->Handle(), caption.Left + 1, caption.Top + 1),
            ColorToRGB(Office2003().CaptionColor))
      << "the caption comes from the theme";
  const auto closePixel = [&] { return user::WindowPixel(window->Handle(), close.Left + 1, close.Top + 1); };
  const COLORREF plain = closePixel();
  // A non-client mouse message carries the hit-test code in its WPARAM, so the part under the
  // mouse can be named directly and the position left at 0.
  window->Perform(WM_NCMOUSEMOVE, WPARAM(HT_TB2k_Close), 0);
  EXPECT_TRUE(window->CloseButtonHot());
  // The button is hot at once, but its new look is on screen only after the pending messages have
  // been handled.
  Application->ProcessMessages();
  EXPECT_NE(closePixel(), plain) << "the hot close button is filled";
  window->Perform(WM_NCMOUSEMOVE, WPARAM(HT_TB2k_Caption), 0);
  EXPECT_FALSE(window->CloseButtonHot()) << "the mouse moved on to the caption";
  window->Perform(WM_NCMOUSEMOVE, WPARAM(HT_TB2k_Close), 0);
  window->Perform(WM_NCMOUSELEAVE, 0, 0);
  EXPECT_FALSE(window->CloseButtonHot());
  Application->ProcessMessages();
  EXPECT_EQ(closePixel(), plain);
}

TEST_F(ThemedBarTest, AChevronsPopupTellsItsKind) {
  // Declared before both popups and so destroyed after them, since they are built over its items.
  TrpTBTSubmenuItem hidden(nullptr);
  auto* item = new TrpTBTItem(nullptr);
  item->SetCaption("Hidden");
  hidden.Add(item);
  std::unique_ptr<TrpTBPopupWindow, TObjectDeleter> chevron(
      TrpTBTChevronPopupWindow::Make(nullptr, nullptr, &hidden, false));
  EXPECT_EQ(GetWinViewType(chevron.get()), TVT_POPUP | TVT_CHEVRONMENU);
  std::unique_ptr<TrpTBPopupWindow, TObjectDeleter> menu(TrpTBTPopupWindow::Make(nullptr, nullptr, &hidden, false));
  EXPECT_EQ(GetWinViewType(menu.get()), TVT_POPUP | TVT_POPUPMENU);
}

TEST_F(ThemedBarTest, TheChevronIsDrawnByTheThemeAndOpensAThemedPopupOverlappingIt) {
  // Long enough that eight of them overflow both the 400 pixels across and the 300 down, which is
  // what makes the chevrons appear.
  const std::initializer_list<const char*> many = {"Send mail", "Print page", "Preview", "Save as file",
                                                   "Open folder", "Close all", "Options", "Connection"};
  TrpTBTToolbar* across = NewBar(top_, many);
  TrpTBTToolbar* down = NewBar(left_, many);
  Repaint(form_);
  struct Case {
    TrpTBTToolbar* bar;
    TPoint set, clear;   // a set and a clear pixel of the glyph's first row, from the chevron's corner
  };
  for (const Case& c : {Case{across, {2, 4}, {4, 4}}, Case{down, {3, 2}, {4, 2}}}) {
    TrpTBItemViewer* chevron = c.bar->View()->FindViewerOf(c.bar->ChevronItem());
    ASSERT_TRUE(chevron->Placed) << "the items do not fit";
    ASSERT_NE(dynamic_cast<TrpTBTChevronItemViewer*>(chevron), nullptr);
    const TRect b = chevron->Bounds;
    // On the vertical bar the glyph is measured from a box 12 pixels wide at the right end of the
    // chevron. The set pixel is then at b.Right - 9 and the clear one at b.Right - 8, both in row
    // b.Top + 2.
    const TPoint corner = c.bar == down ? TPoint{b.Right - 12, b.Top} : TPoint{b.Left, b.Top};
    HWND h = c.bar->Handle();
    EXPECT_NE(user::ClientPixel(h, corner.X + c.set.X, corner.Y + c.set.Y),
              user::ClientPixel(h, corner.X + c.clear.X, corner.Y + c.clear.Y))
        << "the glyph of the bar's own orientation";
  }

  // Hot, the chevron takes the same state fill as a hot button; the plain chevron only raises an edge.
  HWND h = across->Handle();
  const TRect button = across->ItemRect(across->Items()->GetItem(0));
  across->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(button.Left + 4, button.Top + 4));
  Repaint(form_);
  const COLORREF hotFill = user::ClientPixel(h, button.Left + 1, button.Top + 1);
  TrpTBItemViewer* chevron = across->View()->FindViewerOf(across->ChevronItem());
  const TRect b = chevron->Bounds;
  // Taken while the first button is hot, so the chevron shows its idle look.
  const COLORREF cold = user::ClientPixel(h, b.Left + 1, b.Top + 1);
  across->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(b.Left + 3, b.Top + 3));
  Repaint(form_);
  EXPECT_EQ(user::ClientPixel(h, b.Left + 1, b.Top + 1), hotFill);
  EXPECT_NE(cold, hotFill);
  across->Perform(CM_MOUSELEAVE, 0, 0);

  TrpTBPopupWindow* popup =
      across->ChevronItem()->CreatePopup(across->View(), chevron, false, false, false, TPoint{0, 0}, 0);
  ASSERT_NE(dynamic_cast<TrpTBTChevronPopupWindow*>(popup), nullptr);
  EXPECT_EQ(GetWinViewType(popup), TVT_POPUP | TVT_CHEVRONMENU);
  // b.Bottom is the first row below the chevron, so one less is the chevron's own last row: popup
  // and chevron share it.
  EXPECT_EQ(popup->Top(), across->ClientToScreen(TPoint{0, b.Bottom}).Y - 1) << "one pixel onto the chevron";
  across->View()->ClosePoppedChain();
}

}  // namespace
