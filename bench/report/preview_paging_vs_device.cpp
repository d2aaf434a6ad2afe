// A 500-page report opened in the preview and paged through to its end, beside the screen device
// drawing the same pages alone, the two sides alternating round by round.
//
// The report: 500 A4 pages of 40 texts each ("Employee n  Department d  Salary s", Tahoma 10 pt,
// 5 mm apart); its producer makes any page straight from its number, so both sides pay the same
// for making a page.  Side A: the preview form (800 x 600: toolbar, outline pane, viewer, key
// receiver, status bar) is made, given the report at 100 %, started (Init) and shown, asked for
// page 1, then taken to every next page by the preview's Next action, each page drawn into the
// viewer's page image and the toolbar brought up to date; then the form is freed.  Side B: an off-screen screen device (100 %) of
// the viewer's page-image size asks for the same single pages 1..500 and draws each into its page
// image.  Then side A again beside a viewer alone in a form of the same size (no preview around
// it, but its window painted as the preview's is), which shows what the preview itself adds.
// Prints the processor milliseconds of the calling thread per round and the pages each side drew.
#include <cstdio>
#include <memory>
#include <string>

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
#include "report/devices/screen/rp_preview_units.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/preview/window/rp_custom_preview.h"
#include "report/preview/window/rp_print_preview.h"
#include "report/preview/viewer/rp_viewer.h"
#include "tests/support/report/test_pages.h"

namespace {

constexpr Integer kPagingPages = 500;
constexpr Integer kPagingTexts = 40;
constexpr Integer kPagingStep = 5000;   // thousandths of a mm

// Makes the pages a request asks for: one page for a single-page request, else all of them.
class TPagingBenchReport : public TrpProducer {
  PR_CLASS(TPagingBenchReport, TrpProducer)

 public:
  explicit TPagingBenchReport(TComponent* AOwner) : TrpProducer(AOwner) {
    PrinterSetup()->PageDef()->SetmmWidth(210000);
    PrinterSetup()->PageDef()->SetmmHeight(297000);
    OnPageRequest = [this](TObject*, TrpPageRequest* Request) {
      if (Request->PageSetting() == psSinglePage) {
        Generate(Request->PageRequested());
      } else {
        for (Integer no = 1; no <= kPagingPages; ++no) Generate(no);
      }
    };
  }

 private:
  void Generate(Integer No) {
    if (No < 1 || No > kPagingPages) return;
    PagePtr page = MakeTestPage(No, kPagingPages);
    page->GetPageDef()->SetmmWidth(210000);
    page->GetPageDef()->SetmmHeight(297000);
    for (Integer line = 0; line < kPagingTexts; ++line) {
      const Integer employee = (No - 1) * kPagingTexts + line;
      AddTestText(page.get(), 10000 + line * kPagingStep,
                  "Employee " + std::to_string(employee) + "  Department " + std::to_string(employee % 17) +
                      "  Salary " + std::to_string(15000 + employee % 900 * 50),
                  150000, kPagingStep);
    }
    Publisher()->ReceivePage(page.get());
  }
};

}  // namespace

PR_IMPLEMENT_CLASS(TPagingBenchReport)

