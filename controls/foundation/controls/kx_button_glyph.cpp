/*
 * Draws a push button's glyph and caption: Draw gets positions from LayoutGlyphAndText, then
 * paints the glyph and the caption. A state's picture is rendered on first need:
 * GetStateImageIndex calls RenderImage, which stores picture and mask in a slot of a TkxGlyphList
 * from the shared glyphCache. A changed source runs the other way, from TkxImageInfo to
 * GlyphChanged, which hands the slots back and raises OnChange. A glyph's slots must be released
 * before its list can go, so list_ and indices_ are reset together.
 */
#include "controls/foundation/controls/kx_button_glyph.h"

#include <algorithm>

#include "controls/foundation/graphics/kx_bitmap.h"
#include "controls/foundation/graphics/kx_glyph.h"
#include "controls/foundation/graphics/kx_graphics_routines.h"
#include "controls/foundation/graphics/kx_text_flags.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/icons/image_list.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/ui/graphics/font.h"

PR_IMPLEMENT_CLASS(TkxGlyphList)

namespace {

std::unique_ptr<TkxGlyphCache> glyphCache;

TkxGlyphCache* GlyphCache() {
  if (glyphCache == nullptr) glyphCache = std::make_unique<TkxGlyphCache>();
  return glyphCache.get();
}

enum GlyphKind : Integer { kUp = 0, kDisabled = 1, kDown = 2 };

}  // namespace

TkxGlyphCache* ExistingGlyphCache() { return glyphCache.get(); }

// --- TkxGlyphList ---

Integer TkxGlyphList::AllocateIndex(TBitmap* Image, TBitmap* Mask) {
  // A freed slot is reused before the list grows: with slots 0 and 2 in use, the answer is 1. The
  // slot comes back still marked free; AddGlyph marks it.
  const auto free = std::find(used_.begin(), used_.end(), false);
  if (free != used_.end()) return Integer(free - used_.begin());
  const Integer index = AddImage(Image, Mask);
  if (index >= Integer(used_.size())) used_.resize(std::size_t(index) + 1, false);
  return index;
}

Integer TkxGlyphList::AddGlyph(TBitmap* Image, TBitmap* Mask) {
  const Integer index = AllocateIndex(Image, Mask);
  // A reused slot still holds the picture of its former owner, since ReleaseIndex leaves the image
  // in place; this call overwrites it.
  ReplaceImageListImage(this, index, Image, Mask);
  used_[std::size_t(index)] = true;
  ++usedCount_;
  return index;
}

void TkxGlyphList::DoDraw(Integer Index, TCanvas* Canvas, Integer X, Integer Y, UINT Style, bool Enabled) {
  if (!Enabled) return TkxImageList::DoDraw(Index, Canvas, X, Y, Style, Enabled);
  ImageList_Draw(Handle(), Index, Canvas->Handle(), X, Y, ILD_TRANSPARENT);
}

void TkxGlyphList::ReleaseIndex(Integer Index) {
  // An index out of range or already free is ignored, so usedCount_ cannot drop twice for one slot
  // and free a list that others still draw from.
  if (Index < 0 || Index >= Integer(used_.size()) || !used_[std::size_t(Index)]) return;
  used_[std::size_t(Index)] = false;
  --usedCount_;
}

// --- TkxGlyphCache ---

TkxGlyphCache::~TkxGlyphCache() = default;

TkxGlyphList* TkxGlyphCache::GetList(Integer AWidth, Integer AHeight) {
  for (auto it = lists_.rbegin(); it != lists_.rend(); ++it)
    if ((*it)->Width() == AWidth && (*it)->Height() == AHeight) return it->get();
  auto list = std::make_unique<TkxGlyphList>(nullptr);
  list->SetSize(AWidth, AHeight);
  lists_.push_back(std::move(list));
  return lists_.back().get();
}

void TkxGlyphCache::ReleaseList(TkxGlyphList* List) {
  // While another glyph still holds a slot, the list stays. Otherwise List is destroyed here, and
  // the caller must drop its pointer.
  if (List == nullptr || List->UsedCount() != 0) return;
  std::erase_if(lists_, [List](const std::unique_ptr<TkxGlyphList>& l) { return l.get() == List; });
}

// --- TkxImageInfo ---

TkxImageInfo::TkxImageInfo(TkxButtonGlyph* AGlyph) : owner_(AGlyph), glyph_(std::make_unique<TBitmap>()) {
  glyph_->OnChange = [this](TObject*) { owner_->GlyphChanged(); };
}

TkxImageInfo::~TkxImageInfo() = default;

bool TkxImageInfo::HasGlyph() const { return !glyph_->Empty(); }

