// TCanvas: the context and its objects, shapes, pixels, copies and locking.
#include "platform/ui/graphics/canvas.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/classic_look/focus_rect.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/ui/graphics/graphic.h"

PR_IMPLEMENT_CLASS(TCanvas)

namespace {

// Handle() gives the context to outside code, so it asks for all four parts, whatever that code
// goes on to draw.
constexpr TCanvasState kAllValid{csHandleValid, csFontValid, csPenValid, csBrushValid};

// Brackets a drawing routine: Changing, the state it needs, the routine, Changed.
class Drawing {
 public:
  // Changing and Changed are protected, so the TCanvas members pass them in as member pointers.
  // The calls stay virtual, and a derived canvas's overrides run.
  Drawing(TCanvas& canvas, TCanvasState needs, void (TCanvas::*changing)(), void (TCanvas::*changed)())
      : canvas_(canvas), changed_(changed) {
    (canvas.*changing)();
    // The state is prepared after Changing, so a pen, brush or font altered by an OnChanging
    // handler is selected anew before the drawing.
    canvas.RequiredState(needs);
  }
  // Running Changed from the destructor covers early returns, and a routine's result is computed
  // before OnChange fires.
  ~Drawing() { (canvas_.*changed_)(); }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

 private:
  TCanvas& canvas_;
  void (TCanvas::*changed_)();
};

}  // namespace

// The bracket has to be a named local: it lives to the end of the routine, while a temporary would
// fire Changed before anything was drawn.
#define PR_DRAWING(...) Drawing drawing(*this, TCanvasState{__VA_ARGS__}, &TCanvas::Changing, &TCanvas::Changed)

TCanvas::TCanvas()
    : font_(std::make_unique<TFont>()),
      pen_(std::make_unique<TPen>()),
      brush_(std::make_unique<TBrush>()),
      copyMode_(TCopyMode(SRCCOPY)) {
  // From here on any change to the three objects clears its bit in state_. The state starts empty,
  // so the first drawing selects whatever it needs.
  font_->OnChange.Bind(this, &TCanvas::FontChanged);
  pen_->OnChange.Bind(this, &TCanvas::PenChanged);
  brush_->OnChange.Bind(this, &TCanvas::BrushChanged);
}

// Runs before the members are destroyed, so the pen, brush and font are out of the context by the
// time their handles go. The context itself is not released here.
TCanvas::~TCanvas() { SetHandle(nullptr); }

HDC TCanvas::Handle() {
  Changing();
  RequiredState(kAllValid);
  Changed();
  return handle_;
}

// Changes the context without releasing the old one, which stays with whoever supplied it. The pen
// position is read from the old context and set in the new one, so a line can go on across the
// change.
void TCanvas::SetHandle(HDC Value) {
  if (handle_ == Value) return;
  if (handle_ != nullptr) {
    // Must come while handle_ is still set, since it selects stock objects into the old context.
    // It also clears the object bits, so no bit is left set without a context.
    DeselectHandles();
    GetCurrentPositionEx(handle_, &penPos_);
    handle_ = nullptr;
    state_.Exclude(csHandleValid);
  }
  if (Value != nullptr) {
    state_.Include(csHandleValid);
    handle_ = Value;
    MoveToEx(handle_, penPos_.X, penPos_.Y, nullptr);
  }
}

void TCanvas::DeselectHandles() {
  const TCanvasState objects{csPenValid, csBrushValid, csFontValid};
  // The brush bit alone is not enough: after a recolouring in place BrushChanged clears
  // csBrushValid but leaves the brush selected, and selectedBrush_ still records it.
  if (handle_ == nullptr || ((state_ * objects).Empty() && selectedBrush_ == nullptr)) return;
  SelectObject(handle_, GetStockObject(BLACK_PEN));
  SelectObject(handle_, GetStockObject(HOLLOW_BRUSH));
  if (HGDIOBJ font = GetStockObject(SYSTEM_FONT)) SelectObject(handle_, font);
  state_ = state_ - objects;
  selectedBrush_ = nullptr;
}

void TCanvas::CreateHandle() {}

// Does only the missing work: with the handle and font valid, a request for handle, font and brush
// runs CreateBrush alone. The handle comes first because the others select into it, and the bits
// are added last, so a throw marks nothing as ready.
void TCanvas::RequiredState(TCanvasState ReqState) {
  const TCanvasState needed = ReqState - state_;
  if (needed.Empty()) return;
  if (needed.Contains(csHandleValid)) {
    CreateHandle();
    if (handle_ == nullptr) throw EInvalidOperation("Canvas does not allow drawing");
  }
  if (needed.Contains(csFontValid)) CreateFont();
  if (needed.Contains(csPenValid)) CreatePen();
  if (needed.Contains(csBrushValid)) CreateBrush();
  state_ = state_ + needed;
}

