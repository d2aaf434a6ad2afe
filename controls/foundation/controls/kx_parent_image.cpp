/*
 * Draws what a control's parent would show beneath it into the control's own canvas. The parent is
 * asked to erase and paint itself through ordinary window messages, with the canvas's origin
 * shifted so that the wanted part lands at (0, 0). Windowed siblings are painted the same way by
 * recursion, each level saving and restoring the canvas state, so shifts add up going down and
 * vanish coming back. A themed shortcut replaces all this when the visual-style library is bound
 * and the parent is not double-buffered.
 */
#include "controls/foundation/controls/kx_parent_image.h"

#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/messages/message_ids.h"

namespace {

// Keeps a control marked csPaintCopy and the canvas's context saved for its painting; both are
// undone when the painting ends, however it ends.
class PaintCopyScope {
 public:
  PaintCopyScope(TWinControl* Control, TkxCanvas* Canvas) : control_(Control), canvas_(Canvas) {
    canvas_->PushSavedDC();
  }
  ~PaintCopyScope() {
    if (marked_) control_->SetControlState(control_->ControlState() - TControlState{csPaintCopy});
    canvas_->PopSavedDC();
  }
  PaintCopyScope(const PaintCopyScope&) = delete;
  PaintCopyScope& operator=(const PaintCopyScope&) = delete;

  // Separate from the constructor so that a control whose area turns out to be clipped away never
  // gets the flag; the destructor then leaves its state alone.
  void Mark() {
    control_->SetControlState(control_->ControlState() + TControlState{csPaintCopy});
    marked_ = true;
  }

 private:
  TWinControl* control_;
  TkxCanvas* canvas_;
  bool marked_ = false;
};

void ShiftDrawing(TkxCanvas* Canvas, Integer DX, Integer DY) {
  const TPoint origin = Canvas->GetWindowOrg();
  // Lowering the window origin moves the output the other way: from origin 0, a DX of -30 makes
  // the origin 30, and what is drawn at x = 30 lands at 0.
  Canvas->SetWindowOrg({origin.X - DX, origin.Y - DY});
}

// Paints Control so that what it draws at (x, y) lands at (x + DX, y + DY), then (with windowed
// siblings) its visible windowed children below PaintedOver.
void PaintControlImage(TWinControl* Control, Integer DX, Integer DY, const TRect& R, TControl* PaintedOver,
                       bool WithWindowedSiblings, TkxCanvas* Canvas) {
  PaintCopyScope scope(Control, Canvas);
  ShiftDrawing(Canvas, DX, DY);
  const HDC dc = Canvas->GetHandle();
  // R is in Control's own coordinates, so the test is right only after the shift. Returning here
  // skips the children too, and the scope still restores the canvas.
  if (!RectVisible(dc, &R)) return;
  scope.Mark();
  // The immediate parent is seen from inside its client area, so its border is left out; siblings
  // and their children are drawn with theirs.
  if (Control != PaintedOver->Parent()) Control->PaintBorderTo(dc);
  {
    const TCanvasLockGuard lock(Canvas->Canvas());
    Control->Perform(WM_ERASEBKGND, WPARAM(dc), LPARAM(dc));
    Control->Perform(WM_PAINT, WPARAM(dc), 0);
  }
  if (!WithWindowedSiblings) return;
  for (Integer i = 0; i < Control->ControlCount(); ++i) {
    TControl* child = Control->Controls(i);
    // Children from PaintedOver onward lie above it. Inside a sibling this never matches, so all
    // its visible windowed children are painted.
    if (child == PaintedOver) break;
    auto* windowed = dynamic_cast<TWinControl*>(child);
    if (windowed != nullptr && windowed->Visible())
      PaintControlImage(windowed, windowed->Left(), windowed->Top(), TRect{0, 0, windowed->Width(), windowed->Height()},
                        PaintedOver, WithWindowedSiblings, Canvas);
  }
}

}  // namespace

void PaintParentBackground(TWinControl* Control, TkxCanvas* Canvas, const TRect& R) {
  TWinControl* parent = Control->Parent();
  // A control without a parent takes the themed path when the library is bound; otherwise
  // DrawParentImage returns at once for it.
  if ((parent != nullptr && parent->DoubleBuffered()) || !kdUxTheme::IsVisualStyleLibraryBound())
    DrawParentImage(Control, Canvas, R, false);
  else
    kdUxTheme::DrawThemeParentBackground(Control->Handle(), Canvas->GetHandle(), &R);
}

void DrawParentImage(TControl* Control, TkxCanvas* Canvas, const TRect& R, bool WithWindowedSiblings) {
  TWinControl* parent = Control->Parent();
  if (parent == nullptr) return;
  // R moved into the parent's coordinates. For a control at (30, 20) and R = (0, 0, 50, 10), r is
  // (30, 20, 80, 30), and the shift of (-30, -20) brings the parent's (30, 20) to the canvas's (0,
  // 0).
  const TRect r{R.Left + Control->Left(), R.Top + Control->Top(), R.Right + Control->Left(),
                R.Bottom + Control->Top()};
  PaintControlImage(parent, -r.Left, -r.Top, r, Control, WithWindowedSiblings, Canvas);
}
