/*
 * Lays a set of optional font changes over a base font, either a TFont or a LOGFONT. Each setting
 * has a neutral value that leaves the base alone, so a fresh object changes nothing. Apply and
 * ApplyToLogFont follow the same rules and should be changed together; CreateAdjustedFont uses the
 * latter to derive a new font handle from an existing one.
 */
#include "toolbar/themed_bars/rp_tbt_font_settings.h"

#include <algorithm>
#include <cstring>

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/ui/graphics/font.h"


// The defaults given here repeat the initial values of the fields, so the two belong together.
PR_PUBLISH(TFontSettings) {
  p.Property("Bold", &TFontSettings::Bold, &TFontSettings::SetBold).Default(tsDefault);
  p.Property("Italic", &TFontSettings::Italic, &TFontSettings::SetItalic).Default(tsDefault);
  p.Property("Underline", &TFontSettings::Underline, &TFontSettings::SetUnderline).Default(tsDefault);
  p.Property("StrikeOut", &TFontSettings::StrikeOut, &TFontSettings::SetStrikeOut).Default(tsDefault);
  p.Property("Size", &TFontSettings::Size, &TFontSettings::SetSize).Default(100);
  p.Property("Color", &TFontSettings::Color, &TFontSettings::SetColor).Type(ColorTypeInfo()).Default(clNone);
  p.Property("Name", &TFontSettings::Name, &TFontSettings::SetName);
}

namespace {

// Percentages are rounded half up: (Value x Percent + 50) div 100.
LONG ScaledByPercent(LONG Value, TFontSize Percent) { return (Value * Percent + 50) / 100; }

void ApplyStyle(TFontStyles& Styles, TFontStyle Style, TTriState State) {
  if (State == tsTrue) Styles.Include(Style);
  else if (State == tsFalse) Styles.Exclude(Style);
}

void ApplyFlag(BYTE& Flag, TTriState State) {
  // The LOGFONT flags are bytes, so the state is written as 1 or 0; tsDefault keeps the base
  // font's byte.
  if (State != tsDefault) Flag = State == tsTrue ? 1 : 0;
}

}  // namespace

bool TFontSettings::SameAs(const TFontSettings& Other) const {
  // Must cover every setting: Assign skips the copy when this holds, so a field missing here could
  // fail to be copied.
  return bold_ == Other.bold_ && italic_ == Other.italic_ && underline_ == Other.underline_ &&
         strikeOut_ == Other.strikeOut_ && size_ == Other.size_ && color_ == Other.color_ && name_ == Other.name_;
}

void TFontSettings::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TFontSettings*>(Source);
  // AssignError raises and does not come back, so source is valid below.
  if (source == nullptr) AssignError(Source);
  if (SameAs(*source)) return;
  // The fields are written directly, as the setters would call OnChange for each value that
  // differs.
  bold_ = source->bold_;
  italic_ = source->italic_;
  underline_ = source->underline_;
  strikeOut_ = source->strikeOut_;
  size_ = source->size_;
  color_ = source->color_;
  name_ = source->name_;
  Changed();
}

void TFontSettings::Apply(TFont* Font) const {
  // Scales the size the font has now: 9 at 110 percent gives (990 + 50) / 100 = 10. Repeated calls
  // add up, 10 at 150 percent becoming 15 and then 23, so start from a fresh copy of the base
  // font.
  if (size_ != 100) Font->SetSize(ScaledByPercent(Font->Size(), size_));
  if (color_ != clNone) Font->SetColor(color_);
  if (!name_.empty()) Font->SetName(name_);
  TFontStyles styles = Font->Style();
  ApplyStyle(styles, fsBold, bold_);
  ApplyStyle(styles, fsItalic, italic_);
  ApplyStyle(styles, fsUnderline, underline_);
  ApplyStyle(styles, fsStrikeOut, strikeOut_);
  // Collected in a local first, so the font's style is set at most once.
  if (styles != Font->Style()) Font->SetStyle(styles);
}

void TFontSettings::ApplyToLogFont(LOGFONTA& LogFont, TColor& TextColor) const {
  if (size_ != 100) LogFont.lfHeight = ScaledByPercent(LogFont.lfHeight, size_);
  if (color_ != clNone) TextColor = color_;
  if (!name_.empty()) {
    const size_t n = std::min(name_.size(), sizeof(LogFont.lfFaceName) - 1);
    std::memcpy(LogFont.lfFaceName, name_.data(), n);
    // The terminator is needed because a longer old face name may still fill the rest of the
    // array.
    LogFont.lfFaceName[n] = '\0';
  }
  // tsDefault keeps any other weight of the base font, such as 600.
  if (bold_ != tsDefault) LogFont.lfWeight = bold_ == tsTrue ? 700 : 400;
  ApplyFlag(LogFont.lfItalic, italic_);
  ApplyFlag(LogFont.lfUnderline, underline_);
  ApplyFlag(LogFont.lfStrikeOut, strikeOut_);
}

HFONT CreateAdjustedFont(const TFontSettings& Settings, HFONT FontHandle, TColor& TextColor) {
  // FontHandle is only read and stays with its owner.
  LOGFONTA logFont{};
  GetObjectA(FontHandle, sizeof(logFont), &logFont);
  Settings.ApplyToLogFont(logFont, TextColor);
  return CreateFontIndirectA(&logFont);
}
