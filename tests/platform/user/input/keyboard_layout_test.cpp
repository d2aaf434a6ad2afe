/*
 * Checks the keyboard tables: the layout handle is the same on a second thread, scan codes and
 * virtual keys map to each other, and key names are written within the caller's buffer. The tests
 * only query, so they need no window and no order.
 */
#include "platform/user/input/keyboard_layout.h"
#include "platform/user/input/virtual_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>

namespace {

TEST(KeyboardLayout, EveryThreadTypesWithTheThaiLayout) {
  const auto layout = reinterpret_cast<std::uintptr_t>(GetKeyboardLayout(0));
  EXPECT_EQ(layout & 0xFFFF, 0x041Eu);
  EXPECT_EQ(layout >> 16, 0x041Eu);
  HKL other = nullptr;
  // 0 asks for the calling thread's layout, so the question has to be put from inside the new
  // thread.
  std::thread([&] { other = GetKeyboardLayout(0); }).join();
  EXPECT_EQ(other, GetKeyboardLayout(0));
}

TEST(KeyboardLayout, ScanCodesMapBothWaysAndKeysHaveTheirNames) {
  EXPECT_EQ(MapVirtualKeyA(VK_MENU, MAPVK_VK_TO_VSC), 0x38u);
  EXPECT_EQ(MapVirtualKeyA(0x38, MAPVK_VSC_TO_VK), UINT(VK_MENU));
  EXPECT_EQ(MapVirtualKeyA(0x7F, MAPVK_VSC_TO_VK), 0u);   // no key
  EXPECT_EQ(MapVirtualKeyA(VK_MENU, 2), 0u);              // a map type not offered
  // The keypad's decimal key shares 0x53 with Delete, the extended one.
  EXPECT_EQ(MapVirtualKeyA(VK_DECIMAL, MAPVK_VK_TO_VSC), 0x53u);
  EXPECT_EQ(MapVirtualKeyA(0x53, MAPVK_VSC_TO_VK), UINT(VK_DECIMAL));
  EXPECT_EQ(MapVirtualKeyA(VK_DELETE, MAPVK_VK_TO_VSC), 0x53u);
  struct Case {
    LONG lParam;
    const char* name;
  };
  // The scan code sits from bit 16 up and bit 24 marks an extended key: 0x35 alone has no name
  // here, with bit 24 it is "Num /".
  const Case cases[] = {{0x38 << 16, "Alt"},           {0x1E << 16, "A"},          {0x44 << 16, "F10"},
                        {(0x49 << 16) | (1 << 24), "Page Up"}, {0x35 << 16, ""},   // '/' varies by layout
                        {(0x35 << 16) | (1 << 24), "Num /"},   {0x7F << 16, ""}};
  for (const Case& c : cases) {
    // Starts non-empty, so an expected empty name passes only if a terminator is written.
    char buffer[256] = "x";
    EXPECT_EQ(GetKeyNameTextA(c.lParam, buffer, sizeof buffer), int(std::strlen(c.name))) << c.name;
    EXPECT_STREQ(buffer, c.name);
  }
  char small[4];
  EXPECT_EQ(GetKeyNameTextA(0x49 << 16 | (1 << 24), small, sizeof small), 3);   // cut, terminated
  EXPECT_STREQ(small, "Pag");
  EXPECT_EQ(GetKeyNameTextA(0x38 << 16, small, 0), 0);
}

}  // namespace
