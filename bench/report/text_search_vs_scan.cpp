// The preview's text search over a 500-page report, the sides alternating round by round.
//
// The report: 500 pages of 40 texts each ("Employee n  Department d  Salary s", Tahoma 10 pt,
// 5 mm apart), and "Overtime due" on every tenth page (50 occurrences).  Its producer makes any
// page straight from its number, so a page asked for alone costs the same as in a whole run.
//
// 1. Cached: the publisher caches all 500 pages; the engine's Search("OVERTIME") (case ignored)
//    searches the cache to its end (an occurrence object per match, the search pages and the
//    cursor) and the viewer then shows page 10.  Against it: the same cached pages walked, each
//    draw text upper-cased (Latin letters, as the engine's ANSI upper-casing) and scanned with
//    std::string::find for every match, the matches counted.
// 2. On demand: nothing cached; the engine's Search finds page 10 (pages 2-9 generated through its
//    off-screen device one at a time), then NavigateForward to the last page generates and
//    searches pages 11-500 and asks for page 10 again.  Against it: an off-screen screen device
//    made as the engine makes its own asks for the same single pages (2-500, then page 10) and
//    receives them, with no search.  Both sides start from a viewer showing page 1.
// Prints the processor milliseconds of the calling thread per round, the occurrences each side
// found and the pages each side had generated.
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/pictures/bitmap.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/printables/rp_font.h"
#include "report/core/producer/rp_producer.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/devices/screen/rp_preview_units.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/preview/text_search/rp_text_search_engine.h"
#include "report/preview/text_search/rp_text_search_highlighters.h"
#include "report/preview/text_search/rp_text_search_registries.h"
#include "report/preview/viewer/rp_viewer.h"
#include "tests/support/report/test_pages.h"

namespace {

constexpr Integer kPages = 500;
constexpr Integer kTextsPerPage = 40;
constexpr Integer kMatchEvery = 10;   // pages
constexpr Integer kTextStep = 5000;   // thousandths of a mm
const char* const kWord = "OVERTIME";

// Makes the pages a request asks for: one page for a single-page request, else all of them.
class TSearchBenchReport : public TrpProducer {
  PR_CLASS(TSearchBenchReport, TrpProducer)

 public:
  explicit TSearchBenchReport(TComponent* AOwner) : TrpProducer(AOwner) {
    PrinterSetup()->PageDef()->SetmmWidth(210000);
    PrinterSetup()->PageDef()->SetmmHeight(297000);
    OnPageRequest = [this](TObject*, TrpPageRequest* Request) {
      if (Request->PageSetting() == psSinglePage) {
        Generate(Request->PageRequested());
      } else {
        for (Integer no = 1; no <= kPages; ++no) Generate(no);
      }
    };
  }

  Integer generated = 0;

 private:
  void Generate(Integer No) {
    if (No < 1 || No > kPages) return;
    ++generated;
    PagePtr page = MakeTestPage(No, kPages);
    page->GetPageDef()->SetmmWidth(210000);
    page->GetPageDef()->SetmmHeight(297000);
    for (Integer line = 0; line < kTextsPerPage; ++line) {
      const Integer employee = (No - 1) * kTextsPerPage + line;
      AddTestText(page.get(), 10000 + line * kTextStep,
                  "Employee " + std::to_string(employee) + "  Department " + std::to_string(employee % 17) +
                      "  Salary " + std::to_string(15000 + employee % 900 * 50),
                  150000, kTextStep);
    }
    if (No % kMatchEvery == 0) AddTestText(page.get(), 10000 + kTextsPerPage * kTextStep, "Overtime due", 150000, kTextStep);
    Publisher()->ReceivePage(page.get());
  }
};

}  // namespace

PR_IMPLEMENT_CLASS(TSearchBenchReport)

namespace {

// A report shown at page 1 in a viewer filling an 800 x 600 form, its pages cached or not.
struct ShownReport {
  explicit ShownReport(bool Cached) {
    form->SetBounds(0, 0, 800, 600);
    form->Show();
    viewer->SetParent(form.get());
    viewer->SetAlign(alClient);
    report->Publisher()->SetCachePages(Cached);
    viewer->SetZoomPercentage(100);
    viewer->SetReport(report.get());
    viewer->ScreenDevice()->ResetPageRequest();
    viewer->ScreenDevice()->RequestPages();
  }
  ~ShownReport() { viewer->SetReport(nullptr); }

