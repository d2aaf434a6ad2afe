// TrpPage: a generated page: its printer setup (paper and margins) and the draw commands on it,
// which are its children in the relative tree and are freed with it.  Here is what the report
// core's objects use of a page; the page protocol of the output library completes it.
#pragma once

#include <memory>

#include "report/core/objects/rp_relative.h"

class TrpDrawCommand;
class TrpPageDef;
class TrpPrinterSetup;

class TrpPage : public TrpRelative {
  PR_CLASS(TrpPage, TrpRelative)

 public:
  explicit TrpPage(TComponent* AOwner);
  ~TrpPage() override;
  // From another page: its printer setup, report and a copy of each of its draw commands, which
  // replace the page's own (a kept-together group returns to the page as it was).
  void Assign(TPersistent* Source) override;

  TrpPrinterSetup* PrinterSetup() const { return printerSetup_.get(); }
  // Copies Value (nil is ignored).
  void SetPrinterSetup(TrpPrinterSetup* Value);
  TrpPageDef* GetPageDef() const;
  // The report whose page it is.
  TComponent* Report() const { return report_; }
  void SetReport(TComponent* Value) { report_ = Value; }

  Integer GetDrawCommandCount() const { return ChildCount(); }
  TrpDrawCommand* GetDrawCommands(Integer Index) const;

 private:
  std::unique_ptr<TrpPrinterSetup> printerSetup_;
  TComponent* report_ = nullptr;
};
