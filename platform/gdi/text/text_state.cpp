// Text alignment, character extra and justification; see text_state.h.
#include "platform/gdi/text/text_state.h"

#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/text/text_constants.h"

using namespace gdi;

namespace {
// Each call looks the context up anew and reads or stores plain fields of its State(), answering a
// fixed failure value when FindDC finds none; nothing is measured here.
constexpr int kInvalidExtra = int(0x80000000u);
}  // namespace

UINT SetTextAlign(HDC dc, UINT align) {
  DeviceContext* c = FindDC(dc);
  if (!c) return UINT(GDI_ERROR);
  const UINT old = c->State().textAlign;
  // Bits outside TA_MASK are dropped, so GetTextAlign may return less than was passed.
  c->State().textAlign = align & TA_MASK;
  return old;
}

UINT GetTextAlign(HDC dc) {
  const DeviceContext* c = FindDC(dc);
  return c ? c->State().textAlign : UINT(GDI_ERROR);
}

int SetTextCharacterExtra(HDC dc, int extra) {
  DeviceContext* c = FindDC(dc);
  if (!c) return kInvalidExtra;
  const int old = c->State().charExtra;
  c->State().charExtra = extra;
  return old;
}

int GetTextCharacterExtra(HDC dc) {
  const DeviceContext* c = FindDC(dc);
  return c ? c->State().charExtra : kInvalidExtra;
}

BOOL SetTextJustification(HDC dc, int breakExtra, int breakCount) {
  DeviceContext* c = FindDC(dc);
  if (!c) return 0;
  // A count of 0 or less clears both fields; (10, 3) is stored as given and yields shares of 4, 3
  // and 3.
  c->State().breakExtra = breakCount > 0 ? breakExtra : 0;
  c->State().breakCount = breakCount > 0 ? breakCount : 0;
  return 1;
}
