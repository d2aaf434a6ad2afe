// The editor popup window: its view info's frame widths, extents, grip and close rectangles and
// sizing places; where it opens next to the editor and which corner takes the grip; its size from
// the settings; resizing with the mouse through the outline; its window shape; and its pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/popup_window/kx_edit_popup_window.h"
#include "controls/foundation/classes/kx_dwm_api.h"
#include "controls/foundation/container/kx_popup_list.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "platform/core/runtime/units.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/shims/themes/desktop_composition.h"
#include "platform/shims/libraries/library_registry.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/non_client/resize_outline.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_region.h"
#include "tests/controls/edit_controls/drop_down_test_support.h"
#include "tests/controls/edit_controls/edit_controls_test_support.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/shims/fake_theme_provider.h"

namespace uitest {
namespace {

// Classic metrics: the default panel height is 18, the grip 16 square, the close button 14.
void SetPanelMetrics() {
  // The rectangles expected in the tests below are worked out from these three values, so changing
  // one means recalculating them.
  user::SetSystemMetric(SM_CYHSCROLL, 17);
  user::SetSystemMetric(SM_CXVSCROLL, 17);
  user::SetSystemMetric(SM_CYSIZE, 18);
}

// Tests the view info alone, with no window or editor: its fields are set directly and its results
// read back.
class EditPopupViewInfoTest : public ::testing::Test {
 protected:
  EditPopupViewInfoTest() { SetPanelMetrics(); }
  ~EditPopupViewInfoTest() override { user::ResetSystemMetrics(); }

