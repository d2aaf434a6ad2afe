// Device-context state, selection bookkeeping and the effective clip; see device_context.h.
#include "platform/gdi/device_contexts/device_context.h"

#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/shapes/path_recorder.h"
#include "platform/gdi/objects/palette_object.h"
#include "platform/gdi/objects/pen_object.h"
#include "platform/gdi/objects/brush_object.h"
#include "platform/gdi/objects/stock_objects.h"

namespace gdi {

// Holds a device context's current state, its stack of saved states and the drawable area worked
// out from them. Every state, current or saved, owns one retain on each object it names, so
// selecting, saving, restoring and destroying must keep retains and releases paired. The effective
// clip is computed on demand from the target, the visible region and the clip region, then cached
// until one of them changes.
DeviceCaps& ScreenCaps() {
  static DeviceCaps caps;
  return caps;
}

DeviceContext::DeviceContext(Type type, const DeviceCaps& caps) : type_(type), caps_(caps) { StartState(); }

void DeviceContext::StartState() {
  state_ = DcState{};
  state_.pen = StockPen(BLACK_PEN);
  state_.brush = StockBrush(WHITE_BRUSH);
  state_.palette = StockPalette();
  state_.font = StockFontObject();
  // Only memory contexts hold a bitmap in their state; for the other types the field stays as
  // DcState sets it.
  if (type_ == Type::Memory) state_.bitmap = FindObject<BitmapObject>(StockBitmap());
  // The retain comes last, once every slot is filled, so that it covers all the default objects.
  RetainState(state_);
}

void DeviceContext::Reset() {
  // Must run before the saved list is cleared, because it walks that list to give back the
  // retains.
  ReleaseStates();
  saved_.clear();
  path_.reset();
  drawnOn_ = false;
  SetSurface(nullptr, {}, std::nullopt);
  StartState();
}

DeviceContext::~DeviceContext() {
  ReleaseStates();
  if (surface_) HandleTable::Instance().Release(surface_);
}

void DeviceContext::ReleaseStates() {
  for (const DcState& s : saved_) ReleaseState(s);
  ReleaseState(state_);
}

void DeviceContext::RetainState(const DcState& s) {
  HandleTable& table = HandleTable::Instance();
  table.Retain({s.pen, s.brush, s.font, s.palette});
  // The bitmap is held in this context's name. Save relies on that to retain the bitmap again for
  // the saved copy.
  if (s.bitmap) table.RetainExclusive(s.bitmap, this);
}

void DeviceContext::ReleaseState(const DcState& s) {
  HandleTable::Instance().Release({s.pen, s.brush, s.font, s.palette, s.bitmap});
}

template <class T>
void* DeviceContext::Swap(T*& slot, T* object) {
  T* old = slot;
  void* oldHandle = old ? HandleTable::HandleOf(old) : nullptr;   // before a pending deletion frees it
  // The slot is changed before Reselect, which may free the old object, so the state never points
  // at a freed one.
  slot = object;
  HandleTable::Instance().Reselect(object, old);
  return oldHandle;
}

void* DeviceContext::SelectPen(PenObject* pen) { return Swap(state_.pen, pen); }
void* DeviceContext::SelectBrush(BrushObject* brush) { return Swap(state_.brush, brush); }
void* DeviceContext::SelectFont(GdiObject* font) { return Swap(state_.font, font); }
void* DeviceContext::SelectPalette(PaletteObject* palette) { return Swap(state_.palette, palette); }

void* DeviceContext::SelectBitmap(BitmapObject* bitmap) {
  if (type_ != Type::Memory || !bitmap) return nullptr;
  // Retaining the new bitmap first means that a refusal leaves the old selection in place.
  if (!HandleTable::Instance().RetainExclusive(bitmap, this)) return nullptr;
  BitmapObject* old = state_.bitmap;
  void* oldHandle = old ? HandleTable::HandleOf(old) : nullptr;
  state_.bitmap = bitmap;
  HandleTable::Instance().Release(old);
  // The new bitmap may have another size, and the cached clip depends on it.
  clipValid_ = false;
  return oldHandle;
}

int DeviceContext::Save() {
  // The copy pushed next needs its own retains. The returned level counts from 1.
  RetainState(state_);
  saved_.push_back(state_);
  return int(saved_.size());
}

bool DeviceContext::Restore(int level) {
  const int count = int(saved_.size());
  // Negative levels count back from the newest: with three saved states, -1 is level 3 and -3 is
  // level 1. Both -4 and 0 end up refused.
  if (level < 0) level = count + 1 + level;
  if (level < 1 || level > count) return false;
  // Newer states are dropped, not applied. Restoring level 1 of three releases states 3 and 2,
  // then makes state 1 current and leaves the list empty.
  while (int(saved_.size()) > level) {
    ReleaseState(saved_.back());
    saved_.pop_back();
  }
  ReleaseState(state_);
  state_ = std::move(saved_.back());   // its retains pass to the current state
  saved_.pop_back();
  clipValid_ = false;
  return true;
}

BitmapObject* DeviceContext::Target() const {
  switch (type_) {
    case Type::Memory: return state_.bitmap;
    case Type::Surface: return surface_;
    case Type::Display: return nullptr;
  }
  return nullptr;
}

void DeviceContext::SetSurface(BitmapObject* surface, TPoint origin, std::optional<RegionData> visible) {
  if (surface != surface_) {
    // The new surface is retained before the old one is released. When the surface is unchanged,
    // only the origin and visible region are updated.
    HandleTable::Instance().Retain(surface);
    HandleTable::Instance().Release(surface_);
    surface_ = surface;
  }
  origin_ = origin;
  visible_ = std::move(visible);
  clipValid_ = false;
}

RegionData DeviceContext::VisibleArea() const {
  const BitmapObject* target = Target();
  // Without a target, as in a display context, the device's resolution serves as the bounds.
  const TRect bounds = target ? TRect{0, 0, target->Width(), target->Height()}
                              : TRect{0, 0, caps_.horzRes, caps_.vertRes};
  return visible_ ? visible_->Intersect(bounds) : RegionData(bounds);
}

const RegionData& DeviceContext::EffectiveClip() const {
  // Set on every request, even when the cache answers, so queries such as GetClipBox count too.
  // Reset clears it.
  drawnOn_ = true;
  if (!clipValid_) {
    clipCache_ = VisibleArea();
    // The clip region is in device coordinates and the cache in surface coordinates, so both
    // branches shift it by the origin before intersecting.
    if (state_.clip && state_.clip->Rects().size() == 1) {
      // A rectangular clip (the usual one) is cut out without building a region from it.
      TRect clip = state_.clip->Rects().front();
      OffsetRect(&clip, origin_.X, origin_.Y);
      clipCache_ = clipCache_.Intersect(clip);
    } else if (state_.clip) {
      clipCache_ = clipCache_.Intersect(state_.clip->Offsetted(origin_.X, origin_.Y));
    }
    clipValid_ = true;
  }
  return clipCache_;
}

// Takes ownership of the recorder and destroys the previous one; passing null just drops the path.
void DeviceContext::SetPath(std::unique_ptr<PathRecorder> path) { path_ = std::move(path); }

}  // namespace gdi
