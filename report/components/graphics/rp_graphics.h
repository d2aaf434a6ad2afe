// The graphic components of a band: TrpShape (a rectangle, square, rounded shape, ellipse or
// circle filled with Brush and outlined with Pen) and TrpLine (one or two lines of Weight points
// along one edge of its box).  Both follow the component base's generation and fill a TrpDrawShape
// or TrpDrawLine, which the devices render.
//
// A shape's box is worked out in screen pixels (half the pen width in from each side, squared and
// centred for the square kinds, corners rounded by a quarter of the smaller side) and then
// converted to thousandths of a millimetre.  A line's Weight and its pen width follow each other:
// setting Weight makes the pen Round(Weight x pixels-per-inch / 72) pixels wide, and a pen width
// set otherwise gives Weight = width / pixels-per-inch x 72.
//
// A pen width read from a template goes through the length check (rp_reader_utils.h): one no page
// can hold is refused, naming Pen.Width and its line.  The box's sums are worked out in 64 bits
// and saturated, so a pen set wider in code never wraps the shape round onto the page.
#pragma once

#include <memory>

#include "platform/ui/graphics/shape_types.h"
#include "report/text/rp_custom_text.h"

class TBrush;
class TPen;

class TrpCustomGraphic : public TrpCustomComponent {
  PR_CLASS(TrpCustomGraphic, TrpCustomComponent)

 public:
  explicit TrpCustomGraphic(TComponent* AOwner);
  ~TrpCustomGraphic() override;

  // Virtual operations, in the order of the class's slots.
  virtual void SetBrush(TBrush* Value);   // copies
  virtual void SetPen(TPen* Value);       // copies
  // Outside reading and loading: the design control is redrawn, the change told, the report reset.
  virtual void GraphicChanged();

  TBrush* Brush() const { return brush_.get(); }
  TPen* Pen() const { return pen_.get(); }

  // The brush colour, transparent when the brush is clear; the pen's likewise.
  void GetFillColor(TColor& Color, bool& Transparent) const override;
  void GetLineColor(TColor& Color, bool& Transparent) const override;
  void SetFillColor(TColor Color, bool Transparent) override;
  // Transparent for the pen: set through SetLineColorOf.
  void SetLineColor(TColor Color) override { SetLineColorOf(Color, false); }
  void SetLineColorOf(TColor Color, bool Transparent);
  void SetLineWidth(Integer Value) override;
  bool HasLineColor() const override { return false; }

 private:
  void PenChanged();

  std::unique_ptr<TBrush> brush_;
  std::unique_ptr<TPen> pen_;
};

class TrpShape : public TrpCustomGraphic {
  PR_CLASS(TrpShape, TrpCustomGraphic)

 public:
  explicit TrpShape(TComponent* AOwner);

  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType Value);

  // Also Transparent follows the brush: on for a clear brush, off otherwise.
  void GraphicChanged() override;
  std::string GetDefaultPropHint() override;
  // The six shape names, in the order of TShapeType.
  void GetDefaultPropValues(TStrings* Strings) override;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;

 private:
  TShapeType shape_ = stRectangle;
};

class TrpLine : public TrpCustomGraphic {
  PR_CLASS(TrpLine, TrpCustomGraphic)

 public:
  explicit TrpLine(TComponent* AOwner);

  TrpLinePositionType Position() const { return position_; }
  void SetPosition(TrpLinePositionType Value);
  TrpLineStyleType Style() const { return style_; }
  void SetStyle(TrpLineStyleType Value);
  // Points.
  float Weight() const { return weight_; }
  void SetWeight(float Value);

  void GraphicChanged() override;
  bool HasFillColor() const override { return false; }
  std::string GetDefaultPropHint() override;
  // Top, bottom, left and right.
  void GetDefaultPropValues(TStrings* Strings) override;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;
  // Streams older than version 3000 derive Weight from the pen width.
  void ConvertVersion(Integer Version) override;

 private:
  void DeriveWeight();

  Integer weightPenWidth_ = 0;
  TrpLinePositionType position_ = lpTop;
  bool applyingWeight_ = false;
  TrpLineStyleType style_ = lsSingle;
  float weight_ = 0.75f;
};

// The draw command's box of a shape: sides in screen pixels before conversion.
struct TrpShapeBox {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;
  Integer CornerRound = 0;
};
// The box of a Shape of W x H screen pixels with a pen PenWidth pixels wide.
TrpShapeBox ShapeBoxOf(TShapeType Shape, Integer W, Integer H, Integer PenWidth);
