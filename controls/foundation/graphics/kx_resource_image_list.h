// An image list of the program's bitmap resources (the indicator images, the editors' icons and menu
// pictures).
#pragma once

#include <memory>
#include <span>

#include "platform/ui/graphics/colors.h"

class TImageList;

// The bitmaps named, in order, added masked by AMaskColor to a list sized like the first one.
std::unique_ptr<TImageList> LoadResourceImageList(std::span<const char* const> ANames, TColor AMaskColor);
