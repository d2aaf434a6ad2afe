/*
 * Stateless helpers over GDI, windows and image lists for the drawing code. The font test borrows
 * the shared screen canvas's context to learn the system's character set, and the highlight
 * colours are mixed first and then matched to the screen. The bitmap helpers build on each other:
 * a context copy starts from a newly sized bitmap. Bitmaps returned as unique_ptr belong to the
 * caller.
 */
#include "controls/foundation/graphics/kx_graphics_routines.h"

#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/user/system/char_next.h"
#include "platform/user/painting/painting.h"

namespace {

// The character set the screen's stock system font reports; DEFAULT_CHARSET when it cannot tell.
Byte SystemCharset() {
  const HDC dc = GetSharedScreenCanvas()->GetHandle();
  const HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRICA metrics{};
  const bool known = GetTextMetricsA(dc, &metrics) != 0;
  // The context is shared with the screen canvas's other users, so the previous font goes back in;
  // the stock font belongs to the system and is not deleted.
  SelectObject(dc, old);
  return known ? metrics.tmCharSet : DEFAULT_CHARSET;
}

bool StartsWithSingleByteAscii(std::string_view Text) {
  if (Text.empty()) return false;
  // CharNextA needs a terminated string, which a string_view need not be, so the first byte is
  // copied out. A byte of 0x80 or above fails the second test whatever CharNextA answers.
  const std::string first(Text.substr(0, 1));
  return CharNextA(first.c_str()) - first.c_str() == 1 && Byte(Text[0]) < 0x80;
}

}  // namespace

void InvalidateWindowRect(HWND Window, const TRect& R, bool Erase) { InvalidateRect(Window, &R, Erase); }

bool ReadLogFont(HFONT Font, LOGFONTA& LogFont) {
  // GetObjectA returns the number of bytes it stored, so anything but a whole structure counts as
  // failure.
  return GetObjectA(Font, sizeof LogFont, &LogFont) == int(sizeof LogFont);
}

bool ReadBitmapInfo(HBITMAP Bitmap, BITMAP& Info) { return GetObjectA(Bitmap, sizeof Info, &Info) == int(sizeof Info); }

bool IsEastAsianOrArabicFontName(Byte Charset, std::string_view FontName) {
  if (Charset == DEFAULT_CHARSET) Charset = SystemCharset();
  // An ASCII first character decides before the character set does: "Arial" with GB2312_CHARSET is
  // false. An empty name is not ASCII, so there the character set decides.
  if (StartsWithSingleByteAscii(FontName)) return false;
  return Charset == GB2312_CHARSET || Charset == CHINESEBIG5_CHARSET || Charset == ARABIC_CHARSET;
}

void ShrinkRectBySides(TRect& R, const TRect& Sides) {
  // Sides holds four widths, not a rectangle: {0, 0, 100, 50} shrunk by {2, 3, 4, 5} gives {2, 3,
  // 96, 45}.
  R = {R.Left + Sides.Left, R.Top + Sides.Top, R.Right - Sides.Right, R.Bottom - Sides.Bottom};
}

bool SameRectSize(const TRect& A, const TRect& B) { return A.Width() == B.Width() && A.Height() == B.Height(); }

bool IsBitmapAssigned(TBitmap* Bitmap) { return Bitmap != nullptr && !Bitmap->Empty(); }

bool IsImageIndexValid(TCustomImageList* Images, Integer Index) {
  return Images != nullptr && Index >= 0 && Index < Images->Count();
}

void ReplaceImageListLink(TCustomImageList* NewList, TCustomImageList*& Field, TChangeLink* Link,
                          TComponent* Component) {
  // Leaving here also keeps the link from hearing a change when the list stays the same.
  if (Field == NewList) return;
  if (Link != nullptr) {
    SetLinkedImageList(*Component, *Link, Field, NewList);
    Link->OnChange(NewList);
    return;
  }
  // Without a link only the free notifications move. The old list must be told before Field is
  // overwritten, and either list may be null.
  if (Field != nullptr) Field->RemoveFreeNotification(Component);
  Field = NewList;
  if (NewList != nullptr) NewList->FreeNotification(Component);
}

TColor GetHotHighlightColor() { return kdOffice11::GetNearestScreenColor(kdOffice11::MixSystemColors(-2, 30, 72)); }

TColor GetPressedHighlightColor() { return kdOffice11::GetNearestScreenColor(kdOffice11::MixSystemColors(14, 44, 40)); }

void BitBltRect(HDC Dest, HDC Source, const TRect& R, DWORD Rop, TPoint SourcePoint) {
  BitBlt(Dest, R.Left, R.Top, R.Width(), R.Height(), Source, SourcePoint.X, SourcePoint.Y, Rop);
}

std::unique_ptr<TBitmap> NewBitmapOfSize(Integer Width, Integer Height, TPixelFormat Format) {
  auto bitmap = std::make_unique<TBitmap>();
  // The format is set while the bitmap is still empty, so there are no pixels to convert.
  bitmap->SetPixelFormat(Format);
  bitmap->SetSize(Width, Height);
  return bitmap;
}

std::unique_ptr<TBitmap> CopyDCToBitmap(HDC DC, const TRect& R) {
  std::unique_ptr<TBitmap> bitmap = NewBitmapOfSize(R.Width(), R.Height(), pf32bit);
  const HDC target = bitmap->Canvas()->Handle();
  // The black fill gives every pixel a defined value even if the copy below fails.
  PatBlt(target, 0, 0, R.Width(), R.Height(), BLACKNESS);
  BitBlt(target, 0, 0, R.Width(), R.Height(), DC, R.Left, R.Top, SRCCOPY);
  return bitmap;
}

void StretchCopyBitmap(TBitmap* Dest, TBitmap* Source) {
  StretchBlt(Dest->Canvas()->Handle(), 0, 0, Dest->Width(), Dest->Height(), Source->Canvas()->Handle(), 0, 0,
             Source->Width(), Source->Height(), SRCCOPY);
}
