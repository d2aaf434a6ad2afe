/*
 * Turns requests on controls and places into injected mouse and keyboard input, then pumps
 * messages until the program has handled it, unless input is queued. Modal forms take another
 * path: the driver observes their start and posts a message to its own window, and the modal loop
 * that dispatches it runs the next queued script from inside. The list of open modal forms links
 * the two halves, telling the script runner whether a form pointer may still be used. Mishaps in
 * modal scripts and in settling are collected as problems, while a failed lookup by name throws.
 */
#include "platform/ui/scripts/test_driver.h"

#include <algorithm>

#include "platform/classes/components/classes_errors.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/dialogs/message_box_form.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/input_events.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/input/window_input.h"

namespace {

constexpr UINT kRunScript = WM_USER + 1;
// Settling stops after this many rounds even if something keeps posting (a test bug, not a hang).
constexpr int kMaxSettleRounds = 1000;

// The form's own name counts too, so "Form1" finds the form itself. A component that is not a
// control gives nullptr, and an undotted search then goes on to the next form.
TControl* DriverFindIn(TCustomForm* form, std::string_view name) {
  if (form == nullptr) return nullptr;
  if (SameText(form->Name(), name)) return form;
  return dynamic_cast<TControl*>(form->FindComponent(name));
}

// Where a control is clicked: its window and a point there (its centre).
HWND WindowAndPoint(TControl* control, TPoint local, TPoint& point) {
  if (auto* window = dynamic_cast<TWinControl*>(control)) {
    point = local;
    return window->Handle();
  }
  // A control with no window of its own is clicked through its parent, so the point moves into the
  // parent's coordinates: with Left 30, a local X of 5 becomes 35. Such a control must have a
  // parent.
  point = TPoint{control->Left() + local.X, control->Top() + local.Y};
  return control->Parent()->Handle();
}

// Bounds are in client coordinates of the place's host, whose window receives the click. Halves
// are dropped: edges 10 and 21 give 15.
TPoint PlaceMiddle(const TScriptPlace& place) {
  return TPoint{(place.Bounds.Left + place.Bounds.Right) / 2, (place.Bounds.Top + place.Bounds.Bottom) / 2};
}

void InjectModifiers(TShiftState shift, bool down) {
  if (shift.Contains(ssCtrl)) user::InjectKey(VK_CONTROL, down);
  if (shift.Contains(ssShift)) user::InjectKey(VK_SHIFT, down);
  if (shift.Contains(ssAlt)) user::InjectKey(VK_MENU, down);
}

// What FindIn answers for Name on the first form that has it ("Name"), or on the form named before
// the dot ("Form1.Name"); an empty answer when none has it.
template <class T, class FindInForm>
T FindOnForms(std::string_view Name, FindInForm FindIn) {
  const std::size_t dot = Name.find('.');
  for (Integer i = 0; i < Screen->CustomFormCount(); ++i) {
    TCustomForm* form = Screen->CustomForms(i);
    if (dot == std::string_view::npos) {
      if (T found = FindIn(form, Name)) return found;
    } else if (SameText(form->Name(), Name.substr(0, dot))) {
      // The first form with the name before the dot settles the search, even when the answer is
      // empty; later forms are not tried.
      return FindIn(form, Name.substr(dot + 1));
    }
  }
  return T{};
}

}  // namespace

// The window exists before the observer is registered, because ModalStarted posts to it. The
// destructor undoes both in reverse order.
TTestDriver::TTestDriver() {
  TWndMethod method;
  method = [this](TMessage& m) { DriverWndProc(m); };
  window_ = AllocateHWnd(method);
  Application->AddModalObserver(this);
}

TTestDriver::~TTestDriver() {
  Application->RemoveModalObserver(this);
  DeallocateHWnd(window_);
}

// --- finding ---

TControl* TTestDriver::Find(std::string_view Name) const { return FindOnForms<TControl*>(Name, DriverFindIn); }

std::optional<TScriptPlace> TTestDriver::FindPlace(std::string_view Name) const {
  return FindOnForms<std::optional<TScriptPlace>>(Name, FindScriptPlace);
}

TControl* TTestDriver::Get(std::string_view Name) const {
  TControl* control = Find(Name);
  if (control == nullptr) throw EComponentError("No control named " + std::string(Name) + " is on a form");
  return control;
}

void TTestDriver::ThrowWrongClass(std::string_view Name) {
  throw EComponentError("The control named " + std::string(Name) + " is not of the class asked for");
}

// --- input ---

