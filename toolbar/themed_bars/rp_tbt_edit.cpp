/*
 * Alignment is part of the window style, so CreateParams translates the stored value when the
 * window is created.
 */
#include "toolbar/themed_bars/rp_tbt_edit.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/window_classes/edit/edit_window.h"

PR_IMPLEMENT_CLASS(TrpTBTEdit)

void TrpTBTEdit::SetAlignment(TAlignment Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  RecreateWndIfAllocated();
}

void TrpTBTEdit::CreateParams(TCreateParams& Params) {
  TEdit::CreateParams(Params);
  // Indexed by TAlignment: left, right, centre. ES_LEFT is zero, so clearing the other two bits is
  // enough.
  constexpr DWORD kAlignStyles[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
  Params.Style = (Params.Style & ~(ES_RIGHT | ES_CENTER)) | kAlignStyles[alignment_];
}
