// TrpPDFRendererWrappedText: a word-wrapped text or memo, its lines ready-made in the command's
// WrappedText.  The first baseline lies a line height less the font's descent below the box's top
// (two decimals); each further line a line height lower.
//
// Left-aligned lines are shown with a leading ("TL") and "T*"; right-aligned and centred lines each
// start at their own offset from the left edge; fully justified lines are spread to the box's width
// word by word, a one-word line cluster by cluster (a Thai letter keeps its marks), the text's last
// line left-aligned unless ForceJustifyLastLine.  A text with a tab in any line places every piece
// after a tab at the next tab stop (the command's stops, in thousandths of a millimetre, then
// multiples of the font's default tab width).
#pragma once

#include <string>
#include <vector>

#include "report/core/types/rp_types.h"
#include "report/devices/pdf/renderers/rp_pdf_renderer_custom_text.h"

class TStrings;

class TrpPDFRendererWrappedText : public TrpPDFRendererCustomText {
  PR_CLASS(TrpPDFRendererWrappedText, TrpPDFRendererCustomText)

 public:
  TrpPDFRendererWrappedText() = default;
  void Render() override;

  // The stop after X (points from the line's start): the first of TabStops beyond X, else the next
  // multiple of the default tab width; X itself for a font whose tab has no width.
  double NextTabStop(TStrings* TabStops, double X);
  // The same over stops in points (any order) and the default tab width.
  static double NextTabStop(const std::vector<double>& TabStops, double DefaultTab, double X);
  // Line cut at every tab: n tabs give n + 1 pieces, empty ones included.
  static void SplitAtTabs(const std::string& Line, std::vector<std::string>& List);

 protected:
  void WriteLines();
  void WriteLeftLines();
  void WriteAlignedLines();
  void WriteJustifiedLines();
  void WriteJustifiedLine(const std::string& Line);
  // A paragraph's last line, unspread, from the left edge.
  void WriteLastJustifiedLine(const std::string& Line);
  // The move to a justified line's left edge: absolute for the text's first line, else from the
  // previous line's last piece (Width the box's width in points).
  void MoveToLineStart(double Width);
  void WriteTabbedLine(const std::string& Line, TStrings* TabStops);
  // The move from the previous line's start to this one's (right-aligned or centred, Width the
  // line's width in points); AlignTotal keeps the sum of the moves made.
  double CalcAlignOffset(TrpTextAlignment Alignment, double Previous, double Width);
  // What a line keeps free before it is aligned right or centred, points.
  double LineWidening() const;
  // The inset for a top border, and for a left border of a left-aligned (right: outset) text.
  void ApplyBorderOffset(TrpTextAlignment Alignment);
  bool HasTabs() const;
  bool IsDecorated() const;
  // Printer width and height of Text, points.
  double TextWidth(const std::string& Text);
  double TextHeight(const std::string& Text);

 private:
  double y_ = 0, descent_ = 0;
  bool firstLine_ = true;
  double lastWidth_ = 0, x_ = 0, lineHeight_ = 0, alignTotal_ = 0, tabTotal_ = 0;
  TStrings* lines_ = nullptr;
};
