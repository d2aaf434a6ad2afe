// The printer device's texts: plain and memo lines placed by alignment, justified, with tab stops
// and borders, and rotated texts, on the printer's canvas in printer pixels.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/float_math.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/text/text_out.h"
#include "platform/gdi/text/text_state.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "report/text/rp_plain_text.h"
#include "report/text/rp_rotated_text.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_device_substitutions.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/output/printer/rp_printer.h"
#include "report/devices/printer/rp_printer_output_device.h"

namespace {

// Axis arguments for PointsToPixels and MMToPixels: x positions and vertical strokes use 0, y
// positions and horizontal strokes use 1, since a printer's two resolutions can differ.
constexpr Integer kPrintTextHorizontal = 0;
constexpr Integer kPrintTextVertical = 1;
// A memo's text keeps half a millimetre off a vertical border line.
constexpr Integer kMemoBorderInset = 500;

// DrawPlainText reassigns the canvas font only when one of these six properties differs, so a run
// of texts in one font keeps the font already set. A font property not compared here does not
// trigger the assignment.
bool PrintFontsDiffer(const TFont* A, const TFont* B) {
  return A->Charset() != B->Charset() || A->Color() != B->Color() || A->Pitch() != B->Pitch() ||
         A->Size() != B->Size() || A->Style() != B->Style() || A->Name() != B->Name();
}

// Wrapped lines come back unaltered, blank ones included, so each still takes up a line height and
// DrawPlainText can find the end-of-paragraph marker in them. An empty unwrapped text gives no
// lines at all.
std::vector<std::string> PrintTextLines(const TrpDrawText* DrawCommand) {
  std::vector<std::string> lines;
  if (DrawCommand->WordWrap()) {
    const TStrings* wrapped = DrawCommand->WrappedText();
    for (Integer i = 0; i < wrapped->Count(); ++i) lines.push_back(wrapped->Strings(i));
  } else if (!DrawCommand->Text().empty()) {
    lines.push_back(DrawCommand->Text());
  }
  return lines;
}

// How many of the two sides A and B a visible border draws.
Integer PrintBorderSides(const TrpBorder* Border, TrpBorderPositionType A, TrpBorderPositionType B) {
  // A hidden border counts as no sides, so callers can add the result times the thickness without
  // testing visibility themselves.
  if (!Border->Visible()) return 0;
  return (Border->BorderPositions().Contains(A) ? 1 : 0) + (Border->BorderPositions().Contains(B) ? 1 : 0);
}

}  // namespace

// The rotated path reads only Text(), so wrapping, tab stops and justification apply to upright
// texts alone.
void TrpPrinterOutputDevice::DrawText(TrpDrawText* DrawCommand) {
  if (DrawCommand->Angle() != 0) DrawRotatedText(DrawCommand);
  else DrawPlainText(DrawCommand);
}

