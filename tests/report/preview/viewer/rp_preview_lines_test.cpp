// The preview shows the lines the layout made: a word-wrapped Thai text generated for the screen
// device, whose report's printer is the "Screen" entry (no printer installed, as in a preview on a
// station without printers), read back from the runs the device draws at three zooms, against the
// lines the page dump of the same report writes without a printer (rtm pages).  Fault: the layout
// measured on the display's context there, and the preview ended a line at "...มีผลตั้งแต่วันที่" where
// the dump and the PDF end it at "...มีผลตั้งแต่วัน".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/text/text_capture.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "report/core/pages/rp_page_request.h"
#include "report/devices/screen/rp_preview_units.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/devices/screen/rp_fixed_zoom_view.h"
#include "report/text/rp_custom_text.h"
#include "tests/support/report/engine_reports.h"
#include "tests/support/report/printer_test_support.h"

namespace preview_lines_test {
namespace {

// Every run of text drawn on the context it listens to, as UTF-8.
class TRunLog : public gdi::TextCapture {
 public:
  bool TakeRun(const gdi::CapturedRun& Run) override {
    Runs.push_back(Utf16ToUtf8(Run.Text));
    return false;
  }
  std::vector<std::string> Runs;
};

// The screen device's text drawing, listened to.
class TListenedScreenDevice : public TrpScreenDevice {
  PR_CLASS(TListenedScreenDevice, TrpScreenDevice)

 public:
  using TrpScreenDevice::TrpScreenDevice;
  bool DrawText(TrpDrawText* Text) override {
    const HDC dc = Canvas()->Handle();
    gdi::SetTextCapture(dc, &Log);
    const bool drawn = TrpScreenDevice::DrawText(Text);
    gdi::SetTextCapture(dc, nullptr);
    return drawn;
  }
  TRunLog Log;
};

PR_IMPLEMENT_CLASS(TListenedScreenDevice)

const char* const kLetter =
    "ตามที่ท่านได้ปฏิบัติงานด้วยความขยันหมั่นเพียรและมีความรับผิดชอบต่อหน้าที่เป็นอย่างดีมาโดยตลอด"
    "บริษัทจึงพิจารณาปรับเงินเดือนให้แก่ท่านทั้งนี้ให้มีผลตั้งแต่วันที่หนึ่งเดือนมกราคม 2569 เป็นต้นไป";

// A report whose detail band holds the letter as a word-wrapped label, 60 mm wide, Tahoma 11.
void AddLetter(TEngineReport& Report) {
  Report.SetData({"x"});
  auto* label = Report.AddObject<TrpLabel>(Report.Detail(), Utf8ToCp874(kLetter), 1000, 5000);
  label->SetWordWrap(true);
  label->SetmmWidth(60000);
  label->Font()->SetName("Tahoma");
  label->Font()->SetSize(11);
}

// The lines of the first text of a page dump (its lines joined by "\r\n", escaped), as UTF-8.
std::vector<std::string> DumpedLines(const std::string& Dump) {
  const std::size_t at = Dump.find("TrpDrawText ");
  if (at == std::string::npos) return {};
  std::string text = Dump.substr(at, Dump.find('\n', at) - at);
  for (int field = 0; field < 5; ++field) text = text.substr(text.find(' ') + 1);
  std::vector<std::string> lines;
  for (std::size_t from = 0;;) {
    const std::size_t end = text.find("\\r\\n", from);
    lines.push_back(Cp874ToUtf8(text.substr(from, end - from)));
    if (end == std::string::npos) return lines;
    from = end + 4;
  }
}

TEST(PreviewLinesTest, AThaiTextShowsTheLinesOfThePageDumpAtEveryZoom) {
  TEngineReport dumped;
  AddLetter(dumped);
  dumped.Request(psAll);
  const std::vector<std::string> expected = DumpedLines(dumped.DeviceDump());
  ASSERT_GT(expected.size(), 2u) << dumped.DeviceDump();

  PrinterUnitScope printers;
  printers.Start(nullptr);
  if (!IsUnitInitialized("rpScreenDevice")) InitializeUnits({rpScreenDeviceUnit});
  for (Integer zoom : {50, 100, 200}) {
    SCOPED_TRACE(zoom);
    TEngineReport previewed;
    AddLetter(previewed);
    TrpFixedZoomView view(zoom);
    auto* device = NewObject<TListenedScreenDevice>(&view);
    device->PageRequest()->SetPageSetting(psAll);
    device->SetPublisher(previewed.Report()->Publisher());
    device->RequestPages();
    device->SetPublisher(nullptr);
    EXPECT_EQ(device->Log.Runs, expected);
  }
}

}  // namespace
}  // namespace preview_lines_test
