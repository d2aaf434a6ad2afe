/*
 * Gives a canvas a device context when it first needs one: CreateHandle takes it from the
 * control's window, or its parent's, and enters the canvas in the shared Holders list. FreeHandle
 * undoes all of that and does nothing on a canvas that fetched no context. PaintOn instead borrows
 * the caller's context, which never enters the list and is not released here.
 */
#include "platform/ui/controls/control_canvas.h"

#include <algorithm>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/painting/window_dc.h"

PR_IMPLEMENT_CLASS(TControlCanvas)

namespace {

constexpr Integer kEtoRtlReading = 0x80;
constexpr std::size_t kCanvasCacheSize = 4;

// The canvases holding a fetched context, oldest first (interface thread only).
std::vector<TControlCanvas*>& Holders() {
  static std::vector<TControlCanvas*> holders;
  return holders;
}

}  // namespace

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::SetControl(TControl* Value) {
  if (control_ == Value) return;
  FreeHandle();
  control_ = Value;
}

void TControlCanvas::FreeHandle() {
  if (fetched_ == nullptr) return;
  // The canvas lets go of the context before ReleaseDC, so it never keeps a handle already given
  // back.
  Lock();
  SetHandle(nullptr);
  ReleaseDC(window_, fetched_);
  fetched_ = nullptr;
  window_ = nullptr;
  std::erase(Holders(), this);
  Unlock();
}

void TControlCanvas::FreeDeviceContexts(HWND Window) {
  // Walks a copy, because FreeHandle erases the canvas from Holders itself.
  std::vector<TControlCanvas*> holders = Holders();
  for (TControlCanvas* canvas : holders)
    if (canvas->window_ == Window) canvas->FreeHandle();
}

void TControlCanvas::CreateHandle() {
  if (control_ == nullptr) return;
  if (fetched_ == nullptr) {
    if (Holders().size() >= kCanvasCacheSize) Holders().front()->FreeHandle();
    auto* window = dynamic_cast<TWinControl*>(control_);
    const bool graphic = window == nullptr;
    if (graphic) {
      if (control_->Parent() == nullptr)
        throw EInvalidOperation("Control '" + control_->Name() + "' has no parent window");
      window = control_->Parent();
    }
    window_ = window->Handle();
    fetched_ = GetDC(window_);
    if (fetched_ == nullptr) throw EOutOfResources("Error creating window device context");
    if (graphic) {
      // The origin moves first because IntersectClipRect takes logical coordinates: for a control
      // at (30, 20), the clip's (0, 0) is then the parent's (30, 20).
      SetViewportOrgEx(fetched_, control_->Left(), control_->Top(), nullptr);
      IntersectClipRect(fetched_, 0, 0, control_->Width(), control_->Height());
    }
    Holders().push_back(this);
  }
  SetHandle(fetched_);
  UpdateTextFlags();
}

void TControlCanvas::UpdateTextFlags() {
  if (control_ == nullptr) return;
  if (control_->UseRightToLeftReading())
    SetTextFlags(TextFlags() | kEtoRtlReading);
  else
    SetTextFlags(TextFlags() & ~kEtoRtlReading);
}

void TControlCanvas::PaintOn(HDC DC, TFunctionRef<void()> Paint) {
  Lock();
  // With fetched_ cleared, a FreeHandle called during Paint returns at once and leaves DC alone.
  FreeHandle();
  SetHandle(DC);
  const ScopeExit unlock([&] {
    SetHandle(nullptr);
    Unlock();
  });
  UpdateTextFlags();
  Paint();
}
