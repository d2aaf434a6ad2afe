// The fixture every ui test starts from: the application and screen of the process (made once),
// a fake clock, the classic metrics and colours, no input pending, a test driver; at the end every
// form is freed and the queues drained, so tests pass alone and in any order.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/os/system/clock.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/scripts/test_driver.h"

class TCustomComboBox;

namespace uitest {

class UiTest : public ::testing::Test {
 protected:
  UiTest();
  ~UiTest() override;

  // An empty form owned by the application, shown when show is set.
  TForm* NewForm(const std::string& name, bool show = true);
  // A hidden form read from a text form image whose classes are this layer's.
  TForm* ReadForm(const std::string& text);
  // Advances the clock by `ms` in 10 ms steps, settling after each (timers tick on the way).
  void RunClock(UInt64 ms);

  FakeClock clock_{45000.0, 1000000};
  ScopedClock scopedClock_{clock_};
  std::unique_ptr<TTestDriver> driver_;
};

// Records the control notifications controls receive, as "Name:CM_NAME".  The record is shared
// with the watching window procedures, so controls that outlive the log (freed by the fixture)
// write into it safely.
class NotificationLog {
 public:
  void Watch(TControl* control);
  std::vector<std::string> Take();

 private:
  std::shared_ptr<std::vector<std::string>> entries_ = std::make_shared<std::vector<std::string>>();
};

// A nested message loop that a handler runs while it still runs (a message box, ProcessMessages):
// true when the queue empties within a hundred messages, false when a message keeps coming back
// as it is handled.
bool NestedLoopEmptiesTheQueue();

// Hears of the freeing of the component it watches (FreeNotification).
class FreeWatch : public TComponent {
 public:
  explicit FreeWatch(TComponent* Watched) : TComponent(nullptr) { Watched->FreeNotification(this); }
  bool Freed() const { return freed_; }

 protected:
  void Notification(TComponent*, TOperation Operation) override { freed_ |= Operation == opRemove; }

 private:
  bool freed_ = false;
};

// Form images in their text form: a component read from one, and the one a component writes.
void ReadFormImageText(const std::string& text, TComponent* into);
// Reads the components a text holds one after the other ("object ... end" each), each created by
// its registered class with `owner` as its owner.
void ReadComponentListText(const std::string& text, TComponent* owner);
std::string FormImageText(TComponent* component);

// A notify event holding a callable (for setters that take a TNotifyEvent).
template <class F>
TNotifyEvent NotifyEvent(F Handler) {
  TNotifyEvent event;
  event = std::move(Handler);
  return event;
}

// The name of a CM_ message number ("" when it is not one the log reports).
std::string CmName(UINT message);

// A click in the middle of item `index` of a combo box's dropped list.
void ClickComboListItem(TTestDriver& driver, TCustomComboBox* combo, Integer index);
// A person's choice in a drop-down list: a click on the box opens its list, a click on the item
// whose text is `text` chooses it; false when no item has that text.
bool ChooseComboItem(TTestDriver& driver, TCustomComboBox* combo, const std::string& text);

}  // namespace uitest
