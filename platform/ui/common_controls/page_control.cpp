/*
 * Keeps an ordered list of pages and one active page, paints a tab for each page, and turns left
 * clicks into page switches. The tab sheets change the list through InsertPage, RemovePage and
 * MovePage, while SetActivePage carries out the switch to another page, whether it comes from a
 * click, an index or a removal. Painting and hit testing both take their rectangles from TabRect,
 * so the drawn tabs and the clickable areas agree.
 */
#include "platform/ui/common_controls/page_control.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/ui/common_controls/tab_sheet.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/custom_image_list.h"

PR_IMPLEMENT_CLASS(TPageControl)

namespace {

// The frame between the control's edge and its pages, the room beside a tab's caption, and the
// first tab's distance from the left edge.
constexpr Integer kPageFrame = 4;
constexpr Integer kTabPadding = 12;
constexpr Integer kFirstTabLeft = 2;

}  // namespace

TPageControl::TPageControl(TComponent* AOwner)
    : TCustomControl(AOwner), imagesLink_(std::make_unique<TChangeLink>()) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks});
  SetBounds(Left(), Top(), 289, 193);
  SetTabStop(true);
  imagesLink_->OnChange = [this](TObject*) { Invalidate(); };
}

TPageControl::~TPageControl() {
  SetLinkedImageList(*this, *imagesLink_, images_, nullptr);
  // The pages die with their parent's window list; none may call back into this object then.
  for (TTabSheet* page : pages_) page->pageControl_ = nullptr;
}

void TPageControl::InsertPage(TTabSheet* Page) {
  pages_.push_back(Page);
  if (activePage_ == nullptr) SetActivePage(Page);
  Invalidate();
}

void TPageControl::RemovePage(TTabSheet* Page) {
  const auto at = std::find(pages_.begin(), pages_.end(), Page);
  if (at == pages_.end()) return;
  const auto index = static_cast<std::size_t>(at - pages_.begin());
  pages_.erase(at);
  Page->pageControl_ = nullptr;
  if (activePage_ == Page) {
    // Clearing this first keeps SetActivePage from calling Hide on the leaving page, which may
    // already be in its destructor. With three pages and the last one active, index is 2 and two
    // pages remain, so min(2, 1) picks the new last page.
    activePage_ = nullptr;
    if (!pages_.empty()) SetActivePage(pages_[std::min(index, pages_.size() - 1)]);
  }
  Invalidate();
}

void TPageControl::MovePage(TTabSheet* Page, Integer NewIndex) {
  const auto at = std::find(pages_.begin(), pages_.end(), Page);
  // The range is checked against the count before the erase, and NewIndex is the final position:
  // moving A to 2 in A, B, C gives B, C, A.
  if (at == pages_.end() || NewIndex < 0 || NewIndex >= PageCount()) return;
  pages_.erase(at);
  pages_.insert(pages_.begin() + NewIndex, Page);
  Invalidate();
}

void TPageControl::SetActivePage(TTabSheet* Value) {
  if (Value == activePage_ || (Value != nullptr && Value->pageControl_ != this)) return;
  TTabSheet* previous = activePage_;
  // Changed before Show and Hide run, so code they trigger already sees the new active page.
  activePage_ = Value;
  if (Value != nullptr) {
    Value->SetBoundsRect(DisplayRect());
    Value->Show();
    Value->BringToFront();
  }
  if (previous != nullptr) previous->Hide();
  Invalidate();
}

Integer TPageControl::ActivePageIndex() const { return activePage_ != nullptr ? activePage_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(Integer Value) {
  // An index out of range leaves no page active instead of being ignored.
  SetActivePage(Value >= 0 && Value < PageCount() ? Pages(Value) : nullptr);
}

void TPageControl::SetImages(TCustomImageList* Value) {
  if (SetLinkedImageList(*this, *imagesLink_, images_, Value)) Invalidate();
}

void TPageControl::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Dropping the pointer when the image list goes away keeps TabWidth and PaintTab from using a
  // dead object.
  if (Operation == opRemove && AComponent == images_) {
    LinkedImageListRemoved(*imagesLink_, images_, AComponent);
    Invalidate();
  }
}

