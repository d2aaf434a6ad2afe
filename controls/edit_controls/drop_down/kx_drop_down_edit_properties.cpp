/*
 * Stores and normalises the popup and arrow-button settings of the drop-down editors and names the
 * view data, editor and popup window classes that go with them. Glyph and index changes lead to
 * UpdateArrowButtonKind, which makes the arrow button's kind follow its glyph; Changed repeats
 * that step before passing the notification on. The size setters work together instead: a new
 * minimum runs the stored size through its own setter again. Assign goes through the setters where
 * one has a check or a clamp and writes the plain fields directly.
 */
#include "controls/edit_controls/drop_down/kx_drop_down_edit_properties.h"

#include <algorithm>

#include "controls/edit_controls/drop_down/kx_drop_down_edit.h"
#include "controls/edit_controls/drop_down/kx_drop_down_edit_view_data.h"
#include "controls/edit_controls/popup_window/kx_edit_popup_window.h"
#include "controls/editors/framework/kx_edit_utils.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/pictures/bitmap.h"

PR_IMPLEMENT_CLASS(TkxCustomDropDownEditProperties)
PR_IMPLEMENT_CLASS(TkxFilterDropDownEditHelper)

TkxCustomDropDownEditProperties::TkxCustomDropDownEditProperties(TPersistent* AOwner)
    : TkxCustomMaskEditProperties(AOwner) {
  // Added first, so it sits at index 0, the initial value of arrowButtonIndex_.
  Buttons()->Add()->SetKind(bkDown);
}

// Stores the values as given, with neither clamping nor Changed, so the caller must pass sizes
// that already respect the minimums.
void TkxCustomDropDownEditProperties::SetPopupDefaults(Integer AWidth, Integer AHeight, Integer AMinWidth,
                                                       Integer AMinHeight, bool ASizeable) {
  popupMinWidth_ = AMinWidth;
  popupMinHeight_ = AMinHeight;
  popupWidth_ = AWidth;
  popupHeight_ = AHeight;
  popupSizeable_ = ASizeable;
}

void TkxCustomDropDownEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomDropDownEditProperties*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  BeginUpdate();
  // EndUpdate runs on every way out, including an exception from one of the setters.
  const ScopeExit endUpdate([this] { EndUpdate(); });
  inherited::Assign(Source);
  SetButtonGlyph(source->ButtonGlyph());
  immediateDropDown_ = source->immediateDropDown_;
  immediatePopup_ = source->immediatePopup_;
  SetKeepArrowPressed(source->keepArrowPressed_);
  popupAutoSize_ = source->popupAutoSize_;
  SetPopupClientEdge(source->popupClientEdge_);
  popupOpenDirection_ = source->popupOpenDirection_;
  SetPopupHeight(source->popupHeight_);
  popupAlignX_ = source->popupAlignX_;
  SetPopupMinHeight(source->popupMinHeight_);
  SetPopupMinWidth(source->popupMinWidth_);
  SetPopupSizeable(source->popupSizeable_);
  SetPopupSysPanelStyle(source->popupSysPanelStyle_);
  popupAlignY_ = source->popupAlignY_;
  // Follows the minimum width so that the clamp uses the source's minimum: with an old minimum of
  // 200, a source width of 100 and minimum of 50 gives 100, not 200.
  SetPopupWidth(source->popupWidth_);
  postPopupValueOnTab_ = source->postPopupValueOnTab_;
  OnClosePopup = source->OnClosePopup;
  OnCloseQuery = source->OnCloseQuery;
  OnCloseUp = source->OnCloseUp;
  OnInitPopup = source->OnInitPopup;
  OnPopup = source->OnPopup;
}

TkxCustomEditViewDataClass TkxCustomDropDownEditProperties::GetViewDataClass() const {
  return &TkxCustomDropDownEditViewData::Create;
}

TClass TkxCustomDropDownEditProperties::GetEditClass() const { return ClassOf<TkxCustomDropDownEdit>(); }

TkxCustomEditPopupWindowClass TkxCustomDropDownEditProperties::GetPopupWindowClass() const {
  return &TkxCustomEditPopupWindow::Create;
}

void TkxCustomDropDownEditProperties::Changed() {
  // UpdateArrowButtonKind may change a button's kind; should that lead back here, the nested call
  // ends at once instead of recursing.
  if (changeGuard_) return;
  {
    changeGuard_ = true;
    const ScopeExit release([this] { changeGuard_ = false; });
    UpdateArrowButtonKind();
  }
  // Runs after the guard is released, so a change made in response to this notification gets full
  // handling.
  inherited::Changed();
}

