// TkxControl's own scroll bars: their presence, the parameter calculation and the recalculation
// that shows, hides and places them, the wheel, and scrolling by direction.
//
// Recalculation is bounded: a parameter calculation stops after kMaxCalculationPasses passes
// (one that has not settled by then is cycling; an honest one settles within three) and keeps the
// last pass's records, and nested recalculations (showing or hiding a bar changes the client
// size, which recalculates again) go at most kMaxRecalcDepth deep; a deeper call places the bars
// as they stand.
#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/controls/kx_control.h"
#include "controls/foundation/controls/kx_control_scroll_bar.h"
#include "controls/foundation/controls/kx_settings_controller.h"
#include "controls/foundation/controls/kx_size_grip.h"
#include "controls/foundation/looks/kx_look_and_feel.h"

#include <cstdint>
#include <memory>
#include <utility>
#include "platform/core/runtime/scoped_value.h"
#include "platform/ui/host/mouse.h"
#include "platform/user/system/system_metrics.h"

namespace {

constexpr int kMaxCalculationPasses = 4;
constexpr Integer kMaxRecalcDepth = 4;

}  // namespace

// --- Presence ---

void TkxControl::CreateScrollBars() {
  // sizeGrip_ doubles as the sign that the whole set exists: it is made after both bars and reset
  // before them, so a non-null grip means both bar pointers are valid. Other methods test the grip
  // alone.
  if (!NeedsScrollBars() || sizeGrip_ != nullptr) return;
  // Made without an owner component, so the unique_ptr members alone free them.
  hScrollBar_ = std::make_unique<TkxControlScrollBar>(nullptr);
  vScrollBar_ = std::make_unique<TkxControlScrollBar>(nullptr);
  vScrollBar_->SetKind(sbVertical);
  hScrollBar_->SetHeight(GetSystemMetrics(SM_CYHSCROLL));
  vScrollBar_->SetWidth(GetSystemMetrics(SM_CXVSCROLL));
  sizeGrip_ = std::make_unique<TkxSizeGrip>(nullptr);
  for (TkxControlScrollBar* bar : {hScrollBar_.get(), vScrollBar_.get()}) {
    bar->OnScroll = [this](TObject* Sender, TScrollCode Code, Integer& Position) {
      ScrollBarScrolled(Sender, Code, Position);
    };
    bar->LookAndFeel()->SetMaster(lookAndFeel_.get());
  }
  sizeGrip_->LookAndFeel()->SetMaster(lookAndFeel_.get());
  sizeGrip_->SetVisible(false);
  for (TControl* control : {static_cast<TControl*>(hScrollBar_.get()), static_cast<TControl*>(vScrollBar_.get()),
                            static_cast<TControl*>(sizeGrip_.get())}) {
    TControlStyle style = control->ControlStyle();
    style.Include(csReplicatable);
    control->SetControlStyle(style);
  }
  if (TkxSettingsController* relay = GetSettingsController()) relay->AddControl(this);
}

void TkxControl::DestroyScrollBars() {
  if (sizeGrip_ == nullptr) return;
  // Undoes CreateScrollBars in reverse: off the relay first, while the bars still exist, then the
  // grip before the bars it vouches for.
  if (TkxSettingsController* relay = GetSettingsController()) relay->RemoveControl(this);
  sizeGrip_.reset();
  vScrollBar_.reset();
  hScrollBar_.reset();
}

void TkxControl::UpdateScrollBarsPresence() {
  if (!NeedsScrollBars()) return DestroyScrollBars();
  CreateScrollBars();
  // Without a window handle the bars stay unparented; CreateWnd calls this method again once the
  // handle exists.
  if (HandleAllocated()) UpdateOwnScrollBarsParent();
}

void TkxControl::UpdateOwnScrollBarsParent() {
  if (!NeedsScrollBars() || sizeGrip_ == nullptr) return;
  hScrollBar_->SetParent(this);
  vScrollBar_->SetParent(this);
  sizeGrip_->SetParent(this);
}

void TkxControl::CreateWnd() {
  TCustomControl::CreateWnd();
  UpdateScrollBarsPresence();
  AttachScrollBars();
}

void TkxControl::ScrollBarScrolled(TObject* Sender, TScrollCode Code, Integer& Position) {
  // The cast holds because CreateScrollBars attaches this handler to its two bars and nothing
  // else.
  ScrollContent(static_cast<TkxControlScrollBar*>(Sender)->Kind(), Code, Position);
}

bool TkxControl::IsOwnScrollControl(TControl* AControl) {
  // The null test matters: before the bars exist their pointers are null too, and a null argument
  // would match them.
  return AControl != nullptr &&
         (AControl == hScrollBar_.get() || AControl == vScrollBar_.get() || AControl == sizeGrip_.get());
}

