/*
 * Gives each ui test a fresh start and the helpers to build forms, run the clock and watch
 * notifications. The forms unit is initialised once for the whole test program, while the fixture
 * resets metrics, colours and input state around each test. Form texts go through a binary stream
 * in both directions, so tests can compare what was read with what is written.
 */
#include "tests/support/ui/ui_test_fixture.h"

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/filers/object_text.h"
#include "platform/classes/filers/reader.h"
#include "platform/core/runtime/units.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/startup/ui_classes.h"
#include "platform/ui/standard_controls/combo_box.h"
#include "platform/user/input/window_input.h"
#include "platform/user/messages/send_message.h"
#include "platform/window_classes/standard_controls/list_box_window.h"
#include "platform/user/input/input_processing.h"
#include "platform/user/input/input_state.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/system/system_metrics.h"

namespace uitest {

namespace {

class FormsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { InitializeUnits({FormsUnit}); }
  void TearDown() override { FinalizeUnits(); }
};

// Registered during static initialisation, before the tests run; googletest takes ownership of the
// object.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new FormsEnvironment);

// Dispatches what is still queued, but drops WM_QUIT, which would otherwise end a message loop of
// a later test.
void DrainQueue() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

}  // namespace

UiTest::UiTest() {
  user::ResetSystemMetrics();
  gdi::ResetSysColors();
  user::ResetInputProcessing();
  user::InputState::Instance() = user::InputState{};
  driver_ = std::make_unique<TTestDriver>();
}

// Forms are deleted while the driver still exists, and the queue is drained after that, so
// messages they leave behind do not reach the next test. The loop takes form 0 each time and so
// relies on a deleted form leaving the Screen's list.
UiTest::~UiTest() {
  while (Screen->CustomFormCount() > 0) delete Screen->CustomForms(0);
  driver_.reset();
  DrainQueue();
  Application->SetMainForm(nullptr);
  user::ResetInputProcessing();
}

// Answers true once ProcessMessage finds nothing to handle. The limit of 100 keeps messages that
// post themselves again from looping for ever; the answer is then false.
bool NestedLoopEmptiesTheQueue() {
  for (int handled = 0; handled < 100; ++handled)
    if (!Application->ProcessMessage()) return true;
  return false;
}

TForm* UiTest::NewForm(const std::string& name, bool show) {
  auto* form = NewObject<TForm>(Application, TCustomForm::CreateNewTag{});
  form->SetName(name);
  if (show) {
    form->Show();
    driver_->Settle();
  }
  return form;
}

// Advances in steps of 10 ms and settles after each, so work that falls due is handled near its
// own time and not all at the end. The time is rounded up to whole steps: 25 runs 30 ms.
void UiTest::RunClock(UInt64 ms) {
  for (UInt64 t = 0; t < ms; t += 10) {
    clock_.Advance(10);
    driver_->Settle();
  }
}

TForm* UiTest::ReadForm(const std::string& text) {
  // The classes must be registered before the text is read, as the reader finds them by name.
  RegisterUiClasses();
  TForm* form = NewForm("", false);
  ReadFormImageText(text, form);
  return form;
}

void ReadFormImageText(const std::string& text, TComponent* into) {
  TMemoryStream image, binary;
  image.WriteBuffer(text.data(), Integer(text.size()));
  // Writing leaves the position at the end, so each stream is rewound before it is read.
  image.SetPosition(0);
  ObjectTextToBinary(&image, &binary);
  binary.SetPosition(0);
  binary.ReadComponent(into);
}

void ReadComponentListText(const std::string& text, TComponent* owner) {
  TMemoryStream image, binary;
  image.WriteBuffer(text.data(), Integer(text.size()));
  image.SetPosition(0);
  ObjectTextToBinary(&image, &binary);
  // The list ends with an empty entry.
  const char endOfList = 0;
  // The position is still behind the converted object here, so the byte is appended to it;
  // rewinding first would overwrite the object's start.
  binary.WriteBuffer(&endOfList, 1);
  binary.SetPosition(0);
  TReader reader(&binary, 1024);
  reader.ReadComponents(owner, nullptr, [](TComponent*) {});
}

