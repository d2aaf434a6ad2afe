// A producer for the shell tests: a folder's items in a producer without a view, whose reports
// are recorded, with a load that can be made to fail for one index.
#pragma once

#include <mutex>
#include <vector>

#include "controls/shell/gatherer/kx_shell_items_info_gatherer.h"
#include "platform/core/runtime/exceptions.h"

class TTestItemProducer final : public TkxCustomItemProducer {
 public:
  explicit TTestItemProducer(TkxShellItemsInfoGatherer* gatherer = nullptr, bool backgroundFetch = false)
      : TkxCustomItemProducer(nullptr), gatherer_(gatherer), backgroundFetch_(backgroundFetch) {}
  ~TTestItemProducer() override { ClearAll(); }

  bool WantsBackgroundFetch() override { return backgroundFetch_; }
  DWORD EnumerationFlags() override { return SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN; }
  TkxShellItemsInfoGatherer* InfoGatherer() override { return gatherer_; }
  bool InfoTipsEnabled() override { return false; }
  void PrepareItem(TkxShellItemInfo* item) override { prepared.push_back(item); }
  void UpdateHasChildren(TkxShellItemInfo* item) override {
    if (failing != nullptr && item == failing) throw Exception("the load failed");
  }
  void ReportItemFetched(const InfoRequest& request) override {
    const std::lock_guard lock(reportsLock_);
    reported_.push_back(request.ItemIndex);
  }
  std::vector<int> Reported() {
    const std::lock_guard lock(reportsLock_);
    return reported_;
  }

  std::vector<TkxShellItemInfo*> prepared;
  TkxShellItemInfo* failing = nullptr;

 private:
  TkxShellItemsInfoGatherer* gatherer_;
  bool backgroundFetch_;
  std::mutex reportsLock_;
  std::vector<int> reported_;
};
