// A print from the preview form cut while its pages go to the printer: Escape, the Cancel button,
// the window's close (a termination signal closes it the same way) and a lone Alt (the Alt of a
// window manager's Alt+F4) arriving among the messages the run lets in.  The spooler gets a job of
// every page or nothing; a preview whose print was cancelled stays usable and says so, and one whose
// close cut the print closes once the print has stopped.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/classes/type_info/publisher.h"
#include "platform/shims/printing/print_spooler.h"
#include "platform/ui/bars/status_bar.h"
#include "platform/ui/forms/application.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/input_events.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_input.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/core/producer/rp_producer.h"
#include "report/devices/printer/rp_printer_device_unit.h"
#include "report/devices/screen/rp_preview_units.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/preview/viewer/rp_viewer.h"
#include "report/preview/window/rp_preview.h"
#include "report/preview/window/rp_print_preview.h"
#include "tests/support/os/scoped_units.h"
#include "tests/support/report/printer_test_support.h"
#include "tests/support/report/screen_runs.h"
#include "tests/support/report/test_pages.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/themed_bars/rp_tbt_item.h"

namespace uitest {
namespace {

constexpr Integer kCutReportPages = 5;
constexpr Integer kCutAfterPage = 2;   // the page after which the cut comes while printing

// Five pages reading "Page n".  While it prints (not while the preview shows it), CutDuring runs
// after page kCutAfterPage and the run then handles the messages waiting, as the engine does between
// its steps; a cancel stops the pages.
class TPrintCutReport : public TrpProducer {
  PR_CLASS(TPrintCutReport, TrpProducer)

 public:
  explicit TPrintCutReport(TComponent* AOwner) : TrpProducer(AOwner) {
    OnPageRequest = [this](TObject*, TrpPageRequest*) { Generate(); };
  }
  void Generate() {
    const bool printing = DeviceType() == TrpPrinterDevice::DeviceTypeName();
    for (Integer no = 1; no <= kCutReportPages && !Cancelled(); ++no) {
      PagePtr page = MakeTestPage(no, kCutReportPages);
      AddTestText(page.get(), 20000, "Page " + std::to_string(no));
      Publisher()->ReceivePage(page.get());
      if (!printing || no != kCutAfterPage || !CutDuring) continue;
      CutDuring();
      ProcessMessages();
    }
  }
  std::function<void()> CutDuring;
};

PR_IMPLEMENT_CLASS(TPrintCutReport)

// The pages of a job's PDF.
int JobPages(const TPrintJob& Job) {
  int pages = 0;
  for (std::size_t at = Job.Document.find("/Type /Page"); at != std::string::npos;
       at = Job.Document.find("/Type /Page", at + 1))
    pages += Job.Document.compare(at, 12, "/Type /Pages") != 0 ? 1 : 0;
  return pages;
}

// The loops of the toolbar's keyboard mode that reach the application's idle handling while it
// lives: counted, and each ended by Escape so that a fault fails the test instead of holding it.
class KeyboardModes {
 public:
  KeyboardModes() : saved_(Application->OnIdle) {
    Application->OnIdle = [this](TObject*, bool& Done) {
      if (GetCapture() == nullptr) return;
      ++count_;
      user::PressKey(VK_ESCAPE);
      Done = false;
    };
  }
  ~KeyboardModes() { Application->OnIdle = saved_; }
  KeyboardModes(const KeyboardModes&) = delete;
  KeyboardModes& operator=(const KeyboardModes&) = delete;
  // The count since the last Take.
  Integer Take() { return std::exchange(count_, 0); }

 private:
  TIdleEvent saved_;
  Integer count_ = 0;
};

class PreviewPrintCutTest : public UiTest {
 protected:
  static void SetUpTestSuite() {
    StartPageUnits();
    if (!IsUnitInitialized("rpScreenDevice")) InitializeUnits({rpScreenDeviceUnit});
    if (!IsUnitInitialized("rpPrintPreview")) InitializeUnits({rpPrintPreviewUnit});
  }

