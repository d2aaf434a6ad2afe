// TrpTextSearchToolbox: what counts as a match (case, whole word, the word-break characters) and
// how found text is measured for highlighting.  Callers reach it through
// TrpTextSearchToolboxRegistry::GetToolbox and never make one: a descendant that changes an
// operation is registered as one process-wide instance, which stands for its class.
//
// Positions from FindTextPosition are 1-based, 0 for "not found"; widths are screen pixels, line
// heights thousandths of a millimetre.  Text is code page 874 bytes: Thai letters are letters, so
// they are no word breaks, and case is ignored through the ANSI upper-casing (Latin letters only).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"

class TCanvas;
class TCustomRichEdit;
class TStringList;
class TrpDrawText;

class TrpTextSearchToolbox {
 public:
  virtual ~TrpTextSearchToolbox() = default;

  // Clears List and adds the 30 one-character word breaks: blank and the ASCII punctuation
  // " . ' , ? ; : ( ) ! @ # $ % ^ & * - + = { } [ ] / ~ ` | and backslash.
  virtual void FillWordBreakList(TStringList* List) const;
  // One line of DrawText as the screen device drew it at Scale, snapped to the device's own line
  // height (its draw rectangle's height per line) when the two differ by at most a tenth.
  // ESearchError without a canvas or its font.
  virtual Integer CalculateLineHeight(TrpDrawText* DrawText, TCanvas* Canvas, double Scale) const;
  // Tabs expand to the default stops.
  virtual Integer GetTextWidth(std::string_view Text, TCanvas* Canvas) const;
  // 1-based position of SearchText in Text (0: none).  With WholeWord, a match must stand between
  // word breaks or the ends of Text, unless SearchText is itself a word break.
  virtual Integer FindTextPosition(std::string_view Text, std::string_view SearchText, bool CaseSensitive,
                                   bool WholeWord) const;
  // The rich edit's own find over StartPos .. StartPos + Length; -1 when not found.
  virtual Integer FindRichText(TCustomRichEdit* RichEdit, const std::string& SearchText, Integer StartPos,
                               Integer Length, bool WholeWord, bool MatchCase) const;
  virtual std::string ReplaceText(std::string_view Text, std::string_view OldPattern, std::string_view NewPattern,
                                  bool ReplaceAll, bool IgnoreCase) const;

  // The process-wide word-break list, made and filled by the base's FillWordBreakList on first use.
  static TStringList* WordBreakList();
  static bool IsWordBreak(char Ch);
};
