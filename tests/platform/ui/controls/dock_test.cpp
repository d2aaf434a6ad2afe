// Docking a control into a dock site with the mouse: what the sites hear and answer, where the
// control lands, the sites that refuse it, and the site it leaves.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/controls/drag_object.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

using DockLines = std::vector<std::string>;

// Gives "none" both for a null object, which dynamic_cast turns into a null result, and for one
// that is no TComponent. The expected lines "Client ends on none" rely on this when no site took
// the drop.
std::string DockName(TObject* object) {
  auto* component = dynamic_cast<TComponent*>(object);
  return component != nullptr ? component->Name() : "none";
}

std::string DockAt(Integer X, Integer Y) { return " at " + std::to_string(X) + "," + std::to_string(Y); }

// Client (60 x 40, DragKind dkDock, dragged by a press) on the form; the dock sites SiteA and
// SiteB, and Plain, a panel that is no site.  Every dock event is logged.
class DockTest : public UiTest {
 protected:
  void SetUp() override {
    form_ = NewForm("Host");
    form_->SetClientWidth(400);
    form_->SetClientHeight(150);
    client_ = Add("Client", TRect{10, 10, 70, 50});
    siteA_ = Add("SiteA", TRect{100, 10, 220, 130});
    siteB_ = Add("SiteB", TRect{240, 10, 360, 130});
    plain_ = Add("Plain", TRect{10, 80, 70, 140});
    client_->SetDragKind(dkDock);
    client_->SetDragMode(dmAutomatic);
    // Leaves the drag object parameter as it came, so these drags run with whatever object the
    // framework supplies; the last test replaces this handler to pass its own.
    client_->OnStartDock = [this](TObject* Sender, TDragDockObject*&) { log_.push_back(DockName(Sender) + " starts"); };
    client_->OnEndDock = [this](TObject* Sender, TObject* Target, Integer X, Integer Y) {
      log_.push_back(DockName(Sender) + " ends on " + DockName(Target) + DockAt(X, Y));
    };
    // Logged only so that the tests can show it stays silent: a dock drag has to finish with
    // OnEndDock alone.
    client_->OnEndDrag = [this](TObject*, TObject*, Integer, Integer) { log_.push_back("drag end"); };
    // Both sites share the same handlers, so Sender is what tells them apart in the log.
    for (TPanel* site : {siteA_, siteB_}) {
      site->SetDockSite(true);
      site->OnDockOver = [this](TObject* Sender, TDragDockObject* Source, Integer X, Integer Y, TDragState State,
                                bool& Accept) {
        // Indexed by the TDragState value, so the order of these words must follow the order of
        // that enumeration.
        static const char* const kDockStates[] = {"enter", "leave", "move"};
        log_.push_back(DockName(Sender) + " " + kDockStates[State] + " " + DockName(Source->Control()) + DockAt(X, Y));
        // Combined with the incoming value, so the handler can withdraw an acceptance but never
        // grant one that was not offered.
        Accept = Accept && !refuseOver_;
      };
      site->OnDockDrop = [this](TObject* Sender, TDragDockObject* Source, Integer X, Integer Y) {
        log_.push_back(DockName(Sender) + " drop " + DockName(Source->Control()) + DockAt(X, Y));
      };
    }
    driver_->Settle();
  }
  TPanel* Add(const std::string& name, const TRect& bounds) {
    auto* panel = new TPanel(form_);
    panel->SetName(name);
    panel->SetBoundsRect(bounds);
    panel->SetParent(form_);
    return panel;
  }
  // Presses relative to the client itself, so it works wherever the client is docked at that
  // moment. The log is cleared between the move and the release, which leaves only what the
  // release causes: the start, enter and move lines are gone.
  void DragClientTo(TControl* over, TPoint at) {
    driver_->PressMouse(client_, TPoint{5, 5});
    driver_->MoveMouseTo(over, at);
    log_.clear();
    driver_->ReleaseMouse();
  }
  // Hands over the lines and leaves the log empty, so the next check sees only newer events.
  DockLines Take() { return std::exchange(log_, {}); }

  TForm* form_ = nullptr;
  TPanel* client_ = nullptr;
  TPanel* siteA_ = nullptr;
  TPanel* siteB_ = nullptr;
  TPanel* plain_ = nullptr;
  bool refuseOver_ = false;
  DockLines log_;
};

TEST_F(DockTest, ADockDropMovesTheControlIntoTheSiteWhereTheMouseLeftIt) {
  driver_->PressMouse(client_, TPoint{5, 5});
  EXPECT_TRUE(client_->Dragging());
  driver_->MoveMouseTo(siteA_, TPoint{30, 40});
  EXPECT_EQ(Take(), (DockLines{"Client starts", "SiteA enter Client at 30,40", "SiteA move Client at 30,40"}));
  driver_->ReleaseMouse();
  EXPECT_EQ(Take(), (DockLines{"SiteA drop Client at 30,40", "Client ends on SiteA at 30,40"}))
      << "the source hears OnEndDock, not OnEndDrag";
  EXPECT_EQ(client_->Parent(), siteA_);
  EXPECT_EQ(client_->HostDockSite(), siteA_);
  // The press was at 5,5 inside the client and the release at 30,40 in the site, so the corner
  // lands at 30-5, 40-5 = 25,35, and the 60 x 40 size gives 85,75.
  EXPECT_EQ(client_->BoundsRect(), (TRect{25, 35, 85, 75})) << "the grabbed point stays under the mouse";
  EXPECT_EQ(GetCapture(), nullptr);

  client_->SetParent(form_);
  EXPECT_EQ(client_->HostDockSite(), nullptr) << "a control taken out of its site is docked nowhere";
}

