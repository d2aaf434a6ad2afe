// A picture that an editor's settings own (the label's letter fill, the check box's glyph strip):
// made empty on first read, with every change of its pixels reported through Changed; assigning
// null frees it, assigning a bitmap copies it with one report.
#pragma once

#include <functional>
#include <memory>

class TBitmap;

class TkxSettingsGlyph {
 public:
  explicit TkxSettingsGlyph(std::function<void()> AChanged);
  ~TkxSettingsGlyph();
  TkxSettingsGlyph(const TkxSettingsGlyph&) = delete;
  TkxSettingsGlyph& operator=(const TkxSettingsGlyph&) = delete;

  // The picture, made (empty) when there is none.
  TBitmap* Get();
  // Null frees the picture; a bitmap is copied.  Always reports a change.
  void Set(TBitmap* Value);
  // The picture when it exists, else null; never makes one.
  TBitmap* Existing() const { return bitmap_.get(); }
  // The picture exists and has pixels.
  bool HasPixels() const;

 private:
  std::function<void()> changed_;
  std::unique_ptr<TBitmap> bitmap_;
};
