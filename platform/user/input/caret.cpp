/*
 * Draws and blinks a per-thread caret by inverting its rectangle, so the same call paints and
 * erases it. The public functions change the position, the hide count and the paint pause, and
 * leave the pixels to SetDrawn, which inverts when the wanted state differs from the recorded one.
 * CaretTick flips the phase once its deadline has passed, and MillisecondsToCaretBlink tells how
 * long that still takes. CreateCaret comes first, then ShowCaret makes the caret appear.
 */
#include "platform/user/input/caret.h"

#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/os/system/clock.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

struct Caret {
  HWND owner = nullptr;
  TRect rect;              // client coordinates
  int hideCount = 1;       // a new caret starts hidden
  bool drawn = false;
  UInt64 nextBlink = 0;
  bool pausedForPaint = false;
};

Caret& TheCaret() {
  thread_local Caret caret;
  return caret;
}

UINT& BlinkTime() {
  static UINT blink = 530;
  return blink;
}

void Invert(const Caret& c) {
  if (W(c.owner) == nullptr) return;
  HDC dc = MakeWindowDC(c.owner, false, false, false, std::nullopt);
  InvertRect(dc, &c.rect);
  EndWindowDC(dc);
}

void SetDrawn(Caret& c, bool drawn) {
  // Inverting twice restores the pixels, so asking for the present state must do nothing, or it
  // would erase a drawn caret or draw a hidden one.
  if (c.drawn == drawn) return;
  Invert(c);
  c.drawn = drawn;
}

bool Visible(const Caret& c) { return c.owner != nullptr && c.hideCount == 0 && !c.pausedForPaint; }

void Restart(Caret& c) {
  // A full phase starts now: at tick 1000 with a blink time of 530 the next flip is due at 1530.
  c.nextBlink = GetTickCount64() + BlinkTime();
  SetDrawn(c, Visible(c));
}

}  // namespace

void CaretTick() {
  Caret& c = TheCaret();
  if (!Visible(c) || GetTickCount64() < c.nextBlink) return;
  SetDrawn(c, !c.drawn);
  c.nextBlink = GetTickCount64() + BlinkTime();
}

std::optional<UInt64> MillisecondsToCaretBlink() {
  const Caret& c = TheCaret();
  if (!Visible(c)) return std::nullopt;
  const UInt64 now = GetTickCount64();
  // The values are unsigned, so the comparison comes first: a deadline already passed gives 0
  // instead of a huge wait.
  return c.nextBlink > now ? c.nextBlink - now : 0;
}

bool CaretDrawn() { return TheCaret().drawn; }

void HideCaretForPaint(HWND hwnd) {
  Caret& c = TheCaret();
  if (c.owner != hwnd) return;
  SetDrawn(c, false);
  c.pausedForPaint = true;
}

void ShowCaretAfterPaint(HWND hwnd) {
  Caret& c = TheCaret();
  if (c.owner != hwnd || !c.pausedForPaint) return;
  c.pausedForPaint = false;
  Restart(c);
}

void DestroyCaretOf(HWND hwnd) {
  if (TheCaret().owner == hwnd) TheCaret() = Caret{};
}

}  // namespace user

using namespace user;

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
  if (W(hwnd) == nullptr) return FALSE;
  DestroyCaret();
  Caret& c = TheCaret();
  c.owner = hwnd;
  // 0 and 1 ask for a solid or grey block of the given size; a width or height of 0 means the
  // system border width.
  if (auto* b = reinterpret_cast<std::uintptr_t>(bitmap) > 1 ? gdi::FindObject<gdi::BitmapObject>(bitmap) : nullptr)
    width = b->Width(), height = b->Height();
  c.rect = Rect(0, 0, width > 0 ? width : 1, height > 0 ? height : 1);
  c.hideCount = 1;
  return TRUE;
}

BOOL DestroyCaret() {
  Caret& c = TheCaret();
  if (c.owner == nullptr) return FALSE;
  SetDrawn(c, false);
  c = Caret{};
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  Caret& c = TheCaret();
  if (c.owner == nullptr) return FALSE;
  const bool wasDrawn = c.drawn;
  // Erased before the rectangle moves, as inverting at the new place would leave the old pixels
  // behind.
  SetDrawn(c, false);
  OffsetRect(&c.rect, x - c.rect.Left, y - c.rect.Top);
  if (wasDrawn || Visible(c)) Restart(c);
  return TRUE;
}

BOOL GetCaretPos(TPoint* point) {
  if (point == nullptr) return FALSE;
  *point = {TheCaret().rect.Left, TheCaret().rect.Top};
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  Caret& c = TheCaret();
  if (c.owner == nullptr || (hwnd != nullptr && hwnd != c.owner) || c.hideCount == 0) return FALSE;
  // Two hides need two shows: a count of 2 drops to 1 and the caret stays hidden, though the call
  // returns TRUE.
  if (--c.hideCount == 0) Restart(c);
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  Caret& c = TheCaret();
  if (c.owner == nullptr || (hwnd != nullptr && hwnd != c.owner)) return FALSE;
  ++c.hideCount;
  SetDrawn(c, false);
  return TRUE;
}

UINT GetCaretBlinkTime() { return BlinkTime(); }

BOOL SetCaretBlinkTime(UINT milliseconds) {
  BlinkTime() = milliseconds == 0 ? 530 : milliseconds;
  return TRUE;
}
