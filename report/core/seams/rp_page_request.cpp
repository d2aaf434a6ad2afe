/*
 * Publishes the page setting and the single page number, and copies both between requests.
 */
#include "report/core/seams/rp_page_request.h"

#include "platform/classes/publisher.h"

PR_PUBLISH(TrpPageRequest) {
  // The declared defaults, 1 and psAll, repeat the member initialisers in the header; change them
  // together.
  p.Property("PageRequested", &TrpPageRequest::PageRequested, &TrpPageRequest::SetPageRequested).Default(1);
  p.Property("PageSetting", &TrpPageRequest::PageSetting, &TrpPageRequest::SetPageSetting).Default(psAll);
}

void TrpPageRequest::Assign(TPersistent* Source) {
  // Another request is copied; any other source is ignored.
  if (const auto* other = dynamic_cast<const TrpPageRequest*>(Source)) {
    pageSetting_ = other->pageSetting_;
    pageRequested_ = other->pageRequested_;
  }
}
