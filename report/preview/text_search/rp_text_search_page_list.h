// TrpTextSearchPageList: the pages that held at least one occurrence, in the order searched
// (ascending page number), with a cursor over their occurrences.  All indices are 0-based.
//
// The cursor is a page index and CurrentOccurrenceIndex within CurrentTextSearchPage; both are -1
// after creation and Reset.  The list owns its pages and is linked to each; a page freed behind
// its back is dropped from the list (and forgotten as current page), since a destructor cannot be
// refused.
//
// Invariants, checked (without NDEBUG) at the end of every change of the list: no page is nil,
// each page is listed once, their page numbers ascend strictly, and the current page, when there
// is one, is listed.
#pragma once

#include <memory>
#include <vector>

#include "platform/classes/components/object.h"
#include "report/core/objects/rp_communicator.h"

class TrpTextSearchOccurrence;
class TrpTextSearchPage;

class TrpTextSearchPageList : public TrpCommunicator {
  PR_CLASS(TrpTextSearchPageList, TrpCommunicator)

 public:
  explicit TrpTextSearchPageList(TComponent* AOwner = nullptr) : TrpCommunicator(AOwner) {}
  ~TrpTextSearchPageList() override;

  void AddPage(TrpTextSearchPage* Page);   // takes Page over
  Integer Count() const { return static_cast<Integer>(pages_.size()); }
  TrpTextSearchPage* Pages(Integer Index) const;   // nil out of range
  void Clear();
  void Reset();

  TrpTextSearchPage* FirstTextSearchPage();
  // ESearchError on an empty list.
  TrpTextSearchPage* LastTextSearchPage();
  // Past either end: nil, the page index parked on Count - 1.
  TrpTextSearchPage* NextTextSearchPage();
  TrpTextSearchPage* PriorTextSearchPage();

  TrpTextSearchOccurrence* FirstOccurrence();
  TrpTextSearchOccurrence* LastOccurrence();   // ESearchError on an empty list
  TrpTextSearchOccurrence* NextOccurrence();
  TrpTextSearchOccurrence* PriorOccurrence();
  TrpTextSearchOccurrence* CurrentOccurrence();
  // The page with PageNo becomes current (an unknown number keeps the page index), its first
  // occurrence under the cursor; answers the current page.
  TrpTextSearchPage* GotoPage(Integer PageNo);
  // -1 when no page has PageNo; a found page's index also becomes the current page index.
  Integer IndexOfPageNo(Integer PageNo);
  // N counts every occurrence of every page from 0; ESearchError when there are not that many.
  void ResetSearchIndex(Integer N);

  Integer TotalOccurrenceCount() const;
  Integer AbsoluteOccurrenceIndex() const;
  Integer CurrentDrawCommandIndex() const;   // -1 without a current page
  Integer CurrentPageNo() const;             // -1 without a current page
  TrpTextSearchPage* CurrentTextSearchPage() const { return currentPage_; }
  Integer CurrentOccurrenceIndex() const { return currentOccurrenceIndex_; }
  Integer CurrentPageIndex() const { return currentPageIndex_; }

  void Notify(TrpCommunicator* Sender, Byte Operation) override;

 private:
  // The occurrence under the cursor; nil without a current page or outside its occurrences.
  TrpTextSearchOccurrence* OccurrenceUnderCursor() const;
  Integer OccurrencesBefore(Integer PageIndex) const;
  void AssertSound() const;
  friend struct TrpTextSearchPageListTestDoor;   // tests break the list on purpose to see the check fire

  TrpTextSearchPage* currentPage_ = nullptr;
  Integer currentOccurrenceIndex_ = -1;
  Integer currentPageIndex_ = -1;
  bool freeing_ = false;
  std::vector<std::unique_ptr<TrpTextSearchPage, TObjectDeleter>> pages_;
};
