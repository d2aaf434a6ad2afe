// Publishing the properties the single-line edits share (TEdit, TMaskEdit and the wide edits),
// each declared once with its type and default, in the style of control_publishing.h; and the runs
// of TEdit's list that other edits publish in the same order.
//
// Only the .cpp files of edit classes include this header.
#pragma once

#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/edit/edit.h"

template <class C>
void PublishAutoSelect(TPublisher<C>& p) {
  p.Property("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true);
}
template <class C>
void PublishEditBorderStyle(TPublisher<C>& p) {
  p.Property("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle).Default(bsSingle);
}
template <class C>
void PublishCharCase(TPublisher<C>& p) {
  p.Property("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).Default(ecNormal);
}
template <class C>
void PublishHideSelection(TPublisher<C>& p) {
  p.Property("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection).Default(true);
}
template <class C>
void PublishMaxLength(TPublisher<C>& p) {
  p.Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
}
template <class C>
void PublishPasswordChar(TPublisher<C>& p) {
  p.Property("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar).Default(char(0));
}
template <class C>
void PublishReadOnly(TPublisher<C>& p) {
  p.Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
}
template <class C>
void PublishBevels(TPublisher<C>& p) {
  p.Property("BevelInner", &TCustomEdit::BevelInner, &TCustomEdit::SetBevelInner).Default(bvRaised);
  p.Property("BevelKind", &TCustomEdit::BevelKind, &TCustomEdit::SetBevelKind).Default(bkNone);
  p.Property("BevelOuter", &TCustomEdit::BevelOuter, &TCustomEdit::SetBevelOuter).Default(bvLowered);
}
template <class C>
void PublishOEMConvert(TPublisher<C>& p) {
  p.Property("OEMConvert", &TCustomEdit::OEMConvert, &TCustomEdit::SetOEMConvert).Default(false);
}

// TEdit's run from BiDiMode to HideSelection.
template <class C>
void PublishEditLookMembers(TPublisher<C>& p) {
  PublishBiDiMode(p);
  PublishEditBorderStyle(p);
  PublishCharCase(p);
  PublishColor(p);
  PublishConstraints(p);
  PublishCtl3D(p);
  PublishDragging(p);
  PublishEnabled(p);
  PublishFont(p);
  PublishHideSelection(p);
}
// TEdit's run from ParentBiDiMode to ReadOnly.
template <class C>
void PublishEditParentMembers(TPublisher<C>& p) {
  PublishParentBiDiMode(p);
  PublishParentColor(p, false);
  PublishParentCtl3D(p);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPasswordChar(p);
  PublishPopupMenu(p);
  PublishReadOnly(p);
}
// TEdit's run from ShowHint to TabStop.
template <class C>
void PublishEditTabMembers(TPublisher<C>& p) {
  PublishShowHint(p);
  PublishTabOrder(p);
  PublishTabStop(p, true);
}
// The events every edit publishes, in TEdit's order.
template <class C>
void PublishEditEvents(TPublisher<C>& p) {
  p.Property("OnChange", &TCustomEdit::OnChange);
  PublishClickEvents(p);
  PublishDragEvents(p);
  PublishFocusEvents(p);
  PublishKeyEvents(p);
  PublishMouseEvents(p);
}
// TEdit's run from MaxLength to its last event.  Text is the publishing class's own.
template <class C>
void PublishEditTailMembers(TPublisher<C>& p) {
  PublishMaxLength(p);
  PublishEditParentMembers(p);
  PublishEditTabMembers(p);
  p.Property("Text", &C::Text, &C::SetText);
  PublishVisible(p);
  PublishEditEvents(p);
}
// TEdit's whole list, for the edits that publish the usual edit properties and events as it does;
// AutoSize's default is the edit's own at creation.
template <class C>
void PublishEditMembers(TPublisher<C>& p, bool autoSizeDefault = true) {
  PublishAnchors(p);
  PublishAutoSelect(p);
  PublishAutoSize(p, autoSizeDefault);
  PublishEditLookMembers(p);
  PublishEditTailMembers(p);
}
