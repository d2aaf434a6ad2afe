/*
 * Derives how a drop-down editor's arrow button and text area look from the popup's state and from
 * native drawing under composition. The editor fills PopupVisible, PopupOpenAtPress and FoundItem
 * first; Calculate then sets ArrowShowsPressed and completes the view info. The button queries
 * read those same flags, so their answers hold only for the state last filled in and calculated.
 */
#include "controls/edit_controls/drop_down/kx_drop_down_edit_view_data.h"

#include "controls/edit_controls/drop_down/kx_drop_down_edit_properties.h"
#include "controls/foundation/classes/kx_dwm_api.h"
#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TkxCustomDropDownEditViewData)

void TkxCustomDropDownEditViewData::Calculate(TCanvas* Canvas, const TRect& ABounds, TPoint P, Integer Button,
                                              TShiftState Shift, TkxCustomEditViewInfo& AViewInfo,
                                              bool IsMouseEvent) {
  const auto* properties = static_cast<const TkxCustomDropDownEditProperties*>(Properties());
  // Set before the inherited layout, so a button query made while it runs sees this pass's value,
  // not the previous one.
  ArrowShowsPressed = properties->KeepArrowPressed() || (NativeStyle && IsDwmCompositionActive());
  inherited::Calculate(Canvas, ABounds, P, Button, Shift, AViewInfo, IsMouseEvent);
  auto* info = dynamic_cast<TkxCustomTextEditViewInfo*>(&AViewInfo);
  // A view info that is not a text editor's keeps the inherited layout alone.
  if (info == nullptr) return;
  info->PopupOpen = PopupVisible;
  info->DrawSelectionBar = IsFixedListStyle() && Focused && !IsInplace && !AViewInfo.Transparent && !PopupVisible &&
                           !(NativeStyle && IsDwmCompositionActive()) &&
                           !(properties->FindSelectionInListOnly() && FoundItem);
}

bool TkxCustomDropDownEditViewData::IsArrowButton(TkxCustomEditViewInfo& AViewInfo, Integer AIndex) const {
  const auto* properties = static_cast<const TkxCustomDropDownEditProperties*>(Properties());
  // AIndex is a position in the view info, while ButtonIndex is the number compared with the
  // properties' arrow button. The range test comes first, so -1 gives false without touching a
  // button.
  return AIndex >= 0 && AIndex < AViewInfo.ButtonCount() &&
         AViewInfo.Button(AIndex).ButtonIndex == properties->GetArrowButtonIndex();
}

bool TkxCustomDropDownEditViewData::IsButtonPressedByEdit(TkxCustomEditViewInfo& AViewInfo, Integer AIndex) {
  if (inherited::IsButtonPressedByEdit(AViewInfo, AIndex)) return true;
  return IsArrowButton(AViewInfo, AIndex) && (PopupVisible || PopupOpenAtPress) && ArrowShowsPressed;
}

bool TkxCustomDropDownEditViewData::CanPressButton(TkxCustomEditViewInfo& AViewInfo, Integer AIndex) {
  if (PopupOpenAtPress && IsArrowButton(AViewInfo, AIndex)) return false;
  return inherited::CanPressButton(AViewInfo, AIndex);
}

Integer TkxCustomDropDownEditViewData::GetNativeState() const {
  const Integer state = inherited::GetNativeState();
  // Under composition a focused fixed-list editor with its popup hidden looks normal or hot.
  if (state == 3 && IsFixedListStyle() && !PopupVisible) return ContainerState.Contains(cstHot) ? 2 : 1;
  return state;
}
