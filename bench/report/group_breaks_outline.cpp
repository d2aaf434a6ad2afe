// Report generation as group breaks grow: a report of one record a group (each record its own
// group, as unsorted data gives), the outline on, over 30,000, 60,000 and 120,000 records.  A group
// break should cost the same wherever it falls in the report, so the milliseconds per 1,000 groups
// stay flat as the report grows.
//
// The report: A4 with 10 mm margins, a group on the key with a 7 mm header and footer around a
// 13 mm detail band (about ten groups a page: 3,000, 6,000 and 12,000 pages), every page generated
// once to a device that keeps nothing but the last page's outline.  Each page carries the outline
// as it stands at its end (the report entry, a group entry each, a page entry under each group).
// Processor milliseconds of the calling thread for the whole generation, each size in turn,
// ROUNDS rounds (default 1); the medians, the cost per 1,000 groups and the entries of the last
// page's outline are printed.
//
// Run: group_breaks_outline [ROUNDS [LARGEST]]: LARGEST (default 120000) the most groups tried.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/report/grouped_outline_report.h"
#include "bench/support/bench_figures.h"
#include "platform/core/numbers/int_text.h"
#include "report/output/outline/rp_outline.h"

namespace {

// Records in no order: each its own group.
std::vector<std::string> UnsortedLines(Integer Groups) {
  std::vector<std::string> lines;
  lines.reserve(size_t(Groups));
  for (Integer n = 0; n < Groups; ++n) lines.push_back("K" + IntToStr((n * 7919) % Groups) + ",R" + IntToStr(n));
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "group_breaks_outline [ROUNDS [LARGEST]]";
  const int rounds = PositiveArgument(argc, argv, 1, 1, usage);
  const int largest = PositiveArgument(argc, argv, 2, 120000, usage);
  rpOutlineUnit.initialize();
  std::printf("load %s\n", LoadAverage().c_str());
  for (Integer groups : {30000, 60000, 120000}) {
    if (groups > largest) break;
    std::vector<double> ms;
    Integer pages = 0, entries = 0;
    for (int round = 0; round < rounds; ++round) {
      TLastOutlineDevice device;
      ms.push_back(GenerateGroupedReport(UnsortedLines(groups), device));
      pages = device.Pages;
      entries = device.LastEntryCount();
    }
    std::printf("%6d groups, %5d pages: %9.1f ms (%7.2f per 1,000 groups); the last page's outline: %d entries\n",
                static_cast<int>(groups), static_cast<int>(pages), Median(ms), Median(ms) * 1000 / double(groups),
                static_cast<int>(entries));
    std::fflush(stdout);
  }
  rpOutlineUnit.finalize();
  return 0;
}
