// The published list of the edits with a button (TZavEditBtn, TZavUniEditBtn): the usual edit
// properties and events (edit_publishing.h, AutoSize off as the edit starts), then the members the
// button adds, each declared once.  Text is the publishing class's own: code page 874 in
// TZavEditBtn, wide in TZavUniEditBtn.
//
// Only the .cpp files of those classes include this header.
#pragma once

#include "grid/controls/edit_with_button.h"
#include "platform/ui/edit/edit_publishing.h"

template <class C>
void PublishEditWithButtonMembers(TPublisher<C>& p) {
  PublishEditMembers(p, false);
  p.Property("ButtonCaption", &C::ButtonCaption, &C::SetButtonCaption);
  p.Property("ButtonWidth", &C::ButtonWidth, &C::SetButtonWidth);
  p.Property("EditorEnabled", &C::EditorEnabled, &C::SetEditorEnabled).Default(true);
  p.Property("Glyph", &C::Glyph, &C::SetGlyph);
  p.Property("IsWinXP", &C::IsWinXP, &C::SetIsWinXP);
  p.Property("RightAlign", &C::RightAlign, &C::SetRightAlign);
  p.Property("OnClickBtn", &C::OnClickBtn);
}
