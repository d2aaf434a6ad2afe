/*
 * Decides where a search text occurs and how large found text is on screen. Plain text is matched
 * here on byte strings, upper-cased when case is ignored, with the shared word-break list settling
 * where a whole word ends; rich text is left to the rich edit's own find. Line heights come from
 * the metrics of the canvas's font and are then compared with the draw command's rectangle.
 */
#include "report/preview/text_search/rp_text_search_toolbox.h"

#include <cmath>
#include <memory>

#include "platform/classes/lists/string_list.h"
#include "platform/core/numbers/float_math.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/ui/edit/rich_edit.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "report/core/printables/rp_font.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_device_substitutions.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/text/rp_plain_text.h"

namespace {

// Underscore, tab and angle brackets are absent, so a whole-word search for "net" does not match
// in "net_total".
constexpr const char kWordBreaks[] = " \".',?;:()!@#$%^&*-+={}[]/~`|\\";

std::unique_ptr<TStringList>& WordBreakListSlot() {
  static std::unique_ptr<TStringList> list;
  return list;
}

}  // namespace

void TrpTextSearchToolbox::FillWordBreakList(TStringList* List) const {
  List->Clear();
  for (const char* ch = kWordBreaks; *ch != '\0'; ++ch) List->Add(std::string(1, *ch));
}

TStringList* TrpTextSearchToolbox::WordBreakList() {
  auto& list = WordBreakListSlot();
  if (list == nullptr) {
    list = std::make_unique<TStringList>();
    TrpTextSearchToolbox().FillWordBreakList(list.get());
  }
  return list.get();
}

bool TrpTextSearchToolbox::IsWordBreak(char Ch) { return WordBreakList()->IndexOf(std::string(1, Ch)) >= 0; }

// --- matching ----------------------------------------------------------------------------------

Integer TrpTextSearchToolbox::FindTextPosition(std::string_view Text, std::string_view SearchText, bool CaseSensitive,
                                               bool WholeWord) const {
  if (SearchText.empty()) return 0;
  // Upper-casing keeps one byte per character, so a position in the copy is also the position in
  // Text.
  const std::string text = CaseSensitive ? std::string(Text) : AnsiUpperCase(Text);
  const std::string search = CaseSensitive ? std::string(SearchText) : AnsiUpperCase(SearchText);
  const std::size_t length = search.size();
  // A lone word break skips the test of its neighbours: the comma in "a,b" stands between letters
  // and would fail it, but is found at 2.
  if (!WholeWord || (length == 1 && IsWordBreak(search[0]))) {
    const std::size_t found = text.find(search);
    return found == std::string::npos ? 0 : Integer(found + 1);
  }
  if (length > text.size()) return 0;
  const auto breakAt = [&](std::size_t i) { return i >= text.size() || IsWordBreak(text[i]); };
  // A rejected candidate ends the part examined: the scan goes on behind it, so a candidate that
  // overlaps it is never considered.
  for (std::size_t from = 0;;) {
    // Seeking "cat" in "concat cat", index 3 is rejected because "n" stands before it and the scan
    // goes on from 6; index 7 has a blank before it and the end of the text behind, so the answer
    // is 8.
    const std::size_t found = text.find(search, from);
    if (found == std::string::npos) return 0;
    if ((found == 0 || IsWordBreak(text[found - 1])) && breakAt(found + length)) return Integer(found + 1);
    from = found + length;
  }
}

// --- measuring ---------------------------------------------------------------------------------

Integer TrpTextSearchToolbox::CalculateLineHeight(TrpDrawText* DrawText, TCanvas* Canvas, double Scale) const {
  if (Canvas == nullptr || Canvas->Font() == nullptr)
    throw ESearchError("TrpTextMetrics.CalculateLineHeight: Must assign current canvas before calling this routine.");
  TFont saved;
  // Measuring changes the canvas's own font, so the caller's is put aside here and assigned back
  // before the result is returned.
  saved.Assign(Canvas->Font());
  TFont* font = Canvas->Font();
  font->Assign(DrawText->Font());
  font->SetName(TrpDeviceSubstitutions::SubstituteFontName(font->Name()));
  font->SetHeight(Integer(Round(DrawText->Font()->Height() * Scale)));
  TEXTMETRICA metrics{};
  // The handle is asked for after the font is set, so that the metrics are those of the scaled,
  // substituted font.
  GetTextMetricsA(Canvas->Handle(), &metrics);
  // A memo's leading at the zoom, as the screen device draws it.
  const Integer leading =
      DrawText->IsMemo()
          ? Integer(Round(Trunc(FromMMThousandths(DrawText->Leading(), utScreenPixels, 1, nullptr)) * Scale))
          : metrics.tmExternalLeading;
  Integer lineHeight = metrics.tmHeight + leading;
  const Integer lines = DrawText->IsMemo() ? DrawText->WrappedText()->Count() : 0;
  const Integer rectHeight = DrawText->GetDrawRect().Height();
  const Integer deviceLineHeight = Integer(Round(lines >= 1 ? double(rectHeight) / lines : double(rectHeight)));
  // A rectangle 100 high over 6 lines gives 17; against a measured 16 the gap of 1 is within 1.6,
  // so 17 is taken. Over 5 lines it gives 20, and the measured 16 stays.
  if (lineHeight > 0 && std::abs(deviceLineHeight - lineHeight) <= 0.1 * lineHeight) lineHeight = deviceLineHeight;
  font->Assign(&saved);
  return ToMMThousandths(float(lineHeight), utScreenPixels, 1, nullptr);
}

Integer TrpTextSearchToolbox::GetTextWidth(std::string_view Text, TCanvas* Canvas) const {
  return TrpPlainText::GetTabbedTextWidth(Canvas, Text, 0, TrpTabStops{});
}

// --- rich text and replacing -------------------------------------------------------------------

Integer TrpTextSearchToolbox::FindRichText(TCustomRichEdit* RichEdit, const std::string& SearchText, Integer StartPos,
                                           Integer Length, bool WholeWord, bool MatchCase) const {
  TSearchTypes options;
  // What ends a word is the control's own rule here, not WordBreakList.
  if (WholeWord) options.Include(stWholeWord);
  if (MatchCase) options.Include(stMatchCase);
  return RichEdit->FindText(SearchText, StartPos, Length, options);
}

std::string TrpTextSearchToolbox::ReplaceText(std::string_view Text, std::string_view OldPattern,
                                              std::string_view NewPattern, bool ReplaceAll, bool IgnoreCase) const {
  // With neither flag, only the first match in the exact case is replaced.
  return StringReplace(Text, OldPattern, NewPattern, (ReplaceAll ? rfReplaceAll : 0u) | (IgnoreCase ? rfIgnoreCase : 0u));
}
