/*
 * Stores the settings that decide how a label's text is lettered, turned and wrapped, and names
 * the classes that lay it out, paint it and edit it. The simple setters go through
 * StoreIfDifferent and the glyph through its own callback, and both end in Changed, which is how a
 * label learns that it must be laid out again. Assign runs the same setters inside one update.
 * Values become strings on the way in through PrepareValue and on the way to the screen through
 * FormatDisplayText.
 */
#include "controls/edit_controls/label/kx_label_properties.h"

#include "controls/edit_controls/label/kx_label.h"
#include "controls/edit_controls/label/kx_label_view_data.h"
#include "controls/edit_controls/label/kx_label_view_info.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/pictures/bitmap.h"

PR_IMPLEMENT_CLASS(TkxLabelEditStyle)
PR_IMPLEMENT_CLASS(TkxCustomLabelProperties)

PR_PUBLISH(TkxLabelProperties) {
  using P = TkxLabelProperties;
  PublishEditAlignment(p);
  // A declared default is the value left out of the stream, so it has to equal the field's initial
  // value in the class; changing one without the other makes labels load with a different setting.
  p.Property("Angle", &P::Angle, &P::SetAngle).Default(0);
  p.Property("Depth", &P::Depth, &P::SetDepth).Default(0);
  // HasGlyph decides on storing, because it can answer without creating a bitmap.
  p.Property("Glyph", &P::Glyph, &P::SetGlyph).Stored(&P::HasGlyph);
  p.Property("LabelEffect", &P::LabelEffect, &P::SetLabelEffect).Default(kxleNormal);
  p.Property("LabelStyle", &P::LabelStyle, &P::SetLabelStyle).Default(kxlsNormal);
  p.Property("Orientation", &P::Orientation, &P::SetOrientation).Default(kxoRightBottom);
  p.Property("PenWidth", &P::PenWidth, &P::SetPenWidth).Default(1);
  p.Property("ShadowedColor", &P::ShadowedColor, &P::SetShadowedColor).Default(clGrayText);
  p.Property("ShowAccelChar", &P::ShowAccelChar, &P::SetShowAccelChar).Default(true);
  p.Property("ShowEndEllipsis", &P::ShowEndEllipsis, &P::SetShowEndEllipsis).Stored(false);
  p.Property("Transparent", &P::Transparent, &P::SetTransparent).Stored(false);
  p.Property("WordWrap", &P::WordWrap, &P::SetWordWrap).Default(false);
}

// --- TkxLabelEditStyle ---

TkxContainerBorderStyle TkxLabelEditStyle::DefaultBorderStyle() const {
  return IsRootStyle() ? ebsNone : TkxEditStyle::DefaultBorderStyle();
}

// --- TkxCustomLabelProperties ---

TkxCustomLabelProperties::TkxCustomLabelProperties(TPersistent* AOwner)
    : TkxCustomEditProperties(AOwner), glyph_([this] { Changed(); }) {}

TkxCustomLabelProperties::~TkxCustomLabelProperties() = default;

// Both parameters deduce the same T, so a setter's argument must have exactly the field's type.
// The template is defined in this source, so it can be instantiated only here.
template <class T>
void TkxCustomLabelProperties::StoreIfDifferent(T& Field, const T& Value) {
  if (Field == Value) return;
  Field = Value;
  Changed();
}

