// TrpProducer: what turns "print" into pages; the base of every report.  Here are the parts the
// report objects of the core use: the printer setup, the printing flag, the language, the printer
// and the resets of the print state.  Devices, print runs, dialogs and the stored form join it
// with the output library.
#pragma once

#include <memory>

#include "report/core/objects/rp_cacheable.h"
#include "report/core/types/rp_types.h"

class Exception;
class TrpPageDef;
class TrpPrinterSetup;

inline constexpr Integer kEventPrintEnded = 0;
inline constexpr Integer kEventPrintStarted = 1;
inline constexpr Integer kEventInitializeParameters = 70;
inline constexpr Integer kEventProducerDestroying = 71;

class TrpProducer : public TrpCacheable {
  PR_CLASS(TrpProducer, TrpCacheable)

 public:
  explicit TrpProducer(TComponent* AOwner);
  ~TrpProducer() override;

  TrpPrinterSetup* PrinterSetup() const { return printerSetup_.get(); }
  // Copies Setup.  Outside reading and loading a changed page definition is first offered to
  // ValidatePageDef (refused: nothing changes), then PageDefChanged runs when the page or the
  // orientation changed, else PrinterSetupChanged.
  void SetPrinterSetup(TrpPrinterSetup* Setup);
  virtual void PrinterSetupChanged() {}
  virtual void PageDefChanged() {}
  virtual void ValidatePageDef(TrpPageDef* /*PageDef*/, bool& /*Ok*/) {}
  // The report's language changed (its texts follow).
  virtual void LanguageChanged() {}
  // A failure while pages were produced: the publisher stops (the report raises it again).
  virtual void CancelPublisher(const Exception& /*E*/) {}
  // A run is under way.
  bool Printing() const { return printing_; }
  // The language of the report's texts, dialogs and messages, and its ordinal.
  TrpLanguageType Language() const { return language_; }
  Integer LanguageIndex() const { return languageIndex_; }
  // Nothing while printing.  The resource manager selects Value; when it cannot, a producer being
  // read or loaded takes lgDefault (so does the manager) and any other keeps its language.
  virtual void SetLanguage(TrpLanguageType Value);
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
  // A run started: the started flag and event 1 / the run ended: the flag cleared and event 0.
  virtual void BeginPrintNotify();
  virtual void EndPrintNotify();
  // Event 71: the producer goes.
  virtual void DestroyingNotify();
  // Event 70, with print-state resets held back while the listeners set their parameters.
  virtual void InitializeParametersNotify();
  bool Started() const { return started_; }
  // Lets the application process its pending messages when EnableProcessMessages is on.
  void ProcessMessages();
  bool StreamsDesignInfo() const override { return true; }

 protected:
  void SetPrinting(bool Value) { printing_ = Value; }
  void SetResetSuppressed(bool Value) { resetSuppressed_ = Value; }

 private:
  std::unique_ptr<TrpPrinterSetup> printerSetup_;
  bool printing_ = false;
  bool started_ = false;
  bool printed_ = false;
  bool cancelled_ = false;
  bool resetSuppressed_ = false;
  bool enableProcessMessages_ = true;
  TrpLanguageType language_ = lgDefault;
  Integer languageIndex_ = 0;
};
