// Moving dockable windows by drag scripts on the headless display: docking and floating, the row
// a drop lands in, the reach of a dock's zone, Ctrl, a window that may not float, Escape, and the
// slide of a squeezed window along its row.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/forms/application.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/input_events.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/painting/desktop_overlay.h"
#include "platform/user/windows/window_pos.h"
#include "tests/toolbar/docking/docking_test_bar.h"
#include "toolbar/docking/rp_tb_floating_sizes.h"
#include "toolbar/docking/rp_tb_floating_window.h"
#include "toolbar/docking/rp_tb_toolbar.h"

namespace dockingtest {
namespace {

// Drag scripts: the press and every later input are queued before the modal loop runs; a probe
// (a marker key a message hook sees) records what the drag shows at that moment.
struct DragStep {
  // The kind decides which fields count: pt for Move, vk and down for Key, none of them for Probe.
  enum class Kind { Move, Key, Probe } kind;
  TPoint pt{};
  int vk = 0;
  bool down = false;
};

DragStep DragMoveTo(TPoint P) { return {DragStep::Kind::Move, P}; }
// The offset counts from From, not from the previous step. Steps of 9 and then 10 from the same
// press end 10 pixels away from it, not 19.
DragStep DragMoveBy(TPoint From, int DX, int DY) { return {DragStep::Kind::Move, TPoint{From.X + DX, From.Y + DY}}; }
DragStep DragKey(int Vk, bool Down) { return {DragStep::Kind::Key, {}, Vk, Down}; }
DragStep DragProbe() { return {DragStep::Kind::Probe}; }

// The marker key of a probe: nothing in a drag answers it.
constexpr int kDragProbeKey = VK_F24;

// A hook procedure is a bare function without a context argument, so the test's callback reaches
// it through this one shared variable. The reference returned lets PlayDrag set and clear it.
std::function<void()>& DragProbeHandler() {
  static std::function<void()> handler;
  return handler;
}

// Runs the probe callback when the marker key's press is taken off the queue. Requiring PM_REMOVE
// keeps a message that is merely peeked at from being counted twice, and the key's release is
// ignored. The handler is empty when a script passes nullptr for OnProbe.
LRESULT DragProbeHook(int Code, WPARAM WParam, LPARAM LParam) {
  const auto* msg = reinterpret_cast<const MSG*>(LParam);
  if (Code == HC_ACTION && WParam == PM_REMOVE && msg->message == WM_KEYDOWN && msg->wParam == kDragProbeKey &&
      DragProbeHandler())
    DragProbeHandler()();
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

void QueueDragStep(const DragStep& Step) {
  switch (Step.kind) {
    case DragStep::Kind::Move: return user::InjectMouseMove(Step.pt.X, Step.pt.Y);
    case DragStep::Kind::Key: return user::InjectKey(Step.vk, Step.down);
    // The press triggers the probe; the release follows so that the marker key is not left held
    // down for later input.
    case DragStep::Kind::Probe: user::InjectKey(kDragProbeKey, true); return user::InjectKey(kDragProbeKey, false);
  }
}

// Presses the left button at Press (screen), plays Steps (queued before the drag's loop runs),
// releases the button unless Release is false, and handles every message; OnProbe runs at each
// probe while the drag is on.
void PlayDrag(TPoint Press, const std::vector<DragStep>& Steps, const std::function<void()>& OnProbe,
              bool Release = true) {
  // The pointer has to be at Press before the button goes down, because the button event carries
  // no position of its own.
  user::InjectMouseMove(Press.X, Press.Y);
  user::InjectMouseButton(user::MouseButton::Left, true);
  for (const DragStep& step : Steps) QueueDragStep(step);
  // Without a release the script must end the drag in another way, as the Escape test does.
  if (Release) user::InjectMouseButton(user::MouseButton::Left, false);
  DragProbeHandler() = OnProbe;
  HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, &DragProbeHook, nullptr, 0);
  // Handling the press enters the drag's own modal loop, which consumes the queued steps before
  // this call returns. The outer loop then empties what is left in the queue.
  while (Application->ProcessMessage()) {
  }
  UnhookWindowsHookEx(hook);
  // The callback captures locals of the running test by reference, so it must not outlive this
  // call.
  DragProbeHandler() = nullptr;
}

TRect ScreenRectOf(TWinControl* Control) {
  TRect r{};
  GetWindowRect(Control->Handle(), &r);
  return r;
}

// A point of a docked bar's drag handle, Y pixels down its window.
TPoint HandlePoint(TWinControl* Bar, Integer Y) {
  const TRect r = ScreenRectOf(Bar);
  // 3 pixels in from the left lies past the 2-pixel frame and inside the 6-pixel handle. Tests
  // that compare a dropped bar's position have to allow for these 3 pixels.
  return TPoint{r.Left + 3, r.Top + Y};
}

class DockableMovingTest : public DockingTest {
 protected:
  DockableMovingTest() {
    // Room on the screen around the form for drops beside it.
    form_->SetBounds(80, 60, form_->Width(), form_->Height());
    bottom_ = NewDock("BottomDock", dpBottom);
  }
  // The bar's place as "dock row" ("floating" / "form").
  static std::string Place(TrpTBCustomDockableWindow* Bar) {
    // Floating is asked first, and CurrentDock is read just for a docked bar, where there is a
    // dock to name.
    if (Bar->Floating()) return "floating";
    if (!Bar->Docked()) return "form";
    return Bar->CurrentDock()->Name() + " " + std::to_string(Bar->EffectiveDockRow());
  }

