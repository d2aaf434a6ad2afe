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

// MapVirtualKeyA: MAPVK_VK_TO_VSC answers a key's scan code, MAPVK_VSC_TO_VK the key of a scan
// code (without the extended prefix); 0 when there is none or for another map type.
inline constexpr UINT MAPVK_VK_TO_VSC = 0, MAPVK_VSC_TO_VK = 1;
UINT MapVirtualKeyA(UINT code, UINT mapType);
// The keyboard's name of the key in a key message's lParam (scan code in bits 16-23, the extended
// flag in bit 24), as the standard keyboard labels it ("Alt", "Ctrl", "Page Up", "A", "F10"; "Num"
// before the keypad's keys).  Copies at most size - 1 characters and a terminating zero; answers
// the characters copied, 0 for a key without a name (the punctuation keys, whose labels depend on
// the layout) or a buffer without room.
int GetKeyNameTextA(LONG lParam, char* buffer, int size);
