/*
 * Opens a popup window by fading or sliding in an image captured beforehand, one animation at a
 * time. StartMenuAnimation captures the window and shows the first level; a worker thread then
 * raises Level by the clock and sends step messages, and MenuAnimationStep does the drawing on the
 * interface thread. The worker's last step, or a call of StopMenuAnimation, joins the worker,
 * frees the capture and posts WM_TB_ANIMATION_END.
 */
#include "toolbar/support/rp_tb_anim.h"

#include <atomic>
#include <memory>
#include <system_error>

#include "platform/classes/components/tthread.h"
#include "platform/core/numbers/mul_div.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/os/system/clock.h"
#include "platform/user/input/cursor.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_region.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "toolbar/support/rp_tb_monitors.h"

namespace {

// The worker announces only levels above the current one, so a fade passes over 16 and 32 and its
// first step is 48.
constexpr Integer kFadeStartLevel = 32;
// Has to be a power of two, because the worker rounds down with the mask ~(kLevelStep - 1).
constexpr Integer kLevelStep = 16;

// The one animation.  The worker reads Wnd, Duration and ClientScreenRect (written before it
// starts) and writes Level, Finished and StepPending; the interface thread writes StopRequested.
struct AnimationState {
  HWND Wnd = nullptr;
  Integer Duration = 0;
  bool Blend = false;
  Byte Direction = 0;
  std::atomic<Integer> Level{0};
  HDC WindowDC = nullptr;
  HDC MemDC = nullptr;
  HBITMAP Bitmap = nullptr;
  HGDIOBJ OldBitmap = nullptr;
  Integer Width = 0, Height = 0;
  TRect ClientScreenRect{0, 0, 0, 0};
  TPoint LastCursor{0, 0};
  std::atomic<bool> StopRequested{false};
  std::atomic<bool> Finished{false};
  // Set when the worker sends a step and cleared once it is drawn, so a slow window skips levels
  // instead of piling up messages.
  std::atomic<Integer> StepPending{0};
};

AnimationState animation;
std::unique_ptr<TThread, TObjectDeleter> animationWorker;
// Kept outside AnimationState because ResetState must not set it back: a repeated number would let
// old steps pass as current.
std::atomic<LPARAM> animationSequence{0};
bool layeredBound = false;
UpdateLayeredWindowProc updateLayered = nullptr;

void BindUpdateLayeredWindow() {
  if (layeredBound) return;
  // Set before the lookup and whatever its result, so a missing function is not searched for
  // again.
  layeredBound = true;
  updateLayered = reinterpret_cast<UpdateLayeredWindowProc>(BindUserFunction("USER32.DLL", "UpdateLayeredWindow"));
}

BLENDFUNCTION ConstantAlpha(Integer Alpha) {
  BLENDFUNCTION blend{};
  blend.BlendOp = AC_SRC_OVER;
  blend.SourceConstantAlpha = static_cast<BYTE>(Alpha);
  return blend;
}

void SetRegionOrDelete(HWND Wnd, HRGN Region) {
  // After a successful call the system owns the region; only a refused one is still ours to
  // delete.
  if (SetWindowRgn(Wnd, Region, TRUE) == 0) DeleteObject(Region);
}

// The worker: raises Level by multiples of 16 as time passes and asks for a step whenever none is
// pending; leaves early when the cursor moves into the popup's client area.
class MenuAnimationThread : public TThread {
 public:
  // Created suspended, so that the sequence number is raised before the first step can be sent.
  MenuAnimationThread() : TThread(true) {}

 protected:
  void Execute() override {
    const UInt64 start = GetTickCount64();
    while (!animation.StopRequested) {
      const auto elapsed = static_cast<Integer>(GetTickCount64() - start);
      // With Duration 200 and 70 ms elapsed, raw is 89 and step 80. Once Level is 80, the wait
      // below is (80 + 16 - 89) * 200 / 255, about 5 ms.
      const Integer raw = MulDiv(255, elapsed, animation.Duration);
      const Integer step = raw & ~(kLevelStep - 1);
      // MulDiv answers -1 for a zero duration or an overflow, which makes step negative and ends
      // the animation at once.
      if (step < 0 || step >= 255 || elapsed >= animation.Duration) break;
      if (CursorEnteredMenu()) break;
      if (step > animation.Level) {
        animation.Level = step;
        if (animation.StepPending.exchange(1) == 0) PostStep();
        continue;
      }
      const Integer wait = MulDiv(animation.Level + kLevelStep - raw, animation.Duration, 255);
      Sleep(static_cast<DWORD>(wait < 1 ? 1 : wait));
    }
    // Finished is set before the send, so that the step it triggers sees it. This step goes out
    // even while another is pending, because it brings about the clean-up.
    animation.Finished = true;
    PostStep();
  }

