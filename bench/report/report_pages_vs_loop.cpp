// A report's pages beside a loop doing the report's least work, the two sides alternating round by
// round.
//
// The data: a 50,000-line comma file, four fields, the first a group key changing every 100 lines
// (500 breaks).  The report: A4 with 10 mm margins, a group on the key with a 5 mm header and
// footer, three top-to-bottom columns of 60 mm, a 5 mm detail band with three test components each
// printing one field; every page generated to a device that keeps nothing.  The loop: the same file
// through the same pipeline (each field read once), the same column and page breaks computed from
// the same heights, the same three draw commands added to a page that is emptied at each page end.
// Then every tenth page is asked for again: each is generated from the engine's page cache, and its
// cost is set beside a page of the first run.
// Neither side syncs or locks.  Prints the processor seconds of the calling thread per round.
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
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/reports/rp_group.h"
#include "report/core/pages/rp_device.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_request.h"
#include "tests/support/report/engine_reports.h"

namespace {

constexpr Integer kBenchRecords = 50000;
constexpr Integer kBenchRecordsPerGroup = 100;
constexpr Integer kBenchBandHeight = 5000;       // header, footer and detail, thousandths of a mm
constexpr Integer kBenchColumnWidth = 60000;
constexpr Integer kBenchColumns = 3;
constexpr Integer kBenchPrintTop = 10000;         // A4 with 10 mm margins
constexpr Integer kBenchPrintBottom = 287000;
constexpr Integer kBenchLeftMargin = 10000;

class TDiscardingDevice : public TrpDevice {
  PR_CLASS(TDiscardingDevice, TrpDevice)

 public:
  explicit TDiscardingDevice(TComponent* AOwner = nullptr) : TrpDevice(AOwner) {}
  void ReceivePage(TrpPage* Page) override {
    TrpDevice::ReceivePage(Page);
    // A page arrives once announced and once drawn: count pages by their numbers.
    Pages = std::max(Pages, Page->AbsolutePageNo());
  }
  Integer Pages = 0;
};

}  // namespace

PR_IMPLEMENT_CLASS(TDiscardingDevice)

namespace {

std::vector<std::string> BenchLines() {
  std::vector<std::string> lines;
  lines.reserve(kBenchRecords);
  for (Integer n = 0; n < kBenchRecords; ++n)
    lines.push_back("G" + IntToStr(n / kBenchRecordsPerGroup) + ",A" + IntToStr(n) + ",B" + IntToStr(n % 977) +
                    ",C" + IntToStr(n % 31));
  return lines;
}

// The report of the header over the data; pages go straight to the publisher.
struct TBenchReport {
  explicit TBenchReport(const std::vector<std::string>& Lines) {
    data = report.SetData(Lines);
    TrpReport* r = report.Report();
    r->SetColumns(kBenchColumns);
    r->SetColumnWidth(kBenchColumnWidth);
    report.AddGroup(1, kBenchBandHeight, kBenchBandHeight);
    TrpBand* detail = report.AddBand<TrpDetailBand>(kBenchBandHeight);
    for (Integer field = 2; field <= 4; ++field)
      report.AddText(detail, "", field, 0, 4000)->SetBounds(1000 + (field - 2) * 18000, 0, 17000, 4000);
    r->Engine()->OnPageReady = [r](TrpCustomEngine*) { r->PublishPage(); };
  }
  // Runs a request to a device that keeps nothing; answers the highest page number it received.
  Integer Request(TrpPageSettingType Setting, const std::vector<Integer>& Pages) {
    TrpPageRequest request;
    request.SetPageSetting(Setting);
    for (Integer page : Pages) request.PageList()->Add(IntToStr(page));
    TDiscardingDevice device;
    device.SetPageRequest(&request);
    device.SetPublisher(report.Report()->Publisher());
    device.RequestPages();
    device.SetPublisher(nullptr);
    return device.Pages;
  }
  TEngineReport report;
  TrpTextPipeline* data = nullptr;
};

// The loop: the file through the same pipeline, the same breaks, the same commands on a page.
Integer LoopPages(const std::string& Path) {
  TrpTextPipeline pipeline(nullptr);
  pipeline.SetFileName(Path);
  pipeline.SetFileType(ftComma);
  for (Integer i = 1; i <= 4; ++i) pipeline.CreateField("F" + IntToStr(i), dtString, 20);
  pipeline.Open();
  TrpPage page(nullptr);
  Integer pages = 1, column = 0, top = kBenchPrintTop;
  // A band of Height at the next place: the next column, or the next page after the last column.
  const auto place = [&](Integer Height) {
    if (top + Height <= kBenchPrintBottom) return;
    top = kBenchPrintTop;
    if (++column < kBenchColumns) return;
    column = 0;
    ++pages;
    page.FreeDrawCommands();
  };
  std::string key;
  for (pipeline.First(); !pipeline.GetEOF(); pipeline.Next()) {
    const std::string group = pipeline.GetFieldAsString("F1");
    if (group != key) {
      if (!key.empty()) {
        place(kBenchBandHeight);
        top += kBenchBandHeight;
      }
      place(kBenchBandHeight);
      top += kBenchBandHeight;
      key = group;
    }
    place(kBenchBandHeight);
    const Integer left = kBenchLeftMargin + column * kBenchColumnWidth;
    for (Integer field = 2; field <= 4; ++field) {
      auto* box = new TTestDrawBox(nullptr);
      box->SetLeft(left + 1000 + (field - 2) * 18000);
      box->SetTop(top);
      box->SetWidth(17000);
      box->SetHeight(4000);
      box->Text = pipeline.GetFieldAsString("F" + IntToStr(field));
      page.AddDrawCommand(box);
    }
    top += kBenchBandHeight;
  }
  place(kBenchBandHeight);
  return pages;
}

double CpuMillisecondsOf(const std::function<void()>& Work) {
  const double start = ThreadCpuSeconds();
  Work();
  return (ThreadCpuSeconds() - start) * 1000;
}

}  // namespace

int main() {
  const std::vector<std::string> lines = BenchLines();
  std::printf("load %s\n", LoadAverage().c_str());
  Integer reportPages = 0, loopPages = 0;
  std::vector<double> firstRunPerPage, againPerPage;
  RunAlternatingSides(
      5, "report",
      [&] {
        TBenchReport bench(lines);
        double ms = CpuMillisecondsOf([&] { reportPages = bench.Request(psAll, {}); });
        firstRunPerPage.push_back(ms / static_cast<double>(reportPages));
        std::vector<Integer> tenth;
        for (Integer page = 10; page <= reportPages; page += 10) tenth.push_back(page);
        const double again = CpuMillisecondsOf([&] { bench.Request(psPageList, tenth); });
        againPerPage.push_back(again / static_cast<double>(tenth.size()));
        return ms;
      },
      "loop",
      [&] {
        const TBenchReport written(lines);  // the same file, written alike
        const std::string path = written.data->FileName();
        return CpuMillisecondsOf([&] { loopPages = LoopPages(path); });
      });
  std::printf("pages: report %d, loop %d\n", static_cast<int>(reportPages), static_cast<int>(loopPages));
  std::printf("first-run page (ms):");
  PrintSpread(firstRunPerPage, " %.3f");
  std::printf("\npage again from the cache (ms):");
  PrintSpread(againPerPage, " %.3f");
  std::printf("\nratio again/first %.2f\n", Median(againPerPage) / Median(firstRunPerPage));
  return 0;
}
