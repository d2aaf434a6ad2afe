// The report outline's cost per page: the same grouped report generated with the outline and
// without it, the two sides alternating round by round.
//
// The data: 5,000 records in 5,000 groups; the report: A4 with 10 mm margins, a group on the key
// with a 7 mm header and footer around a 13 mm detail band, so about ten groups a page and 500
// pages, every page generated to a device that keeps nothing.  With the outline every page carries
// the tree as it stands at the page's end (the report entry, a group entry each, a page entry under
// each group), sharing with the page before every entry that did not change.  Neither side syncs
// or locks.  Prints the processor milliseconds of the calling thread per round, the cost per page
// the outline adds, the entries of the last page's tree and the heap the outline holds at the end
// of the run (the live tree and the entries the last page shares).
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/pages/rp_device.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_request.h"
#include "report/output/outline/rp_outline.h"
#include "report/output/outline/rp_outline_draw_command.h"
#include "report/output/outline/rp_outline_entry.h"
#include "tests/support/report/engine_reports.h"

namespace {

constexpr Integer kOutlineBenchGroups = 5000;
constexpr Integer kOutlineBenchGroupBand = 7000;   // header and footer, thousandths of a mm
constexpr Integer kOutlineBenchDetail = 13000;

Integer OutlineEntryCount(const TrpOutlineEntry& Entry) {
  Integer count = 1;
  for (const TrpOutlineEntryPtr& child : Entry.Children) count += OutlineEntryCount(*child);
  return count;
}

// Keeps nothing but the number of pages and the last page's outline entries (shared, not copied).
class TOutlineBenchDevice : public TrpDevice {
  PR_CLASS(TOutlineBenchDevice, TrpDevice)

 public:
  explicit TOutlineBenchDevice(TComponent* AOwner = nullptr) : TrpDevice(AOwner) {}
  void ReceivePage(TrpPage* Page) override {
    TrpDevice::ReceivePage(Page);
    Pages = std::max(Pages, Page->AbsolutePageNo());
    if (const auto* outline = dynamic_cast<const TrpOutlineDrawCommand*>(Page->GetOutlineDrawCommand()))
      LastEntries = outline->OutlineEntries();
  }
  Integer Pages = 0;
  TrpOutlineEntryPtr LastEntries;
  double HeapBytes = 0;   // held at the end of the run, the report still standing
};

}  // namespace

PR_IMPLEMENT_CLASS(TOutlineBenchDevice)

namespace {

std::vector<std::string> OutlineBenchLines() {
  std::vector<std::string> lines;
  for (Integer n = 0; n < kOutlineBenchGroups; ++n) lines.push_back("G" + IntToStr(n) + ",R" + IntToStr(n));
  return lines;
}

// Generates every page of the report once; the device says what it saw.
double OutlineBenchRun(const std::vector<std::string>& Lines, TOutlineBenchDevice& Device) {
  TEngineReport report;
  report.SetData(Lines);
  report.AddText(report.AddBand<TrpDetailBand>(kOutlineBenchDetail), "", 2, 0, 4000);
  report.AddGroup(1, kOutlineBenchGroupBand, kOutlineBenchGroupBand);
  TrpReport* r = report.Report();
  r->Engine()->OnPageReady = [r](TrpCustomEngine*) { r->PublishPage(); };
  TrpPageRequest request;
  request.SetPageSetting(psAll);
  Device.SetPageRequest(&request);
  Device.SetPublisher(r->Publisher());
  const std::size_t heap = mallinfo2().uordblks;
  const double start = ThreadCpuSeconds();
  Device.RequestPages();
  const double ms = (ThreadCpuSeconds() - start) * 1000;
  Device.HeapBytes = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heap);
  Device.SetPublisher(nullptr);
  return ms;
}

}  // namespace

int main() {
  const std::vector<std::string> lines = OutlineBenchLines();
  std::printf("load %s\n", LoadAverage().c_str());
  std::vector<double> with, without;
  Integer pages = 0, entries = 0;
  double bytes = 0, bytesWithout = 0;
  RunAlternatingSides(
      3, "outline",
      [&] {
        rpOutlineUnit.initialize();
        TOutlineBenchDevice device;
        const double ms = OutlineBenchRun(lines, device);
        rpOutlineUnit.finalize();
        pages = device.Pages;
        entries = device.LastEntries != nullptr ? OutlineEntryCount(*device.LastEntries) : 0;
        bytes = device.HeapBytes;
        with.push_back(ms);
        return ms;
      },
      "none",
      [&] {
        TOutlineBenchDevice device;
        const double ms = OutlineBenchRun(lines, device);
        bytesWithout = device.HeapBytes;
        without.push_back(ms);
        return ms;
      });
  std::printf("pages %d; the outline adds %.3f ms a page; the last page's tree: %d entries; the outline holds %.0f bytes "
              "(%.0f an entry)\n",
              static_cast<int>(pages), (Median(with) - Median(without)) / static_cast<double>(pages),
              static_cast<int>(entries), bytes - bytesWithout,
              (bytes - bytesWithout) / static_cast<double>(std::max<Integer>(entries, 1)));
  return 0;
}
