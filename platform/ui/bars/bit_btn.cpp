/*
 * Draws a push button with a glyph and a caption, and offers ready-made kinds such as OK or Close.
 * The window is created owner-drawn, so painting arrives as CN_DRAWITEM in Dispatch and is done by
 * DrawItem. SetKind writes a preset into the ordinary properties, and Kind compares most of them
 * with that preset again instead of trusting the stored kind. Changes of look meet in Changed,
 * which repaints only if a window exists.
 */
#include "platform/ui/bars/bit_btn.h"

#include "platform/gdi/device_contexts/dc.h"
#include "platform/ui/bars/bit_btn_glyphs.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_canvas.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/forms/form.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/window_classes/standard_controls/button_paint.h"
#include "platform/window_classes/standard_controls/button_window.h"

namespace {

struct KindPreset {
  const char* Caption;
  TModalResult Result;
};

// Indexed by TBitBtnKind.
constexpr KindPreset kPresets[] = {
    {"", mrNone},       {"OK", mrOk},        {"Cancel", mrCancel}, {"&Help", mrNone},
    {"&Yes", mrYes},    {"&No", mrNo},       {"&Close", mrNone},   {"Abort", mrAbort},
    {"&Retry", mrRetry}, {"&Ignore", mrIgnore}, {"&All", mrAll},
};

// SetKind applies these values and Kind() compares against them, so both sides follow one rule.
bool PresetDefault(TBitBtnKind Kind) { return Kind == bkOK || Kind == bkYes; }
bool PresetCancel(TBitBtnKind Kind) { return Kind == bkCancel || Kind == bkNo; }

}  // namespace

