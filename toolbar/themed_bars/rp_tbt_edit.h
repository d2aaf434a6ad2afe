// The edit control of themed edit items: an edit whose text is aligned left, right or centred
// (ES_LEFT, ES_RIGHT, ES_CENTER); changing the alignment re-creates the window.
#pragma once

#include "platform/ui/controls/control_types.h"
#include "platform/ui/edit/edit.h"

class TrpTBTEdit : public TEdit {
  PR_CLASS(TrpTBTEdit, TEdit)

 public:
  using TEdit::TEdit;
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment Value);

 protected:
  void CreateParams(TCreateParams& Params) override;

 private:
  TAlignment alignment_ = taLeftJustify;
};