  PreviewPrintCutTest() {
    spooler_.AddDestination(MakeDestination("Office", true, {{"iso_a4", 21000, 29700}}, {"auto"}, 99));
    spooler_.SetDefaultDestinationName("Office");
    printers_.Start(&spooler_);
    // The printer device prints, whatever another test registered under its name.
    if (const TClass registered = GetDeviceClassByName(TrpPrinterDevice::DeviceTypeName())) UnRegisterDeviceClass(registered);
    units_.emplace(std::initializer_list<Unit>{rpPrnDevUnit});
    report_ = new TPrintCutReport(NewForm("Owner"));
    report_->SetDeviceType(TrpScreenDevice::DeviceTypeName());
    report_->SetModalPreview(false);
    report_->SetShowPrintDialog(false);
    report_->SetShowCancelDialog(false);
    report_->Print();
    driver_->Settle();
  }
  ~PreviewPrintCutTest() override {
    if (Form() != nullptr) FreeObject(Form());
  }

  TrpPrintPreview* Form() const { return dynamic_cast<TrpPrintPreview*>(report_->PreviewForm()); }
  TrpPreview* Preview() const { return static_cast<TrpPreview*>(Form()->Preview()); }
  std::string StatusText() const {
    TStatusPanels* panels = Form()->StatusBar()->Panels();
    return panels->Items(panels->Count() - 1)->Text();
  }
  // The preview's Print pressed, Cut coming during it; answers whether the print's end found the
  // preview's close waiting.
  bool PrintFromThePreview(std::function<void()> Cut) {
    report_->CutDuring = std::move(Cut);
    bool closeWaits = false;
    TrpPreview* preview = Preview();
    preview->AfterPrint = [&](TObject*) { closeWaits = preview->CloseWaits(); };
    preview->ItemClick(preview->ActionButton(paPrint));
    report_->CutDuring = nullptr;
    return closeWaits;
  }

  TFakePrintSpooler spooler_;
  PrinterUnitScope printers_;
  std::optional<ScopedUnits> units_;
  TPrintCutReport* report_ = nullptr;
};

TEST_F(PreviewPrintCutTest, ACutPrintSendsNothingAndThePreviewStaysUsableOrCloses) {
  const std::string cancelled = "Print cancelled: nothing was sent to the printer Office";
  const std::string sent = "Sent to the printer Office";
  // Each cut is input queued for the run to take among its messages, as a person's comes.
  struct Case {
    const char* name;
    std::function<void()> cut;
    bool closes;   // the form closes once the print has stopped
    bool printed;  // the print went on to a job of every page
  } cases[] = {
      {"Escape", [this] {
         Preview()->FocusKeyReceiver();
         driver_->PressKey(VK_ESCAPE);
       }, false, false},
      {"the Cancel button", [this] { driver_->Click(*driver_->FindPlace("CancelButton")); }, false, false},
      // Alt alone: what twm's or a desktop's Alt+F4 leaves the program.  Its keyboard mode would
      // run a loop of its own inside the print.
      {"a lone Alt", [this] { driver_->PressKey(VK_MENU); }, false, true},
      // The window manager's close, and a termination signal, which posts the same close.
      {"the window's close", [this] { PostMessageA(Form()->Handle(), WM_CLOSE, 0, 0); }, true, false},
  };
  KeyboardModes keyboardModes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Form(), nullptr);
    const std::size_t jobs = spooler_.Jobs().size();
    const bool closeWaits = PrintFromThePreview([&] {
      driver_->SetQueuedInput(true);
      c.cut();
      driver_->SetQueuedInput(false);
    });
    EXPECT_EQ(keyboardModes.Take(), 0);
    EXPECT_EQ(closeWaits, c.closes);
    ASSERT_EQ(spooler_.Jobs().size(), jobs + (c.printed ? 1 : 0));
    if (c.printed) {
      EXPECT_EQ(JobPages(spooler_.Jobs().back()), kCutReportPages);
    }
    if (c.closes) {
      clock_.Advance(100);   // the close that waited for the print looks again
      driver_->Settle();
      EXPECT_EQ(Form(), nullptr);
      continue;
    }
    // The preview stays, says what became of the print, and prints whole at the next Print.
    EXPECT_EQ(StatusText(), c.printed ? sent : cancelled);
    EXPECT_FALSE(Preview()->Viewer()->GetBusy());
    EXPECT_TRUE(Preview()->ActionButton(paPrint)->Enabled());
    EXPECT_TRUE(Preview()->ActionButton(paNextPage)->Enabled());
    EXPECT_FALSE(PrintFromThePreview(nullptr));
    ASSERT_EQ(spooler_.Jobs().size(), jobs + (c.printed ? 2 : 1));
    EXPECT_EQ(JobPages(spooler_.Jobs().back()), kCutReportPages);
    EXPECT_EQ(StatusText(), sent);
  }
  EXPECT_TRUE(driver_->Problems().empty());
}

