#include "platform/user/input/keyboard_layout.h"

#include <cstdint>

HKL GetKeyboardLayout(DWORD) {
  constexpr std::uintptr_t layout = (std::uintptr_t{kThaiKeyboardLanguage} << 16) | kThaiKeyboardLanguage;
  return reinterpret_cast<HKL>(layout);
}
