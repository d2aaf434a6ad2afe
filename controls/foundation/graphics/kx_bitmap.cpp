/*
 * Implements bitmaps with batched change reports, turns and mirrors, and a 32-bit kind edited
 * through whole arrays of pixels. Changes funnel into Changed, which is held back while the lock
 * count is above zero and otherwise ends in AfterChange; there TkxBitmap rebuilds the DIB header
 * that ReadPixels and WritePixels depend on. The pixel operations read all pixels, map each
 * through OperatedPixel, write them back and report one change. Key pixels stand for transparency,
 * so the key has to be set before an operation that should spare them.
 */
#include "controls/foundation/graphics/kx_bitmap.h"

#include <algorithm>
#include <cmath>

#include "controls/foundation/graphics/kx_graphics_routines.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/mul_div.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"

PR_IMPLEMENT_CLASS(TkxCustomBitmap)
PR_IMPLEMENT_CLASS(TkxBitmap)

namespace {

constexpr std::uint32_t kAlphaMask = 0xFF000000, kColorMask = 0x00FFFFFF;
constexpr DWORD kDestinationAndNotSource = 0x220326;

// Single-precision weights; the sums are made in double, which holds them exactly.
constexpr float kGreyRed = 0.299f, kGreyGreen = 0.587f, kGreyBlue = 0.114f;
constexpr float kWeightedRed = 0.0729f, kWeightedGreen = 0.7146f, kWeightedBlue = 0.2125f;

// Pixels are 0xAARRGGBB, with red and blue the other way round from a TColor; colours pass through
// ColorToPixel before they are compared or blended.
Byte Channel(std::uint32_t Pixel, int Shift) { return Byte(Pixel >> Shift); }
Byte Red(std::uint32_t Pixel) { return Channel(Pixel, 16); }
Byte Green(std::uint32_t Pixel) { return Channel(Pixel, 8); }
Byte Blue(std::uint32_t Pixel) { return Channel(Pixel, 0); }
Byte Alpha(std::uint32_t Pixel) { return Channel(Pixel, 24); }

std::uint32_t WithGrey(std::uint32_t Pixel, Byte Grey) {
  return (Pixel & kAlphaMask) | std::uint32_t(Grey) << 16 | std::uint32_t(Grey) << 8 | Grey;
}

// Both sets of weights add up to 1, so white stays 255 and a pixel that is already grey keeps its
// value.
Byte WeightedSum(std::uint32_t Pixel, float RedWeight, float GreenWeight, float BlueWeight) {
  return RoundChannel(double(Red(Pixel)) * RedWeight + double(Green(Pixel)) * GreenWeight +
                      double(Blue(Pixel)) * BlueWeight);
}

std::uint32_t Lightened(std::uint32_t Pixel) {
  std::uint32_t result = 0;
  for (int shift : {0, 8, 16, 24}) {
    const Integer value = Channel(Pixel, shift);
    // Adds three tenths of the distance to 255, so no channel can overflow into the next: 55
    // becomes 55 + 60 = 115, and 255 stays.
    result |= std::uint32_t(value + MulDiv(255 - value, 3, 10)) << shift;
  }
  return result;
}

// Where the pixel at column x, row y of a W x H picture goes: its row and column in the result.
TPoint RearrangedPlace(Integer Turn, bool Mirror, Integer x, Integer y, Integer W, Integer H) {
  // In a 3 x 2 picture, turn 1 sends the top-right pixel (2, 0) to (0, 0), and turn 2 sends the
  // top-left one to (1, 0). Turn 2 mirrored flips over the other diagonal than turn 1 mirrored.
  // Any other number counts as turn 0.
  switch (Turn) {
    case 1: return Mirror ? TPoint{y, x} : TPoint{y, W - 1 - x};
    case 2: return Mirror ? TPoint{H - 1 - y, W - 1 - x} : TPoint{H - 1 - y, x};
    case 3: return Mirror ? TPoint{W - 1 - x, y} : TPoint{W - 1 - x, H - 1 - y};
    default: return Mirror ? TPoint{x, H - 1 - y} : TPoint{x, y};
  }
}

// The top-down pixels of a W x H picture turned and mirrored; turns 1 and 2 give an H x W one.
TRGBColors RearrangePixels(const TRGBColors& Source, Integer W, Integer H, Integer Turn, bool Mirror) {
  // The row length of the result, not of the source. For 3 x 2 at turn 1 it is 2: the source pixel
  // at index 3, (0, 1), goes to (1, 2), index 2 * 2 + 1 = 5.
  const Integer resultWidth = Turn == 1 || Turn == 2 ? H : W;
  TRGBColors result(Source.size());
  for (Integer y = 0; y < H; ++y)
    for (Integer x = 0; x < W; ++x) {
      const TPoint place = RearrangedPlace(Turn, Mirror, x, y, W, H);   // X: column, Y: row
      result[std::size_t(place.Y * resultWidth + place.X)] = Source[std::size_t(y * W + x)];
    }
  return result;
}

}  // namespace

