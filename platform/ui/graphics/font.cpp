/*
 * Keeps a font's description in one data record, with the colour and resolution beside it, and
 * makes the font handle from that record. Most setters go through SetDataField, naming the field
 * to change. Size is not stored: it is worked out from Height and the resolution, so the two
 * cannot disagree.
 */
#include "platform/ui/graphics/font.h"

#include "platform/classes/type_info/integer_idents.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/mul_div.h"
#include "platform/ui/graphics/font_handle.h"

PR_PUBLISH(TFont) {
  p.Property("Charset", &TFont::Charset, &TFont::SetCharset).Type(FontCharsetTypeInfo()).NoDefault();
  p.Property("Color", &TFont::Color, &TFont::SetColor).Type(ColorTypeInfo()).NoDefault();
  p.Property("Height", &TFont::Height, &TFont::SetHeight).NoDefault();
  p.Property("Name", &TFont::Name, &TFont::SetName);
  p.Property("Orientation", &TFont::Orientation, &TFont::SetOrientation).Default(0);
  p.Property("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
  // Not streamed, because Height already carries the same information.
  p.Property("Size", &TFont::Size, &TFont::SetSize).Stored(false);
  p.Property("Style", &TFont::Style, &TFont::SetStyle);
}

namespace {

constexpr TIdentMapEntry kCharsets[] = {
    {0, "ANSI_CHARSET"},         {1, "DEFAULT_CHARSET"},     {2, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"},         {128, "SHIFTJIS_CHARSET"},  {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},      {134, "GB2312_CHARSET"},    {136, "CHINESEBIG5_CHARSET"},
    {161, "GREEK_CHARSET"},      {162, "TURKISH_CHARSET"},   {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},     {178, "ARABIC_CHARSET"},    {186, "BALTIC_CHARSET"},
    {204, "RUSSIAN_CHARSET"},    {222, "THAI_CHARSET"},      {238, "EASTEUROPE_CHARSET"},
    {255, "OEM_CHARSET"},
};

bool CharsetToIdent(Integer Charset, std::string& Ident) { return IntToIdent(Charset, Ident, kCharsets); }
bool IdentToCharset(std::string_view Ident, Integer& Charset) { return IdentToInt(Ident, Charset, kCharsets); }

}  // namespace

const TTypeInfo* FontCharsetTypeInfo() {
  static const TTypeInfo* info = [] {
    // The charset names go on a static copy, so other Byte properties keep showing plain numbers.
    static TTypeInfo t = *TypeInfo<Byte>();
    t.Name = "TFontCharset";
    RegisterIntegerConsts(&t, &IdentToCharset, &CharsetToIdent);
    return &t;
  }();
  return info;
}

TFont::TFont() = default;

// Copies the description, colour and point size of another font; a null source or one of another
// class goes to the base class.
void TFont::Assign(TPersistent* Source) {
  auto* font = dynamic_cast<TFont*>(Source);
  if (font == nullptr) return inherited::Assign(Source);
  // The source is read under its own lock alone: holding both would deadlock two threads that
  // assign two fonts to each other.
  font->Lock();
  const TFontData data = font->data_;
  const TColor color = font->color_;
  const Integer ppi = font->pixelsPerInch_;
  // Taken while the source is locked, so it matches the height and resolution read with it. For
  // example, height -16 at 96 per inch is size 12, which becomes height -20 in a font at 120.
  const Integer size = font->Size();
  font->Unlock();
  Lock();
  SetData(data);
  SetColor(color);
  // A font measured at another resolution keeps its point size.
  if (pixelsPerInch_ != ppi) SetSize(size);
  Unlock();
}

void TFont::SetName(const TFontName& Value) {
  // An empty name is ignored and the present one stays.
  if (Value.empty()) return;
  SetDataField(&TFontData::Name, Value);
}

void TFont::SetHeight(Integer Value) {
  SetDataField(&TFontData::Height, Value);
}

// A negative Height gives a positive Size, and a positive Height a negative one: at 96 per inch,
// -16 gives 12 and 20 gives -15.
Integer TFont::Size() const {
  // Rounded to the nearest point, halves away from zero.
  return MulDiv(data_.Height, -72, pixelsPerInch_);
}

void TFont::SetSize(Integer Value) {
  // Rounded to whole pixels: size 10 at 96 per inch is 13.33, so Height becomes -13, which Size()
  // reads back as 10.
  SetHeight(-MulDiv(Value, pixelsPerInch_, 72));
}

void TFont::SetStyle(TFontStyles Value) {
  SetDataField(&TFontData::Style, Value);
}

void TFont::SetPitch(TFontPitch Value) {
  SetDataField(&TFontData::Pitch, Value);
}

void TFont::SetCharset(TFontCharset Value) {
  SetDataField(&TFontData::Charset, Value);
}

void TFont::SetOrientation(Integer Value) {
  SetDataField(&TFontData::Orientation, Value);
}

// The colour is kept outside data_ because the handle does not contain it; TCanvas::CreateFont
// sets it as the context's text colour.
void TFont::SetColor(TColor Value) { Update(color_, Value); }

void* TFont::MakeHandle() { return CreateFontHandle(data_); }
