// The published list of the text editor and of every form control that keeps it unchanged (the
// masked editor): one declaration of each property for each such class.  E's Properties getter
// and setter give the class's own properties type.  Also the one declaration of the Alignment
// that the editors' properties classes publish.
//
// Only the .cpp files of editor and properties classes include this header (it holds the
// publisher templates).
#pragma once

#include "controls/editors/framework/kx_edit_properties.h"
#include "controls/foundation/container/kx_container_publishing.h"
#include "controls/foundation/controls/kx_control_publishing.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/controls/control_publishing.h"

// The events every editor publishes last, in this order.
template <class E>
void PublishEditorEvents(TPublisher<E>& p) {
  PublishClickEvents(p);
  p.Property("OnContextPopup", &TControl::OnContextPopup);
  PublishDragEvents(p);
  p.Property("OnEditing", &E::OnEditing);
  PublishFocusEvents(p);
  PublishKeyEvents(p);
  PublishMouseEvents(p);
  p.Property("OnMouseEnter", &TControl::OnMouseEnter);
  p.Property("OnMouseLeave", &TControl::OnMouseLeave);
}

template <class E>
void PublishTextEditMembers(TPublisher<E>& p) {
  PublishAnchors(p);
  p.Property("AutoSize", &E::AutoSize, &E::SetAutoSize).Default(true);
  p.Property("BeepOnEnter", &E::BeepOnEnter, &E::SetBeepOnEnter).Default(true);
  PublishConstraints(p);
  PublishDragging(p);
  PublishEnabled(p);
  p.Property("ImeMode", &E::ImeMode, &E::SetImeMode).Default(imDontCare);
  p.Property("ImeName", &E::ImeName, &E::SetImeName);
  PublishParentColor(p, false);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishKxPopupMenu(p);
  p.Property("Properties", &E::Properties, &E::SetProperties);
  PublishShowHint(p);
  PublishContainerStyles(p);
  PublishTabOrder(p);
  PublishTabStop(p, true);
  p.Property("Text", &TControl::Text, &TControl::SetText);
  PublishVisible(p);
  PublishEditorEvents(p);
}

// An editor's EditValue (a Variant), written unless Null; it follows Properties and Text.
template <class E>
void PublishEditValue(TPublisher<E>& p) {
  p.Property("EditValue", &TkxCustomEdit::GetEditValue, &TkxCustomEdit::AssignEditValue)
      .Stored(&TkxCustomEdit::IsEditValueStored);
}

// An editor properties class's Alignment, written when assigned.
template <class P>
void PublishEditAlignment(TPublisher<P>& p) {
  p.Property("Alignment", &TkxCustomEditProperties::PublishedAlignment, &TkxCustomEditProperties::SetAlignment)
      .Stored(&TkxCustomEditProperties::IsAlignmentStored);
}
