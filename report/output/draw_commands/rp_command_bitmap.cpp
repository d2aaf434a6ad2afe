#include "report/output/draw_commands/rp_command_bitmap.h"

#include <utility>

#include "platform/ui/pictures/bitmap.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/types/rp_exceptions.h"

namespace {

TrpCommandBitmapHook& CommandBitmapHook() {
  static TrpCommandBitmapHook hook;
  return hook;
}

}  // namespace

TrpCommandBitmapHook SetCommandBitmapHook(TrpCommandBitmapHook Hook) {
  return std::exchange(CommandBitmapHook(), std::move(Hook));
}

std::unique_ptr<TBitmap> DrawCommandToBitmap(TrpDrawCommand* Command, Integer ZoomPercent, TColor BackgroundColor) {
  const TrpCommandBitmapHook& hook = CommandBitmapHook();
  if (!hook) throw EPrintError("No screen device draws " + Command->ClassName());
  return hook(Command, ZoomPercent, BackgroundColor);
}
