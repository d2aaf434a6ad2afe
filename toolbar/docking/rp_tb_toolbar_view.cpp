/*
 * Ties a toolbar to the view that lays out its items, and gives it the chevron item with that
 * item's own painting. For a layout, DoUpdateLayout prepares the starting size from the toolbar's
 * row thickness and wrap length before the base class does the work, and FitWindow hands the
 * result back to the toolbar. Both the view and the chevron item keep a plain pointer to the
 * toolbar that owns them, so neither can be built under another kind of owner.
 */
#include "toolbar/docking/rp_tb_toolbar_view.h"

#include <algorithm>
#include <array>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/controls/hints.h"
#include "platform/ui/graphics/canvas.h"
#include "toolbar/docking/rp_tb_toolbar.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/support/rp_tb_drawing.h"

PR_IMPLEMENT_CLASS(TrpTBToolbarView)
PR_IMPLEMENT_CLASS(TrpTBChevronItem)
PR_IMPLEMENT_CLASS(TrpTBChevronItemViewer)

namespace {

// The chevron glyphs, one byte a row (bit 7 leftmost), rows padded to 16 bits.
constexpr std::array<Byte, 16> kHorzChevronGlyph = {0xCC, 0, 0x66, 0, 0x33, 0, 0x66, 0, 0xCC, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<Byte, 16> kVertChevronGlyph = {0x88, 0, 0xD8, 0, 0x70, 0, 0x20, 0,
                                                    0x88, 0, 0xD8, 0, 0x70, 0, 0x20, 0};

// A null owner fails the cast too and raises the same error, so the pointer returned is never
// null.
TrpTBCustomToolbar* OwningToolbar(TComponent* AOwner) {
  auto* toolbar = dynamic_cast<TrpTBCustomToolbar*>(AOwner);
  if (toolbar == nullptr) throw EInvalidOperation("The owner of a toolbar view or chevron must be a toolbar");
  return toolbar;
}

}  // namespace

// A hint of "Cut & Paste|Long text" gives "Cut && Paste", which draws a plain ampersand instead of
// underlining the next letter.
std::string ChevronCaptionOf(const std::string& Hint) { return EscapeAccelChars(GetShortHint(Hint)); }

// --- the view ---

TrpTBToolbarView::TrpTBToolbarView(TComponent* AOwner)
    : TrpTBView(AOwner, nullptr, nullptr, OwningToolbar(AOwner), true, false,
                !AOwner->ComponentState().Contains(csDesigning)),
      toolbar_(OwningToolbar(AOwner)) {
  AttachSourceItem(toolbar_->Items());
}

void TrpTBToolbarView::FitWindow(Integer W, Integer H) {
  // The content size is recorded even when the toolbar then keeps its present size.
  toolbar_->baseSize_ = ContentSize;
  if (AutoResizeApplies()) toolbar_->ChangeSize(W, H);
}

bool TrpTBToolbarView::AutoResizeApplies() const {
  return toolbar_->AutoResize() || toolbar_->Docked() || toolbar_->Floating();
}

void TrpTBToolbarView::DoUpdateLayout(TPoint& Size) {
  toolbar_->ResetShrunkLength();
  toolbar_->GetMinRowThickness(Size);
  // With a WrapLength of 400, a horizontal full-size toolbar raises a Size.X of 250 to 400 and
  // leaves 450 alone.
  if (toolbar_->FullSize()) {
    if (Axis == vaHorizontal) Size.X = std::max(Size.X, WrapLength);
    else if (Axis == vaVertical) Size.Y = std::max(Size.Y, WrapLength);
  }
  ++toolbar_->viewUpdating_;
  // The guard lowers the counter even when the base layout throws.
  ScopeExit lower([this] { --toolbar_->viewUpdating_; });
  TrpTBView::DoUpdateLayout(Size);
}

void TrpTBToolbarView::InvalidateLayout() {
  toolbar_->ResetShrunkLength();
  TrpTBView::InvalidateLayout();
}

TFont* TrpTBToolbarView::ItemFont() { return toolbar_->SystemFont() ? TrpTBView::ItemFont() : toolbar_->Font(); }

TrpTBCustomItem* TrpTBToolbarView::ChevronItem() { return toolbar_->ChevronItem(); }

TrpTBCustomItem* TrpTBToolbarView::WindowButtonsItem() { return toolbar_->windowButtonsItem_.get(); }

TrpTBCustomItem* TrpTBToolbarView::LeadingItem() { return toolbar_->leadingItem_.get(); }

// --- the chevron item ---

TrpTBChevronItem::TrpTBChevronItem(TComponent* AOwner) : TrpTBCustomItem(AOwner), toolbar_(OwningToolbar(AOwner)) {
  SetItemStyle(ItemStyle() | tsSubmenu | tsNoKeyOpen);
  // The hint must be set first, since the caption is derived from it.
  Hint = LoadResString(&STBChevronHint);
  SetCaption(ChevronCaptionOf(Hint));
}

TrpTBView* TrpTBChevronItem::ChevronSourceView() { return toolbar_->View(); }

TrpTBItemViewerClass TrpTBChevronItem::GetItemViewerClass(TrpTBView*) { return &TrpTBChevronItemViewer::Make; }

// --- its viewer ---

TrpTBItemViewer* TrpTBChevronItemViewer::Make(TrpTBView* View, TrpTBCustomItem* Item) {
  return new TrpTBChevronItemViewer(View, Item);
}

void TrpTBChevronItemViewer::PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool IsPushed, bool) {
  HDC dc = Canvas->Handle();
  TRect r = ClientArea;
  const bool enabled = Item()->Enabled();
  if (enabled && IsPushed) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  else if (enabled && IsHot && !View()->DesignMode) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  const bool vertical = View()->Axis == vaVertical;
  // With ClientArea.Right at 22 and Top at 0 the vertical glyph starts at (13, 2), and a pushed
  // one at (14, 3).
  TPoint at = vertical ? TPoint{ClientArea.Right - 9, ClientArea.Top + 2} : TPoint{ClientArea.Left + 2, 4};
  if (IsPushed) at = TPoint{at.X + 1, at.Y + 1};
  const Byte* glyph = vertical ? kVertChevronGlyph.data() : kHorzChevronGlyph.data();
  if (enabled) {
    DrawMonoGlyph(dc, glyph, at.X, at.Y, GetSysColorBrush(COLOR_BTNTEXT));
    return;
  }
  // The highlight copy goes down first, one pixel lower, so the shadow copy covers it where they
  // overlap and the glyph looks etched.
  DrawMonoGlyph(dc, glyph, at.X, at.Y + 1, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  DrawMonoGlyph(dc, glyph, at.X, at.Y, GetSysColorBrush(COLOR_BTNSHADOW));
}
