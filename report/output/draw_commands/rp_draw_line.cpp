/*
 * Stores a line's edge, style, weight and a pen of its own, publishes them as properties, and
 * copies or compares them on top of what the base command does. Pens are copied by value, so two
 * commands don't share one.
 */
#include "report/output/draw_commands/rp_draw_line.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/pen.h"
#include "report/output/draw_commands/rp_draw_shape.h"

PR_PUBLISH(TrpDrawLine) {
  p.Property("DataType", &TrpDrawLine::DataType, &TrpDrawLine::SetDataType).Default(dtGraphic);
  p.Property("LinePosition", &TrpDrawLine::LinePosition, &TrpDrawLine::SetLinePosition).Default(lpTop);
  p.Property("LineStyle", &TrpDrawLine::LineStyle, &TrpDrawLine::SetLineStyle).Default(lsSingle);
  p.Property("Pen", &TrpDrawLine::Pen, &TrpDrawLine::SetPen);
  p.Property("Weight", &TrpDrawLine::Weight, &TrpDrawLine::SetWeight);
}

TrpDrawLine::TrpDrawLine(TComponent* AOwner) : TrpDrawCommand(AOwner), pen_(std::make_unique<TPen>()) {
  SetDataType(dtGraphic);
}

TrpDrawLine::~TrpDrawLine() = default;

void TrpDrawLine::SetPen(TPen* Value) {
  // Null is ignored, so pen_ is there for the command's whole life and the code below can use it
  // untested.
  if (Value != nullptr) pen_->Assign(Value);
}

void TrpDrawLine::Assign(TPersistent* Source) {
  TrpDrawCommand::Assign(Source);
  const auto* other = dynamic_cast<const TrpDrawLine*>(Source);
  if (other == nullptr || other == this) return;
  linePosition_ = other->linePosition_;
  lineStyle_ = other->lineStyle_;
  pen_->Assign(other->pen_.get());
  weight_ = other->weight_;
}

bool TrpDrawLine::IsEqual(const TrpDrawCommand* Other) const {
  const auto* other = dynamic_cast<const TrpDrawLine*>(Other);
  // The null test must stand before the member reads: a command of another class makes the cast
  // fail.
  return TrpDrawCommand::IsEqual(Other) && other != nullptr && linePosition_ == other->linePosition_ &&
         lineStyle_ == other->lineStyle_ && SamePenLook(pen_.get(), other->pen_.get());
}