  TkxCustomEditPopupWindowViewInfo info_;
};

TEST_F(EditPopupViewInfoTest, FrameAndClientEdgeWidthsFollowTheStyleAndTheNativeFlag) {
  // NativeStyle overrides the border style: all four styles then give a border of 1 and an edge of
  // 2, even epbsDefault, which otherwise has no frame at all.
  const struct {
    TkxEditPopupBorderStyle style;
    bool native;
    Integer border, edge;
  } cases[] = {
      {epbsDefault, false, 0, 0}, {epbsSingle, false, 1, 2}, {epbsFrame3D, false, 4, 2}, {epbsFlat, false, 2, 1},
      {epbsDefault, true, 1, 2},  {epbsSingle, true, 1, 2},  {epbsFrame3D, true, 1, 2},  {epbsFlat, true, 1, 2},
  };
  for (const auto& c : cases) {
    info_.EditPopupBorderStyle = c.style;
    info_.NativeStyle = c.native;
    info_.ClientEdge = true;
    EXPECT_EQ(info_.BorderWidth(), c.border) << int(c.style) << c.native;
    EXPECT_EQ(info_.ClientEdgeWidth(), c.edge) << int(c.style) << c.native;
    // Without ClientEdge the width is 0, whatever the style would have given.
    info_.ClientEdge = false;
    EXPECT_EQ(info_.ClientEdgeWidth(), 0);
  }
}

TEST_F(EditPopupViewInfoTest, TheClientExtentTakesTheShadowAndThePanelOnItsSide) {
  // An extent is the space taken on the left, top, right and bottom. In the second row the flat
  // border of 2 and its edge of 1 make 3 on each side, and the shadow adds 3 on the right and
  // bottom, giving 6. In the fifth row the panel adds 18 at the bottom without a separator: 2 + 3
  // + 18.
  const struct {
    TkxEditPopupBorderStyle style;
    bool native, edge, shadow, panel;
    Byte corner;
    TRect extent;
  } cases[] = {
      {epbsFrame3D, false, false, false, false, 3, {4, 4, 4, 4}},
      {epbsFlat, false, true, true, false, 3, {3, 3, 6, 6}},
      // The panel above the content (corners 0, 1) or below it (2, 3); a separator for single and native.
      {epbsSingle, false, true, true, true, 1, {3, 3 + 18 + 1, 6, 6}},
      {epbsSingle, false, false, false, true, 3, {1, 1, 1, 1 + 18 + 1}},
      {epbsFlat, false, false, true, true, 2, {2, 2, 5, 5 + 18}},
      {epbsDefault, true, false, false, true, 0, {1, 1 + 18 + 1, 1, 1}},
  };
  for (const auto& c : cases) {
    info_.EditPopupBorderStyle = c.style;
    info_.NativeStyle = c.native;
    info_.ClientEdge = c.edge;
    info_.Shadow = c.shadow;
    info_.SystemPanel = c.panel;
    info_.GripCorner = c.corner;
    EXPECT_EQ(info_.GetClientExtent(), c.extent) << int(c.style) << " corner " << int(c.corner);
    // Calculate is not called here, so PanelHeight has to be up to date after GetClientExtent
    // alone, and back at 0 when there is no panel.
    EXPECT_EQ(info_.PanelHeight, c.panel ? 18 : 0);
  }
}

TEST_F(EditPopupViewInfoTest, TheGripAndTheCloseButtonSitAtOppositeEndsOfThePanel) {
  // The corners are numbered 0 top left, 1 top right, 2 bottom left and 3 bottom right. The grip
  // fills a 16 pixel square in its corner, and its picture is drawn 2 pixels in from the two outer
  // sides. The 14 pixel close button keeps 3 pixels from the opposite end and is centred in the
  // panel: at the top the panel spans 1 to 19, so the button spans 3 to 17.
  info_.EditPopupBorderStyle = epbsSingle;
  info_.SystemPanel = info_.AllowResize = info_.CloseButton = true;
  info_.Bounds = TRect{0, 0, 200, 150};
  // The panel area is the window less the one-pixel frame: (1, 1, 199, 149).
  const struct {
    Byte corner;
    TRect grip, gripDraw, close;
  } cases[] = {
      {0, {1, 1, 17, 17}, {3, 3, 17, 17}, {182, 3, 196, 17}},
      {1, {183, 1, 199, 17}, {183, 3, 197, 17}, {4, 3, 18, 17}},
      {2, {1, 133, 17, 149}, {3, 133, 17, 147}, {182, 133, 196, 147}},
      {3, {183, 133, 199, 149}, {183, 133, 197, 147}, {4, 133, 18, 147}},
  };
  for (const auto& c : cases) {
    info_.GripCorner = c.corner;
    info_.Calculate();
    EXPECT_EQ(info_.PanelRect, (TRect{1, 1, 199, 149}));
    EXPECT_EQ(info_.GripHitRect, c.grip) << int(c.corner);
    EXPECT_EQ(info_.GripDrawRect, c.gripDraw) << int(c.corner);
    EXPECT_EQ(info_.CloseButtonRect, c.close) << int(c.corner);
  }
  // A hidden button must leave an empty rectangle rather than the one from the last calculation.
  info_.CloseButton = false;
  info_.Calculate();
  EXPECT_TRUE(IsRectEmpty(&info_.CloseButtonRect));
}

TEST_F(EditPopupViewInfoTest, OnlyTheTwoEdgesMeetingAtTheGripAreSizingPlaces) {
  info_.EditPopupBorderStyle = epbsFlat;
  info_.SystemPanel = info_.AllowResize = true;
  info_.Bounds = TRect{0, 0, 200, 150};
  info_.GripCorner = 3;
  info_.Calculate();
  // The left and top edges answer true but with both directions 0, so the result alone does not
  // mean that a drag can start there. The directions tell which sides move: h for the width, v for
  // the height, and both at the grip.
  const struct {
    TPoint at;
    bool place;
    Integer h, v;
  } cases[] = {
      {{1, 75}, true, 0, 0},      // the left edge of a bottom-right popup
      {{100, 0}, true, 0, 0},     // its top edge
      {{199, 75}, true, 1, 0},    // the right edge
      {{100, 149}, true, 0, 1},   // the bottom edge below the panel strip... frame band
      {{190, 140}, true, 1, 1},   // the grip
      {{100, 140}, false, 0, 0},  // the panel away from the grip
      {{250, 75}, false, 0, 0},   // outside
  };
  for (const auto& c : cases) {
    // Starting from 9 shows that both outputs are written in every case, also when the answer is
    // false.
    Integer h = 9, v = 9;
    EXPECT_EQ(info_.IsSizingPlace(c.at.X, c.at.Y, h, v), c.place) << c.at.X << "," << c.at.Y;
    EXPECT_EQ(h, c.h) << c.at.X << "," << c.at.Y;
    EXPECT_EQ(v, c.v) << c.at.X << "," << c.at.Y;
  }
  // Switching AllowResize off takes effect without another Calculate: the right edge, accepted
  // above, is refused.
  info_.AllowResize = false;
  Integer h = 0, v = 0;
  EXPECT_FALSE(info_.IsSizingPlace(199, 75, h, v));
}

// --- The window with its editor ---

class EditPopupWindowTest : public UiTest {
 protected:
  // The borderless form at 0, 0 covers the whole work area, so the editor's bounds are also its
  // screen coordinates. An editor at 100, 100 with a height of 21 therefore has its popup's top at
  // 121.
  EditPopupWindowTest() {
    SetPanelMetrics();
    user::SetWorkArea(TRect{0, 0, 1024, 768});
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F", false);
    form_->SetBorderStyle(bsNone);
    form_->SetBounds(0, 0, 1024, 768);
    form_->Show();
    edit_ = new PanelDropDown(form_, log_);
    // No transparent ring: the popup opens at the editor's own edges.
    edit_->GetStyle()->SetTransparentBorder(false);
    // Auto size is off so that the height of 21 stays as set; the expected popup positions depend
    // on it.
    edit_->SetAutoSize(false);
    edit_->SetParent(form_);
    edit_->SetBounds(100, 100, 200, 21);
    edit_->Properties()->SetPopupAutoSize(false);
    edit_->Properties()->SetPopupWidth(200);
    edit_->Properties()->SetPopupHeight(150);
    driver_->Settle();
    edit_->SetFocus();
    driver_->Settle();
  }
  // Deletes the forms, and the editor with them, while log_ still exists.
  ~EditPopupWindowTest() override {
    while (Screen->CustomFormCount() > 0) delete Screen->CustomForms(0);
    user::ResetSystemMetrics();
  }

