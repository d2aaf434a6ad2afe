// The page viewer over a report of three pages: page navigation and what it requests, clicks and
// the hand cursor over clickable commands, mouse down on the page (event 129), and printing from
// the preview with its restore on the report's end of run (event 89), on an early return and on a
// failure.
#include "report/preview/viewer/rp_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/producer/rp_producer.h"
#include "report/devices/screen/rp_preview_units.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "platform/ui/scrolling/control_scroll_bar.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/scroll_bar.h"
#include "report/preview/dialogs/rp_scroll_box.h"
#include "tests/support/report/test_pages.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// How the test report's Print ends.
enum class PrintEnd { RunEnded, Cancelled, ReturnsEarly, Raises };

// A report of three 100 x 50 mm pages; page 2 holds a clickable text at 20 mm, 10 mm (30 x 10 mm).
// Print notes what the viewer left it to print with and ends as told, after changing its paper
// when asked.
class TViewerTestReport : public TrpProducer {
  PR_CLASS(TViewerTestReport, TrpProducer)

 public:
  explicit TViewerTestReport(TComponent* AOwner) : TrpProducer(AOwner) {
    PrinterSetup()->PageDef()->SetmmWidth(100000);
    PrinterSetup()->PageDef()->SetmmHeight(50000);
    OnPageRequest = [this](TObject*, TrpPageRequest*) { Generate(); };
  }

  void Print() override {
    printedWith.push_back(DeviceType() + (ShowAutoSearchDialog() ? " +search" : " -search"));
    if (duringPrint) duringPrint();
    if (changePaper) PrinterSetup()->PageDef()->SetmmHeight(60000);
    if (end == PrintEnd::Raises) throw std::runtime_error("no printer");
    if (end == PrintEnd::Cancelled) Cancel();
    if (end == PrintEnd::RunEnded || end == PrintEnd::Cancelled) SendEventNotify(this, kEventRunEnded, nullptr);
  }

  void Generate() {
    ++generations;
    for (Integer no = 1; no <= 3; ++no) {
      PagePtr page = MakeTestPage(no, 3);
      page->GetPageDef()->SetmmWidth(100000);
      page->GetPageDef()->SetmmHeight(50000);
      if (no == 2) {
        auto* text = NewObject<TrpDrawText>(nullptr);
        text->SetLeft(20000);
        text->SetTop(10000);
        text->SetWidth(30000);
        text->SetHeight(10000);
        text->SetText("click");
        text->SetClickable(true);
        text->OnClick = [this](TObject* Sender) {
          ++clicks;
          if (redrawOnClick) static_cast<TrpDrawCommand*>(Sender)->SetRedrawPage(true);
        };
        page->AddDrawCommand(text);
      }
      Publisher()->ReceivePage(page.get());
    }
  }

  Integer generations = 0;
  Integer clicks = 0;
  bool redrawOnClick = false;
  bool changePaper = false;
  PrintEnd end = PrintEnd::RunEnded;
  std::vector<std::string> printedWith;
  // Runs while the print is on (its print dialog open): a second click on Print, say.
  std::function<void()> duringPrint;
};

PR_IMPLEMENT_CLASS(TViewerTestReport)

// Hears the viewer's own notifications.
class TViewerListener : public TrpCommunicator {
 public:
  explicit TViewerListener(TrpViewer* Viewer) : TrpCommunicator(nullptr) {
    for (Integer code : {94, 95, 96, 97, 129}) EventMask().set(std::size_t(code));
    Viewer->Communicator()->AddEventNotify(this);
  }
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override {
    TrpCommunicator::EventNotify(Sender, EventID, Params);
    heard.push_back(EventID);
  }
  std::vector<Integer> heard;
};

class ViewerTest : public UiTest {
 protected:
  static void SetUpTestSuite() {
    StartPageUnits();
    if (!IsUnitInitialized("rpScreenDevice")) InitializeUnits({rpScreenDeviceUnit});
    if (GetDeviceClassByName("Printer") == nullptr) RegisterDeviceClass(TrpPrinterDevice::StaticClass(), "Printer");
  }