bool TkxImageInfo::HasImage() const {
  return HasGlyph() || (images_ != nullptr && imageIndex_ >= 0 && imageIndex_ < images_->Count());
}

void TkxImageInfo::SetImages(TCustomImageList* Value) {
  if (images_ == Value) return;
  images_ = Value;
  if (imageIndex_ != -1) ImageListPartChanged();
}

void TkxImageInfo::SetImageIndex(Integer Value) {
  if (imageIndex_ == Value) return;
  imageIndex_ = Value;
  if (images_ != nullptr) ImageListPartChanged();
}

void TkxImageInfo::ImageListPartChanged() {
  if (!HasGlyph()) owner_->GlyphChanged();
}

// --- TkxButtonGlyph ---

TkxButtonGlyph::TkxButtonGlyph() : imageInfo_(std::make_unique<TkxImageInfo>(this)) { GlyphCache(); }

TkxButtonGlyph::~TkxButtonGlyph() {
  // Slots go back first, while list_ still points to a live list; that can empty the cache, which
  // the last line then tests.
  ReleaseCachedImages();
  imageInfo_.reset();
  if (glyphCache != nullptr && glyphCache->ListCount() == 0) glyphCache.reset();
}

void TkxButtonGlyph::SetGlyph(TBitmap* Value) {
  imageInfo_->Glyph()->Assign(Value);
  const Integer w = Glyph()->Width(), h = Glyph()->Height();
  // 64 by 16 gives 4 columns; 80 by 16 would give 5 and 40 by 16 is not a whole multiple, so both
  // fall back to 1. Testing h first avoids a division by zero.
  SetNumGlyphs(h > 0 && w % h == 0 && w / h < 5 ? w / h : 1);
}

void TkxButtonGlyph::SetNumGlyphs(Integer Value) {
  const Integer count = Value < 2 ? 1 : Value > 3 ? 4 : Value;
  if (count == numGlyphs_) return;
  numGlyphs_ = count;
  GlyphChanged();
}

TSize TkxButtonGlyph::GetGlyphSize() const {
  // Integer division: a strip 50 wide with 4 columns gives 12 per column, and the last 2 pixels
  // are never copied.
  if (imageInfo_->HasGlyph()) return {Glyph()->Width() / numGlyphs_, Glyph()->Height()};
  if (imageInfo_->HasImage()) return {imageInfo_->Images()->Width(), imageInfo_->Images()->Height()};
  return {0, 0};
}

TRect TkxButtonGlyph::GetTextMargins(TButtonLayout) const {
  return imageInfo_->HasImage() ? TRect{0, 0, 0, 0} : TRect{1, 0, 2, 0};
}

void TkxButtonGlyph::GlyphChanged() {
  // RenderImage touches the source bitmap's canvas, which fires its OnChange. Without this test,
  // rendering one kind would release the slots of the kinds already rendered and report a change
  // in the middle of a draw.
  if (rendering_) return;
  ReleaseCachedImages();
  OnChange(nullptr);
}

void TkxButtonGlyph::ReleaseCachedImages() {
  if (list_ == nullptr) return;
  for (Integer& index : indices_) {
    if (index != -1) list_->ReleaseIndex(index);
    index = -1;
  }
  // ReleaseList may destroy the list, so list_ is cleared right after. With the indices at -1, the
  // next draw renders afresh.
  if (glyphCache != nullptr) glyphCache->ReleaseList(list_);
  list_ = nullptr;
}

Integer TkxButtonGlyph::GlyphKindOf(TkxButtonState State, Integer NumGlyphs) {
  switch (State) {
    case kxbsDisabled: return kDisabled;
    case kxbsPressed: return NumGlyphs < 3 ? kUp : kDown;
    default: return kUp;
  }
}

Integer TkxButtonGlyph::GetStateImageIndex(TkxButtonState State) {
  const Integer kind = GlyphKindOf(State, numGlyphs_);
  if (indices_[std::size_t(kind)] == -1 && imageInfo_->HasImage()) RenderImage(kind);
  return indices_[std::size_t(kind)];
}

