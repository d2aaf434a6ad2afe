// TControlLook; see control_look.h.
#include "grid/string_grid/settings/control_look.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/pictures/bitmap.h"

// Publishes the look settings and turns a change of one into a notification. Most setters go
// through Change or ChangeGlyph, which store the value and then call Changed; Changed notes the
// kind of change and fires OnChange, so a handler can ask LastChange what happened. The two
// gradient setters call Changed themselves, each with a kind of its own. CheckAlwaysActive,
// RadioAlwaysActive and ProgressBorderColor bypass this path, and so does Assign, which writes the
// fields directly.
PR_PUBLISH(TControlLook) {
  p.Property("CheckAlwaysActive", &TControlLook::CheckAlwaysActive, &TControlLook::SetCheckAlwaysActive).Default(false);
  // The glyph properties are objects, so they carry no default value, and writing one copies into
  // the bitmap that the look already owns.
  p.Property("CheckedGlyph", &TControlLook::CheckedGlyph, &TControlLook::SetCheckedGlyph);
  // This default and the initialiser of checkSize_ in the class are both 15. The defaults in this
  // list repeat the class's initial values, so a change to one side needs the same change on the
  // other.
  p.Property("CheckSize", &TControlLook::CheckSize, &TControlLook::SetCheckSize).Default(15);
  p.Property("Color", &TControlLook::Color, &TControlLook::SetColor).Type(ColorTypeInfo()).Default(clBlack);
  p.Property("CommentColor", &TControlLook::CommentColor, &TControlLook::SetCommentColor)
      .Type(ColorTypeInfo())
      .Default(clRed);
  p.Property("ControlStyle", &TControlLook::ControlStyle, &TControlLook::SetControlStyle).Default(ProGrid::csWinXP);
  p.Property("DropDownAlwaysVisible", &TControlLook::DropDownAlwaysVisible, &TControlLook::SetDropDownAlwaysVisible)
      .Default(false);
  p.Property("FixedGradientFrom", &TControlLook::FixedGradientFrom, &TControlLook::SetFixedGradientFrom)
      .Type(ColorTypeInfo())
      .Default(clNone);
  p.Property("FixedGradientTo", &TControlLook::FixedGradientTo, &TControlLook::SetFixedGradientTo)
      .Type(ColorTypeInfo())
      .Default(clNone);
  p.Property("FlatButton", &TControlLook::FlatButton, &TControlLook::SetFlatButton).Default(false);
  p.Property("NoDisabledButtonLook", &TControlLook::NoDisabledButtonLook, &TControlLook::SetNoDisabledButtonLook)
      .Default(false);
  p.Property("NoDisabledCheckRadioLook", &TControlLook::NoDisabledCheckRadioLook,
             &TControlLook::SetNoDisabledCheckRadioLook)
      .Default(false);
  p.Property("ProgressBorderColor", &TControlLook::ProgressBorderColor, &TControlLook::SetProgressBorderColor)
      .Type(ColorTypeInfo())
      .Default(clGray);
  p.Property("ProgressMarginX", &TControlLook::ProgressMarginX, &TControlLook::SetProgressMarginX).Default(2);
  p.Property("ProgressMarginY", &TControlLook::ProgressMarginY, &TControlLook::SetProgressMarginY).Default(2);
  p.Property("ProgressXP", &TControlLook::ProgressXP, &TControlLook::SetProgressXP).Default(false);
  p.Property("RadioAlwaysActive", &TControlLook::RadioAlwaysActive, &TControlLook::SetRadioAlwaysActive).Default(false);
  p.Property("RadioOffGlyph", &TControlLook::RadioOffGlyph, &TControlLook::SetRadioOffGlyph);
  p.Property("RadioOnGlyph", &TControlLook::RadioOnGlyph, &TControlLook::SetRadioOnGlyph);
  p.Property("RadioSize", &TControlLook::RadioSize, &TControlLook::SetRadioSize).Default(10);
  p.Property("UnCheckedGlyph", &TControlLook::UnCheckedGlyph, &TControlLook::SetUnCheckedGlyph);
}

// All four bitmaps exist from construction and are never replaced later. The glyph getters
// therefore never return null, and ChangeGlyph and Assign can use the pointers without a check.
TControlLook::TControlLook()
    : checkedGlyph_(std::make_unique<TBitmap>()),
      unCheckedGlyph_(std::make_unique<TBitmap>()),
      radioOnGlyph_(std::make_unique<TBitmap>()),
      radioOffGlyph_(std::make_unique<TBitmap>()) {}

// Defined here and not in the header, because the header only forward-declares TBitmap and
// unique_ptr needs the complete type to delete it.
TControlLook::~TControlLook() = default;

