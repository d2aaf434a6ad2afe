// TkxCustomPopupWindow and the container unit's popup hooks: showing and closing with their
// events, the focus choice, the z-order, the private messages, the modal loop, the get-message,
// mouse and call-window-procedure hooks, deactivation, and popups freed or kept listed by their
// own handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/foundation/container/kx_container_routines.h"
#include "controls/foundation/container/kx_custom_popup_window.h"
#include "controls/foundation/container/kx_popup_hooks.h"
#include "controls/foundation/container/kx_popup_list.h"
#include "controls/foundation/controls/kx_controls_unit.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "tests/controls/foundation/foundation_test_support.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

using foundationtest::ScopedUnits;
using Lines = std::vector<std::string>;

// A control or form that notes the messages a test watches for, as "Name MESSAGE".
template <class Base>
class Logged : public Base {
 public:
  // The log is held by reference and must outlive the control. Messages handled while Base is
  // being constructed go to Base's own WndProc, so they are not noted and log_ is not used before
  // it is bound.
  template <class... Args>
  explicit Logged(Lines& log, Args&&... args) : Base(std::forward<Args>(args)...), log_(log) {}
  // The line is written before Base handles the message, so messages sent from inside that
  // handling appear after it. WParam is appended, as in "Owner WM_SETFOCUS 0".
  void WndProc(TMessage& Message) override {
    static const struct {
      UINT msg;
      const char* name;
    } kWatched[] = {{WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
                    {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_NCACTIVATE, "WM_NCACTIVATE"}};
    for (const auto& w : kWatched)
      if (Message.Msg == w.msg) log_.push_back(this->Name() + " " + w.name + " " + std::to_string(Message.WParam));
    Base::WndProc(Message);
  }

 private:
  Lines& log_;
};

// A posted request to set ModalResult to mrOk.
constexpr UINT kSetModalResult = WM_APP + 1;

// Gives up keeping itself listed after this many closes: a hook that restarts its scan at a popup
// still listed would otherwise never return.
constexpr int kKeepListedLimit = 50;

// The real popup with its decisions steered by public fields: a test sets the answers beforehand
// and reads the close count and the shared log afterwards.
class TestPopup : public TkxCustomPopupWindow {
 public:
  TestPopup(TWinControl* Owner, Lines& Log) : TkxCustomPopupWindow(Owner), log_(Log) {}
  // The count goes up before the check, so with keepListed set calls 1 to 49 leave the popup open
  // and the 50th really closes it.
  void ClosePopup() override {
    ++closeCalls;
    if (keepListed && closeCalls < kKeepListedLimit) return;
    TkxCustomPopupWindow::ClosePopup();
  }
  bool SwallowsOutsideClick(HWND, UINT, TPoint, TShiftState) override { return swallowsClicks; }
  void CloseByModalResult() override {
    log_.push_back(Name() + " CloseByModalResult");
    TkxCustomPopupWindow::CloseByModalResult();
  }
  // Answers are used up from the front, one for each query; once none are left the close is
  // accepted. {false, true} therefore refuses once and then agrees.
  bool CloseQuery() override {
    log_.push_back(Name() + " CloseQuery");
    return closeQueryAnswers.empty() ? true : Take(closeQueryAnswers);
  }
  // Both lines are logged before the base class sees the message. For kSetModalResult the old
  // value is noted before mrOk replaces it, which lets a test see whether a refused result was
  // reset to 0.
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_SYSKEYDOWN) log_.push_back(Name() + " WM_SYSKEYDOWN " + std::to_string(Message.WParam));
    if (Message.Msg == kSetModalResult) {
      log_.push_back(Name() + " ModalResult was " + std::to_string(ModalResult()));
      SetModalResult(mrOk);
    }
    TkxCustomPopupWindow::WndProc(Message);
  }

  int closeCalls = 0;
  bool keepListed = false;
  bool swallowsClicks = false;
  std::vector<bool> closeQueryAnswers;

 private:
  // The vector must not be empty; CloseQuery checks that first. The answer is copied into a bool
  // before erase, because front() of a vector<bool> is a proxy into the storage.
  static bool Take(std::vector<bool>& answers) {
    const bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  Lines& log_;
};

