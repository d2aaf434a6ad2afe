// A stretching memo across a report's pages beside one plain word wrap per page of the same text,
// the two sides alternating round by round.
//
// The memo holds 20,000 lines of about 50 bytes (Latin and Thai words alternating by line, code
// page 874: about 1 MB) in a title band that grows, on A4 pages with 10 mm margins, in Tahoma
// 12 points; it runs over about 400 pages.  Side A: the report generates every page (the page
// engine, the band, the memo's wrap from its resume position, the draw command; a device that
// keeps nothing).  Side B: TrpPlainText::WordWrap once per page from the same resume positions
// into the same rectangles, outside any report (recorded by side A's first run).  Both wrap with
// the same font, printer (none: the screen's measure) and text.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/units.h"
#include "report/components/memo/rp_memo.h"
#include "report/components/memo/rp_memo_rtti.h"
#include "report/text/rp_plain_text.h"
#include "report/text/rp_text_rtti.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/printables/rp_font.h"
#include "report/core/reports/rp_report.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/pages/rp_publisher.h"
#include "report/output/engine/rp_band_engines.h"
#include "tests/support/report/fake_page_engine.h"
#include "tests/support/report/recording_devices.h"
#include "tests/support/report/test_pages.h"

namespace {

constexpr int kMemoBenchLines = 20000;

// The memo, noting where each page's wrap starts and the room it is given.
class TNotingMemo : public TrpMemo {
 public:
  using TrpMemo::TrpMemo;
  void CalcSpaceUsed() override {
    if (Noting) Starts.emplace_back(Position(), PrintRect());
    TrpMemo::CalcSpaceUsed();
  }
  bool Noting = false;
  std::vector<std::pair<Integer, TRect>> Starts;
};

std::string MakeText() {
  const std::vector<std::string> thai = {std::string("ภาษี"_cp874), std::string("เงินเดือน"_cp874),
                                         std::string("พนักงาน"_cp874), std::string("ที่อยู่"_cp874)};
  const std::vector<std::string> latin = {"salary", "allowance", "tax", "deduction", "overtime"};
  std::string text;
  for (int line = 0; line < kMemoBenchLines; ++line) {
    std::string words;
    for (int k = 0; words.size() < 48; ++k)
      words += (line % 2 == 0 ? latin[(line + k) % latin.size()] : thai[(line + k) % thai.size()]) + " ";
    text += words + "\r\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = PositiveArgument(argc, argv, 1, 5, "memo_vs_word_wrap [ROUNDS]");
  StartPageUnits();
  InitializeUnits({rpEngineUnit});
  InitializeUnits(ReportComponentsUnits());
  InitializeUnits({rpMemoUnit});

  auto* report = new TrpReport(nullptr);
  report->SetUnits(utMMThousandths);
  SetA4TenMillimetreMargins(report->PrinterSetup()->PageDef());
  auto* title = new TrpTitleBand(report);
  title->SetReport(report);
  title->SetHeightMM(10000);
  auto* memo = new TNotingMemo(report);
  memo->SetBand(title);
  memo->SetBounds(0, 0, 190000, 5000);
  memo->Font()->SetName("Tahoma");
  memo->Font()->SetSize(12);
  memo->SetStretch(true);
  const std::string text = MakeText();
  memo->SetText(text);
  report->Engine()->OnPageReady = [report](TrpCustomEngine* Engine) { report->Publisher()->ReceivePage(Engine->GetPage()); };

  int pages = 0;
  auto generate = [&] { pages = static_cast<int>(RecordAllPages(report->Publisher()).size()); };
  memo->Noting = true;
  generate();
  memo->Noting = false;
  const std::vector<std::pair<Integer, TRect>> starts = memo->Starts;

  std::size_t wrapped = 0;
  RunAlternatingSides(
      rounds, "memo in a report",
      [&] {
        report->ResetPrintState();
        const double start = ThreadCpuSeconds();
        generate();
        return (ThreadCpuSeconds() - start) * 1000;
      },
      "TrpPlainText.WordWrap per page",
      [&] {
        const double start = ThreadCpuSeconds();
        TStringList lines;
        wrapped = 0;
        for (const auto& [position, rect] : starts) {
          int resume = position;
          TrpPlainText::WordWrap(text, rect, taLeftJustified, false, memo->Font(), false, 0, nullptr,
                                 memo->GetPrinter(), resume, &lines);
          wrapped += static_cast<std::size_t>(lines.Count());
        }
        return (ThreadCpuSeconds() - start) * 1000;
      });
  std::printf("text %zu bytes, %d pages, %zu wraps, %zu lines\n", text.size(), pages, starts.size(), wrapped);
  delete report;
  FinalizeUnits();
  return 0;
}
