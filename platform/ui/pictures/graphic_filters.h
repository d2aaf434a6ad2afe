// File-dialog filters and default extensions of the registered picture formats (picture.h).
//
// A format counts for a class when its graphic class is that class or inherits from it, so TGraphic
// takes every format.  Formats keep the registry's order; extensions are lower case without a dot.
#pragma once

#include <string>

#include "platform/ui/graphics/graphic.h"

// "All (*.a;*.b)|*.a;*.b|<description> (*.a)|*.a|..." over the formats of the class (the "All"
// entry only when there are several); empty when the class has none.
std::string GraphicFilter(TGraphicClass GraphicClass);
// The first extension registered for exactly that class, else for a class inheriting from it;
// empty when none.
std::string GraphicExtension(TGraphicClass GraphicClass);
// "*.a;*.b" over the formats of the class.
std::string GraphicFileMask(TGraphicClass GraphicClass);
