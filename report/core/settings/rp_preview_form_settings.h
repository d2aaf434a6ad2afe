// TrpPreviewFormSettings: how the preview form opens: its window state and zoom.  Every write
// reports a change through OnChange; a zoom percentage is kept within 25..250 and makes the zoom
// setting zsPercentage (so one write of ZoomPercentage reports twice).  A stream holds ZoomSetting
// whenever it holds ZoomPercentage: read after it, it puts back the setting the percentage changed.
#pragma once

#include "platform/classes/components/event.h"
#include "platform/classes/components/persistent.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/forms/form.h"
#include "report/core/types/rp_types.h"

class TrpPreviewFormSettings : public TPersistent {
  PR_CLASS(TrpPreviewFormSettings, TPersistent)

 public:
  TrpPreviewFormSettings() = default;

  // Copies the three values of another preview form's settings, without notification.
  void AssignSettings(const TrpPreviewFormSettings* Source);

  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState Value);
  Integer ZoomPercentage() const { return zoomPercentage_; }
  void SetZoomPercentage(Integer Value);
  TrpZoomSettingType ZoomSetting() const { return zoomSetting_; }
  void SetZoomSetting(TrpZoomSettingType Value);
  // The writer's test: the setting is not the default, or the percentage is written.
  bool ZoomSettingStored() const { return zoomSetting_ != zsWholePage || zoomPercentage_ != 100; }

  TNotifyEvent OnChange;

 private:
  void Changed() { OnChange(this); }

  TWindowState windowState_ = wsNormal;
  Integer zoomPercentage_ = 100;
  TrpZoomSettingType zoomSetting_ = zsWholePage;
};

// Registers TrpPreviewFormSettings for streaming at start-up with its two enumeration types, and undoes it at exit.
extern const Unit rpPreviewFormSettingsUnit;
