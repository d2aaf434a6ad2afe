// TrpPrinterCapabilities: what one printer offers, its papers (ids, names, portrait sizes in tenths
// of mm) and its paper bins (DMBIN numbers and names), as parallel lists of decimal text.
//
// A driver's answers come in raw (Read*) and are then normalised: the paper lists line up, papers
// that neither the driver nor the paper table can size are dropped, and "Custom" (id 256) stands
// last; the bin lists line up and begin with "Default" (7) when the driver has none.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/components/object.h"
#include "platform/classes/lists/string_list.h"

inline constexpr const char* kCustomPaperName = "Custom";
inline constexpr const char* kDefaultBinName = "Default";
inline constexpr const char* kAutoBinNumber = "7";

class TrpPrinterCapabilities : public TObject {
  PR_CLASS(TrpPrinterCapabilities, TObject)

 public:
  explicit TrpPrinterCapabilities(const std::string& PrinterName);

  TStringList* Bins() const { return bins_.get(); }
  TStringList* BinNames() const { return binNames_.get(); }
  TStringList* PaperHeights() const { return paperHeights_.get(); }
  TStringList* PaperNames() const { return paperNames_.get(); }
  TStringList* Papers() const { return papers_.get(); }
  TStringList* PaperWidths() const { return paperWidths_.get(); }
  const std::string& PrinterName() const { return printerName_; }
  bool MultipleCopies() const { return multipleCopies_; }
  void SetMultipleCopies(bool Value) { multipleCopies_ = Value; }

  // After the driver's lists are read: names from the ids when too few, "Custom" found (by id 256,
  // else by a name containing CUSTOM or USER in any case) or added, missing sizes from the paper
  // table, unsized papers dropped, "Custom" moved last.
  void NormalisePapers();
  // Surplus bin names or numbers dropped; "Default" with 7 put first when missing.
  void NormaliseBins();

 private:
  Integer FindCustomPaper() const;
  void DeletePaper(Integer Index);

  std::unique_ptr<TStringList> bins_;
  std::unique_ptr<TStringList> binNames_;
  std::unique_ptr<TStringList> paperHeights_;
  std::unique_ptr<TStringList> paperNames_;
  std::unique_ptr<TStringList> papers_;
  std::unique_ptr<TStringList> paperWidths_;
  std::string printerName_;
  bool multipleCopies_ = false;
};
