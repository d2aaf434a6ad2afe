// The themed push button: heights, split-button press zones and drop-downs, the presses that
// closed its menu, radio groups, auto-repeat on the platform clock, keys, hit-testing, and where
// image and caption go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "tests/toolbar/panels/panel_test_fixture.h"
#include "toolbar/support/rp_tb_scratch.h"

namespace {

using paneltest::PanelTest;

// A drop-down menu that shows nothing: it counts its openings and, while "open", lets a script
// queue the mouse messages that close it.
class ScriptedMenu : public TPopupMenu {
 public:
  using TPopupMenu::TPopupMenu;
  // The base Popup is not called, so no window appears: to the button, the menu opens and closes
  // within this one call.
  void Popup(Integer X, Integer Y) override {
    ++openings;
    at = TPoint{X, Y};
    SetAlignment(paRight);   // restored by the button afterwards
    if (whileOpen) std::exchange(whileOpen, nullptr)();   // once: a reopened menu closes quietly
  }
  int openings = 0;
  TPoint at{};
  // Runs inside Popup, while the button still waits for its menu, so messages it posts are already
  // queued when the button regains control. Popup empties it on use, so a test must set it again
  // before the next opening.
  std::function<void()> whileOpen;
};

// Queues a left press and release at a point of a control's window, as a click that closes a menu.
void QueueClickOn(TWinControl* control, TPoint p) {
  // Posted rather than sent, so the pair waits in the queue while Popup is still running instead
  // of reaching the control in the middle of it. The point is in client coordinates, as these
  // messages expect.
  PostMessageA(control->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
  PostMessageA(control->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(p.X, p.Y));
}

// Measures one line in the control's own font, so expected heights follow the font instead of a
// fixed number. With DT_CALCRECT nothing is drawn and DrawText returns the text height, which is
// why the rectangle may start with no height.
Integer LineHeight(TControl* control) {
  TCanvas canvas;
  canvas.SetHandle(ScratchDC());
  canvas.SetFont(control->Font());
  TRect r{0, 0, 200, 0};
  return DrawTextA(canvas.Handle(), "Ok", 2, &r, DT_CALCRECT);
}

class ButtonTest : public PanelTest {
 protected:
  // The handler keeps a reference to the caller's counter, so the counter must outlive the last
  // click. The form owns the button, and the name doubles as the caption.
  TrpTBTButton* CountedButton(const std::string& name, const TRect& bounds, int& clicks) {
    auto* b = NewPanel(name, bounds, name);
    b->OnClick = uitest::NotifyEvent([&clicks](TObject*) { ++clicks; });
    return b;
  }
  Integer Metric(Integer index) { return theme_->GetIntMetric(index); }
};

TEST_F(ButtonTest, HeightsFollowCaptionImagesAndBorder) {
  auto* images = NewObject<TCustomImageList>(form_, 24, 20);
  auto* b = NewPanel("B", {0, 0, 120, 10});
  const Integer line = LineHeight(b);
  struct Case {
    std::string caption;
    bool withImages;
    TButtonLayout layout;
    Integer border;
    Integer expected;
  };
  // Side by side, the taller of text line and 20-pixel image counts, plus the border twice: an
  // image alone at border 4 gives 20 + 8 = 28. Stacked, both heights and a gap of 4 add up. With
  // neither, 16 holds at border 4, where the borders come to 8, and border 10 gives 2 * 10 = 20.
  const Case cases[] = {
      {"", false, blGlyphLeft, 4, 16},
      {"", false, blGlyphLeft, 10, 20},
      {"", true, blGlyphLeft, 4, 20 + 8},
      {"Ok", false, blGlyphLeft, 4, line + 8},
      {"Ok", true, blGlyphLeft, 4, std::max(line + 8, 20 + 8)},
      {"Ok", true, blGlyphLeft, 1, std::max(line + 2, 20 + 2)},
      {"Ok", true, blGlyphTop, 4, line + 20 + 4 + 8},
      {"Ok", true, blGlyphBottom, 2, line + 20 + 4 + 4},
  };
  for (const Case& c : cases) {
    b->SetCaption(c.caption);
    b->SetImages(c.withImages ? images : nullptr);
    b->SetLayout(c.layout);
    b->SetBorderSize(c.border);
    // No messages are handled between the setters and this check, so the height has to be right as
    // soon as they return.
    EXPECT_EQ(b->Height(), c.expected) << "'" << c.caption << "' images " << c.withImages << " layout "
                                       << int(c.layout) << " border " << c.border;
  }
  FreeObject(images);   // the button lets go of a freed list
  EXPECT_EQ(b->Images(), nullptr);
}

TEST_F(ButtonTest, SplitButtonsOpenTheMenuOnlyFromTheArrowPart) {
  int clicks = 0;
  auto* b = CountedButton("B", {10, 10, 110, 40}, clicks);
  auto* menu = NewObject<ScriptedMenu>(form_);
  b->SetDropDownMenu(menu);
  b->Margins()->SetRight(3);
  // The arrow part ends at the right margin, not at the control's edge: with a width of 100 and a
  // margin of 3 it starts at 97 less the arrow width. The cases probe this first pixel and the one
  // before it.
  const Integer arrowLeft = b->Width() - 3 - Metric(SplitButtonArrowWidth);
  struct Case {
    bool combo;
    Integer x;
    bool opens;
  };
  for (const Case& c : {Case{true, arrowLeft, true}, {true, arrowLeft + 5, true}, {true, arrowLeft - 1, false},
                        {true, 2, false}, {false, 2, true}, {false, arrowLeft, true}}) {
    b->SetDropDownCombo(c.combo);
    // Both counters run on through the loop, so each case compares against the values from just
    // before its click.
    const int openings = menu->openings, before = clicks;
    driver_->ClickAt(b, {c.x, 5});
    EXPECT_EQ(menu->openings - openings, c.opens ? 1 : 0) << c.combo << " x " << c.x;
    EXPECT_EQ(clicks - before, c.opens ? 0 : 1) << c.combo << " x " << c.x;
    EXPECT_FALSE(b->Pushed());
  }
  // The last click was in the arrow part, yet the menu opens at the button's bottom left corner:
  // the position comes from the button, not from the mouse.
  EXPECT_EQ(menu->at, b->ClientToScreen(TPoint{0, b->Height()}));
  EXPECT_EQ(menu->Alignment(), paLeft);
  EXPECT_EQ(menu->PopupComponent(), b);
}

TEST_F(ButtonTest, ARefusedDropDownIsAClickAndADropDownNeverSetsTheModalResult) {
  int clicks = 0;
  auto* b = CountedButton("B", {10, 10, 110, 40}, clicks);
  auto* menu = NewObject<ScriptedMenu>(form_);
  b->SetDropDownMenu(menu);
  b->SetModalResult(mrOk);
  bool allow = false;
  b->OnDropDown = [&allow](TrpTBTCustomButton*, bool& AllowDropDown) { AllowDropDown = allow; };
  driver_->ClickAt(b, {5, 5});
  EXPECT_EQ(menu->openings, 0);
  EXPECT_EQ(clicks, 1);
  allow = true;
  driver_->ClickAt(b, {5, 5});
  EXPECT_EQ(menu->openings, 1);
  EXPECT_EQ(clicks, 1);
  // The test resets nothing between the two clicks, so this covers both: neither the refused
  // drop-down, which did run OnClick, nor the opened one left mrOk on the form.
  EXPECT_EQ(form_->ModalResult(), mrNone);
  // Without a menu the same click is a plain one and does pass mrOk to the form, which shows that
  // the button's own result was set all along.
  b->SetDropDownMenu(nullptr);
  driver_->ClickAt(b, {5, 5});
  EXPECT_EQ(form_->ModalResult(), mrOk);
  FreeObject(menu);
}

TEST_F(ButtonTest, APressThatClosedTheOwnMenuIsSwallowedAndOthersReachTheirTarget) {
  int clicks = 0, otherClicks = 0;
  auto* b = CountedButton("B", {10, 10, 110, 40}, clicks);
  auto* other = CountedButton("Other", {10, 60, 110, 90}, otherClicks);
  auto* menu = NewObject<ScriptedMenu>(form_);
  b->SetDropDownMenu(menu);
  menu->whileOpen = [&] { QueueClickOn(b, {5, 5}); };
  driver_->ClickAt(b, {5, 5});
  driver_->Settle();
  EXPECT_EQ(menu->openings, 1);   // the closing press did not open it again
  EXPECT_EQ(clicks, 0);

  // This second click on the button must open the menu again, so swallowing ends with the press
  // that closed it. The closing press now lands on another control, which has to receive it as a
  // normal click.
  menu->whileOpen = [&] { QueueClickOn(other, {5, 5}); };
  driver_->ClickAt(b, {5, 5});
  driver_->Settle();
  EXPECT_EQ(menu->openings, 2);
  EXPECT_EQ(otherClicks, 1);
}

TEST_F(ButtonTest, GroupsKeepOneCheckedAndShareAllowAllUnchecked) {
  TrpTBTButton* group[3];
  int clicks = 0;
  for (int i = 0; i < 3; ++i) {
    group[i] = CountedButton("G" + std::to_string(i), {10, 10 + 30 * i, 110, 35 + 30 * i}, clicks);
    group[i]->SetGroupIndex(1);
  }
  auto checks = [&] {
    return std::vector<bool>{group[0]->Checked(), group[1]->Checked(), group[2]->Checked()};
  };
  driver_->Click(group[0]);
  EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
  driver_->Click(group[2]);
  EXPECT_EQ(checks(), (std::vector<bool>{false, false, true}));
  driver_->Click(group[2]);   // a checked button of the group stays checked
  EXPECT_EQ(checks(), (std::vector<bool>{false, false, true}));
  // Set on one member, the option must show on the others too; after that, a click on the checked
  // button may leave the group with none checked.
  group[1]->SetAllowAllUnchecked(true);
  EXPECT_TRUE(group[0]->AllowAllUnchecked());
  EXPECT_TRUE(group[2]->AllowAllUnchecked());
  driver_->Click(group[2]);
  EXPECT_EQ(checks(), (std::vector<bool>{false, false, false}));
  // OnClick ran for all four clicks, including the one that changed no check and the one that
  // cleared it.
  EXPECT_EQ(clicks, 4);

  auto* lone = NewPanel("Lone", {200, 10, 280, 35});
  // This button was never given a group, and outside a group a request to be checked has no
  // effect.
  lone->SetChecked(true);
  EXPECT_FALSE(lone->Checked());
}

TEST_F(ButtonTest, AutoRepeatFiresAtTheDelayThenEachIntervalAndPausesOutside) {
  auto* b = NewPanel("R", {10, 10, 110, 40}, "R");
  b->SetRepeating(true);
  std::vector<UInt64> at;
  const UInt64 start = clock_.TickCount();
  b->OnClick = uitest::NotifyEvent([&](TObject*) { at.push_back(clock_.TickCount() - start); });
  driver_->PressMouse(b, {5, 5});
  Advance(650);
  // The press itself clicks at 0, the first repeat follows after 400 ms and later ones 100 ms
  // apart. Exact times can be compared because the clock moves in steps of 10 ms.
  EXPECT_EQ(at, (std::vector<UInt64>{0, 400, 500, 600}));
  driver_->MoveMouseTo(b, {150, 5});   // outside: the next tick stops the timer
  Advance(300);
  EXPECT_EQ(at.size(), 4u);
  driver_->MoveMouseTo(b, {6, 5});   // back inside at 950
  Advance(250);
  // Coming back at 650 + 300 = 950 restarts with the short interval, not the 400 ms delay: clicks
  // at 1050 and 1150, and the 250 ms end at 1200, before the next is due.
  EXPECT_EQ(at, (std::vector<UInt64>{0, 400, 500, 600, 1050, 1150}));
  driver_->ReleaseMouse();
  Advance(300);
  EXPECT_EQ(at.size(), 6u);
}

TEST_F(ButtonTest, EnterClicksAFocusedButtonOnlyWithoutModifiers) {
  int clicks = 0;
  auto* b = CountedButton("B", {10, 10, 110, 40}, clicks);
  b->SetFocus();
  driver_->Settle();
  struct Case {
    TShiftState shift;
    int clicks;
  };
  for (const Case& c : {Case{{}, 1}, {{ssShift}, 0}, {{ssCtrl}, 0}, {{ssAlt}, 0}}) {
    const int before = clicks;
    driver_->PressKey(VK_RETURN, c.shift);
    EXPECT_EQ(clicks - before, c.clicks);
  }
}

TEST_F(ButtonTest, TheAcceleratorClicksOnlyWhileAmpersandsMarkIt) {
  int clicks = 0;
  auto* b = CountedButton("B", {10, 10, 110, 40}, clicks);
  b->SetCaption("&Pay");
  struct Case {
    bool showAccelChar, enabled;
    int clicks;
  };
  for (const Case& c : {Case{true, true, 1}, {false, true, 0}, {true, false, 0}}) {
    b->SetShowAccelChar(c.showAccelChar);
    b->SetEnabled(c.enabled);
    const int before = clicks;
    // The lower-case character has to match the capital in the caption. The result is 1 when the
    // button took the key and 0 when it did not, so it equals the expected click count in these
    // cases.
    const LRESULT handled = b->Perform(CM_DIALOGCHAR, 'p', 0);
    EXPECT_EQ(clicks - before, c.clicks) << c.showAccelChar << " " << c.enabled;
    EXPECT_EQ(handled, c.clicks) << c.showAccelChar << " " << c.enabled;
  }
}

TEST_F(ButtonTest, MarginsLetTheMouseThroughAndDoubleClicksArePressesTwice) {
  int clicks = 0;
  auto* b = CountedButton("B", {10, 10, 110, 40}, clicks);
  b->Margins()->SetLeft(6);
  auto hit = [&](Integer x) {
    // WM_NCHITTEST carries screen coordinates, so the client point is converted first. With a left
    // margin of 6, x 3 lies in the margin and x 6 is the first pixel of the button.
    const TPoint p = b->ClientToScreen(TPoint{x, 10});
    return b->Perform(WM_NCHITTEST, 0, MAKELPARAM(p.X, p.Y));
  };
  EXPECT_EQ(hit(3), HTTRANSPARENT);
  EXPECT_EQ(hit(6), HTCLIENT);
  driver_->DoubleClick(b);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, SplitFacesAreDrawnAsArrowThenButtonPart) {
  auto* b = NewPanel("B", {10, 10, 110, 40}, "Split");
  b->SetDropDownMenu(NewObject<ScriptedMenu>(form_));
  b->SetDropDownCombo(true);
  b->Margins()->SetTop(2);
  // Faces recorded while the button was being set up would upset the count and the indices below.
  theme_->faces.clear();
  b->Repaint();
  ASSERT_EQ(theme_->faces.size(), 2u);
  const Integer split = b->Width() - Metric(SplitButtonArrowWidth);
  EXPECT_EQ(theme_->faces[0].rect, (TRect{split, 2, b->Width(), b->Height()}));
  EXPECT_EQ(theme_->faces[0].info.ComboPart, 3);
  EXPECT_EQ(theme_->faces[1].rect, (TRect{0, 2, split, b->Height()}));
  EXPECT_EQ(theme_->faces[1].info.ComboPart, 2);
  EXPECT_EQ(theme_->faces[1].info.ViewType, TVT_TOOLBAR | TVT_OPAQUE);
}

TEST_F(ButtonTest, FacesShowThePressWhileHoveredAndCaptionsTheirAmpersands) {
  auto* b = NewPanel("B", {10, 10, 110, 40}, "&Pay");
  b->SetButtonStyle(bsFlat);
  // Clearing before the repaint makes the last face one from this repaint; back() needs at least
  // one face to have been drawn.
  auto lastFace = [&] {
    theme_->faces.clear();
    b->Repaint();
    return theme_->faces.back().info;
  };
  EXPECT_EQ(lastFace().Pushed, 0);
  EXPECT_EQ(lastFace().ViewType, TVT_TOOLBAR);
  driver_->PressMouse(b, {5, 5});
  EXPECT_EQ(lastFace().Pushed, 1);
  EXPECT_EQ(lastFace().HoverKind, 2);
  driver_->MoveMouseTo(b, {150, 5});   // still held, but outside: not shown pressed
  EXPECT_EQ(lastFace().Pushed, 0);
  driver_->ReleaseMouse();
  for (bool show : {true, false}) {
    b->SetShowAccelChar(show);
    theme_->captionFormats.clear();
    b->Repaint();
    ASSERT_EQ(theme_->captionFormats.size(), 1u);
    // DT_NOPREFIX makes DrawText show ampersands as plain characters, so it must be set exactly
    // when accelerators are off.
    EXPECT_EQ((theme_->captionFormats[0] & DT_NOPREFIX) != 0, !show);
  }
}

TEST(ButtonContent, ImageAndCaptionArePlacedByLayoutAndAlignment) {
  const TRect r{0, 0, 100, 40};
  // A fixed text size keeps the expected rectangles independent of any font.
  const auto measure = [](const TRect&) { return TSize{30, 10}; };
  struct Case {
    TButtonLayout layout;
    TAlignment alignment;
    bool caption;
    TRect image, text;
    UINT flags;
  };
  // Beside the image, the text gets a rectangle of its exact size, and its flag follows the
  // image's side, not the alignment: centred and right-justified rows both end with DT_LEFT. Above
  // or below the image, the text spans the full width and DT_CENTER places it. Without a caption
  // the alignment's own flag stays.
  const Case cases[] = {
      // 16 + 4 + 30 = 50 wide, centred from 25.
      {blGlyphLeft, taCenter, true, {25, 12, 41, 28}, {45, 15, 75, 25}, DT_LEFT},
      {blGlyphLeft, taRightJustify, true, {50, 12, 66, 28}, {70, 15, 100, 25}, DT_LEFT},
      {blGlyphRight, taLeftJustify, true, {34, 12, 50, 28}, {0, 15, 30, 25}, DT_RIGHT},
      // 16 + 4 + 10 = 30 high, from 5.
      {blGlyphTop, taCenter, true, {42, 5, 58, 21}, {0, 25, 100, 35}, DT_CENTER},
      {blGlyphBottom, taCenter, true, {42, 19, 58, 35}, {0, 5, 100, 15}, DT_CENTER},
      {blGlyphLeft, taRightJustify, false, {84, 12, 100, 28}, {}, DT_RIGHT},
  };
  for (const Case& c : cases) {
    // The flags go in as the alignment gives them and may be replaced by the call, so they are set
    // afresh for each case.
    UINT flags = AlignFlags(c.alignment);
    const TrpTBTButtonContent content =
        ButtonContentRects(r, TSize{16, 16}, 4, c.layout, c.alignment, c.caption, measure, flags);
    EXPECT_EQ(content.Image, c.image) << int(c.layout) << " " << int(c.alignment);
    // The row without a caption has no meaningful text rectangle, so its empty one is not
    // compared.
    if (c.caption) {
      EXPECT_EQ(content.Text, c.text) << int(c.layout) << " " << int(c.alignment);
    }
    EXPECT_EQ(flags, c.flags) << int(c.layout) << " " << int(c.alignment);
  }
}

}  // namespace
