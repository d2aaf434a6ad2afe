// The string grid's drop source; see grid_drop_source.h.
#include "grid/string_grid/exchange/grid_drop_source.h"

#include "grid/string_grid/pro_string_grid.h"

void TGridDropSource::EffectFeedback(DWORD Effect) {
  if (Effect == DROPEFFECT_COPY || Effect == DROPEFFECT_MOVE) lastEffect_ = Effect;
}

void TGridDropSource::DragProgress() { grid_->FollowOleDragButton(); }