// --- TkxCustomBitmap ---

TkxCustomBitmap::TkxCustomBitmap(Integer AWidth, Integer AHeight, TPixelFormat APixelFormat)
    : kxCanvas_(std::make_unique<TkxCanvas>(Canvas())) {
  // Format and size are set under one lock, and the forced unlock reports them as a single change.
  // A virtual call made during this constructor does not reach a derived class's AfterChange.
  LockChanges();
  SetPixelFormat(APixelFormat);
  TBitmap::SetSize(AWidth, AHeight);
  UnlockChanges(true);
}

TkxCustomBitmap::~TkxCustomBitmap() = default;

std::unique_ptr<TkxCustomBitmap> TkxCustomBitmap::CreateSize(Integer AWidth, Integer AHeight) {
  return std::make_unique<TkxCustomBitmap>(AWidth, AHeight, pf24bit);
}

std::unique_ptr<TkxCustomBitmap> TkxCustomBitmap::CreateFromRect(const TRect& R) {
  return CreateSize(R.Width(), R.Height());
}

void TkxCustomBitmap::UnlockChanges(bool Force) {
  // Only the outermost unlock reports. Force on an inner one is not remembered, while a noted
  // change is. A surplus unlock leaves the count at 0.
  if (lockCount_ > 0) --lockCount_;
  if (lockCount_ == 0 && (Force || changedWhileLocked_)) Changed(this);
}

// A change held back by the lock is reported later with this bitmap as the sender, whoever sent it
// first. AfterChange runs once TBitmap::Changed has returned.
void TkxCustomBitmap::Changed(TObject* Sender) {
  if (IsLocked()) {
    changedWhileLocked_ = true;
    return;
  }
  TBitmap::Changed(Sender);
  AfterChange();
  changedWhileLocked_ = false;
}

void TkxCustomBitmap::SetSize(Integer AWidth, Integer AHeight) {
  // Whatever the base class reports while resizing is merged into at most one report; if it
  // reports nothing, neither does the unlock.
  LockChanges();
  TBitmap::SetSize(AWidth, AHeight);
  UnlockChanges();
}

void TkxCustomBitmap::RotateFlip(Integer Turn, bool Mirror) {
  const Integer w = Width(), h = Height();
  // Pixels and sizes are taken before the resize, because SetSize is virtual and TkxBitmap's
  // version clears the picture.
  const TRGBColors result = RearrangePixels(ReadBitmapPixels(this, true), w, h, Turn, Mirror);
  if (Turn == 1 || Turn == 2) SetSize(h, w);
  WriteBitmapPixels(this, result, true);
  Changed(this);
}

// --- TkxBitmap ---

TkxBitmap::TkxBitmap(Integer AWidth, Integer AHeight)
    : TkxCustomBitmap(AWidth, AHeight, pf32bit), dc_(CreateCompatibleDC(nullptr)) {
  // The base constructor could not reach this class's AfterChange, so the header is built here,
  // before Clear writes through it.
  AfterChange();
  Clear();
}

TkxBitmap::~TkxBitmap() { DeleteDC(dc_); }

std::unique_ptr<TkxBitmap> TkxBitmap::CreateWithKey(Integer AWidth, Integer AHeight, std::uint32_t AKeyPixel) {
  auto bitmap = std::make_unique<TkxBitmap>(AWidth, AHeight);
  bitmap->keyPixel_ = AKeyPixel;
  // The constructor has already cleared with key pixel 0, so the picture is filled again now that
  // the key is known.
  bitmap->Clear();
  return bitmap;
}

// The header must match the bitmap's current size: GDI lays out the pixel array by it, while
// ReadPixels sizes the array from Width and Height.
void TkxBitmap::AfterChange() { header_ = InitDibHeader(Width(), Height(), false); }

void TkxBitmap::SetSize(Integer AWidth, Integer AHeight) {
  TkxCustomBitmap::SetSize(AWidth, AHeight);
  // The old picture does not survive a resize, even to the same size.
  Clear();
}

void TkxBitmap::Clear() {
  if (Empty()) return;
  // A key of 0xFF00FF00 fills the bitmap with itself, while 0x00FF00FF, having no alpha, gives
  // zeros. No change is reported from here.
  WritePixels(TRGBColors(std::size_t(Width()) * std::size_t(Height()), Alpha(keyPixel_) != 0 ? keyPixel_ : 0));
}

TRGBColors TkxBitmap::ReadPixels() {
  // One 32-bit value per pixel, so rows need no padding. The result is a copy; edits reach the
  // bitmap only through WritePixels.
  TRGBColors pixels(std::size_t(Width()) * std::size_t(Height()));
  GetDIBits(dc_, Handle(), 0, UINT(Height()), pixels.data(), &header_, DIB_RGB_COLORS);
  return pixels;
}