// Works on a local copy of the draw rectangle: sizes it to the lines when AutoSize is set, fills
// it, places each line in it, and lastly stores the fitted rectangle and draws the border.
void TrpPrinterOutputDevice::DrawPlainText(TrpDrawText* DrawCommand) {
  TrpTabStops tabStops{};
  int tabStopCount = 0;
  if (DrawCommand->IsMemo() && DrawCommand->TabStopPositions()->Count() > 0)
    TrpPlainText::ConvertTabStops(utPrinterPixels, DrawCommand->TabStopPositions(), printer_.get(), tabStopCount,
                                  tabStops);
  if (PrintFontsDiffer(canvas_->Font(), DrawCommand->Font())) canvas_->Font()->Assign(DrawCommand->Font());
  // Taken after the font is set, because GetTextMetricsA measures the font selected in the device
  // context.
  const HDC dc = canvas_->Handle();

  const TrpBorder* border = DrawCommand->Border();
  const bool bordered = border->Visible();
  const TrpBorderPositions sides = border->BorderPositions();
  // Thickness of a vertical border side; by is that of a horizontal one. A weight of 1 point at
  // 600 dpi gives Round(600 x 1 / 72) = 8 pixels.
  const Integer bx = PointsToPixels(border->Weight(), kPrintTextHorizontal);
  const Integer by = PointsToPixels(border->Weight(), kPrintTextVertical);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  const Integer lineHeight =
      metrics.tmHeight +
      (DrawCommand->IsMemo() ? MMToPixels(DrawCommand->Leading(), kPrintTextVertical) : metrics.tmExternalLeading);
  std::vector<std::string> lines = PrintTextLines(DrawCommand);

  TRect box = DrawCommand->GetDrawRect();
  if (DrawCommand->AutoSize() && !DrawCommand->WordWrap() && !DrawCommand->Text().empty() &&
      box.Bottom - box.Top < lineHeight)
    box.Bottom = box.Top + lineHeight;
  // The box takes the width of its widest line plus the vertical border sides drawn, and the
  // alignment decides which edge stays put. Centred, a box from 100 to 300 with a widest line of
  // 240 moves left by 20 and becomes 80 to 320.
  if (DrawCommand->AutoSize()) {
    Integer widest = 0;
    for (const std::string& line : lines)
      widest = std::max(widest, TrpPlainText::GetTabbedTextWidth(canvas_, line, tabStopCount, tabStops));
    widest += bx * PrintBorderSides(border, bpLeft, bpRight);
    const Integer width = box.Right - box.Left;
    if (widest != width) {
      switch (DrawCommand->Alignment()) {
        case taLeftJustify: box.Right = box.Left + widest; break;
        case taRightJustify: box.Left = box.Right - widest; break;
        case taCenter:
          box.Left += static_cast<Integer>(Round((width - widest) / 2.0));
          box.Right = box.Left + widest;
          break;
      }
    }
  }
  if (!DrawCommand->Transparent()) {
    canvas_->Brush()->SetColor(DrawCommand->Color());
    canvas_->Brush()->SetStyle(bsSolid);
    canvas_->FillRect(box);
    if (bordered) box.Bottom += by;
  }
  // Must follow the fill, which leaves the brush solid.
  canvas_->Brush()->SetStyle(bsClear);
  canvas_->SetTextFlags(0);

  const TrpTextAlignment alignment = DrawCommand->TextAlignment();
  const std::string_view marker = TrpTextMarkups::EndOfParagraph();
  const Integer inset = bordered && DrawCommand->IsMemo() ? MMToPixels(kMemoBorderInset, kPrintTextHorizontal) : 0;
  bool justified = false;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    std::string line = lines[index];
    // Counted from the box's top by index, so the position depends on no earlier line. The line's
    // rectangle still reaches down to the bottom of the box, not just one line height.
    const Integer top = box.Top + static_cast<Integer>(index) * lineHeight;
    TRect lineRect{box.Left, top, box.Right, box.Bottom};
    Integer x = lineRect.Left;
    if (alignment == taRightJustified) {
      x = lineRect.Right - TrpPlainText::GetTabbedTextWidth(canvas_, line, tabStopCount, tabStops);
    } else if (alignment == taCentered) {
      const Integer lineWidth = TrpPlainText::GetTabbedTextWidth(canvas_, line, tabStopCount, tabStops);
      // An odd remainder puts the smaller half on the left: 49 spare pixels give 24.5 - 0.5 = 24.
      x = lineRect.Left + static_cast<Integer>(Round((box.Right - box.Left - lineWidth) / 2.0 - 0.5));
    } else if (alignment == taFullJustified) {
      // The marker has to be looked for before the next statement removes it, or a paragraph's
      // last line could not be told from the others.
      const bool endsParagraph = line.find(marker) != std::string::npos;
      line = TrpPlainText::RemoveAll(line, marker);
      const bool oneWord = Trim(line).find(' ') == std::string::npos;
      if (endsParagraph && (!DrawCommand->ForceJustifyLastLine() || oneWord)) {
        // The justification set for an earlier line stays in the device context, so it is cleared
        // here or this line would be stretched too.
        SetTextJustification(dc, 0, 0);
      } else {
        // The line is stretched to the width left between the border sides that are drawn, not to
        // the whole box.
        if (bordered && sides.Contains(bpLeft)) lineRect.Left += bx;
        if (bordered && sides.Contains(bpRight)) lineRect.Right -= bx;
        TrpPlainText::JustifyLine(canvas_, lineRect, tabStops, tabStopCount, line);
        justified = true;
      }
    }
    Integer y = top;
    if (bordered) {
      if (sides.Contains(bpTop)) y += by;
      if ((sides.Contains(bpLeft) && alignment == taLeftJustified) || alignment == taFullJustified) x += bx + inset;
      if (sides.Contains(bpRight) && alignment == taRightJustified) x -= bx + inset;
    }
    // Passing x as the tab origin measures the tab stops from where this line starts. Other texts
    // go through TextRect, which is given the line's rectangle to cut at.
    if (DrawCommand->IsMemo())
      TabbedTextOutA(dc, x, y, line.data(), static_cast<int>(line.size()), tabStopCount, tabStops.data(), x);
    else canvas_->TextRect(lineRect, x, y, line);
  }
  // The device context outlives this text, and later texts would inherit the extra spacing.
  if (justified) SetTextJustification(dc, 0, 0);

  // Starts again from the command's own rectangle, because box may have been changed for filling.
  // Three lines of 100 pixels with top and bottom sides of 8 give a height of 316.
  TRect drawn = DrawCommand->GetDrawRect();
  if (DrawCommand->AutoSize()) {
    drawn.Left = box.Left;
    drawn.Right = box.Right;
    drawn.Bottom =
        drawn.Top + static_cast<Integer>(lines.size()) * lineHeight + by * PrintBorderSides(border, bpTop, bpBottom);
    DrawCommand->SetDrawRect(drawn);
  }
  if (!bordered) return;
  // Room for the descenders of a memo's last line. It is added after SetDrawRect, so only the
  // border gets it and the stored rectangle does not.
  if (DrawCommand->IsMemo()) drawn.Bottom += metrics.tmDescent;
  DrawBorder(DrawCommand, drawn);
}

