// The printer list over the fake spooler: entry order, the default, name lookups, what a
// destination's media and trays become as papers and bins, and its port (the print dialog's
// "Where:").
#include "report/output/printer/rp_printer_list.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/classes/lists/string_list.h"
#include "platform/shims/printing/print_spooler.h"
#include "tests/support/report/printer_test_support.h"
#include "tests/report/output/printer/string_lines.h"

namespace {

// Two office printers (A4 default) and a label printer of an own size; the fake is the process's
// spooler while a test runs.
class PrinterListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    spooler_.AddDestination(MakeDestination("Office",
                             true,
                             {{"na_letter", 21590, 27940}, {"iso_a4", 21000, 29700}, {"Label", 5000, 3000}},
                             {"auto", "top", "manual", "tractor"},
                             99));
    spooler_.AddDestination(MakeDestination("Remote", false, {{"iso_a4", 21000, 29700}}, {}, 1));
    spooler_.SetDefaultDestinationName("remote");
    previous_ = SetPrintSpooler(&spooler_);
  }
  void TearDown() override { SetPrintSpooler(previous_); }

  TFakePrintSpooler spooler_;
  TPrintSpooler* previous_ = nullptr;
};

TEST_F(PrinterListTest, ListsDefaultScreenThenTheSpoolersOrder) {
  TrpPrinterList List;
  EXPECT_EQ(ReadLines(List.PrinterNames()), (Lines{"Default", "Screen", "Office", "Remote"}));
  EXPECT_EQ(List.DefaultPrinterName(), "Remote");
  EXPECT_TRUE(List.GetPrinterInfo("Office")->IsLocal());
  EXPECT_FALSE(List.GetPrinterInfo("Remote")->IsLocal());
}

TEST_F(PrinterListTest, ResolvesNames) {
  TrpPrinterList List;
  struct Case {
    std::string asked, found;
  };
  const Case kCases[] = {
      {"office", "Office"}, {"Default", "Remote"},         {"Screen", "Screen"},           {"Nowhere", "Remote"},
      {"", "Remote"},       {"OFFICE on lpt1:", "Office"}, {"Nowhere on lpt1:", "Remote"}, {"default", "Default"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.asked);
    ASSERT_NE(List.GetPrinterInfo(C.asked), nullptr);
    EXPECT_EQ(List.GetPrinterInfo(C.asked)->Name(), C.found);
  }
  EXPECT_EQ(List.FindNameByDevice("OFFICE"), "Office");
  EXPECT_EQ(List.FindNameByDevice("Nowhere"), "");
}

// A printer's port is its queue's location, else the device it sends to without the user name and
// password the address holds, else none.
TEST(PrinterListPorts, ThePortIsTheLocationElseTheDeviceAddress) {
  struct Case {
    const char* location;
    const char* address;
    std::optional<std::string> port;
  };
  const Case cases[] = {
      {"Room 2", "ipp://10.0.0.5/ipp/print", "Room 2"},
      {"", "ipp://10.0.0.5/ipp/print", "ipp://10.0.0.5/ipp/print"},
      {"", "smb://clerk:secret@server/queue", "smb://server/queue"},
      {"", "ipp://printer.local:631/ipp/print?waitjob=false@x", "ipp://printer.local:631/ipp/print?waitjob=false@x"},
      {"", "usb://Maker/Model?serial=1", "usb://Maker/Model?serial=1"},
      {"", "", std::nullopt},
  };
  TFakePrintSpooler spooler;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    TPrintDestination destination = MakeDestination("Queue" + std::to_string(i), true, {}, {}, 1);
    destination.Location = cases[i].location;
    destination.DeviceAddress = cases[i].address;
    spooler.AddDestination(destination);
  }
  TPrintSpooler* previous = SetPrintSpooler(&spooler);
  {
    TrpPrinterList list;
    for (std::size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(list.GetPrinterInfo("Queue" + std::to_string(i))->Port(), cases[i].port) << cases[i].address;
  }
  SetPrintSpooler(previous);
}

