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
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/report/grouped_outline_report.h"
#include "bench/support/bench_figures.h"
#include "platform/core/numbers/int_text.h"
#include "report/output/outline/rp_outline.h"

namespace {

constexpr Integer kOutlineBenchGroups = 5000;

std::vector<std::string> OutlineBenchLines() {
  std::vector<std::string> lines;
  for (Integer n = 0; n < kOutlineBenchGroups; ++n) lines.push_back("G" + IntToStr(n) + ",R" + IntToStr(n));
  return lines;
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
        TLastOutlineDevice device;
        const double ms = GenerateGroupedReport(lines, device, &bytes);
        rpOutlineUnit.finalize();
        pages = device.Pages;
        entries = device.LastEntryCount();
        with.push_back(ms);
        return ms;
      },
      "none",
      [&] {
        TLastOutlineDevice device;
        const double ms = GenerateGroupedReport(lines, device, &bytesWithout);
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