void TControlLook::Changed(TControlLookChange What) {
  // Must come before the event: OnChange passes only the settings object, so a handler that reads
  // LastChange would otherwise see the kind of the previous change.
  lastChange_ = What;
  OnChange(this);
}

// Does not compare first, so setting CheckSize to 15 when it is already 15 still fires OnChange. T
// is deduced from both arguments, so the field and the value must have exactly the same type. The
// template can live in this file because its uses are all here.
template <class T>
void TControlLook::Change(T& Field, T Value) {
  Field = Value;
  Changed(TControlLookChange::Look);
}

// Copies the picture into the look's own bitmap and keeps no pointer to Value. The address
// returned by the glyph's getter stays the same, and only the contents change.
void TControlLook::ChangeGlyph(TBitmap* Glyph, TBitmap* Value) {
  Glyph->Assign(Value);
  Changed(TControlLookChange::Look);
}

void TControlLook::SetColor(TColor Value) { Change(color_, Value); }
void TControlLook::SetCommentColor(TColor Value) { Change(commentColor_, Value); }
void TControlLook::SetCheckedGlyph(TBitmap* Value) { ChangeGlyph(checkedGlyph_.get(), Value); }
void TControlLook::SetUnCheckedGlyph(TBitmap* Value) { ChangeGlyph(unCheckedGlyph_.get(), Value); }
void TControlLook::SetRadioOnGlyph(TBitmap* Value) { ChangeGlyph(radioOnGlyph_.get(), Value); }
void TControlLook::SetRadioOffGlyph(TBitmap* Value) { ChangeGlyph(radioOffGlyph_.get(), Value); }
void TControlLook::SetCheckSize(Integer Value) { Change(checkSize_, Value); }
void TControlLook::SetRadioSize(Integer Value) { Change(radioSize_, Value); }
void TControlLook::SetControlStyle(ProGrid::TControlStyle Value) { Change(controlStyle_, Value); }
void TControlLook::SetDropDownAlwaysVisible(bool Value) { Change(dropDownAlwaysVisible_, Value); }
void TControlLook::SetFlatButton(bool Value) { Change(flatButton_, Value); }
void TControlLook::SetNoDisabledCheckRadioLook(bool Value) { Change(noDisabledCheckRadioLook_, Value); }
void TControlLook::SetNoDisabledButtonLook(bool Value) { Change(noDisabledButtonLook_, Value); }
void TControlLook::SetProgressMarginX(Integer Value) { Change(progressMarginX_, Value); }
void TControlLook::SetProgressMarginY(Integer Value) { Change(progressMarginY_, Value); }
void TControlLook::SetProgressXP(bool Value) { Change(progressXP_, Value); }

// The field is stored first, so a handler told of FixedGradientFrom reads the new colour. When
// clNone is stored, lastChange_ is left alone too: after a real colour and then clNone, LastChange
// still answers with the kind of the last event that fired.
void TControlLook::SetFixedGradientFrom(TColor Value) {
  fixedGradientFrom_ = Value;
  if (Value != clNone) Changed(TControlLookChange::FixedGradientFrom);
}

// Works like SetFixedGradientFrom but reports the other end, which lets the handler take over just
// the end that changed. Setting both ends to real colours gives two events, one for each.
void TControlLook::SetFixedGradientTo(TColor Value) {
  fixedGradientTo_ = Value;
  if (Value != clNone) Changed(TControlLookChange::FixedGradientTo);
}

void TControlLook::Assign(TPersistent* Source) {
  // The cast gives null for a null Source as well as for an object of another class, so both leave
  // the look untouched. The base class's Assign is not called in either case.
  auto* source = dynamic_cast<TControlLook*>(Source);
  if (source == nullptr) return;
  // The fields are written directly and not through the setters, so the copy does not call Changed
  // and lastChange_ keeps its value. Code that needs a repaint after the copy has to ask for it.
  checkSize_ = source->checkSize_;
  radioSize_ = source->radioSize_;
  controlStyle_ = source->controlStyle_;
  // The glyphs are copied by content because each look is the sole owner of its bitmaps; sharing
  // the pointers would have two looks delete the same bitmap.
  checkedGlyph_->Assign(source->CheckedGlyph());
  unCheckedGlyph_->Assign(source->UnCheckedGlyph());
  radioOnGlyph_->Assign(source->RadioOnGlyph());
  radioOffGlyph_->Assign(source->RadioOffGlyph());
  progressMarginX_ = source->progressMarginX_;
  progressMarginY_ = source->progressMarginY_;
  commentColor_ = source->commentColor_;
  color_ = source->color_;
  ProgressBorderColor_ = source->ProgressBorderColor_;
  CheckAlwaysActive_ = source->CheckAlwaysActive_;
  RadioAlwaysActive_ = source->RadioAlwaysActive_;
}
