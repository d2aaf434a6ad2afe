// TrpTextSearchRichTextEngine ("Full Search"): the standard engine that also finds text in rich
// texts, through a hidden rich edit holding the command's RTF.  A rich text's matches have no
// line: their Tops are spread over the command's height so they sort in found order.  Its
// highlights recolour the command's own RTF, so moving the cursor or clearing highlights puts the
// colours found back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/preview/text_search/rp_text_search_engine.h"

class TCustomRichEdit;
class TrpDrawRichText;

class TrpTextSearchRichTextEngine : public TrpTextSearchEngine {
  PR_CLASS(TrpTextSearchRichTextEngine, TrpTextSearchEngine)

 public:
  explicit TrpTextSearchRichTextEngine(TComponent* AOwner = nullptr) : TrpTextSearchEngine(AOwner) {}
  ~TrpTextSearchRichTextEngine() override;

  static std::string GetName() { return "Full Search"; }

  void ClearHighlights() override;
  void BeforeMoveBackward() override { EraseCurrentRichTextHighlight(); }
  void BeforeMoveForward() override { EraseCurrentRichTextHighlight(); }
  void BuildSearchOccurrenceList(TrpDrawCommand* DrawCommand, Integer Index, const std::string& Text,
                                 std::vector<TrpTextSearchOccurrence*>& List) override;
  // With two or more occurrences, occurrence i gets Top + i x (Height div count).
  virtual void SpreadOccurrenceTops(std::vector<TrpTextSearchOccurrence*>& List, Integer Top, Integer Height);

 private:
  void BuildRichTextSearchOccurrenceList(TrpDrawRichText* DrawRichText, Integer Index, const std::string& Text,
                                         std::vector<TrpTextSearchOccurrence*>& List);
  void LoadRichEdit(TrpDrawRichText* DrawRichText);
  void EraseRichTextHighlight(TrpDrawCommand* DrawCommand, TrpTextSearchOccurrence* Occurrence);
  void EraseCurrentRichTextHighlight();
  void EraseAllRichTextHighlights(TrpTextSearchPage* SearchPage, TrpPage* ViewerPage);

  std::unique_ptr<TCustomRichEdit, TObjectDeleter> richEdit_;   // made on first use
};