  TkxCustomEditPopupWindow* Window() const { return edit_->PopupWindow(); }
  // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on with
  // a closed popup.
  void OpenPopup() {
    driver_->PressKey(VK_F4);
    ASSERT_TRUE(edit_->IsPopupVisible());
  }
  TRect ScreenBounds() const { return Window()->BoundsRect(); }

  Lines log_;
  TForm* form_ = nullptr;
  PanelDropDown* edit_ = nullptr;
};

TEST_F(EditPopupWindowTest, BelowTheEditorTheGripIsBottomRightAndAboveItTopRightWithThePanelOnTop) {
  // Below the editor the popup spans 121 to 271. With the editor at 700 it would end at 721 + 150
  // = 871, past the work area's 768, so it opens above, from 550 to 700.
  edit_->Properties()->SetPopupSysPanelStyle(true);
  OpenPopup();
  EXPECT_EQ(ScreenBounds(), (TRect{100, 121, 300, 271}));
  EXPECT_EQ(Window()->ViewInfo()->GripCorner, 3);
  edit_->HidePopup(0);

  edit_->SetBounds(100, 700, 200, 21);
  OpenPopup();
  EXPECT_EQ(ScreenBounds(), (TRect{100, 550, 300, 700}));
  EXPECT_EQ(Window()->ViewInfo()->GripCorner, 1);
  const TRect client = Window()->ViewInfo()->ClientRect;
  EXPECT_GT(client.Top, Window()->ViewInfo()->PanelHeight);   // the panel lies above the content
  edit_->HidePopup(0);

  // Right alignment, or a popup pushed against the work area's right edge, puts the grip left.
  edit_->SetBounds(100, 100, 200, 21);
  edit_->Properties()->SetPopupAlignment(taRightJustify);
  // Right alignment keeps the popup's right edge on the editor's, at 300, so a width of 260 puts
  // its left edge at 40.
  edit_->Properties()->SetPopupWidth(260);
  OpenPopup();
  EXPECT_EQ(ScreenBounds().Left, 40);
  EXPECT_EQ(Window()->ViewInfo()->GripCorner, 2);
  edit_->HidePopup(0);
  edit_->Properties()->SetPopupAlignment(taLeftJustify);
  // Left alignment would end the popup at 900 + 260 = 1160; it is pushed back to 1024, and the
  // grip moves to the side that is free to grow.
  edit_->SetBounds(900, 100, 100, 21);
  OpenPopup();
  EXPECT_EQ(ScreenBounds().Right, 1024);
  EXPECT_EQ(Window()->ViewInfo()->GripCorner, 2);
}

TEST_F(EditPopupWindowTest, WithAShadowAPopupAboveMovesDownAndTheStripUnderTheEditorLeavesTheShape) {
  edit_->GetCurrentStyle()->SetShadow(true);
  edit_->SetBounds(100, 700, 200, 21);
  driver_->Settle();
  OpenPopup();
  EXPECT_TRUE(Window()->ShowShadow);
  EXPECT_EQ(Window()->ViewInfo()->GripCorner, 1);
  // Without the shadow the popup would span 550 to 700. It moves down by the shadow's 3 pixels and
  // so overlaps the editor's top rows.
  EXPECT_EQ(ScreenBounds(), (TRect{100, 553, 300, 703}));
  // GetWindowRgn copies the shape into a region that must already exist, and the test has to
  // delete that region itself.
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(Window()->WindowHandle(), shape), ERROR);
  EXPECT_TRUE(PtInRegion(shape, 10, 10));
  EXPECT_FALSE(PtInRegion(shape, 198, 1));      // the corner beside the shadow
  EXPECT_TRUE(PtInRegion(shape, 198, 148));     // the shadow
  // The point 50, 148 in the window is 150, 701 on the screen, inside the editor's rectangle;
  // cutting it out of the shape keeps the editor visible there.
  EXPECT_FALSE(PtInRegion(shape, 50, 148));     // under the editor
  DeleteObject(shape);
}

TEST_F(EditPopupWindowTest, TheSizeComesFromThePreferredSizeTheEditorTheMinimumOrTheContent) {
  TkxCustomDropDownEditProperties* p = edit_->Properties();
  // A width of 0 means the editor's width, and a height of 0 means the smallest the window allows.
  p->SetPopupWidth(0);
  p->SetPopupHeight(0);
  p->SetPopupSysPanelStyle(true);
  OpenPopup();
  EXPECT_EQ(Window()->Width(), edit_->Width());
  EXPECT_EQ(Window()->Height(), Window()->GetMinimumSize().cy);
  // A preferred height of 0 takes the larger of the minimum height and the minimum size.
  Window()->PreferredHeight = 0;
  // 40 is expected to win over the minimum size, so this value has to stay above the height that
  // GetMinimumSize returns.
  Window()->MinimumHeight = 40;
  Window()->FitSizeToControls();
  EXPECT_EQ(Window()->Height(), 40);
  edit_->HidePopup(0);
  // Fitted to the 200 x 150 content: the extents around it.
  p->SetPopupAutoSize(true);
  OpenPopup();
  // The extents are read while the popup is open with its panel, and the left and right ones are
  // used again below, where the frame is still the same.
  const TRect e = Window()->ViewInfo()->GetClientExtent();
  EXPECT_EQ(Window()->Width(), 200 + e.Left + e.Right);
  EXPECT_EQ(Window()->Height(), 150 + e.Top + e.Bottom);
  edit_->HidePopup(0);
  // A sizeable popup with a panel is at least as wide as the close button, the grip and 10.
  p->SetPopupAutoSize(false);
  // 20 is less than the frame, the close button and the grip need together, so the minimum size
  // decides the width.
  p->SetPopupWidth(20);
  p->SetPopupSizeable(true);
  OpenPopup();
  EXPECT_EQ(Window()->GetMinimumSize().cx, e.Left + e.Right + 14 + 16 + 10);
  EXPECT_EQ(Window()->Width(), Window()->GetMinimumSize().cx);
}

TEST_F(EditPopupWindowTest, DraggingTheGripMovesOnlyTheOutlineAndTheWindowTakesItsSizeAtMouseUp) {
  TkxCustomDropDownEditProperties* p = edit_->Properties();
  p->SetPopupSizeable(true);
  p->SetPopupSysPanelStyle(true);
  p->SetPopupMinWidth(120);
  OpenPopup();
  const TRect before = ScreenBounds();
  const TRect grip = Window()->ViewInfo()->GripHitRect;
  // Pressing a few pixels inside the grip checks that the size follows the distance moved, not the
  // mouse position itself.
  const TPoint at{grip.Left + 4, grip.Top + 4};
  driver_->PressMouse(Window(), at);
  EXPECT_TRUE(Window()->IsResizing());
  // The sizing cursor may be set on the screen or on the window; the test accepts either.
  EXPECT_EQ(Screen->Cursor() == crDefault ? Window()->Cursor() : Screen->Cursor(), crSizeNWSE);
  driver_->MoveMouseTo(Window(), TPoint{at.X + 40, at.Y + 30});
  // The second move counts from where the mouse was pressed, not from the first move: the outline
  // ends 50 wider and 20 higher, not 90 and 50.
  driver_->MoveMouseTo(Window(), TPoint{at.X + 50, at.Y + 20});
  EXPECT_EQ(ScreenBounds(), before);   // the window keeps its size while the outline moves
  TRect outline{};
  // The outline is a window of its own, so its rectangle is read from the window system in screen
  // coordinates.
  GetWindowRect(user::ResizeOutlineWindow(), &outline);
  EXPECT_EQ(outline, (TRect{before.Left, before.Top, before.Right + 50, before.Bottom + 20}));
  EXPECT_TRUE(IsWindowVisible(user::ResizeOutlineWindow()));
  driver_->ReleaseMouse();
  EXPECT_FALSE(IsWindowVisible(user::ResizeOutlineWindow()));
  EXPECT_EQ(ScreenBounds(), (TRect{before.Left, before.Top, before.Right + 50, before.Bottom + 20}));
  EXPECT_TRUE(edit_->PopupSizeChanged());

  // Leftwards past the minimum keeps it; the next opening uses the size the user chose.
  driver_->PressMouse(Window(), TPoint{Window()->ViewInfo()->GripHitRect.Left + 4, Window()->ViewInfo()->GripHitRect.Top + 4});
  // Points given to the driver are relative to the popup window, so -300 lies far left of it and
  // asks for less than the minimum width of 120.
  driver_->MoveMouseTo(Window(), TPoint{-300, 40});
  driver_->ReleaseMouse();
  EXPECT_EQ(Window()->Width(), 120);
  edit_->HidePopup(0);
  // The chosen width is in the properties once the popup has closed, which is how the next opening
  // finds it.
  EXPECT_EQ(p->PopupWidth(), 120);
  OpenPopup();
  EXPECT_EQ(Window()->Width(), 120);

  // Far right and down: cut at the work area of the monitor under the mouse.
  driver_->PressMouse(Window(), TPoint{Window()->ViewInfo()->GripHitRect.Left + 4, Window()->ViewInfo()->GripHitRect.Top + 4});
  driver_->MoveMouseTo(Window(), TPoint{2000, 2000});
  driver_->ReleaseMouse();
  // The left and top edges stay in place for a bottom-right grip, so only the right and bottom
  // edges are cut, at 1024 and 768.
  EXPECT_EQ(ScreenBounds().Right, 1024);
  EXPECT_EQ(ScreenBounds().Bottom, 768);
}

TEST_F(EditPopupWindowTest, TheLeftAndTopEdgesOfABottomRightPopupAreNoSizingPlaces) {
  edit_->Properties()->SetPopupSizeable(true);
  edit_->Properties()->SetPopupSysPanelStyle(true);
  OpenPopup();
  const TRect before = ScreenBounds();
  // A press near the left edge must not begin a resize. If it did, the move to -40 would change
  // the bounds, and the release would apply them.
  driver_->PressMouse(Window(), TPoint{1, 60});
  EXPECT_FALSE(Window()->IsResizing());
  driver_->MoveMouseTo(Window(), TPoint{-40, 60});
  driver_->ReleaseMouse();
  EXPECT_EQ(ScreenBounds(), before);
  EXPECT_EQ(Window()->Cursor(), crDefault);
}

// --- Pixels ---

class EditPopupPaintTest : public EditPopupWindowTest {
 protected:
  // Opens the popup with the given frame and returns a picture of it. The corner is reached
  // through the placement: y 700 leaves no room below and puts the grip on top, while right
  // alignment puts it left. Corner 1, for example, is a left-aligned popup above an editor at 100,
  // 700.
  Picture Paint(TkxEditPopupBorderStyle Style, bool ClientEdge, bool Panel, Byte Corner = 3) {
    // Closes the popup of an earlier call first, so that the new settings go into a fresh opening.
    edit_->HidePopup(0);
    static_cast<TkxEditStyle*>(edit_->GetCurrentStyle())->SetPopupBorderStyle(Style);
    edit_->Properties()->SetPopupClientEdge(ClientEdge);
    edit_->Properties()->SetPopupSysPanelStyle(Panel);
    // The grip is there only for a sizeable popup, so sizing is switched together with the panel.
    edit_->Properties()->SetPopupSizeable(Panel);
    edit_->Properties()->SetPopupAlignment(Corner == 0 || Corner == 2 ? taRightJustify : taLeftJustify);
    edit_->SetBounds(Corner == 0 || Corner == 2 ? 900 : 100, Corner < 2 ? 700 : 100, 100, 21);
    driver_->Settle();
    OpenPopup();
    // Confirms that the chosen placement really gave the requested corner, since the pixel checks
    // rely on it.
    EXPECT_EQ(Window()->ViewInfo()->GripCorner, Corner);
    edit_->panel->Hide();   // the frame's own pixels only
    Window()->Invalidate();
    return Picture(*driver_, Window(), folder_);
  }
  TempFolder folder_;
};

TEST_F(EditPopupPaintTest, TheThreeFramesAndTheClientEdge) {
  // The system colours are resolved to real RGB values, because that is what the picture's pixels
  // hold.
  const COLORREF text = ColorToRGB(clBtnText), face = ColorToRGB(clBtnFace), light = ColorToRGB(cl3DLight),
                 dark = ColorToRGB(cl3DDkShadow), highlight = ColorToRGB(clBtnHighlight),
                 shadow = ColorToRGB(clBtnShadow), inactive = ColorToRGB(clInactiveBorder);
  Picture single = Paint(epbsSingle, false, false);
  EXPECT_EQ(single.At(0, 0), text);
  // The popup is 200 x 150, so 199, 149 is its last pixel. Checking both ends of the diagonal
  // tells a raised ring, light at the top left and dark at the bottom right, from a sunken one.
  EXPECT_EQ(single.At(199, 149), text);
  EXPECT_EQ(single.At(1, 1), face);
  Picture flat = Paint(epbsFlat, true, false);
  EXPECT_EQ(flat.At(0, 0), light);
  EXPECT_EQ(flat.At(199, 149), dark);
  EXPECT_EQ(flat.At(1, 1), highlight);
  EXPECT_EQ(flat.At(198, 148), shadow);
  EXPECT_EQ(flat.At(2, 2), shadow);   // the client edge: one sunken ring for flat
  EXPECT_EQ(flat.At(3, 3), face);
  Picture frame = Paint(epbsFrame3D, true, false);
  // The 3D frame is 4 pixels wide, so 2 and 3 are its inner rings, and the client edge begins at
  // 4.
  EXPECT_EQ(frame.At(2, 2), inactive);
  EXPECT_EQ(frame.At(3, 3), face);
  EXPECT_EQ(frame.At(4, 4), shadow);   // the client edge's outer ring
  EXPECT_EQ(frame.At(5, 5), ColorToRGB(cl3DDkShadow));
  Picture plain = Paint(epbsFrame3D, false, false);
  EXPECT_EQ(plain.At(2, 2), face);
  EXPECT_EQ(plain.At(3, 3), shadow);   // a sunken ring instead of the edge
  // This is the same ring as 3, 3 seen from the other end: 199 - 3 = 196 and 149 - 3 = 146.
  EXPECT_EQ(plain.At(196, 146), highlight);
}

TEST_F(EditPopupPaintTest, TheShadowTheSeparatorTheGripInEachCornerAndTheCloseButton) {
  // Paint does not touch the shadow setting, so switching it on once serves for all four corners.
  edit_->GetCurrentStyle()->SetShadow(true);
  for (const Byte corner : {Byte(0), Byte(1), Byte(2), Byte(3)}) {
    Picture p = Paint(epbsSingle, false, true, corner);
    const TkxCustomEditPopupWindowViewInfo* info = Window()->ViewInfo();
    const Integer w = p.Width(), h = p.Height();
    // The shadow takes the last 3 columns and rows, so two pixels in from the far corner lies
    // inside it.
    EXPECT_EQ(p.At(w - 2, h - 2), ColorToRGB(clBtnShadow)) << int(corner);
    // The separator between the panel and the content.
    const Integer y = info->GripOnTop() ? info->ClientRect.Top - 1 : info->ClientRect.Bottom;
    EXPECT_EQ(p.At((info->ClientRect.Left + info->ClientRect.Right) / 2, y), ColorToRGB(clBtnText)) << int(corner);
    // The grip's picture points into its corner: ink at the corner side of its box, none opposite.
    const TRect g = info->GripDrawRect;
    // The near point is the box's pixel in the window's corner and the far point is the one
    // diagonally opposite. Right and bottom are exclusive, hence the - 1.
    const Integer cx = info->GripOnLeft() ? g.Left : g.Right - 1, cy = info->GripOnTop() ? g.Top : g.Bottom - 1;
    const Integer fx = info->GripOnLeft() ? g.Right - 1 : g.Left, fy = info->GripOnTop() ? g.Bottom - 1 : g.Top;
    Integer nearInk = 0, farInk = 0;
    for (Integer d = 0; d < 5; ++d)
      for (Integer e = 0; e < 5; ++e) {
        // The steps lead from each point into the box. For corner 3 the near square goes left and
        // up from the last pixel, and the far one goes right and down from the first.
        const Integer sx = info->GripOnLeft() ? 1 : -1, sy = info->GripOnTop() ? 1 : -1;
        // Each comparison adds 1 for a pixel that differs from the face colour, so the sum counts
        // drawn pixels.
        nearInk += p.At(cx + sx * d, cy + sy * e) != ColorToRGB(clBtnFace);
        farInk += p.At(fx - sx * d, fy - sy * e) != ColorToRGB(clBtnFace);
      }
    EXPECT_GT(nearInk, 0) << int(corner);
    EXPECT_EQ(farInk, 0) << int(corner);
    // The close button draws something inside its rectangle.
    const TRect c = info->CloseButtonRect;
    // The close button's exact picture is not checked here, just that something differs from the
    // face colour.
    Integer closeInk = 0;
    for (Integer x = c.Left; x < c.Right; ++x)
      for (Integer yy = c.Top; yy < c.Bottom; ++yy) closeInk += p.At(x, yy) != ColorToRGB(clBtnFace);
    EXPECT_GT(closeInk, 0) << int(corner);
  }
}

// --- Visual styles (a fake theme provider, and a fake composition library) ---

HRESULT PopupCompositionOn(BOOL* enabled) {
  *enabled = TRUE;
  return S_OK;
}

// Tests the view info with a fake theme provider in place, painting into a bitmap instead of a
// window and reading the logged theme calls.
class ThemedPopupViewInfoTest : public ::testing::Test {
 protected:
  // The units start again with the fake provider in place, and again without it at the end.
  ThemedPopupViewInfoTest() {
    SetPanelMetrics();
    FinalizeUnits();
    fake_.classes = {"Window", "ScrollBar", "ListBox", "Edit", "Button", "ComboBox"};
    // The four states share one size, 20 x 22, so the layout does not depend on which state is
    // asked for.
    for (const char* state : {"1", "2", "3", "4"}) fake_.partSizes[std::string("Window 18 ") + state + " true"] = SIZE{20, 22};
    fake_.partSizes["ScrollBar 10 1 true"] = SIZE{15, 15};
    provider_ = std::make_unique<fakes::ScopedThemeProvider>(&fake_);
    InitializeUnits({FormsUnit});
    InitializeUnits(EditControlsUnits());
    // The bitmap has the size of the view info's bounds, so the whole popup is painted into it.
    bitmap_.SetSize(200, 150);
    info_.Bounds = TRect{0, 0, 200, 150};
    info_.EditPopupBorderStyle = epbsSingle;
    info_.SystemPanel = info_.AllowResize = info_.CloseButton = true;
    info_.GripCorner = 3;
  }
  // The order mirrors the set-up: the units finish while the fake provider is still there, then it
  // is removed, and the forms unit starts again without it for the tests that follow.
  ~ThemedPopupViewInfoTest() override {
    FinalizeUnits();
    provider_.reset();
    user::ResetSystemMetrics();
    InitializeUnits({FormsUnit});
  }

