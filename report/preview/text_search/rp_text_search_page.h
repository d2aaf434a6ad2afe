// TrpTextSearchPage: the occurrences found on one page, in top-to-bottom order once sorted.
//
// The page owns its occurrences and is linked to each.  An occurrence freed behind the page's
// back cannot be refused (its removal is heard inside its destructor), so the page drops it from
// its list and never touches it again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/components/object.h"
#include "report/core/objects/rp_communicator.h"

class TrpTextSearchOccurrence;

class TrpTextSearchPage : public TrpCommunicator {
  PR_CLASS(TrpTextSearchPage, TrpCommunicator)

 public:
  explicit TrpTextSearchPage(TComponent* AOwner = nullptr) : TrpCommunicator(AOwner) {}
  ~TrpTextSearchPage() override;

  Integer PageNo() const { return pageNo_; }
  void SetPageNo(Integer Value) { pageNo_ = Value; }

  // Takes Occurrence over (nil is appended as nil, and counts).
  void AddOccurrence(TrpTextSearchOccurrence* Occurrence);
  Integer OccurrenceCount() const { return static_cast<Integer>(occurrences_.size()); }
  // ESearchError for an index out of range.
  TrpTextSearchOccurrence* GetDrawCommandForIndex(Integer Index) const;
  void ClearOccurrences();
  // Top to bottom, and on one line in the order found (the keys of PositionToText).
  void SortOccurrences();
  // The sort key: Top, then Left, each as its last eight digits of ten zeros and its decimal text.
  static std::string PositionToText(Integer Top, Integer Left);

  void Notify(TrpCommunicator* Sender, Byte Operation) override;

 private:
  bool freeing_ = false;
  Integer pageNo_ = 0;
  std::vector<std::unique_ptr<TrpTextSearchOccurrence, TObjectDeleter>> occurrences_;
};
