/*
 * Places and draws a picture inside a graphic control and decides whether the control may claim to
 * hide what lies behind it. Changes to the picture arrive through its OnChange event, and the
 * setters for placement and transparency call the same handler, PictureChanged, which refits the
 * bounds, recomputes csOpaque and asks for a repaint. Paint and PictureChanged both take the
 * placement from DestRect, so the opacity decision matches what is drawn. The drawing_ flag links
 * the two: a change reported while Paint runs does not invalidate the control again.
 */
#include "platform/ui/standard_controls/image.h"

#include "platform/core/runtime/exceptions.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/pictures/icon.h"
#include "platform/ui/pictures/picture.h"

PR_PUBLISH(TImage) {
  PublishAlign(p);
  PublishAnchors(p);
  PublishAutoSize(p);
  p.Property("Center", &TImage::Center, &TImage::SetCenter).Default(false);
  PublishConstraints(p);
  PublishDragging(p);
  PublishEnabled(p);
  p.Property("IncrementalDisplay", &TImage::IncrementalDisplay, &TImage::SetIncrementalDisplay).Default(false);
  PublishParentShowHint(p);
  p.Property("Picture", &TImage::Picture, &TImage::SetPicture);
  PublishPopupMenu(p);
  p.Property("Proportional", &TImage::Proportional, &TImage::SetProportional).Default(false);
  PublishShowHint(p);
  p.Property("Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false);
  p.Property("Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(false);
  PublishVisible(p);
  PublishClickEvents(p);
  PublishDragEvents(p);
  PublishMouseEvents(p);
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), picture_(std::make_unique<TPicture>()) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  // SetPicture assigns into this same TPicture and never replaces it, so this one binding serves
  // for the control's whole life.
  picture_->OnChange.Bind(this, &TImage::PictureChanged);
  SetBounds(Left(), Top(), 105, 105);
}

TImage::~TImage() = default;

void TImage::SetPicture(TPicture* Value) { picture_->Assign(Value); }

void TImage::SetCenter(bool Value) {
  if (center_ == Value) return;
  center_ = Value;
  PictureChanged(this);
}

void TImage::SetStretch(bool Value) {
  if (stretch_ == Value) return;
  stretch_ = Value;
  PictureChanged(this);
}

void TImage::SetProportional(bool Value) {
  if (proportional_ == Value) return;
  proportional_ = Value;
  PictureChanged(this);
}

void TImage::SetTransparent(bool Value) {
  if (transparent_ == Value) return;
  transparent_ = Value;
  PictureChanged(this);
}

// A picture without a graphic is first asked for its bitmap, sized to the control. The graphic is
// then looked up again, so an icon or other kind ends in the exception.
TCanvas* TImage::Canvas() {
  if (picture_->Graphic() == nullptr) {
    auto* bitmap = picture_->Bitmap();
    bitmap->SetSize(Width(), Height());
  }
  auto* bitmap = dynamic_cast<TBitmap*>(picture_->Graphic());
  if (bitmap == nullptr) throw EInvalidOperation("Can only modify an image if it contains a bitmap");
  return bitmap->Canvas();
}

TRect TImage::DestRect() {
  Integer w = picture_->Width(), h = picture_->Height();
  const Integer cw = ClientWidth(), ch = ClientHeight();
  if (stretch_ || (proportional_ && (w > cw || h > ch))) {
    if (proportional_ && w > 0 && h > 0) {
      // A 200 by 100 picture in a 105 by 105 area has aspect 2 and becomes 105 by 52. In a 105 by
      // 40 area that height is too much, so the height leads instead and gives 80 by 40.
      const double aspect = double(w) / double(h);
      if (w > h) {
        w = cw;
        h = Integer(cw / aspect);
        if (h > ch) {
          h = ch;
          w = Integer(ch * aspect);
        }
      } else {
        h = ch;
        w = Integer(ch * aspect);
        if (w > cw) {
          w = cw;
          h = Integer(cw / aspect);
        }
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  TRect result{0, 0, w, h};
  // The offset is negative when the picture is larger than the area: 200 wide in 105 starts at
  // -47, which shows its middle.
  if (center_) OffsetRect(&result, (cw - w) / 2, (ch - h) / 2);
  return result;
}

void TImage::Paint() {
  // The class's own Canvas hides the inherited one and belongs to the picture, so the control's
  // drawing surface has to be named through the base.
  TCanvas* canvas = TGraphicControl::Canvas();
  if (ComponentState().Contains(csDesigning)) {
    canvas->Pen()->SetStyle(psDash);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(0, 0, Width(), Height());
  }
  // The old value is put back rather than false, so a nested Paint leaves the flag set for the
  // outer one.
  const bool saved = drawing_;
  drawing_ = true;
  canvas->StretchDraw(DestRect(), picture_->Graphic());
  drawing_ = saved;
}

bool TImage::CanAutoSize(Integer& NewWidth, Integer& NewHeight) {
  if (picture_->Width() > 0 && picture_->Height() > 0) {
    // A side that the alignment dictates keeps the proposed size: the width for top and bottom,
    // the height for left and right. An empty picture changes neither.
    if (Align() != alTop && Align() != alBottom) NewWidth = picture_->Width();
    if (Align() != alLeft && Align() != alRight) NewHeight = picture_->Height();
  }
  return true;
}

void TImage::PictureChanged(TObject*) {
  // The bounds come first, because DestRect and the cover test below depend on the new size.
  if (AutoSize() && picture_->Width() > 0 && picture_->Height() > 0)
    SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
  TGraphic* graphic = picture_->Graphic();
  bool opaque = false;
  if (graphic != nullptr) {
    if (dynamic_cast<TIcon*>(graphic) == nullptr) graphic->SetTransparent(transparent_);
    const TRect dest = DestRect();
    // The picture has to reach all four edges. One scaled to 105 by 52 in a 105 by 105 control
    // leaves a strip below it that the parent must paint.
    opaque = !graphic->Transparent() && dest.Left <= 0 && dest.Top <= 0 && dest.Right >= Width() &&
             dest.Bottom >= Height();
  }
  if (opaque) SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
  else SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
  if (!drawing_) Invalidate();
}
