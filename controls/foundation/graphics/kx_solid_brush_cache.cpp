// Invariants: positions 0 .. depth - 1 of the three arrays hold the cached colours in ascending
// order (as unsigned numbers, no colour twice), their brushes and their use counts.
#include "controls/foundation/graphics/kx_solid_brush_cache.h"

#include <algorithm>
#include <memory>

#include "controls/foundation/classes/kx_exit_safe_owner.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/classic_look/sys_colors.h"

namespace {

constexpr Cardinal kFirstSystemColor = 0xFF000000u, kLastSystemColor = 0xFF00001Eu;
constexpr Integer kSharedCacheDepth = 128;

std::vector<HBRUSH> systemBrushes;
// Never freed at exit (the unit's finalisation frees it): the cache's palette notifier destroys a
// window, and at exit the platform's window statics may already be gone.
std::unique_ptr<TkxSolidBrushCache>& SharedCache() { return ExitSafeOwner<TkxSolidBrushCache>(); }

// The brushes come from GetSysColorBrush and belong to the system, so this table only lends them
// out. The index is the low part of the colour: 0xFF000005 reads entry 5.
void BuildSystemBrushTable() {
  systemBrushes.resize(kSysColorCount);
  for (int i = 0; i < kSysColorCount; ++i) systemBrushes[std::size_t(i)] = GetSysColorBrush(i);
}

// Forgets the handles without deleting them, because they are the system's.
void FreeSystemBrushTable() { systemBrushes.clear(); }

}  // namespace

TkxSolidBrushCache::TkxSolidBrushCache(Integer AMaxDepth)
    : colors_(std::size_t(AMaxDepth)),
      brushes_(std::size_t(AMaxDepth)),
      useCounts_(std::size_t(AMaxDepth)),
      maxDepth_(AMaxDepth),
      paletteNotifier_(std::make_unique<TkxSystemPaletteChangedNotifier>(true)) {
  paletteNotifier_->OnSystemPaletteChanged = [this] { Clear(); };
}

// The notifier's callback captures this cache, so it goes first and no colour change can call
// Clear on a cache being destroyed. The class name on Clear marks that no descendant's override
// runs from here.
TkxSolidBrushCache::~TkxSolidBrushCache() {
  paletteNotifier_.reset();
  TkxSolidBrushCache::Clear();
}

HBRUSH TkxSolidBrushCache::GetBrush(TColor AColor) {
  const Cardinal color = Cardinal(AColor);
  // Until start-up has filled the table, a system colour falls through and is cached like an
  // ordinary one.
  if (!systemBrushes.empty() && color >= kFirstSystemColor && color <= kLastSystemColor)
    return systemBrushes[color - kFirstSystemColor];
  Integer position;
  if (FindColor(AColor, position)) {
    // Only repeat requests are counted: a colour asked for three times has a count of 2.
    ++useCounts_[std::size_t(position)];
    return brushes_[std::size_t(position)];
  }
  // After a miss, position is where the colour belongs in the order. The brush stays valid until
  // an eviction or Clear deletes it.
  return InsertBrush(position, AColor);
}

void TkxSolidBrushCache::Clear() {
  for (Integer i = 0; i < depth_; ++i) DeleteObject(brushes_[std::size_t(i)]);
  depth_ = 0;
}

bool TkxSolidBrushCache::FindColor(TColor AColor, Integer& APosition) const {
  const auto end = colors_.begin() + depth_;
  const auto found = std::lower_bound(colors_.begin(), end, Cardinal(AColor));
  APosition = Integer(found - colors_.begin());
  return found != end && *found == Cardinal(AColor);
}

// Needs at least one entry; InsertBrush calls it only when the cache is full and its limit is
// above zero.
Integer TkxSolidBrushCache::FindVictim() const {
  const auto end = useCounts_.begin() + depth_;
  return Integer(std::min_element(useCounts_.begin(), end) - useCounts_.begin());
}

void TkxSolidBrushCache::DeleteEntry(Integer APosition) {
  // The brush is deleted before the moves below overwrite its handle.
  DeleteObject(brushes_[std::size_t(APosition)]);
  const auto from = std::size_t(APosition) + 1, to = std::size_t(depth_);
  std::move(colors_.begin() + from, colors_.begin() + to, colors_.begin() + APosition);
  std::move(brushes_.begin() + from, brushes_.begin() + to, brushes_.begin() + APosition);
  std::move(useCounts_.begin() + from, useCounts_.begin() + to, useCounts_.begin() + APosition);
  --depth_;
}

// APosition must come from FindColor for the same colour with no change in between, or the order
// the binary search relies on is lost.
HBRUSH TkxSolidBrushCache::InsertBrush(Integer APosition, TColor AColor) {
  if (depth_ >= maxDepth_) {
    if (maxDepth_ <= 0) return nullptr;
    const Integer victim = FindVictim();
    DeleteEntry(victim);
    // Removing an entry below the target moves the target down. With 10, 20, 30 in a full cache of
    // three, 25 belongs at 2; evicting 10 makes that 1, giving 20, 25, 30.
    if (victim < APosition) --APosition;
  }
  const auto at = std::size_t(APosition), end = std::size_t(depth_);
  // Depth is below the limit by now, so the slot at end exists. Copying runs from the back so that
  // no entry is overwritten before it has moved.
  std::move_backward(colors_.begin() + at, colors_.begin() + end, colors_.begin() + end + 1);
  std::move_backward(brushes_.begin() + at, brushes_.begin() + end, brushes_.begin() + end + 1);
  std::move_backward(useCounts_.begin() + at, useCounts_.begin() + end, useCounts_.begin() + end + 1);
  colors_[at] = Cardinal(AColor);
  brushes_[at] = CreateSolidBrush(ColorToRGB(AColor));
  useCounts_[at] = 0;
  ++depth_;
  return brushes_[at];
}

HBRUSH GetCachedSolidBrush(TColor AColor) {
  if (!SharedCache()) SharedCache() = std::make_unique<TkxSolidBrushCache>(kSharedCacheDepth);
  return SharedCache()->GetBrush(AColor);
}
HBRUSH GetCachedSolidBrushForCanvas(TCanvas*, TColor AColor) { return GetCachedSolidBrush(AColor); }
HBRUSH GetCachedSolidBrushForkxCanvas(TkxCanvas*, TColor AColor) { return GetCachedSolidBrush(AColor); }

const Unit kxEditPaintUtilsUnit = {"kxEditPaintUtils",
                                   [] {
                                     BuildSystemBrushTable();
                                     // GetCachedSolidBrush may have made a cache before start-up;
                                     // it is dropped with any system colours it held as ordinary
                                     // entries.
                                     SharedCache().reset();
                                     SharedCache() = std::make_unique<TkxSolidBrushCache>(kSharedCacheDepth);
                                   },
                                   [] {
                                     SharedCache().reset();
                                     FreeSystemBrushTable();
                                   }};
