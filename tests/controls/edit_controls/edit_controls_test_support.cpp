/*
 * Turns a control's window into pixels that tests can compare, and adds a paste helper and a
 * scoped visual style. A Picture does all its file work in the constructor and is only read
 * afterwards. PixelsOf and PixelsNotOf turn it into sets of points, which Shifted, Without, Joined
 * and BoxOf take by reference and leave unchanged.
 */
#include "tests/controls/edit_controls/edit_controls_test_support.h"

#include <algorithm>
#include <atomic>
#include <span>

#include <gtest/gtest.h>

#include "controls/editors/text_edit/kx_text_edit.h"
#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/shims/themes/builtin_theme_provider.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "tests/support/shims/fake_theme_provider.h"

namespace uitest {

Picture::Picture(TTestDriver& Driver, TWinControl* Control, const TempFolder& Folder) {
  // The counter is shared by all pictures of the process, so two pictures saved into one folder
  // never overwrite each other.
  static std::atomic<int> count{0};
  const std::string path = Folder / ("picture" + std::to_string(++count) + ".png");
  // A failed save or decode leaves the picture 0 x 0: At then gives CLR_INVALID and both pixel
  // sets are empty.
  if (!Driver.SavePng(Control, path)) return;
  const std::string bytes = ReadRawFile(path);
  const auto decoded =
      gdi::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (!decoded) return;
  width_ = decoded.value.width;
  height_ = decoded.value.height;
  pixels_ = decoded.value.pixels;
}

COLORREF Picture::At(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= width_ || Y >= height_) return CLR_INVALID;
  const std::uint32_t p = pixels_[std::size_t(Y) * std::size_t(width_) + std::size_t(X)];
  return RGB(BYTE(p >> 16), BYTE(p >> 8), BYTE(p));
}

Ink Picture::PixelsOf(COLORREF Color) const {
  Ink ink;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (At(x, y) == Color) ink.insert({x, y});
  return ink;
}

Ink Picture::PixelsNotOf(COLORREF Color) const {
  Ink ink;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (At(x, y) != Color) ink.insert({x, y});
  return ink;
}

Ink Shifted(const Ink& A, int DX, int DY) {
  Ink out;
  for (const auto& [x, y] : A) out.insert({x + DX, y + DY});
  return out;
}

Ink Without(const Ink& A, const Ink& B) {
  Ink out;
  // set_difference needs both ranges sorted alike, which the sets' own order guarantees.
  std::set_difference(A.begin(), A.end(), B.begin(), B.end(), std::inserter(out, out.end()));
  return out;
}

Ink Joined(const Ink& A, const Ink& B) {
  Ink out = A;
  out.insert(B.begin(), B.end());
  return out;
}

TRect BoxOf(const Ink& A) {
  if (A.empty()) return TRect{};
  // Right and Bottom lie one past the last pixel: the single pixel (3, 5) gives {3, 5, 4, 6}.
  TRect r{A.begin()->first, A.begin()->second, A.begin()->first + 1, A.begin()->second + 1};
  for (const auto& [x, y] : A)
    r = TRect{std::min<LONG>(r.Left, x), std::min<LONG>(r.Top, y), std::max<LONG>(r.Right, x + 1),
              std::max<LONG>(r.Bottom, y + 1)};
  return r;
}

void PasteInto(TkxCustomTextEdit* Edit, const std::string& Text) {
  // A failed ASSERT leaves only this function, so the caller goes on with nothing pasted.
  ASSERT_TRUE(SetClipboardText(Edit->Handle(), Text));
  SendMessageA(Edit->GetInnerTextEdit()->GetInnerControlOwnControl()->Handle(), WM_PASTE, 0, 0);
}

BuiltInStyle::BuiltInStyle() : provider_(std::make_unique<fakes::ScopedThemeProvider>(&BuiltInThemeProvider())) {
  Rebind();
}

BuiltInStyle::~BuiltInStyle() {
  // The provider must go before Rebind, or the units would start again on the built-in style.
  provider_.reset();
  Rebind();
}

void BuiltInStyle::Rebind() {
  // The theme manager stops first and starts last, around the theme binding.
  kdThemeManagerUnit.finalize();
  kdUxTheme::kdUxThemeUnit.finalize();
  kdUxTheme::kdUxThemeUnit.initialize();
  kdThemeManagerUnit.initialize();
}

}  // namespace uitest
