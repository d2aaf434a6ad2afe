// Font adjustments a themed item lays over the font its view gives it: each style is added, removed
// or left alone, the size is a percentage of the base size (100 = unchanged), and a colour or face
// other than "none" / empty replaces the base one.  Writers store a value only when it differs and
// then call OnChange once.
#pragma once

#include <cstdint>
#include <string>

#include "platform/classes/components/event.h"
#include "platform/classes/components/persistent.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/gdi/fonts/font_types.h"
#include "platform/ui/graphics/colors.h"

class TFont;

PR_ENUM(TTriState, tsDefault, tsTrue, tsFalse)
using TFontSize = std::int16_t;

class TFontSettings : public TPersistent {
  PR_CLASS(TFontSettings, TPersistent)

 public:
  TFontSettings() = default;
  // Copies all seven values and calls OnChange once, unless they are all equal already.  A
  // missing source or one of another class raises the class library's assignment error.
  void Assign(TPersistent* Source) override;
  // Size is applied as (size x Size + 50) div 100 points, then colour, face and styles.
  void Apply(TFont* Font) const;
  // The same on a LOGFONT: height scaled, face cut to 31 characters, weight 700 / 400.
  void ApplyToLogFont(LOGFONTA& LogFont, TColor& TextColor) const;

  TTriState Bold() const { return bold_; }
  void SetBold(TTriState Value) { Store(bold_, Value); }
  TTriState Italic() const { return italic_; }
  void SetItalic(TTriState Value) { Store(italic_, Value); }
  TTriState Underline() const { return underline_; }
  void SetUnderline(TTriState Value) { Store(underline_, Value); }
  TTriState StrikeOut() const { return strikeOut_; }
  void SetStrikeOut(TTriState Value) { Store(strikeOut_, Value); }
  TFontSize Size() const { return size_; }
  void SetSize(TFontSize Value) { Store(size_, Value); }
  TColor Color() const { return color_; }
  void SetColor(TColor Value) { Store(color_, Value); }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& Value) { Store(name_, Value); }

  TNotifyEvent OnChange;

 protected:
  void Changed() { OnChange(this); }

 private:
  template <class T>
  void Store(T& Field, const T& Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
  }
  bool SameAs(const TFontSettings& Other) const;

  TTriState bold_ = tsDefault;
  TTriState italic_ = tsDefault;
  TTriState underline_ = tsDefault;
  TTriState strikeOut_ = tsDefault;
  TFontSize size_ = 100;
  TColor color_ = clNone;
  std::string name_;
};

// A new font like FontHandle with Settings applied (TextColor takes the settings' colour when it
// has one); the caller deletes it.
HFONT CreateAdjustedFont(const TFontSettings& Settings, HFONT FontHandle, TColor& TextColor);
