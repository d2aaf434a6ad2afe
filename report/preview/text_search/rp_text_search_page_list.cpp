/*
 * Keeps the pages with matches in ascending order and moves a cursor through their matches. The
 * cursor has three parts, a page pointer, a page index and a match index within the page, and the
 * page methods move only the index while the occurrence methods set all three. Stepping past a
 * page's last or first match goes on to the neighbouring page, and beyond either end of the list
 * the page pointer becomes nil. Notify and Clear both forget the current page when it goes, so the
 * pointer never outlives its page.
 */
#include "report/preview/text_search/rp_text_search_page_list.h"

#include <algorithm>
#include <cassert>

#include "platform/core/runtime/scoped_value.h"
#include "platform/classes/components/object.h"
#include "platform/classes/components/owner_list.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/preview/text_search/rp_text_search_occurrence.h"
#include "report/preview/text_search/rp_text_search_page.h"

PR_IMPLEMENT_CLASS(TrpTextSearchPageList)

TrpTextSearchPageList::~TrpTextSearchPageList() { Clear(); }

// Pages have to arrive in ascending page number; the list does not sort them, and AssertSound
// stops a debug build on a wrong order.
void TrpTextSearchPageList::AddPage(TrpTextSearchPage* Page) {
  if (Page != nullptr) AddNotify(Page);
  pages_.emplace_back(Page);
  AssertSound();
}

void TrpTextSearchPageList::AssertSound() const {
#ifndef NDEBUG
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    assert(pages_[i] != nullptr);
    assert(i == 0 || pages_[i - 1]->PageNo() < pages_[i]->PageNo());   // ascending, so each page once
  }
  assert(currentPage_ == nullptr ||
         std::any_of(pages_.begin(), pages_.end(), [this](const auto& page) { return page.get() == currentPage_; }));
#endif
}

TrpTextSearchPage* TrpTextSearchPageList::Pages(Integer Index) const {
  // The nil for a bad index is what lets the cursor methods pass on an index they have not
  // checked, such as 0 on an empty list.
  if (Index < 0 || Index >= Count()) return nullptr;
  return pages_[static_cast<std::size_t>(Index)].get();
}

void TrpTextSearchPageList::Clear() {
  const ScopedValue freeing(freeing_, true);
  while (!pages_.empty()) {
    // The current page is forgotten before it is destroyed. Both indices stay as they are; Reset
    // is what takes them back to -1.
    if (pages_.back().get() == currentPage_) currentPage_ = nullptr;
    pages_.pop_back();   // the page's removal is not heard while freeing_ is set
  }
  AssertSound();
}

void TrpTextSearchPageList::Reset() {
  Clear();
  currentPage_ = nullptr;
  currentPageIndex_ = -1;
  currentOccurrenceIndex_ = -1;
}

// --- pages -------------------------------------------------------------------------------------

TrpTextSearchPage* TrpTextSearchPageList::FirstTextSearchPage() {
  // Set even on an empty list, where the answer is nil.
  currentPageIndex_ = 0;
  return Pages(0);
}

TrpTextSearchPage* TrpTextSearchPageList::LastTextSearchPage() {
  if (pages_.empty())
    throw ESearchError("TrpTextSearchPageList.LastTextSearchPage: Current page search object list is empty.");
  currentPageIndex_ = Count() - 1;
  return Pages(currentPageIndex_);
}

TrpTextSearchPage* TrpTextSearchPageList::NextTextSearchPage() {
  ++currentPageIndex_;
  if (currentPageIndex_ < Count()) return Pages(currentPageIndex_);
  // Parked on the last page, so that repeated calls at the end do not push the index further out.
  currentPageIndex_ = Count() - 1;
  return nullptr;
}

TrpTextSearchPage* TrpTextSearchPageList::PriorTextSearchPage() {
  --currentPageIndex_;
  if (currentPageIndex_ >= 0) return Pages(currentPageIndex_);
  currentPageIndex_ = Count() - 1;
  return nullptr;
}

// --- occurrences -------------------------------------------------------------------------------

TrpTextSearchOccurrence* TrpTextSearchPageList::OccurrenceUnderCursor() const {
  // Tested here because GetDrawCommandForIndex throws for a bad index, while a cursor outside the
  // matches should simply answer nil.
  if (currentPage_ == nullptr || currentOccurrenceIndex_ < 0 ||
      currentOccurrenceIndex_ >= currentPage_->OccurrenceCount())
    return nullptr;
  return currentPage_->GetDrawCommandForIndex(currentOccurrenceIndex_);
}

TrpTextSearchOccurrence* TrpTextSearchPageList::FirstOccurrence() {
  currentOccurrenceIndex_ = 0;
  currentPage_ = FirstTextSearchPage();
  return OccurrenceUnderCursor();
}

TrpTextSearchOccurrence* TrpTextSearchPageList::LastOccurrence() {
  currentPage_ = LastTextSearchPage();
  // On a page without matches this gives -1, which OccurrenceUnderCursor answers with nil.
  currentOccurrenceIndex_ = currentPage_ == nullptr ? -1 : currentPage_->OccurrenceCount() - 1;
  return OccurrenceUnderCursor();
}

