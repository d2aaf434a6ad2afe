/*
 * Both public calls hand their arguments unchanged to one template, which loads the library, finds
 * the function by name, calls it and turns its BOOL into a bool. No module handle or function
 * pointer is kept between calls.
 */
#include "grid/foundation/text/layered_window_calls.h"

#include <utility>

#include "platform/shims/libraries/library_registry.h"
#include "platform/shims/libraries/user_library.h"

namespace {

// Calls the function Name of "USER32.DLL" as a Proc with Args: whether it succeeded, true when it
// is not there.
template <class Proc, class... Args>
bool CallUserFunction(const char* Name, Args&&... args) {
  HMODULE module = LoadLibraryA("USER32.DLL");
  if (module == nullptr) return true;
  // Stays true when the lookup fails, so a caller cannot tell "done" from "not available".
  bool result = true;
  // The cast is unchecked: Proc has to match the function's real signature and calling convention.
  if (FARPROC function = GetProcAddress(module, Name))
    result = reinterpret_cast<Proc>(function)(std::forward<Args>(args)...) != FALSE;
  // Balances the load above, also on the path where the function was not found.
  FreeLibrary(module);
  return result;
}

}  // namespace

bool CallUpdateLayeredWindow(HWND hwnd, HDC screenDc, const TPoint* position, const TSize* size, HDC source,
                             const TPoint* sourcePoint, COLORREF key, const BLENDFUNCTION* blend, DWORD flags) {
  return CallUserFunction<UpdateLayeredWindowProc>("UpdateLayeredWindow", hwnd, screenDc, position, size, source,
                                                   sourcePoint, key, blend, flags);
}

bool CallSetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
  return CallUserFunction<SetLayeredWindowAttributesProc>("SetLayeredWindowAttributes", hwnd, key, alpha, flags);
}
