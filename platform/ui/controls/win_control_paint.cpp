// TWinControl: painting the window, its graphic children and the frames of framed children;
// invalidation and updates; painting into another context (PaintTo, WM_PRINTCLIENT).
#include "platform/ui/controls/win_control.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/ui/graphics/brush.h"
#include "platform/user/painting/painting.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_styles.h"

namespace {

bool PaintedVisible(const TControl* c) {
  return c->Visible() || (c->ComponentState().Contains(csDesigning) && !c->ControlStyle().Contains(csNoDesignVisible));
}

// The bitmaps double-buffered paints draw into, each selected into its own memory context, kept
// between paints: a form's windows are repainted again and again at the same few sizes (its
// buttons), and a bitmap and context made and freed per paint cost a sixth of a small button's
// paint.  A context's state as made is saved once and restored after every paint, so each paint
// starts from a fresh context's state.  A buffer is taken out while a paint uses it, so a paint
// inside a paint gets another one; at most kKeptPaintBuffers wait, the most recent first.
struct PaintBuffer {
  HBITMAP bitmap = nullptr;
  HDC dc = nullptr;
  Integer width = 0, height = 0;
};
constexpr std::size_t kKeptPaintBuffers = 4;
constexpr int kMadeState = 1;   // the level of a new context's first SaveDC: its state as made

void FreePaintBuffer(const PaintBuffer& buffer) {
  DeleteDC(buffer.dc);
  DeleteObject(buffer.bitmap);
}

struct PaintBufferPool {
  std::vector<PaintBuffer> kept;
  ~PaintBufferPool() {
    for (const PaintBuffer& buffer : kept) FreePaintBuffer(buffer);
  }
};

PaintBufferPool& PaintBuffers() {
  thread_local PaintBufferPool pool;
  return pool;
}

PaintBuffer TakePaintBuffer(Integer width, Integer height) {
  std::vector<PaintBuffer>& kept = PaintBuffers().kept;
  const auto match =
      std::find_if(kept.begin(), kept.end(), [&](const PaintBuffer& b) { return b.width == width && b.height == height; });
  if (match == kept.end()) {
    HDC screen = GetDC(nullptr);
    PaintBuffer buffer{CreateCompatibleBitmap(screen, width, height), CreateCompatibleDC(nullptr), width, height};
    ReleaseDC(nullptr, screen);
    SelectObject(buffer.dc, buffer.bitmap);
    SaveDC(buffer.dc);
    return buffer;
  }
  const PaintBuffer buffer = *match;
  kept.erase(match);
  return buffer;
}

// A paint that left states saved has them dropped with its changes.
void ReturnPaintBuffer(const PaintBuffer& buffer) {
  RestoreDC(buffer.dc, kMadeState);
  SaveDC(buffer.dc);
  std::vector<PaintBuffer>& kept = PaintBuffers().kept;
  kept.insert(kept.begin(), buffer);
  if (kept.size() <= kKeptPaintBuffers) return;
  FreePaintBuffer(kept.back());
  kept.pop_back();
}

void MoveWindowOrg(HDC dc, Integer dx, Integer dy) {
  TPoint org{};
  GetWindowOrgEx(dc, &org);
  SetWindowOrgEx(dc, org.X - dx, org.Y - dy, nullptr);
}

}  // namespace

void TWinControl::WMPaint(TMessage& Message) {
  if (!doubleBuffered_ || Message.WParam != 0) {
    if (!ControlState().Contains(csCustomPaint) && ControlCount() == 0)
      inherited::Dispatch(Message);
    else
      PaintHandler(Message);
    return;
  }
  // Double buffered: erase and paint into a bitmap, then copy it to the window at once.
  const TRect client = ClientRect();
  const PaintBuffer buffer = TakePaintBuffer(client.Right, client.Bottom);
  HDC memory = buffer.dc;
  // A kept buffer holds its last paint: cleared, it starts black as a new bitmap does, unless the
  // control is opaque (it paints all of its client itself).
  if (!ControlStyle().Contains(csOpaque)) PatBlt(memory, 0, 0, client.Right, client.Bottom, BLACKNESS);
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(handle_, &ps);
  Perform(WM_ERASEBKGND, WPARAM(memory), LPARAM(memory));
  Message.WParam = WPARAM(memory);
  WMPaint(Message);
  Message.WParam = 0;
  BitBlt(dc, 0, 0, client.Right, client.Bottom, memory, 0, 0, SRCCOPY);
  EndPaint(handle_, &ps);
  ReturnPaintBuffer(buffer);
}

void TWinControl::PaintHandler(TMessage& Message) {
  HDC dc = reinterpret_cast<HDC>(Message.WParam);
  PAINTSTRUCT ps{};
  if (dc == nullptr) dc = BeginPaint(handle_, &ps);
  if (controls_.empty()) {
    PaintWindow(dc);
  } else {
    // Opaque graphic children paint their whole rectangle: the window paints around them.
    const int saved = SaveDC(dc);
    int clip = SIMPLEREGION;
    for (TControl* c : controls_) {
      if (!PaintedVisible(c) || !c->ControlStyle().Contains(csOpaque)) continue;
      clip = ExcludeClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
      if (clip == NULLREGION) break;
    }
    if (clip != NULLREGION) PaintWindow(dc);
    RestoreDC(dc, saved);
  }
  PaintControls(dc, nullptr);
  if (Message.WParam == 0) EndPaint(handle_, &ps);
}

