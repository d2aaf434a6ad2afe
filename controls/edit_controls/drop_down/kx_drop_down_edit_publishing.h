// The run of published settings that every drop-down editor's list begins with, in the published
// (streamed) order.
//
// Only the .cpp files of the settings classes include this header (it holds the publisher
// templates).
#pragma once

#include "controls/edit_controls/drop_down/kx_drop_down_edit_properties.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/pictures/bitmap.h"

// Alignment .. ClearKey: the head of every drop-down editor's list.
template <class P>
void PublishDropDownTextHead(TPublisher<P>& p) {
  p.Property("Alignment", &P::PublishedAlignment, &P::SetAlignment).Stored(&P::IsAlignmentStored);
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  p.Property("AutoSelect", &P::AutoSelect, &P::SetAutoSelect).Default(true);
  p.Property("BeepOnError", &P::BeepOnError, &P::SetBeepOnError).Default(false);
  p.Property("ButtonGlyph", &P::ButtonGlyph, &P::SetButtonGlyph);
  p.Property("CaseInsensitive", &P::CaseInsensitive, &P::SetCaseInsensitive).Default(true);
  p.Property("CharCase", &P::CharCase, &P::SetCharCase).Default(ecNormal);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
}
