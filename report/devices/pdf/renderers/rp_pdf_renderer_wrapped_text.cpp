#include "report/devices/pdf/renderers/rp_pdf_renderer_wrapped_text.h"

#include <cmath>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/numbers/int_text.h"
#include "platform/ui/graphics/canvas.h"
#include "report/text/rp_plain_text.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "report/output/draw_commands/rp_draw_text.h"

PR_IMPLEMENT_CLASS(TrpPDFRendererWrappedText)

void TrpPDFRendererWrappedText::Render() {
  TrpPDFRendererCustomText::Render();
  firstLine_ = true;
  WriteLines();
  EndText();
}

double TrpPDFRendererWrappedText::TextWidth(const std::string& Text) {
  PrinterCanvas()->SetFont(font_);
  return HorizontalPoints(PrinterCanvas()->TextWidth(Text));
}

double TrpPDFRendererWrappedText::TextHeight(const std::string& Text) {
  PrinterCanvas()->SetFont(font_);
  return VerticalPoints(PrinterCanvas()->TextHeight(Text));
}

bool TrpPDFRendererWrappedText::HasTabs() const {
  for (Integer i = 0; i < lines_->Count(); ++i)
    if (lines_->Strings(i).find('\t') != std::string::npos) return true;
  return false;
}

bool TrpPDFRendererWrappedText::IsDecorated() const {
  return font_->Style().Contains(fsUnderline) || font_->Style().Contains(fsStrikeOut);
}

void TrpPDFRendererWrappedText::WriteLines() {
  lines_ = drawCommand_->WrappedText();
  descent_ = VerticalPoints(textMetrics_.tmDescent);
  lineHeight_ = GetLineHeight();
  x_ = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Left());
  y_ = TrpPDFUtils::RoundTo(PageHeight() - TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Top()) - lineHeight_ + descent_,
                            2);
  switch (drawCommand_->TextAlignment()) {
    case taLeftJustified: WriteLeftLines(); break;
    case taRightJustified:
    case taCentered: WriteAlignedLines(); break;
    case taFullJustified: WriteJustifiedLines(); break;
  }
}

void TrpPDFRendererWrappedText::ApplyBorderOffset(TrpTextAlignment Alignment) {
  const TrpBorderPositions sides = drawCommand_->Border()->BorderPositions();
  const double weight = drawCommand_->Border()->Weight();
  if (sides.Contains(bpTop)) y_ -= weight;
  if (sides.Contains(bpLeft) && Alignment == taLeftJustified) x_ += weight;
  if (sides.Contains(bpLeft) && Alignment == taRightJustified) x_ -= weight;
}

void TrpPDFRendererWrappedText::WriteLeftLines() {
  if (drawCommand_->Border()->Visible()) ApplyBorderOffset(drawCommand_->TextAlignment());
  WriteLine(FormatNumber(lineHeight_) + " TL");
  WriteLine(FormatNumber(x_) + " " + FormatNumber(y_) + " Td");
  const bool tabbed = HasTabs();
  for (Integer i = 0; i < lines_->Count(); ++i) {
    if (tabbed) WriteTabbedLine(lines_->Strings(i), drawCommand_->TabStopPositions());
    else ShowText(lines_->Strings(i), true);
  }
  WriteLine("ET");
  if (!IsDecorated()) return;
  for (Integer i = 0; i < lines_->Count(); ++i) {
    const std::string line = lines_->Strings(i);
    WriteDecorations(x_, y_, TextHeight(line), TextWidth(line));
    y_ -= lineHeight_;
  }
}

void TrpPDFRendererWrappedText::SplitAtTabs(const std::string& Line, std::vector<std::string>& List) {
  List.clear();
  std::size_t start = 0;
  for (std::size_t tab; (tab = Line.find('\t', start)) != std::string::npos; start = tab + 1)
    List.push_back(Line.substr(start, tab - start));
  List.push_back(Line.substr(start));
}

