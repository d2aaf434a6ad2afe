/*
 * Turns one found match into a new draw text that repaints it in highlight colours.
 * CreateHighlight checks its arguments, gives the canvas the font the text was drawn with, and has
 * LocateMatch search the line again to split it into the parts before, in and after the match.
 * LeftPosition and CalculateSize then measure those parts at the viewer's zoom, Unscale divides
 * the zoom out, and Place puts the results on the new command. The steps pass their results
 * through the object's fields, so their order matters and each call overwrites what the previous
 * one left.
 */
#include "report/preview/text_search/rp_text_search_highlighters.h"

#include "platform/classes/lists/tstrings.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/float_math.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "report/core/printables/rp_font.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_device_substitutions.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/preview/text_search/rp_text_search_occurrence.h"
#include "report/preview/text_search/rp_text_search_registries.h"
#include "report/preview/text_search/rp_text_search_toolbox.h"
#include "report/text/rp_plain_text.h"

PR_IMPLEMENT_CLASS(TrpTextSearchDrawCommandHighlighter)
PR_IMPLEMENT_CLASS(TrpTextSearchHighlighter)
PR_IMPLEMENT_CLASS(TrpTextSearchSelectionHighlighter)

namespace {

constexpr const char kBaseChecks[] = "TrpTextSearchDrawCommandHighlighter.CreateHighlight: ";

Integer PixelsToMM(Integer Pixels) { return ToMMThousandths(float(Pixels), utScreenPixels, 0, nullptr); }
// Left unrounded, because LeftPosition rounds the width in one case and truncates it in another.
double MMToPixels(Integer Value) { return FromMMThousandths(Value, utScreenPixels, 0, nullptr); }

// The draw text's font under the screen's name for it.
void AssignScreenFont(TFont* Font, TrpDrawText* DrawText) {
  // Assign brings over the whole font, name included, so the substitute name has to be set after
  // it.
  Font->Assign(DrawText->Font());
  Font->SetName(TrpDeviceSubstitutions::SubstituteFontName(Font->Name()));
}

}  // namespace

// --- the base ----------------------------------------------------------------------------------

void TrpTextSearchDrawCommandHighlighter::CheckArguments(TrpDrawCommand* DrawCommand,
                                                         TrpTextSearchOccurrence* Occurrence) const {
  if (DrawCommand == nullptr)
    throw ESearchHighlightError(std::string(kBaseChecks) + "Must pass a non nil draw command object.");
  if (Occurrence == nullptr)
    throw ESearchHighlightError(std::string(kBaseChecks) + "Must pass a non nil draw command search Artifact object.");
}

TrpDrawCommand* TrpTextSearchDrawCommandHighlighter::CreateHighlight(TrpDrawCommand* DrawCommand,
                                                                     TrpTextSearchOccurrence* Occurrence,
                                                                     const std::string& /*SearchText*/, TCanvas* Canvas) {
  CheckArguments(DrawCommand, Occurrence);
  if (Canvas == nullptr) throw ESearchHighlightError(std::string(kBaseChecks) + "Must pass a non nil TCanvas object.");
  // TrpTextSearchHighlighter calls this method for its checks alone and drops the nil.
  return nullptr;
}

void TrpTextSearchDrawCommandHighlighter::RemoveHighlight(TrpDrawCommand* DrawCommand,
                                                          TrpTextSearchOccurrence* Occurrence,
                                                          const std::string& /*SearchText*/, TCanvas* /*Canvas*/) {
  CheckArguments(DrawCommand, Occurrence);
}

// --- plain text --------------------------------------------------------------------------------

