// TrpEdit: the preview's key receiver, a plain edit of no size that holds the focus so that the
// preview sees the user's keys and wheel turns.
#pragma once

#include "platform/ui/edit/edit.h"

class TrpEdit : public TEdit {
  PR_CLASS(TrpEdit, TEdit)

 public:
  using TEdit::TEdit;
};
