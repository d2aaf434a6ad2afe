// Input scripted into a menu loop on the headless display: a thread timer runs the steps one at a
// time from inside the loop (the loop dispatches timers that are not its views'), so every step
// sees the menu as the user would at that moment.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_input.h"
#include "platform/user/messages/timers.h"

namespace menutest {

inline constexpr UINT kStepMs = 500;   // longer than the menu show delay (400 ms) and the hint pause

inline std::vector<std::function<void()>>* scriptSteps = nullptr;
inline size_t scriptNext = 0;

// Once the steps are used up every tick presses Escape, so that a loop a fault kept open ends and
// the test fails instead of hanging.
inline void RunScriptStep(HWND, UINT, UINT_PTR, DWORD) {
  if (scriptSteps == nullptr) return;
  if (scriptNext < scriptSteps->size()) (*scriptSteps)[scriptNext++]();
  else user::PressKey(VK_ESCAPE);
}

// Runs Menu (which enters a menu loop) with Steps run every kStepMs; answers how many steps ran.
inline size_t RunScript(std::vector<std::function<void()>> Steps, const std::function<void()>& Menu) {
  scriptSteps = &Steps;
  scriptNext = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, kStepMs, &RunScriptStep);
  Menu();
  KillTimer(nullptr, timer);
  scriptSteps = nullptr;
  return scriptNext;
}

}  // namespace menutest
