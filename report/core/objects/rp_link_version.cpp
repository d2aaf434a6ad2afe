/*
 * One process-wide atomic counter; relaxed order keeps increments whole but orders no other
 * memory.
 */
#include "report/core/objects/rp_link_version.h"

#include <atomic>

namespace {

std::atomic<UInt64> linksVersion{1};

}  // namespace

UInt64 ReportLinksVersion() { return linksVersion.load(std::memory_order_relaxed); }

void ReportLinksChanged() { linksVersion.fetch_add(1, std::memory_order_relaxed); }