void TTestDriver::Click(TControl* Control, TMouseButton Button) {
  TPoint point;
  HWND window = WindowAndPoint(Control, TPoint{Control->Width() / 2, Control->Height() / 2}, point);
  // Indexed by the TMouseButton value, so the entries must keep the order of that enumeration.
  static constexpr user::MouseButton kButtons[] = {user::MouseButton::Left, user::MouseButton::Right,
                                                   user::MouseButton::Middle};
  user::Click(window, point.X, point.Y, kButtons[Button]);
  AfterInput();
}

void TTestDriver::Click(const TScriptPlace& Place) {
  const TPoint middle = PlaceMiddle(Place);
  user::Click(Place.Host->Handle(), middle.X, middle.Y);
  AfterInput();
}

void TTestDriver::DoubleClick(const TScriptPlace& Place) {
  const TPoint middle = PlaceMiddle(Place);
  user::DoubleClick(Place.Host->Handle(), middle.X, middle.Y);
  AfterInput();
}

void TTestDriver::EnterInPlace(const TScriptPlace& Place, std::string_view Text) {
  const TPoint middle = PlaceMiddle(Place);
  // Uses the user layer directly: PressMouse, Type and PressKey each end in AfterInput, which
  // could settle before the remaining input is queued.
  user::MoveMouseTo(Place.Host->Handle(), middle.X, middle.Y);
  user::InjectMouseButton(user::MouseButton::Left, true);
  if (Text.empty()) {
    user::PressKey(VK_DELETE);
  } else {
    user::TypeText(Cp874ToUtf16(Text));
  }
  user::PressKey(VK_RETURN);
  user::InjectMouseButton(user::MouseButton::Left, false);
  AfterInput();
}

void TTestDriver::ChooseFromPopupMenu(TControl* Control, std::span<const Word> Keys) {
  TPoint point;
  HWND window = WindowAndPoint(Control, TPoint{Control->Width() / 2, Control->Height() / 2}, point);
  // The driver's own Click is avoided here, as it could settle with the menu open and no keys
  // waiting for it.
  user::Click(window, point.X, point.Y, user::MouseButton::Right);
  for (Word key : Keys) {
    user::InjectKey(key, true);
    user::InjectKey(key, false);
  }
  AfterInput();
}

void TTestDriver::ClickAt(TControl* Control, TPoint Point, TShiftState Shift) {
  TPoint point;
  HWND window = WindowAndPoint(Control, Point, point);
  InjectModifiers(Shift, true);
  user::Click(window, point.X, point.Y);
  InjectModifiers(Shift, false);
  AfterInput();
}

void TTestDriver::DoubleClick(TControl* Control) {
  TPoint point;
  HWND window = WindowAndPoint(Control, TPoint{Control->Width() / 2, Control->Height() / 2}, point);
  user::DoubleClick(window, point.X, point.Y);
  AfterInput();
}

void TTestDriver::MoveMouseTo(TControl* Control, TPoint Point) {
  TPoint point;
  HWND window = WindowAndPoint(Control, Point, point);
  user::MoveMouseTo(window, point.X, point.Y);
  AfterInput();
}

void TTestDriver::PressMouse(TControl* Control, TPoint Point) {
  // Unless input is queued, the move is fully handled before the button goes down, so the program
  // sees the mouse arrive first.
  MoveMouseTo(Control, Point);
  user::InjectMouseButton(user::MouseButton::Left, true);
  AfterInput();
}

void TTestDriver::ReleaseMouse() {
  user::InjectMouseButton(user::MouseButton::Left, false);
  AfterInput();
}

void TTestDriver::PressKey(Word Key, TShiftState Shift) {
  InjectModifiers(Shift, true);
  user::InjectKey(Key, true);
  user::InjectKey(Key, false);
  InjectModifiers(Shift, false);
  AfterInput();
}

void TTestDriver::Type(std::string_view Text) {
  user::TypeText(Cp874ToUtf16(Text));
  AfterInput();
}

void TTestDriver::AfterInput() {
  if (!queuedInput_) Settle();
}

// The idle step may post new messages, so rounds repeat until one finds the queue empty. Whenever
// something was handled, at least one more round follows, and the idle step also runs in the last
// one.
void TTestDriver::Settle() {
  for (int round = 0; round < kMaxSettleRounds; ++round) {
    bool handled = false;
    while (Application->ProcessMessage()) handled = true;
    Application->Idle();
    if (!handled) return;
  }
  problems_.push_back("Settling did not end: something keeps posting messages");
}

// --- reading ---

std::string TTestDriver::TextOf(std::string_view Name) const { return Get(Name)->Text(); }

TWinControl* TTestDriver::FocusedControl() const { return FindControl(GetFocus()); }

COLORREF TTestDriver::Pixel(TControl* Control, Integer X, Integer Y) const {
  TPoint point;
  HWND window = WindowAndPoint(Control, TPoint{X, Y}, point);
  return user::ClientPixel(window, point.X, point.Y);
}

