// The preview shows the lines the layout made: a word-wrapped Thai text generated for the screen
// device, whose report's printer is the "Screen" entry (no printer installed, as in a preview on a
// station without printers), read back from the runs the device draws at three zooms, against the
// lines the page dump of the same report writes without a printer (rtm pages).  Fault: the layout
// measured on the display's context there, and the preview ended a line at "...มีผลตั้งแต่วันที่" where
// the dump and the PDF end it at "...มีผลตั้งแต่วัน".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/ui/graphics/font.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/printables/rp_font.h"
#include "report/devices/screen/rp_preview_units.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/devices/screen/rp_fixed_zoom_view.h"
#include "report/text/rp_custom_text.h"
#include "tests/support/report/engine_reports.h"
#include "tests/support/report/page_dump.h"
#include "tests/support/report/printer_test_support.h"
#include "tests/support/report/screen_runs.h"

namespace preview_lines_test {
namespace {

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

TEST(PreviewLinesTest, AThaiTextShowsTheLinesOfThePageDumpAtEveryZoom) {
  TEngineReport dumped;
  AddLetter(dumped);
  dumped.Request(psAll);
  const std::vector<std::string> expected = FirstDumpedText(dumped.DeviceDump()).Lines;
  ASSERT_GT(expected.size(), 2u) << dumped.DeviceDump();

  PrinterUnitScope printers;
  printers.Start(nullptr);
  if (!IsUnitInitialized("rpScreenDevice")) InitializeUnits({rpScreenDeviceUnit});
  for (Integer zoom : {50, 100, 200}) {
    SCOPED_TRACE(zoom);
    TEngineReport previewed;
    AddLetter(previewed);
    TrpFixedZoomView view(zoom);
    auto* device = NewObject<TrpScreenDevice>(&view);
    std::unique_ptr<TScreenRunsListener, TObjectDeleter> drawn(NewObject<TScreenRunsListener>(device));
    device->PageRequest()->SetPageSetting(psAll);
    device->SetPublisher(previewed.Report()->Publisher());
    device->RequestPages();
    device->SetPublisher(nullptr);
    EXPECT_EQ(drawn->Texts(), expected);
  }
}

}  // namespace
}  // namespace preview_lines_test
