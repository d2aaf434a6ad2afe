/*
 * Keeps an optional bitmap that is made on demand and passes its pixel changes and replacements to
 * one callback, which is called unchecked and so must not be empty.
 */
#include "controls/edit_controls/kx_settings_glyph.h"

#include <utility>

#include "platform/ui/pictures/bitmap.h"

TkxSettingsGlyph::TkxSettingsGlyph(std::function<void()> AChanged) : changed_(std::move(AChanged)) {}

TkxSettingsGlyph::~TkxSettingsGlyph() = default;

TBitmap* TkxSettingsGlyph::Get() {
  if (bitmap_ == nullptr) {
    bitmap_ = std::make_unique<TBitmap>();
    bitmap_->OnChange = [this](TObject*) { changed_(); };
  }
  return bitmap_.get();
}

void TkxSettingsGlyph::Set(TBitmap* Value) {
  if (Value == nullptr) {
    bitmap_.reset();
  } else {
    TBitmap* bitmap = Get();
    // Assign may fire OnChange itself, so it runs with no handler.
    bitmap->OnChange = nullptr;   // one report for the copy, below
    bitmap->Assign(Value);
    bitmap->OnChange = [this](TObject*) { changed_(); };
  }
  changed_();
}

bool TkxSettingsGlyph::HasPixels() const { return bitmap_ != nullptr && !bitmap_->Empty(); }
