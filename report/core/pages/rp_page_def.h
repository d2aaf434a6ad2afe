// TrpPageDef: the geometry of a page, in thousandths of a millimetre: paper size and margins.
#pragma once

#include "platform/classes/components/persistent.h"
#include "platform/gdi/objects/geometry.h"

class TrpPageDef : public TPersistent {
  PR_CLASS(TrpPageDef, TPersistent)

 public:
  TrpPageDef() = default;
  // From another page definition all six values; any other source is refused (EConvertError).
  void Assign(TPersistent* Source) override;

  Integer mmHeight() const { return mmHeight_; }
  void SetmmHeight(Integer Value) { mmHeight_ = Value; }
  Integer mmWidth() const { return mmWidth_; }
  void SetmmWidth(Integer Value) { mmWidth_ = Value; }
  Integer mmMarginLeft() const { return mmMarginLeft_; }
  void SetmmMarginLeft(Integer Value) { mmMarginLeft_ = Value; }
  Integer mmMarginRight() const { return mmMarginRight_; }
  void SetmmMarginRight(Integer Value) { mmMarginRight_ = Value; }
  Integer mmMarginTop() const { return mmMarginTop_; }
  void SetmmMarginTop(Integer Value) { mmMarginTop_ = Value; }
  Integer mmMarginBottom() const { return mmMarginBottom_; }
  void SetmmMarginBottom(Integer Value) { mmMarginBottom_ = Value; }

  // The area within the margins: (left, top, width - right, height - bottom).
  TRect GetPrintableRect() const;
  // The width between the left and right margins.
  Integer GetPrintableWidth() const { return mmWidth_ - mmMarginLeft_ - mmMarginRight_; }
  // The height between the top and bottom margins.
  Integer GetPrintableHeight() const { return mmHeight_ - mmMarginTop_ - mmMarginBottom_; }
  // The paper's width and height in whole screen pixels (cut toward zero).
  Integer GetScreenPixelWidth() const;
  Integer GetScreenPixelHeight() const;
  bool IsEqual(const TrpPageDef& Other) const;

 private:
  Integer mmHeight_ = 0;
  Integer mmWidth_ = 0;
  Integer mmMarginLeft_ = 0;
  Integer mmMarginRight_ = 0;
  Integer mmMarginTop_ = 0;
  Integer mmMarginBottom_ = 0;
};
