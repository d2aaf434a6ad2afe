// The preview's lines where a person meets them: a Thai memo (thai_memo.rtm, beside this file)
// shown in the preview form as `rtm preview` shows it, on a real X display (an Xvfb server, the
// SDL backend), on a station without printers (the report's printer is then the "Screen" entry,
// whose context is the display's).  At every zoom the toolbar offers (its three zoom buttons, and
// 25, 137 and 250 % typed into its zoom edit, clicked and typed with xdotool) the runs of text the
// screen device draws are the lines of `rtm pages`'s dump of the same template, and the screen as
// the X server shows it (ImageMagick's `import`) inks each line where its run stands, inside the
// memo's box: from its run's start to its end, within an eighth of its height (3 pixels at least).
// Fault: the layout measured on the display's context there, and the preview ended a line at
// "...มีผลตั้งแต่วันที่" where the dump and the PDF end it at "...มีผลตั้งแต่วัน".  Skips only when Xvfb
// cannot start.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/runtime/units.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/scripts/script_places.h"
#include "report/core/reports/rp_report.h"
#include "report/core/templates/rp_report_template.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/preview/dialogs/rp_scroll_box.h"
#include "report/preview/viewer/rp_viewer.h"
#include "report/preview/window/rp_preview.h"
#include "report/preview/window/rp_print_preview.h"
#include "tests/support/os/run_command.h"
#include "tests/support/report/page_dump.h"
#include "tests/support/report/printer_test_support.h"
#include "tests/support/report/screen_runs.h"
#include "tests/support/ui/x_display_test.h"
#include "toolbar/items/rp_tb_edit_item.h"
#include "toolbar/themed_bars/rp_tbt_edit_item.h"
#include "tools/rtm/rtm_units.h"

namespace uitest {
namespace {

std::string MemoTemplate() { return std::string(std::getenv("PR_SOURCE_DIR")) + "/tests/tools/rtm/display/thai_memo.rtm"; }

// A press of a toolbar zoom button, or a zoom typed into the zoom edit (Typed > 0), and the zoom
// setting the preview then has.
struct ZoomStep {
  const char* Place;
  Integer Typed;
  TrpZoomSettingType Setting;
};

class PreviewLinesDisplayTest : public XDisplayTest {
 protected:
  PreviewLinesDisplayTest() : XDisplayTest("1280x1024x24") {}

  void SetUp() override {
    StartDisplay();
    if (IsSkipped() || HasFatalFailure()) return;
    // No printer installed: what a preview of a station without printers lays its pages out on.
    printers_.Start(nullptr);
    InitializeRtmUnits(false);
    InitializeUnits({rpPrintPreviewUnit});
    // As rtm preview shows a template: the form not modal, its pages made before any input.  The
    // screen device is listened to from the form's making on, before it draws the first page.
    report_.reset(NewObject<TrpReport>(nullptr));
    report_->Template()->SetFileName(MemoTemplate());
    report_->Template()->LoadFromFile();
    report_->SetShowCancelDialog(false);
    report_->SetDeviceType(TrpScreenDevice::DeviceTypeName());
    report_->SetModalPreview(false);
    report_->OnPreviewFormCreate = [this](TObject*) {
      form_ = dynamic_cast<TrpPrintPreview*>(report_->PreviewForm());
      viewer_ = static_cast<TrpPreview*>(form_->Preview())->Viewer();
      drawn_.reset(NewObject<TScreenRunsListener>(viewer_->ScreenDevice()));
    };
    report_->Print();
    ASSERT_NE(drawn_, nullptr) << "no preview form";
    ASSERT_TRUE(RunUntil([&] { return XWindowRect(xvfb_.Display(), form_->Caption()).Width() > 0; }))
        << "the preview is not on the display";
  }
  void TearDown() override {
    drawn_.reset();
    report_.reset();
    EndDisplay();
  }

