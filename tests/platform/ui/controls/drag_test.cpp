// Dragging one control onto another with the mouse: the threshold, what targets hear and answer,
// the cursor, accepted and refused drops, cancelling, drag objects of the program's own and the
// drag images that follow the mouse.
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/controls/drag_object.h"
#include "platform/ui/pictures/image_list.h"
#include "platform/ui/host/mouse.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/painting/image_list_drag.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

using Lines = std::vector<std::string>;

// A null object reads as "none", a component as its Name, and anything else as its class name. The
// last case is how a drag object that is not a component shows up in the log.
std::string NameOf(TObject* object) {
  if (object == nullptr) return "none";
  auto* component = dynamic_cast<TComponent*>(object);
  return component != nullptr ? component->Name() : object->ClassName();
}

std::string At(Integer X, Integer Y) { return " at " + std::to_string(X) + "," + std::to_string(Y); }

// A panel whose drags carry a one-image list (red, 4 x 4, hot spot (1, 2)); it counts the
// automatic drags its presses begin and logs a drag that ends without a drop.
class ImagePanel : public TPanel {
 public:
  ImagePanel(TComponent* AOwner, Lines& log) : TPanel(AOwner), images_(new TImageList(this)), log_(log) {
    images_->SetSize(4, 4);
    TBitmap bitmap;
    bitmap.SetWidth(4);
    bitmap.SetHeight(4);
    bitmap.Canvas()->Brush()->SetColor(clRed);
    bitmap.Canvas()->FillRect(Rect(0, 0, 4, 4));
    images_->Add(&bitmap, nullptr);
    // Image 0 with its hot spot at (1, 2): the drag image window should therefore sit 1 pixel left
    // of the mouse and 2 above it.
    images_->SetDragImage(0, 1, 2);
  }
  TDragImageList* GetDragImages() override { return images_; }
  void BeginAutoDrag() override {
    // Counts only drags that come through the automatic path. A handler calling BeginDrag itself
    // leaves the count at 0, which is how the tests tell the two apart.
    ++autoDrags;
    TPanel::BeginAutoDrag();
  }
  void DragCanceled() override { log_.push_back(Name() + " canceled"); }

  int autoDrags = 0;

 private:
  TImageList* images_;
  // Bound to the fixture's own vector, so the panel's lines and those of the event handlers fall
  // into one list in the order they happened.
  Lines& log_;
};

// Source, Accepting and Refusing panels side by side; Accepting takes what comes from Source,
// Refusing takes nothing.  Every drag event is logged.
class DragTest : public UiTest {
 protected:
  // The panels start at x 10, 110 and 210, each 60 wide with its top at 10. Expected coordinates
  // that cross from one panel to another follow from these places.
  void SetUp() override {
    form_ = NewForm("Host");
    form_->SetClientWidth(300);
    form_->SetClientHeight(100);
    source_ = Add(new ImagePanel(form_, log_), "Source", 10);
    accepting_ = Add(new TPanel(form_), "Accepting", 110);
    refusing_ = Add(new TPanel(form_), "Refusing", 210);
    source_->SetDragMode(dmAutomatic);
    source_->OnEndDrag = [this](TObject* Sender, TObject* Target, Integer X, Integer Y) {
      log_.push_back(NameOf(Sender) + " ends on " + NameOf(Target) + At(X, Y));
    };
    // Both targets get the same handlers, so they differ only in the answer worked out from
    // Sender.
    for (TPanel* target : {accepting_, refusing_}) {
      target->OnDragOver = [this](TObject* Sender, TObject* Source, Integer X, Integer Y, TDragState State,
                                  bool& Accept) {
        // Indexed by the value of TDragState, so the words must stay in the order of that
        // enumeration: enter, leave, move.
        static const char* const kStates[] = {"enter", "leave", "move"};
        log_.push_back(NameOf(Sender) + " " + kStates[State] + " " + NameOf(Source) + At(X, Y));
        // Compares the dragged object with the Source control by identity. A drag object
        // travelling in its place is refused even by Accepting.
        Accept = Sender == accepting_ && Source == source_;
      };
      target->OnDragDrop = [this](TObject* Sender, TObject* Source, Integer X, Integer Y) {
        log_.push_back(NameOf(Sender) + " drop " + NameOf(Source) + At(X, Y));
      };
    }
    driver_->Settle();
  }
  // Returns the type it was given, so source_ keeps its ImagePanel type and the tests can read
  // autoDrags.
  template <class P>
  P* Add(P* panel, const std::string& name, Integer left) {
    panel->SetName(name);
    panel->SetBounds(left, 10, 60, 60);
    panel->SetParent(form_);
    return panel;
  }
  // Hands over the lines logged so far and empties the log, so each check sees only what happened
  // since the last call. A bare Take() drops lines that the test does not check.
  Lines Take() { return std::exchange(log_, {}); }
  HCURSOR CursorOf(TCursor cursor) const { return Screen->Cursors(cursor); }

