// TrpEdit: the preview's key receiver, a plain edit of no size that holds the focus so that the
// preview sees the user's keys and wheel turns.  To a screen reader it is the page on display: a
// document named by the page ("Page 2 of 14"), which announces each new name, and no editable text.
// Having no size, it cannot show that it has the keys itself: OnFocusChange tells the preview each
// time its window gains or loses the keyboard focus (so also when its form is deactivated), and
// the preview has the viewer show it.  To the reader the document's text is the page's texts in
// reading order (PageText) and its place the viewer's (PagePlace, screen coordinates), both asked
// of the preview each time a reader asks.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/edit/edit.h"

class TrpEdit : public TEdit {
  PR_CLASS(TrpEdit, TEdit)

 public:
  using TEdit::TEdit;

  const std::string& PageName() const { return pageName_; }
  void SetPageName(const std::string& Value);
  void DescribeAccessible(TAccDescription& Description) override;
  // Whether its window has the keyboard focus, as its last focus message said.
  bool HasKeys() const { return hasKeys_; }

  TNotifyEvent OnFocusChange;
  std::function<std::string()> PageText;
  std::function<TRect()> PagePlace;

 protected:
  void WndProc(TMessage& Message) override;

 private:
  std::string pageName_;
  bool hasKeys_ = false;
};
