/*
 * Holds the process-wide resources the painters share: the skin-painter registry, the indicator
 * image list, the two scroll-bar track patterns, the palette notifier and the measured check-box
 * size. They live in one function-local static reached through Resources(), which
 * InitializePainters fills and FinalizePainters empties through the unit record at the end. The
 * pointer getters hand out borrowed pointers that are null outside that span. Registry lookups go
 * by name, ignoring case, and yield a painter class pointer.
 */
#include "controls/foundation/looks/kx_painter_resources.h"

#include <algorithm>
#include <memory>

#include "controls/foundation/graphics/kx_resource_image_list.h"
#include "controls/foundation/graphics/kx_system_palette.h"
#include "controls/foundation/looks/kx_radio_button_glyphs.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/classic_look/system_bitmaps.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/image_list.h"

#include "KX_ARROWBITMAP.res.inc"
#include "KX_EDITBITMAP.res.inc"
#include "KX_FILTERBITMAP.res.inc"
#include "KX_INSERTBITMAP.res.inc"
#include "KX_MULTIARROWBITMAP.res.inc"
#include "KX_MULTIDOTBITMAP.res.inc"

// Skin-painter registry.

void TkxExtendedStylePainters::AttachListener(IkxSkinPainterListener* Listener) {
  // A listener attached twice is stored once, so it has one place in the list and one detach
  // removes it.
  if (std::find(listeners_.begin(), listeners_.end(), Listener) == listeners_.end()) listeners_.push_back(Listener);
}

void TkxExtendedStylePainters::DetachListener(IkxSkinPainterListener* Listener) {
  std::erase(listeners_, Listener);
}

// Linear search in which the first match wins. After a miss Entry still points at the last entry
// examined, or is null if the registry is empty, so callers must test the index, as
// FindPainterByName does.
Integer TkxExtendedStylePainters::IndexOfName(const std::string& Name, TEntry*& Entry) const {
  Entry = nullptr;
  for (Integer i = 0; i < Count(); ++i) {
    Entry = GetEntry(i);
    if (SameText(Entry->Name, Name)) return i;
  }
  return -1;
}

// Painter is written only on success; after False the caller's value is unchanged.
bool TkxExtendedStylePainters::FindPainterByName(const std::string& Name, TkxLookAndFeelPainterClass& Painter) const {
  TEntry* entry = nullptr;
  if (IndexOfName(Name, entry) < 0) return false;
  Painter = entry->Painter;
  return true;
}

namespace {

struct TPainterResources {
  std::unique_ptr<TkxExtendedStylePainters> registry;
  std::unique_ptr<TImageList> indicators;
  std::unique_ptr<TBitmap> trackPatterns[2];
  std::unique_ptr<TkxSystemPaletteChangedNotifier> notifier;
  TSize checkBoxSize{};
};

TPainterResources& Resources() {
  static TPainterResources resources;
  return resources;
}

constexpr TColor kWhite = 0xFFFFFF;

constexpr const char* kIndicatorNames[] = {"KX_ARROWBITMAP",    "KX_EDITBITMAP",       "KX_INSERTBITMAP",
                                           "KX_MULTIDOTBITMAP", "KX_MULTIARROWBITMAP", "KX_FILTERBITMAP"};

// The checkerboards in the current colours: normal clBtnFace / clBtnHighlight, pressed black /
// cl3DDkShadow, the second colour where x and y differ in parity.
void PaintScrollBarPatterns() {
  // Indexed by pattern, then by the parity of x + y: in pattern 0, pixel (3, 4) sums to 7 and
  // takes clBtnHighlight, while (2, 4) takes clBtnFace. Both bitmaps must already exist. The even
  // side of 8 lets copies tile without a seam.
  static constexpr TColor kColors[2][2] = {{clBtnFace, clBtnHighlight}, {0, cl3DDkShadow}};
  for (Integer p = 0; p < 2; ++p) {
    TCanvas* canvas = Resources().trackPatterns[p]->Canvas();
    for (Integer y = 0; y < 8; ++y)
      for (Integer x = 0; x < 8; ++x) canvas->SetPixels(x, y, kColors[p][(x + y) % 2]);
  }
}

// The primary notifier of the painters: glyphs are rebuilt before any look-and-feel repaints.
class TSystemPaletteChangedNotifier final : public TkxSystemPaletteChangedNotifier {
 public:
  TSystemPaletteChangedNotifier() : TkxSystemPaletteChangedNotifier(true) {}
  void FireChanged() override {
    TkxSystemPaletteChangedNotifier::FireChanged();
    RebuildSharedRadioButtonImageList();
  }
};

void InitializePainters() {
  TPainterResources& r = Resources();
  r.registry = std::make_unique<TkxExtendedStylePainters>();
  LoadIndicatorImages();
  CreateScrollBarPatterns();
  r.notifier = std::make_unique<TSystemPaletteChangedNotifier>();
  r.checkBoxSize = MeasureCheckBoxGlyph();
}

void FinalizePainters() {
  TPainterResources& r = Resources();
  // The notifier goes first, so its FireChanged cannot rebuild the radio glyph list after that
  // list is freed below.
  r.notifier.reset();
  FreeScrollBarPatterns();
  FreeIndicatorImages();
  FreeSharedRadioButtonImageList();
  r.registry.reset();
}

}  // namespace

TkxExtendedStylePainters* GetSkinPainterRegistry() { return Resources().registry.get(); }

// --- Indicator images, track patterns, check-box size ---

TCustomImageList* GetIndicatorImages() { return Resources().indicators.get(); }

void LoadIndicatorImages() { Resources().indicators = LoadResourceImageList(kIndicatorNames, kWhite); }

void FreeIndicatorImages() { Resources().indicators.reset(); }

TBitmap* GetScrollBarTrackPattern(bool Pressed) { return Resources().trackPatterns[Pressed ? 1 : 0].get(); }

void CreateScrollBarPatterns() {
  for (auto& pattern : Resources().trackPatterns) {
    pattern = std::make_unique<TBitmap>();
    pattern->SetPixelFormat(pf32bit);
    pattern->SetSize(8, 8);
  }
  PaintScrollBarPatterns();
}

void RefreshScrollBarPatterns() {
  // Both patterns are created and freed together, so testing the first covers the pair. Existing
  // bitmaps are repainted in place, which keeps pointers from GetScrollBarTrackPattern valid.
  if (!Resources().trackPatterns[0]) return CreateScrollBarPatterns();
  PaintScrollBarPatterns();
}

void FreeScrollBarPatterns() {
  for (auto& pattern : Resources().trackPatterns) pattern.reset();
}

TSize MeasureCheckBoxGlyph() {
  const HBITMAP bitmap = LoadSystemBitmap(OBM_CHECKBOXES);
  if (bitmap == nullptr) return {0, 0};
  BITMAP info{};
  GetObject(bitmap, sizeof(info), &info);
  DeleteObject(bitmap);
  // The system bitmap is a sheet of 4 columns by 3 rows, so a 52 by 39 sheet gives a 13 by 13
  // glyph. GetObject has copied the dimensions into info, so they outlive the deleted handle.
  return {info.bmWidth / 4, info.bmHeight / 3};
}

// Measured once in InitializePainters; zero by zero before that, or if the system bitmap failed to
// load.
TSize GetSystemCheckBoxGlyphSize() { return Resources().checkBoxSize; }

const Unit kxLookAndFeelPaintersUnit = {"kxLookAndFeelPainters", InitializePainters, FinalizePainters};