  ViewerTest() {
    form_ = NewForm("PreviewForm");
    form_->SetBounds(0, 0, 640, 400);
    report_ = new TViewerTestReport(form_);
    viewer_ = new TrpViewer(form_);
    viewer_->SetParent(form_);
    viewer_->SetAlign(alClient);
    viewer_->SetZoomSetting(zs100Percent);
    viewer_->SetReport(report_);
    viewer_->ScreenDevice()->RequestPages();
    driver_->Settle();
  }

  Integer Shown() const { return viewer_->GetAbsolutePageNo(); }

  // The centre of the clickable text of page 2, in paint box pixels.
  TPoint ClickableCentre() const {
    const TRect r = viewer_->GetCurrentPage()->GetClickableCommands(0)->GetDrawRect();
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }

  TForm* form_ = nullptr;
  TViewerTestReport* report_ = nullptr;
  TrpViewer* viewer_ = nullptr;
};

TEST_F(ViewerTest, NavigationRequestsOnlyPagesThatAreNotOnDisplay) {
  ASSERT_EQ(Shown(), 1);
  ASSERT_TRUE(viewer_->ScrollBox()->Visible());
  const Integer generations = report_->generations;
  struct Step {
    const char* move;
    void (TrpViewer::*go)();
    Integer shown;
    bool requests;
  } steps[] = {{"prior on the first", &TrpViewer::PriorPage, 1, false},
               {"first on the first", &TrpViewer::FirstPage, 1, false},
               {"next", &TrpViewer::NextPage, 2, true},
               {"last", &TrpViewer::LastPage, 3, true},
               {"next on the last", &TrpViewer::NextPage, 3, false},
               {"last on the last", &TrpViewer::LastPage, 3, false},
               {"prior", &TrpViewer::PriorPage, 2, true},
               {"first", &TrpViewer::FirstPage, 1, true}};
  Integer expected = generations;
  for (const Step& step : steps) {
    (viewer_->*step.go)();
    expected += step.requests ? 1 : 0;
    EXPECT_EQ(Shown(), step.shown) << step.move;
    EXPECT_EQ(report_->generations, expected) << step.move;
  }
  viewer_->GotoPage(1);
  EXPECT_EQ(report_->generations, expected);
  viewer_->GotoPage(3);
  EXPECT_EQ(Shown(), 3);
}

TEST_F(ViewerTest, ClickOnAClickableCommandRunsItsHandlerAndRedrawsThePageOnceWhenAsked) {
  TViewerListener listener(viewer_);
  viewer_->GotoPage(2);
  driver_->Settle();
  Integer viewerClicks = 0;
  viewer_->OnClick = [&](TObject*) { ++viewerClicks; };
  const TPoint at = ClickableCentre();

  driver_->ClickAt(viewer_->PaintBox(), TPoint(2, 2));   // beside the command
  EXPECT_EQ(report_->clicks, 0);
  EXPECT_EQ(viewerClicks, 1);

  const Integer generations = report_->generations;
  driver_->ClickAt(viewer_->PaintBox(), at);
  EXPECT_EQ(report_->clicks, 1);
  EXPECT_EQ(viewerClicks, 2);
  EXPECT_EQ(report_->generations, generations);

  report_->redrawOnClick = true;
  clock_.Advance(1000);   // not a double click
  driver_->ClickAt(viewer_->PaintBox(), at);
  EXPECT_EQ(report_->clicks, 2);
  EXPECT_EQ(report_->generations, generations + 1);
  EXPECT_EQ(Shown(), 2);
  EXPECT_FALSE(viewer_->GetCurrentPage()->GetClickableCommands(0)->RedrawPage());
  Integer mouseDowns = 0;
  for (Integer code : listener.heard) mouseDowns += code == 129;
  EXPECT_EQ(mouseDowns, 3);
}

TEST_F(ViewerTest, TheHandShowsOverClickableCommandsAndTheViewersOwnCursorElsewhere) {
  viewer_->SetCursor(crCross);
  EXPECT_EQ(viewer_->PaintBox()->Cursor(), crCross);
  viewer_->GotoPage(2);
  driver_->Settle();
  driver_->MoveMouseTo(viewer_->PaintBox(), ClickableCentre());
  EXPECT_EQ(viewer_->Cursor(), crHandPoint);
  EXPECT_EQ(viewer_->PaintBox()->Cursor(), crHandPoint);
  driver_->MoveMouseTo(viewer_->PaintBox(), TPoint(2, 2));
  EXPECT_EQ(viewer_->Cursor(), crCross);
}

