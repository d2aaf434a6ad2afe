// The painters' shared resources (unit kxLookAndFeelPainters): the skin-painter registry, the six
// indicator images, the two scroll-bar track patterns and the system's check-box glyph size; and
// the unit's start-up and shut-down, which also keep the radio-button glyph cache
// (kx_radio_button_glyphs.h) in step with the system colours.  Interface thread only; nothing
// reports errors.
#pragma once

#include <string>
#include <vector>

#include "controls/foundation/classes/kx_object_list.h"
#include "controls/foundation/looks/kx_painter.h"
#include "platform/core/runtime/units.h"

class TImageList;
class TCustomImageList;

// The skin painters a look-and-feel finds by name.  This system registers none, so every lookup
// fails.
struct IkxSkinPainterListener {
  virtual void SkinPaintersChanged() = 0;

 protected:
  ~IkxSkinPainterListener() = default;
};

class TkxExtendedStylePainters : public TkxObjectList {
 public:
  struct TEntry : TObject {
    std::string Name;
    TkxLookAndFeelPainterClass Painter = nullptr;
  };

  void AttachListener(IkxSkinPainterListener* Listener);
  void DetachListener(IkxSkinPainterListener* Listener);
  // The first entry whose name equals Name ignoring case, or -1; Entry is the one examined last.
  Integer IndexOfName(const std::string& Name, TEntry*& Entry) const;
  bool FindPainterByName(const std::string& Name, TkxLookAndFeelPainterClass& Painter) const;
  TEntry* GetEntry(Integer Index) const { return static_cast<TEntry*>(GetObject(Index)); }

 private:
  std::vector<IkxSkinPainterListener*> listeners_;
};

// The registry; null before the unit starts and after it stops.
TkxExtendedStylePainters* GetSkinPainterRegistry();

// The six 8 x 9 indicator images (arrow, edit, insert, multi-dot, multi-arrow, filter), each
// loaded from the program's bitmap resources with white transparent; null while not loaded.
TCustomImageList* GetIndicatorImages();
void LoadIndicatorImages();
void FreeIndicatorImages();
// The 8 x 8 track patterns: normal clBtnFace/clBtnHighlight, pressed black/cl3DDkShadow, in a
// checkerboard whose (0, 0) is the first colour; null while not created.
TBitmap* GetScrollBarTrackPattern(bool Pressed);
// Creates both patterns in the current colours.
void CreateScrollBarPatterns();
// Paints them again in the current colours, creating them first when missing.
void RefreshScrollBarPatterns();
void FreeScrollBarPatterns();
// (width div 4, height div 3) of OBM_CHECKBOXES.
TSize MeasureCheckBoxGlyph();
// The size MeasureCheckBoxGlyph gave at start-up.
TSize GetSystemCheckBoxGlyphSize();

// Start-up: the registry, the indicator images, the track patterns, the primary palette notifier
// (rebuilds the radio glyphs), the check-box size.  Shut-down frees them and the glyph cache.
extern const Unit kxLookAndFeelPaintersUnit;