 private:
  // To a window of another thread this returns without waiting, so the worker cannot block on an
  // interface thread that is itself waiting for the worker.
  static void PostStep() { SendNotifyMessageA(animation.Wnd, WM_TB_ANIMATION_STEP, 0, animationSequence.load()); }
  static bool CursorEnteredMenu() {
    TPoint cursor{};
    GetCursorPos(&cursor);
    // A resting cursor does not count, so a popup that opens beneath it still animates.
    if (cursor.X == animation.LastCursor.X && cursor.Y == animation.LastCursor.Y) return false;
    const TRect& r = animation.ClientScreenRect;
    if (cursor.X >= r.Left && cursor.X < r.Right && cursor.Y >= r.Top && cursor.Y < r.Bottom) return true;
    animation.LastCursor = cursor;
    return false;
  }
};

// Shows the whole captured image, frees the capture and tells the window.
void FinishAnimation() {
  HWND wnd = animation.Wnd;
  // A null Wnd means there is no capture left to free, so a repeated call does nothing.
  if (wnd == nullptr) return;
  if (animation.Blend) SetWindowLongA(wnd, GWL_EXSTYLE, GetWindowLongA(wnd, GWL_EXSTYLE) & ~LONG(WS_EX_LAYERED));
  else SetWindowRgn(wnd, nullptr, TRUE);
  BitBlt(animation.WindowDC, 0, 0, animation.Width, animation.Height, animation.MemDC, 0, 0, SRCCOPY);
  // The old bitmap goes back first, since a bitmap still selected into a context cannot be
  // deleted.
  SelectObject(animation.MemDC, animation.OldBitmap);
  DeleteDC(animation.MemDC);
  DeleteObject(animation.Bitmap);
  ReleaseDC(wnd, animation.WindowDC);
  animation.Wnd = nullptr;
  PostMessageA(wnd, WM_TB_ANIMATION_END, 0, 0);
}

void CaptureWindow(HWND Wnd) {
  GetCursorPos(&animation.LastCursor);
  TRect client{};
  GetClientRect(Wnd, &client);
  MapWindowPoints(Wnd, nullptr, reinterpret_cast<TPoint*>(&client), 2);
  animation.ClientScreenRect = client;
  TRect window{};
  GetWindowRect(Wnd, &window);
  animation.Width = window.Right - window.Left;
  animation.Height = window.Bottom - window.Top;
  animation.WindowDC = GetDCEx(Wnd, nullptr, DCX_WINDOW | DCX_CACHE);
  animation.Bitmap = CreateCompatibleBitmap(animation.WindowDC, animation.Width, animation.Height);
  animation.MemDC = CreateCompatibleDC(animation.WindowDC);
  animation.OldBitmap = SelectObject(animation.MemDC, animation.Bitmap);
  // The window paints itself, frame and children included, into the memory bitmap, so it need not
  // be on screen yet.
  SendMessageA(Wnd, WM_PRINT, reinterpret_cast<WPARAM>(animation.MemDC),
               PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
}

void ResetState() {
  animation.Wnd = nullptr;
  animation.Duration = 0;
  animation.Blend = false;
  animation.Direction = 0;
  animation.Level = 0;
  animation.WindowDC = nullptr;
  animation.MemDC = nullptr;
  animation.Bitmap = nullptr;
  animation.OldBitmap = nullptr;
  animation.Width = animation.Height = 0;
  animation.ClientScreenRect = TRect{0, 0, 0, 0};
  animation.StopRequested = false;
  animation.Finished = false;
  animation.StepPending = 0;
}

// The first level: a faint window (fade) or an empty region (slide).
void ShowFirstLevel(HWND Wnd) {
  if (animation.Blend) {
    SetWindowLongA(Wnd, GWL_EXSTYLE, GetWindowLongA(Wnd, GWL_EXSTYLE) | LONG(WS_EX_LAYERED));
    animation.Level = kFadeStartLevel;
    TRect window{};
    GetWindowRect(Wnd, &window);
    const TPoint position{window.Left, window.Top};
    const TSize size{animation.Width, animation.Height};
    const TPoint origin{0, 0};
    const BLENDFUNCTION blend = ConstantAlpha(kFadeStartLevel);
    // The whole image is handed over once here; later fade steps pass only a new alpha.
    updateLayered(Wnd, nullptr, &position, &size, animation.MemDC, &origin, 0, &blend, ULW_ALPHA);
  } else {
    animation.Level = 0;
    SetRegionOrDelete(Wnd, CreateRectRgn(0, 0, 0, 0));
  }
  // Shown only after the faint level or the empty region is in place, as the full window would
  // flash up otherwise.
  SetWindowPos(Wnd, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW |
                   SWP_NOOWNERZORDER | SWP_ASYNCWINDOWPOS);
}

// One slide step: the region and the image moved in from the entering edge.
void SlideStep() {
  // Region and image move by the same offset. At level 128 a height of 200 gives shownH = 100: bit
  // 0x04 sets dy to -100, so the image's lower half appears at the top, while 0x08 sets it to 100,
  // so its upper half appears at the bottom. If both bits of a pair are set, 0x04 and 0x02 win.
  const Integer level = animation.Level;
  const Integer shownH = MulDiv(animation.Height, level, 255), shownW = MulDiv(animation.Width, level, 255);
  Integer dy = 0, dx = 0;
  if ((animation.Direction & 0x04) != 0) dy = shownH - animation.Height;
  else if ((animation.Direction & 0x08) != 0) dy = animation.Height - shownH;
  if ((animation.Direction & 0x02) != 0) dx = shownW - animation.Width;
  else if ((animation.Direction & 0x01) != 0) dx = animation.Width - shownW;
  SetRegionOrDelete(animation.Wnd, CreateRectRgn(dx, dy, dx + animation.Width, dy + animation.Height));
  BitBlt(animation.WindowDC, dx, dy, animation.Width, animation.Height, animation.MemDC, 0, 0, SRCCOPY);
}

}  // namespace

// Marks the entry as bound, so the system lookup does not replace it. A null Entry turns fades
// into slides.
void SetMenuAnimationLayeredEntry(UpdateLayeredWindowProc Entry) {
  layeredBound = true;
  updateLayered = Entry;
}

bool MenuAnimationRunning() { return animationWorker != nullptr; }
bool MenuAnimationStepQueued() { return animation.StepPending != 0; }

void StartMenuAnimation(HWND Wnd, UINT Duration, bool Blend, Byte Direction) {
  // Null stops whichever animation runs. This must precede ResetState, which would otherwise clear
  // fields the worker still reads and lose the handles to be freed.
  StopMenuAnimation(nullptr);
  BindUpdateLayeredWindow();
  ResetState();
  animation.Wnd = Wnd;
  animation.Duration = static_cast<Integer>(Duration);
  animation.Direction = Direction;
  animation.Blend = Blend && updateLayered != nullptr;
  CaptureWindow(Wnd);
  ShowFirstLevel(Wnd);
  animationWorker.reset(new MenuAnimationThread());
  ++animationSequence;
  try {
    animationWorker->Start();
  } catch (const std::system_error&) {   // no thread: show the window whole at once
    animationWorker.reset();
    FinishAnimation();
  }
}

void StopMenuAnimation(HWND Wnd) {
  if (animationWorker == nullptr || (Wnd != nullptr && Wnd != animation.Wnd)) return;
  // Waiting serves the messages other threads send, the worker's last step among them: that
  // step must find no worker left to stop again.
  std::unique_ptr<TThread, TObjectDeleter> done = std::move(animationWorker);
  animation.StopRequested = true;
  done->WaitFor();
  done.reset();   // ended: freeing it waits for nothing
  FinishAnimation();
}

void MenuAnimationStep(TMessage& Message) {
  // Drops steps left over from an earlier animation.
  if (Message.LParam != animationSequence.load()) return;
  if (animation.Finished) {
    // Finishing frees the capture and the window's DC: nothing of this step may draw after it.
    StopMenuAnimation(animation.Wnd);
    animation.StepPending = 0;
    return;
  }
  // Stopping does not change the sequence number, so a late step can still match after the capture
  // is gone.
  if (animation.Wnd == nullptr) return;
  if (animation.Blend) {
    const BLENDFUNCTION blend = ConstantAlpha(animation.Level);
    updateLayered(animation.Wnd, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &blend, ULW_ALPHA);
  } else {
    SlideStep();
  }
  // Cleared after the drawing, so that the worker sends no further level while this one is still
  // being drawn.
  animation.StepPending = 0;
}
