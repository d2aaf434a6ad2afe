// The second visual-style function set of the grid library (unit APXPVS): bound by name at
// start-up like VerUZED's (theme_api.h), with "GetThemePartSize" as well, and called by nothing in
// this system.  Its finalisation frees the library but leaves the flag and the addresses set.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "grid/foundation/text/theme_api.h"
#include "platform/core/runtime/units.h"
#include "platform/shims/libraries/library_registry.h"

namespace APXPVS {

// The names bound, in binding order: VerUZED's, with "GetThemePartSize" before
// "DrawThemeParentBackground".
inline constexpr std::array<std::string_view, VerUZED::kBoundThemeFunctions.size() + 1> kBoundThemeFunctions = [] {
  std::array<std::string_view, VerUZED::kBoundThemeFunctions.size() + 1> names{};
  std::size_t next = 0;
  for (const std::string_view name : VerUZED::kBoundThemeFunctions) {
    if (name == "DrawThemeParentBackground") names[next++] = "GetThemePartSize";
    names[next++] = name;
  }
  return names;
}();

void LoadAPXThemeApi();
// Frees the library when loaded; the flag and the addresses stay.
void UnloadAPXThemeApi();

bool APXThemeApiLoaded();
HMODULE APXThemeLibrary();
// The address bound for kBoundThemeFunctions[index]; null while not bound.
FARPROC APXThemeFunction(std::size_t index);

// Initialisation LoadAPXThemeApi, finalisation UnloadAPXThemeApi.
extern const Unit APXThemeApiUnit;

}  // namespace APXPVS