// Every test starts with an active host form holding two panels, "Owner" at the top and "Other"
// further down, and with an empty log. Popups are made by NewPopup and belong to the control they
// open from.
class CustomPopupTest : public uitest::UiTest {
 protected:
  CustomPopupTest() {
    // The host form at 100,100 and the 150 by 80 popups below its panels fit well inside this work
    // area.
    user::SetWorkArea(TRect{0, 0, 1024, 768});
    form_ = NewObject<Logged<TForm>>(log_, Application, TCustomForm::CreateNewTag{});
    form_->SetName("Host");
    form_->SetBounds(100, 100, 400, 300);
    owner_ = AddPanel(form_, "Owner", 10);
    other_ = AddPanel(form_, "Other", 150);
    form_->Show();
    // The messages caused by showing the form are handled and then dropped, so the first Take of a
    // test sees only what the test did.
    driver_->Settle();
    log_.clear();
  }
  // The forms and popups go while the log they write to exists.
  ~CustomPopupTest() override {
    while (Screen->CustomFormCount() > 0) delete Screen->CustomForms(0);
    // The work area was changed outside the fixture's own members, so it has to be put back by
    // hand for the tests that follow.
    user::ResetSystemMetrics();
  }

  // The parent is also the owner, so the panel is freed together with it and callers must not
  // delete it. With a height of 24, a top of 10 covers rows 10 to 33 of the parent.
  Logged<TPanel>* AddPanel(TWinControl* parent, const char* name, Integer top) {
    auto* panel = new Logged<TPanel>(log_, parent);
    panel->SetName(name);
    panel->SetBounds(10, top, 100, 24);
    panel->SetParent(parent);
    return panel;
  }
  // A popup below its owner control that notes its events; no modal loop unless asked.
  TestPopup* NewPopup(TWinControl* owner, const std::string& name, bool capture) {
    auto* popup = NewObject<TestPopup>(owner, log_);
    popup->SetName(name);
    popup->SetFocusCapture(capture);
    // ShowPopup would otherwise stay in the popup's modal loop until it closes, and the test could
    // not go on after the call.
    popup->RunsModalLoop = false;
    popup->OwnerHost = owner;
    // The rectangle is in the owner's own coordinates, hence the origin 0,0 and not the panel's
    // position on the form.
    popup->OwnerRect = TRect{0, 0, owner->Width(), owner->Height()};
    popup->SetBounds(0, 0, 150, 80);
    // The handler asks for the window's visibility at the moment of the event, which is how the
    // log proves on which side of the show or hide it fired. The event text is kept as a pointer,
    // so it has to be a literal.
    const auto note = [this, popup](const char* event) {
      return uitest::NotifyEvent([this, popup, event](TObject*) {
        log_.push_back(popup->Name() + " " + event + (IsWindowVisible(popup->Handle()) ? " shown" : " hidden"));
      });
    };
    popup->OnBeforeShow = note("BeforeShow");
    popup->OnAfterShow = note("AfterShow");
    popup->OnBeforeClose = note("BeforeClose");
    popup->OnAfterClose = note("AfterClose");
    return popup;
  }
  // Hands over the lines and leaves the log empty, so two calls in a row never return the same
  // line twice.
  Lines Take() { return std::exchange(log_, {}); }
  // The log without the lines of one kind of message.
  Lines TakeEvents() {
    // Message lines are dropped for good, since Take has already emptied the log; a test that
    // needs both kinds has to call Take itself.
    Lines events;
    for (const std::string& line : Take())
      if (line.find(" WM_") == std::string::npos) events.push_back(line);
    return events;
  }

  // Declared first, so the units are started before the constructor body creates the form, and are
  // still running when the destructor body deletes the forms.
  ScopedUnits units_{kxControlsUnit, kxContainerUnit};
  Lines log_;
  Logged<TForm>* form_ = nullptr;
  Logged<TPanel>* owner_ = nullptr;
  Logged<TPanel>* other_ = nullptr;
};

// --- Showing and closing ---