void TkxCustomDropDownEditProperties::UpdateArrowButtonKind() {
  if (arrowButtonIndex_ < 0 || arrowButtonIndex_ >= Buttons()->Count()) return;
  TkxEditButton* button = Buttons()->Items(arrowButtonIndex_);
  // A glyph that is present but cannot be painted counts as none. Without a usable glyph only a
  // bkGlyph button falls back to bkDown; any other kind stays as it is.
  if (button->HasGlyph() && IsBitmapPaintable(button->Glyph())) button->SetKind(bkGlyph);
  else if (button->Kind() == bkGlyph) button->SetKind(bkDown);
}

TBitmap* TkxCustomDropDownEditProperties::ButtonGlyph() const {
  if (arrowButtonIndex_ < 0 || arrowButtonIndex_ >= Buttons()->Count()) return nullptr;
  return Buttons()->Items(arrowButtonIndex_)->Glyph();
}

void TkxCustomDropDownEditProperties::SetButtonGlyph(TBitmap* Value) {
  if (arrowButtonIndex_ < 0 || arrowButtonIndex_ >= Buttons()->Count()) return;
  Buttons()->Items(arrowButtonIndex_)->SetGlyph(Value);
  UpdateArrowButtonKind();
}

void TkxCustomDropDownEditProperties::SetArrowButtonIndex(Integer AIndex) {
  if (AIndex == arrowButtonIndex_ || AIndex < 0 || AIndex >= Buttons()->Count()) return;
  BeginUpdate();
  const ScopeExit endUpdate([this] { EndUpdate(); });
  TkxEditButton* target = Buttons()->Items(AIndex);
  if (arrowButtonIndex_ >= 0 && arrowButtonIndex_ < Buttons()->Count()) {
    TkxEditButton* old = Buttons()->Items(arrowButtonIndex_);
    // The glyph is handed over before the old button's is cleared, since it is read from that
    // button.
    target->SetGlyph(old->HasGlyph() ? old->Glyph() : nullptr);
    old->SetGlyph(nullptr);
    if (old->Kind() == bkGlyph) old->SetKind(bkDown);
  }
  target->SetKind(bkGlyph);
  arrowButtonIndex_ = AIndex;
  // Needs the new index in place: UpdateArrowButtonKind then checks the new arrow button and turns
  // it from bkGlyph to bkDown if no paintable glyph came along.
  Changed();
}

void TkxCustomDropDownEditProperties::SetKeepArrowPressed(bool Value) {
  if (keepArrowPressed_ == Value) return;
  keepArrowPressed_ = Value;
  Changed();
}

void TkxCustomDropDownEditProperties::SetPopupClientEdge(bool Value) {
  if (popupClientEdge_ == Value) return;
  popupClientEdge_ = Value;
  Changed();
}

void TkxCustomDropDownEditProperties::SetPopupSizeable(bool Value) {
  if (popupSizeable_ == Value) return;
  popupSizeable_ = Value;
  Changed();
}

void TkxCustomDropDownEditProperties::SetPopupSysPanelStyle(bool Value) {
  if (popupSysPanelStyle_ == Value) return;
  popupSysPanelStyle_ = Value;
  Changed();
}

void TkxCustomDropDownEditProperties::SetPopupHeight(Integer Value) {
  popupHeight_ = std::max(Value, popupMinHeight_);
}

void TkxCustomDropDownEditProperties::SetPopupWidth(Integer Value) {
  if (Value < 0) Value = 0;
  // Zero bypasses the minimum: with a minimum of 80, 50 becomes 80, while 0 and -5 both become 0.
  popupWidth_ = Value > 0 ? std::max(Value, popupMinWidth_) : 0;
}

void TkxCustomDropDownEditProperties::SetPopupMinHeight(Integer Value) {
  popupMinHeight_ = std::max(Value, 0);
  // Only ever raises the height: 100 grows to 150 under a minimum of 150 and remains 150 when the
  // minimum drops to 50.
  SetPopupHeight(popupHeight_);
}

void TkxCustomDropDownEditProperties::SetPopupMinWidth(Integer Value) {
  popupMinWidth_ = std::max(Value, 0);
  SetPopupWidth(popupWidth_);
}

TAlignment TkxCustomDropDownEditProperties::PopupAlignment() const {
  switch (popupAlignX_) {
    case pahCenter: return taCenter;
    case pahRight: return taRightJustify;
    default: return taLeftJustify;
  }
}

void TkxCustomDropDownEditProperties::SetPopupAlignment(TAlignment Value) {
  const TkxPopupAlignX align = Value == taCenter ? pahCenter : Value == taRightJustify ? pahRight : pahLeft;
  if (align == popupAlignX_) return;
  popupAlignX_ = align;
  Changed();
}
