/*
 * Draws the two graphic components of a report, a shape and a line, by copying their brush, pen
 * and geometry into a draw command. The shared base owns the brush and pen, and their change
 * callbacks lead to GraphicChanged, which refreshes the designer and resets the report. Shape and
 * line each extend that step: the shape keeps its transparency in step with the brush, the line
 * keeps its weight in points in step with the pen's width in pixels. PropertiesToDrawCommand then
 * hands over the state, with positions in thousandths of a millimetre.
 */
#include "report/components/graphics/rp_graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/pen.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/printables/rp_printable_publishing.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_reader_utils.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_draw_line.h"
#include "report/output/draw_commands/rp_draw_shape.h"

PR_IMPLEMENT_CLASS(TrpCustomGraphic)

PR_PUBLISH(TrpShape) {
  PublishPlacementSettings(p);
  p.Property("Brush", &TrpShape::Brush, &TrpShape::SetBrush);
  p.Property("Pen", &TrpShape::Pen, &TrpShape::SetPen);
  p.Property("Shape", &TrpShape::Shape, &TrpShape::SetShape).Default(stRectangle);
  p.Property("Visible", &TrpShape::Visible, &TrpShape::SetVisible).Default(true);
}

PR_PUBLISH(TrpLine) {
  PublishPlacementSettings(p);
  p.Property("Brush", &TrpLine::Brush, &TrpLine::SetBrush);
  p.Property("Pen", &TrpLine::Pen, &TrpLine::SetPen);
  p.Property("Position", &TrpLine::Position, &TrpLine::SetPosition).Default(lpTop);
  p.Property("Style", &TrpLine::Style, &TrpLine::SetStyle).Default(lsSingle);
  p.Property("Visible", &TrpLine::Visible, &TrpLine::SetVisible).Default(true);
  p.Property("Weight", &TrpLine::Weight, &TrpLine::SetWeight);
}

namespace {

constexpr Integer kGraphicDefaultSize = 50;
constexpr Integer kLineDefaultHeight = 15;
constexpr float kPointsPerInch = 72;
constexpr float kMaxLineWeight = 10000;   // points: far beyond any page
constexpr Integer kShapeHintMessage = 118;
constexpr Integer kShapeNamesMessage = 318;
constexpr Integer kLineHintMessage = 117;
// These ids are not consecutive, so they are listed here, while the shape names count up from a
// single id.
constexpr Integer kLineNameMessages[] = {182, 325, 181, 327};
constexpr Integer kLineWeightVersion = 3000;

Integer GraphicPixelsToMM(Integer Pixels, Integer Axis) {
  return ToMMThousandths(static_cast<float>(Pixels), utScreenPixels, Axis, nullptr);
}

}  // namespace

// --- TrpCustomGraphic -----------------------------------------------------------------------------

TrpCustomGraphic::TrpCustomGraphic(TComponent* AOwner)
    : TrpCustomComponent(AOwner), brush_(std::make_unique<TBrush>()), pen_(std::make_unique<TPen>()) {
  brush_->OnChange = [this](TObject*) { GraphicChanged(); };
  pen_->OnChange = [this](TObject*) { PenChanged(); };
  SetSpBounds(0, 0, kGraphicDefaultSize, kGraphicDefaultSize);
}

TrpCustomGraphic::~TrpCustomGraphic() {
  // The callbacks capture this, so they are detached before the brush and pen are destroyed and
  // can no longer reach an object being torn down.
  brush_->OnChange = nullptr;
  pen_->OnChange = nullptr;
}

void TrpCustomGraphic::SetBrush(TBrush* Value) {
  brush_->Assign(Value);
  GraphicChanged();
}

void TrpCustomGraphic::SetPen(TPen* Value) {
  pen_->Assign(Value);
  GraphicChanged();
}

// While the component is read, the pen's width is a value of the template.
void TrpCustomGraphic::PenChanged() {
  if (IsReadingOrLoading()) TrpHReaderUtils::CheckScreenPixels(pen_->Width());
  GraphicChanged();
}

// While the component is read, nothing is refreshed or reset. The overrides in shape and line do
// their own work before calling this, so transparency and weight follow the brush and pen during
// reading too.
void TrpCustomGraphic::GraphicChanged() {
  if (IsReadingOrLoading()) return;
  InvalidateDesignControl();
  Change();
  ResetReport();
}

void TrpCustomGraphic::GetFillColor(TColor& Color, bool& Transparent) const {
  Color = brush_->Color();
  Transparent = brush_->Style() == bsClear;
}

void TrpCustomGraphic::GetLineColor(TColor& Color, bool& Transparent) const {
  Color = pen_->Color();
  Transparent = pen_->Style() == psClear;
}

