/*
 * Keeps the matches of one page and puts them in reading order. AddOccurrence takes each match
 * over and links to it, SortOccurrences orders them by text keys made from their positions, and
 * Notify drops a match that something else has freed. While the page itself frees its matches,
 * freeing_ keeps Notify away from the list.
 */
#include "report/preview/text_search/rp_text_search_page.h"

#include <algorithm>

#include "platform/core/runtime/scoped_value.h"
#include "platform/classes/components/object.h"
#include "platform/classes/components/owner_list.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/int_text.h"
#include "platform/os/locale/collation.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/preview/text_search/rp_text_search_occurrence.h"

PR_IMPLEMENT_CLASS(TrpTextSearchPage)

TrpTextSearchPage::~TrpTextSearchPage() { ClearOccurrences(); }

void TrpTextSearchPage::AddOccurrence(TrpTextSearchOccurrence* Occurrence) {
  if (Occurrence != nullptr) AddNotify(Occurrence);
  occurrences_.emplace_back(Occurrence);
}

TrpTextSearchOccurrence* TrpTextSearchPage::GetDrawCommandForIndex(Integer Index) const {
  if (Index < 0 || Index >= OccurrenceCount())
    throw ESearchError(
        "TrpTextSearchPage.GetDrawCommandForIndex: Must reference an index in range of DrawCommmandCount");
  return occurrences_[static_cast<std::size_t>(Index)].get();
}

void TrpTextSearchPage::ClearOccurrences() {
  // Without the flag, each match destroyed below would come back through Notify and change the
  // vector in the middle of pop_back.
  const ScopedValue freeing(freeing_, true);
  while (!occurrences_.empty()) occurrences_.pop_back();   // their removal is not heard while freeing_ is set
}

std::string TrpTextSearchPage::PositionToText(Integer Top, Integer Left) {
  const auto lastEight = [](Integer value) {
    // Padding makes text order equal number order: 12500 becomes "00012500" and sorts after
    // "00009000". This holds for values from 0 to 99999999.
    const std::string text = "0000000000" + IntToStr(value);
    return text.substr(text.size() - 8);
  };
  return lastEight(Top) + lastEight(Left);
}

void TrpTextSearchPage::SortOccurrences() {
  // The keys are built once, before sorting, and each travels with its match. A nil entry gets the
  // key of position 0, 0.
  std::vector<std::pair<std::string, std::unique_ptr<TrpTextSearchOccurrence, TObjectDeleter>>> keyed;
  keyed.reserve(occurrences_.size());
  for (auto& occurrence : occurrences_)
    keyed.emplace_back(
        occurrence == nullptr ? PositionToText(0, 0) : PositionToText(occurrence->Top(), occurrence->Left()),
        std::move(occurrence));
  // Equal keys keep the order found (the order among them is otherwise left open).
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return AnsiCompareText(a.first, b.first) < 0; });
  for (std::size_t i = 0; i < keyed.size(); ++i) occurrences_[i] = std::move(keyed[i].second);
}

void TrpTextSearchPage::Notify(TrpCommunicator* Sender, Byte Operation) {
  if (Operation == kNotifyRemove && !freeing_) {
    // The sender is already being destroyed, so it has to leave the list without being deleted
    // again.
    ReleaseOwned(occurrences_, Sender);
  }
  TrpCommunicator::Notify(Sender, Operation);
}
