// Runs of the published settings that the combo boxes share, in their published (streamed) order:
// each list calls them where the run stands in it.
//
// Only the .cpp files of the settings classes include this header (it holds the publisher
// templates).
#pragma once

#include "controls/edit_controls/combo_box/kx_combo_box_properties.h"
#include "platform/classes/type_info/publisher.h"

// DropDownAutoWidth .. ImmediateUpdateText of the combo boxes.
template <class P>
void PublishComboBoxDropDownSettings(TPublisher<P>& p) {
  p.Property("DropDownAutoWidth", &P::DropDownAutoWidth, &P::SetDropDownAutoWidth).Default(true);
  p.Property("DropDownListStyle", &P::DropDownListStyle, &P::SetDropDownListStyle).Default(lsEditList);
  p.Property("DropDownRows", &P::DropDownRows, &P::SetDropDownRows).Default(8);
  p.Property("DropDownSizeable", &P::DropDownSizeable, &P::SetDropDownSizeable).Default(false);
  p.Property("DropDownWidth", &P::DropDownWidth, &P::SetDropDownWidth).Default(0);
  p.Property("HideSelection", &P::HideSelection, &P::SetHideSelection).Default(true);
  p.Property("IgnoreMaskBlank", &P::IgnoreMaskBlank, &P::SetIgnoreMaskBlank).Default(false);
  p.Property("ImeMode", &P::ImeMode, &P::SetImeMode).Default(imDontCare);
  p.Property("ImeName", &P::ImeName, &P::SetImeName);
  p.Property("ImmediateDropDown", &P::ImmediateDropDown, &P::SetImmediateDropDown).Default(true);
  p.Property("ImmediatePost", &P::ImmediatePost, &P::SetImmediatePost).Default(false);
  p.Property("ImmediateUpdateText", &P::UpdateTextOnListNavigation, &P::SetUpdateTextOnListNavigation).Default(false);
}

// MaxLength .. Revertable of the combo boxes.
template <class P>
void PublishComboBoxPopupSettings(TPublisher<P>& p) {
  p.Property("MaxLength", &P::MaxLength, &P::SetMaxLength).Stored(&P::IsMaxLengthStored);
  p.Property("OEMConvert", &P::OEMConvert, &P::SetOEMConvert).Default(false);
  p.Property("PopupAlignment", &P::PopupAlignment, &P::SetPopupAlignment).Default(taLeftJustify);
  p.Property("PostPopupValueOnTab", &P::PostPopupValueOnTab, &P::SetPostPopupValueOnTab).Default(false);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("Revertable", &P::Revertable, &P::SetRevertable).Default(false);
}

// OnDrawItem .. OnValidate: the combo boxes' last events.
template <class P>
void PublishComboBoxEvents(TPublisher<P>& p) {
  p.Property("OnDrawItem", &P::OnDrawItem);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
  p.Property("OnInitPopup", &P::OnInitPopup);
  p.Property("OnMeasureItem", &P::OnMeasureItem);
  p.Property("OnNewLookupDisplayText", &P::OnNewLookupDisplayText);
  p.Property("OnPopup", &P::OnPopup);
  p.Property("OnValidate", &P::OnValidate);
}
