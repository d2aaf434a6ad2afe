/*
 * Publishes, copies and compares the six lengths of a page, and works out the printable rectangle
 * and the screen pixel size from them anew on each call.
 */
#include "report/core/pages/rp_page_def.h"

#include "platform/classes/type_info/publisher.h"
#include "report/core/types/rp_units.h"

PR_PUBLISH(TrpPageDef) {
  p.Property("mmHeight", &TrpPageDef::mmHeight, &TrpPageDef::SetmmHeight);
  p.Property("mmWidth", &TrpPageDef::mmWidth, &TrpPageDef::SetmmWidth);
  p.Property("mmMarginLeft", &TrpPageDef::mmMarginLeft, &TrpPageDef::SetmmMarginLeft);
  p.Property("mmMarginRight", &TrpPageDef::mmMarginRight, &TrpPageDef::SetmmMarginRight);
  p.Property("mmMarginTop", &TrpPageDef::mmMarginTop, &TrpPageDef::SetmmMarginTop);
  p.Property("mmMarginBottom", &TrpPageDef::mmMarginBottom, &TrpPageDef::SetmmMarginBottom);
}

// A source of another class is handed to the base before any value here has changed.
void TrpPageDef::Assign(TPersistent* Source) {
  const auto* other = dynamic_cast<const TrpPageDef*>(Source);
  if (other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  mmHeight_ = other->mmHeight_;
  mmWidth_ = other->mmWidth_;
  mmMarginLeft_ = other->mmMarginLeft_;
  mmMarginRight_ = other->mmMarginRight_;
  mmMarginTop_ = other->mmMarginTop_;
  mmMarginBottom_ = other->mmMarginBottom_;
}

// Compares exactly: a difference of one thousandth of a millimetre makes two definitions unequal.
bool TrpPageDef::IsEqual(const TrpPageDef& Other) const {
  return mmHeight_ == Other.mmHeight_ && mmWidth_ == Other.mmWidth_ && mmMarginLeft_ == Other.mmMarginLeft_ &&
         mmMarginRight_ == Other.mmMarginRight_ && mmMarginTop_ == Other.mmMarginTop_ &&
         mmMarginBottom_ == Other.mmMarginBottom_;
}

// Right and bottom are positions measured from the paper's top-left corner, not sizes. Paper
// 210000 wide and 297000 high with margins of 10000 gives (10000, 10000, 200000, 287000).
TRect TrpPageDef::GetPrintableRect() const {
  return TRect{mmMarginLeft_, mmMarginTop_, mmWidth_ - mmMarginRight_, mmHeight_ - mmMarginBottom_};
}

Integer TrpPageDef::GetScreenPixelWidth() const {
  return TruncToInteger(FromMMThousandths(mmWidth_, utScreenPixels, 0, nullptr));
}

Integer TrpPageDef::GetScreenPixelHeight() const {
  return TruncToInteger(FromMMThousandths(mmHeight_, utScreenPixels, 1, nullptr));
}
