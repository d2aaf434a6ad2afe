/*
 * Times the generation of a grouped report and counts the entries of its outline. Ready pages go
 * through the report's publisher to the device, whose ReceivePage keeps the highest page number
 * and the latest outline. LastEntryCount walks that outline afterwards.
 */
#include "bench/report/grouped_outline_report.h"

#include <malloc.h>

#include <algorithm>

#include "bench/support/bench_figures.h"
#include "platform/classes/type_info/publisher.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_request.h"
#include "report/output/outline/rp_outline_draw_command.h"
#include "tests/support/report/engine_reports.h"

namespace {

constexpr Integer kGroupBand = 7000;   // header and footer, thousandths of a mm
// A one-record group takes 7 + 13 + 7 = 27 mm, so ten fit in the 277 mm between A4's margins.
constexpr Integer kDetail = 13000;

Integer EntryCount(const TrpOutlineEntry& Entry) {
  Integer count = 1;
  for (const TrpOutlineEntryPtr& child : Entry.Children) count += EntryCount(*child);
  return count;
}

}  // namespace

PR_IMPLEMENT_CLASS(TLastOutlineDevice)

void TLastOutlineDevice::ReceivePage(TrpPage* Page) {
  TrpDevice::ReceivePage(Page);
  Pages = std::max(Pages, Page->AbsolutePageNo());
  // A page without this kind of command leaves the earlier entries standing.
  if (const auto* outline = dynamic_cast<const TrpOutlineDrawCommand*>(Page->GetOutlineDrawCommand()))
    LastEntries = outline->OutlineEntries();
}

Integer TLastOutlineDevice::LastEntryCount() const { return LastEntries != nullptr ? EntryCount(*LastEntries) : 0; }

double GenerateGroupedReport(const std::vector<std::string>& Lines, TLastOutlineDevice& Device, double* HeapBytes) {
  TEngineReport report;
  report.SetData(Lines);
  report.AddText(report.AddBand<TrpDetailBand>(kDetail), "", 2, 0, 4000);
  report.AddGroup(1, kGroupBand, kGroupBand);
  TrpReport* r = report.Report();
  r->Engine()->OnPageReady = [r](TrpCustomEngine*) { r->PublishPage(); };
  TrpPageRequest request;
  request.SetPageSetting(psAll);
  Device.SetPageRequest(&request);
  Device.SetPublisher(r->Publisher());
  const std::size_t heap = HeapBytes != nullptr ? mallinfo2().uordblks : 0;
  const double start = ThreadCpuSeconds();
  Device.RequestPages();
  const double ms = (ThreadCpuSeconds() - start) * 1000;
  // Both readings are converted before subtracting, so a shrunken heap gives a negative figure
  // instead of wrapping.
  if (HeapBytes != nullptr) *HeapBytes = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heap);
  // The publisher comes from the local report, which is destroyed on return while the caller's
  // device lives on.
  Device.SetPublisher(nullptr);
  return ms;
}
