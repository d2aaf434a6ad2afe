// TkxCustomDropDownEditViewData (unit kxDropDownEdit): the layout of a drop-down editor.  To the
// text editor's layout it adds how the drop-down button and the text area look while the popup is
// open: the button shows pressed while the popup is visible (or was at the press) when
// KeepArrowPressed asks or the editor draws natively under desktop composition; while the popup was
// open at the press the mouse cannot press the button, so a click on the button of an open popup
// closes it and the release does not open it again.  The text area's selection bar is shown only
// for the fixed-list style, focused, standalone, opaque, with the popup hidden and not drawn
// natively under composition (and not over a found item when the properties keep the find
// selection in the list).
#pragma once

#include "controls/editors/text_edit/kx_text_edit_view_data.h"

class TkxCustomDropDownEditViewData : public TkxCustomTextEditViewData {
  PR_CLASS(TkxCustomDropDownEditViewData, TkxCustomTextEditViewData)

 public:
  using TkxCustomTextEditViewData::TkxCustomTextEditViewData;
  static TkxCustomEditViewData* Create(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
                                       bool AIsInplace) {
    return new TkxCustomDropDownEditViewData(AProperties, AStyle, AIsInplace);
  }

  void Calculate(TCanvas* Canvas, const TRect& Bounds, TPoint P, Integer Button, TShiftState Shift,
                 TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) override;
  bool IsButtonPressedByEdit(TkxCustomEditViewInfo& AViewInfo, Integer AIndex) override;
  bool CanPressButton(TkxCustomEditViewInfo& AViewInfo, Integer AIndex) override;
  Integer GetNativeState() const override;

  // Filled by the editor (FillViewDataState).
  bool PopupVisible = false;
  bool PopupOpenAtPress = false;
  // The editor's found-item state (the text editor's find selection).
  bool FoundItem = false;
  // Computed in Calculate.
  bool ArrowShowsPressed = false;

 private:
  // The view info's button AIndex is the arrow button.
  bool IsArrowButton(TkxCustomEditViewInfo& AViewInfo, Integer AIndex) const;
  bool IsFixedListStyle() const { return EditingStyle() == tesListOnly; }
};
