/*
 * Fills its client area with one colour asked from the current painter, and repaints when its own
 * look-and-feel reports a change.
 */
#include "controls/foundation/controls/kx_size_grip.h"

#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/foundation/looks/kx_painter.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"

PR_IMPLEMENT_CLASS(TkxSizeGrip)

TkxSizeGrip::TkxSizeGrip(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clBtnFace);
  TControlStyle style = ControlStyle();
  style.Include(csNoDesignVisible);
  SetControlStyle(style);
  lookAndFeel_ = std::make_unique<TkxLookAndFeel>(this);
  lookAndFeel_->OnChanged = [this](TkxLookAndFeel*, TkxLookAndFeelValues) { Invalidate(); };
}

// Defined here because the header only forward-declares TkxLookAndFeel, and unique_ptr needs the
// complete type to delete it.
TkxSizeGrip::~TkxSizeGrip() = default;

void TkxSizeGrip::Paint() {
  // Read anew at each paint, so Invalidate is enough after a look change.
  Canvas()->Brush()->SetColor(lookAndFeel_->GetPainterClass()->GetSizeGripAreaColor());
  Canvas()->FillRect(ClientRect());
}
