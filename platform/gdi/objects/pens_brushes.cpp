// Pen and brush creation and their records; see pens_brushes.h, pen_object.h, brush_object.h.
#include "platform/gdi/objects/pens_brushes.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/objects/brush_object.h"
#include "platform/gdi/raster/dib_format.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/objects/pen_object.h"

namespace gdi {

namespace {
// Builds pens and brushes from the caller's parameters, registers them in the handle table, and
// writes them back out as the platform's records. The creation functions check their input before
// an object is made, so a refusal returns nullptr and leaves nothing in the table. Pattern brushes
// decode their source into pixels of their own while they are created. All the GetObjectData
// methods here finish in CopyRecord, which answers a null buffer with the full record size and
// cuts the copy to a smaller buffer.
int CopyRecord(const void* record, int recordSize, int size, void* out) {
  if (!out) return recordSize;
  const int n = std::min(size, recordSize);
  std::memcpy(out, record, std::size_t(n));
  return n;
}
}  // namespace

// FindObject tests for a single kind, but a PenObject reports Pen or ExtPen depending on how it
// was made, so both are accepted here before the cast.
PenObject* FindPen(const void* handle) {
  GdiObject* o = HandleTable::Instance().Find(handle);
  return o && (o->Kind() == ObjectKind::Pen || o->Kind() == ObjectKind::ExtPen) ? static_cast<PenObject*>(o) : nullptr;
}

int PenObject::GetObjectData(int size, void* out, bool) const {
  if (!extended_) {
    const LOGPEN record{style_, {width_, 0}, color_};
    return CopyRecord(&record, sizeof record, size, out);
  }
  const std::size_t entries = userStyle_.size();
  // EXTLOGPEN declares one style entry inside the structure, so the record has room for at least
  // one: 3 dashes take 12 bytes after the offset, and no dashes still take 4, left zero by the
  // buffer below.
  const int full = int(offsetof(EXTLOGPEN, elpStyleEntry) + std::max<std::size_t>(1, entries) * sizeof(DWORD));
  if (!out) return full;
  std::vector<std::uint8_t> buffer(std::size_t(full), 0);
  auto* record = reinterpret_cast<EXTLOGPEN*>(buffer.data());
  record->elpPenStyle = style_;
  record->elpWidth = DWORD(width_);
  record->elpBrushStyle = brush_.lbStyle;
  record->elpColor = brush_.lbColor;
  record->elpHatch = brush_.lbHatch;
  // The true count, so it is 0 for a pen without dashes even though the record keeps space for one
  // entry.
  record->elpNumEntries = DWORD(entries);
  std::memcpy(buffer.data() + offsetof(EXTLOGPEN, elpStyleEntry), userStyle_.data(), entries * sizeof(DWORD));
  return CopyRecord(buffer.data(), full, size, out);
}

// For pattern brushes the last field is the bitmap handle or packed DIB pointer given at creation,
// not the copied pixels.
int BrushObject::GetObjectData(int size, void* out, bool) const {
  const LOGBRUSH record{style_, Color(), hatch_};
  return CopyRecord(&record, sizeof record, size, out);
}

// Expects width * height pixels, row after row. The monochrome flag tells which of the two pixel
// stores is current, so it is set together with the data.
void BrushObject::SetColorPattern(int width, int height, std::vector<Pixel> pixels) {
  patternWidth_ = width;
  patternHeight_ = height;
  monochrome_ = false;
  pixels_ = std::move(pixels);
}

// One byte per pixel, 0 or 1, not packed bits.
void BrushObject::SetMonochromePattern(int width, int height, std::vector<std::uint8_t> bits) {
  patternWidth_ = width;
  patternHeight_ = height;
  monochrome_ = true;
  bits_ = std::move(bits);
}

// Expects x and y already reduced to 0..7 within the hatch cell, since nothing is wrapped here.
// HS_BDIAGONAL sets (7, 0), (6, 1) and so on to (0, 7); an unknown hatch sets no pixel.
bool HatchBit(int hatch, int x, int y) {
  switch (hatch) {
    case HS_HORIZONTAL: return y == 0;
    case HS_VERTICAL: return x == 0;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 0 || y == 0;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
  }
}

}  // namespace gdi

using namespace gdi;

