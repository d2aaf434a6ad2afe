/*
 * InitDwmApi fills a library handle, an availability flag and a table of function pointers, and
 * DoneDwmApi empties all three. The two queries read this shared state and answer false before the
 * first call and after the second.
 */
#include "controls/foundation/classes/kx_dwm_api.h"

#include <string>

#include "platform/shims/themes/desktop_composition.h"
#include "platform/shims/libraries/library_registry.h"

namespace {

HMODULE dwmLibrary = nullptr;
bool dwmAvailable = false;
// Slot i belongs to kDwmBoundFunctionNames[i]; the assertion below stops the build if the names
// are reordered and index 7 goes stale.
std::array<FARPROC, kDwmBoundFunctionNames.size()> functions{};
constexpr std::size_t kIsCompositionEnabled = 7;
static_assert(kDwmBoundFunctionNames[kIsCompositionEnabled] == "DwmIsCompositionEnabled");

}  // namespace

bool InitDwmApi(DWORD MajorVersion) {
  dwmAvailable = false;
  if (MajorVersion <= 5) return false;
  dwmLibrary = LoadLibraryA("dwmapi.dll");
  if (dwmLibrary == nullptr) return false;
  for (std::size_t i = 0; i < kDwmBoundFunctionNames.size(); ++i)
    functions[i] = GetProcAddress(dwmLibrary, std::string(kDwmBoundFunctionNames[i]).c_str());
  // Set even when some names were not found, so a caller must still test its own slot for null.
  dwmAvailable = true;
  return true;
}

void DoneDwmApi() {
  if (dwmLibrary != nullptr) FreeLibrary(dwmLibrary);
  dwmLibrary = nullptr;
  dwmAvailable = false;
  functions.fill(nullptr);
}

bool IsDwmAvailable() { return dwmAvailable; }

bool IsDwmCompositionActive() {
  const auto isEnabled = reinterpret_cast<DwmIsCompositionEnabledProc>(functions[kIsCompositionEnabled]);
  if (!dwmAvailable || isEnabled == nullptr) return false;
  BOOL enabled = FALSE;
  return isEnabled(&enabled) >= 0 && enabled != FALSE;
}

const Unit kxDWMApiUnit = {"kxDWMApi", [] { InitDwmApi(GetVersionEx().dwMajorVersion); }, DoneDwmApi};
