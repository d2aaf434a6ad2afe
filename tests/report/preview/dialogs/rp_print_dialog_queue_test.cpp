// The print dialog over a real print queue (the private cupsd of
// tests/support/report/private_cupsd.h), played headless: Properties opens the queue's document
// properties, and what is chosen there reaches the job the capture backend receives, as its
// options and its page size; Cancel there changes neither.  A queue's location given in UTF-8 (a
// Thai one) shows under Where in the program's code page.  Skipped, with the reason, where cupsd
// cannot run.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/core/strings/cp874.h"
#include "platform/shims/printing/print_spooler_cups.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/combo_box.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/output/printer/rp_printer.h"
#include "report/output/printer/rp_printer_list.h"
#include "report/preview/dialogs/rp_print_dialog.h"
#include "tests/support/os/run_command.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/printer_test_support.h"
#include "tests/support/report/private_cupsd.h"
#include "tests/support/report/scoped_messages.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

class PrintDialogQueueTest : public UiTest {
 protected:
  static void SetUpTestSuite() { SuiteCupsd::Start(); }
  static void TearDownTestSuite() { SuiteCupsd::End(); }
  void SetUp() override {
    if (!SuiteCupsd::Why().empty()) GTEST_SKIP() << "no private cupsd: " << SuiteCupsd::Why();
    printers_.Start(&spooler_);
  }

  ScopedMessages messages_;
  TCupsPrintSpooler spooler_;
  PrinterUnitScope printers_;
};

TEST_F(PrintDialogQueueTest, PaperAndSidesChosenInThePropertiesReachTheJob) {
  struct Case {
    const char* button;  // of the properties dialog
    bool changed;        // the print dialog's PrinterChanged
    const char* media;
    const char* sides;
    double width, height;  // the PDF's page, in points
  } cases[] = {
      {"OKButton", true, "media=na_letter_8.5x11in", "sides=two-sided-long-edge", 612, 792},
      {"CancelButton", false, "media=iso_a4_210x297mm", "sides=one-sided", 595.3, 841.9},
  };
  int job = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    TrpPrinter printer;
    auto* dialog = new TrpPrintDialog(nullptr);
    dialog->Printer = &printer;
    std::vector<std::string> shown;  // the properties as the dialog offered them
    driver_->OnNextModal([&](TCustomForm&, TTestDriver& Driver) {
      Driver.Settle();
      Driver.OnNextModal([&](TCustomForm&, TTestDriver& Properties) {
        auto* paper = Properties.GetAs<TComboBox>("MediaCombo");
        auto* sides = Properties.GetAs<TComboBox>("SidesCombo");
        shown = {paper->Text(), sides->Text()};
        EXPECT_TRUE(ChooseComboItem(Properties, paper, "Letter"));
        EXPECT_TRUE(ChooseComboItem(Properties, sides, "Long edge"));
        Properties.Click(c.button);
      });
      ASSERT_TRUE(dialog->btnPrinterProperties->Visible());
      Driver.Click(dialog->btnPrinterProperties);
      Driver.Click(dialog->btnOK);
    });
    ASSERT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(shown, (std::vector<std::string>{"A4", "Off"}));
    EXPECT_EQ(dialog->PrinterChanged, c.changed);
    // The setup the report prints with, read back from the printer as the producer reads it.
    TrpPrinterSetup* setup = printer.GetPrinterSetup();
    EXPECT_EQ(setup->PaperName(), c.changed ? "na_letter_8.5x11in" : "iso_a4_210x297mm");
    EXPECT_EQ(setup->Duplex(), c.changed ? dpVertical : dpNone);
    FreeObject(dialog);

    printer.BeginDoc();
    printer.NewPage();
    printer.EndDoc();
    const std::string name = "job-" + std::to_string(++job);
    const std::string why = SuiteCupsd::Daemon().AwaitJob(job);
    ASSERT_TRUE(why.empty()) << why;
    const std::string options = ReadRawFile((SuiteCupsd::Daemon().Out() / (name + ".options")).string());
    EXPECT_NE(options.find(c.media), std::string::npos) << options;
    EXPECT_NE(options.find(c.sides), std::string::npos) << options;
    std::smatch box;
    const std::string pdf = ReadRawFile((SuiteCupsd::Daemon().Out() / (name + ".pdf")).string());
    ASSERT_TRUE(std::regex_search(pdf, box, std::regex(R"(/MediaBox \[ *0 0 ([0-9.]+) ([0-9.]+) *\])")));
    EXPECT_NEAR(std::stod(box[1].str()), c.width, 0.5);
    EXPECT_NEAR(std::stod(box[2].str()), c.height, 0.5);
  }
}

// The print system gives a queue's location in UTF-8: the dialog shows it in the program's code
// page, '?' for a character the code page lacks.  Before, each UTF-8 byte showed as a Thai letter of
// its own ("ห้องบัญชี" as "เธซเธญเธเธเธฑเธเธเธต").
TEST_F(PrintDialogQueueTest, AQueuesLocationShowsUnderWhereInTheProgramsCodePage) {
  const struct {
    const char* location;   // as lpadmin sets it (UTF-8)
    std::string shown;
  } cases[] = {{"ห้องบัญชี", std::string("ห้องบัญชี"_cp874)}, {"Room №2", "Room ?2"}};
  const auto locate = [](const std::string& Where) {
    const CommandRun run = RunCommand("/usr/sbin/lpadmin -p ReportTest -L '" + Where + "' 2>&1");
    FreePrinterListGlobals();   // read again at the next look
    return run;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    const CommandRun set = locate(c.location);
    ASSERT_EQ(set.status, 0) << set.output;
    TrpPrinter printer;
    auto* dialog = new TrpPrintDialog(nullptr);
    dialog->Printer = &printer;
    std::string where;
    driver_->OnNextModal([&](TCustomForm&, TTestDriver& Driver) {
      Driver.Settle();
      where = dialog->lblPrinterWhereDesc->Caption();
      Driver.Click(dialog->btnCancel);
    });
    dialog->ShowModal();
    FreeObject(dialog);
    EXPECT_EQ(where, c.shown);
  }
  EXPECT_EQ(locate("Room 2").status, 0);
}

}  // namespace
}  // namespace uitest
