// Frees asked inside a handler: a form (or a panel, or a control) freed while a handler of any
// control on it, of itself or of a timer it owns runs waits until that handler and the code around
// it returned, even when the handler then runs a message loop (ProcessMessages, a message box), and
// even when the form has no window yet; a handler may switch its own event off and on; a timer may
// free itself in its OnTimer; an owner without a window refuses, naming itself.  Every handler
// reads its closure and its control after the free and the loop: a free done under it is a use
// after free that the sanitized build reports at once.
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
#include "platform/ui/standard_controls/paint_box.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/user/messages/message_box_flags.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

class HandlerFreeTest : public UiTest {};

// What a handler does once it has asked for the free: a nested message loop of some kind.
enum TLoop { lpProcessMessages, lpMessageBox, lpNone };
// Whose handler frees, and what it frees: a button's OnClick, a timer's OnTimer, the form's own
// OnClick, a paint box's (a graphic control's) OnClick.
enum THandlerOf { hoButton, hoTimer, hoForm, hoPaintBox };
enum TFreed { fdForm, fdPanel, fdButton, fdPaintBox };

struct THandlerFreeCase {
  const char* name;
  THandlerOf by;
  TFreed freed;          // a panel holds the button and the paint box when it is the one freed
  bool switchesItself;   // the handler switches its own event off and back on first
  std::function<void(TComponent* Freed)> free;
  TLoop loop;
  bool shown = true;     // false: the form was never shown (it has no window when the free comes)
};

TEST_F(HandlerFreeTest, AFreeAskedInAnyHandlerOnTheFormWaitsUntilTheHandlerReturned) {
  const auto freeIt = [](TComponent* c) { FreeObject(c); };
  const auto deleteIt = [](TComponent* c) { delete c; };
  const auto releaseIt = [](TComponent* c) { static_cast<TCustomForm*>(c)->Release(); };
  const auto freeTwice = [](TComponent* c) {
    FreeObject(c);
    FreeObject(c);   // the first only marked it: it is still there to be asked again
  };
  const auto releaseThenFree = [](TComponent* c) {
    static_cast<TCustomForm*>(c)->Release();
    FreeObject(c);
  };
  const std::vector<THandlerFreeCase> cases = {
      {"a click frees the form, then ProcessMessages", hoButton, fdForm, false, freeIt, lpProcessMessages},
      {"a click deletes the form, then a message box", hoButton, fdForm, false, deleteIt, lpMessageBox},
      {"a click releases the form, then ProcessMessages", hoButton, fdForm, false, releaseIt, lpProcessMessages},
      {"a click frees the form twice, then ProcessMessages", hoButton, fdForm, false, freeTwice, lpProcessMessages},
      {"a click releases, then frees the form, then a message box", hoButton, fdForm, false, releaseThenFree,
       lpMessageBox},
      {"a click frees the panel it lies on, then ProcessMessages", hoButton, fdPanel, false, freeIt,
       lpProcessMessages},
      {"a click switching its own OnClick off and on frees the form", hoButton, fdForm, true, freeIt,
       lpProcessMessages},
      {"a timer the form owns frees it, then ProcessMessages", hoTimer, fdForm, false, freeIt, lpProcessMessages},
      {"a timer the form owns deletes it, then a message box", hoTimer, fdForm, false, deleteIt, lpMessageBox},
      {"a timer switching its own OnTimer off and on frees the form", hoTimer, fdForm, true, freeIt, lpNone},
      // A control's own message held back the freeing of what it lies in only: freed in its own
      // handler it went at once, and the message's code after the handler read it (the form's
      // mouse handling after its OnClick, the button's after its window's click).
      {"the form's own click frees it", hoForm, fdForm, false, freeIt, lpNone},
      {"the form's own click releases it, then ProcessMessages", hoForm, fdForm, false, releaseIt,
       lpProcessMessages},
      {"the form's own click deletes it, then a message box", hoForm, fdForm, false, deleteIt, lpMessageBox},
      {"a click frees its own button, then ProcessMessages", hoButton, fdButton, false, freeIt, lpProcessMessages},
      {"a click deletes its own button", hoButton, fdButton, false, deleteIt, lpNone},
      {"a paint box's click frees it, then a message box", hoPaintBox, fdPaintBox, false, freeIt, lpMessageBox},
      {"a paint box's click deletes it", hoPaintBox, fdPaintBox, false, deleteIt, lpNone},
      {"a paint box's click frees the panel it lies on", hoPaintBox, fdPanel, false, freeIt, lpProcessMessages},
      // A form not shown yet has no window to wait on: it went at once under the timer's handler.
      {"a timer of a form never shown frees it, then ProcessMessages", hoTimer, fdForm, false, freeIt,
       lpProcessMessages, false},
      {"a timer of a form never shown deletes it, then a message box", hoTimer, fdForm, false, deleteIt,
       lpMessageBox, false},
  };
  for (const THandlerFreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* form = NewForm("FreedForm", c.shown);
    TWinControl* parent = form;
    if (c.freed == fdPanel) {
      parent = new TPanel(form);
      parent->SetBounds(0, 0, 200, 100);
      parent->SetParent(form);
    }
    auto* button = new TButton(form);
    button->SetName("Saver");
    button->SetCaption("Save");
    button->SetBounds(10, 10, 80, 24);
    button->SetParent(parent);
    auto* box = new TPaintBox(form);
    box->SetName("Swatch");
    box->SetBounds(10, 50, 40, 40);
    box->SetParent(parent);
    auto* timer = new TTimer(form);
    timer->SetName("Ticker");
    timer->SetInterval(100);
    TComponent* const freedOnes[] = {form, parent, button, box};
    TComponent* freed = freedOnes[c.freed];
    TComponent* const handlerOf[] = {button, timer, form, box};
    TComponent* source = handlerOf[c.by];
    const std::string sourceName = source->Name();   // the source may be the one freed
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
      heard.push_back(captured + source->Name());
    };
    switch (c.by) {
      case hoTimer:
        timer->SetOnTimer(handler);
        RunClock(150);
        break;
      case hoForm:
        form->OnClick = handler;
        driver_->ClickAt(form, TPoint{300, 150});
        break;
      default:
        static_cast<TControl*>(source)->OnClick = handler;
        driver_->Click(static_cast<TControl*>(source));
    }
    driver_->Settle();
    EXPECT_EQ(heard, std::vector<std::string>{captured + sourceName});
    EXPECT_TRUE(watch.Freed());
    if (c.freed != fdForm) FreeObject(form);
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