// --- Visibility and bounds ---

TkxControlScrollBar* TkxControl::BarOf(TScrollBarKind Kind) const {
  return Kind == sbHorizontal ? hScrollBar_.get() : vScrollBar_.get();
}

bool TkxControl::IsBarVisible(TkxControlScrollBar* Bar) {
  if (!NeedsScrollBars() || Bar == nullptr) return false;
  // During a calculation the answer comes from the record being filled, not from the bar on
  // screen, so a descendant working out its page size already sees the room a bar will take.
  return calculatingParams_ ? Bar->Data.Visible : Bar->Visible();
}

bool TkxControl::IsHScrollBarVisible() { return IsBarVisible(hScrollBar_.get()); }

bool TkxControl::IsVScrollBarVisible() { return IsBarVisible(vScrollBar_.get()); }

// Goes by the bars' real visibility, not their records. With bounds 0,0,200,100, a border of 2 and
// a visible horizontal bar 17 high, the content is 2,2,198,81.
TRect TkxControl::GetContentBounds() {
  TRect r = GetControlBounds();
  const Integer border = GetBorderWidth();
  r = TRect{r.Left + border, r.Top + border, r.Right - border, r.Bottom - border};
  if (hScrollBar_ != nullptr && hScrollBar_->Visible()) r.Bottom -= hScrollBar_->Height();
  if (vScrollBar_ != nullptr && vScrollBar_->Visible()) r.Right -= vScrollBar_->Width();
  return r;
}

// Expects the bar to be visible: the content then already ends one bar height early and the bar
// fills that strip. In the example above it gets 2,81,198,98.
TRect TkxControl::GetHScrollBarBounds() {
  TRect r = GetContentBounds();
  r.Top = r.Bottom;
  r.Bottom = r.Top + hScrollBar_->Height();
  return r;
}

TRect TkxControl::GetVScrollBarBounds() {
  TRect r = GetContentBounds();
  r.Left = r.Right;
  r.Right = r.Left + vScrollBar_->Width();
  return r;
}

TRect TkxControl::GetSizeGripBounds() {
  return TRect{vScrollBar_->Left(), hScrollBar_->Top(), vScrollBar_->Left() + vScrollBar_->Width(),
               hScrollBar_->Top() + hScrollBar_->Height()};
}

void TkxControl::PlaceScrollBars() {
  if (hScrollBar_->Visible()) hScrollBar_->SetBoundsRect(GetHScrollBarBounds());
  if (vScrollBar_->Visible()) vScrollBar_->SetBoundsRect(GetVScrollBarBounds());
  // Placed last, because its rectangle is read from the positions the two bars have just received:
  // the vertical bar's column and the horizontal bar's row.
  if (sizeGrip_->Visible()) sizeGrip_->SetBoundsRect(GetSizeGripBounds());
}

void TkxControl::BringScrollBarsToFront() {
  hScrollBar_->BringToFront();
  vScrollBar_->BringToFront();
  sizeGrip_->BringToFront();
}

void TkxControl::UpdateScrollBarControlStates() {
  if (!NeedsScrollBars() || sizeGrip_ == nullptr) return;
  for (TWinControl* control :
       {static_cast<TWinControl*>(hScrollBar_.get()), static_cast<TWinControl*>(vScrollBar_.get()),
        static_cast<TWinControl*>(sizeGrip_.get())})
    if (control->Visible()) control->UpdateControlState();
}

void TkxControl::Resize() {
  TCustomControl::Resize();
  BoundsChanged();
}

void TkxControl::Paint() {
  TCustomControl::Paint();
  UpdateScrollBarControlStates();
}

void TkxControl::ScrollBarMetricsChanged() {
  if (!NeedsScrollBars() || sizeGrip_ == nullptr) return;
  const Integer height = GetSystemMetrics(SM_CYHSCROLL), width = GetSystemMetrics(SM_CXVSCROLL);
  // Equal thicknesses end here, so a metrics notice that changes nothing causes no new layout.
  if (height == hScrollBar_->Height() && width == vScrollBar_->Width()) return;
  hScrollBar_->SetHeight(height);
  vScrollBar_->SetWidth(width);
  BoundsChanged();
}

// --- Parameters ---