  TForm* form_ = nullptr;
  ImagePanel* source_ = nullptr;
  TPanel* accepting_ = nullptr;
  TPanel* refusing_ = nullptr;
  Lines log_;
};

TEST_F(DragTest, AnAcceptedDropReachesTheTargetAndTheSourceHearsWhere) {
  driver_->PressMouse(source_, TPoint{5, 5});
  // Dragging() is already true from the press, although targets hear nothing and no cursor changes
  // until the threshold is reached.
  EXPECT_TRUE(source_->Dragging());
  EXPECT_EQ(source_->autoDrags, 1) << "the press of a dmAutomatic control begins the drag through BeginAutoDrag";
  driver_->MoveMouseTo(source_, TPoint{8, 8});
  EXPECT_EQ(Take(), Lines{}) << "the mouse has not moved the threshold's 5 pixels yet";

  driver_->MoveMouseTo(accepting_, TPoint{20, 30});
  EXPECT_EQ(Take(), (Lines{"Accepting enter Source at 20,30", "Accepting move Source at 20,30"}));
  EXPECT_EQ(GetCursor(), CursorOf(crDrag));
  driver_->MoveMouseTo(refusing_, TPoint{5, 6});
  // The leave is given in the coordinates of the control being left: x 5 in Refusing is 215 in the
  // form, which is 215 - 110 = 105 in Accepting. Both tops are 10, so y stays 6.
  EXPECT_EQ(Take(), (Lines{"Accepting leave Source at 105,6", "Refusing enter Source at 5,6",
                           "Refusing move Source at 5,6"}));
  EXPECT_EQ(GetCursor(), CursorOf(crNoDrop));
  driver_->MoveMouseTo(accepting_, TPoint{25, 35});
  Take();

  driver_->ReleaseMouse();
  // An accepted drop sends the target no leave first, and the source hears the same target and the
  // target's own coordinates.
  EXPECT_EQ(Take(), (Lines{"Accepting drop Source at 25,35", "Source ends on Accepting at 25,35"}));
  EXPECT_FALSE(source_->Dragging());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DragTest, TheDragStartsOnceTheMouseHasMovedMouseDragThreshold) {
  // Over the source, which takes no drops, a started drag shows crNoDrop.
  struct Threshold {
    Threshold() { Mouse.SetDragThreshold(10); }
    // Mouse is shared by all tests, so the destructor puts back the 5 pixels the other tests count
    // on, however this one ends.
    ~Threshold() { Mouse.SetDragThreshold(5); }
  } threshold;
  driver_->PressMouse(source_, TPoint{5, 5});
  // Both axes move by 9, about 12.7 pixels along the diagonal, yet no drag starts: each axis is
  // measured by itself.
  driver_->MoveMouseTo(source_, TPoint{14, 14});
  EXPECT_NE(GetCursor(), CursorOf(crNoDrop)) << "9 pixels are below the threshold of 10";
  // Now x has moved 15 - 5 = 10 and y not at all. One axis is enough, and reaching the threshold
  // counts as passing it.
  driver_->MoveMouseTo(source_, TPoint{15, 5});
  EXPECT_EQ(GetCursor(), CursorOf(crNoDrop));
  driver_->ReleaseMouse();
  EXPECT_EQ(Take(), (Lines{"Source canceled", "Source ends on none at 0,0"}));
}

TEST_F(DragTest, ARefusedOrCancelledDragDropsNothing) {
  // Released over a control that refuses.
  driver_->PressMouse(source_, TPoint{5, 5});
  driver_->MoveMouseTo(refusing_, TPoint{30, 30});
  Take();
  driver_->ReleaseMouse();
  // A refused release tells the target that the drag leaves, then cancels at the source, and last
  // reports the end with no target and 0,0 in place of the mouse position.
  EXPECT_EQ(Take(), (Lines{"Refusing leave Source at 30,30", "Source canceled", "Source ends on none at 0,0"}));

  // Released over the form, which has no OnDragOver and so refuses.
  driver_->PressMouse(source_, TPoint{5, 5});
  // This point lies right of Refusing, which ends at x 270, and below all three panels, which end
  // at y 70, so the form itself is under the mouse.
  driver_->MoveMouseTo(form_, TPoint{290, 90});
  driver_->ReleaseMouse();
  EXPECT_EQ(Take(), (Lines{"Source canceled", "Source ends on none at 0,0"}));

  // Escape over a control that would accept.
  driver_->PressMouse(source_, TPoint{5, 5});
  driver_->MoveMouseTo(accepting_, TPoint{30, 30});
  Take();
  driver_->PressKey(VK_ESCAPE);
  EXPECT_EQ(Take(), (Lines{"Accepting leave Source at 30,30", "Source canceled", "Source ends on none at 0,0"}));
  EXPECT_FALSE(source_->Dragging());
  // The button is still down after Escape has ended the drag. Letting it go must neither drop nor
  // report a second end.
  driver_->ReleaseMouse();
  EXPECT_EQ(Take(), Lines{});
}

