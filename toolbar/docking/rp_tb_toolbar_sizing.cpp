// A floating toolbar's frame takes only the sizes its items can wrap to.
#include "platform/core/runtime/scope_exit.h"
#include "toolbar/docking/rp_tb_drag_support.h"
#include "toolbar/docking/rp_tb_floating_window.h"
#include "toolbar/docking/rp_tb_toolbar.h"

void TrpTBCustomToolbar::GetFloatingSizes(std::vector<TSize>& List) {
  const Integer saved = floatingRightX_;
  const ScopeExit restore([&] { floatingRightX_ = saved; });
  List = CollectFloatingSizes(0, [this](Integer RightX, Integer& RowCount) {
    floatingRightX_ = RightX;
    TSize size{};
    CalcSize(false, dtFloating, true, nullptr, size);
    // The items stand in one row.
    RowCount = 1;
    return size;
  });
}

void TrpTBCustomToolbar::SizingStarting(Integer HandleType) {
  TrpTBFloatingWindowParent* floating = FloatingParent();
  if (floating == nullptr) return;
  const TRect nc = floating->GetFloatingNCArea();
  std::vector<TSize> sizes;
  GetFloatingSizes(sizes);
  for (TSize& size : sizes) size = TSize{size.cx + nc.Left + nc.Right, size.cy + nc.Top + nc.Bottom};
  sizing_ = std::make_unique<TrpTBToolbarSizingRecord>(
      HandleType, Bounds(floating->Left(), floating->Top(), floating->Width(), floating->Height()), nc.Left,
      floatingRightX_, sizes);
}

void TrpTBCustomToolbar::Sizing(TRect& NewRect, const TRect& OrigRect) {
  if (sizing_ != nullptr) sizing_->Sizing(NewRect, OrigRect, DragMessagePoint());
}

void TrpTBCustomToolbar::ApplySizing() {
  if (sizing_ != nullptr) floatingRightX_ = sizing_->NewFloatingRightX;
}

void TrpTBCustomToolbar::SizingEnded() { sizing_.reset(); }
