// Stock objects; see stock_objects.h.
#include "platform/gdi/objects/stock_objects.h"

#include <array>
#include <memory>

#include "platform/gdi/objects/brush_object.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/objects/palette_object.h"
#include "platform/gdi/objects/pen_object.h"
#include "platform/gdi/raster/pixel_surface.h"
#include "platform/gdi/fonts/stock_fonts.h"

namespace gdi {
namespace {

// Makes the shared pens, brushes and palette once and hands them out by their stock index. The
// first request builds the whole StockSet, whose constructor passes each object through Register;
// that marks it as stock before the handle table takes ownership, so it can't be deleted in
// between. The set keeps plain pointers for the lookups, which GetStockObject turns back into
// handles.
template <class T>
T* Register(std::unique_ptr<T> object) {
  object->MarkStock();
  T* raw = object.get();
  HandleTable::Instance().Add(std::move(object));
  return raw;
}

struct StockSet {
  std::array<BrushObject*, 6> brushes{};
  std::array<PenObject*, 3> pens{};
  BrushObject* dcBrush = nullptr;
  PenObject* dcPen = nullptr;
  PaletteObject* palette = nullptr;

  StockSet() {
    // The array order must follow the stock indices, because StockBrush uses WHITE_BRUSH to
    // NULL_BRUSH directly as positions 0 to 5.
    const COLORREF greys[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
    for (int i = 0; i < 5; ++i) brushes[size_t(i)] = Register(std::make_unique<BrushObject>(BS_SOLID, greys[i], 0));
    brushes[5] = Register(std::make_unique<BrushObject>(BS_NULL, 0, 0));
    pens[0] = Register(std::make_unique<PenObject>(PS_SOLID, 0, 0xFFFFFF, false));
    pens[1] = Register(std::make_unique<PenObject>(PS_SOLID, 0, 0x000000, false));
    pens[2] = Register(std::make_unique<PenObject>(PS_NULL, 0, 0x000000, false));
    // The DC pen and brush paint in the colours SetDCPenColor / SetDCBrushColor gave the context.
    dcBrush = Register(std::make_unique<BrushObject>(BS_SOLID, 0xFFFFFF, 0));
    // An object of its own although it looks like the black pen, so that it has a separate handle.
    dcPen = Register(std::make_unique<PenObject>(PS_SOLID, 0, 0x000000, false));
    std::vector<PALETTEENTRY> entries;
    for (const RGBQUAD& q : Vga16Palette()) entries.push_back({q.rgbRed, q.rgbGreen, q.rgbBlue, 0});
    palette = Register(std::make_unique<PaletteObject>(std::move(entries)));
  }
};

StockSet& Stock() {
  // Initialising a function-local static is thread-safe, so threads that ask first at the same
  // time still share one set.
  static StockSet* set = new StockSet;   // never freed: handles must stay valid to the very end
  return *set;
}

}  // namespace

PenObject* StockPen(int index) {
  switch (index) {
    case WHITE_PEN: return Stock().pens[0];
    case BLACK_PEN: return Stock().pens[1];
    case NULL_PEN: return Stock().pens[2];
    case DC_PEN: return Stock().dcPen;
    default: return nullptr;
  }
}

BrushObject* StockBrush(int index) {
  // The range test also guards the array access: a negative or larger index never reaches it.
  if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return Stock().brushes[size_t(index)];
  return index == DC_BRUSH ? Stock().dcBrush : nullptr;
}

PaletteObject* StockPalette() { return Stock().palette; }

// Fonts are registered elsewhere, so this goes from handle to object.
GdiObject* StockFontObject() { return HandleTable::Instance().Find(StockFont(SYSTEM_FONT)); }

}  // namespace gdi

HGDIOBJ GetStockObject(int index) {
  using namespace gdi;
  GdiObject* object = nullptr;
  if (index == DEFAULT_PALETTE) object = StockPalette();
  else if (PenObject* pen = StockPen(index)) object = pen;
  else if (BrushObject* brush = StockBrush(index)) object = brush;
  // An index that is no palette, pen or brush falls through to the fonts, and StockFont's answer
  // is returned as it is.
  return object ? HandleTable::HandleOf(object) : StockFont(index);
}
