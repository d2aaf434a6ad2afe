// TrpScreenView: what a screen device asks of the control that shows its page image (the preview's
// page viewer, which stands above the devices and implements this).  The device finds it as its
// owner; without one it draws at 100 % on the button-shadow colour and tells nobody.
//
// Sizes are pixels of the area the page shows in; the zoom setting and percentage are the view's
// own.  The notifications run on the interface thread, inside the device's page protocol.
#pragma once

#include "platform/core/runtime/function_ref.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/ui/graphics/colors.h"
#include "report/core/types/rp_types.h"

class TrpProducer;

class TrpScreenView {
 public:
  virtual TrpZoomSettingType ViewZoomSetting() const = 0;
  virtual Integer ViewZoomPercentage() const = 0;
  // The area the page shows in (the scroll box's, with the room of its bars).
  virtual Integer PageAreaWidth() = 0;
  virtual Integer PageAreaHeight() = 0;
  // The colour around the page and the page's own.
  virtual TColor ViewColor() const = 0;
  virtual TColor ViewPageColor() const = 0;
  // The report shown; nil when none.
  virtual TrpProducer* ViewReport() const = 0;
  // Whether the view takes input (a cleared page is redrawn only then) and is going away.
  virtual bool ViewEnabled() const = 0;
  virtual bool ViewDestroying() const = 0;

  // The device's status text changed.
  virtual void StatusChanged() = 0;
  // A requested page was drawn: scroll ranges, repaint, page-change notification.
  virtual void PageReceived() = 0;
  // The report's publisher went away: the view forgets its report and resets.
  virtual void ReportRemoved() = 0;
  // MakeImage builds the page image; the view shows its page area around it (the first time with
  // window updates locked, so that nothing flickers).
  virtual void ShowPageArea(TFunctionRef<void()> MakeImage) = 0;
  // The page image was drawn anew: the view shows it.
  virtual void PageDrawn() = 0;
  // Rect (page-image pixels) changed after the page was drawn: the view copies it on screen now.
  virtual void ShowImageRect(const TRect& Rect) = 0;

 protected:
  ~TrpScreenView() = default;
};
