// Splitters: dragging resizes the aligned neighbour within MinSize and the room left, snapping
// shut, OnCanResize, the resize styles, and the right-aligned case that moves the neighbour.
#include <vector>

#include "platform/ui/graphics/cursors.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/bars/splitter.h"
#include "platform/user/input/input_events.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Builds a form with a panel and a splitter, drives the splitter with injected mouse input and
// compares the panel's width and the splitter's position afterwards. A test calls Build first,
// since the pointers are null until then, and then Drag, which presses, moves and, unless told
// otherwise, releases. The OnMoved handler counts into moves_, which only a test itself sets back
// to 0.
class SplitterTest : public UiTest {
 protected:
  // Form 300 x 100: Side (aligned left or right, 100 wide), the splitter beside it, Rest filling.
  void Build(TAlign side) {
    form_ = NewForm("Host", false);
    form_->SetClientWidth(300);
    form_->SetClientHeight(100);
    side_ = new TPanel(form_);
    side_->SetAlign(side);
    side_->SetWidth(100);
    side_->SetParent(form_);
    splitter_ = new TSplitter(form_);
    splitter_->SetAlign(side);
    // Starts the splitter on the panel's inner side; alignment then closes the gap, so on the
    // right 190 becomes 197, its three pixels ending at the panel's 200.
    splitter_->SetLeft(side == alLeft ? 100 : 190);
    splitter_->SetParent(form_);
    splitter_->OnMoved = [this](TObject*) { ++moves_; };
    auto* rest = new TPanel(form_);
    rest->SetAlign(alClient);
    rest->SetParent(form_);
    form_->Show();
    driver_->Settle();
  }

  void Drag(Integer dx, bool release = true) {
    driver_->MoveMouseTo(splitter_, {1, 50});
    user::InjectMouseButton(user::MouseButton::Left, true);
    driver_->Settle();
    driver_->MoveMouseTo(splitter_, {1 + dx, 50});
    if (release) Release();
  }
  void Release() {
    user::InjectMouseButton(user::MouseButton::Left, false);
    driver_->Settle();
  }

  TForm* form_ = nullptr;
  TPanel* side_ = nullptr;
  TSplitter* splitter_ = nullptr;
  int moves_ = 0;
};

TEST_F(SplitterTest, DraggingResizesTheNeighbourWithinItsLimits) {
  Build(alLeft);
  ASSERT_EQ(splitter_->Left(), 100);
  EXPECT_EQ(splitter_->Cursor(), crHSplit);
  struct Case {
    bool autoSnap;
    Integer dx;
    Integer width;
  };
  // Room: 300 - MinSize 30 - the left-aligned 100 + 3, the neighbour's own 100 back: 267.
  const Case cases[] = {
      {true, 50, 150}, {true, -40, 60}, {true, 200, 267}, {true, -90, 0}, {false, -90, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx << " autoSnap " << c.autoSnap);
    // Each pass starts from 100 again, even after a snap to 0. A dx of -90 asks for 10, under
    // MinSize, which gives 0 with AutoSnap and 30 without.
    side_->SetWidth(100);
    driver_->Settle();
    splitter_->SetAutoSnap(c.autoSnap);
    moves_ = 0;
    Drag(c.dx);
    EXPECT_EQ(side_->Width(), c.width);
    EXPECT_EQ(splitter_->Left(), c.width);
    EXPECT_EQ(moves_, 1);
  }
}

TEST_F(SplitterTest, OnCanResizeMayChangeOrRefuseTheSize) {
  Build(alLeft);
  std::vector<Integer> asked;
  splitter_->OnCanResize = [&](TObject*, Integer& size, bool& accept) {
    asked.push_back(size);
    // The size is a reference: 110 passes this test and is replaced by 120, the width then
    // applied.
    if (size > 150) accept = false;
    else size = 120;
  };
  Drag(10);
  EXPECT_EQ(asked, std::vector<Integer>{110});
  EXPECT_EQ(side_->Width(), 120);
  Drag(60);   // 180: refused, the width stays
  EXPECT_EQ(side_->Width(), 120);
  EXPECT_EQ(moves_, 1);
}

TEST_F(SplitterTest, LineStylesResizeOnReleaseAndUpdateResizesWhileDragging) {
  Build(alLeft);
  for (TResizeStyle style : {rsPattern, rsLine, rsNone, rsUpdate}) {
    SCOPED_TRACE(int(style));
    side_->SetWidth(100);
    driver_->Settle();
    splitter_->SetResizeStyle(style);
    Drag(40, false);
    EXPECT_EQ(side_->Width(), style == rsUpdate ? 140 : 100);
    // Drag left the button down, so it must come up before the next style starts its own press.
    Release();
    EXPECT_EQ(side_->Width(), 140);
  }
}

TEST_F(SplitterTest, ARightAlignedNeighbourGrowsToTheLeft) {
  Build(alRight);
  ASSERT_EQ(side_->Left(), 200);
  ASSERT_EQ(splitter_->Left(), 197);
  // The panel's right edge stays at 300: the splitter goes from 197 to 147 and the panel gains the
  // 50 pixels.
  Drag(-50);
  EXPECT_EQ(side_->Width(), 150);
  EXPECT_EQ(side_->Left(), 150);
  EXPECT_EQ(splitter_->Left(), 147);
}

}  // namespace
}  // namespace uitest
