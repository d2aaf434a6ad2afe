// TTabSheet: one page of a TPageControl.  Its Caption is the tab's text, ImageIndex the picture of
// the page control's Images drawn before it (-1: none; an index the list lacks draws nothing
// either), PageIndex its place among the pages.  The page control shows only its active page,
// sized to the area below the tabs; a page leaves its page control when it is freed.
#pragma once

#include "platform/ui/controls/custom_control.h"

class TPageControl;

class TTabSheet : public TCustomControl {
  PR_CLASS(TTabSheet, TCustomControl)

 public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return pageControl_; }
  // Moves the page to Value's end (nullptr: to none); Value becomes its parent.
  void SetPageControl(TPageControl* Value);
  // The page's place among its page control's pages; -1 without a page control.
  Integer PageIndex() const;
  void SetPageIndex(Integer Value);
  // All tabs show, so a page's tab index is its page index.
  Integer TabIndex() const { return PageIndex(); }
  Integer ImageIndex() const { return imageIndex_; }
  void SetImageIndex(Integer Value);

  void Dispatch(TMessage& Message) override;

 protected:
  void Paint() override;

 private:
  friend class TPageControl;
  TPageControl* pageControl_ = nullptr;
  Integer imageIndex_ = -1;
};
