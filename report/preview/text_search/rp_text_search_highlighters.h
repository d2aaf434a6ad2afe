// Text search highlighters: each marks one found occurrence on a page shown in the preview.
//
// TrpTextSearchHighlighter (registered for TrpDrawText as TrpTextSearchSelectionHighlighter) makes
// a new text draw command that repaints exactly the matched characters in highlight colours over
// the matched text; its caller owns it.  It measures with the values the screen device recorded
// when it drew the text (DrawnFontHeight in pixels, DrawnLineHeight and DrawnWidth in thousandths
// of a millimetre): a text never drawn on a screen has them at 0 and cannot be highlighted.
// Lengths are measured at the viewer's zoom (the scales) and handed back unscaled, in thousandths
// of a millimetre relative to the matched text.
#pragma once

#include <string>

#include "platform/classes/components/object.h"
#include "platform/ui/graphics/colors.h"

class TCanvas;
class TFont;
class TrpDrawCommand;
class TrpDrawText;
class TrpTextSearchOccurrence;

class TrpTextSearchDrawCommandHighlighter : public TObject {
  PR_CLASS(TrpTextSearchDrawCommandHighlighter, TObject)

 public:
  TrpTextSearchDrawCommandHighlighter() = default;

  // The base checks its arguments (ESearchHighlightError for a nil command, occurrence or
  // canvas, in that order) and answers nil.
  virtual TrpDrawCommand* CreateHighlight(TrpDrawCommand* DrawCommand, TrpTextSearchOccurrence* Occurrence,
                                          const std::string& SearchText, TCanvas* Canvas);
  // Undoes a highlight that changed the draw command itself; the base only checks its arguments.
  virtual void RemoveHighlight(TrpDrawCommand* DrawCommand, TrpTextSearchOccurrence* Occurrence,
                               const std::string& SearchText, TCanvas* Canvas);

  double VerticalScale() const { return verticalScale_; }
  void SetVerticalScale(double Value) { verticalScale_ = Value; }
  double HorizontalScale() const { return horizontalScale_; }
  void SetHorizontalScale(double Value) { horizontalScale_ = Value; }
  TColor Color() const { return color_; }
  void SetColor(TColor Value) { color_ = Value; }
  TColor TextColor() const { return textColor_; }
  void SetTextColor(TColor Value) { textColor_ = Value; }
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool Value) { caseSensitive_ = Value; }
  bool WholeWord() const { return wholeWord_; }
  void SetWholeWord(bool Value) { wholeWord_ = Value; }
  bool Transparent() const { return transparent_; }

 protected:
  void CheckArguments(TrpDrawCommand* DrawCommand, TrpTextSearchOccurrence* Occurrence) const;

 private:
  double verticalScale_ = 1.0;
  double horizontalScale_ = 1.0;
  TColor color_ = clHighlight;
  bool caseSensitive_ = false;
  bool wholeWord_ = false;
  bool transparent_ = false;   // highlights are opaque
  TColor textColor_ = clHighlightText;
};

class TrpTextSearchHighlighter : public TrpTextSearchDrawCommandHighlighter {
  PR_CLASS(TrpTextSearchHighlighter, TrpTextSearchDrawCommandHighlighter)

 public:
  TrpTextSearchHighlighter() = default;

  // The highlight of Occurrence (the OccurrenceIndex-th match of its line) in a TrpDrawText.
  TrpDrawCommand* CreateHighlight(TrpDrawCommand* DrawCommand, TrpTextSearchOccurrence* Occurrence,
                                  const std::string& SearchText, TCanvas* Canvas) override;

 protected:
  // The new draw text for the highlight, without position and size.
  virtual TrpDrawText* CreateHighlightDrawText();
  // 1-based position of the next match in Rest, 0 when none; the text up to the match's end moves
  // from Rest to Consumed.
  virtual Integer FindNextInLine(const std::string& SearchText, std::string& Rest, std::string& Consumed,
                                 Integer SearchLength, Integer& ConsumedLength);

 private:
  // The line that holds the match and the texts before, in and after the match.
  void LocateMatch(TrpTextSearchOccurrence* Occurrence, const std::string& SearchText);
  Integer LeftPosition() const;   // pixels at the zoom
  void CalculateSize();
  void Unscale();
  void Place(TrpDrawText* Highlight) const;

  std::string fullLineText_;
  TrpDrawText* drawText_ = nullptr;
  Integer topPosition_ = 0;
  Integer textHeight_ = 0;
  Integer textWidth_ = 0;
  Integer leftPosition_ = 0;
  std::string before_, matchedText_, after_;
  Integer lineNumber_ = 1;
  TCanvas* canvas_ = nullptr;
};

class TrpTextSearchSelectionHighlighter : public TrpTextSearchHighlighter {
  PR_CLASS(TrpTextSearchSelectionHighlighter, TrpTextSearchHighlighter)

 public:
  TrpTextSearchSelectionHighlighter();
};