namespace {

struct PagingResult {
  double ms = 0;
  Integer lastPage = 0;
  Integer pageImageWidth = 0, pageImageHeight = 0;
};

// Side A: the preview form opened on the report, paged to the end, and freed.
PagingResult PageThroughPreview(TPagingBenchReport* Report) {
  PagingResult result;
  const double start = ThreadCpuSeconds();
  std::unique_ptr<TrpPrintPreview, TObjectDeleter> form(NewObject<TrpPrintPreview>(nullptr));
  form->SetBounds(0, 0, 800, 600);
  form->SetReport(Report);
  form->ApplyZoom(zs100Percent, 100);
  form->Init();
  form->Show();
  TrpCustomPreview* preview = form->Preview();
  TrpViewer* viewer = preview->Viewer();
  viewer->ScreenDevice()->ResetPageRequest();
  viewer->ScreenDevice()->RequestPages();
  for (Integer no = 2; no <= kPagingPages; ++no) preview->PerformPreviewAction(paNextPage);
  result.lastPage = viewer->GetAbsolutePageNo();
  result.pageImageWidth = viewer->ScreenDevice()->PageImage()->Width();
  result.pageImageHeight = viewer->ScreenDevice()->PageImage()->Height();
  viewer->SetReport(nullptr);
  form.reset();
  result.ms = (ThreadCpuSeconds() - start) * 1000;
  return result;
}

// Side B: the same pages asked for one at a time by a screen device with nothing around it.
PagingResult DrawWithDeviceAlone(TPagingBenchReport* Report, Integer Width, Integer Height) {
  PagingResult result;
  const double start = ThreadCpuSeconds();
  const std::unique_ptr<TrpScreenDevice, TObjectDeleter> device(NewObject<TrpScreenDevice>(nullptr));
  device->PageImage()->SetSize(Width, Height);
  device->SetPublisher(Report->Publisher());
  for (Integer no = 1; no <= kPagingPages; ++no) {
    device->PageRequest()->SetPageSetting(psSinglePage);
    device->PageRequest()->SetPageRequested(no);
    device->RequestPages();
  }
  result.lastPage = device->GetAbsolutePageNo();
  device->SetPublisher(nullptr);
  result.ms = (ThreadCpuSeconds() - start) * 1000;
  return result;
}

// The middle ground: a viewer alone in an 800 x 600 form (no preview, no toolbar), paged to the
// end by its NextPage, drawing into its page image and painting its window as the preview's does.
PagingResult PageThroughViewer(TPagingBenchReport* Report) {
  PagingResult result;
  const double start = ThreadCpuSeconds();
  std::unique_ptr<TForm, TObjectDeleter> form(NewObject<TForm>(nullptr, TCustomForm::CreateNewTag{}));
  form->SetBounds(0, 0, 800, 600);
  auto* viewer = new TrpViewer(form.get());
  viewer->SetParent(form.get());
  viewer->SetAlign(alClient);
  viewer->SetZoomPercentage(100);
  form->Show();
  viewer->SetReport(Report);
  viewer->ScreenDevice()->ResetPageRequest();
  viewer->ScreenDevice()->RequestPages();
  for (Integer no = 2; no <= kPagingPages; ++no) viewer->NextPage();
  result.lastPage = viewer->GetAbsolutePageNo();
  viewer->SetReport(nullptr);
  form.reset();
  result.ms = (ThreadCpuSeconds() - start) * 1000;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = PositiveArgument(argc, argv, 1, 5, "usage: preview_paging_vs_device [ROUNDS]");
  InitializeUnits({FormsUnit});
  StartPageUnits();
  InitializeUnits({rpScreenDeviceUnit, rpPrintPreviewUnit});
  std::printf("%d pages of %d texts at 100 %%; load %s\n", static_cast<int>(kPagingPages),
              static_cast<int>(kPagingTexts), LoadAverage().c_str());
  const std::unique_ptr<TPagingBenchReport, TObjectDeleter> report(NewObject<TPagingBenchReport>(nullptr));
  PagingResult previewed, alone;
  previewed = PageThroughPreview(report.get());   // the page-image size side B uses
  RunAlternatingSides(
      rounds, "preview", [&] { return (previewed = PageThroughPreview(report.get())).ms; }, "device",
      [&] { return (alone = DrawWithDeviceAlone(report.get(), previewed.pageImageWidth, previewed.pageImageHeight)).ms; });
  std::printf("  preview: last page %d, page image %d x %d; device alone: last page %d\n",
              static_cast<int>(previewed.lastPage), static_cast<int>(previewed.pageImageWidth),
              static_cast<int>(previewed.pageImageHeight), static_cast<int>(alone.lastPage));
  std::printf("what the preview adds to a viewer painting its window:\n");
  PagingResult viewed;
  RunAlternatingSides(
      rounds, "preview", [&] { return (previewed = PageThroughPreview(report.get())).ms; }, "viewer",
      [&] { return (viewed = PageThroughViewer(report.get())).ms; });
  std::printf("  viewer: last page %d\n", static_cast<int>(viewed.lastPage));
  FinalizeUnits();
  return 0;
}
