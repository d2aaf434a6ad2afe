/*
 * Marks and unmarks a match by the same route: the command's RTF is loaded into a temporary rich
 * edit, the match is selected and recoloured, and the text is written back into the command's
 * stream. Highlighting passes the highlighter's own two colours, removal those kept in the
 * occurrence, so a highlight must come before its removal. Each pass stores in the occurrence the
 * colours it replaced.
 */
#include "report/preview/text_search/rp_text_search_rich_text_highlighter.h"

#include <memory>

#include "platform/classes/lists/tstrings.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/edit/rich_edit.h"
#include "report/components/richtext/rp_draw_rich_text.h"
#include "report/components/richtext/rp_rtf_engine.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/preview/text_search/rp_text_search_occurrence.h"

PR_IMPLEMENT_CLASS(TrpTextSearchRichTextHighlighter)

TrpDrawCommand* TrpTextSearchRichTextHighlighter::CreateHighlight(TrpDrawCommand* DrawCommand,
                                                                  TrpTextSearchOccurrence* Occurrence,
                                                                  const std::string& SearchText, TCanvas* /*Canvas*/) {
  Recolor(DrawCommand, Occurrence, SearchText, richTextColor_, richBackgroundColor_);
  return nullptr;
}

void TrpTextSearchRichTextHighlighter::RemoveHighlight(TrpDrawCommand* DrawCommand, TrpTextSearchOccurrence* Occurrence,
                                                       const std::string& SearchText, TCanvas* /*Canvas*/) {
  // Checked here because the next line reads the occurrence's colours before Recolor makes its own
  // check.
  CheckArguments(DrawCommand, Occurrence);
  // The colours go by value, which matters because RecolorSelection overwrites both fields of the
  // occurrence while it works.
  Recolor(DrawCommand, Occurrence, SearchText, Occurrence->OriginalTextColor(), Occurrence->OriginalBackgroundColor());
}

void TrpTextSearchRichTextHighlighter::Recolor(TrpDrawCommand* DrawCommand, TrpTextSearchOccurrence* Occurrence,
                                               const std::string& SearchText, TColor TextColor,
                                               TColor BackgroundColor) {
  // The cast gives null for a nil command as well as for one of another class, so one test covers
  // both.
  auto* richText = dynamic_cast<TrpDrawRichText*>(DrawCommand);
  if (richText == nullptr)
    throw ESearchHighlightError(
        "TrpTextSearchRichTextHighlighter.CreateHighlight: Must pass a TrpDrawRichText object to highlight, not a " +
        (DrawCommand == nullptr ? std::string("nil") : DrawCommand->ClassName()));
  if (Occurrence == nullptr)
    throw ESearchHighlightError(
        "TrpTextSearchDrawCommandHighlighter.CreateHighlight: Must pass a non nil draw command search Artifact object.");
  std::unique_ptr<TCustomRichEdit, TObjectDeleter> richEdit(CreateHiddenRichEdit(nullptr));
  RecolorSelection(richEdit.get(), richText, Occurrence, SearchText, TextColor, BackgroundColor);
}

void TrpTextSearchRichTextHighlighter::RecolorSelection(TCustomRichEdit* RichEdit, TrpDrawRichText* DrawRichText,
                                                        TrpTextSearchOccurrence* Occurrence,
                                                        const std::string& SearchText, TColor TextColor,
                                                        TColor BackgroundColor) {
  RichEdit->SetColor(DrawRichText->Color());
  TMemoryStream* stream = DrawRichText->RichTextStream();
  if (stream->Size() > 0) RichEdit->SetMaxLength(Integer(stream->Size()));
  stream->SetPosition(0);
  RichEdit->Lines()->LoadFromStream(stream);

  RichEdit->SetSelStart(Occurrence->StartCharPosition());
  // With a match at 120 and "total" as the search text, characters 120 to 124 are selected.
  RichEdit->SetSelLength(Integer(SearchText.size()));
  // Read before the new colour is set, or the new colour would be kept as the one to put back.
  Occurrence->SetOriginalTextColor(RichEdit->SelAttributes()->Color());
  RichEdit->SetSelStart(Occurrence->StartCharPosition());
  RichEdit->SetSelLength(Integer(SearchText.size()));
  RichEdit->SelAttributes()->SetColor(TextColor);
  bool readable = false;
  Occurrence->SetOriginalBackgroundColor(TrpRTFEngine::SetSelectionBackColor(RichEdit, BackgroundColor, readable));

  // The command itself now carries the recoloured text.
  stream->Clear();
  // Clearing first also returns the stream to its start; otherwise the new RTF would land behind
  // the old. Only colours change, so the character positions of other matches in this text still
  // hold.
  RichEdit->Lines()->SaveToStream(stream);
}
