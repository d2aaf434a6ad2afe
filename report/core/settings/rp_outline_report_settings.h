// TrpOutlineReportSettings: the outline settings of a report: also whether pages get entries and
// whether the outline is made (Enabled) and shown (Visible).  Visible stays False while the
// outline is not enabled; turning Enabled off turns Visible off, turning it on leaves Visible off.
#pragma once

#include "platform/core/runtime/units.h"
#include "report/core/settings/rp_outline_settings.h"

class TrpOutlineReportSettings : public TrpOutlineSettings {
  PR_CLASS(TrpOutlineReportSettings, TrpOutlineSettings)

 public:
  explicit TrpOutlineReportSettings(TrpRelative* Report) : TrpOutlineSettings(Report) {}
  // From other report outline settings also their three values; in every case the outline
  // settings' Assign (so the participant is told once).
  void Assign(TPersistent* Source) override;

  bool CreatePageNodes() const { return createPageNodes_; }
  void SetCreatePageNodes(bool Value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value);
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);

 private:
  bool createPageNodes_ = true;
  bool enabled_ = true;
  bool visible_ = true;
};

// Registers TrpOutlineReportSettings for streaming at start-up, and undoes it at exit.
extern const Unit rpOutlineReportSettingsUnit;
