// Menu animation: a popup about to show is captured once into an off-screen bitmap and revealed
// over Duration milliseconds, faded in (the constant alpha of a layered window rises 32, 48, ...
// 240) or slid in from one side (a growing window region through which the captured image is
// copied).  A worker thread keeps the time and never touches the window: it posts step
// notifications (WM_TB_ANIMATION_STEP, LParam the animation's sequence number) with at most one
// in the queue, and the window's own handler (MenuAnimationStep) draws each step on the
// interface thread.  When the worker ends (time up, last level reached, or the mouse entered the
// popup's client area) the last step finishes: the whole image is shown and WM_TB_ANIMATION_END
// is posted.  One animation runs at a time; starting another stops the first.
#pragma once

#include "platform/shims/libraries/user_library.h"
#include "platform/ui/controls/message.h"
#include "platform/user/windows/user_types.h"

inline constexpr UINT WM_TB_ANIMATION_STEP = 0x955;   // LParam: sequence number
inline constexpr UINT WM_TB_ANIMATION_END = 0x956;

// Direction: 0x01 the image enters at the right edge moving left, 0x02 at the left moving right,
// 0x04 at the top moving down, 0x08 at the bottom moving up (the slide flags of the placement).
// Blend falls back to sliding where the display has no per-window alpha.
void StartMenuAnimation(HWND Wnd, UINT Duration, bool Blend, Byte Direction);
// Ends the running animation at once when Wnd is null or the animated window.
void StopMenuAnimation(HWND Wnd);
// The handler of WM_TB_ANIMATION_STEP.
void MenuAnimationStep(TMessage& Message);
// Whether an animation runs now (a worker exists), and whether a step notification is queued.
bool MenuAnimationRunning();
bool MenuAnimationStepQueued();

// The layered-window entry the animation fades with, looked up once from "USER32.DLL"; a display
// without per-window alpha (and tests of that fall-back) sets it to null before the first start.
void SetMenuAnimationLayeredEntry(UpdateLayeredWindowProc Entry);
