// Unloads the grid's visual-style set at the end of a test, before the theme provider it was
// loaded from goes.
#pragma once

#include "grid/foundation/text/theme_api.h"

namespace themetest {

struct UnloadThemeApiAtEnd {
  ~UnloadThemeApiAtEnd() { VerUZED::UnloadThemeApi(); }
};

}  // namespace themetest