void TkxControl::SetScrollBarParams(TScrollBarKind Kind, Integer Min, Integer Max, Integer SmallChange,
                                    Integer PageSize, Integer Position, bool ShowAllowed, bool HideAllowed) {
  // Fills the bar's record and leaves the bar itself alone; ApplyData carries the result over
  // later. Before the bars exist the call does nothing.
  TkxControlScrollBar* bar = BarOf(Kind);
  if (bar == nullptr) return;
  TkxScrollBarData& data = bar->Data;
  const TScrollStyle own = Kind == sbHorizontal ? ssHorizontal : ssVertical;
  // The scroll style overrules the caller: a bar it does not include is hidden below, even when
  // HideAllowed is false.
  data.AllowShow = ShowAllowed && (scrollStyle_ == own || scrollStyle_ == ssBoth);
  data.AllowHide = HideAllowed;
  if (!data.AllowShow) {
    data.Visible = false;
    return;
  }
  // Compared in 64 bits: Max - Min + 1 may pass the Integer range.
  const bool unusable =
      Min > Max || std::int64_t{PageSize} >= std::int64_t{Max} - Min + 1 || Position < Min || Max < PageSize;
  // Nothing to scroll. For Min 0 and Max 99 a page of 100 ends here (100 >= 100), while a page of
  // 99 is usable. The last test matters for a negative Min: -10 to 5 with a page of 8 passes the
  // size test (8 < 16) but fails because 5 < 8.
  if (unusable) {
    // A bar that may not hide stays, disabled, and its record keeps the numbers of the last usable
    // call.
    data.Visible = !data.AllowHide;
    if (data.Visible) data.Enabled = false;
    return;
  }
  data.Min = Min;
  data.Max = Max;
  data.Position = Position;
  data.PageSize = PageSize;
  data.SmallChange = SmallInt(SmallChange);
  data.LargeChange = SmallInt(PageSize);
  data.Enabled = data.Visible = true;
}

void TkxControl::CalculateParameters() {
  // Calls made while a calculation runs, for instance from CalculateScrollBarParams, fall out here
  // and leave the records to the running loop.
  if (calculatingParams_) return;
  const ScopedValue<bool> calculating(calculatingParams_, true);
  // Starting from no bars keeps the result independent of what shows now: each bar has to be found
  // necessary again.
  hScrollBar_->Data.Visible = vScrollBar_->Data.Visible = false;
  // Repeats because one bar's room can make the other necessary. Take a 100 by 100 view, 17 pixel
  // bars, content 95 wide and 150 high, and a descendant that works out the horizontal bar first.
  // Pass 1 shows only the vertical bar; pass 2 has 83 pixels of width left and shows the
  // horizontal one; pass 3 changes nothing and ends the loop.
  for (int pass = 0; pass < kMaxCalculationPasses; ++pass) {
    const bool h = IsHScrollBarVisible(), v = IsVScrollBarVisible();
    CalculateScrollBarParams();
    if (h == IsHScrollBarVisible() && v == IsVScrollBarVisible()) break;
  }
  HideBothWhenTheyOnlyNeedEachOther();
}

// Two bars each needed only because the other takes room vanish together where the descendant
// allows it for both kinds.
void TkxControl::HideBothWhenTheyOnlyNeedEachOther() {
  const TkxScrollBarData& h = hScrollBar_->Data;
  const TkxScrollBarData& v = vScrollBar_->Data;
  auto hideable = [](const TkxScrollBarData& d) { return d.Visible && d.Enabled && d.AllowHide; };
  if (!hideable(h) || !hideable(v)) return;
  auto marked = [this](TScrollBarKind kind, const TkxScrollBarData& d, Integer otherThickness) {
    // Asks whether the content would fit if the other bar gave its room back. Range 0 to 99 with a
    // page of 83 and a 17 pixel bar gives 17 + 83 >= 100, so it would. Thickness and page are
    // added directly, so CanHideBothScrollBars should agree only for a kind that scrolls in
    // pixels.
    return CanHideBothScrollBars(kind) && std::int64_t{otherThickness} + d.PageSize >= std::int64_t{d.Max} - d.Min + 1;
  };
  const Integer hThick = hScrollBar_->Height(), vThick = vScrollBar_->Width();
  if (!marked(sbHorizontal, h, vThick) || !marked(sbVertical, v, hThick)) return;
  const TkxScrollBarData hData = h, vData = v;
  // The enlarged page meets the unusable test in SetScrollBarParams, and since both bars have
  // AllowHide set, both records turn invisible.
  SetScrollBarParams(sbHorizontal, hData.Min, hData.Max, hData.SmallChange, hData.PageSize + vThick, hData.Position,
                     hData.AllowShow, hData.AllowHide);
  SetScrollBarParams(sbVertical, vData.Min, vData.Max, vData.SmallChange, vData.PageSize + hThick, vData.Position,
                     vData.AllowShow, vData.AllowHide);
}

// --- Recalculation ---