  // Must be declared before provider_, which is given its address and has to be destroyed first.
  fakes::TFakeThemeProvider fake_;
  std::unique_ptr<fakes::ScopedThemeProvider> provider_;
  TBitmap bitmap_;
  TkxCustomEditPopupWindowViewInfo info_;
};

TEST_F(ThemedPopupViewInfoTest, TheThemedCloseButtonSetsThePanelHeightAndIsCentredInIt) {
  info_.Calculate();
  EXPECT_EQ(info_.GetDefaultPanelHeight(), 22);
  // The themed button's height of 22 replaces the classic panel height of 18. The grip expected
  // below is 20 pixels square, against 16 with the classic panel: two less than the panel height
  // in both cases.
  EXPECT_EQ(info_.PanelHeight, 22);
  EXPECT_EQ(info_.CloseButtonNativeState, 1);
  // The panel area (1, 1, 199, 149): the button at its left end, one pixel in, centred in the panel.
  EXPECT_EQ(info_.CloseButtonRect, (TRect{2, 149 - 22, 22, 149}));
  // The grip grows to the themed size box + 2.
  EXPECT_EQ(info_.GripHitRect, (TRect{199 - 20, 149 - 20, 199, 149}));
  // Drops the calls logged so far, so that the lines compared below come from painting alone.
  fakes::CallLog().clear();
  TkxCanvas canvas(bitmap_.Canvas());
  info_.PaintTo(canvas);
  EXPECT_EQ(fakes::LogLines("DrawThemeBackground Window"),
            (std::vector<std::string>{"DrawThemeBackground Window 18 1 (2, 127, 22, 149)"}));
}

TEST_F(ThemedPopupViewInfoTest, ANativeFrameIsTheListBoxBorderOnlyUnderComposition) {
  info_.NativeStyle = true;
  info_.SystemPanel = false;
  // The fake library exports a single function, which reports that composition is on.
  const TLibraryExport exports[] = {
      {"DwmIsCompositionEnabled", ExportAddress<DwmIsCompositionEnabledProc>(&PopupCompositionOn)}};
  TExportTableImage dwm(exports);
  for (const bool composition : {false, true}) {
    // The library is in place in both rounds; what differs is whether InitDwmApi binds to it.
    fakes::ScopedLibraryImage scoped("DWMAPI.DLL", &dwm);
    if (composition) {
      ASSERT_TRUE(InitDwmApi(6));
    }
    info_.Calculate();
    fakes::CallLog().clear();
    TkxCanvas canvas(bitmap_.Canvas());
    // Filling the bitmap with a colour the frame does not use keeps a pixel from the previous
    // round from passing as a newly painted one.
    bitmap_.Canvas()->Brush()->SetColor(clLime);
    bitmap_.Canvas()->FillRect(TRect{0, 0, 200, 150});
    info_.PaintTo(canvas);
    const std::vector<std::string> border = fakes::LogLines("DrawThemeBackground ListBox");
    if (composition) {
      // The themed border is drawn once and over the full bounds.
      EXPECT_EQ(border, (std::vector<std::string>{"DrawThemeBackground ListBox 3 3 (0, 0, 200, 150)"}));
    } else {
      EXPECT_TRUE(border.empty());
      // Without composition the native frame is a plain line in the button text colour.
      EXPECT_EQ(bitmap_.Canvas()->Pixels(0, 0), ColorToRGB(clBtnText));
    }
    // Releases the API before the fake library goes at the end of the round, so that no function
    // pointer into it is kept for later tests.
    DoneDwmApi();
  }
}

}  // namespace
}  // namespace uitest
