// TrpProducer: what turns "print" into pages; the base of every report.  Here are the parts the
// report objects of the core use: the printer setup, the printing flag, the language, the printer
// and the resets of the print state.  Devices, print runs, dialogs and the stored form join it
// with the output library.
#pragma once

#include <memory>

#include "report/core/objects/rp_cacheable.h"

class TrpPrinterSetup;

class TrpProducer : public TrpCacheable {
  PR_CLASS(TrpProducer, TrpCacheable)

 public:
  explicit TrpProducer(TComponent* AOwner);
  ~TrpProducer() override;

  TrpPrinterSetup* PrinterSetup() const { return printerSetup_.get(); }
  // A run is under way.
  bool Printing() const { return printing_; }
  Integer LanguageIndex() const { return languageIndex_; }
  bool EnableProcessMessages() const { return enableProcessMessages_; }
  void SetEnableProcessMessages(bool Value) { enableProcessMessages_ = Value; }
  // Print-state resets are held back (while parameters are initialised).
  bool ResetSuppressed() const { return resetSuppressed_; }
  // The last run printed / was cancelled.
  bool Printed() const { return printed_; }
  bool Cancelled() const { return cancelled_; }

  // The printer pages go to: the process-wide printer (nil without one).
  virtual TObject* GetPrinter() const;
  // Clears the printed and cancelled flags unless a run is under way.
  virtual void ResetPrintState();
  // Lets the application process its pending messages when EnableProcessMessages is on.
  void ProcessMessages();
  bool StreamsDesignInfo() const override { return true; }

 protected:
  void SetPrinting(bool Value) { printing_ = Value; }
  void SetResetSuppressed(bool Value) { resetSuppressed_ = Value; }

 private:
  std::unique_ptr<TrpPrinterSetup> printerSetup_;
  bool printing_ = false;
  bool printed_ = false;
  bool cancelled_ = false;
  bool resetSuppressed_ = false;
  bool enableProcessMessages_ = true;
  Integer languageIndex_ = 0;
};