TEST_F(CustomPopupTest, ShowingAndClosingFireTheirEventsAroundTheWindowChange) {
  TestPopup* popup = NewPopup(owner_, "P", false);
  popup->ShowPopup(owner_);
  EXPECT_TRUE(IsVisiblePopupWindow(popup));
  // Below the owner control: its screen bounds start at the form's client origin + (10, 10).
  const TPoint ownerCorner = owner_->ClientToScreen(TPoint{0, 0});
  EXPECT_EQ(popup->Left(), ownerCorner.X);
  EXPECT_EQ(popup->Top(), ownerCorner.Y + 24);
  popup->ClosePopup();
  EXPECT_FALSE(IsVisiblePopupWindow(popup));
  EXPECT_EQ(TakeEvents(), (Lines{"P BeforeShow hidden", "P AfterShow shown", "P BeforeClose shown",
                                 "P AfterClose hidden"}));
}

TEST_F(CustomPopupTest, ShowingAShownPopupOrWithTheOwnerHiddenAndClosingAnUnlistedOneDoNothing) {
  TestPopup* popup = NewPopup(owner_, "P", false);
  // The popup has not been shown yet, so this close must return without firing BeforeClose or
  // AfterClose.
  popup->ClosePopup();
  EXPECT_EQ(TakeEvents(), Lines{});
  popup->ShowPopup(owner_);
  const TRect shownAt = popup->BoundsRect();
  Take();
  // The owner moves while its popup is open. If the second ShowPopup did any work, the popup would
  // follow and its bounds would no longer equal shownAt.
  owner_->SetLeft(200);
  popup->ShowPopup(owner_);
  EXPECT_EQ(TakeEvents(), Lines{});
  EXPECT_EQ(popup->BoundsRect(), shownAt);
  popup->ClosePopup();
  Take();
  owner_->Hide();
  popup->ShowPopup(owner_);
  EXPECT_FALSE(IsVisiblePopupWindow(popup));
  EXPECT_EQ(TakeEvents(), Lines{});
}

TEST_F(CustomPopupTest, TheFocusGoesWhereTheFocusControlAndTabStopsSay) {
  // The popup holds a plain panel and an edit that is a tab stop in all cases but one. When
  // capturing, a given panel is passed over for the edit, or for the popup itself if the edit is
  // no tab stop. With no control given the popup takes the focus even though the edit could.
  // Without capture the given control is used as it is.
  TestPopup* popup = NewPopup(owner_, "P", true);
  auto* plain = new TPanel(popup);
  plain->SetParent(popup);
  auto* edit = new TEdit(popup);
  edit->SetParent(popup);
  edit->SetTop(30);
  enum Given { None, Edit, Plain, PlainNoTabStops };
  struct Case {
    bool capture;
    Given given;
    TWinControl* expected;
  } cases[] = {
      {true, None, popup}, {true, Edit, edit}, {true, Plain, edit}, {true, PlainNoTabStops, popup},
      {false, Plain, plain},
  };
  for (const Case& c : cases) {
    popup->SetFocusCapture(c.capture);
    edit->SetTabStop(c.given != PlainNoTabStops);
    // The cast gives both branches a common type; TEdit* and TPanel* do not convert to each other.
    TWinControl* given = c.given == None ? nullptr : c.given == Edit ? static_cast<TWinControl*>(edit) : plain;
    popup->ShowPopup(given);
    EXPECT_EQ(popup->PopupFocusControl(), c.expected) << c.capture << " " << int(c.given);
    popup->ClosePopup();
  }
}