  std::unique_ptr<TSearchBenchReport, TObjectDeleter> report{NewObject<TSearchBenchReport>(nullptr)};
  std::unique_ptr<TForm, TObjectDeleter> form{NewObject<TForm>(nullptr, TCustomForm::CreateNewTag{})};
  TrpViewer* viewer = new TrpViewer(form.get());   // the form's
};

struct SideResult {
  double ms = 0;
  Integer occurrences = 0;
  Integer generated = 0;
};

// The engine's search from page 1; with GoOn it then goes on to the last page.
SideResult EngineSearch(ShownReport& Shown, bool GoOn) {
  if (Shown.viewer->GetAbsolutePageNo() != 1) Shown.viewer->GotoPage(1);
  TrpTextSearchSettings settings;
  TrpTextSearchEngine engine;
  engine.SetTextSearchSettings(&settings);
  engine.SetViewer(Shown.viewer);
  engine.SetStartingPageNo(1);
  const Integer before = Shown.report->generated;
  const double start = ThreadCpuSeconds();
  engine.Search(kWord);
  if (GoOn) engine.NavigateForward(kWord, false);
  SideResult result{(ThreadCpuSeconds() - start) * 1000, engine.GetOccurrenceCount(), 0};
  result.generated = Shown.report->generated - before;
  return result;
}

Integer CountMatches(std::string Text, const std::string& Word) {
  for (char& c : Text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Integer count = 0;
  for (std::size_t at = Text.find(Word); at != std::string::npos; at = Text.find(Word, at + Word.size())) ++count;
  return count;
}

SideResult ScanCachedPages(ShownReport& Shown) {
  TrpPublisher* publisher = Shown.report->Publisher();
  SideResult result;
  const double start = ThreadCpuSeconds();
  for (Integer p = 0; p < publisher->GetCachedPageCount(); ++p) {
    const TrpPage* page = publisher->GetCachedPage(p);
    for (Integer i = 0; i < page->GetDrawCommandCount(); ++i)
      if (const auto* text = dynamic_cast<const TrpDrawText*>(page->GetDrawCommands(i)))
        result.occurrences += CountMatches(text->Text(), kWord);
  }
  result.ms = (ThreadCpuSeconds() - start) * 1000;
  return result;
}

// The single pages the on-demand search asks for (2..last, then the found page again), received
// by an off-screen screen device and nothing more.
SideResult GeneratePagesAlone(ShownReport& Shown) {
  const std::unique_ptr<TrpScreenDevice, TObjectDeleter> device(NewObject<TrpScreenDevice>(nullptr));
  device->PageImage()->SetSize(Shown.viewer->Width(), Shown.viewer->Height());
  TrpPublisher* publisher = Shown.viewer->ScreenDevice()->Publisher();
  const Integer before = Shown.report->generated;
  const double start = ThreadCpuSeconds();
  Shown.viewer->ScreenDevice()->SetPublisher(nullptr);
  device->SetPublisher(publisher);
  auto request = [&](Integer No) {
    device->PageRequest()->SetPageSetting(psSinglePage);
    device->PageRequest()->SetPageRequested(No);
    device->RequestPages();
  };
  for (Integer no = 2; no <= kPages; ++no) request(no);
  request(kMatchEvery);
  device->SetPublisher(nullptr);
  Shown.viewer->ScreenDevice()->SetPublisher(publisher);
  SideResult result{(ThreadCpuSeconds() - start) * 1000, 0, 0};
  result.generated = Shown.report->generated - before;
  return result;
}

// What the search's last step costs alone: the viewer moving from page 1 to the found page and
// drawing it.
double ShowFoundPage(ShownReport& Shown) {
  Shown.viewer->GotoPage(1);
  const double start = ThreadCpuSeconds();
  Shown.viewer->GotoPage(kMatchEvery);
  return (ThreadCpuSeconds() - start) * 1000;
}

void Report(const char* Name, const SideResult& Result) {
  std::printf("  %s: %d occurrences, %d pages generated\n", Name, static_cast<int>(Result.occurrences),
              static_cast<int>(Result.generated));
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = PositiveArgument(argc, argv, 1, 5, "usage: text_search_vs_scan [ROUNDS]");
  InitializeUnits({FormsUnit});
  StartPageUnits();
  InitializeUnits({rpScreenDeviceUnit});
  TrpTextSearchDrawCommandHighlightRegistry::Register(TrpDrawText::StaticClass(),
                                                      TrpTextSearchSelectionHighlighter::StaticClass());
  std::printf("%d pages of %d texts, \"%s\" on every %dth page; load %s\n", static_cast<int>(kPages),
              static_cast<int>(kTextsPerPage), kWord, static_cast<int>(kMatchEvery), LoadAverage().c_str());

  std::printf("cached pages: engine search / plain substring scan\n");
  ShownReport cached(true);
  SideResult search, scan;
  RunAlternatingSides(
      rounds, "search", [&] { return (search = EngineSearch(cached, false)).ms; }, "scan",
      [&] { return (scan = ScanCachedPages(cached)).ms; });
  Report("search", search);
  Report("scan", scan);
  std::vector<double> shows;
  for (int n = 0; n < rounds; ++n) shows.push_back(ShowFoundPage(cached));
  std::printf("  of the search, the viewer showing the found page alone:");
  PrintSpread(shows, "%.1f");
  std::printf(" ms\n");

  std::printf("pages generated on demand: engine search to the last page / the same pages generated alone\n");
  ShownReport onDemand(false);
  SideResult generating;
  RunAlternatingSides(
      rounds, "search", [&] { return (search = EngineSearch(onDemand, true)).ms; }, "generate",
      [&] { return (generating = GeneratePagesAlone(onDemand)).ms; });
  Report("search", search);
  Report("generate", generating);
  TrpTextSearchDrawCommandHighlightRegistry::Clear();
  FinalizeUnits();
  return 0;
}