// The text colour belongs to the context and not to the font handle, so it is set along with the
// selection.
void TCanvas::CreateFont() {
  SelectObject(handle_, font_->Handle());
  SetTextColor(handle_, ColorToRGB(font_->Color()));
}

void TCanvas::CreatePen() {
  SelectObject(handle_, pen_->Handle());
  SetROP2(handle_, PenModeToRop2(pen_->Mode()));
}

void TCanvas::CreateBrush() {
  // A brush recoloured in place that is still the context's brush needs no new selection.
  const HBRUSH brush = brush_->Handle();
  // The second test asks the context itself, because code drawing through Handle() may have
  // selected another brush since.
  if (brush != selectedBrush_ || GetCurrentObject(handle_, OBJ_BRUSH) != brush) {
    UnrealizeObject(brush);
    SelectObject(handle_, brush);
    selectedBrush_ = brush;
  }
  const COLORREF color = ColorToRGB(brush_->Color());
  if (brush_->Style() == bsSolid) {
    SetBkColor(handle_, color);
    SetBkMode(handle_, OPAQUE);
  } else {
    // Hatches need a background unlike their colour; with a transparent background nothing
    // else reads it.
    SetBkColor(handle_, ~color & 0xFFFFFF);
    SetBkMode(handle_, TRANSPARENT);
  }
}

// With the bit clear there is nothing to undo. Otherwise the system font takes the place of the
// old handle, which must not stay selected when it is deleted; the next routine needing the font
// selects the new one.
void TCanvas::FontChanged(TObject*) {
  if (!state_.Contains(csFontValid)) return;
  state_.Exclude(csFontValid);
  if (HGDIOBJ font = GetStockObject(SYSTEM_FONT)) SelectObject(handle_, font);
}

void TCanvas::PenChanged(TObject*) {
  if (!state_.Contains(csPenValid)) return;
  state_.Exclude(csPenValid);
  SelectObject(handle_, GetStockObject(BLACK_PEN));
}

// HandleAllocated is asked before Handle(), which would otherwise make a new brush merely to
// compare it.
void TCanvas::BrushChanged(TObject*) {
  if (!state_.Contains(csBrushValid)) return;
  state_.Exclude(csBrushValid);
  // A brush recoloured in place stays selected (CreateBrush finds it there); any other change
  // leaves the context with the hollow brush until the next drawing selects the new one.
  if (brush_->HandleAllocated() && brush_->Handle() == selectedBrush_) return;
  SelectObject(handle_, GetStockObject(HOLLOW_BRUSH));
  selectedBrush_ = nullptr;
}

void TCanvas::Changing() { OnChanging(this); }

void TCanvas::Changed() { OnChange(this); }

void TCanvas::Refresh() { DeselectHandles(); }

void TCanvas::Lock() {
  // The count changes only while the lock is held: raised after entering, lowered before leaving.
  // Each successful Lock or TryLock needs its own Unlock.
  lock_.Enter();
  ++lockCount_;
}

void TCanvas::Unlock() {
  --lockCount_;
  lock_.Leave();
}

bool TCanvas::TryLock() {
  if (!lock_.TryEnter()) return false;
  ++lockCount_;
  return true;
}

TPoint TCanvas::PenPos() {
  PR_DRAWING(csHandleValid);
  TPoint p{};
  GetCurrentPositionEx(handle_, &p);
  return p;
}

// Like Pixels, this only reads the context and fires no change events.
TRect TCanvas::ClipRect() {
  RequiredState({csHandleValid});
  TRect r{};
  GetClipBox(handle_, &r);
  return r;
}

TColor TCanvas::Pixels(Integer X, Integer Y) {
  RequiredState({csHandleValid});
  // A GetPixel that fails with CLR_INVALID (0xFFFFFFFF) comes out as -1.
  return TColor(GetPixel(handle_, X, Y));
}

void TCanvas::SetPixels(Integer X, Integer Y, TColor Value) {
  PR_DRAWING(csHandleValid, csPenValid);
  SetPixel(handle_, X, Y, ColorToRGB(Value));
}

// --- lines and shapes ---

void TCanvas::MoveTo(Integer X, Integer Y) {
  PR_DRAWING(csHandleValid);
  MoveToEx(handle_, X, Y, nullptr);
}