// The kind's image and its mask (white where transparent) go to the cache's list of the size.
void TkxButtonGlyph::RenderImage(Integer Kind) {
  rendering_ = true;
  // Clears the flag on every way out, an exception included; left set, it would make GlyphChanged
  // ignore real changes.
  const ScopeExit done([&] { rendering_ = false; });
  const TSize size = GetGlyphSize();
  const TRect r{0, 0, size.cx, size.cy};
  const std::unique_ptr<TkxCustomBitmap> image = TkxCustomBitmap::CreateSize(size.cx, size.cy);
  TBitmap mask;
  mask.SetMonochrome(true);
  mask.SetSize(size.cx, size.cy);
  TkxImageInfo& info = *imageInfo_;
  if (info.HasGlyph()) {
    TBitmap* glyph = info.Glyph();
    const TColor transparent = glyph->TransparentColor();
    if (Kind == kDisabled && numGlyphs_ == 1) {
      // The canvas is first filled with the transparent colour, so pixels the disabled drawing
      // leaves alone end up masked out.
      image->Canvas()->Brush()->SetColor(transparent);
      image->Canvas()->FillRect(r);
      DrawGlyph(image->Canvas()->Handle(), r, r, glyph, nullptr, -1, gdmDisabled, false, nullptr, transparent, false);
    } else {
      const Integer column = Kind < numGlyphs_ ? Kind : 0;
      image->Canvas()->CopyRect(r, glyph->Canvas(), {column * size.cx, 0, (column + 1) * size.cx, size.cy});
    }
    image->SetTransparentColor(transparent);
    MakeGlyphMask(image.get(), &mask);
    glyph->Dormant();
  } else if (Kind == kDisabled) {
    // An image from a list brings no transparent colour of its own here, so clFuchsia serves as
    // the key for the untouched background.
    image->Canvas()->Brush()->SetColor(clFuchsia);
    image->Canvas()->FillRect(r);
    DrawGlyph(image->Canvas()->Handle(), r, r, nullptr, info.Images(), info.ImageIndex(), gdmDisabled, false, nullptr,
              clNone, false);
    image->SetTransparentColor(clFuchsia);
    MakeGlyphMask(image.get(), &mask);
  } else {
    TkxImageList::GetImageInfo(info.Images()->Handle(), info.ImageIndex(), &mask, image.get());
  }
  if (list_ == nullptr) list_ = GlyphCache()->GetList(size.cx, size.cy);
  indices_[std::size_t(Kind)] = list_->AddGlyph(image.get(), &mask);
}

TRect TkxButtonGlyph::MeasureCaption(TCanvas* Canvas, const std::string& Caption, const TRect& Start,
                                     UINT Flags) const {
  const TFontData& font = Canvas->Font()->Data();
  const CaptionExtent* kept = captionExtent_ ? &*captionExtent_ : nullptr;
  // The key covers the caption, font, start rectangle and flags. Another input that can alter the
  // extent has to join this test, or a stale size would be returned.
  if (kept != nullptr && kept->flags == Flags && kept->start == Start && kept->caption == Caption && kept->font == font)
    return kept->extent;
  TRect extent = Start;
  DrawTextString(Canvas->Handle(), Caption, extent, -1, Flags);
  captionExtent_ = CaptionExtent{Caption, font, Start, Flags, extent};
  return extent;
}