  // A click in the middle of the toolbar's place, and for a zoom typed, the zoom's digits and Enter typed
  // once the edit has begun (its own loop takes them: keys sent with the click would reach the
  // control that had the keyboard before); then waits until the page is drawn at the step's zoom.
  void Zoom(const ZoomStep& Step) {
    const std::optional<TScriptPlace> place = FindScriptPlace(form_, Step.Place);
    ASSERT_TRUE(place.has_value()) << Step.Place;
    pid_t typist = -1;
    static_cast<TrpPreview*>(form_->Preview())->ZoomEdit()->OnBeginEdit = [&](TrpTBEditItem*, TrpTBEditItemViewer*,
                                                                              TEdit*) {
      // One key a digit, then Return ("type" would take every argument after it as text).
      std::vector<std::string> keys{"xdotool", "key"};
      for (const char digit : std::to_string(Step.Typed)) keys.emplace_back(1, digit);
      keys.emplace_back("Return");
      std::vector<char*> argv;
      for (std::string& key : keys) argv.push_back(key.data());
      argv.push_back(nullptr);
      ASSERT_EQ(posix_spawnp(&typist, "xdotool", nullptr, nullptr, argv.data(), environ), 0);
    };
    const TPoint at = place->Host->ClientToScreen(
        TPoint{(place->Bounds.Left + place->Bounds.Right) / 2, (place->Bounds.Top + place->Bounds.Bottom) / 2});
    const int before = drawn_->PagesDrawn();
    Xdotool("mousemove --sync " + std::to_string(at.X) + " " + std::to_string(at.Y) + " click 1");
    EXPECT_TRUE(RunUntil([&] {
      return drawn_->PagesDrawn() > before && viewer_->ZoomSetting() == Step.Setting &&
             (Step.Typed == 0 || viewer_->GetCalculatedZoom() == Step.Typed);
    })) << Step.Place << " " << Step.Typed << ": zoom " << viewer_->GetCalculatedZoom();
    static_cast<TrpPreview*>(form_->Preview())->ZoomEdit()->OnBeginEdit = nullptr;
    int status = 0;
    if (typist > 0) {
      EXPECT_TRUE(waitpid(typist, &status, 0) == typist && status == 0) << "xdotool type";
    }
  }

  // The memo's box of the dump on the page image at the zoom shown.
  TRect DumpedBox(const DumpedText& Dumped) const {
    TrpDrawText box(nullptr);
    box.SetLeft(Dumped.Left);
    box.SetTop(Dumped.Top);
    box.SetWidth(Dumped.Width);
    box.SetHeight(Dumped.Height);
    viewer_->ScreenDevice()->CalcDrawRect(&box);
    return box.GetDrawRect();
  }

  // The page image's Area as the X server shows it, once it shows the image's pixels there (the
  // display may lag behind the drawing).
  gdi::DecodedImage Shown(const TRect& Area) {
    TBitmap* image = viewer_->ScreenDevice()->PageImage();
    const TPoint origin = viewer_->PaintBox()->ClientToScreen(TPoint{Area.Left, Area.Top});
    gdi::DecodedImage shot;
    const auto same = [&] {
      shot = Shot(TRect{origin.X, origin.Y, origin.X + Area.Width(), origin.Y + Area.Height()},
                  testing::TempDir() + "preview_lines.png");
      for (int y = 0; y < Area.Height(); ++y)
        for (int x = 0; x < Area.Width(); ++x)
          if (At(shot, x, y) != ColorToRGB(image->Canvas()->Pixels(Area.Left + x, Area.Top + y))) return false;
      return true;
    };
    EXPECT_TRUE(RunUntil(same)) << "the display does not show the page image";
    return shot;
  }

