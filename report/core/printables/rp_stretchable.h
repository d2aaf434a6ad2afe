// TrpStretchable: a component whose height can follow its content (memos, regions, rich texts,
// sub-reports).  Here is what bands read of it: whether it stretches; its generation on the page
// joins it with the band generation.
#pragma once

#include "report/core/printables/rp_component.h"

class TrpStretchable : public TrpComponent {
  PR_CLASS(TrpStretchable, TrpComponent)

 public:
  explicit TrpStretchable(TComponent* AOwner) : TrpComponent(AOwner) {}

  bool Stretch() const { return stretch_; }
  void SetStretch(bool Value) { stretch_ = Value; }

 private:
  bool stretch_ = false;
};