// A printer that refuses the job (its queue not accepting jobs) at the print's first page: the
// preview stays, says in its status bar that the print failed and why, nothing reached the queue,
// and once the queue takes jobs again the next Print sends one job of every page.
TEST_F(PreviewPrintCutTest, APrinterThatRefusesTheJobLeavesThePreviewUsable) {
  const std::string refusal = "Destination \"Office\" is not accepting jobs.";
  spooler_.SetRefusal(refusal);
  EXPECT_FALSE(PrintFromThePreview(nullptr));
  ASSERT_NE(Form(), nullptr);
  EXPECT_EQ(spooler_.Jobs().size(), 0u);
  EXPECT_EQ(StatusText(), "Print failed (" + refusal + "): nothing was sent to the printer Office");
  EXPECT_FALSE(Preview()->Viewer()->GetBusy());
  EXPECT_TRUE(Preview()->ActionButton(paPrint)->Enabled());
  spooler_.SetRefusal("");
  EXPECT_FALSE(PrintFromThePreview(nullptr));
  ASSERT_EQ(spooler_.Jobs().size(), 1u);
  EXPECT_EQ(JobPages(spooler_.Jobs().back()), kCutReportPages);
  EXPECT_EQ(StatusText(), "Sent to the printer Office");
  EXPECT_TRUE(driver_->Problems().empty());
}

// Alt+F4 as a window manager that binds it to its close leaves it: the program gets Alt's press and
// its release but never the F4, and the close comes among them.  Each order of Alt's press ('a'),
// its release ('A') and the close ('c') around the print's end ('|') is queued as input comes: what
// stands before the end is taken by the run among its messages, what stands after it is waiting
// when the print has ended.  Whatever the order the preview closes at once, without a keyboard mode
// of its toolbar on the way, and the queue gets a job of every page when the close came after the
// print, else nothing.
TEST_F(PreviewPrintCutTest, AltFourOfAWindowManagerClosesThePreviewWhateverTheOrder) {
  const char* orders[] = {"aAc|", "acA|", "caA|", "ac|A", "ca|A", "c|aA", "a|cA", "a|Ac", "aA|c", "|acA", "|aAc"};
  KeyboardModes keyboardModes;
  const auto play = [this](std::string_view Steps) {
    driver_->SetQueuedInput(true);
    for (const char step : Steps) {
      if (step == 'c') PostMessageA(Form()->Handle(), WM_CLOSE, 0, 0);
      else user::InjectKey(VK_MENU, step == 'a');
    }
    driver_->SetQueuedInput(false);
  };
  for (const std::string_view order : orders) {
    SCOPED_TRACE(order);
    if (Form() == nullptr) {   // a preview as the fixture opens it
      report_->Print();
      driver_->Settle();
    }
    ASSERT_NE(Form(), nullptr);
    const std::size_t jobs = spooler_.Jobs().size();
    const std::size_t end = order.find('|');
    PrintFromThePreview([&] { play(order.substr(0, end)); });
    play(order.substr(end + 1));
    driver_->Settle();
    clock_.Advance(100);   // a close that waited for the print looks again
    driver_->Settle();
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(keyboardModes.Take(), 0);
    const bool cut = order.find('c') < end;
    ASSERT_EQ(spooler_.Jobs().size(), jobs + (cut ? 0 : 1));
    if (!cut) {
      EXPECT_EQ(JobPages(spooler_.Jobs().back()), kCutReportPages);
    }
  }
  EXPECT_TRUE(driver_->Problems().empty());
}

}  // namespace
}  // namespace uitest
