/*
 * Runs a drag as a nested message loop on the calling thread. DoDragDrop checks its arguments and
 * makes the window for the capture; a DragLoop on the stack then owns that window, and its
 * destructor gives back the capture and the cursor. Each round takes one input, asks the source
 * and, on S_OK, works out the target again, whose answer stays in effect_ for the rounds after it.
 * The loop ends in Finish, which gives an entered target either DragLeave or Drop.
 */
#include "platform/shims/ole/do_drag_drop.h"

#include <utility>

#include "platform/shims/ole/drag_drop_registry.h"
#include "platform/shims/ole/ole_init.h"
#include "platform/user/system/backend.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/clipboard/drop_files.h"
#include "platform/user/input/key_state.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/timers.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

constexpr const char* kTrackerClass = "OleDragTracker";
constexpr UINT_PTR kPollTimer = 1;
constexpr UINT kPollMs = 50;
constexpr DWORD kMouseKeys = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL;

// A failed class registration gives nullptr just as a failed creation does, so the caller has one
// case to check.
HWND CreateTracker() {
  const bool registered = user::EnsureClassRegistered(user::ClassRecord(kTrackerClass, &DefWindowProcA));
  return registered ? CreateWindowExA(0, kTrackerClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr)
                    : nullptr;
}

// The buttons and modifier keys down, as of the message last taken.
DWORD KeyState() {
  // Alt has no bit in kMouseKeys, so it is read apart; GetKeyState is negative while the key is
  // down.
  return DWORD(user::MouseKeyFlags() & kMouseKeys) | (GetKeyState(VK_MENU) < 0 ? MK_ALT : 0);
}

// Where the mouse was at the message last taken: where the drag starts.
TPoint MessagePoint() {
  const DWORD pos = GetMessagePos();
  // The words go through short to keep the sign of points left of or above the primary screen:
  // 0xFFF6 becomes -10, not 65526.
  return TPoint{short(LOWORD(pos)), short(HIWORD(pos))};
}

HCURSOR DefaultCursor(DWORD effect) {
  // The scroll bit is masked off first, so a target that scrolls but would refuse the drop still
  // gets IDC_NO.
  return LoadCursorA(nullptr, (effect & ~DROPEFFECT_SCROLL) == DROPEFFECT_NONE ? IDC_NO : IDC_ARROW);
}

// One drag: the tracking window holding the capture and the target under the mouse.
class DragLoop {
 public:
  DragLoop(IDataObject* data, IDropSource* source, DWORD allowed, HWND tracker);
  ~DragLoop();
  DragLoop(const DragLoop&) = delete;
  DragLoop& operator=(const DragLoop&) = delete;

  HRESULT Run(DWORD& effect);

 private:
  // The next mouse or key message or poll tick, dispatching the rest; false when the drag cannot
  // go on (capture lost, WM_QUIT, no input can come).
  bool NextInput(MSG& m);
  bool IsDragInput(const MSG& m) const;
  // Asks the source and, while it goes on, tells the target under the point.
  HRESULT Step(BOOL escapePressed, TPoint point);
  void Track(DWORD keys);
  void Enter(HWND window, DWORD keys, DWORD& effect);
  void Leave();
  HRESULT Finish(HRESULT verdict, DWORD& effect);

  TInterfacePtr<IDataObject> data_;
  TInterfacePtr<IDropSource> source_;
  const DWORD allowed_;
  const HWND tracker_;
  const HCURSOR previousCursor_;
  // Set even when DragEnter failed, so that Track does not repeat DragEnter on each tick over the
  // same window.
  HWND targetWindow_ = nullptr;
  TInterfacePtr<IDropTarget> target_;   // nullptr also while the window's DragEnter failed
  DWORD effect_ = DROPEFFECT_NONE;      // the target's last answer, kept to the allowed effects
  DWORD keys_ = 0;                      // the key state of the last DragEnter / DragOver
  POINTL point_{};
};

DragLoop::DragLoop(IDataObject* data, IDropSource* source, DWORD allowed, HWND tracker)
    : data_(data), source_(source), allowed_(allowed), tracker_(tracker), previousCursor_(GetCursor()) {
  SetCapture(tracker_);
  SetTimer(tracker_, kPollTimer, kPollMs, nullptr);
}

DragLoop::~DragLoop() {
  // Another window may have taken the capture, which is one way a drag ends; that capture must
  // stay.
  if (GetCapture() == tracker_) ReleaseCapture();
  DestroyWindow(tracker_);
  SetCursor(previousCursor_);
}

