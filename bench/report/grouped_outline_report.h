// The grouped report the outline benchmarks generate: A4 with 10 mm margins, a group on the
// record's key (its first field) with a 7 mm header and footer around a 13 mm detail band, so about
// ten groups a page, every page generated once to a device that keeps nothing but the number of
// pages and the last page's outline.
#pragma once

#include <string>
#include <vector>

#include "report/core/pages/rp_device.h"
#include "report/output/outline/rp_outline_entry.h"

// Keeps the number of pages and the last page's outline entries (shared, not copied).
class TLastOutlineDevice : public TrpDevice {
  PR_CLASS(TLastOutlineDevice, TrpDevice)

 public:
  explicit TLastOutlineDevice(TComponent* AOwner = nullptr) : TrpDevice(AOwner) {}
  void ReceivePage(TrpPage* Page) override;
  // The entries of the last page's outline, counting the report's own; 0 when it had none.
  Integer LastEntryCount() const;

  Integer Pages = 0;
  TrpOutlineEntryPtr LastEntries;
};

// Generates every page of the grouped report over Lines ("KEY,TEXT" each) to Device; answers the
// processor milliseconds of the calling thread.  With HeapBytes, sets it to the heap the run still
// holds at its end, the report still standing.
double GenerateGroupedReport(const std::vector<std::string>& Lines, TLastOutlineDevice& Device,
                             double* HeapBytes = nullptr);
