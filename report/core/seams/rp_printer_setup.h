// TrpPrinterSetup: how a report is to be printed.  Here: its page definition, the unit its lengths
// are shown in, its orientation and document name; the printer, paper, bin, copies and its stored
// form join it with the printers of the output library.
//
// A new setup's page is US letter (215900 x 279401) when the locale's decimal separator is ".",
// else A4 (210000 x 297000), with quarter-inch (6350) margins.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/persistent.h"
#include "platform/ui/printer_types.h"
#include "report/core/seams/rp_page_def.h"
#include "report/core/types/rp_types.h"

class TComponent;

class TrpPrinterSetup : public TPersistent {
  PR_CLASS(TrpPrinterSetup, TPersistent)

 public:
  using TCreateArg = TComponent*;
  explicit TrpPrinterSetup(TComponent* AOwner);
  ~TrpPrinterSetup() override;

  // From another setup: document name, orientation, page definition and units.
  void Assign(TPersistent* Source) override;
  // Same document name, orientation and page definition.
  bool IsEqual(const TrpPrinterSetup* Other) const;

  TComponent* Owner() const { return owner_; }
  TrpPageDef* PageDef() const { return pageDef_.get(); }
  TrpUnitType Units() const { return units_; }
  void SetUnits(TrpUnitType Value) { units_ = Value; }
  const std::string& DocumentName() const { return documentName_; }
  void SetDocumentName(const std::string& Value) { documentName_ = Value; }
  TPrinterOrientation Orientation() const { return orientation_; }
  void SetOrientation(TPrinterOrientation Value) { orientation_ = Value; }

 private:
  TComponent* owner_;
  std::unique_ptr<TrpPageDef> pageDef_;
  TrpUnitType units_ = utInches;
  std::string documentName_;
  TPrinterOrientation orientation_ = poPortrait;
};