  // Each line's ink on the screen from its run's start to its end, at the left of the dump's Box
  // and inside its rows (pixels of the page image).  A line may end a little past the box at a
  // zoom: the screen's font is hinted to whole pixels, wider or narrower than the layout's measure.
  void ExpectInkAtItsPlace(const TRect& Box) {
    const std::vector<ScreenRun>& runs = drawn_->Runs();
    // The box and a margin of half a line each side, where ink out of the box shows.
    const LONG margin = runs.empty() ? 0 : runs.front().Height / 2;
    const TRect area{Box.Left - margin, Box.Top, Box.Right + margin, Box.Bottom};
    TRect visible{0, 0, viewer_->ScrollBox()->ClientWidth(), viewer_->ScrollBox()->ClientHeight()};
    OffsetRect(&visible, viewer_->ScrollBox()->ClientOrigin().X, viewer_->ScrollBox()->ClientOrigin().Y);
    const TPoint from = viewer_->PaintBox()->ClientToScreen(TPoint{area.Left, area.Top});
    const TPoint to = viewer_->PaintBox()->ClientToScreen(TPoint{area.Right, area.Bottom});
    ASSERT_TRUE(from.X >= visible.Left && from.Y >= visible.Top && to.X <= visible.Right && to.Y <= visible.Bottom)
        << "the memo's box is not in the viewer's visible part";
    const gdi::DecodedImage shot = Shown(area);
    for (const ScreenRun& run : runs) {
      SCOPED_TRACE(run.Text);
      const int top = int(std::floor(run.Top)) - area.Top, left = int(std::floor(run.Left)) - area.Left;
      int first = area.Width(), last = -1;
      for (int y = std::max(0, top); y < std::min(int(area.Height()), top + run.Height); ++y)
        for (int x = 0; x < area.Width(); ++x) {
          const COLORREF pixel = At(shot, x, y);
          if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) >= 3 * 128) continue;
          first = std::min(first, x);
          last = std::max(last, x);
        }
      ASSERT_GE(last, 0) << "no ink on the line's rows";
      // An eighth of the line's height; at least 3 pixels, as a line a few pixels high (25 %) loses
      // a glyph's side bearing and its faint edge pixels to the ink threshold at each end.
      const int tolerance = std::max(run.Height / 8 + 1, 3);
      EXPECT_NEAR(first, left, tolerance) << "the line's ink starts elsewhere than its run";
      EXPECT_NEAR(last, left + run.Width, tolerance) << "the line's ink ends elsewhere than its run";
      // A left-aligned memo's lines start at its box, one below the other inside it.
      EXPECT_NEAR(first, margin, tolerance) << "the line's ink starts elsewhere than the dump's box";
      EXPECT_TRUE(top >= 0 && top + run.Height <= area.Height()) << "the line's rows leave the dump's box: " << top;
    }
  }

  PrinterUnitScope printers_;
  std::unique_ptr<TrpReport, TObjectDeleter> report_;
  TrpPrintPreview* form_ = nullptr;
  TrpViewer* viewer_ = nullptr;
  std::unique_ptr<TScreenRunsListener, TObjectDeleter> drawn_;
};

TEST_F(PreviewLinesDisplayTest, AThaiMemoShowsTheDumpsLinesAtEveryZoomOfTheToolbar) {
  const CommandRun pages = RunCommand("LC_ALL=C " RTM_TOOL " pages " + MemoTemplate() + " 2>&1");
  ASSERT_EQ(pages.status, 0) << pages.output;
  const DumpedText dumped = FirstDumpedText(pages.output);
  ASSERT_GT(dumped.Lines.size(), 3u) << pages.output;

  const ZoomStep steps[] = {{"PageWidthButton", 0, zsPageWidth},  {"Zoom100Button", 0, zs100Percent},
                            {"ZoomEdit", 25, zsPercentage},       {"ZoomEdit", 137, zsPercentage},
                            {"ZoomEdit", 250, zsPercentage},      {"WholePageButton", 0, zsWholePage}};
  // The page as the form opens (the report's whole page), then each step's.
  ASSERT_TRUE(RunUntil([&] { return drawn_->PagesDrawn() > 0; })) << "no page drawn";
  for (std::size_t step = 0; step <= std::size(steps); ++step) {
    if (step > 0) {
      ASSERT_NO_FATAL_FAILURE(Zoom(steps[step - 1]));
    }
    SCOPED_TRACE("zoom " + std::to_string(viewer_->GetCalculatedZoom()) + "%");
    EXPECT_EQ(drawn_->Texts(), dumped.Lines);
    ExpectInkAtItsPlace(DumpedBox(dumped));
  }
}

}  // namespace
}  // namespace uitest
