// The unit of the text search preview: at start-up TrpTextSearchPreview becomes the search preview
// every report preview embeds, the rich-text engine ("Full Search") the engine a search preview
// asks for, draw texts and rich texts get their highlighters, and the base toolbox is the one in
// use; its finalisation takes all of it back in the same order.
#pragma once

#include "platform/core/runtime/units.h"

extern const Unit rpTextSearchPreviewUnit;