std::string FormImageText(TComponent* component) {
  TMemoryStream binary, text;
  binary.WriteComponent(component);
  binary.SetPosition(0);
  ObjectBinaryToText(&binary, &text);
  // The stream's memory has no closing zero, so the length is passed along.
  return std::string(static_cast<const char*>(text.Memory()), std::size_t(text.Size()));
}

// Wraps the control's window procedure. The name is logged before the original runs, so
// notifications that it sends in turn appear after the one that caused them. Watching a control
// twice logs its messages twice.
void NotificationLog::Watch(TControl* control) {
  TWndMethod original = control->WindowProc;
  control->WindowProc = [entries = entries_, control, original](TMessage& m) {
    const std::string name = CmName(m.Msg);
    if (!name.empty()) entries->push_back(control->Name() + ":" + name);
    original(m);
  };
}

std::vector<std::string> NotificationLog::Take() {
  std::vector<std::string> taken;
  // Swaps the contents only: the watched controls' wrappers go on writing to the same vector, now
  // empty.
  taken.swap(*entries_);
  return taken;
}

// Answers an empty name for a message not in the table, which makes Watch pass it on unlogged.
std::string CmName(UINT message) {
  static const std::pair<UINT, const char*> kNames[] = {
      {CM_ACTIVATE, "CM_ACTIVATE"},
      {CM_DEACTIVATE, "CM_DEACTIVATE"},
      {CM_FOCUSCHANGED, "CM_FOCUSCHANGED"},
      {CM_PARENTFONTCHANGED, "CM_PARENTFONTCHANGED"},
      {CM_PARENTCOLORCHANGED, "CM_PARENTCOLORCHANGED"},
      {CM_VISIBLECHANGED, "CM_VISIBLECHANGED"},
      {CM_ENABLEDCHANGED, "CM_ENABLEDCHANGED"},
      {CM_COLORCHANGED, "CM_COLORCHANGED"},
      {CM_FONTCHANGED, "CM_FONTCHANGED"},
      {CM_CURSORCHANGED, "CM_CURSORCHANGED"},
      {CM_CTL3DCHANGED, "CM_CTL3DCHANGED"},
      {CM_PARENTCTL3DCHANGED, "CM_PARENTCTL3DCHANGED"},
      {CM_TEXTCHANGED, "CM_TEXTCHANGED"},
      {CM_MOUSEENTER, "CM_MOUSEENTER"},
      {CM_MOUSELEAVE, "CM_MOUSELEAVE"},
      {CM_SHOWINGCHANGED, "CM_SHOWINGCHANGED"},
      {CM_ENTER, "CM_ENTER"},
      {CM_EXIT, "CM_EXIT"},
      {CM_SHOWHINTCHANGED, "CM_SHOWHINTCHANGED"},
      {CM_PARENTSHOWHINTCHANGED, "CM_PARENTSHOWHINTCHANGED"},
      {CM_SYSCOLORCHANGE, "CM_SYSCOLORCHANGE"},
      {CM_WININICHANGE, "CM_WININICHANGE"},
      {CM_UIACTIVATE, "CM_UIACTIVATE"},
      {CM_CONTROLLISTCHANGE, "CM_CONTROLLISTCHANGE"},
      {CM_CONTROLCHANGE, "CM_CONTROLCHANGE"},
      {CM_BIDIMODECHANGED, "CM_BIDIMODECHANGED"},
      {CM_PARENTBIDIMODECHANGED, "CM_PARENTBIDIMODECHANGED"},
  };
  for (const auto& [number, name] : kNames)
    if (number == message) return name;
  return {};
}

void ClickComboListItem(TTestDriver& driver, TCustomComboBox* combo, Integer index) {
  TRect r{};
  SendMessageA(combo->ListHandle(), LB_GETITEMRECT, WPARAM(index), LPARAM(&r));
  // Aims at the middle of the item: a rectangle from (0, 26) to (80, 39) is clicked at (40, 32).
  user::Click(combo->ListHandle(), (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  driver.Settle();
}

bool ChooseComboItem(TTestDriver& driver, TCustomComboBox* combo, const std::string& text) {
  const Integer index = combo->Items()->IndexOf(text);
  // Checked before the first click, so a text that is not in the list leaves the combo box as it
  // was.
  if (index < 0) return false;
  driver.Click(combo);
  ClickComboListItem(driver, combo, index);
  return true;
}

}  // namespace uitest