void TWinControl::PaintWindow(HDC DC) {
  TMessage message{WM_PAINT, WPARAM(DC), 0, 0};
  DefaultHandler(message);
}

void TWinControl::PaintControls(HDC DC, TControl* First) {
  auto start = std::find(controls_.begin(), controls_.end(), First);
  if (start == controls_.end()) start = controls_.begin();
  for (auto it = start; it != controls_.end(); ++it) {
    TControl* c = *it;
    const TRect bounds = c->BoundsRect();
    if (!PaintedVisible(c) || !RectVisible(DC, &bounds)) continue;
    const bool copy = ControlState().Contains(csPaintCopy);
    if (copy) c->SetControlState(c->ControlState() + TControlState{csPaintCopy});
    const int saved = SaveDC(DC);
    MoveWindowOrg(DC, c->Left(), c->Top());
    IntersectClipRect(DC, 0, 0, c->Width(), c->Height());
    c->Perform(WM_PAINT, WPARAM(DC), 0);
    RestoreDC(DC, saved);
    c->SetControlState(c->ControlState() - TControlState{csPaintCopy});
  }
  // Framed windowed children get the one-pixel 3-D frame drawn around them on this window.
  for (TWinControl* w : winControls_) {
    if (!w->ctl3D_ || !w->ControlStyle().Contains(csFramed) || !PaintedVisible(w)) continue;
    const int saved = SaveDC(DC);
    HBRUSH shadow = CreateSolidBrush(ColorToRGB(clBtnShadow));
    const TRect outer{w->Left() - 1, w->Top() - 1, w->Left() + w->Width(), w->Top() + w->Height()};
    FrameRect(DC, &outer, shadow);
    DeleteObject(shadow);
    HBRUSH highlight = CreateSolidBrush(ColorToRGB(clBtnHighlight));
    const TRect inner{w->Left(), w->Top(), w->Left() + w->Width() + 1, w->Top() + w->Height() + 1};
    FrameRect(DC, &inner, highlight);
    DeleteObject(highlight);
    RestoreDC(DC, saved);
  }
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
  // A double-buffered control erases only into its buffer (WParam == LParam marks that call).
  if (!doubleBuffered_ || Message.WParam == WPARAM(Message.LParam)) {
    const TRect client = ClientRect();
    FillRect(reinterpret_cast<HDC>(Message.WParam), &client, brush_->Handle());
  }
  Message.Result = 1;
}

void TWinControl::WMPrintClient(TMessage& Message) {
  if (Message.Result == 1 || ((Message.LParam & PRF_CHECKVISIBLE) != 0 && !Visible())) {
    inherited::Dispatch(Message);
    return;
  }
  HDC dc = reinterpret_cast<HDC>(Message.WParam);
  const int saved = SaveDC(dc);
  TMessage paint{WM_PAINT, Message.WParam, 0, 0};
  PaintHandler(paint);
  RestoreDC(dc, saved);
}

void TWinControl::PaintTo(HDC DC, Integer X, Integer Y) {
  SetControlState(ControlState() + TControlState{csPaintCopy});
  const int saved = SaveDC(DC);
  MoveWindowOrg(DC, X, Y);
  IntersectClipRect(DC, 0, 0, Width(), Height());
  PaintBorderTo(DC);
  Perform(WM_ERASEBKGND, WPARAM(DC), 0);
  Perform(WM_PAINT, WPARAM(DC), 0);
  for (TWinControl* w : winControls_)
    if (w->Visible()) w->PaintTo(DC, w->Left(), w->Top());
  RestoreDC(DC, saved);
  SetControlState(ControlState() - TControlState{csPaintCopy});
}

void TWinControl::PaintBorderTo(HDC DC) {
  UINT edge = 0, flags = 0;
  if ((GetWindowLongPtrA(Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0) {
    edge = EDGE_SUNKEN;
    flags = BF_RECT | BF_ADJUST;
  } else if ((GetWindowLongPtrA(Handle(), GWL_STYLE) & WS_BORDER) != 0) {
    edge = BDR_OUTER;
    flags = BF_RECT | BF_ADJUST | BF_MONO;
  }
  if (flags == 0) return;
  TRect r{0, 0, Width(), Height()};
  DrawEdge(DC, &r, edge, flags);
  MoveWindowOrg(DC, r.Left, r.Top);
  IntersectClipRect(DC, 0, 0, r.Right - r.Left, r.Bottom - r.Top);
}

void TWinControl::Invalidate() { Perform(CM_INVALIDATE, 0, 0); }

void TWinControl::CMInvalidate(TMessage& Message) {
  if (handle_ == nullptr) return;
  if (Parent() != nullptr) Parent()->Perform(CM_INVALIDATE, 1, 0);
  if (Message.WParam == 0) InvalidateRect(handle_, nullptr, !ControlStyle().Contains(csOpaque));
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::Update() {
  if (handle_ != nullptr) UpdateWindow(handle_);
}

void TWinControl::InvalidateFrame() {
  if (Parent() == nullptr || !Parent()->HandleAllocated()) return;
  TRect r = BoundsRect();
  InflateRect(&r, 1, 1);
  InvalidateRect(Parent()->Handle(), &r, TRUE);
}

void TWinControl::SetParentBackground(bool Value) {
  if (ParentBackground() == Value) return;
  TControlStyle style = ControlStyle();
  if (Value) style.Include(csParentBackground);
  else style.Exclude(csParentBackground);
  SetControlStyle(style);
  Invalidate();
}
