// TrpFont: the font of report components.  It streams its point size and not its pixel height, so
// a template keeps its text sizes whatever the resolution of the device it is printed on.
#pragma once

#include "platform/ui/graphics/font.h"

class TrpFont : public TFont {
  PR_CLASS(TrpFont, TFont)

 public:
  TrpFont() = default;
};