TRect TPageControl::DisplayRect() {
  // At the constructor's size of 289 by 193 this gives left 4, top 24, right 285, bottom 189.
  // AdjustClientRect must keep the same insets, since pages are also aligned alClient.
  return TRect{kPageFrame, TabHeight + kPageFrame, Width() - kPageFrame, Height() - kPageFrame};
}

void TPageControl::AdjustClientRect(TRect& Rect) {
  inherited::AdjustClientRect(Rect);
  Rect.Left += kPageFrame;
  Rect.Top += TabHeight + kPageFrame;
  Rect.Right -= kPageFrame;
  Rect.Bottom -= kPageFrame;
}

Integer TPageControl::TabWidth(Integer Index) {
  Canvas()->SetFont(Font());
  Integer width = Canvas()->TextWidth(Pages(Index)->Caption()) + kTabPadding;
  if (images_ != nullptr) width += images_->Width() + 3;
  return width;
}

TRect TPageControl::TabRect(Integer Index) {
  Integer left = kFirstTabLeft;
  for (Integer i = 0; i < Index; ++i) left += TabWidth(i);
  // With tab widths 50 and 60, tab 1 spans x 52 to 112 and y 2 to 20; as the active tab it spans
  // 50 to 114 and 0 to 21.
  TRect rect{left, 2, left + TabWidth(Index), TabHeight};
  // The active tab stands out: taller, wider and joined to the frame below it.
  if (Pages(Index) == activePage_) rect = TRect{rect.Left - 2, 0, rect.Right + 2, TabHeight + 1};
  return rect;
}

Integer TPageControl::IndexOfTabAt(Integer X, Integer Y) {
  const TPoint point{X, Y};
  const Integer active = ActivePageIndex();
  // The active tab overlaps its neighbours' edges.
  if (active >= 0) {
    const TRect activeRect = TabRect(active);
    if (PtInRect(&activeRect, point)) return active;
  }
  for (Integer i = 0; i < PageCount(); ++i) {
    const TRect rect = TabRect(i);
    if (PtInRect(&rect, point)) return i;
  }
  return -1;
}

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  const Integer index = IndexOfTabAt(X, Y);
  if (index < 0 || Pages(index) == activePage_) return;
  SetActivePage(Pages(index));
  // Fired after the switch, so a handler finds the new page active.
  OnChange(this);
}

void TPageControl::PaintTab(Integer Index) {
  TCanvas* canvas = Canvas();
  TRect rect = TabRect(Index);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(rect);
  TRect edge = rect;
  DrawEdge(canvas->Handle(), &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
  Integer x = rect.Left + kTabPadding / 2;
  const TTabSheet* page = Pages(Index);
  // TabWidth reserves image room whenever a list is set, so a page without a valid index has its
  // caption at the left and spare room at the right.
  if (images_ != nullptr && page->ImageIndex() >= 0 && page->ImageIndex() < images_->Count()) {
    images_->Draw(canvas, x, rect.Top + (rect.Bottom - rect.Top - images_->Height()) / 2, page->ImageIndex());
    x += images_->Width() + 3;
  }
  canvas->SetFont(Font());
  canvas->Brush()->SetStyle(bsClear);
  const std::string caption = page->Caption();
  // The top is 2 for an ordinary tab and 0 for the active one, so the active caption sits 2 pixels
  // higher: text 13 pixels high goes at y 5 or y 3.
  canvas->TextOut(x, rect.Top + (TabHeight - 2 - canvas->TextHeight(caption)) / 2 + 1, caption);
}

void TPageControl::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  TRect frame{0, TabHeight, Width(), Height()};
  DrawEdge(canvas->Handle(), &frame, EDGE_RAISED, BF_RECT | BF_SOFT);
  for (Integer i = 0; i < PageCount(); ++i)
    if (Pages(i) != activePage_) PaintTab(i);
  // Drawn last, the active tab covers its neighbours' edges and the frame's line below it.
  if (activePage_ != nullptr) PaintTab(ActivePageIndex());
}
