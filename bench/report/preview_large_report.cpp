// Paging in the preview of a large report, at 1,000, 10,000 and 100,000 pages (or the sizes given).
//
// The report: one record a page (a 270 mm detail band on A4 with 10 mm margins, a box printing the
// record's field), made by the real page and band engines with the outline on (a report entry
// holding an entry for every page), in one pass and in two (the first page shown then knows the
// page count).  For each size and pass setting, in this order:
//   make    every page generated once to a device that keeps nothing (what rtm pages pays);
//   open    the preview form (800 x 600: toolbar, outline pane, viewer, status bar) made, given the
//           report, started and shown, page 1 on display (with two passes the first pass runs here);
//   last    the Last action (Ctrl+End) from page 1 (with one pass every page is made here);
//   middle  the page in the middle typed into the page edit (the preview's GotoPage);
//   next    the Next action from there (Ctrl+PgDn);
//   first   the First action (Ctrl+Home).
// Prints the processor milliseconds of the calling thread for each step, the nodes the outline pane
// shows at the end, and make, open and last per 1,000 pages: a step whose cost grows with the report
// grows at most as making the pages does, and one page shown (middle, next, first) costs the same at
// every size.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/forms/application.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/pages/rp_device.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/settings/rp_outline_report_settings.h"
#include "report/devices/screen/rp_preview_units.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/output/outline/rp_outline.h"
#include "report/preview/viewer/rp_viewer.h"
#include "report/preview/window/rp_custom_preview.h"
#include "report/preview/window/rp_outline_viewer.h"
#include "report/preview/window/rp_preview.h"
#include "report/preview/window/rp_print_preview.h"
#include "tests/support/report/engine_reports.h"
#include "tests/support/report/test_pages.h"

namespace {

constexpr Integer kLargeReportDetail = 270000;   // thousandths of a mm: one record a page

// Keeps nothing: the pages are made and let go.
class TLargeReportNullDevice : public TrpDevice {
  PR_CLASS(TLargeReportNullDevice, TrpDevice)

 public:
  explicit TLargeReportNullDevice(TComponent* AOwner = nullptr) : TrpDevice(AOwner) {}
};

}  // namespace

PR_IMPLEMENT_CLASS(TLargeReportNullDevice)

namespace {

struct LargeReportSteps {
  double make = 0, open = 0, last = 0, middle = 0, next = 0, first = 0;
  Integer lastShown = 0, middleShown = 0, outlineNodes = 0;
};

// A report of Pages one-record pages with the outline on, in one pass or two.
std::unique_ptr<TEngineReport> MakeLargeReport(Integer Pages, TrpPassSettingType Passes) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(Pages));
  for (Integer n = 1; n <= Pages; ++n) lines.push_back("Employee " + IntToStr(n));
  auto report = std::make_unique<TEngineReport>();
  report->SetData(lines);
  report->AddText(report->AddBand<TrpDetailBand>(kLargeReportDetail), "", 1, 0, 5000);
  TrpReport* r = report->Report();
  r->SetPassSetting(Passes);
  r->OutlineSettings()->SetEnabled(true);
  r->OutlineSettings()->SetVisible(true);
  r->Engine()->OnPageReady = [r](TrpCustomEngine*) { r->PublishPage(); };
  return report;
}

double MakeAllPages(TrpReport* Report) {
  const double start = ThreadCpuSeconds();
  TLargeReportNullDevice device;
  TrpPageRequest request;
  request.SetPageSetting(psAll);
  device.SetPageRequest(&request);
  device.SetPublisher(Report->Publisher());
  device.RequestPages();
  device.SetPublisher(nullptr);
  return (ThreadCpuSeconds() - start) * 1000;
}

// Runs Step and answers its processor milliseconds.
template <class Step>
double Timed(Step&& Run) {
  const double start = ThreadCpuSeconds();
  Run();
  return (ThreadCpuSeconds() - start) * 1000;
}

LargeReportSteps PageThroughLargeReport(Integer Pages, TrpPassSettingType Passes) {
  LargeReportSteps steps;
  {
    const std::unique_ptr<TEngineReport> made = MakeLargeReport(Pages, Passes);
    steps.make = MakeAllPages(made->Report());
  }
  const std::unique_ptr<TEngineReport> report = MakeLargeReport(Pages, Passes);
  std::unique_ptr<TrpPrintPreview, TObjectDeleter> form;
  TrpCustomPreview* preview = nullptr;
  steps.open = Timed([&] {
    form.reset(NewObject<TrpPrintPreview>(nullptr));
    form->SetBounds(0, 0, 800, 600);
    form->SetReport(report->Report());
    form->ApplyZoom(zsWholePage, 100);
    form->Init();
    form->Show();
    preview = form->Preview();
    preview->Viewer()->ScreenDevice()->ResetPageRequest();
    preview->Viewer()->ScreenDevice()->RequestPages();
    Application->ProcessMessages();
  });
  TrpViewer* viewer = preview->Viewer();
  const auto act = [&](auto&& Action) {
    return Timed([&] {
      Action();
      Application->ProcessMessages();
    });
  };
  steps.last = act([&] { preview->PerformPreviewAction(paLastPage); });
  steps.lastShown = viewer->GetAbsolutePageNo();
  steps.middle = act([&] { preview->GotoPage(Pages / 2); });
  steps.middleShown = viewer->GetAbsolutePageNo();
  steps.next = act([&] { preview->PerformPreviewAction(paNextPage); });
  steps.first = act([&] { preview->PerformPreviewAction(paFirstPage); });
  steps.outlineNodes = static_cast<TrpPreview*>(preview)->OutlineViewer()->Items()->Count();
  viewer->SetReport(nullptr);
  form.reset();
  return steps;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Integer> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(StrToIntDef(argv[i], 0));
  if (sizes.empty()) sizes = {1000, 10000, 100000};
  for (const Integer size : sizes)
    if (size < 2) {
      std::fprintf(stderr, "usage: preview_large_report [PAGES...] (each at least 2)\n");
      return 1;
    }
  InitializeUnits({FormsUnit});
  StartPageUnits();
  InitializeUnits({rpScreenDeviceUnit, rpPrintPreviewUnit, rpOutlineUnit});
  std::printf("one-record pages, the outline on, preview 800 x 600 at whole page; processor ms; load %s\n",
              LoadAverage().c_str());
  std::printf("%8s %6s %9s %9s %9s %7s %7s %7s %8s | per 1,000 pages: %6s %6s %6s\n", "pages", "passes", "make",
              "open", "last", "middle", "next", "first", "outline", "make", "open", "last");
  for (const Integer size : sizes)
    for (const TrpPassSettingType passes : {psOnePass, psTwoPass}) {
      const LargeReportSteps s = PageThroughLargeReport(size, passes);
      const double thousands = static_cast<double>(size) / 1000;
      std::printf("%8d %6d %9.1f %9.1f %9.1f %7.1f %7.1f %7.1f %8d | %23.1f %6.1f %6.1f\n", static_cast<int>(size),
                  passes == psOnePass ? 1 : 2, s.make, s.open, s.last, s.middle, s.next, s.first,
                  static_cast<int>(s.outlineNodes), s.make / thousands, s.open / thousands, s.last / thousands);
      if (s.lastShown != size || s.middleShown != size / 2)
        std::printf("  shown: last %d, middle %d (asked %d, %d)\n", static_cast<int>(s.lastShown),
                    static_cast<int>(s.middleShown), static_cast<int>(size), static_cast<int>(size / 2));
    }
  std::printf("load %s\n", LoadAverage().c_str());
  FinalizeUnits();
  return 0;
}
