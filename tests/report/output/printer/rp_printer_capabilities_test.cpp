// Normalising what a driver reports: papers lined up, sized, unsized ones dropped and "Custom"
// last; bins lined up with "Default" first.
#include "report/output/printer/rp_printer_capabilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/lists/string_list.h"
#include "tests/report/output/printer/string_lines.h"

namespace {

TEST(PrinterCapabilities, NormalisesTheDriversPapers) {
  struct Case {
    const char* what;
    Lines names, ids, widths, heights;
    Lines wantNames, wantIds, wantWidths, wantHeights;
  };
  const Case kCases[] = {
      {"118 has no size, so it goes; Custom is added",
       {"Letter", "A4", "A3 Extra Transverse"},
       {"1", "9", "118"},
       {"2159", "2100"},
       {"2794", "2970"},
       {"Letter", "A4", "Custom"},
       {"1", "9", "256"},
       {"2159", "2100", "0"},
       {"2794", "2970", "0"}},
      {"a USER paper becomes Custom and moves last",
       {"A4", "user defined", "A5"},
       {"9", "300", "11"},
       {"2100", "500", "1480"},
       {"2970", "600", "2100"},
       {"A4", "A5", "Custom"},
       {"9", "11", "300"},
       {"2100", "1480", "500"},
       {"2970", "2100", "600"}},
      {"id 256 is Custom whatever the driver calls it",
       {"Own size", "A4"},
       {"256", "9"},
       {"100", "2100"},
       {"200", "2970"},
       {"A4", "Custom"},
       {"9", "256"},
       {"2100", "100"},
       {"2970", "200"}},
      {"too few names: names from the table, the size, or the id",
       {"x"},
       {"9", "300", "301"},
       {"2100", "1234"},
       {"2970", "5678"},
       {"A4 210 x 297 mm", "123 x 567 mm", "Custom"},
       {"9", "300", "256"},
       {"2100", "1234", "0"},
       {"2970", "5678", "0"}},
      {"surplus names go; sizes missing come from the table",
       {"A4", "A5", "extra"},
       {"9", "11"},
       {},
       {},
       {"A4", "A5", "Custom"},
       {"9", "11", "256"},
       {"2100", "1480", "0"},
       {"2970", "2100", "0"}},
      {"no papers at all: Custom alone", {}, {}, {}, {}, {"Custom"}, {"256"}, {"0"}, {"0"}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.what);
    TrpPrinterCapabilities Caps("P");
    FillLines(Caps.PaperNames(), C.names);
    FillLines(Caps.Papers(), C.ids);
    FillLines(Caps.PaperWidths(), C.widths);
    FillLines(Caps.PaperHeights(), C.heights);
    Caps.NormalisePapers();
    EXPECT_EQ(ReadLines(Caps.PaperNames()), C.wantNames);
    EXPECT_EQ(ReadLines(Caps.Papers()), C.wantIds);
    EXPECT_EQ(ReadLines(Caps.PaperWidths()), C.wantWidths);
    EXPECT_EQ(ReadLines(Caps.PaperHeights()), C.wantHeights);
  }
}

TEST(PrinterCapabilities, NormalisesTheDriversBins) {
  struct Case {
    const char* what;
    Lines names, numbers, wantNames, wantNumbers;
  };
  const Case kCases[] = {
      {"three names, two numbers, no Default",
       {"Upper", "Lower", "Manual"},
       {"1", "2"},
       {"Default", "Upper", "Lower"},
       {"7", "1", "2"}},
      {"surplus numbers go; Default kept where it is",
       {"Tray", "Default"},
       {"1", "7", "4"},
       {"Tray", "Default"},
       {"1", "7"}},
      {"no bins: Default alone", {}, {}, {"Default"}, {"7"}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.what);
    TrpPrinterCapabilities Caps("P");
    FillLines(Caps.BinNames(), C.names);
    FillLines(Caps.Bins(), C.numbers);
    Caps.NormaliseBins();
    EXPECT_EQ(ReadLines(Caps.BinNames()), C.wantNames);
    EXPECT_EQ(ReadLines(Caps.Bins()), C.wantNumbers);
  }
}

}  // namespace