  // A second dock, where moved bars can start without taking up room in the top dock.
  TrpTBDock* bottom_;
};

TEST_F(DockableMovingTest, ADropInARowsFirstQuarterOpensARowAndInItsMiddleJoinsIt) {
  struct Case {
    const char* name;
    Integer quarters;  // where across row 0 the moved bar's centre lands, in quarters of it
    // Pixels added to the quarter line, to land on either side of it.
    Integer adjust;
    std::string moved, resident;
  };
  // With a row 24 thick the centre lands at 5, 6, 17 and 18. The middle half is 6 to 17 inclusive:
  // 5 opens a row above and pushes the resident to row 1, 18 opens one below.
  const std::vector<Case> cases = {
      {"first quarter", 1, -1, "TopDock 0", "TopDock 1"},
      {"start of the middle", 1, 0, "TopDock 0", "TopDock 0"},
      {"end of the middle", 3, -1, "TopDock 0", "TopDock 0"},
      {"last quarter", 3, 0, "TopDock 1", "TopDock 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBar* resident = NewBar("Resident", dock_, 0, 0);
    TestBar* moved = NewBar("Moved", bottom_, 0, 0);
    bool full = false;
    const Integer thickness = dock_->GetRowThickness(0, full);
    // Keeps the quarter lines on whole pixels; integer division would otherwise shift the
    // boundaries tested.
    ASSERT_EQ(thickness % 4, 0);
    const TRect dock = ScreenRectOf(dock_);
    // Grabbing the bar at half its height makes the cursor's y the bar's centre, the value that
    // picks the row.
    const Integer grabY = moved->Height() / 2;
    const Integer across = thickness * c.quarters / 4 + c.adjust;
    PlayDrag(HandlePoint(moved, grabY), {DragMoveTo(TPoint{dock.Left + 200, dock.Top + across})}, nullptr);
    EXPECT_EQ(Place(moved), c.moved);
    EXPECT_EQ(Place(resident), c.resident);
    // The cursor drops at 200 and holds the bar 3 pixels from its left edge.
    EXPECT_EQ(moved->Left(), 197);
    FreeObject(moved);
    FreeObject(resident);
  }
}

TEST_F(DockableMovingTest, CtrlFloatsTheBarAndPressingOrReleasingItReevaluatesAtOnce) {
  TestBar* bar = NewBar("Bar", dock_, 0, 0);
  const TPoint press = HandlePoint(bar, 10);
  std::vector<std::string> seen;
  // The two Ctrl steps have no mouse move between them and their probe, so a changed place there
  // comes from the key alone. The moves stay 2 pixels below the press, at y 12, within the dock's
  // row.
  PlayDrag(press,
           {DragMoveBy(press, 40, 2), DragProbe(), DragKey(VK_CONTROL, true), DragProbe(), DragMoveBy(press, 60, 2),
            DragProbe(), DragKey(VK_CONTROL, false), DragProbe()},
           [&] { seen.push_back(Place(bar)); });
  EXPECT_EQ(seen, (std::vector<std::string>{"TopDock 0", "floating", "floating", "TopDock 0"}));
  EXPECT_EQ(Place(bar), "TopDock 0");
  // The bar started at 0 and the last move was 60 from the press; the 40 before it does not add
  // up.
  EXPECT_EQ(bar->DockPos(), 60);
  EXPECT_EQ(dock_->DraggingBar, nullptr);
}

TEST_F(DockableMovingTest, ADocksZoneReaches25PixelsBeyondItsEdgesInTheGrabbedDirection) {
  struct Case {
    const char* name;
    bool grabRightEnd;
    Integer beyond;  // cursor distance outside the dock's edge inflated by 3 pixels
    bool docks;
  };
  // On the left, 3 + 25 = 28 pixels outside the edge still docks and 29 floats. On the right,
  // Right is already one past the last pixel, so the limit comes one step earlier: 24 docks and 25
  // floats.
  const std::vector<Case> cases = {
      {"left end, at the reach", false, 25, true},
      {"left end, past it", false, 26, false},
      {"right end, inside the reach", true, 24, true},
      {"right end, at its end", true, 25, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBar* bar = NewBar("Bar", bottom_, 0, 100);
    const TRect r = ScreenRectOf(bar);
    // Right - 1 is the last column that belongs to the window; Right itself would miss the bar.
    const TPoint press{c.grabRightEnd ? r.Right - 1 : r.Left, r.Top + r.Height() / 2};
    const TRect dock = ScreenRectOf(dock_);
    const Integer x = c.grabRightEnd ? dock.Right + 3 + c.beyond : dock.Left - 3 - c.beyond;
    // The bar is 24 high and held at 12, so its top lines up with the top of the dock, which is
    // empty here.
    PlayDrag(press, {DragMoveTo(TPoint{x, dock.Top + 12})}, nullptr);
    EXPECT_EQ(Place(bar), c.docks ? "TopDock 0" : "floating");
    FreeObject(bar);
  }
}

TEST_F(DockableMovingTest, ABarThatCannotFloatShowsTheNoCursorAwayFromDocksAndStaysPut) {
  TestBar* bar = NewBar("Bar", dock_, 0, 30);
  const TRect before = ScreenRectOf(bar);
  const TPoint press = HandlePoint(bar, 10);
  bar->SetDockMode(dmCannotFloat);
  std::vector<HCURSOR> cursors;
  // 150 pixels down is well inside the form, away from both docks. The cursor is read by the
  // probe, while the drag is still on.
  PlayDrag(press, {DragMoveBy(press, 20, 150), DragProbe()}, [&] { cursors.push_back(GetCursor()); });
  EXPECT_EQ(cursors, std::vector<HCURSOR>{LoadCursorA(nullptr, IDC_NO)});
  EXPECT_EQ(Place(bar), "TopDock 0");
  EXPECT_EQ(ScreenRectOf(bar), before);
}

TEST_F(DockableMovingTest, EscapeKeepsTheLastLiveMoveButUndoesAnOutlineDrag) {
  for (const bool smooth : {true, false}) {
    SCOPED_TRACE(smooth ? "live" : "outline");
    TestBar* bar = NewBar("Bar", dock_, 0, 30);
    bar->SetSmoothDrag(smooth);
    const TPoint press = HandlePoint(bar, 10);
    // The button is never released, so Escape has to end the drag. Otherwise the modal loop would
    // not return to PlayDrag.
    PlayDrag(press, {DragMoveBy(press, 20, 150), DragKey(VK_ESCAPE, true), DragKey(VK_ESCAPE, false)}, nullptr, false);
    EXPECT_EQ(Place(bar), smooth ? "floating" : "TopDock 0");
    EXPECT_EQ(bar->LiveDragging(), false);
    // The live drag has already moved the bar into its floating window, where it sits at 0; the
    // outline drag has not touched it, so it is still at its docked position 30.
    EXPECT_EQ(bar->Left(), smooth ? 0 : 30);
    FreeObject(bar);
  }
}

// Pixels of the desktop overlay on the row through P, from 60 pixels left of it to 200 right.
Integer OutlinePixelsNear(TPoint P) {
  Integer count = 0;
  // The row scanned crosses the upright sides of the frame. Callers compare the count with 0 and
  // not with an exact number, since a halftone outline leaves some of its pixels uninverted.
  for (Integer x = P.X - 60; x < P.X + 200; ++x) count += user::DesktopOverlayPixel(TPoint{x, P.Y}) != 0 ? 1 : 0;
  return count;
}

TEST_F(DockableMovingTest, AnOutlineDragShowsAnXorFrameOnTheScreenAndMovesTheBarOnlyOnTheDrop) {
  TestBar* bar = NewBar("Bar", dock_, 0, 30);
  bar->SetSmoothDrag(false);
  const TPoint press = HandlePoint(bar, 10);
  const TPoint drop{press.X + 20, press.Y + 150};
  std::vector<std::string> seen;
  // One string holds both facts of the same moment: the bar is still in its dock while the outline
  // is already at the drop point.
  PlayDrag(press, {DragMoveTo(drop), DragProbe()},
           [&] { seen.push_back(Place(bar) + (OutlinePixelsNear(drop) > 0 ? " outlined" : "")); });
  EXPECT_EQ(seen, std::vector<std::string>{"TopDock 0 outlined"});
  // An XOR frame has to be drawn a second time to vanish; a pixel left here would mean that the
  // drag ended without erasing it.
  EXPECT_EQ(OutlinePixelsNear(drop), 0);
  EXPECT_EQ(Place(bar), "floating");
}

TEST_F(DockableMovingTest, ASqueezedBarSlidesAlongItsRowPastNinePixelsKeepingItsOrder) {
  dock_->SetLimitToOneRow(true);
  std::vector<TestBar*> bars;
  // Three bars of 160 pixels need 480 in a dock 400 long that may not wrap, which is what squeezes
  // the row.
  for (const Integer pos : {0, 160, 320}) bars.push_back(NewBar("Bar" + std::to_string(pos), dock_, 0, pos, 150));
  TestBar* middle = bars[1];
  ASSERT_LT(bars[0]->Left(), middle->Left());
  ASSERT_LT(middle->Left(), bars[2]->Left());
  const TPoint press = HandlePoint(middle, 10);
  std::vector<std::string> seen;
  // The offsets share one origin, so the probes see 9, 10 and 200 pixels of travel: one short of
  // sliding, the first pixel that slides, and far enough to pass the right neighbour if the order
  // were not kept.
  PlayDrag(press,
           {DragMoveBy(press, 9, 0), DragProbe(), DragMoveBy(press, 10, 0), DragProbe(), DragMoveBy(press, 200, 0),
            DragProbe()},
           [&] {
             // KeepDraggedIndex has to be read during the drag, as it is false again once the
             // button is up.
             seen.push_back(std::string(dock_->KeepDraggedIndex ? "slide" : "squeezed") +
                            (GetCursor() == LoadCursorA(nullptr, IDC_SIZEWE) ? " arrow" : ""));
           });
  EXPECT_EQ(seen, (std::vector<std::string>{"squeezed", "slide arrow", "slide arrow"}));
  EXPECT_FALSE(dock_->KeepDraggedIndex);
  EXPECT_LT(bars[0]->Left(), middle->Left());
  EXPECT_LT(middle->Left(), bars[2]->Left());
  for (TestBar* bar : bars) EXPECT_EQ(Place(bar), "TopDock 0");
}

TEST_F(DockableMovingTest, PressingAFloatingCaptionWithoutMovingLeavesItFloating) {
  TestBar* bar = NewBar("Bar", dock_, 0, 0);
  bar->SetFloating(true);
  TrpTBFloatingWindowParent* floating = bar->FloatingParent();
  // Over the dock: only a real move may dock it.
  floating->SetBounds(ScreenRectOf(dock_).Left + 20, ScreenRectOf(dock_).Top - 4, floating->Width(),
                      floating->Height());
  const TRect caption = floating->CaptionRect(true, true);
  const TRect r = ScreenRectOf(floating);
  // CaptionRect counts from the window's own corner, so the window's screen position is added.
  // With no steps, the press is followed directly by the release.
  PlayDrag(TPoint{r.Left + caption.Left + 4, r.Top + caption.Top + 3}, {}, nullptr);
  EXPECT_EQ(Place(bar), "floating");
}

// A bar of four 30 x 20 items that wraps when floating, sized by the toolbar's sizing record.
class WrappingBar : public TestBar {
 public:
  using TestBar::TestBar;
  static constexpr Integer kItems = 4, kItemWidth = 30, kItemHeight = 20;
  // Rounds the number of rows up: three a row gives (4 + 3 - 1) / 3 = 2 rows, so 90 x 40.
  static TSize Layout(Integer PerRow) {
    return TSize{PerRow * kItemWidth, (kItems + PerRow - 1) / PerRow * kItemHeight};
  }
  // Wraps at a right edge given in content pixels. 0 means no wrapping, so four items in one row;
  // 65 gives two a row. The lower limit of one keeps a very narrow edge from dividing by zero.
  TSize LayoutAt(Integer RightX, Integer& Rows) const {
    const Integer perRow = RightX == 0 ? kItems : std::max<Integer>(1, RightX / kItemWidth);
    Rows = (kItems + perRow - 1) / perRow;
    return Layout(perRow);
  }
  void CalcSize(bool, TrpTBDockType, bool, TrpTBDock*, TSize& Size) override {
    Integer rows = 0;
    Size = LayoutAt(rightX_, rows);
  }
  void GetBaseSize(TSize& Size) override { CalcSize(false, dtFloating, true, nullptr, Size); }
  // Opens the sizing record for one frame drag. Sizing, ApplySizing and SizingEnded follow in that
  // order, and the first two use the record without checking that it exists.
  void SizingStarting(Integer HandleType) override {
    TrpTBFloatingWindowParent* floating = FloatingParent();
    const TRect nc = floating->GetFloatingNCArea();
    std::vector<TSize> sizes =
        CollectFloatingSizes(0, [this](Integer RightX, Integer& Rows) { return LayoutAt(RightX, Rows); });
    // The collected sizes are of the content, while the drag works on window rectangles, so the
    // frame is added on both axes before the record gets them.
    for (TSize& size : sizes) size = TSize{size.cx + nc.Left + nc.Right, size.cy + nc.Top + nc.Bottom};
    record_ = std::make_unique<TrpTBToolbarSizingRecord>(
        HandleType, Bounds(floating->Left(), floating->Top(), floating->Width(), floating->Height()), nc.Left, rightX_,
        sizes);
  }
  void Sizing(TRect& NewRect, const TRect& OrigRect) override {
    // Takes the position stored with the message being handled, which fits queued input better
    // than asking for the current cursor. The signed macros keep coordinates left of or above the
    // main screen negative.
    const DWORD pos = GetMessagePos();
    record_->Sizing(NewRect, OrigRect, TPoint{GET_X_LPARAM(LPARAM(pos)), GET_Y_LPARAM(LPARAM(pos))});
  }
  // Takes over the wrap edge the record settled on; the next CalcSize lays the items out with it.
  void ApplySizing() override { rightX_ = record_->NewFloatingRightX; }
  void SizingEnded() override { record_.reset(); }

 private:
  // The wrap edge currently in force, in content pixels; 0 until a resize sets one.
  Integer rightX_ = 0;
  std::unique_ptr<TrpTBToolbarSizingRecord> record_;
};

TEST_F(DockableMovingTest, FloatingResizeSnapsBackWithin12PixelsElseTakesOnlyTheWrappedSizes) {
  struct Case {
    const char* name;
    bool smooth;
    Integer travel;  // of the right edge, pixels
    Integer perRow;
  };
  // Four items are 120 wide. Pulling in by 11 snaps back; by 12 leaves 108, where three a row (90
  // x 40) would fit but needs the same two rows as two a row (60 x 40), and the narrower size is
  // taken. Pulling in by 70 leaves 50, too little for two, so the items stack one a row.
  const std::vector<Case> cases = {
      {"within the snap", true, -11, 4},    {"past it: two rows of two, never three", true, -12, 2},
      {"further: one a row", true, -70, 1}, {"outline", false, -12, 2},
      {"no size is wider", true, 40, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* bar = new WrappingBar(form_);
    bar->SetSmoothDrag(c.smooth);
    bar->SetCurrentDock(dock_);
    bar->SetFloating(true);
    TrpTBFloatingWindowParent* floating = bar->FloatingParent();
    const TRect nc = floating->GetFloatingNCArea();
    const TRect r = ScreenRectOf(floating);
    // The last pixel column at half height, on the right border and clear of the corners.
    const TPoint press{r.Right - 1, r.Top + r.Height() / 2};
    PlayDrag(press, {DragMoveBy(press, c.travel, 0)}, nullptr);
    const TSize content = WrappingBar::Layout(c.perRow);
    // Dragging the right edge must leave the left and top where they were; just the width and the
    // height that follows from the wrapping change.
    EXPECT_EQ(ScreenRectOf(floating),
              Bounds(r.Left, r.Top, content.cx + nc.Left + nc.Right, content.cy + nc.Top + nc.Bottom));
    EXPECT_EQ(bar->ClientWidth(), content.cx);
    FreeObject(bar);
  }
}

TEST_F(DockableMovingTest, AToolbarThatCannotWrapKeepsItsFloatingSizeWhateverTheFrameDrag) {
  auto* toolbar = new TrpTBCustomToolbar(form_);
  toolbar->SetCurrentDock(dock_);
  toolbar->SetFloating(true);
  std::vector<TSize> sizes;
  toolbar->GetFloatingSizes(sizes);
  // The toolbar has no items and offers a single size, its present one, so a drag has nothing else
  // to choose.
  EXPECT_EQ(sizes, (std::vector<TSize>{TSize{toolbar->ClientWidth(), toolbar->ClientHeight()}}));
  TrpTBFloatingWindowParent* floating = toolbar->FloatingParent();
  const TRect before = ScreenRectOf(floating);
  // Inward and outward by more than the 12-pixel snap, so an unchanged size is not just the snap
  // at work.
  for (const Integer travel : {-40, 40}) {
    const TRect r = ScreenRectOf(floating);
    const TPoint press{r.Right - 1, r.Top + r.Height() / 2};
    PlayDrag(press, {DragMoveBy(press, travel, 0)}, nullptr);
    EXPECT_EQ(ScreenRectOf(floating), before) << travel;
  }
}

}  // namespace
}  // namespace dockingtest
