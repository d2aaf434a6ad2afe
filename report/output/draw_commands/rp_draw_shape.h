// TrpDrawShape: a rectangle, square, rounded shape, ellipse or circle filled with Brush and
// outlined with Pen; corner rounds in thousandths of a millimetre.
#pragma once

#include <memory>

#include "platform/ui/graphics/shape_types.h"
#include "report/core/pages/rp_draw_command.h"

class TBrush;
class TPen;

class TrpDrawShape : public TrpDrawCommand {
  PR_CLASS(TrpDrawShape, TrpDrawCommand)

 public:
  explicit TrpDrawShape(TComponent* AOwner);
  ~TrpDrawShape() override;
  void Assign(TPersistent* Source) override;
  // The base's, then brush colour and style, pen colour, style and width, kind and corner rounds.
  bool IsEqual(const TrpDrawCommand* Other) const override;

  TBrush* Brush() const { return brush_.get(); }
  void SetBrush(TBrush* Value);   // copies
  TPen* Pen() const { return pen_.get(); }
  void SetPen(TPen* Value);   // copies
  TShapeType ShapeType() const { return shapeType_; }
  void SetShapeType(TShapeType Value) { shapeType_ = Value; }
  Integer XCornerRound() const { return xCornerRound_; }
  void SetXCornerRound(Integer Value) { xCornerRound_ = Value; }
  Integer YCornerRound() const { return yCornerRound_; }
  void SetYCornerRound(Integer Value) { yCornerRound_ = Value; }

 private:
  std::unique_ptr<TBrush> brush_;
  std::unique_ptr<TPen> pen_;
  TShapeType shapeType_ = stRectangle;
  Integer xCornerRound_ = 0;
  Integer yCornerRound_ = 0;
};

// Pens that draw alike: colour, style and width.
bool SamePenLook(const TPen* A, const TPen* B);