// Font first, as PlaceText measures with it; then fill, text and border in that order, so the fill
// covers neither of the others. An empty text draws nothing, not even its fill or border.
void TrpPrinterOutputDevice::DrawRotatedText(TrpDrawText* DrawCommand) {
  const std::string& text = DrawCommand->Text();
  if (text.empty()) return;
  TFont* font = canvas_->Font();
  font->Assign(DrawCommand->Font());
  // Assign has just overwritten the name, so the substitute must be set after it.
  font->SetName(TrpDeviceSubstitutions::SubstituteFontName(font->Name()));
  const TrpBorder* border = DrawCommand->Border();
  // Placed as every device places it (an auto-sized box fitted to the text, the start point in it),
  // in the pixels CalcDrawRect gives the page's positions.
  const TrpRotatedPlacement placed = TrpRotatedText::PlaceText(
      canvas_, text, DrawCommand->Alignment(), DrawCommand->AutoSize(), DrawCommand->Angle(),
      TrpBounds{DrawCommand->Left(), DrawCommand->Top(), DrawCommand->Width(), DrawCommand->Height()}, font);
  // Edges are converted as page positions, left plus width together, rather than converting a
  // width on its own, so boxes that share an edge on the page share it in pixels.
  const auto x = [&](Integer At) { return MMToPixels(At, kPrintTextHorizontal) + pageOffsetX_; };
  const auto y = [&](Integer At) { return MMToPixels(At, kPrintTextVertical) + pageOffsetY_; };
  const TRect box{x(placed.Box.Left), y(placed.Box.Top), x(placed.Box.Left + placed.Box.Width),
                  y(placed.Box.Top + placed.Box.Height)};
  TPoint origin{x(placed.Start.X), y(placed.Start.Y)};
  if (!DrawCommand->Transparent()) {
    canvas_->Brush()->SetColor(DrawCommand->Color());
    canvas_->Brush()->SetStyle(bsSolid);
    canvas_->FillRect(box);
  }
  if (border->Visible())
    origin = TrpBorder::AdjustTextOrigin(border, DrawCommand->Angle(), origin.X, origin.Y, printer_.get());
  TrpRotatedText::DrawText(canvas_, font, text, DrawCommand->Angle(), origin.X, origin.Y, box);
  // The fitted box replaces the rectangle the command came with, as PlaceText may have resized it.
  DrawCommand->SetDrawRect(box);
  if (border->Visible()) DrawBorder(DrawCommand, box);
}