// The angle is kept as given, without a range check: -90 stays -90 and is turned into 270 by
// NormalizeLabelAngle where it is used.
void TkxCustomLabelProperties::SetAngle(Integer Value) { StoreIfDifferent(angle_, Value); }
void TkxCustomLabelProperties::SetDepth(Word Value) { StoreIfDifferent(depth_, Value); }
void TkxCustomLabelProperties::SetLabelEffect(TkxLabelEffect Value) { StoreIfDifferent(labelEffect_, Value); }
void TkxCustomLabelProperties::SetLabelStyle(TkxLabelStyle Value) { StoreIfDifferent(labelStyle_, Value); }
void TkxCustomLabelProperties::SetOrientation(TkxLabelOrientation Value) { StoreIfDifferent(orientation_, Value); }
void TkxCustomLabelProperties::SetPenWidth(Integer Value) { StoreIfDifferent(penWidth_, Value); }
void TkxCustomLabelProperties::SetShadowedColor(TColor Value) { StoreIfDifferent(shadowedColor_, Value); }
void TkxCustomLabelProperties::SetShowAccelChar(bool Value) { StoreIfDifferent(showAccelChar_, Value); }
void TkxCustomLabelProperties::SetShowEndEllipsis(bool Value) { StoreIfDifferent(showEndEllipsis_, Value); }
void TkxCustomLabelProperties::SetWordWrap(bool Value) { StoreIfDifferent(wordWrap_, Value); }

// Reading may create the bitmap, which is why glyph_ is mutable. The creation itself does not call
// Changed.
TBitmap* TkxCustomLabelProperties::Glyph() const { return glyph_.Get(); }

void TkxCustomLabelProperties::SetGlyph(TBitmap* Value) { glyph_.Set(Value); }

bool TkxCustomLabelProperties::HasGlyph() const { return glyph_.HasPixels(); }

// The result is a size, not a direction: with depth 5 both kxoLeft and kxoRight give {5, 0}, and
// kxoLeftTop gives {5, 5}. CalculateContentSize can therefore add it to the text's size without
// looking at the orientation.
TPoint TkxCustomLabelProperties::GetDepthDelta() const {
  if (labelEffect_ == kxleNormal) return {0, 0};
  const Integer depth = depth_;
  switch (orientation_) {
    case kxoLeft:
    case kxoRight: return {depth, 0};
    case kxoTop:
    case kxoBottom: return {0, depth};
    default: return {depth, depth};
  }
}

void TkxCustomLabelProperties::Assign(TPersistent* Source) {
  // A null source also fails the cast and is left to the base class.
  auto* source = dynamic_cast<TkxCustomLabelProperties*>(Source);
  if (source == nullptr) return TkxCustomEditProperties::Assign(Source);
  BeginUpdate();
  // The guard ends the update on each way out, so an exception in a setter cannot leave the
  // properties locked in BeginUpdate.
  const ScopeExit endUpdate([&] { EndUpdate(true); });
  TkxCustomEditProperties::Assign(Source);
  SetLabelEffect(source->labelEffect_);
  SetLabelStyle(source->labelStyle_);
  SetOrientation(source->orientation_);
  SetDepth(source->depth_);
  SetShadowedColor(source->shadowedColor_);
  SetAngle(source->angle_);
  SetPenWidth(source->penWidth_);
  // Existing is used because Glyph would create an empty bitmap in the source. A source without a
  // picture passes null, which frees the one here.
  SetGlyph(source->glyph_.Existing());
  SetShowAccelChar(source->showAccelChar_);
  SetWordWrap(source->wordWrap_);
}

// The view data casts the view info it is given to TkxCustomLabelViewInfo, so this class and the
// one from GetViewInfoClass must be changed together.
TkxCustomEditViewDataClass TkxCustomLabelProperties::GetViewDataClass() const { return &TkxCustomLabelViewData::Create; }

TkxEditViewInfoClass TkxCustomLabelProperties::GetViewInfoClass() const { return &TkxCustomLabelViewInfo::Create; }

TClass TkxCustomLabelProperties::GetEditClass() const { return ClassOf<TkxLabel>(); }

void TkxCustomLabelProperties::FormatDisplayText(const Variant& Value, bool, bool, std::string& Text) const {
  Text = VarToStr(Value);
}

void TkxCustomLabelProperties::PrepareValue(const Variant& Source, Variant& Dest, bool) const {
  // The number 42 is stored as "42", so later comparisons are between strings. The string is built
  // before Dest is written, so Source and Dest may be the same variant.
  Dest = Variant(VarToStr(Source));
}