bool TTestDriver::SavePng(TWinControl* Control, const std::string& Path) {
  // Calls Settle itself, not AfterInput, so waiting messages are handled before the picture is
  // taken even with queued input.
  UpdateWindow(Control->Handle());
  Settle();
  return user::SaveWindowPng(Control->Handle(), Path);
}

// --- modal scripts ---

void TTestDriver::OnNextModal(TModalScript Script) { scripts_.push_back(std::move(Script)); }

void TTestDriver::AnswerNextMessageBox(int ID) {
  OnNextModal([ID](TCustomForm& form, TTestDriver& driver) {
    auto* box = dynamic_cast<TMessageFormBase*>(&form);
    TButton* button = box != nullptr ? box->ButtonOf(ID) : nullptr;
    // Only noted here; the form is still open when this script returns, so RunScript cancels it.
    if (button == nullptr) {
      driver.problems_.push_back("The modal form \"" + form.Caption() + "\" has no answer " + std::to_string(ID));
      return;
    }
    driver.Click(button);
  });
}

void TTestDriver::ChooseFileInNextDialog(const std::string& Name) {
  // Name is captured by value because the script runs later, when the caller's string may be gone.
  OnNextModal([Name](TCustomForm& form, TTestDriver& driver) {
    if (!driver.EnterFileName(form, Name))
      driver.problems_.push_back("The modal form \"" + form.Caption() + "\" has no file-name box");
  });
}

bool TTestDriver::EnterFileName(TCustomForm& Form, const std::string& Name) {
  auto* edit = dynamic_cast<TCustomEdit*>(Form.FindComponent("FileNameEdit"));
  if (edit == nullptr) return false;
  // Typed characters go to the focused window, so focus comes first; selecting everything makes
  // the typing replace the old name. The result true means only that the box was found, not that
  // the dialog accepted the name.
  edit->SetFocus();
  edit->SelectAll();
  Type(Name);
  PressKey(VK_RETURN);
  return true;
}

void TTestDriver::ModalStarted(TCustomForm* Form) {
  modalForms_.push_back(Form);
  if (auto* box = dynamic_cast<TMessageFormBase*>(Form)) {
    // An index is kept, not a pointer, because a box opened inside this one appends to the vector
    // and may move its records.
    openBoxes_.push_back(transcript_.size());
    auto* platformBox = dynamic_cast<TMessageBoxForm*>(box);
    transcript_.push_back({box->Caption(), box->Text(), platformBox != nullptr ? platformBox->Type() : 0, 0,
                           box->ButtonCaptions()});
  }
  // Without queued input the message is posted even when no script waits, so that RunScript can
  // cancel the form.
  if (!queuedInput_ || !scripts_.empty()) PostMessageA(window_, kRunScript, 0, LPARAM(Form));
}

void TTestDriver::ModalFinished(TCustomForm* Form) {
  // The answer goes to the innermost open record, which relies on boxes closing in the reverse
  // order of their opening.
  if (auto* box = dynamic_cast<TMessageFormBase*>(Form); box != nullptr && !openBoxes_.empty()) {
    transcript_[openBoxes_.back()].Answer = box->Answer(box->ModalResult());
    openBoxes_.pop_back();
  }
  std::erase(modalForms_, Form);
}

void TTestDriver::DriverWndProc(TMessage& Message) {
  if (Message.Msg != kRunScript) {
    Message.Result = DefWindowProcA(window_, Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  auto* form = reinterpret_cast<TCustomForm*>(Message.LParam);
  // The form may have closed before this message was dispatched, so the pointer is only compared
  // with the open forms until it is found among them.
  if (std::find(modalForms_.begin(), modalForms_.end(), form) != modalForms_.end()) RunScript(form);
}

void TTestDriver::RunScript(TCustomForm* Form) {
  if (scripts_.empty()) {
    problems_.push_back("No script answered the modal form \"" + Form->Caption() + "\"; it was cancelled");
    Form->SetModalResult(mrCancel);
    return;
  }
  // Taken off the queue before it runs: its input may open another modal form, whose own RunScript
  // must find the following script at the front.
  TModalScript script = std::move(scripts_.front());
  scripts_.pop_front();
  script(*Form, *this);
  // A loop the script left open would wait for input that never comes.
  const bool open = std::find(modalForms_.begin(), modalForms_.end(), Form) != modalForms_.end();
  // The script may have closed the form, so its result is read only if it is still listed as open.
  // A result other than mrNone means the form has already been answered, and it is left alone.
  if (open && Form->ModalResult() == mrNone) {
    problems_.push_back("The modal form \"" + Form->Caption() + "\" was left open; it was cancelled");
    Form->SetModalResult(mrCancel);
  }
}
