// Stands for the outline command of the report outline, which registers under this name; its
// class is implemented in the page tests.
#pragma once

#include "report/core/seams/rp_draw_command.h"

class TrpOutlineDrawCommand : public TrpDrawCommand {
  PR_CLASS(TrpOutlineDrawCommand, TrpDrawCommand)

 public:
  explicit TrpOutlineDrawCommand(TComponent* AOwner) : TrpDrawCommand(AOwner) {}
};