// What printing from the preview leaves the report with while it prints, and after: the device
// type and auto-search dialog back, the device attached again, the pages shown again only when
// the paper changed; the words for a run that reached its printer or was cancelled, none for any other.
TEST_F(ViewerTest, PrintingFromThePreviewRestoresTheReportHoweverThePrintEnds) {
  struct Case {
    const char* name;
    PrintEnd end;
    bool changePaper;
    bool redisplays;
    const char* outcome;   // after the printer's name, "" for none
  } cases[] = {{"run ended, same paper", PrintEnd::RunEnded, false, false, "Sent to the printer "},
               {"run ended, other paper", PrintEnd::RunEnded, true, true, "Sent to the printer "},
               {"cancelled", PrintEnd::Cancelled, false, false, "Print cancelled: nothing was sent to the printer "},
               {"returned early", PrintEnd::ReturnsEarly, false, false, ""},
               {"raised", PrintEnd::Raises, false, false, ""}};
  viewer_->NextPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    report_->PrinterSetup()->PageDef()->SetmmHeight(50000);
    report_->SetDeviceType("Screen");
    report_->SetShowAutoSearchDialog(true);
    report_->printedWith.clear();
    report_->end = c.end;
    report_->changePaper = c.changePaper;
    const Integer generations = report_->generations;
    if (c.end == PrintEnd::Raises) EXPECT_THROW(viewer_->Print(), std::runtime_error);
    else viewer_->Print();
    EXPECT_EQ(report_->printedWith, (std::vector<std::string>{"Printer -search"}));
    EXPECT_EQ(report_->CurrentPage(), 2);
    EXPECT_EQ(report_->DeviceType(), "Screen");
    EXPECT_TRUE(report_->ShowAutoSearchDialog());
    EXPECT_EQ(viewer_->ScreenDevice()->Publisher(), report_->Publisher());
    EXPECT_EQ(report_->generations, generations + (c.redisplays ? 1 : 0));
    const std::string outcome = c.outcome;
    EXPECT_EQ(viewer_->PrintOutcome(), outcome.empty() ? outcome : outcome + report_->PrinterSetup()->GetResolvedPrinterName());
    EXPECT_EQ(viewer_->PrintCancelled(), c.end == PrintEnd::Cancelled);
  }
  // A later end of run of the report's own changes nothing.
  report_->SetShowAutoSearchDialog(false);
  report_->SendEventNotify(report_, kEventRunEnded, nullptr);
  EXPECT_FALSE(report_->ShowAutoSearchDialog());
}

// Print asked for again while the viewer's print is on (the second click of a double click on
// Print, reaching the preview from inside the print dialog's loop) prints nothing more and leaves
// the first print's saved report settings alone.
TEST_F(ViewerTest, APrintAskedForWhileThePrintIsOnPrintsNothingMore) {
  report_->SetShowAutoSearchDialog(true);
  report_->duringPrint = [this] {
    report_->duringPrint = nullptr;
    viewer_->Print();
  };
  viewer_->Print();
  EXPECT_EQ(report_->printedWith, (std::vector<std::string>{"Printer -search"}));
  EXPECT_EQ(report_->DeviceType(), "Screen");
  EXPECT_TRUE(report_->ShowAutoSearchDialog());
}

// A fitted zoom in a window too small for the page reads 1 % at least, never 0 % or below.
TEST_F(ViewerTest, AFittedZoomInATinyWindowIsStillAZoom) {
  for (const TrpZoomSettingType setting : {zsWholePage, zsPageWidth}) {
    SCOPED_TRACE(int(setting));
    for (const Integer side : {112, 60, 20}) {
      form_->SetBounds(0, 0, side, side - 12);
      driver_->Settle();
      viewer_->SetZoomSetting(setting);
      EXPECT_GE(viewer_->GetCalculatedZoom(), 1) << side;
    }
  }
}