void TkxBitmap::WritePixels(const TRGBColors& Pixels) {
  SetDIBits(dc_, Handle(), 0, UINT(Height()), Pixels.data(), &header_, DIB_RGB_COLORS);
}

void TkxBitmap::CopyFrom(TBitmap* Source, DWORD Rop) { CopyRectFrom(Source, GetImageRect(), Rop, {0, 0}); }

void TkxBitmap::CopyRectFrom(TBitmap* Source, const TRect& R, DWORD Rop, TPoint SourcePoint) {
  BitBltRect(Canvas()->Handle(), Source->Canvas()->Handle(), R, Rop, SourcePoint);
}

// White in the mask inverts to 0 and clears the destination, black inverts to all ones and keeps
// it. The Mask operation yields such a picture, white at the key pixels.
void TkxBitmap::MaskWith(TBitmap* Mask) { CopyFrom(Mask, kDestinationAndNotSource); }

bool TkxBitmap::IsKeyPixel(std::uint32_t Pixel) const {
  // The list ignores alpha, the key pixel does not: with 0x00FF00FF in the list 0x80FF00FF is a
  // key pixel, but with that value as the key pixel alone it is not.
  return Pixel == keyPixel_ || std::find(keyColors_.begin(), keyColors_.end(), Pixel & kColorMask) != keyColors_.end();
}

void TkxBitmap::SetKeyColor(TColor Color) {
  // List and key pixel are set before the operation, which consults both. A pixel 0x00FF00FF under
  // that key stays transparent, while 0x00123456 becomes 0xFF123456.
  keyColors_.assign(1, ColorToPixel(Color, 0));
  keyPixel_ = ColorToPixel(Color, 0);
  ApplyPixelOperation(TkxPixelOperation::SetAlpha);
}

// Changes neither the key pixel nor the picture; the colour counts from the next test on.
void TkxBitmap::AddKeyColor(TColor Color) { keyColors_.push_back(ColorToPixel(Color, 0)); }

bool TkxBitmap::HasAlphaChannel() {
  const TRGBColors pixels = ReadPixels();
  return std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return Alpha(p) != 0; });
}

// Each result depends on that pixel's old value alone, so the order doesn't matter. WritePixels
// reports nothing itself, hence the call to Changed at the end.
void TkxBitmap::ApplyPixelOperation(TkxPixelOperation Operation) {
  TRGBColors pixels = ReadPixels();
  for (std::uint32_t& pixel : pixels) pixel = OperatedPixel(Operation, pixel);
  WritePixels(pixels);
  Changed(this);
}

std::uint32_t TkxBitmap::OperatedPixel(TkxPixelOperation Operation, std::uint32_t Pixel) const {
  const bool key = IsKeyPixel(Pixel);
  // This first switch holds the operations that treat key pixels too; one added to the second
  // never sees them. A number in neither switch leaves the pixel unchanged.
  switch (Operation) {
    case TkxPixelOperation::Opaque: return Pixel | kAlphaMask;
    case TkxPixelOperation::Mask: return key ? 0xFFFFFFFF : 0;
    case TkxPixelOperation::Fill: return keyPixel_;
    default: break;
  }
  if (key) return Pixel;
  switch (Operation) {
    case TkxPixelOperation::Lighten: return Lightened(Pixel);
    case TkxPixelOperation::Disable: {
      std::uint32_t grey = WithGrey(Pixel, WeightedSum(Pixel, kGreyRed, kGreyGreen, kGreyBlue));
      // BlendPixel changes its second argument in place, so the shadow colour is laid over the
      // grey and the mixture is returned.
      BlendPixel(ColorToPixel(clBtnShadow, 0xC0), grey, 238);
      return grey;
    }
    case TkxPixelOperation::AverageGrey:
      // The sum can reach 765 and is made in Integer; the division drops the remainder, so 10, 20
      // and 25 give 18.
      return WithGrey(Pixel, Byte((Integer(Red(Pixel)) + Green(Pixel) + Blue(Pixel)) / 3));
    case TkxPixelOperation::Grey: return WithGrey(Pixel, WeightedSum(Pixel, kGreyRed, kGreyGreen, kGreyBlue));
    case TkxPixelOperation::WeightedGrey:
      return WithGrey(Pixel, WeightedSum(Pixel, kWeightedRed, kWeightedGreen, kWeightedBlue));
    // Partly transparent pixels keep their alpha; only a value of exactly 0 is raised to 255.
    case TkxPixelOperation::SetAlpha: return Alpha(Pixel) == 0 ? Pixel | kAlphaMask : Pixel;
    default: return Pixel;
  }
}