double TrpPDFRendererWrappedText::NextTabStop(TStrings* TabStops, double X) {
  std::vector<double> stops;
  for (Integer i = 0; TabStops != nullptr && i < TabStops->Count(); ++i)
    stops.push_back(TrpPDFUtils::MMThousandthsToPoints(StrToInt(TabStops->Strings(i))));
  const double defaultTab =
      HorizontalPoints(TrpPlainText::GetTabbedTextWidth(PrinterCanvas(), TrpTextMarkups::Tab(), 0, TrpTabStops{}));
  return NextTabStop(stops, defaultTab, X);
}

double TrpPDFRendererWrappedText::NextTabStop(const std::vector<double>& TabStops, double DefaultTab, double X) {
  double next = 0;
  bool found = false;
  for (double stop : TabStops) {
    if (stop > X && (!found || stop < next)) {
      next = stop;
      found = true;
    }
  }
  if (found) return next;
  // A font whose tab has no width has no later multiple: the piece stays where the text ends.
  if (DefaultTab <= 0) return X;
  return (std::floor(X / DefaultTab) + 1) * DefaultTab;
}

void TrpPDFRendererWrappedText::WriteTabbedLine(const std::string& Line, TStrings* TabStops) {
  std::vector<std::string> pieces;
  SplitAtTabs(Line, pieces);
  // Positions in points from the line's start: where the last piece began and where it ended.
  double start = 0, end = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string& piece = pieces[i];
    if (i == 0) {
      // The first line starts where the text object's move put it; a later one goes back to the
      // left edge and one line down.
      if (!firstLine_) WriteLine(FormatNumber(-tabTotal_) + " " + FormatNumber(-lineHeight_) + " Td");
      firstLine_ = false;
      tabTotal_ = 0;
      end = TextWidth(piece);
    } else {
      const double stop = NextTabStop(TabStops, end);
      const double move = TrpPDFUtils::RoundTo(stop - start, 5);
      WriteLine(FormatNumber(move) + " " + FormatNumber(0) + " Td");
      start += move;
      end = start + TextWidth(piece);
      tabTotal_ += move;
    }
    ShowText(piece);
  }
}

void TrpPDFRendererWrappedText::WriteAlignedLines() {
  // Every alignment keeps its border inset and decorations, as left-aligned lines do.
  if (drawCommand_->Border()->Visible()) ApplyBorderOffset(drawCommand_->TextAlignment());
  alignTotal_ = 0;
  const TrpTextAlignment alignment = drawCommand_->TextAlignment();
  const std::string first = lines_->Count() > 0 ? lines_->Strings(0) : std::string();
  const double firstWidth = lines_->Count() > 0 ? TextWidth(first) : 0;
  double offset = CalcAlignOffset(alignment, 0, firstWidth);
  const double left = x_;
  x_ += offset;
  WriteLine(FormatNumber(x_) + " " + FormatNumber(y_) + " Td");
  ShowText(first);
  for (Integer i = 1; i < lines_->Count(); ++i) {
    const std::string line = lines_->Strings(i);
    const double next = CalcAlignOffset(alignment, offset, TextWidth(line));
    WriteLine(FormatNumber(next) + " " + FormatNumber(-lineHeight_) + " Td");
    ShowText(line);
    offset = next;
  }
  WriteLine("ET");
  if (!IsDecorated()) return;
  // Each line starts at its own offset from the left edge: the room it leaves, or half of it.
  const double room = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Width());
  for (Integer i = 0; i < lines_->Count(); ++i) {
    const std::string line = lines_->Strings(i);
    const double width = TextWidth(line);
    const double widened = width + LineWidening();
    const double lineStart = left + (alignment == taCentered ? (room - widened) / 2 : room - widened);
    WriteDecorations(lineStart, y_, TextHeight(line), width);
    y_ -= lineHeight_;
  }
}

double TrpPDFRendererWrappedText::LineWidening() const {
  // A clipped box's lines are widened as its one line is (AlignmentWidening): a right-aligned line
  // that fills the box ended at its edge, and the clip half a point inside took 0.17 mm of its last
  // digit.  A memo is not clipped: its lines stay where the printer draws them.
  return Clipped() ? AlignmentWidening() : 0;
}