TEST_F(DockTest, WhereNoSiteTakesTheControlItStaysWhereItWas) {
  struct Case {
    const char* name;
    bool siteRefusesOver;
    bool siteInfoRefuses;
    TPanel* over;
    TPoint at;
  };
  const Case cases[] = {
      {"over a panel that is no dock site", false, false, plain_, {20, 20}},
      {"over a site whose OnDockOver refuses", true, false, siteA_, {20, 20}},
      {"over a site whose site information refuses", false, true, siteA_, {20, 20}},
      {"outside the influence rectangle the site gives", false, false, siteB_, {100, 100}},
  };
  // Stays installed after the loop. In SiteB, x = 100 lies beyond the 50 pixels and is refused,
  // while x = 20 in the closing drag lies within them and is taken.
  siteB_->OnGetSiteInfo = [](TObject*, TControl*, TRect& Influence, TPoint, bool&) {
    Influence.Right = Influence.Left + 50;   // only the left 50 pixels take drops
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    refuseOver_ = c.siteRefusesOver;
    // Set anew for each case, so that a refusal in one does not carry over into the next.
    siteA_->OnGetSiteInfo = [&c](TObject*, TControl*, TRect&, TPoint, bool& CanDock) { CanDock = !c.siteInfoRefuses; };
    DragClientTo(c.over, c.at);
    EXPECT_EQ(client_->Parent(), form_);
    EXPECT_EQ(client_->BoundsRect(), (TRect{10, 10, 70, 50}));
    ASSERT_FALSE(log_.empty());
    // Only the last line is compared, because the site may log lines of its own before it. A drag
    // without a taker reports a null target and 0,0 rather than the mouse position.
    EXPECT_EQ(log_.back(), "Client ends on none at 0,0");
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "drag end"), 0);
    log_.clear();
  }
  // The same site's left part takes it.
  DragClientTo(siteB_, TPoint{20, 20});
  EXPECT_EQ(client_->Parent(), siteB_);
}

TEST_F(DockTest, TheSiteAControlLeavesMayKeepIt) {
  client_->Dock(siteA_, TRect{0, 0, 60, 40});
  bool allow = false;
  // Reads allow by reference, so changing the variable later changes the answer without installing
  // a new handler.
  siteA_->OnUnDock = [&](TObject* Sender, TControl* Client, TWinControl* NewTarget, bool& Allow) {
    log_.push_back(DockName(Sender) + " undocks " + DockName(Client) + " for " + DockName(NewTarget));
    Allow = allow;
  };
  DragClientTo(siteB_, TPoint{20, 20});
  // The site being left is asked before the new one gets a drop. On its refusal SiteB hears a
  // leave instead of a drop, and the drag ends as if no site had been found.
  EXPECT_EQ(Take(), (DockLines{"SiteA undocks Client for SiteB", "SiteB leave Client at 20,20",
                               "Client ends on none at 0,0"}));
  EXPECT_EQ(client_->HostDockSite(), siteA_);

  DragClientTo(siteA_, TPoint{40, 40});
  EXPECT_EQ(client_->BoundsRect(), (TRect{35, 35, 95, 75})) << "moving inside its own site asks nobody";
  // allow is still false here, so a question to SiteA would have blocked the move and put an
  // "undocks" line first.
  EXPECT_EQ(Take().front(), "SiteA drop Client at 40,40");

  allow = true;
  DragClientTo(siteB_, TPoint{20, 20});
  EXPECT_EQ(client_->HostDockSite(), siteB_);
}

TEST_F(DockTest, ADockObjectFromOnStartDockCarriesTheDrop) {
  // Lives on the stack, which works because DragClientTo presses and releases before it returns,
  // so the whole drag runs within the object's lifetime.
  TDragDockObject object(client_);
  object.SetDropAlign(alClient);
  TDragDockObject* seen = nullptr;
  siteA_->SetBevelOuter(bvNone);   // so that the aligned area is the whole client area
  client_->OnStartDock = [&](TObject*, TDragDockObject*& DragObject) { DragObject = &object; };
  siteA_->OnDockDrop = [&](TObject*, TDragDockObject* Source, Integer, Integer) { seen = Source; };
  DragClientTo(siteA_, TPoint{30, 40});
  EXPECT_EQ(seen, &object);
  EXPECT_EQ(client_->Parent(), siteA_);
  // Without the alignment the same drag would give 25,35,85,75, as in the first test; here the
  // mouse position and the client's old size no longer count.
  EXPECT_EQ(client_->BoundsRect(), siteA_->ClientRect()) << "DropAlign alClient fills the site";
}

}  // namespace
}  // namespace uitest
