// TrpEdit: the preview's key receiver, a plain edit of no size that holds the focus so that the
// preview sees the user's keys and wheel turns.  To a screen reader it is the page on display: a
// document named by the page ("Page 2 of 14"), which announces each new name, and no editable text.
#pragma once

#include <string>

#include "platform/ui/edit/edit.h"

class TrpEdit : public TEdit {
  PR_CLASS(TrpEdit, TEdit)

 public:
  using TEdit::TEdit;

  const std::string& PageName() const { return pageName_; }
  void SetPageName(const std::string& Value);
  void DescribeAccessible(TAccDescription& Description) override;

 private:
  std::string pageName_;
};
