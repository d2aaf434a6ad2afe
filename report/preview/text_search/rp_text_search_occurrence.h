// TrpTextSearchOccurrence: one place of a page where the search text was found.
//
// Left and Top are thousandths of a millimetre on the page, but Left is an ordering key only (the
// draw command's Left plus the match's 1-based ordinal in its line or rich text), not a drawing
// position; Top is the top of the matched line.  OccurrenceIndex counts the matches of one line
// from 1 (plain text) or of one rich text from 0; LineNumber is 1-based in a memo's wrapped
// lines, 1 for a single-line text and 0 for rich text.  The two original colours are -1 until a
// highlighter captures what was behind and in the match.
#pragma once

#include "platform/ui/graphics/colors.h"
#include "report/core/objects/rp_communicator.h"

class TrpTextSearchOccurrence : public TrpCommunicator {
  PR_CLASS(TrpTextSearchOccurrence, TrpCommunicator)

 public:
  explicit TrpTextSearchOccurrence(TComponent* AOwner = nullptr) : TrpCommunicator(AOwner) {}

  Integer OccurrenceIndex() const { return occurrenceIndex_; }
  void SetOccurrenceIndex(Integer Value) { occurrenceIndex_ = Value; }
  Integer DrawCommandIndex() const { return drawCommandIndex_; }
  void SetDrawCommandIndex(Integer Value) { drawCommandIndex_ = Value; }
  Integer Left() const { return left_; }
  void SetLeft(Integer Value) { left_ = Value; }
  Integer Top() const { return top_; }
  void SetTop(Integer Value) { top_ = Value; }
  Integer StartCharPosition() const { return startCharPosition_; }
  void SetStartCharPosition(Integer Value) { startCharPosition_ = Value; }
  Integer LineNumber() const { return lineNumber_; }
  void SetLineNumber(Integer Value) { lineNumber_ = Value; }
  TColor OriginalBackgroundColor() const { return originalBackgroundColor_; }
  // The window colour in its system-colour form (0x80000005) is stored as white.
  void SetOriginalBackgroundColor(TColor Value) { originalBackgroundColor_ = Value == static_cast<TColor>(0x80000005u) ? 0xFFFFFF : Value; }
  TColor OriginalTextColor() const { return originalTextColor_; }
  void SetOriginalTextColor(TColor Value) { originalTextColor_ = Value; }

 private:
  Integer occurrenceIndex_ = 0;
  Integer drawCommandIndex_ = 0;
  Integer left_ = 0;
  Integer top_ = 0;
  Integer startCharPosition_ = 0;
  Integer lineNumber_ = 1;
  TColor originalBackgroundColor_ = -1;
  TColor originalTextColor_ = -1;
};
