/*
 * Wraps one shared TThemeFunctionSet in free functions, and offers its load and unload as a Unit.
 * The set is built on first use, so it does not depend on the order in which files initialise
 * their statics.
 */
#include "grid/foundation/text/apx_theme_api.h"

#include "grid/foundation/text/theme_function_set.h"

namespace APXPVS {
namespace {

TThemeFunctionSet& ApxThemeFunctions() {
  static TThemeFunctionSet set(kBoundThemeFunctions);
  return set;
}

}  // namespace

void LoadAPXThemeApi() { ApxThemeFunctions().Bind(std::source_location::current()); }
void UnloadAPXThemeApi() { ApxThemeFunctions().FreeLibrary(); }

bool APXThemeApiLoaded() { return ApxThemeFunctions().Loaded(); }
HMODULE APXThemeLibrary() { return ApxThemeFunctions().Library(); }
FARPROC APXThemeFunction(std::size_t index) { return ApxThemeFunctions().Function(index); }

const Unit APXThemeApiUnit{"APXPVS", LoadAPXThemeApi, UnloadAPXThemeApi};

}  // namespace APXPVS