TrpTextSearchOccurrence* TrpTextSearchPageList::NextOccurrence() {
  // After Reset this turns -1 into 0 and the next line takes the page index from -1 to 0, so the
  // first call lands on the first match of the first page.
  ++currentOccurrenceIndex_;
  if (currentPage_ == nullptr) currentPage_ = NextTextSearchPage();
  if (currentPage_ != nullptr && currentOccurrenceIndex_ >= currentPage_->OccurrenceCount()) {
    // The match index restarts at 0 on the new page. After the last page there is no current page
    // and the answer is nil.
    currentPage_ = NextTextSearchPage();
    currentOccurrenceIndex_ = 0;
  }
  return OccurrenceUnderCursor();
}

TrpTextSearchOccurrence* TrpTextSearchPageList::PriorOccurrence() {
  --currentOccurrenceIndex_;
  if (currentOccurrenceIndex_ < 0) {
    // Moving back enters the earlier page at its last match, so that Prior retraces the steps of
    // Next.
    currentPage_ = PriorTextSearchPage();
    currentOccurrenceIndex_ = currentPage_ == nullptr ? 0 : currentPage_->OccurrenceCount() - 1;
  }
  return OccurrenceUnderCursor();
}

TrpTextSearchOccurrence* TrpTextSearchPageList::CurrentOccurrence() {
  // Without a current page, asking for the current match moves the cursor to the first one, so
  // this is not a plain query.
  if (currentPage_ == nullptr) return FirstOccurrence();
  return OccurrenceUnderCursor();
}

TrpTextSearchPage* TrpTextSearchPageList::GotoPage(Integer PageNo) {
  const auto found = std::find_if(pages_.begin(), pages_.end(),
                                  [PageNo](const auto& page) { return page != nullptr && page->PageNo() == PageNo; });
  if (found != pages_.end()) currentPageIndex_ = static_cast<Integer>(found - pages_.begin());
  // Taken from the index and not from the search, so an unknown number makes the page at the old
  // index current, or none when that index is -1.
  currentPage_ = Pages(currentPageIndex_);
  currentOccurrenceIndex_ = 0;
  return currentPage_;
}

Integer TrpTextSearchPageList::IndexOfPageNo(Integer PageNo) {
  for (Integer i = 0; i < Count(); ++i)
    if (Pages(i) != nullptr && Pages(i)->PageNo() == PageNo) {
      // Only the page index moves; the current page and the match index stay. GotoPage moves the
      // whole cursor.
      currentPageIndex_ = i;
      return i;
    }
  return -1;
}

void TrpTextSearchPageList::ResetSearchIndex(Integer N) {
  Integer before = 0;
  for (Integer i = 0; i < Count(); ++i) {
    const Integer count = Pages(i) == nullptr ? 0 : Pages(i)->OccurrenceCount();
    // before counts the matches on earlier pages. With pages of 3, 0 and 4 matches and N = 5, the
    // third page is the first to pass (3 + 4 > 5), and the cursor goes to its match 5 - 3 = 2.
    if (before + count > N) {
      currentPage_ = Pages(i);
      currentPageIndex_ = i;
      currentOccurrenceIndex_ = N - before;
      return;
    }
    before += count;
  }
  throw ESearchError("TrpTextSearchPageList.ResetSearchIndex: Cannot find the search index in the page range: " +
                     IntToStr(N));
}

// --- counts ------------------------------------------------------------------------------------

Integer TrpTextSearchPageList::OccurrencesBefore(Integer PageIndex) const {
  Integer total = 0;
  // Stopping at Count as well lets a caller pass an index beyond the list; a negative one gives 0.
  for (Integer i = 0; i < PageIndex && i < Count(); ++i)
    if (Pages(i) != nullptr) total += Pages(i)->OccurrenceCount();
  return total;
}

Integer TrpTextSearchPageList::TotalOccurrenceCount() const { return OccurrencesBefore(Count()); }

Integer TrpTextSearchPageList::AbsoluteOccurrenceIndex() const {
  // The first page counts its own occurrences in (so the index is never below 1 while a page with
  // occurrences is current); callers use it only as a test for a current occurrence.
  if (currentPageIndex_ == 0) return OccurrencesBefore(1) + currentOccurrenceIndex_;
  return OccurrencesBefore(currentPageIndex_) + currentOccurrenceIndex_;
}

Integer TrpTextSearchPageList::CurrentDrawCommandIndex() const {
  // Also -1 when there is a current page but the cursor lies outside its matches.
  const TrpTextSearchOccurrence* occurrence = OccurrenceUnderCursor();
  return occurrence == nullptr ? -1 : occurrence->DrawCommandIndex();
}

Integer TrpTextSearchPageList::CurrentPageNo() const { return currentPage_ == nullptr ? -1 : currentPage_->PageNo(); }

void TrpTextSearchPageList::Notify(TrpCommunicator* Sender, Byte Operation) {
  if (Operation == kNotifyRemove && !freeing_) {
    ReleaseOwned(pages_, Sender);
    // Only the pointers are compared, as the page is already being destroyed. It must happen
    // before AssertSound, which requires the current page to be in the list.
    if (Sender == currentPage_) currentPage_ = nullptr;
    AssertSound();
  }
  TrpCommunicator::Notify(Sender, Operation);
}