TEST_F(ViewerTest, ZoomSettingsRedrawThePageAndPercentagesAreClamped) {
  TViewerListener listener(viewer_);
  struct Case {
    Integer asked, kept;
  } cases[] = {{10, 25}, {24, 25}, {25, 25}, {150, 150}, {250, 250}, {300, 250}};
  for (const Case& c : cases) {
    viewer_->SetZoomPercentage(c.asked);
    EXPECT_EQ(viewer_->ZoomPercentage(), c.kept);
    EXPECT_EQ(viewer_->ZoomSetting(), zsPercentage);
    EXPECT_EQ(viewer_->GetCalculatedZoom(), c.kept);
  }
  // The page image at 250 % is larger than the box: both bars show, scrolled to the start.
  EXPECT_TRUE(viewer_->ScrollBox()->VertScrollBar()->Visible());
  EXPECT_TRUE(viewer_->ScrollBox()->HorzScrollBar()->Visible());
  EXPECT_EQ(viewer_->ScrollBox()->VertScrollBar()->Position(), 0);
  // A page down moves by the box's height (here to the end: the image is less than two boxes
  // high), a page up back; other directions change nothing.
  ASSERT_LT(viewer_->ScreenDevice()->PageImage()->Height(), 2 * viewer_->ScrollBox()->Height());
  viewer_->ScrollPage(1);
  EXPECT_EQ(viewer_->ScrollBox()->VertScrollBar()->Position(),
            viewer_->ScreenDevice()->PageImage()->Height() - viewer_->ScrollBox()->ClientHeight());
  viewer_->ScrollPage(7);
  viewer_->ScrollPage(0);
  EXPECT_EQ(viewer_->ScrollBox()->VertScrollBar()->Position(), 0);
  viewer_->ScrollPage(3);
  EXPECT_GT(viewer_->ScrollBox()->HorzScrollBar()->Position(), 0);
  viewer_->SetZoomSetting(zsWholePage);
  EXPECT_FALSE(viewer_->ScrollBox()->VertScrollBar()->Visible());
  EXPECT_LT(viewer_->GetCalculatedZoom(), 250);
}

// Whole Page fits the page into the same area whatever the zoom before it left the bars at: from a
// zoom that needed both bars, from one that needed none, and on the pages after it, the page is
// drawn at one zoom, in one place of the box.
TEST_F(ViewerTest, WholePageIsOneZoomWhicheverBarsTheZoomBeforeNeeded) {
  TrpScrollBox* box = viewer_->ScrollBox();
  // The page's rectangle as the box shows it: the white run across the middle row and down the
  // middle column.
  const auto shownPage = [&] {
    driver_->Settle();
    const COLORREF paper = COLORREF(ColorToRGB(clWindow));
    TRect page{-1, -1, -1, -1};
    for (Integer x = 0; x < box->ClientWidth(); ++x)
      if (driver_->Pixel(box, x, box->ClientHeight() / 2) == paper) {
        if (page.Left < 0) page.Left = x;
        page.Right = x + 1;
      }
    for (Integer y = 0; y < box->ClientHeight(); ++y)
      if (driver_->Pixel(box, box->ClientWidth() / 2, y) == paper) {
        if (page.Top < 0) page.Top = y;
        page.Bottom = y + 1;
      }
    return page;
  };
  viewer_->SetZoomSetting(zsWholePage);
  const Integer zoom = viewer_->GetCalculatedZoom();
  const TRect shown = shownPage();
  ASSERT_GT(shown.Height(), 0);
  EXPECT_EQ(shown.Height(), viewer_->ScreenDevice()->PageHeightPixels() - 2);   // inside its outline
  for (Integer before : {250, 25}) {
    SCOPED_TRACE(before);
    viewer_->FirstPage();
    viewer_->SetZoomPercentage(before);
    EXPECT_EQ(box->VertScrollBar()->Visible(), before == 250);
    viewer_->SetZoomSetting(zsWholePage);
    EXPECT_EQ(viewer_->GetCalculatedZoom(), zoom);
    EXPECT_EQ(shownPage(), shown);
    viewer_->NextPage();
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(viewer_->GetCalculatedZoom(), zoom);
    EXPECT_EQ(shownPage(), shown);
  }
}

