// TrpBandEngine: what the detail band asks of the band engine that prints it once per record.  The
// band engines of the output library (top to bottom, left to right over columns) complete it and
// are found through the band engine class seams (rp_report_classes.h).  The engine keeps the
// detail band's generation state and one further Int32 of its own (the detail band's page record
// holds both), and reports the band's events through four callbacks.
#pragma once

#include "platform/classes/event.h"
#include "report/core/bands/rp_custom_band.h"
#include "report/core/objects/rp_communicator.h"

class TrpBandEngine : public TrpCommunicator {
  PR_CLASS(TrpBandEngine, TrpCommunicator)

 public:
  explicit TrpBandEngine(TComponent* AOwner) : TrpCommunicator(AOwner) {}

  virtual void SetBand(TrpCustomBand* Value) { band_ = Value; }
  virtual void Init() {}
  // Generates the band onto the engine's page, as often as the records and the page allow.
  virtual void Generate() = 0;
  virtual void EndPage() {}

  TrpCustomBand* Band() const { return band_; }
  TrpBandState& State() { return state_; }
  // The engine's own value in the detail band's page record (bytes 20-23).
  Integer RecordValue() const { return recordValue_; }
  void SetRecordValue(Integer Value) { recordValue_ = Value; }

  TNotifyEvent OnBeforePrint;
  TNotifyEvent OnAfterPrint;
  TNotifyEvent OnBeforeGenerate;
  TNotifyEvent OnAfterGenerate;

 private:
  TrpCustomBand* band_ = nullptr;
  TrpBandState state_;
  Integer recordValue_ = 0;
};
