// TrpSearchMarker: the small filled circle an auto-search panel sets beside a value: black for a
// value that must be entered, red beside a value that is wrong.  Pen and brush share its Color.
#pragma once

#include "platform/ui/controls/graphic_control.h"

class TrpSearchMarker : public TGraphicControl {
  PR_CLASS(TrpSearchMarker, TGraphicControl)

 public:
  // A 5 x 7 black circle.
  explicit TrpSearchMarker(TComponent* AOwner);

 protected:
  void Paint() override;
};
