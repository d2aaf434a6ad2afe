// TPageControl: a row of tabs above a set of pages (TTabSheet), of which the active page shows.
//
// Tabs stand left to right in page order from the control's top-left corner, each TabHeight
// pixels high and as wide as its caption plus 12 pixels (plus the image's width and 3 pixels when
// Images is set).  The pages fill the display area: the control less TabHeight at the top and a
// 4-pixel frame all round.  A left click on a tab makes its page the active page and fires
// OnChange; setting ActivePage from code fires nothing.  The first page added becomes the active
// page; when the active page leaves, the page now at its index (or the last one) takes its place.
//
// Drawing (classic look): the display area's raised frame, the tabs as raised edges without a
// bottom line, the active tab 2 pixels taller and wider and joined to the frame below it; a tab's
// image (Images, the page's ImageIndex) is drawn vertically centred before its caption.
#pragma once

#include <memory>
#include <vector>

#include "platform/classes/components/event.h"
#include "platform/ui/controls/custom_control.h"

class TChangeLink;
class TCustomImageList;
class TTabSheet;

class TPageControl : public TCustomControl {
  PR_CLASS(TPageControl, TCustomControl)

 public:
  static constexpr Integer TabHeight = 20;

  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;

  Integer PageCount() const { return static_cast<Integer>(pages_.size()); }
  TTabSheet* Pages(Integer Index) const { return pages_.at(static_cast<std::size_t>(Index)); }
  TTabSheet* ActivePage() const { return activePage_; }
  // Shows Value (one of the pages, or nullptr) and hides the page that showed.
  void SetActivePage(TTabSheet* Value);
  Integer ActivePageIndex() const;
  void SetActivePageIndex(Integer Value);
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* Value);

  // The tab rectangle of page Index in client coordinates, and the page whose tab holds (X, Y)
  // (-1: none).
  TRect TabRect(Integer Index);
  Integer IndexOfTabAt(Integer X, Integer Y);
  // The area the pages fill.
  TRect DisplayRect();

  TNotifyEvent OnChange;

 protected:
  void AdjustClientRect(TRect& Rect) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Paint() override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  void MovePage(TTabSheet* Page, Integer NewIndex);
  Integer TabWidth(Integer Index);
  void PaintTab(Integer Index);

  std::vector<TTabSheet*> pages_;
  TTabSheet* activePage_ = nullptr;
  TCustomImageList* images_ = nullptr;
  std::unique_ptr<TChangeLink> imagesLink_;
};
