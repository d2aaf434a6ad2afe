/*
 * Stores a shape's kind, corner rounds, brush and pen, publishes them as properties, and extends
 * the base command's copying and comparing with them. The brush and pen are created with the
 * command and live as long as it does; setters copy into them.
 */
#include "report/output/draw_commands/rp_draw_shape.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/pen.h"

PR_PUBLISH(TrpDrawShape) {
  p.Property("DataType", &TrpDrawShape::DataType, &TrpDrawShape::SetDataType).Default(dtGraphic);
  p.Property("Brush", &TrpDrawShape::Brush, &TrpDrawShape::SetBrush);
  p.Property("Pen", &TrpDrawShape::Pen, &TrpDrawShape::SetPen);
  p.Property("ShapeType", &TrpDrawShape::ShapeType, &TrpDrawShape::SetShapeType).Default(stRectangle);
  p.Property("XCornerRound", &TrpDrawShape::XCornerRound, &TrpDrawShape::SetXCornerRound).Default(0);
  p.Property("YCornerRound", &TrpDrawShape::YCornerRound, &TrpDrawShape::SetYCornerRound).Default(0);
}

// Neither pointer is tested, so both pens must exist; the line and shape commands pass the ones
// they own.
bool SamePenLook(const TPen* A, const TPen* B) {
  return A->Color() == B->Color() && A->Style() == B->Style() && A->Width() == B->Width();
}

TrpDrawShape::TrpDrawShape(TComponent* AOwner)
    : TrpDrawCommand(AOwner), brush_(std::make_unique<TBrush>()), pen_(std::make_unique<TPen>()) {
  // Matches the default published for DataType above; the two should change together.
  SetDataType(dtGraphic);
}

TrpDrawShape::~TrpDrawShape() = default;

void TrpDrawShape::SetBrush(TBrush* Value) {
  // Null leaves the present brush in place.
  if (Value != nullptr) brush_->Assign(Value);
}

void TrpDrawShape::SetPen(TPen* Value) {
  if (Value != nullptr) pen_->Assign(Value);
}

void TrpDrawShape::Assign(TPersistent* Source) {
  TrpDrawCommand::Assign(Source);
  const auto* other = dynamic_cast<const TrpDrawShape*>(Source);
  // Another class of source, or the command itself, ends the copy after the base's part.
  if (other == nullptr || other == this) return;
  shapeType_ = other->shapeType_;
  xCornerRound_ = other->xCornerRound_;
  yCornerRound_ = other->yCornerRound_;
  brush_->Assign(other->brush_.get());
  pen_->Assign(other->pen_.get());
}

// The cast gives null for a command of another class, and the && chain tests that before it reads
// any shape field.
bool TrpDrawShape::IsEqual(const TrpDrawCommand* Other) const {
  const auto* other = dynamic_cast<const TrpDrawShape*>(Other);
  return TrpDrawCommand::IsEqual(Other) && other != nullptr && brush_->Color() == other->brush_->Color() &&
         brush_->Style() == other->brush_->Style() && SamePenLook(pen_.get(), other->pen_.get()) &&
         shapeType_ == other->shapeType_ && xCornerRound_ == other->xCornerRound_ &&
         yCornerRound_ == other->yCornerRound_;
}
