// TrpBorder: the border a printable draws around itself: which sides, colour, pen style,
// visibility and line weight in points (1/72 inch).
//
// Every write fires OnChange (whether or not the value changed) after announcing the owner's
// sub-property as about to change ("Border.Color", ...) to the owner's design notifier.  Choosing
// sides makes the border visible exactly when some side is chosen.
#pragma once

#include "platform/classes/components/event.h"
#include "platform/classes/components/persistent.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/pen.h"
#include "report/core/types/rp_types.h"

class TCanvas;
class TrpCommunicator;

class TrpBorder : public TPersistent {
  PR_CLASS(TrpBorder, TPersistent)

 public:
  using TCreateArg = TrpCommunicator*;
  // Owner: the object that carries the border (nil for a draw command's copy).
  explicit TrpBorder(TrpCommunicator* Owner);

  // From another border: every value through its setter.
  void Assign(TPersistent* Source) override;

  TrpBorderPositions BorderPositions() const { return borderPositions_; }
  void SetBorderPositions(TrpBorderPositions Value);
  TColor Color() const { return color_; }
  void SetColor(TColor Value);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle Value);
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);
  float Weight() const { return weight_; }
  void SetWeight(float Value);
  // The weight in thousandths of a millimetre.
  Integer GetMMWeight() const;
  // The weight in whole screen pixels, at least 1.
  Integer GetScreenLineWidth() const;

  // The origin of text drawn at (X, Y) turned by Angle degrees, moved off the border lines at the
  // text's start: by the weight in the printer's pixels when Printer is a printer (rounded), else
  // in screen pixels (GetScreenLineWidth).
  static TPoint AdjustTextOrigin(const TrpBorder* Border, Integer Angle, Integer X, Integer Y, TObject* Printer);
  // Each chosen side as a band of one-pixel lines growing inward from Rect's edge, as many as the
  // weight covers at the canvas's resolution (rounded, at least 1).
  static void DrawBorder(TCanvas* Canvas, const TRect& Rect, const TrpBorder* Border);

  TNotifyEvent OnChange;

 private:
  void PropertyChanging(const char* Name);

  TrpCommunicator* owner_;
  TrpBorderPositions borderPositions_;
  TColor color_ = 0;
  TPenStyle style_ = psSolid;
  bool visible_ = false;
  float weight_ = 0;
};