// A transparent fill leaves the brush's colour as it was. The style changes only when it crosses
// between clear and not clear: a patterned brush asked to be opaque keeps its pattern, and a clear
// one becomes solid. PropertyChanging has to come before each change it announces.
void TrpCustomGraphic::SetFillColor(TColor Color, bool Transparent) {
  if (!Transparent && Color != brush_->Color()) {
    PropertyChanging("Brush.Color");
    brush_->SetColor(Color);
    Change();
  }
  if (Transparent != (brush_->Style() == bsClear)) {
    PropertyChanging("Brush.Style");
    brush_->SetStyle(Transparent ? bsClear : bsSolid);
    Change();
  }
  GraphicChanged();
}

void TrpCustomGraphic::SetLineColorOf(TColor Color, bool Transparent) {
  if (!Transparent && Color != pen_->Color()) {
    PropertyChanging("Pen.Color");
    pen_->SetColor(Color);
    Change();
  }
  if (Transparent != (pen_->Style() == psClear)) {
    PropertyChanging("Pen.Style");
    pen_->SetStyle(Transparent ? psClear : psSolid);
    Change();
  }
  GraphicChanged();
}

// Value is in screen pixels. On a line, the GraphicChanged step also derives a new weight from it.
void TrpCustomGraphic::SetLineWidth(Integer Value) {
  pen_->SetWidth(Value);
  GraphicChanged();
}

// --- TrpShape -------------------------------------------------------------------------------------

TrpShapeBox ShapeBoxOf(TShapeType Shape, Integer W, Integer H, Integer PenWidth) {
  TrpShapeBox box;
  const Integer half = PenWidth / 2;
  box.Left = box.Top = half;
  box.Right = W - half;
  box.Bottom = H - half;
  const Integer side = std::min(W, H);
  if (Shape == stSquare || Shape == stRoundSquare || Shape == stCircle) {
    box.Left += (W - side) / 2;
    box.Right -= (W - side) / 2;
    box.Top += (H - side) / 2;
    box.Bottom -= (H - side) / 2;
  }
  box.CornerRound = side / 4;
  return box;
}

TrpShape::TrpShape(TComponent* AOwner) : TrpCustomGraphic(AOwner) {
  // PropertiesToDrawCommand casts its argument to this class without checking, so the two must
  // change together.
  SetDrawCommandClass(TrpDrawShape::StaticClass());
  SetDefaultPropName("Shape");
}

void TrpShape::SetShape(TShapeType Value) {
  PropertyChanging("Shape");
  shape_ = Value;
  GraphicChanged();
}

void TrpShape::GraphicChanged() {
  // Runs before the base step, which returns early during reading, so a brush read from a template
  // still sets the transparency.
  const bool clear = Brush()->Style() == bsClear;
  if (Transparent() != clear) SetTransparent(clear);
  TrpCustomGraphic::GraphicChanged();
}

std::string TrpShape::GetDefaultPropHint() { return LoadMessageText(kShapeHintMessage); }

void TrpShape::GetDefaultPropValues(TStrings* Strings) {
  // The texts must be numbered consecutively in the order of TShapeType, with stCircle as the last
  // one offered.
  for (Integer i = 0; i <= stCircle; ++i) Strings->Add(LoadMessageText(kShapeNamesMessage + i));
}

void TrpShape::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpCustomGraphic::PropertiesToDrawCommand(DrawCommand);
  auto* command = static_cast<TrpDrawShape*>(DrawCommand);
  const TRect& print = PrintRect();
  const bool printing = IsPrinting();
  const auto pixels = [](Int64 Length, Integer Axis) {
    return UnitsToScreenPixels(static_cast<float>(Length), utMMThousandths, Axis, nullptr);
  };
  // The pen's width is in pixels, so the box is worked out in pixels and converted back
  // afterwards. When printing, the size comes from the print rectangle, otherwise from the
  // component's own size. The subtraction is done in Int64 because the difference of two Integers
  // may overflow.
  const Integer w = printing ? pixels(Int64{print.Right} - print.Left, 0) : spWidth();
  const Integer h = printing ? pixels(Int64{print.Bottom} - print.Top, 1) : spHeight();
  const TrpShapeBox box = ShapeBoxOf(shape_, w, h, Pen()->Width());
  command->SetBrush(Brush());
  command->SetPen(Pen());
  command->SetLeft(SaturatedLength(Int64{print.Left} + GraphicPixelsToMM(box.Left, 0)));
  command->SetTop(SaturatedLength(Int64{print.Top} + GraphicPixelsToMM(box.Top, 1)));
  // The width is the difference of the two converted edges, so Left plus width lands on the
  // converted right edge.
  command->SetWidth(SaturatedLength(Int64{GraphicPixelsToMM(box.Right, 0)} - GraphicPixelsToMM(box.Left, 0)));
  command->SetHeight(SaturatedLength(Int64{GraphicPixelsToMM(box.Bottom, 1)} - GraphicPixelsToMM(box.Top, 1)));
  command->SetXCornerRound(GraphicPixelsToMM(box.CornerRound, 0));
  command->SetYCornerRound(GraphicPixelsToMM(box.CornerRound, 1));
  // The box is square already for the square kinds.
  command->SetShapeType(shape_ == stSquare        ? stRectangle
                        : shape_ == stRoundSquare ? stRoundRect
                        : shape_ == stCircle      ? stEllipse
                                                  : shape_);
}

