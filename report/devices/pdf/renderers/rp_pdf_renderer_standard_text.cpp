/*
 * Writes a text command that stays on one line. Render lets the base class begin, then WriteText
 * finds the position, shows the text and closes the text object, and only after that come the
 * decorations, which need the position left in x_ and y_. An unturned text is placed in page
 * coordinates by CalcPosition. A turned one gets a coordinate system of its own, in which x_ runs
 * along the text and y_ across it.
 */
#include "report/devices/pdf/renderers/rp_pdf_renderer_standard_text.h"

#include <cmath>
#include <numbers>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/float_math.h"
#include "platform/ui/graphics/canvas.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "report/output/draw_commands/rp_draw_text.h"

PR_IMPLEMENT_CLASS(TrpPDFRendererStandardText)

void TrpPDFRendererStandardText::Render() {
  TrpPDFRendererCustomText::Render();
  WriteText();
  WriteDecorations(x_, y_, textHeight_, textWidth_);
  EndText();
}

void TrpPDFRendererStandardText::WriteText() {
  const TrpDrawText& c = *drawCommand_;
  if (c.Angle() == 0) {
    CalcPosition();
  } else {
    const TPoint start = RotatedPlacement().Start;
    WriteRotation(start.X, start.Y);
    // This must follow WriteRotation, which sets x_ and y_ back to 0 and would wipe out the
    // offset.
    if (c.Border()->Visible()) ApplyRotatedBorderOffset();
  }
  WriteLine(FormatNumber(x_) + " " + FormatNumber(y_) + " Td");
  ShowText(c.Text());
  WriteLine("ET");
}

void TrpPDFRendererStandardText::CalcPosition() {
  const TrpDrawText& c = *drawCommand_;
  x_ = TrpPDFUtils::MMThousandthsToPoints(c.Left());
  y_ = TrpPDFUtils::RoundTo(PageHeight() - TrpPDFUtils::MMThousandthsToPoints(c.Top()) -
                                VerticalPoints(textMetrics_.tmAscent),
                            2);
  // The canvas measures with the font it holds, so the text's font is set before both
  // measurements.
  PrinterCanvas()->SetFont(font_);
  textWidth_ = AlignmentWidening() + HorizontalPoints(PrinterCanvas()->TextWidth(c.Text()));
  textHeight_ = VerticalPoints(PrinterCanvas()->TextHeight(c.Text()));
  if (c.Border()->Visible()) {
    const TrpBorderPositions sides = c.Border()->BorderPositions();
    const double weight = c.Border()->Weight();
    if (sides.Contains(bpTop)) y_ -= weight;
    if (sides.Contains(bpLeft) && c.Alignment() == taLeftJustify) x_ += weight;
    if (sides.Contains(bpLeft) && c.Alignment() == taRightJustify) x_ -= weight;
  }
  // A text of 60 points in a box of 100 leaves 40: right-aligned it moves by 40, centred by 20.
  // For a text wider than the box the room is negative and the start moves left of the box.
  const double room = TrpPDFUtils::MMThousandthsToPoints(c.Width()) - textWidth_;
  if (c.Alignment() == taRightJustify) x_ += room;
  if (c.Alignment() == taCenter) x_ += room / 2;
}

void TrpPDFRendererStandardText::WriteRotation(Integer StartX, Integer StartY) {
  const double angle = drawCommand_->Angle() * std::numbers::pi / 180;
  const double x0 = TrpPDFUtils::RoundTo(TrpPDFUtils::MMThousandthsToPoints(StartX), 2);
  const double y0 = TrpPDFUtils::RoundTo(PageHeight() - TrpPDFUtils::MMThousandthsToPoints(StartY), 2);
  const double cosine = TrpPDFUtils::RoundTo(std::cos(angle), 2), sine = TrpPDFUtils::RoundTo(std::sin(angle), 2);
  const double negatedSine = TrpPDFUtils::RoundTo(-std::sin(angle), 2);
  // The start point is the top of the text's cell: the baseline lies the font's ascent further
  // along the turned vertical, where the printer and the preview draw it.
  const double height = VerticalPoints(textMetrics_.tmAscent);
  // At 90 degrees with an ascent of 10 points, dx is 10 and dy is 0: the text runs upwards and its
  // baseline lies 10 points to the right of the start point.
  const double dx = TrpPDFUtils::RoundTo(std::sin(angle) * height, 2);
  const double dy = TrpPDFUtils::RoundTo(std::cos(angle) * height, 2);
  // Each "cm" acts inside the ones before it, so the text is first turned about its own origin and
  // then moved. In the other order the move itself would be turned.
  WriteLine("1 0 0 1 " + FormatNumber(x0 + dx) + " " + FormatNumber(y0 - dy) + " cm");
  WriteLine(FormatNumber(cosine) + " " + FormatNumber(sine) + " " + FormatNumber(negatedSine) + " " +
            FormatNumber(cosine) + " 0 0 cm");
  x_ = 0;
  y_ = 0;
}

void TrpPDFRendererStandardText::ApplyRotatedBorderOffset() {
  const Integer angle = drawCommand_->Angle();
  const TrpBorderPositions sides = drawCommand_->Border()->BorderPositions();
  const double weight = drawCommand_->Border()->Weight();
  // The two sides the text faces at its angle, and whether the first alone moves it down.
  TrpBorderPositionType first = bpLeft, second = bpTop;
  bool firstLowers = false;
  if (angle >= 1 && angle <= 90) {
    second = bpBottom;
    firstLowers = true;
  } else if (angle >= 91 && angle <= 180) {
    first = bpRight;
    second = bpBottom;
  } else if (angle >= 181 && angle <= 270) {
    first = bpRight;
    firstLowers = true;
  }
  const bool hasFirst = sides.Contains(first), hasSecond = sides.Contains(second);
  if (!hasFirst && !hasSecond) return;
  x_ += weight;
  if (hasFirst && hasSecond) return;
  // Just one of the two sides is present here. At 45 degrees a left border alone gives -weight and
  // a bottom border alone gives +weight; with both, only x_ has moved.
  y_ += (hasFirst == firstLowers) ? -weight : weight;
}
