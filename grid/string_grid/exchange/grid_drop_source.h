// TGridDropSource: the string grid as the source of a drag out of it (its pointer handling starts
// the drag).  It keeps the last copy or move effect the targets answered (other effects leave it),
// and while a header drag runs the floating header button follows the pointer.
#pragma once

#include "grid/string_grid/exchange/ole_drag_drop.h"

class TProStringGrid;

class TGridDropSource : public TPSGDropSource {
 public:
  explicit TGridDropSource(TProStringGrid* AGrid) : grid_(AGrid) {}

  // DROPEFFECT_COPY or DROPEFFECT_MOVE; DROPEFFECT_NONE until a target answered one.
  DWORD LastEffect() const { return lastEffect_; }

 protected:
  void EffectFeedback(DWORD Effect) override;
  void DragProgress() override;

 private:
  TProStringGrid* grid_;
  DWORD lastEffect_ = DROPEFFECT_NONE;
};