HRESULT DragLoop::Run(DWORD& effect) {
  // This step waits for no message, so a target already under the starting point can get DragEnter
  // before the mouse moves.
  HRESULT verdict = Step(FALSE, MessagePoint());
  MSG m;
  while (verdict == S_OK)
    verdict = NextInput(m) ? Step(m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE, m.pt) : DRAGDROP_S_CANCEL;
  return Finish(verdict, effect);
}

bool DragLoop::NextInput(MSG& m) {
  for (;;) {
    // Checked on every pass, since a message dispatched below may have moved the capture.
    if (GetCapture() != tracker_) return false;
    if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      // With no source of events, WaitMessage could block forever.
      if (!user::CurrentBackend().HasEventSource()) return false;
      WaitMessage();
      continue;
    }
    if (m.message == WM_QUIT) {
      // PM_REMOVE took the quit message off the queue, so it is posted again, with its exit code,
      // for the loop outside.
      PostQuitMessage(int(m.wParam));
      return false;
    }
    if (IsDragInput(m)) return true;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

bool DragLoop::IsDragInput(const MSG& m) const {
  return (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
         (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) ||
         (m.message == WM_TIMER && m.hwnd == tracker_ && m.wParam == kPollTimer);
}

HRESULT DragLoop::Step(BOOL escapePressed, TPoint point) {
  const DWORD keys = KeyState();
  // Stored before the source answers: on DRAGDROP_S_DROP Track is skipped, and Finish still needs
  // the release point.
  point_ = POINTL{point.X, point.Y};
  const HRESULT verdict = source_->QueryContinueDrag(escapePressed, keys);
  if (verdict == S_OK) Track(keys);
  return verdict;
}

void DragLoop::Track(DWORD keys) {
  const HWND window = user::NearestWindowAt(TPoint{point_.x, point_.y}, ole::HasRegisteredTarget);
  DWORD effect = allowed_;
  if (window != targetWindow_) {
    Leave();
    Enter(window, keys, effect);
  } else if (target_ && FAILED(target_->DragOver(keys, point_, &effect))) {
    effect = DROPEFFECT_NONE;
  }
  // With only DROPEFFECT_COPY (1) allowed, a target answering DROPEFFECT_MOVE (2) is left with 0,
  // a refusal; the scroll bit passes though no source lists it.
  effect_ = target_ ? effect & (allowed_ | DROPEFFECT_SCROLL) : DROPEFFECT_NONE;
  keys_ = keys;
  if (source_->GiveFeedback(effect_) == DRAGDROP_S_USEDEFAULTCURSORS) SetCursor(DefaultCursor(effect_));
}

void DragLoop::Enter(HWND window, DWORD keys, DWORD& effect) {
  targetWindow_ = window;
  if (window == nullptr) return;
  TInterfacePtr<IDropTarget> target = ole::RegisteredTarget(window);
  // target_ is set only on success, so a target that failed DragEnter gets no DragOver, DragLeave
  // or Drop.
  if (SUCCEEDED(target->DragEnter(data_.get(), keys, point_, &effect))) target_ = std::move(target);
}

void DragLoop::Leave() {
  // The members are cleared before the call, so the loop no longer counts the target as entered
  // while DragLeave runs; the local reference keeps it alive until then.
  const TInterfacePtr<IDropTarget> target = std::exchange(target_, nullptr);
  targetWindow_ = nullptr;
  if (target) target->DragLeave();
}

HRESULT DragLoop::Finish(HRESULT verdict, DWORD& effect) {
  effect = DROPEFFECT_NONE;
  if (verdict != DRAGDROP_S_DROP || !target_ || (effect_ & ~DROPEFFECT_SCROLL) == DROPEFFECT_NONE) {
    Leave();
    return verdict;
  }
  const TInterfacePtr<IDropTarget> target = std::exchange(target_, nullptr);
  targetWindow_ = nullptr;
  DWORD dropped = allowed_;
  // keys_ dates from the last Track, so it can still show the button whose release ended the drag.
  const HRESULT hr = target->Drop(data_.get(), keys_, point_, &dropped);
  if (FAILED(hr)) return hr;
  effect = dropped & allowed_;
  return DRAGDROP_S_DROP;
}

}  // namespace

HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowedEffects, DWORD* effect) {
  if (data == nullptr || source == nullptr || effect == nullptr) return E_INVALIDARG;
  *effect = DROPEFFECT_NONE;
  if (!ole::OleInitializedOnThisThread()) return CO_E_NOTINITIALIZED;
  const HWND tracker = CreateTracker();
  if (tracker == nullptr) return E_OUTOFMEMORY;
  DragLoop drag(data, source, allowedEffects, tracker);
  return drag.Run(*effect);
}
