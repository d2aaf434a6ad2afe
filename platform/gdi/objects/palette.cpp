// Logical palettes; see palette.h.
#include "platform/gdi/objects/palette.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/objects/palette_object.h"
#include "platform/gdi/raster/pixel_surface.h"

namespace gdi {
// Keeps logical palettes in the handle table and lets callers read, edit, select and search them
// by handle. Creation copies the caller's entries into a PaletteObject; the functions that take a
// palette handle resolve it with FindObject first, so a stale handle or one of another kind ends
// the call with its failure value. Reads and edits share one range rule: the start must lie inside
// the palette and the count is cut to what remains, so an edit never resizes it.
int PaletteObject::GetObjectData(int size, void* out, bool) const {
  if (!out) return sizeof(WORD);
  if (size < int(sizeof(WORD))) return 0;
  const WORD count = WORD(entries_.size());
  std::memcpy(out, &count, sizeof count);
  return sizeof count;
}
}  // namespace gdi

using namespace gdi;

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0) return nullptr;
  std::vector<PALETTEENTRY> entries(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return AddObject<HPALETTE>(std::make_unique<PaletteObject>(std::move(entries)));
}

HPALETTE CreateHalftonePalette(HDC) {
  std::vector<PALETTEENTRY> entries;
  // Copied field by field because RGBQUAD stores blue first and PALETTEENTRY red first.
  for (const RGBQUAD& q : Default256Palette()) entries.push_back({q.rgbRed, q.rgbGreen, q.rgbBlue, 0});
  return AddObject<HPALETTE>(std::make_unique<PaletteObject>(std::move(entries)));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
  DeviceContext* c = FindDC(dc);
  PaletteObject* p = FindObject<PaletteObject>(palette);
  if (!c || !p) return nullptr;
  return static_cast<HPALETTE>(c->SelectPalette(p));
}

UINT RealizePalette(HDC dc) { return FindDC(dc) ? 0 : UINT(-1); }

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  const PaletteObject* p = FindObject<PaletteObject>(palette);
  if (!p) return 0;
  const UINT size = UINT(p->Entries().size());
  // A null buffer asks for the size, whatever start and count say.
  if (!entries) return size;
  if (start >= size) return 0;
  // With 16 entries, start 10 and count 20 this gives 6; the check above keeps the subtraction
  // from wrapping.
  const UINT n = std::min(count, size - start);
  std::copy_n(p->Entries().begin() + start, n, entries);
  return n;
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
  PaletteObject* p = FindObject<PaletteObject>(palette);
  // Stock palettes are refused because the whole process shares them.
  if (!p || !entries || p->IsStock()) return 0;
  const UINT size = UINT(p->Entries().size());
  if (start >= size) return 0;
  const UINT n = std::min(count, size - start);
  std::copy_n(entries, n, p->Entries().begin() + start);
  return n;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
  const PaletteObject* p = FindObject<PaletteObject>(palette);
  if (!p || p->Entries().empty()) return UINT(-1);
  UINT best = 0;
  int bestDistance = INT32_MAX;
  for (UINT i = 0; i < p->Entries().size(); ++i) {
    const PALETTEENTRY& e = p->Entries()[i];
    const int dr = e.peRed - GetRValue(color), dg = e.peGreen - GetGValue(color), db = e.peBlue - GetBValue(color);
    const int d = dr * dr + dg * dg + db * db;
    // Strictly less, so the lowest index wins a tie: black against two black entries gives the
    // first.
    if (d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

UINT GetSystemPaletteEntries(HDC, UINT, UINT, PALETTEENTRY*) { return 0; }   // no hardware palette
