// The system colour table; see sys_colors.h.
#include "platform/gdi/classic_look/sys_colors.h"

#include <array>
#include <atomic>
#include <memory>

#include "platform/gdi/objects/brush_object.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/handle_table.h"

namespace gdi {
namespace {

// Keeps the current system colours and one solid brush for each of them in a single table, filled
// from the values below on first use. A change stores the new colour and recolours the existing
// brush object, so the pointers in the table stay fixed once the constructor has run. Index
// lookups are checked against the table's range before they reach it.
constexpr std::array<COLORREF, kSysColorCount> kClassic = {
    RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(10, 36, 106),
    RGB(212, 208, 200)};

// The colours are atomic so that a read during a change gets either the old or the new value
// whole. The brush pointers need no such care because only the constructor writes them.
struct Table {
  std::array<std::atomic<COLORREF>, kSysColorCount> colors;
  std::array<BrushObject*, kSysColorCount> brushes{};
  Table() {
    for (int i = 0; i < kSysColorCount; ++i) {
      colors[std::size_t(i)].store(kClassic[std::size_t(i)]);
      auto brush = std::make_unique<BrushObject>(BS_SOLID, kClassic[std::size_t(i)], 0);
      brush->MarkStock();
      // The raw pointer is taken before the move, because after it the handle table owns the brush
      // and the local pointer is empty.
      brushes[std::size_t(i)] = brush.get();
      HandleTable::Instance().Add(std::move(brush));
    }
  }
};

Table& SysTable() {
  static Table* table = new Table;   // brushes must outlive every static destructor
  return *table;
}

bool InRange(int index) { return index >= 0 && index < kSysColorCount; }

}  // namespace

void ChangeSysColors(int count, const int* indexes, const COLORREF* values) {
  Table& t = SysTable();
  for (int i = 0; i < count; ++i) {
    const int k = indexes[i];
    // A bad index drops only its own entry; the rest of the batch is still applied.
    if (!InRange(k)) continue;
    // The mask clears the top byte, so 0x02123456 is stored as 0x00123456, and the brush gets the
    // same masked value.
    t.colors[std::size_t(k)].store(values[i] & 0x00FFFFFF);
    t.brushes[std::size_t(k)]->SetColor(values[i] & 0x00FFFFFF);
  }
}

void ResetSysColors() {
  int indexes[kSysColorCount];
  for (int i = 0; i < kSysColorCount; ++i) indexes[i] = i;
  // Going through ChangeSysColors recolours the brushes along with the table.
  ChangeSysColors(kSysColorCount, indexes, kClassic.data());
}

BrushObject* BrushOrSysColor(HBRUSH brush) {
  const auto value = reinterpret_cast<std::uintptr_t>(brush);
  // The value 1 means entry 0 and 31 means entry 30. Zero and anything above 31 is looked up as a
  // real handle.
  if (value >= 1 && value <= std::uintptr_t(kSysColorCount)) return SysTable().brushes[value - 1];
  return FindObject<BrushObject>(brush);
}

}  // namespace gdi

DWORD GetSysColor(int index) {
  return gdi::InRange(index) ? gdi::SysTable().colors[std::size_t(index)].load() : 0;
}

HBRUSH GetSysColorBrush(int index) {
  return gdi::InRange(index) ? static_cast<HBRUSH>(gdi::HandleTable::HandleOf(gdi::SysTable().brushes[std::size_t(index)]))
                             : nullptr;
}
