/*
 * Answers questions about screen sizes from the system at each call, but reads the menu font, the
 * pixels per inch and the monitor list once, in the constructor. Forms are held as plain pointers
 * that the screen does not own: AddForm enters one and RemoveForm must take it out before it dies.
 * SetFocusedForm records the active form and control, while SaveFocusedForm and RestoreFocusedForm
 * work as a pair around a modal form.
 */
#include "platform/ui/forms/screen.h"

#include <algorithm>
#include <stdexcept>

#include "platform/classes/components/data_module.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/os/system/thread.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/graphics/font_handle.h"
#include "platform/ui/forms/form.h"
#include "platform/user/input/cursor.h"
#include "platform/user/non_client/non_client_metrics.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/input/window_from_point.h"
#include "platform/user/windows/window_tree.h"

PR_IMPLEMENT_CLASS(TMonitor)
PR_IMPLEMENT_CLASS(TScreen)

TScreen* Screen = nullptr;

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner), menuFont_(std::make_unique<TFont>()) {
  NONCLIENTMETRICSA metrics{};
  // The system tells the structure's version by its size, so this must be set before the call.
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  menuFont_->SetData(FontDataOf(metrics.lfMenuFont));
  menuFont_->SetColor(clMenuText);
  HDC dc = GetDC(nullptr);
  pixelsPerInch_ = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  // GetDeviceCaps gives 0 on failure; the fallback keeps the value positive for code that scales
  // by it.
  if (pixelsPerInch_ <= 0) pixelsPerInch_ = 96;
  // The primary monitor has its top-left corner at the origin, so this point lies on it.
  HMONITOR monitor = ::MonitorFromPoint(TPoint{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
  GetMonitorInfoA(monitor, &info);
  monitors_.push_back(std::make_unique<TMonitor>(monitor, 0, info.rcMonitor, info.rcWork));
  // Both hooks capture this screen, so they must not outlive it; the destructor clears them.
  SetDataModuleListHooks([this](TDataModule* Module) { dataModules_.push_back(Module); },
                         [this](TDataModule* Module) { std::erase(dataModules_, Module); });
}

TScreen::~TScreen() { SetDataModuleListHooks(nullptr, nullptr); }

Integer TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }

Integer TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

Integer TScreen::DesktopLeft() const { return GetSystemMetrics(SM_XVIRTUALSCREEN); }

Integer TScreen::DesktopTop() const { return GetSystemMetrics(SM_YVIRTUALSCREEN); }

Integer TScreen::DesktopWidth() const { return GetSystemMetrics(SM_CXVIRTUALSCREEN); }

Integer TScreen::DesktopHeight() const { return GetSystemMetrics(SM_CYVIRTUALSCREEN); }

TRect TScreen::WorkAreaRect() const {
  TRect area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

Integer TScreen::MonitorCount() const { return Integer(monitors_.size()); }

TMonitor* TScreen::Monitors(Integer Index) const { return monitors_.at(std::size_t(Index)).get(); }

// Never returns null: the constructor puts in one monitor, and a handle that is not in the list
// gets that first entry.
TMonitor* TScreen::MonitorOf(HMONITOR Handle) const {
  for (const auto& monitor : monitors_)
    if (monitor->Handle() == Handle) return monitor.get();
  return monitors_.front().get();
}

TMonitor* TScreen::MonitorFromPoint(TPoint Point) const {
  return MonitorOf(::MonitorFromPoint(Point, MONITOR_DEFAULTTONEAREST));
}

TMonitor* TScreen::MonitorFromRect(const TRect& Rect) const {
  return MonitorOf(::MonitorFromRect(&Rect, MONITOR_DEFAULTTONEAREST));
}

TMonitor* TScreen::MonitorFromWindow(HWND Window) const {
  return MonitorOf(::MonitorFromWindow(Window, MONITOR_DEFAULTTONEAREST));
}

// --- cursors ---

void TScreen::SetCursor(TCursor Value) {
  if (Value != cursor_) {
    cursor_ = Value;
    if (Value == crDefault) {
      // The window under the mouse picks its own cursor again.
      TPoint p{};
      GetCursorPos(&p);
      HWND window = WindowFromPoint(p);
      // Only a window of this thread is asked; SendMessage to another thread's window would wait
      // for that thread to answer.
      if (window != nullptr && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
        // WM_SETCURSOR carries the hit-test code, so that is asked for first. WM_NCHITTEST takes
        // screen coordinates, which is what GetCursorPos gave.
        const LRESULT hit = SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(p.X, p.Y));
        SendMessageA(window, WM_SETCURSOR, WPARAM(window), MAKELPARAM(int(hit), WM_MOUSEMOVE));
      }
    } else {
      ::SetCursor(Cursors(Value));
    }
  }
  // Counted even when the value is unchanged, so a caller comparing counts also notices an
  // assignment of the same cursor.
  ++cursorCount_;
}

// A registered handle hides the system cursor of the same number; erasing it with a null handle in
// SetCursors brings the system one back.
HCURSOR TScreen::Cursors(Integer Index) const {
  auto it = cursors_.find(Index);
  if (it != cursors_.end()) return it->second;
  return SystemCursor(Index);
}

void TScreen::SetCursors(Integer Index, HCURSOR Handle) {
  if (Index == crDefault) return;
  if (Handle == nullptr) cursors_.erase(Index);
  else cursors_[Index] = Handle;
}

// --- forms and focus ---

void TScreen::AddForm(TCustomForm* Form) { customForms_.push_back(Form); }

Integer TScreen::FormCount() const {
  return Integer(std::ranges::count_if(customForms_, [](TCustomForm* f) { return dynamic_cast<TForm*>(f) != nullptr; }));
}

TForm* TScreen::Forms(Integer Index) const {
  for (TCustomForm* custom : customForms_) {
    auto* form = dynamic_cast<TForm*>(custom);
    // The index counts down on TForms only. With TForm A, another custom form B and TForm C,
    // Forms(1) passes A (1 becomes 0), skips B and returns C. A negative index never meets 0 and
    // ends in the throw.
    if (form != nullptr && Index-- == 0) return form;
  }
  throw std::out_of_range("TScreen::Forms");
}

// Clears each place that may still point to the form. The active fields are emptied before the
// event, so its handler cannot reach the departing form through them.
void TScreen::RemoveForm(TCustomForm* Form) {
  std::erase(customForms_, Form);
  ForgetSavedFocus(Form);
  if (focusedForm_ == Form) focusedForm_ = nullptr;
  if (lastActiveForm_ == Form) lastActiveForm_ = nullptr;
  if (activeCustomForm_ == Form) {
    activeCustomForm_ = nullptr;
    activeForm_ = nullptr;
    activeControl_ = nullptr;
    OnActiveFormChange(this);
  }
}

void TScreen::MoveToFront(TCustomForm* Form) {
  std::erase(customForms_, Form);
  customForms_.insert(customForms_.begin(), Form);
}

// The changes are worked out before the fields are overwritten, and the events run after all of
// them and the list order are updated, so a handler sees the new state. The control's event comes
// before the form's.
void TScreen::SetFocusedForm(TCustomForm* Form, TWinControl* Control) {
  const bool controlChanged = activeControl_ != Control;
  const bool formChanged = activeCustomForm_ != Form;
  activeControl_ = Control;
  activeCustomForm_ = Form;
  activeForm_ = dynamic_cast<TForm*>(Form);
  MoveToFront(Form);
  if (controlChanged) OnActiveControlChange(this);
  if (formChanged) OnActiveFormChange(this);
}

void TScreen::SaveFocusedForm(TCustomForm* Modal) {
  // The front is the top of the stack. With A focused, modal B saves A; modal C over B makes it B,
  // A; two restores then give B and A. A null is saved too, so each restore takes its own entry.
  savedFocus_.insert(savedFocus_.begin(), focusedForm_);
  focusedForm_ = Modal;
}

void TScreen::RestoreFocusedForm() {
  if (savedFocus_.empty()) return;
  focusedForm_ = savedFocus_.front();
  savedFocus_.erase(savedFocus_.begin());
}

// Puts null in the form's place instead of erasing it: the entry count must still match the open
// modal forms, or a later restore would take an outer form's entry.
void TScreen::ForgetSavedFocus(TCustomForm* Form) { std::replace(savedFocus_.begin(), savedFocus_.end(), Form, static_cast<TCustomForm*>(nullptr)); }

void TScreen::UpdateLastActive() {
  if (activeCustomForm_ != lastActiveForm_) lastActiveForm_ = activeCustomForm_;
}
