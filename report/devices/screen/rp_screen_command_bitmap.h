// One draw command drawn alone on a screen page, as a bitmap of exactly its pixels: what the PDF
// writer places as a picture for a command it has no renderer of its own for.
#pragma once

#include <memory>

#include "platform/core/runtime/types.h"
#include "platform/ui/graphics/colors.h"

class TBitmap;
class TrpDrawCommand;

// Command on a page that reaches a quarter inch past its right and bottom edges, filled with
// BackgroundColor, drawn by a viewer's screen device at ZoomPercent (25..250); the bitmap is the
// command's draw rectangle on that page (empty for a command of no size), owned by the caller.
// The command stays on its own page.
std::unique_ptr<TBitmap> DrawCommandOnScreenPage(TrpDrawCommand* Command, Integer ZoomPercent, TColor BackgroundColor);
