// The cancel dialog in a real print: a long PDF print runs inside the dialog's modal loop, and a
// Cancel press while pages go out stops it and takes its file away.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ui/standard_controls/button.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/producer/rp_producer.h"
#include "report/devices/pdf/rp_pdf_device.h"
#include "report/preview/dialogs/rp_cancel_dialog.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/scoped_messages.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

constexpr Integer kLongPrintPages = 300;

class CancelPrintTest : public UiTest {
 protected:
  CancelPrintTest() {
    rpPDFDeviceUnit.initialize();
    RegisterDialogClass(TrpCustomCancelDialog::StaticClass(), TrpCancelDialog::StaticClass());
  }
  ~CancelPrintTest() override {
    UnregisterDialogClass(TrpCustomCancelDialog::StaticClass());
    rpPDFDeviceUnit.finalize();
  }

  // The producer's pages, one final page after the other until the run is cancelled; PressAt: the
  // page after which Cancel is clicked (the device takes the click while it shows its progress).
  void GeneratePages(TrpProducer& Producer, Integer PressAt) {
    for (Integer no = 1; no <= kLongPrintPages && !Producer.Cancelled(); ++no) {
      TrpPage page(nullptr);
      page.SetAbsolutePageNo(no);
      page.SetAbsolutePageCount(kLongPrintPages);
      page.SetPageNo(no);
      page.SetPageCount(kLongPrintPages);
      page.SetFirstPage(no == 1);
      page.SetLastPage(no == kLongPrintPages);
      page.SetFinal(true);
      Producer.Publisher()->ReceivePage(&page);
      ++generated_;
      if (no == PressAt) driver_->Click(static_cast<TrpCancelDialog*>(Producer.CancelDialog())->btnCancel);
    }
  }

  // Prints Producer with its cancel dialog shown modally; the dialog's start timer (10 ms on the
  // platform clock) is let run inside the modal loop.
  void PrintBehindTheCancelDialog(TrpProducer& Producer) {
    driver_->OnNextModal([&](TCustomForm& Form, TTestDriver& Driver) {
      for (Integer ms = 0; ms < 50 && Form.ModalResult() == mrNone && Form.Visible(); ++ms) {
        clock_.Advance(1);
        Driver.Settle();
      }
    });
    Producer.Print();
  }

  ScopedMessages messages_;
  TempFolder folder_;
  Integer generated_ = 0;
};

TEST_F(CancelPrintTest, CancelDuringALongPdfPrintStopsItAndLeavesNoFile) {
  for (const Integer pressAt : {5, 0}) {
    SCOPED_TRACE(pressAt);
    generated_ = 0;
    const std::string file = folder_ / ("report" + std::to_string(pressAt) + ".pdf");
    auto* producer = new TrpProducer(nullptr);
    producer->SetShowPrintDialog(false);
    producer->SetShowCancelDialog(true);
    producer->SetModalCancelDialog(true);
    producer->SetDeviceType(TrpPDFDevice::DeviceTypeName());
    producer->SetTextFileName(file);
    producer->OnPageRequest = [&](TObject*, TrpPageRequest*) { GeneratePages(*producer, pressAt); };
    Integer cancels = 0;
    producer->OnCancel = [&](TObject*) { ++cancels; };
    PrintBehindTheCancelDialog(*producer);
    if (pressAt > 0) {
      // The click is taken at once, or at the latest with the next page's progress text.
      EXPECT_GE(generated_, pressAt);
      EXPECT_LE(generated_, pressAt + 1);
      EXPECT_EQ(cancels, 1);
      EXPECT_FALSE(std::filesystem::exists(file));
    } else {
      // Not pressed: the whole report is written.
      EXPECT_EQ(generated_, kLongPrintPages);
      EXPECT_EQ(cancels, 0);
      EXPECT_GT(std::filesystem::file_size(file), 0u);
    }
    EXPECT_EQ(producer->CancelDialog(), nullptr);
    FreeObject(producer);
  }
}

}  // namespace
}  // namespace uitest
