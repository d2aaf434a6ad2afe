/*
 * Decides page by page whether a generated page is wanted and whether it completes the request.
 * Both answers start from the page setting and read the page's numbers and flags; the odd or even
 * filter is applied only in IsRequested. Merge widens a request so that it also covers another
 * one, turning single pages into a list and other settings into all pages.
 */
#include "report/core/pages/rp_page_request.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/pages/rp_page.h"

PR_PUBLISH(TrpPageRequest) {
  p.Property("PageList", &TrpPageRequest::PageList, &TrpPageRequest::SetPageList);
  p.Property("PageRequested", &TrpPageRequest::PageRequested, &TrpPageRequest::SetPageRequested).Default(1);
  p.Property("PageSetting", &TrpPageRequest::PageSetting, &TrpPageRequest::SetPageSetting).Default(psAll);
  p.Property("PageRange", &TrpPageRequest::PageRange, &TrpPageRequest::SetPageRange).Default(prAll);
}

TrpPageRequest::TrpPageRequest() : pageList_(std::make_unique<TStringList>()) {}

TrpPageRequest::~TrpPageRequest() = default;

TStrings* TrpPageRequest::PageList() const { return pageList_.get(); }

// Nil empties the list rather than being ignored.
void TrpPageRequest::SetPageList(TStrings* Value) {
  if (Value != nullptr) pageList_->Assign(Value);
  else pageList_->Clear();
}

void TrpPageRequest::Assign(TPersistent* Source) {
  const auto* other = dynamic_cast<const TrpPageRequest*>(Source);
  if (other == nullptr || other == this) return;
  pageList_->Assign(other->pageList_.get());
  pageRequested_ = other->pageRequested_;
  pageSetting_ = other->pageSetting_;
  pageRange_ = other->pageRange_;
}

void TrpPageRequest::Clear() {
  pageList_->Clear();
  pageSetting_ = psAll;
  pageRange_ = prAll;
  pageRequested_ = 1;
}

bool TrpPageRequest::IsRequested(const TrpPage* Page) {
  bool requested = false;
  switch (pageSetting_) {
    case psAll: requested = true; break;
    // Matched as decimal text: page 3 is looked up as "3", so an entry "03" does not match.
    case psPageList: requested = pageList_->IndexOf(IntToStr(Page->AbsolutePageNo())) >= 0; break;
    case psSinglePage:
      // Changes the stored request, which is why the method is not const. If page 12 is asked for
      // and the last page arrives with a count of 10, the request becomes 10 and that page,
      // numbered 10, is accepted just below.
      if (Page->LastPage() && Page->AbsolutePageCount() < pageRequested_) pageRequested_ = Page->AbsolutePageCount();
      else if (pageRequested_ < 1 && Page->AbsolutePageNo() == 1) pageRequested_ = 1;
      requested = Page->AbsolutePageNo() == pageRequested_;
      break;
    case psFirstPage: requested = Page->FirstPage(); break;
    case psLastPage: requested = Page->LastPage(); break;
    case psPageRange: requested = false; break;
  }
  // Only narrows the answer: with psAll and prOddPages, page 3 is kept and page 4 refused.
  const bool odd = Page->AbsolutePageNo() % 2 != 0;
  if (pageRange_ == prOddPages) return requested && odd;
  if (pageRange_ == prEvenPages) return requested && !odd;
  return requested;
}

bool TrpPageRequest::IsLastRequested(const TrpPage* Page) const {
  switch (pageSetting_) {
    case psAll:
    case psLastPage: return Page->LastPage();
    case psPageList: {
      const Integer index = pageList_->IndexOf(IntToStr(Page->AbsolutePageNo()));
      // Complete at the page named by the last entry: for 2, 5 and 9 that is page 9.
      return index >= 0 && index + 1 == pageList_->Count();
    }
    case psSinglePage: return Page->AbsolutePageNo() == pageRequested_;
    case psFirstPage: return Page->FirstPage();
    case psPageRange: return false;
  }
  return false;
}

void TrpPageRequest::Merge(const TrpPageRequest* Other) {
  const TrpPageSettingType other = Other->pageSetting_;
  // Only single-page and first-page requests can be folded in as page numbers; any other setting
  // widens this request to all pages.
  if (other != psSinglePage && other != psFirstPage) {
    pageSetting_ = psAll;
    return;
  }
  const bool differentSingle = pageSetting_ == psSinglePage && pageRequested_ != Other->pageRequested_;
  const bool firstAndOther = pageSetting_ == psFirstPage && Other->pageRequested_ != 1;
  // Single page 3 merged with single page 7 becomes the list 3, 7; a further request for 9 is
  // appended by the branch below. Two requests for the same single page change nothing, and psAll
  // stays psAll.
  if (differentSingle || firstAndOther) {
    pageSetting_ = psPageList;
    pageList_->Add(IntToStr(pageRequested_));
    pageList_->Add(IntToStr(Other->pageRequested_));
  } else if (pageSetting_ == psPageList) {
    const std::string page = IntToStr(Other->pageRequested_);
    if (pageList_->IndexOf(page) < 0) pageList_->Add(page);
  }
}