double TrpPDFRendererWrappedText::CalcAlignOffset(TrpTextAlignment Alignment, double Previous, double Width) {
  alignTotal_ += Previous;
  const double room = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Width()) - Width - LineWidening();
  if (Alignment == taRightJustified) return room - alignTotal_;
  if (Alignment == taCentered) return room / 2 - alignTotal_;
  return 0;
}

void TrpPDFRendererWrappedText::WriteJustifiedLines() {
  const Integer count = lines_->Count();
  if (count == 0) {
    WriteLine("ET");
    return;
  }
  const std::string endOfParagraph(TrpTextMarkups::EndOfParagraph());
  if (count == 1 && !drawCommand_->ForceJustifyLastLine()) {
    lines_->SetStrings(0, TrpPlainText::RemoveAll(lines_->Strings(0), endOfParagraph));
    WriteLeftLines();
    return;
  }
  // A paragraph's last line (it carries the end-of-paragraph mark) and the text's last line stay
  // unspread unless ForceJustifyLastLine, as on the printer and the screen.
  for (Integer i = 0; i < count; ++i) {
    const std::string& line = lines_->Strings(i);
    const bool endsParagraph = i + 1 == count || line.find(endOfParagraph) != std::string::npos;
    if (endsParagraph && !drawCommand_->ForceJustifyLastLine()) WriteLastJustifiedLine(line);
    else WriteJustifiedLine(line);
  }
  WriteLine("ET");
  if (!IsDecorated()) return;
  const double width = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Width());
  for (Integer i = 0; i < count; ++i) {
    WriteDecorations(x_, y_, TextHeight(lines_->Strings(i)), width);
    y_ -= lineHeight_;
  }
}

void TrpPDFRendererWrappedText::WriteJustifiedLine(const std::string& Line) {
  const double width = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Width());
  std::string text = TrpPlainText::RemoveAll(Line, TrpTextMarkups::EndOfParagraph());
  const double ink = TextWidth(TrpPlainText::RemoveAll(text, TrpTextMarkups::Space()));
  int pieces = TrpPlainText::WordCount(text);
  if (pieces == 1) {
    // One word is spread between its clusters, so a Thai letter keeps its marks: its pieces are
    // the words of the word spread with a blank between clusters.
    int gaps = 0, lastIndex = 0, firstIndex = 0;
    std::string spread;
    TrpPlainText::SpreadText(text, gaps, spread, lastIndex, firstIndex);
    text = spread;
    pieces = gaps + 1;
  }
  const double gap = pieces > 1 ? TrpPDFUtils::RoundTo((width - ink) / (pieces - 1), 2) : 0;
  const double rest = width - ink - (pieces - 1) * gap;
  MoveToLineStart(width);
  std::string piece = TrpPlainText::ExtractWord(1, text);
  ShowText(piece);
  for (int i = 1; i < pieces; ++i) {
    const double move = TextWidth(piece) + gap + (i >= pieces - rest ? 1 : 0);
    piece = TrpPlainText::ExtractWord(i + 1, text);
    WriteLine(FormatNumber(move) + " " + FormatNumber(0) + " Td");
    ShowText(piece);
  }
  lastWidth_ = TextWidth(piece);
}

void TrpPDFRendererWrappedText::MoveToLineStart(double Width) {
  if (firstLine_) {
    const double y = TrpPDFUtils::RoundTo(
        PageHeight() - TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Top()) - lineHeight_ + descent_, 2);
    WriteLine(FormatNumber(TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Left())) + " " + FormatNumber(y) + " Td");
    firstLine_ = false;
  } else {
    WriteLine(FormatNumber(lastWidth_ - Width) + " " + FormatNumber(-lineHeight_) + " Td");
  }
}

void TrpPDFRendererWrappedText::WriteLastJustifiedLine(const std::string& Line) {
  const double width = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Width());
  MoveToLineStart(width);
  ShowText(TrpPlainText::RemoveAll(Line, TrpTextMarkups::EndOfParagraph()));
  // The line starts at the left edge: the next line's move is measured from there.
  lastWidth_ = width;
}
