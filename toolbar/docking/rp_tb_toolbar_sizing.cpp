// A floating toolbar's frame takes only the sizes its items can wrap to.
#include "platform/core/runtime/scope_exit.h"
#include "toolbar/docking/rp_tb_drag_support.h"
#include "toolbar/docking/rp_tb_floating_window.h"
#include "toolbar/docking/rp_tb_toolbar.h"

// Tries wrap widths through CalcSize and collects the size and row count that each one gives.
void TrpTBCustomToolbar::GetFloatingSizes(std::vector<TSize>& List) {
  // Measuring lays out without applying; the toolbar's own wrap width and row count stay.
  const Integer savedRightX = floatingRightX_;
  const Integer savedRows = rowCount_;
  // Restores both fields even if a measurement throws.
  const ScopeExit restore([&] {
    floatingRightX_ = savedRightX;
    rowCount_ = savedRows;
  });
  List = CollectFloatingSizes(0, [this](Integer RightX, Integer& RowCount) {
    // CalcSize has no width parameter: the field carries the width in, and rowCount_ brings the
    // rows out.
    floatingRightX_ = RightX;
    TSize size{};
    CalcSize(false, dtFloating, true, nullptr, size);
    RowCount = rowCount_;
    return size;
  });
}

void TrpTBCustomToolbar::SizingStarting(Integer HandleType) {
  TrpTBFloatingWindowParent* floating = FloatingParent();
  // Without a floating parent no record is made, and the sizing methods below then do nothing.
  if (floating == nullptr) return;
  const TRect nc = floating->GetFloatingNCArea();
  std::vector<TSize> sizes;
  GetFloatingSizes(sizes);
  // Content sizes become frame sizes: 200 by 50 with borders of 4 left, 4 right, 20 top and 4
  // bottom gives 208 by 74.
  for (TSize& size : sizes) size = TSize{size.cx + nc.Left + nc.Right, size.cy + nc.Top + nc.Bottom};
  sizing_ = std::make_unique<TrpTBToolbarSizingRecord>(
      HandleType, Bounds(floating->Left(), floating->Top(), floating->Width(), floating->Height()), nc.Left,
      floatingRightX_, sizes);
}

void TrpTBCustomToolbar::Sizing(TRect& NewRect, const TRect& OrigRect) {
  if (sizing_ != nullptr) sizing_->Sizing(NewRect, OrigRect, DragMessagePoint());
}

void TrpTBCustomToolbar::ApplySizing() {
  // The frame's final size is kept as a wrap width, from which the layout follows.
  if (sizing_ != nullptr) SetFloatingRightX(sizing_->NewFloatingRightX);
}

void TrpTBCustomToolbar::SizingEnded() { sizing_.reset(); }
