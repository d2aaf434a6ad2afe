// TZavUniEditBtn: the wide edit (zav_uni.h) with the embedded button of edit_with_button.h.  It
// behaves as TZavEditBtn but starts with an empty text, keeps no unit space (the text is formatted
// up to the client width less the button and 3) and its Text is wide.
#pragma once

#include "grid/controls/edit_with_button.h"
#include "grid/controls/zav_uni.h"

class TZavUniEditBtn : public TEditWithButton<TCustomUNIEdit> {
  PR_CLASS(TZavUniEditBtn, TCustomUNIEdit)

 public:
  explicit TZavUniEditBtn(TComponent* AOwner) : TEditWithButton(AOwner) {}
};
