/*
 * Holds a private copy of a picture with its placement flags, and lends devices a bitmap of it on
 * demand. SetPicture is the way in for a new picture, also from Assign, and it drops the bitmap
 * that GetBitmap made from the previous one.
 */
#include "report/output/draw_commands/rp_draw_image.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/metafile.h"
#include "platform/ui/pictures/picture.h"

PR_PUBLISH(TrpDrawImage) {
  p.Property("DataType", &TrpDrawImage::DataType, &TrpDrawImage::SetDataType).Default(dtGraphic);
  p.Property("Center", &TrpDrawImage::Center, &TrpDrawImage::SetCenter).Default(false);
  p.Property("MaintainAspectRatio", &TrpDrawImage::MaintainAspectRatio, &TrpDrawImage::SetMaintainAspectRatio)
      .Default(false);
  p.Property("Picture", &TrpDrawImage::Picture, &TrpDrawImage::SetPicture);
  p.Property("Scale", &TrpDrawImage::Scale, &TrpDrawImage::SetScale).Default(false);
  p.Property("Stretch", &TrpDrawImage::Stretch, &TrpDrawImage::SetStretch).Default(false);
  p.Property("Transparent", &TrpDrawImage::Transparent, &TrpDrawImage::SetTransparent).Default(false);
  p.Property("DirectDraw", &TrpDrawImage::DirectDraw, &TrpDrawImage::SetDirectDraw).Default(false);
  p.Property("ImageName", &TrpDrawImage::ImageName, &TrpDrawImage::SetImageName);
}

TrpDrawImage::TrpDrawImage(TComponent* AOwner) : TrpDrawCommand(AOwner), picture_(std::make_unique<TPicture>()) {
  SetDataType(dtGraphic);
}

TrpDrawImage::~TrpDrawImage() = default;

void TrpDrawImage::SetPicture(TPicture* Value) {
  // The kept bitmap shows the old picture, so it must go before the new one arrives; otherwise
  // GetBitmap would go on answering it.
  bitmap_.reset();
  if (Value == nullptr) picture_->SetGraphic(nullptr);
  else picture_->Assign(Value);
  if (auto* bitmap = dynamic_cast<TBitmap*>(picture_->Graphic())) bitmap->SetHandleType(bmDIB);
}

void TrpDrawImage::Assign(TPersistent* Source) {
  TrpDrawCommand::Assign(Source);
  const auto* other = dynamic_cast<const TrpDrawImage*>(Source);
  // A source of another class has given its base fields by now, and nothing more is taken from it.
  if (other == nullptr || other == this) return;
  center_ = other->center_;
  directDraw_ = other->directDraw_;
  maintainAspectRatio_ = other->maintainAspectRatio_;
  scale_ = other->scale_;
  stretch_ = other->stretch_;
  transparent_ = other->transparent_;
  imageName_ = other->imageName_;
  // Going through SetPicture copies the graphic, clears the kept bitmap and applies the DIB
  // conversion here too.
  SetPicture(other->picture_.get());
}

// The pointer stays owned by the picture or by this command, so the caller must not free it, nor
// use it after the next SetPicture.
TBitmap* TrpDrawImage::GetBitmap() {
  TGraphic* graphic = picture_->Graphic();
  if (graphic == nullptr || graphic->Empty() || dynamic_cast<TMetafile*>(graphic) != nullptr) return nullptr;
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) return bitmap;
  if (bitmap_ != nullptr) return bitmap_.get();
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetHandleType(bmDIB);
  bitmap->SetSize(graphic->Width(), graphic->Height());
  try {
    bitmap->Canvas()->Draw(0, 0, graphic);
  } catch (const Exception&) {
    // Second try for a graphic that fails in Draw: stretching to its own size asks for the same
    // result by another call.
    try {
      bitmap->Canvas()->StretchDraw(TRect{0, 0, graphic->Width(), graphic->Height()}, graphic);
    } catch (const Exception&) {
      return nullptr;
    }
  }
  // Kept only once drawing has worked, so a failed attempt leaves nothing half-drawn behind.
  bitmap_ = std::move(bitmap);
  return bitmap_.get();
}
