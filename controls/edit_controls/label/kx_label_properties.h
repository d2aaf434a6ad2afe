// The label's settings (unit kxLabel): TkxCustomLabelProperties holds the lettering (the effect of
// the depth, its length, direction and colour; raised, lowered or outlined letters with the
// outline's pen width; a bitmap that fills the letters), the angle and the accelerator and
// wrapping switches; TkxLabelProperties publishes them; TkxLabelEditStyle is the label's style.
//
// A label's value is text: any edit value is prepared, shown and compared as its string form, the
// editor compares values on each write and the properties report edit-value changes themselves.
// Each setter reports a change only when the value differs; the Glyph setter always reports.
#pragma once

#include <memory>
#include <string>

#include "controls/edit_controls/kx_settings_glyph.h"
#include "controls/edit_controls/label/kx_label_routines.h"
#include "controls/editors/framework/kx_edit_properties.h"
#include "controls/editors/framework/kx_edit_styles.h"

class TBitmap;

// The label's style: no border by default (the normal-state style; the state styles follow it as
// every style does) and no hot tracking.
class TkxLabelEditStyle : public TkxEditStyle {
  PR_CLASS(TkxLabelEditStyle, TkxEditStyle)

 public:
  using TkxEditStyle::TkxEditStyle;
  static TkxContainerStyle* Create(TPersistent* AOwner, Byte AState, TkxContainerStyle* AParentStyle,
                                   bool ADirectAccess) {
    return new TkxLabelEditStyle(AOwner, AState, AParentStyle, ADirectAccess);
  }

  TkxContainerBorderStyle DefaultBorderStyle() const override;
  bool DefaultHotTrack() const override { return false; }
};

class TkxCustomLabelProperties : public TkxCustomEditProperties {
  PR_CLASS(TkxCustomLabelProperties, TkxCustomEditProperties)

 public:
  // Depth 0, Angle 0, PenWidth 1, ShadowedColor clGrayText, ShowAccelChar True, WordWrap False,
  // Orientation kxoRightBottom, LabelEffect kxleNormal, LabelStyle kxlsNormal, no glyph.
  explicit TkxCustomLabelProperties(TPersistent* AOwner);
  ~TkxCustomLabelProperties() override;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomLabelProperties(AOwner); }

  // The offset (dx, dy) the depth effect spans: (0, 0) for kxleNormal; otherwise (Depth, 0) for
  // kxoLeft and kxoRight, (0, Depth) for kxoTop and kxoBottom, (Depth, Depth) for the diagonals.
  TPoint GetDepthDelta() const;

  // Degrees counter-clockwise, any value; every use takes it modulo 360 into 0 .. 359.
  Integer Angle() const { return angle_; }
  void SetAngle(Integer Value);
  // The length of the depth effect in pixels.
  Word Depth() const { return depth_; }
  void SetDepth(Word Value);
  // The picture tiled inside the letters; created empty on first read (its changes are reported).
  TBitmap* Glyph() const;
  // Null frees the picture; a bitmap is copied.  Always reports a change.
  void SetGlyph(TBitmap* Value);
  // The picture exists and has pixels (reading Glyph would create an empty one).
  bool HasGlyph() const;
  TkxLabelEffect LabelEffect() const { return labelEffect_; }
  void SetLabelEffect(TkxLabelEffect Value);
  TkxLabelStyle LabelStyle() const { return labelStyle_; }
  void SetLabelStyle(TkxLabelStyle Value);
  TkxLabelOrientation Orientation() const { return orientation_; }
  void SetOrientation(TkxLabelOrientation Value);
  // The outline's pen width in kxlsOutLine.
  Integer PenWidth() const { return penWidth_; }
  void SetPenWidth(Integer Value);
  // The colour of the depth layers.
  TColor ShadowedColor() const { return shadowedColor_; }
  void SetShadowedColor(TColor Value);
  // "&" marks the accelerator character (drawn underlined, typed with Alt).
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool Value);
  // Kept only: the drawing takes the end ellipsis from a host's paint option.
  bool ShowEndEllipsis() const { return showEndEllipsis_; }
  void SetShowEndEllipsis(bool Value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool Value);

  // --- Overrides ---
  // From label properties: the framework's settings, then the label's through their setters, in
  // one update; from other properties the framework's settings alone.
  void Assign(TPersistent* Source) override;
  TkxCustomEditViewDataClass GetViewDataClass() const override;
  TkxEditViewInfoClass GetViewInfoClass() const override;
  TkxContainerStyleClass GetStyleClass() const override { return &TkxLabelEditStyle::Create; }
  // TkxLabel.
  TClass GetEditClass() const override;
  bool SplitsChangeNotifications() const override { return true; }
  bool ComparesOnValueSet() const override { return true; }
  bool HasExternalDisplayText(bool) const override { return true; }
  // The value's string form.
  void FormatDisplayText(const Variant& Value, bool AEditFocused, bool AByFocus, std::string& Text) const override;
  // Members 1, 3, 7, 8 and 10 of the feature set (1418).
  Word GetButtonsFeatureFlags() const override { return 1418; }
  // Any value becomes its string form.
  void PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const override;

 private:
  template <class T>
  void StoreIfDifferent(T& Field, const T& Value);

  Integer angle_ = 0;
  Word depth_ = 0;
  mutable TkxSettingsGlyph glyph_;
  TkxLabelEffect labelEffect_ = kxleNormal;
  TkxLabelStyle labelStyle_ = kxlsNormal;
  TkxLabelOrientation orientation_ = kxoRightBottom;
  Integer penWidth_ = 1;
  TColor shadowedColor_ = clGrayText;
  bool showAccelChar_ = true;
  bool showEndEllipsis_ = false;
  bool wordWrap_ = false;
};

// The settings of TkxLabel, published.
class TkxLabelProperties : public TkxCustomLabelProperties {
  PR_CLASS(TkxLabelProperties, TkxCustomLabelProperties)

 public:
  using TkxCustomLabelProperties::TkxCustomLabelProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxLabelProperties(AOwner); }
};
