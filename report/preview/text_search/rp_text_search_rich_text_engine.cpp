/*
 * Finds text in rich texts by loading a command's RTF into one hidden rich edit and letting the
 * registered toolbox search it; other commands go to the inherited search. Matches become
 * occurrences appended to the caller's list, and their Tops are then spread over the command's
 * height. To take a highlight away, an occurrence leads back by index to its draw command on the
 * page, and the highlighter recolours that command's RTF. An erase that fails with
 * ESearchEngineError makes the page-level erasers redraw the page instead.
 */
#include "report/preview/text_search/rp_text_search_rich_text_engine.h"

#include "platform/classes/lists/tstrings.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/ui/edit/rich_edit.h"
#include "report/components/richtext/rp_draw_rich_text.h"
#include "report/components/richtext/rp_rtf_engine.h"
#include "report/core/pages/rp_page.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/preview/text_search/rp_text_search_highlighters.h"
#include "report/preview/text_search/rp_text_search_occurrence.h"
#include "report/preview/text_search/rp_text_search_page.h"
#include "report/preview/text_search/rp_text_search_page_list.h"
#include "report/preview/text_search/rp_text_search_toolbox.h"
#include "report/preview/text_search/rp_text_search_registries.h"
#include "report/preview/viewer/rp_viewer.h"

PR_IMPLEMENT_CLASS(TrpTextSearchRichTextEngine)

TrpTextSearchRichTextEngine::~TrpTextSearchRichTextEngine() { richEdit_.reset(); }

void TrpTextSearchRichTextEngine::BuildSearchOccurrenceList(TrpDrawCommand* DrawCommand, Integer Index,
                                                            const std::string& Text,
                                                            std::vector<TrpTextSearchOccurrence*>& List) {
  if (auto* richText = dynamic_cast<TrpDrawRichText*>(DrawCommand))
    BuildRichTextSearchOccurrenceList(richText, Index, Text, List);
  else
    TrpTextSearchEngine::BuildSearchOccurrenceList(DrawCommand, Index, Text, List);
}

// Each load replaces what the shared rich edit held, so the search of one command must end before
// the next is loaded.
void TrpTextSearchRichTextEngine::LoadRichEdit(TrpDrawRichText* DrawRichText) {
  if (richEdit_ == nullptr) richEdit_.reset(CreateHiddenRichEdit(nullptr));
  try {
    richEdit_->Clear();
    TMemoryStream* stream = DrawRichText->RichTextStream();
    // The limit is set before loading because a rich edit takes no more text than its limit; an
    // empty stream leaves the limit as it was.
    if (stream->Size() > 0) richEdit_->SetMaxLength(Integer(stream->Size()));
    // The stream is the command's own and may stand wherever its last reader left it, while
    // loading starts at the current position.
    stream->SetPosition(0);
    richEdit_->Lines()->LoadFromStream(stream);
  } catch (const EInvalidOperation& error) {
    throw ESearchEngineError(std::string("TrpTextSearchRichTextEngine.BuildRichTextSearchOccurrenceList \n") +
                             error.what());
  }
}

void TrpTextSearchRichTextEngine::BuildRichTextSearchOccurrenceList(TrpDrawRichText* DrawRichText, Integer Index,
                                                                    const std::string& Text,
                                                                    std::vector<TrpTextSearchOccurrence*>& List) {
  const Integer start = DrawRichText->StartCharPos();
  const Integer end = DrawRichText->EndCharPos();
  // A range of one character or less, such as 40 to 41, is not searched at all.
  if (end - start <= 1 || Text.empty()) return;
  LoadRichEdit(DrawRichText);
  const TrpTextSearchToolbox* toolbox = TrpTextSearchToolboxRegistry::GetToolbox();
  // An index, not an iterator, because push_back may move the list's storage.
  const size_t first = List.size();
  Integer position = toolbox->FindRichText(richEdit_.get(), Text, start, end - start, WholeWord(), CaseSensitive());
  for (Integer ordinal = 0; position != -1 && !cancelled_; ++ordinal) {
    auto* occurrence = NewObject<TrpTextSearchOccurrence>(nullptr);
    occurrence->SetLineNumber(0);
    occurrence->SetOccurrenceIndex(ordinal);
    occurrence->SetStartCharPosition(position);
    occurrence->SetDrawCommandIndex(Index);
    occurrence->SetTop(DrawRichText->Top());
    // Each match is put one unit further right than the one before, so matches that end up with
    // the same Top still differ: with Left 5000 the first gets 5001 and the third 5003.
    occurrence->SetLeft(DrawRichText->Left() + ordinal + 1);
    List.push_back(occurrence);
    // The next find starts behind the whole match, so matches never overlap, and the length
    // shrinks to stay inside the command's range: for 100 to 140, a 5-character match at 110
    // leaves 25 characters from 115.
    const Integer from = position + Integer(Text.size());
    position = from >= end ? -1 : toolbox->FindRichText(richEdit_.get(), Text, from, end - from, WholeWord(), CaseSensitive());
    SendProgress();
    ProcessPendingMessages();
  }
  SendProgress();
  // Only this rich text's occurrences are spread, not those of earlier commands in List.
  std::vector<TrpTextSearchOccurrence*> own(List.begin() + static_cast<std::ptrdiff_t>(first), List.end());
  SpreadOccurrenceTops(own, DrawRichText->Top(), DrawRichText->Height());
}

