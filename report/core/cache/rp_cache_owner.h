// IrpCacheOwner: what a page cache (TrpCacheManager) asks of the report it serves: the cacheable
// objects to register, and a stop of the running generation when the cache fails.  The report
// implements it; the cache manager, below the reports, knows it by this interface only.
#pragma once

#include <functional>

class TrpCacheable;

class IrpCacheOwner {
 public:
  // Every cacheable object of the report, its child reports' included.
  virtual void ForEachCacheable(const std::function<void(TrpCacheable*)>& Proc) = 0;
  // A cache failed: an engine that is printing stops (its stop flag set); otherwise nothing.
  virtual void StopPrintingOnCacheFailure() = 0;

 protected:
  ~IrpCacheOwner() = default;
};
