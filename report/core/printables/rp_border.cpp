#include "report/core/printables/rp_border.h"

#include <algorithm>

#include "platform/classes/publisher.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/types/rp_units.h"

PR_PUBLISH(TrpBorder) {
  p.Property("BorderPositions", &TrpBorder::BorderPositions, &TrpBorder::SetBorderPositions).NoDefault();
  p.Property("Color", &TrpBorder::Color, &TrpBorder::SetColor).Type(ColorTypeInfo()).NoDefault();
  p.Property("Style", &TrpBorder::Style, &TrpBorder::SetStyle).NoDefault();
  p.Property("Visible", &TrpBorder::Visible, &TrpBorder::SetVisible).NoDefault();
  p.Property("Weight", &TrpBorder::Weight, &TrpBorder::SetWeight);
}

TrpBorder::TrpBorder(TrpCommunicator* Owner) : owner_(Owner) {}

void TrpBorder::Assign(TPersistent* Source) {
  const auto* other = dynamic_cast<const TrpBorder*>(Source);
  if (other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  SetBorderPositions(other->borderPositions_);
  SetColor(other->color_);
  SetStyle(other->style_);
  SetVisible(other->visible_);
  SetWeight(other->weight_);
}

void TrpBorder::PropertyChanging(const char* Name) {
  if (owner_ != nullptr) owner_->PropertyChanging(Name);
}

void TrpBorder::SetBorderPositions(TrpBorderPositions Value) {
  PropertyChanging("Border.Positions");
  visible_ = !Value.Empty();
  borderPositions_ = Value;
  OnChange(this);
}

void TrpBorder::SetColor(TColor Value) {
  PropertyChanging("Border.Color");
  color_ = Value;
  OnChange(this);
}

void TrpBorder::SetStyle(TPenStyle Value) {
  PropertyChanging("Border.Style");
  style_ = Value;
  OnChange(this);
}

void TrpBorder::SetVisible(bool Value) {
  PropertyChanging("Border.Visible");
  visible_ = Value;
  OnChange(this);
}

void TrpBorder::SetWeight(float Value) {
  PropertyChanging("Border.Weight");
  weight_ = Value;
  OnChange(this);
}

Integer TrpBorder::GetMMWeight() const {
  return ToMMThousandths(static_cast<float>(weight_ / 72.0), utInches, 0, nullptr);
}

Integer TrpBorder::GetScreenLineWidth() const {
  return std::max(1, TruncToInteger(ScreenPixelsPerInch() * static_cast<double>(weight_) / 72));
}