TEST_F(PrinterListTest, ReadsPapersAndBinsFromTheSpooler) {
  TrpPrinterList List;
  TrpPrinterCapabilities* Caps = List.GetPrinterInfo("Office")->GetCapabilities();
  EXPECT_EQ(ReadLines(Caps->Papers()), (Lines{"1", "9", "257", "256"}));
  EXPECT_EQ(ReadLines(Caps->PaperNames()), (Lines{"na_letter", "iso_a4", "Label", "Custom"}));
  EXPECT_EQ(ReadLines(Caps->PaperWidths()), (Lines{"2159", "2100", "500", "0"}));
  EXPECT_EQ(ReadLines(Caps->PaperHeights()), (Lines{"2794", "2970", "300", "0"}));
  EXPECT_EQ(ReadLines(Caps->Bins()), (Lines{"7", "7", "1", "4", "256"}));
  EXPECT_EQ(ReadLines(Caps->BinNames()), (Lines{"Default", "auto", "top", "manual", "tractor"}));
  EXPECT_TRUE(Caps->MultipleCopies());
  EXPECT_EQ(List.GetPrinterInfo("Office")->GetCapabilities(), Caps);  // read once
  EXPECT_FALSE(List.GetPrinterInfo("Remote")->GetCapabilities()->MultipleCopies());
}

TEST_F(PrinterListTest, ScreenOffersTheScreenPapers) {
  TrpPrinterList List;
  TrpPrinterCapabilities* Caps = List.GetPrinterInfo("Screen")->GetCapabilities();
  EXPECT_EQ(ReadLines(Caps->Papers()),
            (Lines{"256", "1", "5", "8", "9", "17", "39", "40", "19", "20", "21", "22", "23"}));
  EXPECT_EQ(Caps->PaperNames()->Strings(0), "Custom");
  EXPECT_EQ(Caps->PaperWidths()->Strings(4), "2100");
  EXPECT_EQ(ReadLines(Caps->Bins()), (Lines{"7"}));
  EXPECT_EQ(ReadLines(Caps->BinNames()), (Lines{"Default"}));
}

TEST(PrinterListWithoutPrinters, EverythingEndsAtTheScreen) {
  TFakePrintSpooler Empty;
  TPrintSpooler* Previous = SetPrintSpooler(&Empty);
  {
    TrpPrinterList List;
    EXPECT_EQ(ReadLines(List.PrinterNames()), (Lines{"Default", "Screen"}));
    EXPECT_EQ(List.DefaultPrinterName(), "Screen");
    for (const char* Name : {"Default", "Nowhere", "Screen"}) EXPECT_EQ(List.GetPrinterInfo(Name)->Name(), "Screen");
    TrpPrinterCapabilities* Caps = List.GetPrinterInfo("Default")->GetCapabilities();
    EXPECT_EQ(Caps->Papers()->Strings(0), "256");
  }
  SetPrintSpooler(Previous);
  TrpPrinterCapabilities* None = GetNoPrinterInfo()->GetCapabilities();
  EXPECT_EQ(ReadLines(None->Papers()), (Lines{"256"}));
  EXPECT_EQ(ReadLines(None->BinNames()), (Lines{"Default"}));
  EXPECT_EQ(GetPrinterDescription(GetNoPrinterInfo()), "None on ");
}

TEST(SplitCommaList, SplitsAtCommasSkippingLeadingSpaces) {
  struct Case {
    std::string text;
    Lines items;
  };
  const Case kCases[] = {
      {"Office,winspool, Ne00:", {"Office", "winspool", "Ne00:"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a"}},
      {"", {}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.text);
    TStringList List;
    SplitCommaList(C.text, &List);
    EXPECT_EQ(ReadLines(&List), C.items);
  }
}

}  // namespace