// The window shows the part of the page image the bars point at, however the bars were moved: at
// the end of the page the rows of its foot (the page's bottom edge) are painted in the scroll box.
TEST_F(ViewerTest, EveryWayOfScrollingPaintsThePartOfThePageTheBarsShow) {
  viewer_->SetZoomPercentage(250);
  driver_->Settle();
  TrpScrollBox* box = viewer_->ScrollBox();
  TControlScrollBar* bar = box->VertScrollBar();
  TBitmap* image = viewer_->ScreenDevice()->PageImage();
  const Integer foot = image->Height() - box->ClientHeight();
  ASSERT_GT(foot, 0);
  // The row of the page's bottom edge in the image, and where it lies in the box at the foot.
  const Integer edge = viewer_->ScreenDevice()->PageOffsetY() + viewer_->ScreenDevice()->PageHeightPixels() - 1;
  ASSERT_GT(edge, box->ClientHeight());
  const Integer x = viewer_->ScreenDevice()->PageOffsetX() + 40;
  auto shows = [&](Integer offset) {
    driver_->Settle();
    const Integer across = box->HorzScrollBar()->Position();
    for (Integer y : {0, box->ClientHeight() / 2, box->ClientHeight() - 1, edge - offset})
      for (Integer cx : {x - across, x + 100 - across, box->ClientWidth() - 1})
        if (y >= 0 && y < box->ClientHeight() &&
            driver_->Pixel(box, cx, y) != COLORREF(image->Canvas()->Pixels(cx + across, y + offset)))
          return false;
    return true;
  };
  ASSERT_TRUE(shows(0));
  const COLORREF edgeColour = COLORREF(image->Canvas()->Pixels(x, edge));
  ASSERT_NE(edgeColour, COLORREF(image->Canvas()->Pixels(x, edge - 3)));
  struct Way {
    const char* name;
    std::function<void()> scroll;
  } ways[] = {
      {"ScrollPage", [&] { viewer_->ScrollPage(1); viewer_->ScrollPage(1); }},
      {"SB_BOTTOM", [&] { box->Perform(WM_VSCROLL, SB_BOTTOM, 0); }},
      {"SB_PAGEDOWN", [&] { for (int i = 0; i < 3; ++i) box->Perform(WM_VSCROLL, SB_PAGEDOWN, 0); }},
      {"SB_LINEDOWN", [&] { while (bar->Position() < foot) box->Perform(WM_VSCROLL, SB_LINEDOWN, 0); }},
      {"Position", [&] { bar->SetPosition(foot); }},
  };
  for (const Way& way : ways) {
    bar->SetPosition(0);
    way.scroll();
    EXPECT_EQ(bar->Position(), foot) << way.name;
    EXPECT_TRUE(shows(foot)) << way.name;
    EXPECT_EQ(driver_->Pixel(box, x, edge - foot), edgeColour) << way.name;
  }
  box->HorzScrollBar()->SetPosition(30);
  ASSERT_EQ(box->HorzScrollBar()->Position(), 30);
  EXPECT_TRUE(shows(foot)) << "across";
  EXPECT_EQ(driver_->Pixel(box, x - 30, edge - foot), edgeColour);
}