void TCanvas::LineTo(Integer X, Integer Y) {
  // The brush is needed even for lines: CreateBrush sets the background colour and mode that
  // decide how the gaps of a dashed pen look.
  PR_DRAWING(csHandleValid, csPenValid, csBrushValid);
  ::LineTo(handle_, X, Y);
}

void TCanvas::Polyline(const TPoint* Points, Integer Count) {
  PR_DRAWING(csHandleValid, csPenValid, csBrushValid);
  ::Polyline(handle_, Points, Count);
}

void TCanvas::Polygon(const TPoint* Points, Integer Count) {
  PR_DRAWING(csHandleValid, csPenValid, csBrushValid);
  ::Polygon(handle_, Points, Count);
}

void TCanvas::PolyBezier(const TPoint* Points, Integer Count) {
  // A curve takes a start point and three more for each segment, so Count is 4, 7, 10 and so on.
  // PolyBezierTo starts at the pen position and takes multiples of three.
  PR_DRAWING(csHandleValid, csPenValid, csBrushValid);
  ::PolyBezier(handle_, Points, DWORD(Count));
}

void TCanvas::PolyBezierTo(const TPoint* Points, Integer Count) {
  PR_DRAWING(csHandleValid, csPenValid, csBrushValid);
  ::PolyBezierTo(handle_, Points, DWORD(Count));
}

void TCanvas::Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  PR_DRAWING(csHandleValid, csBrushValid, csPenValid);
  ::Rectangle(handle_, X1, Y1, X2, Y2);
}

void TCanvas::RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3) {
  PR_DRAWING(csHandleValid, csBrushValid, csPenValid);
  ::RoundRect(handle_, X1, Y1, X2, Y2, X3, Y3);
}

void TCanvas::Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  PR_DRAWING(csHandleValid, csBrushValid, csPenValid);
  ::Ellipse(handle_, X1, Y1, X2, Y2);
}

void TCanvas::Arc(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  PR_DRAWING(csHandleValid, csPenValid, csBrushValid);
  ::Arc(handle_, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TCanvas::Chord(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  PR_DRAWING(csHandleValid, csPenValid, csBrushValid);
  ::Chord(handle_, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TCanvas::Pie(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  PR_DRAWING(csHandleValid, csPenValid, csBrushValid);
  ::Pie(handle_, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TCanvas::FillRect(const TRect& Rect) {
  PR_DRAWING(csHandleValid, csBrushValid);
  ::FillRect(handle_, &Rect, brush_->Handle());
}

void TCanvas::FrameRect(const TRect& Rect) {
  PR_DRAWING(csHandleValid, csBrushValid);
  ::FrameRect(handle_, &Rect, brush_->Handle());
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
  // The focus rectangle is drawn by XOR, so a second call with the same Rect removes it.
  PR_DRAWING(csHandleValid, csBrushValid);
  ::DrawFocusRect(handle_, &Rect);
}

void TCanvas::FloodFill(Integer X, Integer Y, TColor Color, TFillStyle FillStyle) {
  PR_DRAWING(csHandleValid, csBrushValid);
  // fsSurface fills the connected area that has Color; fsBorder fills outwards until it meets
  // Color.
  ExtFloodFill(handle_, X, Y, ColorToRGB(Color), FillStyle == fsSurface ? FLOODFILLSURFACE : FLOODFILLBORDER);
}

// --- pictures ---

void TCanvas::Draw(Integer X, Integer Y, TGraphic* Graphic) {
  if (Graphic == nullptr || Graphic->Empty()) return;
  PR_DRAWING(csHandleValid);
  // A monochrome picture takes its two colours from the context's background and text colours, so
  // they are set from the brush and font without selecting either.
  SetBkColor(handle_, ColorToRGB(brush_->Color()));
  SetTextColor(handle_, ColorToRGB(font_->Color()));
  // The picture keeps its own size: 32 x 16 drawn at (10, 5) gets the rectangle 10, 5, 42, 21.
  Graphic->Draw(this, TRect{X, Y, X + Graphic->Width(), Y + Graphic->Height()});
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (Graphic == nullptr) return;
  PR_DRAWING(csHandleValid, csFontValid, csPenValid, csBrushValid);
  Graphic->Draw(this, Rect);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
  PR_DRAWING(csHandleValid, csFontValid, csBrushValid);
  // The source needs its brush state too, because its background colour decides which pixels turn
  // white when colour is copied to monochrome. No change events fire on the source canvas.
  Canvas->RequiredState({csHandleValid, csBrushValid});
  StretchBlt(handle_, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Canvas->handle_, Source.Left, Source.Top,
             Source.Width(), Source.Height(), DWORD(copyMode_));
}
