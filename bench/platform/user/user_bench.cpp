// The window layer's hot paths: a sent message (with and without a call-window-procedure hook, as
// the popup and toolbar code installs), a posted message taken and dispatched, a click turned into
// messages, and an invalidate-and-paint cycle.
#include <benchmark/benchmark.h>

#include "platform/os/system/clock.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/input/window_input.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

// Each benchmark makes its own window of one shared class, drives it through the window layer and
// destroys it after the timed loop. This procedure answers WM_APP with wParam + 1 and leaves other
// messages to DefWindowProcA, so the send and post figures hold little beyond delivery. The click
// and paint benchmarks empty the queue before timing, which keeps messages from the window's
// creation out of the loop.
LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) return LRESULT(wParam + 1);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT PassOn(int code, WPARAM wParam, LPARAM lParam) { return CallNextHookEx(nullptr, code, wParam, lParam); }

HWND MakeWindow() {
  // The static initializer registers the class on the first call only; a second registration of
  // the same name would fail.
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "BenchWindow";
    return RegisterClassExA(&wc) != 0;
  }();
  (void)registered;
  return CreateWindowExA(0, "BenchWindow", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                         nullptr, nullptr);
}

// Dispatching matters as well as removing: WM_PAINT keeps coming back until the window's update
// region is validated.
void Drain() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

void BM_SendMessage(benchmark::State& state) {
  HWND w = MakeWindow();
  HHOOK hook = state.range(0) ? SetWindowsHookExA(WH_CALLWNDPROC, PassOn, nullptr, 0) : nullptr;
  WPARAM i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageA(w, WM_APP, i++, 0));
  // A hook left installed would slow the benchmarks that run afterwards.
  if (hook) UnhookWindowsHookEx(hook);
  DestroyWindow(w);
}
BENCHMARK(BM_SendMessage)->Arg(0)->Arg(1);

void BM_PostPeekDispatch(benchmark::State& state) {
  HWND w = MakeWindow();
  MSG m;
  for (auto _ : state) {
    PostMessageA(w, WM_APP, 1, 0);
    PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
    benchmark::DoNotOptimize(DispatchMessageA(&m));
  }
  DestroyWindow(w);
}
BENCHMARK(BM_PostPeekDispatch);

void BM_Click(benchmark::State& state) {
  // Time stands still unless advanced, so without the step in the loop repeated clicks at one
  // point would pair into double clicks, which CS_DBLCLKS enables.
  FakeClock clock(45000.0, 1000000);
  ScopedClock scoped(clock);
  HWND w = MakeWindow();
  Drain();
  for (auto _ : state) {
    clock.Advance(1000);   // no double clicks
    user::Click(w, 10, 10);
    Drain();
  }
  DestroyWindow(w);
}
BENCHMARK(BM_Click);

void BM_InvalidateAndPaint(benchmark::State& state) {
  HWND w = MakeWindow();
  Drain();
  const TRect r = Rect(10, 10, 60, 40);
  for (auto _ : state) {
    InvalidateRect(w, &r, TRUE);
    // UpdateWindow sends WM_PAINT straight to the procedure, bypassing the queue, so the loop
    // needs no Drain; DefWindowProcA validates the 50 x 30 area for the next pass.
    UpdateWindow(w);
  }
  DestroyWindow(w);
}
BENCHMARK(BM_InvalidateAndPaint);

}  // namespace
