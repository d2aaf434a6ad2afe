// A draw command as a bitmap of its own pixels: drawn as the screen shows it, or, for a command
// that draws itself at any resolution (IrpResolutionDrawing), at an output's own resolution.
//
// The screen device and the viewer live in the preview library, which stands above this one: the
// preview fills the hook at start-up with its drawing of a command alone on a screen page (and
// clears it at exit).  The PDF writer pictures the commands it has no renderer of its own for
// (bar codes, rich text, any other kind) this way.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/runtime/types.h"
#include "platform/ui/graphics/colors.h"

class IrpModuleShapes;
class TBitmap;
namespace gdi {
class TextCapture;
}
class TrpDrawCommand;

// Command drawn at ZoomPercent over BackgroundColor; a bitmap of exactly the command's draw
// rectangle, owned by the caller.
using TrpCommandBitmapHook =
    std::function<std::unique_ptr<TBitmap>(TrpDrawCommand* Command, Integer ZoomPercent, TColor BackgroundColor)>;

// Answers the hook it replaces, so a test can put it back.
TrpCommandBitmapHook SetCommandBitmapHook(TrpCommandBitmapHook Hook);

// Through the hook; EPrintError "No screen device draws <class>" when no preview library filled it.
std::unique_ptr<TBitmap> DrawCommandToBitmap(TrpDrawCommand* Command, Integer ZoomPercent, TColor BackgroundColor);

// Command drawn at Dpi pixels per inch over BackgroundColor, when it draws itself at any
// resolution (IrpResolutionDrawing); a bitmap of the command's size at that resolution (at least
// one pixel each way), owned by the caller.  nullptr for any other command.  With Modules, a bar
// code's dark modules go there as shapes in the bitmap's pixels instead of into the bitmap; with
// Texts, the runs of text the command draws go to that listener of the bitmap's context (which
// may keep their glyphs out of the bitmap).
std::unique_ptr<TBitmap> DrawCommandAtResolution(TrpDrawCommand* Command, Integer Dpi, TColor BackgroundColor,
                                                 IrpModuleShapes* Modules = nullptr,
                                                 gdi::TextCapture* Texts = nullptr);
