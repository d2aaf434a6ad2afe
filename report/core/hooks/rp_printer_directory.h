// The printers as a printer setup sees them: name resolution, the installed names and each
// printer's papers and bins.  The output library, which keeps the printer list, fills this seam at
// start-up (SetPrinterDirectory); until then, and in programs without it, no printer resolves: a
// setup keeps its names as written and its paper and bin lists are empty.
//
// Entries are the output library's printer list entries (TrpPrinterInfo), opaque here; they live
// as long as the printer list.
#pragma once

#include <string>

class TrpPrinterInfo;
class TStrings;

// A printer's papers and bins as parallel lists of decimal text: paper ids, their names, portrait
// widths and heights in tenths of a millimetre; bin numbers and names.
struct TrpPaperLists {
  const TStrings* Papers = nullptr;
  const TStrings* PaperNames = nullptr;
  const TStrings* PaperWidths = nullptr;
  const TStrings* PaperHeights = nullptr;
  const TStrings* Bins = nullptr;
  const TStrings* BinNames = nullptr;
};

class TrpPrinterDirectory {
 public:
  virtual ~TrpPrinterDirectory() = default;
  // The printer list's entry for Name (its lookup rules), nil when there is none.
  virtual TrpPrinterInfo* GetPrinterInfo(const std::string& Name) = 0;
  virtual std::string EntryName(TrpPrinterInfo* Entry) = 0;
  virtual std::string DefaultPrinterName() = 0;
  // The list's names, in order (not a copy).
  virtual const TStrings* PrinterNames() = 0;
  // The entry's capabilities; for nil those of the "No Printer Installed" placeholder.
  virtual TrpPaperLists GetPaperLists(TrpPrinterInfo* Entry) = 0;
};

// Answers the directory it replaces; the caller keeps ownership of both.
TrpPrinterDirectory* SetPrinterDirectory(TrpPrinterDirectory* Directory);
// Never nil: without one set, a directory in which no printer resolves.
TrpPrinterDirectory* GetPrinterDirectory();
