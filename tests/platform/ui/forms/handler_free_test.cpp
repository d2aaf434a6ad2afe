// Frees asked inside a handler: a form (or a panel) freed while a handler of any control on it or
// of a timer it owns runs waits until that handler and the code around it returned, even when the
// handler then runs a message loop (ProcessMessages, a message box); a handler may switch its own
// event off and on; a timer may free itself in its OnTimer; an owner without a window refuses,
// naming itself.  Every handler reads its closure and its control after the free and the loop: a
// free done under it is a use after free that the sanitized build reports at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/classes/components/classes_errors.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/timer.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/user/messages/message_box_flags.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

class HandlerFreeTest : public UiTest {};

// What a handler does once it has asked for the free: a nested message loop of some kind.
enum TLoop { lpProcessMessages, lpMessageBox, lpNone };

struct THandlerFreeCase {
  const char* name;
  bool byTimer;     // the handler is the timer's OnTimer, else the button's OnClick
  bool onPanel;     // the button lies on a panel of the form, and the panel is freed
  bool switchesItself;   // the handler switches its own event off and back on first
  std::function<void(TComponent* Freed)> free;
  TLoop loop;
};

TEST_F(HandlerFreeTest, AFreeAskedInAnyHandlerOnTheFormWaitsUntilTheHandlerReturned) {
  const auto freeIt = [](TComponent* c) { FreeObject(c); };
  const auto deleteIt = [](TComponent* c) { delete c; };
  const auto releaseIt = [](TComponent* c) { static_cast<TCustomForm*>(c)->Release(); };
  const std::vector<THandlerFreeCase> cases = {
      {"a click frees the form, then ProcessMessages", false, false, false, freeIt, lpProcessMessages},
      {"a click deletes the form, then a message box", false, false, false, deleteIt, lpMessageBox},
      {"a click releases the form, then ProcessMessages", false, false, false, releaseIt, lpProcessMessages},
      {"a click frees the panel it lies on, then ProcessMessages", false, true, false, freeIt, lpProcessMessages},
      {"a click switching its own OnClick off and on frees the form", false, false, true, freeIt, lpProcessMessages},
      {"a timer the form owns frees it, then ProcessMessages", true, false, false, freeIt, lpProcessMessages},
      {"a timer the form owns deletes it, then a message box", true, false, false, deleteIt, lpMessageBox},
      {"a timer switching its own OnTimer off and on frees the form", true, false, true, freeIt, lpNone},
  };
  for (const THandlerFreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* form = NewForm("FreedForm");
    TWinControl* parent = form;
    if (c.onPanel) {
      parent = new TPanel(form);
      parent->SetBounds(0, 0, 200, 100);
      parent->SetParent(form);
    }
    auto* button = new TButton(form);
    button->SetName("Saver");
    button->SetCaption("Save");
    button->SetBounds(10, 10, 80, 24);
    button->SetParent(parent);
    auto* timer = new TTimer(form);
    timer->SetInterval(100);
    TComponent* freed = c.onPanel ? static_cast<TComponent*>(parent) : form;
    FreeWatch watch(freed);
    std::vector<std::string> heard;
    const std::string captured(64, 's');   // the closure's own heap: read after the free and the loop
    TNotifyEvent handler;
    handler = [&, captured](TObject* Sender) {
      if (c.switchesItself) {
        auto* control = dynamic_cast<TControl*>(Sender);
        TNotifyEvent& own = control != nullptr ? control->OnClick : const_cast<TNotifyEvent&>(timer->OnTimer());
        const TNotifyEvent kept = own;
        own = nullptr;
        own = kept;
      }
      timer->SetEnabled(false);
      c.free(freed);
      if (c.loop == lpProcessMessages) Application->ProcessMessages();
      if (c.loop == lpMessageBox) {
        driver_->AnswerNextMessageBox(IDOK);
        Application->MessageBox("saved", "Payroll", MB_OK);
      }
      EXPECT_FALSE(watch.Freed());   // whole while the handler runs
      heard.push_back(captured + button->Caption());
    };
    if (c.byTimer) {
      timer->SetOnTimer(handler);
      RunClock(150);
    } else {
      button->OnClick = handler;
      driver_->Click(button);
    }
    driver_->Settle();
    EXPECT_EQ(heard, std::vector<std::string>{captured + "Save"});
    EXPECT_TRUE(watch.Freed());
    if (c.onPanel) {
      EXPECT_EQ(form->ControlCount(), 0);
      FreeObject(form);
    }
  }
  EXPECT_TRUE(driver_->Problems().empty());
}

TEST_F(HandlerFreeTest, ATimerFreedInItsOwnHandlerGoesAtOnce) {
  TForm* form = NewForm("TimerForm");
  auto* timer = new TTimer(form);
  timer->SetInterval(50);
  FreeWatch watch(timer);
  Integer ticks = 0;
  timer->SetOnTimer(NotifyEvent([&, timer](TObject*) {
    ++ticks;
    FreeObject(timer);
    EXPECT_TRUE(watch.Freed());
  }));
  RunClock(200);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(form->ComponentCount(), 0);
}

// A component without a window (a module holding a form's lookup parts) cannot wait: freed inside
// a handler of a component it owns, it refuses and names itself; once the handler returned it
// frees as always.
TEST_F(HandlerFreeTest, APlainOwnerFreedInsideAHandlerOfItsComponentsRefusesNamingItself) {
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "named" : "unnamed");
    auto* module = new TComponent(nullptr);
    if (named) module->SetName("Lookups");
    auto* timer = new TTimer(module);
    timer->SetInterval(50);
    FreeWatch watch(module);
    std::string refusal;
    timer->SetOnTimer(NotifyEvent([&](TObject*) {
      timer->SetEnabled(false);
      try {
        FreeObject(module);
      } catch (const EComponentError& e) {
        refusal = e.Message();
      }
    }));
    RunClock(100);
    EXPECT_FALSE(watch.Freed());
    EXPECT_THAT(refusal, testing::StartsWith(named ? "Lookups cannot be freed while a handler of a component it owns runs"
                                                   : "TComponent cannot be freed"));
    FreeObject(module);
    EXPECT_TRUE(watch.Freed());
  }
}

}  // namespace
}  // namespace uitest