// While the page has the keys the viewer frames the part of the page it shows: black and white
// pixels in turn along the scroll box's edges, which stay there as the page scrolls under them;
// without the keys the page's own pixels show there.
TEST_F(ViewerTest, TheFocusFrameLiesOnTheEdgesOfTheViewWhereverThePageScrolls) {
  viewer_->SetZoomPercentage(250);
  driver_->Settle();
  TrpScrollBox* box = viewer_->ScrollBox();
  TBitmap* image = viewer_->ScreenDevice()->PageImage();
  const Integer width = box->ClientWidth(), height = box->ClientHeight();
  // The box's pixels along its four edges (and, with inside, one pixel within them).
  const auto edge = [&](Integer inside) {
    std::vector<TPoint> points;
    for (Integer x = inside; x < width - inside; x += 7) points.insert(points.end(), {{x, inside}, {x, height - 1 - inside}});
    for (Integer y = inside; y < height - inside; y += 7) points.insert(points.end(), {{inside, y}, {width - 1 - inside, y}});
    return points;
  };
  const auto showsThePage = [&](Integer inside) {
    driver_->Settle();
    const Integer across = box->HorzScrollBar()->Position(), down = box->VertScrollBar()->Position();
    for (const TPoint& p : edge(inside))
      if (driver_->Pixel(box, p.X, p.Y) != COLORREF(image->Canvas()->Pixels(p.X + across, p.Y + down))) return false;
    return true;
  };
  // Black and white in turn: each pixel of an edge against the next one along it.
  const auto framed = [&] {
    driver_->Settle();
    const auto dotted = [&](TPoint p, TPoint along) {
      const COLORREF here = driver_->Pixel(box, p.X, p.Y);
      return (here == RGB(0, 0, 0) || here == RGB(255, 255, 255)) &&
             here != driver_->Pixel(box, p.X + along.X, p.Y + along.Y);
    };
    for (Integer x = 0; x + 1 < width; x += 7)
      if (!dotted({x, 0}, {1, 0}) || !dotted({x, height - 1}, {1, 0})) return false;
    for (Integer y = 0; y + 1 < height; y += 7)
      if (!dotted({0, y}, {0, 1}) || !dotted({width - 1, y}, {0, 1})) return false;
    return true;
  };
  EXPECT_TRUE(showsThePage(0));
  viewer_->SetFocusFrame(true);
  EXPECT_TRUE(framed());
  EXPECT_TRUE(showsThePage(1));
  box->VertScrollBar()->SetPosition(120);
  box->HorzScrollBar()->SetPosition(40);
  ASSERT_EQ(box->VertScrollBar()->Position(), 120);
  EXPECT_TRUE(framed());
  EXPECT_TRUE(showsThePage(1));
  viewer_->SetFocusFrame(false);
  EXPECT_TRUE(showsThePage(0));
}

// Regenerating resets the publisher and the viewer (OnReset inside the reset and once more after
// it) and shows the first page again; a new page colour shows from the next display on.
TEST_F(ViewerTest, RegenerateReportStartsAgainFromTheFirstPage) {
  TViewerListener listener(viewer_);
  viewer_->LastPage();
  ASSERT_EQ(Shown(), 3);
  Integer resets = 0;
  viewer_->OnReset = [&](TObject*) { ++resets; };
  const Integer generations = report_->generations;
  viewer_->RegenerateReport();
  EXPECT_EQ(resets, 2);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(report_->generations, generations + 1);
  EXPECT_NE(std::find(listener.heard.begin(), listener.heard.end(), 97), listener.heard.end());

  TrpScreenDevice* device = viewer_->ScreenDevice();
  const Integer x = device->PageOffsetX() + 5, y = device->PageOffsetY() + 5;
  const TColor before = device->PageImage()->Canvas()->Pixels(x, y);
  viewer_->SetPageColor(clYellow);
  EXPECT_EQ(device->PageImage()->Canvas()->Pixels(x, y), before);
  device->DisplayPage();
  EXPECT_EQ(device->PageImage()->Canvas()->Pixels(x, y), clYellow);
}

// The report's no-data event (87) draws the page on display again; another report's does not.
TEST_F(ViewerTest, NoDataEventOfTheReportRedrawsThePage) {
  Integer drawn = 0;
  viewer_->ScreenDevice()->OnPageDrawn = [&](TObject*) { ++drawn; };
  report_->SendEventNotify(report_, kEventReportNoData, nullptr);
  EXPECT_EQ(drawn, 1);
  TViewerTestReport other(nullptr);
  viewer_->ScreenDevice()->EventNotify(&other, kEventReportNoData, nullptr);
  EXPECT_EQ(drawn, 1);
}

// A report freed under the viewer leaves it without a report; the viewer goes on without one.
TEST_F(ViewerTest, AFreedReportIsForgotten) {
  FreeObject(std::exchange(report_, nullptr));
  EXPECT_EQ(viewer_->Report(), nullptr);
  EXPECT_EQ(viewer_->ScreenDevice()->Publisher(), nullptr);
  viewer_->Print();
  viewer_->NextPage();
  driver_->Settle();
}

}  // namespace
}  // namespace uitest