// Only the four dash styles are replaced for wide pens: width 3 with PS_DOT becomes PS_SOLID,
// while PS_NULL and PS_INSIDEFRAME stay as given. At width 0 or 1 the dash style is kept.
HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < int(PS_SOLID) || style > int(PS_INSIDEFRAME)) return nullptr;
  if (width < 0) width = 0;
  // Wide pens are drawn solid whatever dash style they were given.
  const DWORD effective = width > 1 && style >= int(PS_DASH) && style <= int(PS_DASHDOTDOT) ? PS_SOLID : DWORD(style);
  auto pen = std::make_unique<PenObject>(effective, width, color, false);
  // PenObject starts with an all-zero brush, which means solid black, so the pen's colour has to
  // be put into the brush as well.
  pen->SetBrush({BS_SOLID, color, 0});
  return AddObject<HPEN>(std::move(pen));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  // Only the X part of the width counts; Y is ignored.
  return pen ? CreatePen(int(pen->lopnStyle), pen->lopnWidth.X, pen->lopnColor) : nullptr;
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles) {
  if (!brush) return nullptr;
  const bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  const UINT line = style & PS_STYLE_MASK;
  if (line > PS_ALTERNATE) return nullptr;
  // A pen that is not geometric must be exactly one unit wide with a solid brush; other widths are
  // refused, not corrected.
  if (!geometric && (width != 1 || brush->lbStyle != BS_SOLID)) return nullptr;
  if (geometric && line == PS_ALTERNATE) return nullptr;
  // Dash lengths and PS_USERSTYLE must come together: either one without the other fails, as do
  // more than 16 lengths or a null array with a count above 0.
  if ((line == PS_USERSTYLE) != (styleCount > 0) || (styleCount > 0 && (!styles || styleCount > 16))) return nullptr;
  // The last argument makes the object report itself as ExtPen, and so GetObjectData answers with
  // an EXTLOGPEN instead of a LOGPEN.
  auto pen = std::make_unique<PenObject>(style, int(width), brush->lbColor, true);
  pen->SetBrush(*brush);
  if (styleCount) pen->SetUserStyle(std::vector<DWORD>(styles, styles + styleCount));
  return AddObject<HPEN>(std::move(pen));
}

HBRUSH CreateSolidBrush(COLORREF color) { return AddObject<HBRUSH>(std::make_unique<BrushObject>(BS_SOLID, color, 0)); }

BOOL SetSolidBrushColor(HBRUSH brush, COLORREF color) {
  BrushObject* object = FindObject<BrushObject>(brush);
  // Stock brushes are shared by the whole process, so recolouring one would change drawing
  // everywhere.
  if (!object || object->IsStock() || object->Style() != BS_SOLID) return 0;
  object->SetColor(color);
  return 1;
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  return AddObject<HBRUSH>(std::make_unique<BrushObject>(BS_HATCHED, color, ULONG_PTR(hatch)));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  const BitmapObject* bm = FindObject<BitmapObject>(bitmap);
  if (!bm) return nullptr;
  const int w = bm->Width(), h = bm->Height();
  // The handle is kept as the brush's hatch value, which GetObjectData reports; the pattern itself
  // comes from the pixels copied below.
  auto brush = std::make_unique<BrushObject>(BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap));
  std::vector<Pixel> row(std::size_t(w), 0);
  if (bm->IsMonochrome()) {
    std::vector<std::uint8_t> bits;
    for (int y = 0; y < h; ++y) {
      bm->Surface().ReadSpan(y, 0, w, row.data());
      // The mask drops the top byte, so only the colour decides: black gives 0 and anything else
      // 1.
      for (Pixel p : row) bits.push_back((p & 0xFFFFFF) ? 1 : 0);
    }
    brush->SetMonochromePattern(w, h, std::move(bits));
  } else {
    std::vector<Pixel> pixels;
    for (int y = 0; y < h; ++y) {
      bm->Surface().ReadSpan(y, 0, w, row.data());
      pixels.insert(pixels.end(), row.begin(), row.end());
    }
    brush->SetColorPattern(w, h, std::move(pixels));
  }
  return AddObject<HBRUSH>(std::move(brush));
}

HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage) {
  const auto* info = static_cast<const BITMAPINFO*>(packedDib);
  const std::optional<DibFormat> f = DibFormat::Parse(info, usage);
  if (!f) return nullptr;
  // In a packed DIB the pixels follow the header and colour table directly, so they can be located
  // only after the format is parsed.
  const auto* bits = static_cast<const std::uint8_t*>(packedDib) + f->HeaderBytes();
  std::vector<Pixel> pixels(std::size_t(f->Width()) * std::size_t(f->Height()));
  // Stores image row y at y * width: in a pattern 4 pixels wide, row 2 starts at index 8.
  for (int y = 0; y < f->Height(); ++y)
    f->ReadPixels(f->Row(bits, y), 0, f->Width(), pixels.data() + std::size_t(y) * std::size_t(f->Width()));
  auto brush = std::make_unique<BrushObject>(BS_DIBPATTERNPT, usage, reinterpret_cast<ULONG_PTR>(packedDib));
  brush->SetColorPattern(f->Width(), f->Height(), std::move(pixels));
  return AddObject<HBRUSH>(std::move(brush));
}

// What lbHatch means depends on the style: a hatch number, a bitmap handle or a pointer to a
// packed DIB.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: return AddObject<HBRUSH>(std::make_unique<BrushObject>(BS_NULL, 0, 0));
    case BS_HATCHED: return CreateHatchBrush(int(brush->lbHatch), brush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    // For this style lbColor carries the colour table usage, not a colour.
    case BS_DIBPATTERNPT: return CreateDIBPatternBrushPt(reinterpret_cast<const void*>(brush->lbHatch), brush->lbColor);
    default: return nullptr;
  }
}
