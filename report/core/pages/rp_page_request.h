// TrpPageRequest: which pages a device (or the publisher, for all its devices) asks for.
//
// PageSetting chooses the pages; PageRange then keeps only odd or even absolute page numbers.
// PageList holds decimal page numbers, one a line, in the order asked (psPageList); PageRequested
// is the one page of psSinglePage.  Merge folds another device's request into this one so that
// one generation serves every device of a cycle.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/components/persistent.h"
#include "report/core/types/rp_types.h"

class TStrings;
class TStringList;
class TrpPage;

class TrpPageRequest : public TPersistent {
  PR_CLASS(TrpPageRequest, TPersistent)

 public:
  TrpPageRequest();
  ~TrpPageRequest() override;
  // From another request all four values (the list by content); any other source is ignored.
  void Assign(TPersistent* Source) override;
  // psAll, prAll, page 1 and an empty list.
  void Clear();

  TStrings* PageList() const;
  void SetPageList(TStrings* Value);   // copies
  Integer PageRequested() const { return pageRequested_; }
  void SetPageRequested(Integer Value) { pageRequested_ = Value; }
  TrpPageSettingType PageSetting() const { return pageSetting_; }
  void SetPageSetting(TrpPageSettingType Value) { pageSetting_ = Value; }
  TrpPageRangeType PageRange() const { return pageRange_; }
  void SetPageRange(TrpPageRangeType Value) { pageRange_ = Value; }

  // Whether Page belongs to the request.  A single-page request first adjusts itself: past the
  // end (the last page has a smaller count) it asks for the last page; below 1 for page 1.
  bool IsRequested(const TrpPage* Page);
  // Whether Page completes the request (PageRange plays no part; psPageRange never completes).
  bool IsLastRequested(const TrpPage* Page) const;
  // Folds Other (a device's request) into this merged one.
  void Merge(const TrpPageRequest* Other);

 private:
  std::unique_ptr<TStringList> pageList_;
  Integer pageRequested_ = 1;
  TrpPageSettingType pageSetting_ = psAll;
  TrpPageRangeType pageRange_ = prAll;
};
