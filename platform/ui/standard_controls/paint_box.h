// TPaintBox: a control without a window whose owner paints it: on every paint, OnPaint draws on
// Canvas (clipped to the box, origin at its corner).  Without OnPaint it draws nothing, except a
// dashed outline while it is being designed, so that the box can be found on a form.
#pragma once

#include "platform/ui/controls/graphic_control.h"

class TPaintBox : public TGraphicControl {
  PR_CLASS(TPaintBox, TGraphicControl)

 public:
  explicit TPaintBox(TComponent* AOwner);

  TNotifyEvent OnPaint;

 protected:
  void Paint() override;
};