TkxGlyphLayout TkxButtonGlyph::LayoutGlyphAndText(TCanvas* Canvas, const TRect& Client, TPoint Offset,
                                                  const std::string& Caption, TButtonLayout Layout, Integer Margin,
                                                  Integer Spacing, UINT BiDiFlags, bool WordWrap) const {
  if ((BiDiFlags & DT_RIGHT) != 0) {
    if (Layout == blGlyphLeft) {
      Layout = blGlyphRight;
    } else if (Layout == blGlyphRight) {
      Layout = blGlyphLeft;
    }
  }
  TkxGlyphLayout result{};
  TPoint text{0, 0};
  if (!Caption.empty()) {
    const TRect margins = GetTextMargins(Layout);
    // The height starts at 0 because DT_CALCRECT fills it in. For a client 100 wide without an
    // image, the margins leave x from 1 to 98 for the text.
    result.TextRect = {0, 0, Client.Width(), 0};
    ShrinkRectBySides(result.TextRect, margins);
    UINT flags = DT_CALCRECT | BiDiFlags;
    if (UsesWordBreak(WordWrap)) flags |= DT_WORDBREAK;
    result.TextRect = MeasureCaption(Canvas, Caption, result.TextRect, flags);
    text = {result.TextRect.Width() + margins.Left + margins.Right,
            result.TextRect.Height() + margins.Top + margins.Bottom};
  }
  const TPoint client{Client.Width(), Client.Height()};
  const TSize glyphSize = GetGlyphSize();
  const TPoint glyph{glyphSize.cx, glyphSize.cy};
  const bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
  TPoint glyphPos{}, textPos{};
  if (horizontal) {
    glyphPos.Y = (client.Y - glyph.Y) / 2;
    textPos.Y = (client.Y - text.Y - 1) / 2;
  } else {
    glyphPos.X = (client.X - glyph.X) / 2;
    textPos.X = (client.X - text.X) / 2;
  }
  // With one part absent, Spacing drops to 0 even if it was -1. A lone glyph 16 wide in 100 with
  // Margin -1 is then centred at 42 rather than placed by thirds.
  if (text.X == 0 || glyph.X == 0) Spacing = 0;
  // Along the layout's axis.
  const Integer room = horizontal ? client.X : client.Y;
  const Integer glyphLength = horizontal ? glyph.X : glyph.Y;
  const Integer textLength = horizontal ? text.X : text.Y;
  Integer total = glyphLength + textLength;
  if (Spacing != -1) total += Spacing;
  // -1 asks for an automatic value. Take room 100, glyph 16 and text 40: both at -1 give (100 -
  // 56) / 3 = 14 for margin and spacing; Margin -1 with Spacing 4 gives a margin of 20; Spacing -1
  // with Margin 4 gives a spacing of 20.
  if (Margin == -1 && Spacing == -1) {
    Margin = (room - total) / 3;
    Spacing = Margin;
  } else if (Margin == -1) {
    Margin = (room - total) / 2;
  } else if (Spacing == -1) {
    Spacing = ((room - (Margin + glyphLength)) - textLength) / 2;
  }
  switch (Layout) {
    case blGlyphLeft:
      glyphPos.X = Margin;
      textPos.X = Margin + glyph.X + Spacing;
      break;
    case blGlyphRight:
      glyphPos.X = client.X - Margin - glyph.X;
      textPos.X = glyphPos.X - Spacing - text.X;
      break;
    case blGlyphTop:
      glyphPos.Y = Margin;
      textPos.Y = Margin + glyph.Y + Spacing;
      break;
    case blGlyphBottom:
      glyphPos.Y = client.Y - Margin - glyph.Y;
      textPos.Y = glyphPos.Y - Spacing - text.Y;
      break;
  }
  result.GlyphPos = {glyphPos.X + Client.Left + Offset.X, glyphPos.Y + Client.Top + Offset.Y};
  // TextRect still starts at the left and top margins, so moving it by the position of the padded
  // box sets the text inside those margins.
  OffsetRect(&result.TextRect, Client.Left + textPos.X + Offset.X, Client.Top + textPos.Y + Offset.Y);
  return result;
}

void TkxButtonGlyph::Draw(TCanvas* Canvas, const TRect& Client, TPoint Offset, const std::string& Caption,
                          TButtonLayout Layout, Integer Margin, Integer Spacing, TkxButtonState State, UINT BiDiFlags,
                          bool WordWrap) {
  const TkxGlyphLayout layout =
      LayoutGlyphAndText(Canvas, Client, Offset, Caption, Layout, Margin, Spacing, BiDiFlags, WordWrap);
  PaintGlyphImage(Canvas, layout.GlyphPos, State);
  UINT flags = BiDiFlags | DT_CENTER | DT_VCENTER;
  // Must match the flag used for measuring, or the text would wrap differently from the rectangle
  // computed for it.
  if (UsesWordBreak(WordWrap)) flags |= DT_WORDBREAK;
  PaintCaption(Canvas, Caption, layout.TextRect, State, flags);
}

void TkxButtonGlyph::PaintGlyphImage(TCanvas* Canvas, TPoint P, TkxButtonState State) {
  if (!imageInfo_->HasImage()) return;
  // The index is asked for first because that call may render the image and set list_. The draw
  // passes true even for a disabled button: the disabled look is already in the slot.
  const Integer index = GetStateImageIndex(State);
  if (list_ != nullptr && index >= 0) list_->Draw(Canvas, P.X, P.Y, index, true);
}

void TkxButtonGlyph::PaintCaption(TCanvas* Canvas, const std::string& Caption, TRect R, TkxButtonState State,
                                  UINT Flags) {
  if (Caption.empty()) return;
  const TBrushStyle brushStyle = Canvas->Brush()->Style();
  Canvas->Brush()->SetStyle(bsClear);
  if (State == kxbsDisabled) {
    // A disabled caption is drawn twice: a clBtnHighlight copy one pixel right and down, then the
    // normal colour over it, which gives the etched look.
    const TColor color = Canvas->Font()->Color();
    TRect shadow = R;
    OffsetRect(&shadow, 1, 1);
    Canvas->Font()->SetColor(clBtnHighlight);
    DrawTextString(Canvas->Handle(), Caption, shadow, -1, Flags);
    Canvas->Font()->SetColor(color);
  }
  DrawTextString(Canvas->Handle(), Caption, R, -1, Flags);
  Canvas->Brush()->SetStyle(brushStyle);
}