TrpDrawCommand* TrpTextSearchHighlighter::CreateHighlight(TrpDrawCommand* DrawCommand,
                                                          TrpTextSearchOccurrence* Occurrence,
                                                          const std::string& SearchText, TCanvas* Canvas) {
  // Runs first, so that a bad argument throws before the occurrence, the canvas or any field has
  // changed.
  TrpTextSearchDrawCommandHighlighter::CreateHighlight(DrawCommand, Occurrence, SearchText, Canvas);
  drawText_ = dynamic_cast<TrpDrawText*>(DrawCommand);
  if (drawText_ == nullptr)
    throw ESearchHighlightError("TrpTextSearchHighlighter.HighlightText: Must pass a TrpDrawText object.");
  canvas_ = Canvas;
  // Both colours are kept on the occurrence, since the highlight is a separate command and carries
  // only its own colours.
  Occurrence->SetOriginalBackgroundColor(drawText_->Color());
  Occurrence->SetOriginalTextColor(drawText_->Font()->Color());
  AssignScreenFont(Canvas->Font(), drawText_);
  if (drawText_->DrawnFontHeight() == 0)
    throw ESearchHighlightError(
        "TrpTextSearchHighlighter.CreateHighlight: Must use a screen device to generate highlights. " +
        DrawCommand->ClassName());
  // Set after AssignScreenFont, which brings the draw text's own font height. From here on every
  // width is measured at the height used on the screen, zoom included.
  Canvas->Font()->SetHeight(drawText_->DrawnFontHeight());

  // LeftPosition and CalculateSize need the three parts of the line found here, and Unscale may
  // run only once both have stored their zoomed values.
  LocateMatch(Occurrence, SearchText);
  leftPosition_ = PixelsToMM(LeftPosition());
  CalculateSize();
  Unscale();
  topPosition_ = (lineNumber_ - 1) * textHeight_;

  TrpDrawText* highlight = CreateHighlightDrawText();
  if (highlight == nullptr)
    throw ESearchHighlightError("TrpTextSearchHighlighter.Highlight: Cannot create a draw command to highligh the text.");
  Place(highlight);
  return highlight;
}

Integer TrpTextSearchHighlighter::FindNextInLine(const std::string& SearchText, std::string& Rest,
                                                 std::string& Consumed, Integer SearchLength,
                                                 Integer& ConsumedLength) {
  // The position counts from 1 within Rest, not within the whole line, which is why the caller
  // adds up ConsumedLength.
  const Integer position = TrpTextSearchToolboxRegistry::GetToolbox()->FindTextPosition(Rest, SearchText,
                                                                                         CaseSensitive(), WholeWord());
  if (position != 0) {
    // Searching "a cat, a cat" for "cat" finds position 3 first, so 3 + 3 - 1 = 5 characters move
    // to Consumed. The rest, ", a cat", gives position 5 and moves 7 more, 12 in all. Cutting
    // through the end of the match also means that matches never overlap.
    const std::size_t through = std::size_t(position + SearchLength - 1);
    Consumed += Rest.substr(0, through);
    Rest.erase(0, through);
    ConsumedLength += Integer(through);
  }
  return position;
}

void TrpTextSearchHighlighter::LocateMatch(TrpTextSearchOccurrence* Occurrence, const std::string& SearchText) {
  const bool memo = drawText_->IsMemo();
  lineNumber_ = memo ? Occurrence->LineNumber() : 1;
  // Cleared first, so that a memo line number outside the wrapped text leaves an empty line and
  // not the one from an earlier call.
  fullLineText_.clear();
  if (!memo) fullLineText_ = drawText_->Text();
  else if (lineNumber_ >= 1 && lineNumber_ <= drawText_->WrappedText()->Count())
    fullLineText_ = drawText_->WrappedText()->Strings(lineNumber_ - 1);
  std::string rest = fullLineText_, consumed;
  Integer consumedLength = 0;
  const Integer length = Integer(SearchText.size());
  // Steps from match to match up to the wanted one. If one is missing, consumedLength stays at the
  // end of the last match found.
  for (Integer k = 0; k < Occurrence->OccurrenceIndex(); ++k)
    if (FindNextInLine(SearchText, rest, consumed, length, consumedLength) == 0) break;
  // A match not found again (a line changed since the search) marks nothing before the line.
  const std::size_t start = consumedLength >= length ? std::size_t(consumedLength - length) : 0;
  // The match ends at consumedLength, so it starts one search length earlier: 12 consumed
  // characters and a length of 3 give start 9.
  before_ = fullLineText_.substr(0, start);
  matchedText_ = fullLineText_.substr(start, std::size_t(length));
  // The start is held to the line's size because substr throws beyond it: a line of 2 characters
  // with start 0 and length 3 gives an empty rest.
  after_ = fullLineText_.substr(std::min(fullLineText_.size(), start + std::size_t(length)));
}

Integer TrpTextSearchHighlighter::LeftPosition() const {
  const TrpTextSearchToolbox* toolbox = TrpTextSearchToolboxRegistry::GetToolbox();
  const Integer before = toolbox->GetTextWidth(before_, canvas_);
  const Integer matched = toolbox->GetTextWidth(matchedText_, canvas_);
  const Integer after = toolbox->GetTextWidth(after_, canvas_);
  switch (drawText_->TextAlignment()) {
    case taLeftJustified:
      return before;
    case taRightJustified:
      // Width is not zoomed, so the scale is applied here. A 300 pixel box at scale 1.5 ends at
      // 450; less 40 for the match and 60 for the text after it, the match starts at 350.
      return Integer(Round(Round(MMToPixels(drawText_->Width())) * HorizontalScale())) - matched - after;
    case taCentered:
      // DrawnWidth already includes the zoom. With 401 pixels and parts of 100, 50 and 150, 101
      // pixels are left over; half of that less 0.5 is 50, so the match starts at 100 + 50 = 150.
      return before + Integer(Round((Trunc(MMToPixels(drawText_->DrawnWidth())) - before - matched - after) / 2.0 - 0.5));
    case taFullJustified:
      break;
  }
  // A fully justified line is covered over its whole width, so its highlight starts at the left
  // edge.
  return 0;
}