TEST_F(CustomPopupTest, AFocusCapturingPopupGoesOnTopOfItsFormAndTheOthersOnTopOfEverything) {
  // Without capture the popup is topmost even over a normal form. With capture it follows its
  // form: not topmost over a normal one, topmost over one that stays on top.
  struct Case {
    bool capture, formOnTop, topmost;
  } cases[] = {{true, false, false}, {false, false, true}, {true, true, true}};
  for (const Case& c : cases) {
    form_->SetFormStyle(c.formOnTop ? fsStayOnTop : fsNormal);
    driver_->Settle();
    TestPopup* popup = NewPopup(owner_, "P", c.capture);
    popup->ShowPopup(nullptr);
    EXPECT_EQ((GetWindowLongA(popup->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, c.topmost)
        << c.capture << c.formOnTop;
    delete popup;
  }
}

TEST_F(CustomPopupTest, APopupWithoutFocusCaptureNeverBecomesActive) {
  TestPopup* popup = NewPopup(owner_, "P", false);
  popup->ShowPopup(owner_);
  driver_->Settle();
  EXPECT_EQ(GetActiveWindow(), form_->Handle());
  // A click would normally activate the window it lands on. Here the form has to stay active, and
  // the popup must neither take the focus nor take the click for one outside itself.
  driver_->Click(popup);
  EXPECT_EQ(GetActiveWindow(), form_->Handle());
  EXPECT_TRUE(IsVisiblePopupWindow(popup));
  EXPECT_FALSE(popup->Focused());
}

TEST_F(CustomPopupTest, DestroyingAShownPopupUnlistsIt) {
  TestPopup* popup = NewPopup(owner_, "P", false);
  popup->ShowPopup(owner_);
  // The popup is deleted without being closed, so its destructor has to take it off the list; the
  // hooks would otherwise go on scanning a freed object.
  delete popup;
  EXPECT_TRUE(IsVisiblePopupListEmpty());
}

TEST_F(CustomPopupTest, ThePrivateMessagesCloseWithTheFocusToTheOwnerAndShowAgain) {
  TestPopup* popup = NewPopup(owner_, "P", false);
  popup->ShowPopup(owner_);
  Take();
  // The message is posted, not sent, so nothing happens until Settle runs the queue.
  PostPopupCloseMessage(popup);
  driver_->Settle();
  EXPECT_FALSE(IsVisiblePopupWindow(popup));
  // Handling the close message must not leave a deactivation lock behind, or the popup would later
  // ignore the activation of another form.
  EXPECT_FALSE(popup->IsDeactivationLocked());
  const Lines afterClose = Take();
  // The WParam of WM_SETFOCUS is the window losing the focus; 0 means that none had it. Other
  // messages may stand around this line, so it is searched for and the log is not compared as a
  // whole.
  EXPECT_NE(std::find(afterClose.begin(), afterClose.end(), "Owner WM_SETFOCUS 0"), afterClose.end());
  PostMessageA(popup->Handle(), KXM_SHOWPOPUP, 0, 0);
  driver_->Settle();
  EXPECT_TRUE(IsVisiblePopupWindow(popup));
  // The show message carries no parameters, yet the popup comes back with the same focus control
  // as before.
  EXPECT_EQ(popup->PopupFocusControl(), owner_);
}

TEST_F(CustomPopupTest, ChangingFocusCaptureOfAShownPopupClosesAndShowsItAgain) {
  TestPopup* popup = NewPopup(owner_, "P", false);
  popup->ShowPopup(owner_);
  Take();
  popup->SetFocusCapture(true);
  EXPECT_TRUE(IsVisiblePopupWindow(popup));
  // The change goes through a complete close and show, with the window really hidden in between,
  // so handlers see four events for one property change.
  EXPECT_EQ(TakeEvents(), (Lines{"P BeforeClose shown", "P AfterClose hidden", "P BeforeShow hidden",
                                 "P AfterShow shown"}));
  EXPECT_EQ(GetWindowLongA(popup->Handle(), GWL_STYLE) & WS_CHILD, 0);
}

// --- The modal loop and the get-message hook ---

TEST_F(CustomPopupTest, TheModalLoopDropsQueuedAltKeysAndClosesOnAnAcceptedModalResult) {
  // The order of the log is the point. AfterShow sets mrOk and CloseQuery refuses it, so the
  // result goes back to 0 and the loop continues. Of the four queued keys only 'F' (70) is
  // delivered. The posted request then finds 0, sets mrOk again, and this time CloseQuery accepts
  // and the popup closes.
  TestPopup* popup = NewPopup(owner_, "P", true);
  popup->RunsModalLoop = true;
  // The messages are posted before the popup is shown, so its window has to exist already.
  popup->HandleNeeded();
  for (WPARAM key : {WPARAM(VK_MENU), WPARAM(VK_RETURN), WPARAM(VK_SPACE), WPARAM('F')})
    PostMessageA(popup->Handle(), WM_SYSKEYDOWN, key, 0x20000001);
  // The first modal result is refused by CloseQuery and reset; the second is accepted.
  popup->closeQueryAnswers = {false, true};
  // This replaces the logging handler from NewPopup, so that a modal result is already waiting
  // when the loop starts.
  popup->OnAfterShow = [popup](TObject*) { popup->SetModalResult(mrOk); };
  PostMessageA(popup->Handle(), kSetModalResult, 0, 0);
  // Returns only after the modal loop has ended, so the checks below need no Settle.
  popup->ShowPopup(nullptr);
  EXPECT_FALSE(IsVisiblePopupWindow(popup));
  Lines loop;
  for (const std::string& line : Take())
    if (line.find("SYSKEY") != std::string::npos || line.find("Modal") != std::string::npos ||
        line.find("Query") != std::string::npos)
      loop.push_back(line);
  EXPECT_EQ(loop, (Lines{"P CloseQuery", "P WM_SYSKEYDOWN 70", "P ModalResult was 0", "P CloseQuery",
                         "P CloseByModalResult"}));
}

TEST_F(CustomPopupTest, WithoutAModalLoopSystemKeysButNavigationKeysBecomeNull) {
  struct Case {
    bool capture, modal;
    WPARAM key;
    UINT expected;
  } cases[] = {
      {false, false, 'F', WM_NULL}, {false, false, VK_DOWN, WM_SYSKEYDOWN}, {false, false, VK_F4, WM_SYSKEYDOWN},
      {true, false, 'F', WM_NULL},  {true, true, 'F', WM_SYSKEYDOWN},
  };
  for (const Case& c : cases) {
    TestPopup* popup = NewPopup(owner_, "P", c.capture);
    popup->ShowPopup(owner_);
    // Set after ShowPopup on purpose: the call has returned without entering a loop, while the
    // hook now sees a popup that claims to run one.
    popup->RunsModalLoop = c.modal;
    PostMessageA(owner_->Handle(), WM_SYSKEYDOWN, c.key, 0x20000001);
    MSG message{};
    // Taking the message from the queue is what calls the get-message hook. A message turned into
    // WM_NULL still counts as retrieved, so the call succeeds in all cases and the message number
    // shows the outcome.
    ASSERT_TRUE(PeekMessageA(&message, owner_->Handle(), 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, c.expected) << c.capture << c.modal << " " << c.key;
    delete popup;
  }
}

// --- The mouse hook ---

TEST_F(CustomPopupTest, ClicksInsideThePopupOrAPopupOpenedFromItLeaveItOpen) {
  TestPopup* popup = NewPopup(owner_, "P", false);
  // Keeps the popup at 150 by 80 and not fitted to its 20 by 10 child.
  popup->AutoFitToControls = false;
  auto* child = new TPanel(popup);
  child->SetName("Child");
  child->SetBounds(0, 0, 20, 10);
  child->SetParent(popup);
  popup->ShowPopup(owner_);
  // The owner is a control inside the first popup, which makes this one count as opened from it; a
  // click in the inner popup is then no outside click for the outer one.
  TestPopup* inner = NewPopup(child, "Inner", false);
  inner->ShowPopup(child);
  driver_->Click(inner);
  driver_->Click(popup);
  EXPECT_TRUE(IsVisiblePopupWindow(inner));
  EXPECT_TRUE(IsVisiblePopupWindow(popup));
  // A click on the inner popup's owner closes only the inner popup.
  driver_->Click(child);
  EXPECT_FALSE(IsVisiblePopupWindow(inner));
  EXPECT_TRUE(IsVisiblePopupWindow(popup));
}

TEST_F(CustomPopupTest, ClicksOnTheOwnersFormCloseThePopupAndReachTheirWindowUnlessSwallowed) {
  // The popup closes in all six cases; what varies is whether the press still reaches the window
  // under the mouse. A swallowed press does not, nor does one whose target was hidden by the
  // AfterClose handler, because the popup closes before the press is delivered.
  struct Case {
    const char* name;
    TMouseButton button;
    bool onOwner, swallows, hideOwnerOnClose, reaches;
  } cases[] = {
      {"left on the owner", mbLeft, true, true, false, true},  // never asked: inside the owner
      {"left on the owner that closing hid", mbLeft, true, false, true, false},
      {"right on the owner", mbRight, true, false, false, true},
      {"right on the owner, swallowed", mbRight, true, true, false, false},
      {"left elsewhere on the form", mbLeft, false, false, false, true},
      {"left elsewhere, swallowed", mbLeft, false, true, false, false},
  };
  for (const Case& c : cases) {
    // The second case hides the owner, so it has to be shown again before the next popup can open.
    owner_->Show();
    driver_->Settle();
    TestPopup* popup = NewPopup(owner_, "P", false);
    popup->swallowsClicks = c.swallows;
    if (c.hideOwnerOnClose) popup->OnAfterClose = [this](TObject*) { owner_->Hide(); };
    popup->ShowPopup(owner_);
    Take();
    TPanel* target = c.onOwner ? owner_ : other_;
    driver_->Click(target, c.button);
    EXPECT_FALSE(IsVisiblePopupWindow(popup)) << c.name;
    const Lines log = Take();
    const std::string press = target->Name() + (c.button == mbLeft ? " WM_LBUTTONDOWN" : " WM_RBUTTONDOWN");
    // Only the start of the line is compared, because the logged WParam follows the message name.
    const bool reached =
        std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.starts_with(press); });
    EXPECT_EQ(reached, c.reaches) << c.name;
    delete popup;
  }
}

TEST_F(CustomPopupTest, AClickOnAnotherFormLeavesANonCapturingPopupOpen) {
  TestPopup* popup = NewPopup(owner_, "P", false);
  popup->ShowPopup(owner_);
  TForm* another = NewForm("Another");
  // The host form ends at x 500, so a form starting at 600 is not covered by it or by the popup.
  another->SetBounds(600, 100, 200, 200);
  driver_->Settle();
  driver_->Click(another);
  EXPECT_TRUE(IsVisiblePopupWindow(popup));
}

// --- The call-window-procedure hook and deactivation ---

TEST_F(CustomPopupTest, TheOwnersFormKeepsItsActiveCaptionWhileAPopupIsOpen) {
  // Sampled while the form is active and before any popup exists, as the reference for the
  // comparisons below.
  const COLORREF activeCaption = user::WindowPixel(form_->Handle(), 150, 10);
  TestPopup* popup = NewPopup(owner_, "P", true);
  popup->ShowPopup(nullptr);
  driver_->Settle();
  ASSERT_EQ(GetActiveWindow(), popup->Handle());
  EXPECT_EQ(popup->PreviousActiveWindow, form_->Handle());
  EXPECT_EQ(user::WindowPixel(form_->Handle(), 150, 10), activeCaption);
  // Empties the log so that the next check covers the sent message alone.
  Take();
  // The sender gets 1 although the form's window procedure is not called, so the caption is not
  // redrawn as inactive.
  EXPECT_EQ(SendMessageA(form_->Handle(), WM_NCACTIVATE, FALSE, 0), 1);
  EXPECT_EQ(Take(), Lines{}) << "never reached the form";
  EXPECT_EQ(user::WindowPixel(form_->Handle(), 150, 10), activeCaption);
  // With no popup open the form is drawn inactive again.
  popup->ClosePopup();
  // The close may itself cause activation messages; they are handled and dropped so that the next
  // Take holds just the one sent below.
  driver_->Settle();
  Take();
  SendMessageA(form_->Handle(), WM_NCACTIVATE, FALSE, 0);
  EXPECT_EQ(Take(), Lines{"Host WM_NCACTIVATE 0"});
  EXPECT_NE(user::WindowPixel(form_->Handle(), 150, 10), activeCaption);
}

TEST_F(CustomPopupTest, HidingTheOwnerClosesItsPopupAndEveryPopupShownAfterIt) {
  Logged<TPanel>* third = AddPanel(form_, "Third", 200);
  driver_->Settle();
  TestPopup* first = NewPopup(owner_, "First", false);
  TestPopup* second = NewPopup(other_, "Second", false);
  TestPopup* last = NewPopup(third, "Last", false);
  for (TestPopup* popup : {first, second, last}) popup->ShowPopup(popup->AttachedControl());
  Take();
  // Hides the window directly, not through the panel's Hide, so the popups must react to the
  // window messages. Second belongs to this panel; Last goes too, and goes first, because it was
  // shown later, while First was shown earlier and stays.
  ShowWindow(other_->Handle(), SW_HIDE);
  EXPECT_TRUE(IsVisiblePopupWindow(first));
  EXPECT_EQ(TakeEvents(), (Lines{"Last BeforeClose shown", "Last AfterClose hidden", "Second BeforeClose shown",
                                 "Second AfterClose hidden"}));
}

TEST_F(CustomPopupTest, CloseMessagesAskCloseQueryAndTheApplicationsDeactivationClosesNonCapturingPopups) {
  TestPopup* popup = NewPopup(owner_, "P", false);
  popup->ShowPopup(owner_);
  // A single refusal: the first WM_CLOSE uses it up, and the second finds no answer left and is
  // accepted.
  popup->closeQueryAnswers = {false};
  SendMessageA(popup->Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsVisiblePopupWindow(popup)) << "refused";
  SendMessageA(popup->Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsVisiblePopupWindow(popup));
  popup->ShowPopup(owner_);
  user::SetApplicationActive(false);
  driver_->Settle();
  EXPECT_FALSE(IsVisiblePopupWindow(popup));
}

TEST_F(CustomPopupTest, ActivationMessagesAreSwallowedOnlyWhileLocked) {
  int activations = 0;
  form_->OnActivate = [&activations](TObject*) { ++activations; };
  // While locked, CM_ACTIVATE returns 1 without running the form's OnActivate. After the unlock
  // the same message runs it, which takes the count from 0 to 1.
  LockActivationMessages(true);
  EXPECT_EQ(SendMessageA(form_->Handle(), CM_ACTIVATE, 0, 0), 1);
  SendMessageA(form_->Handle(), CM_DEACTIVATE, 0, 0);
  EXPECT_EQ(activations, 0);
  LockActivationMessages(false);
  SendMessageA(form_->Handle(), CM_ACTIVATE, 0, 0);
  EXPECT_EQ(activations, 1);
}

TEST_F(CustomPopupTest, ActivatingAnotherFormClosesThePopupsLastFirstUnlessLockedOrOpenedFromThem) {
  TestPopup* first = NewPopup(owner_, "First", true);
  first->ShowPopup(nullptr);
  auto* inside = new TPanel(first);
  inside->SetParent(first);
  // Its owner lies inside the first popup, so when it becomes active the first popup loses the
  // activation to a popup of its own and must stay open.
  TestPopup* second = NewPopup(inside, "Second", true);
  second->ShowPopup(nullptr);
  driver_->Settle();
  EXPECT_TRUE(IsVisiblePopupWindow(first)) << "a popup shown from it is active";
  TForm* another = NewForm("Another", false);
  another->SetBounds(600, 100, 200, 200);
  Take();
  // The lock is set on the first popup alone: when the other form is activated, the second closes
  // and the first has to remain until it is unlocked.
  first->LockDeactivation(true);
  another->Show();
  driver_->Settle();
  // The second popup's deactivation closes it, then the first, which is held by its lock.
  EXPECT_FALSE(IsVisiblePopupWindow(second));
  EXPECT_TRUE(IsVisiblePopupWindow(first));
  first->LockDeactivation(false);
  first->ShowPopup(nullptr);  // listed already: nothing
  // The other form is active at this point. The first popup is still shown, so it is activated
  // directly before the second is opened from it again.
  SetActiveWindow(first->Handle());
  second->ShowPopup(nullptr);
  driver_->Settle();
  Take();
  SetActiveWindow(another->Handle());
  driver_->Settle();
  EXPECT_EQ(TakeEvents(), (Lines{"Second BeforeClose shown", "Second AfterClose hidden", "First BeforeClose shown",
                                 "First AfterClose hidden"}));
}

// --- Handlers that keep a popup listed or free it ---

TEST_F(CustomPopupTest, APopupThatStaysListedWhenClosedLetsEveryHookReturn) {
  TestPopup* popup = NewPopup(owner_, "P", false);
  popup->keepListed = true;
  popup->ShowPopup(owner_);
  // The popup is still listed after its close call, so a hook that scanned the list again from the
  // start would find it and call a second time; exactly one call is expected.
  driver_->Click(other_);
  EXPECT_EQ(popup->closeCalls, 1) << "mouse hook";
  popup->closeCalls = 0;
  // The flags leave position, size, z-order and activation alone, so hiding the owner is the one
  // change made.
  SetWindowPos(owner_->Handle(), nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(popup->closeCalls, 1) << "owner moved out of sight";
  popup->closeCalls = 0;
  user::SetApplicationActive(false);
  driver_->Settle();
  // The number of close calls is not fixed here, only bounded. A scan that kept restarting would
  // reach 50, where TestPopup gives in and closes.
  EXPECT_GT(popup->closeCalls, 0);
  EXPECT_LT(popup->closeCalls, kKeepListedLimit) << "application deactivated";
  EXPECT_TRUE(IsVisiblePopupWindow(popup));
}

TEST_F(CustomPopupTest, APopupFreedByItsOwnAfterCloseHandlerIsNotTouchedAgain) {
  enum Trigger { OutsideClick, CloseMessage };
  for (Trigger trigger : {OutsideClick, CloseMessage}) {
    TestPopup* popup = NewPopup(owner_, "P", false);
    // The popup is deleted while its own ClosePopup is still running, so the hook or message
    // handler that called it may not use the pointer afterwards. For the same reason the test asks
    // the list and not the popup.
    popup->OnAfterClose = [popup](TObject*) { delete popup; };
    popup->ShowPopup(owner_);
    if (trigger == OutsideClick) {
      driver_->Click(other_);
    } else {
      PostPopupCloseMessage(popup);
      driver_->Settle();
    }
    EXPECT_TRUE(IsVisiblePopupListEmpty()) << int(trigger);
  }
}

TEST_F(CustomPopupTest, TheModalLoopReturnsWhenTheOwnersFormIsReleasedWithThePopup) {
  TForm* dialog = NewForm("Dialog");
  Logged<TPanel>* field = AddPanel(dialog, "Field", 10);
  driver_->Settle();
  TestPopup* popup = NewPopup(field, "P", true);
  popup->RunsModalLoop = true;
  dialog->OnDestroy = [popup](TObject*) { delete popup; };
  // Release only posts the request to free the form, so the form is still alive when ShowPopup is
  // called. The modal loop then handles the request, OnDestroy deletes the popup, and the loop has
  // to notice this and return without using it.
  dialog->Release();
  popup->ShowPopup(nullptr);
  EXPECT_TRUE(IsVisiblePopupListEmpty());
  EXPECT_FALSE(IsPopupShowing());
}

// --- The unit ---

TEST_F(CustomPopupTest, TheUnitInstallsTheHooksInOrderAndRemovesThem) {
  const TkxPopupHookHandles installed = GetPopupHookHandles();
  ASSERT_NE(installed.CallWndProc, nullptr);
  // Handles are compared as integers because ordering unrelated pointers has no defined result.
  // Growing values stand for the order of installation: call-window-procedure, get-message, mouse.
  EXPECT_LT(reinterpret_cast<std::uintptr_t>(installed.CallWndProc),
            reinterpret_cast<std::uintptr_t>(installed.GetMessage));
  EXPECT_LT(reinterpret_cast<std::uintptr_t>(installed.GetMessage),
            reinterpret_cast<std::uintptr_t>(installed.Mouse));
  // Run by hand while the fixture's units are still active, so the unit has to be started again at
  // the end of the test for units_ to be torn down from a started state.
  kxContainerUnit.finalize();
  const TkxPopupHookHandles removed = GetPopupHookHandles();
  EXPECT_EQ(removed.CallWndProc, nullptr);
  EXPECT_EQ(removed.Mouse, nullptr);
  for (int kind : {WH_CALLWNDPROC, WH_GETMESSAGE, WH_MOUSE}) EXPECT_FALSE(user::HasHooks(kind)) << kind;
  EXPECT_EQ(GetVisiblePopupList(), nullptr);
  kxContainerUnit.initialize();
}

}  // namespace
