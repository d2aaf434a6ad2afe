// TrpBandEngine: what the detail band asks of the band engine that prints it once per record.  The
// band engines of the output library (top to bottom, left to right over columns) complete it and
// are found through the band engine class seams (rp_report_classes.h).  The engine keeps the
// detail band's generation state and one further Int32 of its own (the detail band's page record
// holds both), and reports the band's events through four callbacks.
//
// The detail band runs the generation loop every band shares (TrpCustomBand) and hands each of
// its steps to the engine's step operations below; each answers the band's own step until an
// engine kind changes it, so that the engines add the detail rules without a loop of their own.
#pragma once

#include "platform/classes/components/event.h"
#include "report/core/bands/rp_custom_band.h"
#include "report/core/objects/rp_communicator.h"

class TrpPage;

class TrpBandEngine : public TrpCommunicator {
  PR_CLASS(TrpBandEngine, TrpCommunicator)

 public:
  explicit TrpBandEngine(TComponent* AOwner) : TrpCommunicator(AOwner) {}

  virtual void SetBand(TrpCustomBand* Value) { band_ = Value; }
  virtual void Init() {}
  // Generates the band onto the engine's page, as often as the records and the page allow.
  virtual void Generate() = 0;
  virtual void EndPage() {}

  // The steps of the band's generation loop, in the order of the class's slots.
  virtual void ApplyPrintPosition();
  // After the loop (the band's FinishGenerate).
  virtual void AfterLoop();
  // After each cycle (EndGenerationPass).
  virtual void EndCycle();
  // After the objects generated (AfterObjectsGenerated).
  virtual void AfterGenerate();
  // Before the loop (CheckPrintConditions).
  virtual void BeforeLoop();
  virtual void BeforeGenerate();
  // Before each cycle (StartGenerationPass).
  virtual void BeforePrint();
  // Where the cycle prints and whether it fits (CalcPrintPosition).
  virtual void ComputeSpace();
  virtual bool NeedsRecord() const { return false; }
  virtual void BeforeDraw(TrpPage* Page);
  // Moves the print position below the cycle (UpdateEnginePosition).
  virtual void Advance();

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