void TrpTextSearchHighlighter::CalculateSize() {
  // The width of the match alone does not serve for stretched or rotated text, so there the whole
  // drawn width is taken.
  const bool wholeLine = drawText_->TextAlignment() == taFullJustified || drawText_->Angle() != 0;
  textWidth_ = wholeLine ? drawText_->DrawnWidth() : PixelsToMM(canvas_->TextWidth(matchedText_));
  // Room for the slant of an italic letter, and a hair for the last pixel column otherwise.
  const bool italic = drawText_->Font()->Style().Contains(fsItalic);
  // Multiplied by the scale because Unscale divides by it again: at scale 2 the 100 becomes 200
  // here and ends as 100.
  textWidth_ += Integer(Round((italic ? 750 : 100) * HorizontalScale()));
  if (drawText_->DrawnLineHeight() == 0)
    throw ESearchHighlightError("TrpTextSearchHighlighter.CalculateSize: Must use a screen device to generate highlights.");
  textHeight_ = drawText_->DrawnLineHeight();
}

void TrpTextSearchHighlighter::Unscale() {
  // Brings zoomed lengths back to page units, so 6000 measured at scale 1.5 becomes 4000. It must
  // run once per highlight, since it overwrites the fields it reads.
  leftPosition_ = Integer(Round(leftPosition_ / HorizontalScale()));
  textWidth_ = Integer(Round(textWidth_ / HorizontalScale()));
  textHeight_ = Integer(Round(textHeight_ / VerticalScale()));
}

void TrpTextSearchHighlighter::Place(TrpDrawText* Highlight) const {
  // A rotated text is repainted whole at its own origin, so its full text replaces the matched
  // part and the measured offsets are not used.
  if (drawText_->Angle() != 0) {
    Highlight->SetLeft(drawText_->Left());
    Highlight->SetTop(drawText_->Top());
    Highlight->SetText(drawText_->Text());
  } else {
    Highlight->SetLeft(drawText_->Left() + leftPosition_);
    Highlight->SetTop(drawText_->Top() + topPosition_);
  }
  Highlight->SetWidth(textWidth_);
  Highlight->SetHeight(textHeight_);
  if (drawText_->TextAlignment() != taFullJustified || !drawText_->IsMemo()) return;
  // A justified memo line is repainted whole, justified unless it ends its paragraph.
  const std::string_view marker = TrpTextMarkups::EndOfParagraph();
  Highlight->SetText(TrpTextSearchToolboxRegistry::GetToolbox()->ReplaceText(fullLineText_, marker, "", true, false));
  // The test reads fullLineText_, which still has the marker; the highlight's own text has just
  // lost it.
  if (fullLineText_.find(marker) == std::string::npos) Highlight->SetTextAlignment(taFullJustified);
}

TrpDrawText* TrpTextSearchHighlighter::CreateHighlightDrawText() {
  // Created without an owner, so whoever receives the highlight has to free it.
  auto* highlight = NewObject<TrpDrawText>(nullptr);
  highlight->SetAngle(drawText_->Angle());
  highlight->SetRotatedOriginLeft(drawText_->RotatedOriginLeft());
  highlight->SetRotatedOriginTop(drawText_->RotatedOriginTop());
  highlight->SetRedrawPage(true);
  highlight->SetColor(Color());
  TFont font;
  AssignScreenFont(&font, drawText_);
  font.SetColor(TextColor());
  // The drawn height includes the zoom, which the highlight must not carry: 33 at scale 2 gives
  // 16, the fraction cut off.
  font.SetHeight(Integer(Trunc(drawText_->DrawnFontHeight() / VerticalScale())));
  highlight->SetFont(&font);
  highlight->SetText(matchedText_);
  highlight->SetTransparent(Transparent());
  return highlight;
}

TrpTextSearchSelectionHighlighter::TrpTextSearchSelectionHighlighter() {
  // The same colours as the base's defaults, stated here so that this class does not depend on
  // them.
  SetColor(clHighlight);
  SetTextColor(clHighlightText);
}
