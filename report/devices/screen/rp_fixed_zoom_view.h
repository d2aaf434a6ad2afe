// TrpFixedZoomView: the view of a screen device that draws its pages off screen: a fixed zoom (25 to
// 250 %), nothing shown, nobody told.  The device finds it as its owner (rp_screen_view.h).
#pragma once

#include <algorithm>

#include "platform/classes/components/component.h"
#include "platform/core/runtime/function_ref.h"
#include "platform/ui/graphics/colors.h"
#include "report/devices/screen/rp_screen_view.h"

class TrpFixedZoomView : public TComponent, public TrpScreenView {
 public:
  explicit TrpFixedZoomView(Integer ZoomPercent)
      : TComponent(nullptr), zoom_(std::clamp<Integer>(ZoomPercent, 25, 250)) {}

  TrpZoomSettingType ViewZoomSetting() const override { return zsPercentage; }
  Integer ViewZoomPercentage() const override { return zoom_; }
  Integer PageAreaWidth() override { return 0; }
  Integer PageAreaHeight() override { return 0; }
  TColor ViewColor() const override { return clBtnShadow; }
  TColor ViewPageColor() const override { return clWindow; }
  TrpProducer* ViewReport() const override { return nullptr; }
  bool ViewEnabled() const override { return false; }
  bool ViewDestroying() const override { return false; }
  void StatusChanged() override {}
  void PageReceived() override {}
  void ReportRemoved() override {}
  void ShowPageArea(TFunctionRef<void()> MakeImage) override { MakeImage(); }
  void PageDrawn() override {}
  void ShowImageRect(const TRect&) override {}

 private:
  Integer zoom_;
};
