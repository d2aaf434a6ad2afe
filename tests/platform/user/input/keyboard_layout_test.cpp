#include "platform/user/input/keyboard_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace {

TEST(KeyboardLayout, EveryThreadTypesWithTheThaiLayout) {
  const auto layout = reinterpret_cast<std::uintptr_t>(GetKeyboardLayout(0));
  EXPECT_EQ(layout & 0xFFFF, 0x041Eu);
  EXPECT_EQ(layout >> 16, 0x041Eu);
  HKL other = nullptr;
  std::thread([&] { other = GetKeyboardLayout(0); }).join();
  EXPECT_EQ(other, GetKeyboardLayout(0));
}

}  // namespace
