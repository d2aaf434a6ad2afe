// The keyboard layout: GetKeyboardLayout answers the Thai layout for every thread (the station's
// keyboard types code page 874 text), language identifier 0x041E in the low word and the device
// identifier, the same, in the high word.  Programs read the layout's language to find the code
// page of typed characters (GetLocaleInfoA with LOCALE_IDEFAULTANSICODEPAGE).
#pragma once

#include "platform/user/windows/user_types.h"

struct HKL__;
using HKL = HKL__*;

inline constexpr WORD kThaiKeyboardLanguage = 0x041E;

// `threadId` 0 is the calling thread; every thread has the same layout here.
HKL GetKeyboardLayout(DWORD threadId);
