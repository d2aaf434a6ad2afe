// Publishing the properties the combo boxes share (TComboBox and the combo boxes built on
// TCustomComboBox), each declared once with its type and default, in the style of
// control_publishing.h, and the run of TComboBox's list that other combo boxes publish in the
// same order.  Items and Text are taken from the publishing class, so a combo box whose items and
// text are wide publishes its own.
//
// Only the .cpp files of combo box classes include this header.
#pragma once

#include "platform/ui/standard_controls/combo_box.h"
#include "platform/ui/controls/control_publishing.h"

template <class C>
void PublishComboStyle(TPublisher<C>& p) {
  p.Property("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle).Default(csDropDown);
}
template <class C>
void PublishDropDownCount(TPublisher<C>& p) {
  p.Property("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount).Default(8);
}
template <class C>
void PublishItemHeight(TPublisher<C>& p) {
  p.Property("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight).Default(16);
}
template <class C>
void PublishComboItems(TPublisher<C>& p) {
  p.Property("Items", &C::Items, &C::SetItems);
}
template <class C>
void PublishComboMaxLength(TPublisher<C>& p) {
  p.Property("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength).Default(0);
}
// TComboBox's run from ParentFont to OnMeasureItem, which other combo boxes publish in the same
// order.  Text is the publishing class's own.
template <class C>
void PublishComboTailMembers(TPublisher<C>& p) {
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  PublishShowHint(p);
  p.Property("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted).Default(false);
  PublishTabOrder(p);
  PublishTabStop(p, true);
  p.Property("Text", &C::Text, &C::SetText);
  PublishVisible(p);
  p.Property("OnChange", &TCustomComboBox::OnChange);
  PublishClickEvents(p);
  PublishDragEvents(p);
  p.Property("OnDrawItem", &TCustomComboBox::OnDrawItem);
  p.Property("OnDropDown", &TCustomComboBox::OnDropDown);
  PublishFocusEvents(p);
  PublishKeyEvents(p);
  p.Property("OnMeasureItem", &TCustomComboBox::OnMeasureItem);
}
