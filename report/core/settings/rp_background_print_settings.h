// TrpBackgroundPrintSettings: whether a report may print on a worker thread (Enabled) and whether
// it does so now (Active).  Active stays False while printing in the background is not enabled;
// turning Enabled off leaves Active as it is.  While a stream is read (BeginRead to EndRead) Active
// keeps the value read, whichever of the two comes first; EndRead applies the rule.
#pragma once

#include "platform/classes/components/persistent.h"
#include "platform/core/runtime/units.h"

class TrpBackgroundPrintSettings : public TPersistent {
  PR_CLASS(TrpBackgroundPrintSettings, TPersistent)

 public:
  TrpBackgroundPrintSettings() = default;
  // From other background-print settings: Enabled, then Active, as plain values.
  void Assign(TPersistent* Source) override;

  bool Active() const { return active_; }
  void SetActive(bool Value) { active_ = (enabled_ || reading_) && Value; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value) { enabled_ = Value; }
  void BeginRead() { reading_ = true; }
  void EndRead() {
    reading_ = false;
    active_ = active_ && enabled_;
  }

 private:
  bool active_ = false;
  bool enabled_ = false;
  bool reading_ = false;
};

// Registers TrpBackgroundPrintSettings for streaming at start-up, and undoes it at exit.
extern const Unit rpBackgroundPrintSettingsUnit;