PR_PUBLISH(TBitBtn) {
  PublishAction(p);
  PublishAnchors(p);
  PublishBiDiMode(p);
  p.Property("Cancel", &TButton::Cancel, &TButton::SetCancel).Stored(&TBitBtn::IsCustom).Default(false);
  // The caption has its own test because Kind() does not look at it: an OK button captioned "Save"
  // is still bkOK, yet its caption differs from the preset.
  p.Property("Caption", &TControl::Caption, &TControl::SetCaption).Stored(&TBitBtn::IsCustomCaption);
  PublishConstraints(p);
  p.Property("Default", &TButton::Default, &TButton::SetDefault).Stored(&TBitBtn::IsCustom).Default(false);
  PublishEnabled(p);
  PublishFont(p);
  p.Property("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph).Stored(&TBitBtn::IsCustom);
  p.Property("Kind", &TBitBtn::Kind, &TBitBtn::SetKind).Default(bkCustom);
  p.Property("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout).Default(blGlyphLeft);
  p.Property("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin).Default(-1);
  p.Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Stored(&TBitBtn::IsCustom).Default(0);
  p.Property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs).Stored(&TBitBtn::IsCustom).Default(1);
  PublishParentBiDiMode(p);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  PublishShowHint(p);
  p.Property("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4);
  PublishTabOrder(p);
  PublishTabStop(p, true);
  PublishVisible(p);
  PublishClickEvents(p);
  PublishFocusEvents(p);
  PublishKeyEvents(p);
  PublishMouseEvents(p);
}

TBitBtn::TBitBtn(TComponent* AOwner)
    : TButton(AOwner), glyph_(std::make_unique<TButtonGlyph>()), canvas_(std::make_unique<TControlCanvas>()) {
  canvas_->SetControl(this);
  glyph_->OnChange = [this](TObject*) { Changed(); };
}

TBitBtn::~TBitBtn() = default;

void TBitBtn::Changed() {
  if (HandleAllocated()) Invalidate();
}

TBitBtnKind TBitBtn::Kind() const {
  if (kind_ == bkCustom) return bkCustom;
  // An OK button whose Default is turned off reports bkCustom although kind_ stays bkOK, and
  // turning Default on again brings bkOK back. A replaced glyph is different: modifiedGlyph_ stays
  // set until SetKind applies a preset.
  const bool matches = PresetDefault(kind_) == Default() && PresetCancel(kind_) == Cancel() &&
                       ModalResult() == kPresets[kind_].Result && !modifiedGlyph_;
  return matches ? kind_ : bkCustom;
}

void TBitBtn::SetKind(TBitBtnKind Value) {
  // Compares with Kind(), not kind_, so asking for bkOK on an altered OK button applies the preset
  // afresh.
  if (Value == Kind()) return;
  if (Value != bkCustom) {
    SetDefault(PresetDefault(Value));
    SetCancel(PresetCancel(Value));
    // A form image read before Kind keeps its own caption.
    if (!ComponentState().Contains(csLoading) || Caption().empty()) SetCaption(kPresets[Value].Caption);
    SetModalResult(kPresets[Value].Result);
    TBitmap picture;
    LoadBitBtnGlyph(Value, &picture);
    // Goes to glyph_ directly, since this class's own SetGlyph would mark the picture as the
    // user's.
    glyph_->SetGlyph(&picture);
    glyph_->SetNumGlyphs(1);
    modifiedGlyph_ = false;
  }
  // bkCustom arrives here without touching the other properties, so the button keeps what the last
  // preset gave it.
  kind_ = Value;
  Changed();
}

// Uses the stored kind_, so the caption is still measured against the last preset when Kind()
// already answers bkCustom.
bool TBitBtn::IsCustomCaption() const { return Caption() != kPresets[kind_].Caption; }

void TBitBtn::SetGlyph(TBitmap* Value) {
  glyph_->SetGlyph(Value);
  // Set for any assignment, even of the same picture or null, and from then on Kind() answers
  // bkCustom.
  modifiedGlyph_ = true;
}

void TBitBtn::SetLayout(TButtonLayout Value) {
  if (layout_ == Value) return;
  layout_ = Value;
  Changed();
}

void TBitBtn::SetMargin(Integer Value) {
  // -1 is the lowest value accepted; anything below is ignored without an error.
  if (margin_ == Value || Value < -1) return;
  margin_ = Value;
  Changed();
}

void TBitBtn::SetSpacing(Integer Value) {
  if (spacing_ == Value) return;
  spacing_ = Value;
  Changed();
}

// A Close button closes its form instead of clicking (a button on no form clicks).
void TBitBtn::Click() {
  // Kind() is asked, so a Close button given a modal result counts as custom and clicks normally.
  TCustomForm* form = Kind() == bkClose ? GetParentForm(this) : nullptr;
  if (form != nullptr) return form->Close();
  inherited::Click();
}

void TBitBtn::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // The button type is a number within BS_TYPEMASK, not a set of separate flags, so the old type
  // has to be cleared before the new one is put in.
  Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

// The window stays owner-drawn: the default frame is this control's own drawing.
void TBitBtn::SetButtonStyle(bool) { Changed(); }

void TBitBtn::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_DRAWITEM) return DrawItem(Message);
  inherited::Dispatch(Message);
}

void TBitBtn::DrawItem(TMessage& Message) {
  const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  // The frame is painted first and returns the area left for the glyph and caption.
  const TRect content = PaintPushFrame(item.hDC, item.rcItem, Active(), pressed);
  // Disabled wins over pressed for the content, while the frame above follows pressed alone.
  const TButtonState state = disabled ? bsDisabled : pressed ? bsDown : bsUp;
  canvas_->PaintOn(item.hDC, [&] {
    canvas_->SetFont(Font());
    glyph_->Draw(canvas_.get(), content, TPoint{}, Caption(), layout_, margin_, spacing_, state,
                 UINT(DrawTextBiDiModeFlags(0)));
  });
  // Drawn last so that the glyph and caption cannot cover the focus mark.
  if ((item.itemState & ODS_FOCUS) != 0) PaintPushFocus(item.hDC, item.rcItem);
  // A nonzero result tells Windows that the item has been drawn.
  Message.Result = 1;
}
