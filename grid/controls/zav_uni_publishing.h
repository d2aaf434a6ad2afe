// The published list of the wide edits: TZavUniEdit's, and TZavUniMemo's, which is the same with
// the memo's own properties in their alphabetical places.  The runs the list shares with TEdit
// come from edit_publishing.h, so each property is declared once and TEdit streams as before.
// Text is the wide text: a form keeps characters outside code page 874.
//
// Only the .cpp files of the wide edit classes include this header (it holds the template).
#pragma once

#include "grid/controls/zav_uni.h"
#include "platform/ui/edit/edit_publishing.h"
#include "platform/ui/scrolling/scroll_style.h"

enum class TUniPublished { Edit, Memo };

template <TUniPublished Kind, class C>
void PublishUniEditMembers(TPublisher<C>& p) {
  constexpr bool memo = Kind == TUniPublished::Memo;
  if constexpr (memo) PublishAlign(p);
  PublishAnchors(p);
  PublishAutoSelect(p);
  // A memo starts without auto-size: its default says so, or one saved auto-sized would read
  // back without it.
  PublishAutoSize(p, !memo);
  if constexpr (memo) PublishBevels(p);
  PublishEditLookMembers(p);
  PublishIme(p);
  PublishMaxLength(p);
  PublishOEMConvert(p);
  PublishEditParentMembers(p);
  if constexpr (memo) p.Property("ScrollBars", &C::ScrollBars, &C::SetScrollBars).Default(ssNone);
  PublishEditTabMembers(p);
  p.Property("Text", &TCustomUNIEdit::Text, &TCustomUNIEdit::SetText);
  PublishVisible(p);
  // Always stored: a new memo starts without word wrap, so a stored default of true would read a
  // memo saved wrapping back as not wrapping.
  if constexpr (memo) p.Property("WordWrap", &C::WordWrap, &C::SetWordWrap).NoDefault();
  p.Property("OnChange", &TCustomEdit::OnChange);
  PublishOnClick(p);
  if constexpr (memo) p.Property("OnContextPopup", &TControl::OnContextPopup);
  PublishOnDblClick(p);
  PublishDropEvents(p);
  PublishFocusEvents(p);
  PublishKeyEvents(p);
  PublishMouseEvents(p);
  PublishOnStartDrag(p);
}
