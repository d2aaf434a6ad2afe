/*
 * Keeps one process-wide record of frame sizes and fonts and serves it in 8-bit and wide form. The
 * record is held in wide form; the 8-bit calls convert on the way in and out. Until a record is
 * set, each read builds one from the current system metrics. The public functions check cbSize
 * before copying, since it decides how many bytes of the caller's memory are touched.
 */
#include "platform/user/non_client/non_client_metrics.h"

#include <cstddef>
#include <cstring>
#include <mutex>
#include <optional>

#include "platform/gdi/fonts/font_object.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/user/system/system_metrics.h"

namespace user {

namespace {

// Sizes of the record without and with iPaddedBorderWidth.
template <typename Record>
constexpr UINT kShortSize = UINT(offsetof(Record, iPaddedBorderWidth));

// iPaddedBorderWidth is the last field, so its offset is the size of the shorter record. The copy
// functions below rely on this check having passed.
template <typename Record>
bool SizeAccepted(const Record* r) {
  return r != nullptr && (r->cbSize == kShortSize<Record> || r->cbSize == sizeof(Record));
}

LOGFONTW StationFont(LONG weight) {
  LOGFONTW lf{};
  // A negative height asks for character height rather than cell height: 8 * 96 / 72 is 10.67,
  // rounded to 11.
  lf.lfHeight = -11;   // 8 points at 96 dpi
  lf.lfWeight = weight;
  lf.lfCharSet = THAI_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  const char16_t face[] = u"Tahoma";
  // The count includes the terminating zero, seven units for this name.
  for (std::size_t i = 0; i < sizeof face / sizeof face[0]; ++i) lf.lfFaceName[i] = face[i];
  return lf;
}

NONCLIENTMETRICSW FromSystemMetrics() {
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof m;
  m.iBorderWidth = GetSystemMetrics(SM_CXBORDER);
  m.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  m.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  m.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
  m.iCaptionHeight = GetSystemMetrics(SM_CYCAPTION) - 1;   // the line under the bar is not counted
  m.lfCaptionFont = StationFont(FW_BOLD);
  m.iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
  m.iSmCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION) - 1;
  m.lfSmCaptionFont = StationFont(FW_NORMAL);
  m.iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
  m.iMenuHeight = GetSystemMetrics(SM_CYMENU) - 1;
  m.lfMenuFont = StationFont(FW_NORMAL);
  m.lfStatusFont = StationFont(FW_NORMAL);
  m.lfMessageFont = StationFont(FW_NORMAL);
  return m;
}

// The mutex guards the optional record; readers take a copy under the lock and never hold a
// reference to it.
struct Stored {
  std::mutex mutex;
  std::optional<NONCLIENTMETRICSW> set;   // empty: derived from the system metrics
};

// A function-local static is built on first use, so calls made during static initialisation of
// other code find it ready.
Stored& StoredMetrics() {
  static Stored stored;
  return stored;
}

NONCLIENTMETRICSW Current() {
  std::lock_guard lock(StoredMetrics().mutex);
  // The argument of value_or is evaluated even when a record is set, and with the lock held. The
  // mutex is not recursive, so FromSystemMetrics must not come back to a function here that locks
  // it.
  return StoredMetrics().set.value_or(FromSystemMetrics());
}

void Store(const NONCLIENTMETRICSW& m) {
  std::lock_guard lock(StoredMetrics().mutex);
  StoredMetrics().set = m;
  // The record is brought to the full wide size whatever size the caller passed, so later reads do
  // not depend on how it was set.
  StoredMetrics().set->cbSize = sizeof(NONCLIENTMETRICSW);
  StoredMetrics().set->iPaddedBorderWidth = 0;
}

// Copies every field but the fonts, which the caller converts.
template <typename To, typename From>
void CopySizes(To& to, const From& from) {
  to.iBorderWidth = from.iBorderWidth;
  to.iScrollWidth = from.iScrollWidth;
  to.iScrollHeight = from.iScrollHeight;
  to.iCaptionWidth = from.iCaptionWidth;
  to.iCaptionHeight = from.iCaptionHeight;
  to.iSmCaptionWidth = from.iSmCaptionWidth;
  to.iSmCaptionHeight = from.iSmCaptionHeight;
  to.iMenuWidth = from.iMenuWidth;
  to.iMenuHeight = from.iMenuHeight;
}

// The conversion is a parameter so that one list of fonts serves both directions, 8-bit to wide
// and back.
template <typename To, typename From, typename Convert>
void CopyFonts(To& to, const From& from, Convert convert) {
  to.lfCaptionFont = convert(from.lfCaptionFont);
  to.lfSmCaptionFont = convert(from.lfSmCaptionFont);
  to.lfMenuFont = convert(from.lfMenuFont);
  to.lfStatusFont = convert(from.lfStatusFont);
  to.lfMessageFont = convert(from.lfMessageFont);
}

NONCLIENTMETRICSA Narrow(const NONCLIENTMETRICSW& w) {
  NONCLIENTMETRICSA a{};
  a.cbSize = sizeof a;
  CopySizes(a, w);
  CopyFonts(a, w, [](const LOGFONTW& f) { return gdi::ToLogFontA(f); });
  return a;
}

// The caller's record may end before iPaddedBorderWidth: only cbSize bytes are read or written.
template <typename Record>
void CopyOut(Record m, Record* out) {
  // The caller's cbSize is kept and also limits the copy: for an 8-bit record of 340 bytes the
  // four bytes after it stay untouched.
  m.cbSize = out->cbSize;
  m.iPaddedBorderWidth = 0;
  std::memcpy(out, &m, out->cbSize);
}

// Starts from a zeroed record, so a short input leaves iPaddedBorderWidth at 0.
template <typename Record>
Record CopyIn(const Record* in) {
  Record m{};
  std::memcpy(&m, in, in->cbSize);
  return m;
}

}  // namespace

NONCLIENTMETRICSA NonClientMetrics() { return Narrow(Current()); }

bool GetNonClientMetrics(NONCLIENTMETRICSA* out) {
  if (!SizeAccepted(out)) return false;
  CopyOut(NonClientMetrics(), out);
  return true;
}

bool GetNonClientMetrics(NONCLIENTMETRICSW* out) {
  if (!SizeAccepted(out)) return false;
  CopyOut(Current(), out);
  return true;
}

bool SetNonClientMetrics(const NONCLIENTMETRICSA* in) {
  if (!SizeAccepted(in)) return false;
  const NONCLIENTMETRICSA a = CopyIn(in);
  NONCLIENTMETRICSW w{};
  CopySizes(w, a);
  CopyFonts(w, a, [](const LOGFONTA& f) { return gdi::ToLogFontW(f); });
  Store(w);
  return true;
}

bool SetNonClientMetrics(const NONCLIENTMETRICSW* in) {
  if (!SizeAccepted(in)) return false;
  Store(CopyIn(in));
  return true;
}

// Dropping the record makes the next read derive its values from the system metrics again.
void ResetNonClientMetrics() {
  std::lock_guard lock(StoredMetrics().mutex);
  StoredMetrics().set.reset();
}

}  // namespace user
