// Publishing the members an edit with a button adds (TZavEditBtn, TZavUniEditBtn), each declared
// once with its default.
//
// Only the .cpp files of those classes include this header.
#pragma once

#include "grid/controls/edit_with_button.h"
#include "platform/classes/publisher.h"

template <class C>
void PublishEditWithButtonMembers(TPublisher<C>& p) {
  p.Property("ButtonWidth", &C::ButtonWidth, &C::SetButtonWidth);
  p.Property("EditorEnabled", &C::EditorEnabled, &C::SetEditorEnabled).Default(true);
  p.Property("IsWinXP", &C::IsWinXP, &C::SetIsWinXP);
  p.Property("RightAlign", &C::RightAlign, &C::SetRightAlign);
  p.Property("OnClickBtn", &C::OnClickBtn);
}