// A drag object of the program's own travels as the source and hears how the drag finished.
class NamedDragObject : public TDragObject {
 public:
  explicit NamedDragObject(Lines& log) : log_(log) {}
  // Takes part in the same log, which shows its place in the order: after the source's cancel and
  // before the source's OnEndDrag.
  void Finished(TObject* Target, Integer X, Integer Y, bool Accepted) override {
    log_.push_back(std::string("finished on ") + NameOf(Target) + At(X, Y) + (Accepted ? " accepted" : ""));
  }

 private:
  Lines& log_;
};

TEST_F(DragTest, ADragObjectFromOnStartDragIsTheSourceTargetsSee) {
  // Lives on the stack and is handed to the drag by address, so the drag has to finish before this
  // test returns. The release below sees to that.
  NamedDragObject object(log_);
  source_->OnStartDrag = [&](TObject*, TDragObject*& DragObject) { DragObject = &object; };
  driver_->PressMouse(source_, TPoint{5, 5});
  driver_->MoveMouseTo(accepting_, TPoint{20, 30});
  EXPECT_EQ(Take(), (Lines{"Accepting enter TDragObject at 20,30", "Accepting move TDragObject at 20,30"}));
  EXPECT_EQ(GetCursor(), CursorOf(crNoDrop)) << "Accepting takes only the Source control itself";
  driver_->ReleaseMouse();
  EXPECT_EQ(Take(), (Lines{"Accepting leave TDragObject at 20,30", "Source canceled", "finished on none at 0,0",
                           "Source ends on none at 0,0"}));
}

TEST_F(DragTest, CancelDragInsideOnStartDragStartsNothing) {
  int starts = 0;
  // Runs during the press itself, before any movement, so the cancel arrives while the drag is
  // still being set up.
  source_->OnStartDrag = [&](TObject*, TDragObject*&) {
    ++starts;
    CancelDrag();
  };
  driver_->PressMouse(source_, TPoint{5, 5});
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(source_->Dragging());
  EXPECT_EQ(DragControl(), nullptr);
  // This move goes far past the threshold and would log an enter and a move if anything of the
  // drag were left.
  driver_->MoveMouseTo(accepting_, TPoint{20, 30});
  driver_->ReleaseMouse();
  EXPECT_EQ(Take(), Lines{});

  source_->OnStartDrag = nullptr;   // the next drag starts again
  driver_->PressMouse(source_, TPoint{5, 5});
  EXPECT_TRUE(source_->Dragging());
  driver_->ReleaseMouse();
}

TEST_F(DragTest, AnImmediateDragStartsAtThePress) {
  // With dmManual the press begins nothing by itself. The handler calls BeginDrag(true), which
  // starts at once without waiting for the threshold and does not pass through BeginAutoDrag.
  source_->SetDragMode(dmManual);
  source_->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, Integer, Integer) { source_->BeginDrag(true); };
  driver_->PressMouse(source_, TPoint{5, 5});
  EXPECT_TRUE(source_->Dragging());
  EXPECT_EQ(source_->autoDrags, 0);
  EXPECT_EQ(GetCursor(), CursorOf(crNoDrop)) << "over the source, which takes no drops, before any move";
  driver_->ReleaseMouse();
  EXPECT_EQ(Take(), (Lines{"Source canceled", "Source ends on none at 0,0"}));
}

TEST_F(DragTest, TheDragImageFollowsTheMouseOverControlsThatDisplayIt) {
  TControlStyle style = accepting_->ControlStyle();
  style.Include(csDisplayDragImage);
  accepting_->SetControlStyle(style);
  driver_->PressMouse(source_, TPoint{5, 5});
  // The window exists from the press but stays hidden until the drag starts. The handle is kept to
  // check later that this same window is gone.
  HWND image = user::DragImageWindow();
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(IsWindowVisible(image)) << "not before the drag has started";

  driver_->MoveMouseTo(accepting_, TPoint{20, 30});
  EXPECT_TRUE(IsWindowVisible(image));
  const TPoint at = accepting_->ClientToScreen(TPoint{20, 30});
  TRect r{};
  GetWindowRect(image, &r);
  // The 4 x 4 image with hot spot (1, 2) spans x - 1 to x - 1 + 4 = x + 3, and y - 2 to y - 2 + 4
  // = y + 2.
  EXPECT_EQ(r, (TRect{at.X - 1, at.Y - 2, at.X + 3, at.Y + 2})) << "the hot spot is on the mouse";

  driver_->MoveMouseTo(refusing_, TPoint{20, 30});
  // Over such a control the window is only hidden. It is destroyed when the drag ends, as the
  // checks after the release show.
  EXPECT_FALSE(IsWindowVisible(image)) << "Refusing does not display drag images";
  driver_->ReleaseMouse();
  EXPECT_EQ(user::DragImageWindow(), nullptr);
  EXPECT_FALSE(IsWindow(image));
}

}  // namespace
}  // namespace uitest