void TrpTextSearchRichTextEngine::SpreadOccurrenceTops(std::vector<TrpTextSearchOccurrence*>& List, Integer Top,
                                                       Integer Height) {
  const Integer count = static_cast<Integer>(List.size());
  if (count < 2 || cancelled_) return;
  // The count is at least 2 here, so the division is defined. Top 1000, Height 900 and four
  // matches give 1000, 1225, 1450 and 1675; a height smaller than the count gives step 0, and only
  // Left tells the matches apart.
  const Integer step = Height / count;
  for (Integer i = 0; i < count; ++i) List[static_cast<size_t>(i)]->SetTop(Top + i * step);
}

// --- putting colours back ----------------------------------------------------------------------

void TrpTextSearchRichTextEngine::EraseRichTextHighlight(TrpDrawCommand* DrawCommand,
                                                         TrpTextSearchOccurrence* Occurrence) {
  TrpTextSearchDrawCommandHighlighter* highlighter = PreparedHighlighter(DrawCommand);
  try {
    highlighter->RemoveHighlight(DrawCommand, Occurrence, searchText_, canvas_);
  } catch (const ERichTextHighlightError& error) {
    throw ESearchEngineError(
        "TrpCustomSearchEngine.CreateHighlightDrawCommand: Could not erase highlight draw command for " +
        DrawCommand->ClassName() + ".\n" + error.what());
  }
}

void TrpTextSearchRichTextEngine::EraseCurrentRichTextHighlight() {
  if (ShowAll() || GetCurrentOccurrenceIndex() <= 0 || Viewer() == nullptr) return;
  TrpPage* page = Viewer()->GetCurrentPage();
  TrpTextSearchOccurrence* occurrence = PageSearchList()->CurrentOccurrence();
  if (page == nullptr || occurrence == nullptr || occurrence->DrawCommandIndex() >= page->GetDrawCommandCount()) return;
  TrpDrawCommand* command = page->GetDrawCommands(occurrence->DrawCommandIndex());
  // A background of -1 is taken as no colour recorded; without this test it would be written into
  // the text as a colour.
  if (dynamic_cast<TrpDrawRichText*>(command) == nullptr || occurrence->OriginalBackgroundColor() == -1) return;
  try {
    EraseRichTextHighlight(command, occurrence);
  } catch (const ESearchEngineError&) {
    RedrawViewerPage();
  }
}

void TrpTextSearchRichTextEngine::EraseAllRichTextHighlights(TrpTextSearchPage* SearchPage, TrpPage* ViewerPage) {
  // The try encloses the loop, so the first failure ends the pass and the redraw stands in for the
  // occurrences not yet visited.
  try {
    for (Integer i = 0; i < SearchPage->OccurrenceCount(); ++i) {
      TrpTextSearchOccurrence* occurrence = SearchPage->GetDrawCommandForIndex(i);
      if (occurrence->DrawCommandIndex() >= ViewerPage->GetDrawCommandCount()) continue;
      TrpDrawCommand* command = ViewerPage->GetDrawCommands(occurrence->DrawCommandIndex());
      if (dynamic_cast<TrpDrawRichText*>(command) != nullptr && occurrence->OriginalBackgroundColor() != -1)
        EraseRichTextHighlight(command, occurrence);
    }
  } catch (const ESearchEngineError&) {
    RedrawViewerPage();
  }
}

void TrpTextSearchRichTextEngine::ClearHighlights() {
  TrpTextSearchEngine::ClearHighlights();
  if (Viewer() == nullptr || PageSearchList() == nullptr) return;
  TrpTextSearchPage* searchPage = PageSearchList()->Pages(PageSearchList()->CurrentPageIndex());
  TrpPage* viewerPage = Viewer()->GetCurrentPage();
  // The occurrences' command indexes mean something only on the page they were found on, so no
  // rich text is recoloured while the viewer shows another page.
  if (searchPage == nullptr || viewerPage == nullptr || searchPage->PageNo() != Viewer()->GetAbsolutePageNo() ||
      viewerPage->GetDrawCommandCount() == 0)
    return;
  if (ShowAll())
    EraseAllRichTextHighlights(searchPage, viewerPage);
  else
    EraseCurrentRichTextHighlight();
}
