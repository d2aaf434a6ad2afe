// TrpTextSearchRichTextHighlighter: marks a match inside a rich text by recolouring its characters
// in the draw command's own RTF (cream on dark blue), and puts the colours it found there back on
// RemoveHighlight.  It makes no draw command of its own: the engine draws the rich text again.
// The occurrence keeps the colours found (OriginalTextColor, OriginalBackgroundColor).
#pragma once

#include "report/preview/text_search/rp_text_search_highlighters.h"

class TCustomRichEdit;
class TrpDrawRichText;

class TrpTextSearchRichTextHighlighter : public TrpTextSearchDrawCommandHighlighter {
  PR_CLASS(TrpTextSearchRichTextHighlighter, TrpTextSearchDrawCommandHighlighter)

 public:
  TrpTextSearchRichTextHighlighter() = default;

  // Answers nil; ESearchHighlightError for a command that is no TrpDrawRichText.
  TrpDrawCommand* CreateHighlight(TrpDrawCommand* DrawCommand, TrpTextSearchOccurrence* Occurrence,
                                  const std::string& SearchText, TCanvas* Canvas) override;
  void RemoveHighlight(TrpDrawCommand* DrawCommand, TrpTextSearchOccurrence* Occurrence,
                       const std::string& SearchText, TCanvas* Canvas) override;

  // Blue-green-red colour values: RGB 10, 36, 106 behind, RGB 255, 251, 240 for the text.
  TColor RichBackgroundColor() const { return richBackgroundColor_; }
  void SetRichBackgroundColor(TColor Value) { richBackgroundColor_ = Value; }
  TColor RichTextColor() const { return richTextColor_; }
  void SetRichTextColor(TColor Value) { richTextColor_ = Value; }

 private:
  // The match's characters in TextColor over BackgroundColor, saved back into the command's RTF;
  // the colours replaced go to the occurrence.
  static void Recolor(TrpDrawCommand* DrawCommand, TrpTextSearchOccurrence* Occurrence, const std::string& SearchText,
                      TColor TextColor, TColor BackgroundColor);
  static void RecolorSelection(TCustomRichEdit* RichEdit, TrpDrawRichText* DrawRichText,
                               TrpTextSearchOccurrence* Occurrence, const std::string& SearchText, TColor TextColor,
                               TColor BackgroundColor);

  TColor richBackgroundColor_ = 0x6A240A;
  TColor richTextColor_ = 0xF0FBFF;
};