void TkxControl::RecalcScrollBars() {
  if (!NeedsScrollBars() || sizeGrip_ == nullptr) return;
  const bool nested = updatingScrollBars_;
  // Only the outermost call notes the starting visibility; nested calls compare against it to
  // notice that the bars are going round in circles.
  if (!nested) {
    initialHVisible_ = hScrollBar_->Visible();
    initialVVisible_ = vScrollBar_->Visible();
  }
  const ScopedValue<bool> updating(updatingScrollBars_, true);
  const ScopedValue<Integer> depth(recalcDepth_, recalcDepth_ + 1);
  // The depth is 1 in the outermost call, so four levels calculate and a fifth only places the
  // bars.
  if (recalcDepth_ > kMaxRecalcDepth) return FinishPlacement();
  const bool hBefore = hScrollBar_->Visible(), vBefore = vScrollBar_->Visible();
  // Once a nested call has found an oscillation, deeper calls skip the calculation, which would
  // start the toggling again.
  if (!oscillating_) ApplyOrFreezeBars(nested);
  // A visibility change alters the client area, so placement is left to the recalculation that
  // follows from BoundsChanged; the level that sees no change places the bars.
  if (hScrollBar_->Visible() != hBefore || vScrollBar_->Visible() != vBefore) BoundsChanged();
  else FinishPlacement();
  // The freeze lasts until the outermost call ends, so the next recalculation starts fresh.
  if (!nested) oscillating_ = false;
}

// The calculation's records go to the bars, unless a nested call came back to the visibility the
// outermost call began with: then the bars that differ from it show disabled instead of toggling.
void TkxControl::ApplyOrFreezeBars(bool Nested) {
  CalculateParameters();
  // Nested is part of the test because an outermost result equal to the starting visibility is
  // just the steady state. Example: the outer call starts with no vertical bar and shows one, and
  // the nested calculation wants it gone again; that is a cycle, and the bar stays, disabled.
  oscillating_ =
      Nested && hScrollBar_->Data.Visible == initialHVisible_ && vScrollBar_->Data.Visible == initialVVisible_;
  if (!oscillating_) {
    hScrollBar_->ApplyData();
    vScrollBar_->ApplyData();
    return;
  }
  const std::pair<TkxControlScrollBar*, bool> bars[] = {{hScrollBar_.get(), initialHVisible_},
                                                        {vScrollBar_.get(), initialVVisible_}};
  for (const auto& [bar, initial] : bars) {
    if (bar->Visible() == initial) continue;
    // Set directly and not through ApplyData, whose record asks for the starting visibility and
    // would toggle the bar once more.
    bar->SetEnabled(false);
    bar->SetVisible(true);
  }
}

void TkxControl::FinishPlacement() {
  // The grip's visibility is settled first, because PlaceScrollBars skips whatever is hidden.
  sizeGrip_->SetVisible(hScrollBar_->Visible() && vScrollBar_->Visible());
  PlaceScrollBars();
  if (ShouldBringScrollBarsToFront()) BringScrollBarsToFront();
}

// --- Wheel and scrolling ---

Integer TkxControl::GetWheelScrollKind() { return IsVScrollBarVisible() ? 2 : 0; }

bool TkxControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  const bool handled = TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos);
  const Integer kind = GetWheelScrollKind();
  if (handled || kind == 0) return handled;
  static constexpr TkxDirection kDirections[] = {dirLeft, dirRight, dirUp, dirDown};
  // Kind 2 picks the vertical pair and any other non-zero kind the horizontal one; only the sign
  // of WheelDelta counts. A delta of -120 with kind 2 gives index 1 + 2 = 3, dirDown; 120 with
  // kind 1 gives 0, dirLeft.
  const TkxDirection direction = kDirections[(WheelDelta < 0 ? 1 : 0) + (kind == 2 ? 2 : 0)];
  for (Integer i = Mouse.WheelScrollLines(); i > 0; --i) ScrollByDirection(direction);
  return true;
}

void TkxControl::ScrollByDirection(TkxDirection Direction) {
  if (Direction == dirNone) return;
  // A control without bars can still scroll where its descendant allows the direction; BarOf may
  // then return null and the position starts at 0.
  if (!NeedsScrollBars() && !AllowsWheelScrollWithoutBars(Direction)) return;
  const TScrollBarKind kind = Direction == dirLeft || Direction == dirRight ? sbHorizontal : sbVertical;
  const TScrollCode code = Direction == dirLeft || Direction == dirUp ? scLineUp : scLineDown;
  TkxControlScrollBar* bar = BarOf(kind);
  Integer position = bar != nullptr ? bar->Position() : 0;
  // ScrollContent can run code that destroys this control, so the link is asked before Update
  // touches it.
  const TkxScopedObjectLink link(this);
  ScrollContent(kind, code, position);
  if (link.Alive()) Update();
}
