// The wide multi-line edit: TZavUniCustomMemo over a wide EDIT window (zav_uni.h), and TZavUniMemo,
// which publishes the wide edit's list with the memo's own properties (zav_uni_publishing.h).
//
// WordWrap (which drops the horizontal auto-scroll) and ScrollBars are window styles: changing them
// recreates the window.  WantTabs has the window ask for the Tab key; without WantReturns it no
// longer asks for all keys, so Return goes to the form.  All four start off (a new TZavUniMemo does
// not wrap words until WordWrap is set).
#pragma once

#include "grid/controls/zav_uni.h"
#include "platform/ui/scrolling/scroll_style.h"

class TZavUniCustomMemo : public TCustomUNIEdit {
  PR_CLASS(TZavUniCustomMemo, TCustomUNIEdit)

 public:
  explicit TZavUniCustomMemo(TComponent* AOwner) : TCustomUNIEdit(AOwner) {}

  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle Value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool Value);
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool Value) { wantReturns_ = Value; }
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool Value) { wantTabs_ = Value; }

  void Dispatch(TMessage& Message) override;

 protected:
  void CreateParams(TCreateParams& Params) override;

 private:
  TScrollStyle scrollBars_ = ssNone;
  bool wordWrap_ = false;
  bool wantReturns_ = false;
  bool wantTabs_ = false;
};

// 200 by 100 pixels, not auto-sized.
class TZavUniMemo : public TZavUniCustomMemo {
  PR_CLASS(TZavUniMemo, TZavUniCustomMemo)

 public:
  explicit TZavUniMemo(TComponent* AOwner);
};
