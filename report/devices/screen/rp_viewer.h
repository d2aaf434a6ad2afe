// TrpViewer: the panel that shows a report's pages on screen through the screen device it owns.
//
// The device draws the page on display into its page image at the zoom the viewer's setting asks
// for: the whole page in the window, the window's width, 100 %, or ZoomPercentage.  The page,
// filled with PageColor, lies on the viewer's Color; it shows in the viewer's client area.
#pragma once

#include <string>

#include "platform/classes/components/event.h"
#include "platform/ui/standard_controls/panel.h"
#include "report/core/types/rp_types.h"

class TrpScreenDevice;

class TrpViewer : public TCustomPanel {
  PR_CLASS(TrpViewer, TCustomPanel)

 public:
  explicit TrpViewer(TComponent* AOwner);
  ~TrpViewer() override;

  // The device the viewer owns, made at construction.
  virtual TrpScreenDevice* CreateScreenDevice();
  TrpScreenDevice* ScreenDevice() const { return device_; }

  TColor PageColor() const { return pageColor_; }
  // Shows from the next page display on.
  void SetPageColor(TColor Value);
  Integer ZoomPercentage() const { return zoomPercentage_; }
  // Clamped to 25..250; switches ZoomSetting to zsPercentage.
  void SetZoomPercentage(Integer Value);
  TrpZoomSettingType ZoomSetting() const { return zoomSetting_; }
  // Redraws the page on display at the new zoom once the device has started a job.
  void SetZoomSetting(TrpZoomSettingType Value);

  // The area the page shows in, in pixels: the client area (the bounds until the viewer has a window).
  Integer PageAreaWidth() { return HandleAllocated() ? ClientWidth() : Width(); }
  Integer PageAreaHeight() { return HandleAllocated() ? ClientHeight() : Height(); }
  // The zoom the device applied last, the device's status text.
  Integer GetCalculatedZoom() const;
  std::string GetStatus() const;

  void DoPageChange() { OnPageChange(this); }
  void DoStatusChange() { OnStatusChange(this); }

  TNotifyEvent OnPageChange;
  TNotifyEvent OnStatusChange;

 private:
  TrpScreenDevice* device_ = nullptr;
  TColor pageColor_ = clWindow;
  Integer zoomPercentage_ = 100;
  TrpZoomSettingType zoomSetting_ = zsWholePage;
  // Pages may be shown: the device has started its first job.
  bool ready_ = false;
};
