/*
 * Keeps one shared set of visual-style functions and hands its addresses out, either raw by index
 * or cast to their proper types. The typed accessors turn a name into an index while compiling, so
 * a call does no search by name. Addresses stay null until the set is bound, so a caller has to
 * test for null first, as CurrentColorScheme does.
 */
#include "grid/foundation/text/theme_api.h"

#include <algorithm>
#include <string>

#include "grid/foundation/text/theme_function_set.h"
#include "grid/foundation/text/windows_version.h"

namespace VerUZED {
namespace {

// Built on the first call, so it exists whichever caller's start-up code asks for it first.
TThemeFunctionSet& ThemeFunctions() {
  static TThemeFunctionSet set(kBoundThemeFunctions);
  return set;
}

// A name not in the list yields the list's size, 45, which the assertion in Typed rejects while
// compiling; "DrawThemeBackground" yields 2.
consteval std::size_t IndexOf(std::string_view name) {
  return static_cast<std::size_t>(std::find(kBoundThemeFunctions.begin(), kBoundThemeFunctions.end(), name) -
                                  kBoundThemeFunctions.begin());
}

template <typename Proc, std::size_t Index>
Proc Typed() {
  static_assert(Index < kBoundThemeFunctions.size());
  return reinterpret_cast<Proc>(ThemeFunctions().Function(Index));
}

}  // namespace

// The location is taken here, so a failed binding is reported against this line.
void LoadThemeApi() { ThemeFunctions().Bind(std::source_location::current()); }

void UnloadThemeApi() {
  // Must come before Clear, which drops the flag and the handle that freeing relies on.
  ThemeFunctions().FreeLibrary();
  ThemeFunctions().Clear();
}

bool ThemeApiLoaded() { return ThemeFunctions().Loaded(); }
HMODULE ThemeLibrary() { return ThemeFunctions().Library(); }
FARPROC ThemeFunction(std::size_t index) { return ThemeFunctions().Function(index); }

OpenThemeDataProc OpenThemeData() { return Typed<OpenThemeDataProc, IndexOf("OpenThemeData")>(); }
CloseThemeDataProc CloseThemeData() { return Typed<CloseThemeDataProc, IndexOf("CloseThemeData")>(); }
DrawThemeBackgroundProc DrawThemeBackground() {
  return Typed<DrawThemeBackgroundProc, IndexOf("DrawThemeBackground")>();
}
IsThemeActiveProc IsThemeActive() { return Typed<IsThemeActiveProc, IndexOf("IsThemeActive")>(); }
GetCurrentThemeNameProc GetCurrentThemeName() {
  return Typed<GetCurrentThemeNameProc, IndexOf("GetCurrentThemeName")>();
}

TXPColorScheme CurrentColorScheme() {
  const IsThemeActiveProc active = IsThemeActive();
  const GetCurrentThemeNameProc themeName = GetCurrentThemeName();
  // The null test has to stand before the call to active, whose pointer is null while the set is
  // not bound.
  if (!IsWindowsXPOrLater() || !ThemeApiLoaded() || active == nullptr || !active() || themeName == nullptr)
    return xpcsClassic;
  WideChar file[260] = {}, color[260] = {}, size[260] = {};
  if (themeName(file, 260, color, 260, size, 260) != 0) return xpcsClassic;
  const std::u16string name = color;
  if (name == u"NormalColor") return xpcsBlue;
  if (name == u"HomeStead") return xpcsOlive;
  if (name == u"Metallic") return xpcsSilver;
  return xpcsClassic;
}

const Unit ThemeApiUnit{"VerUZED", LoadThemeApi, UnloadThemeApi};

}  // namespace VerUZED
