/*
 * Answers questions about the keyboard from fixed data: its language, the mapping between virtual
 * keys and scan codes, and the names of keys. The mappings come from ScanCodeOf and
 * VirtualKeyOfScanCode; a key's name is found by turning the scan code in lParam into a virtual
 * key and looking that up.
 */
#include "platform/user/input/keyboard_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/user/input/input_events.h"
#include "platform/user/input/virtual_keys.h"

HKL GetKeyboardLayout(DWORD) {
  // Both words hold the language identifier, giving 0x041E041E.
  constexpr std::uintptr_t layout = (std::uintptr_t{kThaiKeyboardLanguage} << 16) | kThaiKeyboardLanguage;
  return reinterpret_cast<HKL>(layout);
}

namespace {

struct KeyName {
  int vk;
  const char* name;
};
constexpr KeyName kKeyNames[] = {
    {VK_ESCAPE, "Esc"},     {VK_BACK, "Backspace"},  {VK_TAB, "Tab"},           {VK_RETURN, "Enter"},
    {VK_CONTROL, "Ctrl"},   {VK_SHIFT, "Shift"},     {VK_MENU, "Alt"},          {VK_SPACE, "Space"},
    {VK_CAPITAL, "Caps Lock"}, {VK_NUMLOCK, "Num Lock"}, {VK_SCROLL, "Scroll Lock"}, {VK_HOME, "Home"},
    {VK_UP, "Up"},          {VK_PRIOR, "Page Up"},   {VK_LEFT, "Left"},         {VK_RIGHT, "Right"},
    {VK_END, "End"},        {VK_DOWN, "Down"},       {VK_NEXT, "Page Down"},    {VK_INSERT, "Insert"},
    {VK_DELETE, "Delete"},  {VK_MULTIPLY, "Num *"},  {VK_SUBTRACT, "Num -"},    {VK_ADD, "Num +"},
    {VK_DIVIDE, "Num /"},   {VK_LWIN, "Left Windows"}, {VK_RWIN, "Right Windows"}, {VK_APPS, "Application"}};

std::string NameOfKey(int vk) {
  // Virtual-key codes of letters and digits equal their ASCII codes, so the code itself is the
  // label.
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, char(vk));
  if (vk >= VK_F1 && vk <= VK_F12) return "F" + std::to_string(vk - VK_F1 + 1);
  for (const KeyName& k : kKeyNames)
    if (k.vk == vk) return k.name;
  // An empty name makes GetKeyNameTextA write just the terminator and return 0.
  return {};
}

}  // namespace

UINT MapVirtualKeyA(UINT code, UINT mapType) {
  if (mapType == MAPVK_VK_TO_VSC) return UINT(user::ScanCodeOf(int(code)));
  if (mapType == MAPVK_VSC_TO_VK) return UINT(user::VirtualKeyOfScanCode(int(code), false));
  return 0;
}

int GetKeyNameTextA(LONG lParam, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  const int scan = int((lParam >> 16) & 0xFF);
  const bool extended = ((lParam >> 24) & 1) != 0;
  const std::string name = NameOfKey(user::VirtualKeyOfScanCode(scan, extended));
  // One byte is kept for the terminator: "Page Up" with size 4 is cut to "Pag" and returns 3.
  const int count = std::min(int(name.size()), size - 1);
  std::memcpy(buffer, name.data(), size_t(count));
  buffer[count] = '\0';
  return count;
}
