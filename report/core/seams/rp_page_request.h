// TrpPageRequest: which pages a device or a sub-report asks the engine for.  Here: the setting and
// the single page of psSinglePage; the output library adds the page list and the odd/even range.
#pragma once

#include "platform/classes/persistent.h"
#include "report/core/types/rp_types.h"

class TrpPageRequest : public TPersistent {
  PR_CLASS(TrpPageRequest, TPersistent)

 public:
  TrpPageRequest() = default;
  void Assign(TPersistent* Source) override;

  TrpPageSettingType PageSetting() const { return pageSetting_; }
  void SetPageSetting(TrpPageSettingType Value) { pageSetting_ = Value; }
  Integer PageRequested() const { return pageRequested_; }
  void SetPageRequested(Integer Value) { pageRequested_ = Value; }

 private:
  TrpPageSettingType pageSetting_ = psAll;
  Integer pageRequested_ = 1;
};