// --- TrpLine --------------------------------------------------------------------------------------

TrpLine::TrpLine(TComponent* AOwner) : TrpCustomGraphic(AOwner) {
  Brush()->SetStyle(bsClear);
  SetTransparent(true);
  SetSpBounds(0, 0, kGraphicDefaultSize, kLineDefaultHeight);
  SetDrawCommandClass(TrpDrawLine::StaticClass());
  SetDefaultPropName("Position");
  // Records the pen width that goes with the weight. Later changes that leave the width alone,
  // such as a new pen colour, then keep the weight.
  weightPenWidth_ = Pen()->Width();
}

void TrpLine::SetPosition(TrpLinePositionType Value) {
  if (Value == position_) return;
  PropertyChanging("Position");
  position_ = Value;
  GraphicChanged();
}

void TrpLine::SetStyle(TrpLineStyleType Value) {
  PropertyChanging("Style");
  style_ = Value;
  GraphicChanged();
  DesignModified();
}

void TrpLine::SetWeight(float Value) {
  // A stream may hold any float: the pen width must stay a number an Integer holds.
  if (!std::isfinite(Value) || std::fabs(Value) > kMaxLineWeight)
    throw EPropertyConvertError(classes_text::kInvalidPropertyValue);
  if (Value == weight_) return;
  // Changing the pen calls back into GraphicChanged, which would otherwise derive the weight again
  // from the rounded width. At 96 pixels an inch, a weight of 1 point gives 1.33, rounded to 1
  // pixel, and deriving back would turn the weight into 0.75.
  applyingWeight_ = true;
  weight_ = Value;
  Pen()->SetWidth(static_cast<Integer>(std::nearbyint(Value * static_cast<float>(ScreenPixelsPerInch()) / kPointsPerInch)));
  weightPenWidth_ = Pen()->Width();
  applyingWeight_ = false;
}

// Converts pixels to points: at 96 pixels an inch, a pen 3 pixels wide gives 3 / 96 * 72 = 2.25.
void TrpLine::DeriveWeight() {
  weight_ = static_cast<float>(Pen()->Width()) / static_cast<float>(ScreenPixelsPerInch()) * kPointsPerInch;
  weightPenWidth_ = Pen()->Width();
}

void TrpLine::GraphicChanged() {
  // A width that differs from the recorded one was set through the pen, not through SetWeight, so
  // the weight follows it. Of pen width and weight, the one set last therefore decides.
  if (!applyingWeight_ && Pen()->Width() != weightPenWidth_) DeriveWeight();
  TrpCustomGraphic::GraphicChanged();
}

void TrpLine::ConvertVersion(Integer Version) {
  TrpCustomGraphic::ConvertVersion(Version);
  // For these older versions the pen's width determines the weight, replacing whatever weight is
  // held.
  if (Version < kLineWeightVersion) DeriveWeight();
}

std::string TrpLine::GetDefaultPropHint() { return LoadMessageText(kLineHintMessage); }

void TrpLine::GetDefaultPropValues(TStrings* Strings) {
  for (Integer message : kLineNameMessages) Strings->Add(LoadMessageText(message));
}

void TrpLine::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpCustomGraphic::PropertiesToDrawCommand(DrawCommand);
  auto* command = static_cast<TrpDrawLine*>(DrawCommand);
  const TRect& print = PrintRect();
  command->SetLineStyle(style_);
  command->SetLinePosition(position_);
  // Unlike a shape, a line passes its whole print rectangle, not pulled in for the pen. The
  // command receives position, style and weight to place the line within it.
  command->SetLeft(print.Left);
  command->SetTop(print.Top);
  command->SetWidth(SaturatedLength(Int64{print.Right} - print.Left));
  command->SetHeight(SaturatedLength(Int64{print.Bottom} - print.Top));
  command->SetPen(Pen());
  command->SetWeight(weight_);
}
