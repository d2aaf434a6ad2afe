// The view layout: which viewers show, their sizes, rows along the view's axis with wrapping and
// row-break separators, items hidden behind the chevron, mirrored vertical columns, scrolled popups
// and embedded controls.  All lengths are pixels of the host window's client area.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/user/painting/window_dc.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/ui/controls/win_control.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/painting/painting.h"
#include "platform/user/windows/window_pos.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

// The height of a popup's scroll arrow: viewers reaching under it are scrolled out.
constexpr Integer kScrollArrowHeight = 19;
// The thickness of a row-break divider across the axis.
constexpr Integer kRowBreakThickness = 6;

// What a pass has decided for one viewer, at the same index as in the snapshot. Placement works on
// these cells, and Store copies them to the viewers at the end, so a trial pass leaves the
// viewers' bounds alone. A cell that is not shown may say why: beyond means it gave way to the
// chevron, scrolledOut that it lies outside a popup's visible band.
struct Cell {
  TRect r{0, 0, 0, 0};
  bool shown = false, beyond = false, rowBreak = false, scrolledOut = false, sameWidth = false;
};

TrpTBControlItem* ControlItemOf(const TrpTBItemViewer* V) { return dynamic_cast<TrpTBControlItem*>(V->Item()); }

// The shown cells of a layout pass in their order, linked both ways, so that hiding one and finding
// its shown neighbours or the last shown cell costs no search.
class ShownChain {
 public:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  explicit ShownChain(const std::vector<Cell>& Cells) : prev_(Cells.size(), kNone), next_(Cells.size(), kNone) {
    for (size_t i = 0; i < Cells.size(); ++i) {
      if (!Cells[i].shown) continue;
      prev_[i] = last_;
      if (last_ != kNone) next_[last_] = i;
      last_ = i;
    }
  }
  size_t Last() const { return last_; }
  size_t Prev(size_t I) const { return prev_[I]; }
  size_t Next(size_t I) const { return next_[I]; }
  void Remove(size_t I) {
    if (prev_[I] != kNone) next_[prev_[I]] = next_[I];
    if (next_[I] != kNone) prev_[next_[I]] = prev_[I];
    if (last_ == I) last_ = prev_[I];
  }

 private:
  std::vector<size_t> prev_, next_;
  size_t last_ = kNone;
};

// One run of ComputeLayout over a snapshot of the view's viewers.
class LayoutPass {
 public:
  // cells_ takes its size from viewers_, not from the parameter, which has been moved from by
  // then. This relies on viewers_ being declared before cells_.
  LayoutPass(TrpTBView& View, std::vector<TrpTBItemViewer*> Viewers, TrpTBCustomItem* Chevron, bool Commit)
      : view_(View), viewers_(std::move(Viewers)), cells_(viewers_.size()), chevron_(Chevron), commit_(Commit) {}

  void ChooseShown();
  void Measure(TCanvas& Canvas);
  void SumLengths(TPoint& Content);
  void HideForChevron(Integer LengthLimit);
  void Thickness(TPoint& Content);
  void Place(Integer WrapLength, TPoint& Total, Integer& RowCount);
  void MirrorColumns(const TPoint& Total);
  void ScrollPopup(TPoint& Total);
  void MoveControls();
  void SpanRowBreaks(const TPoint& Total);
  void PlaceChevron(Integer LengthLimit, Integer ChevronLength, const TPoint& Total);
  bool Store();
  bool AnyItemHidden() const { return anyItemHidden_; }

 private:
  bool Vertical() const { return view_.Axis == vaVertical; }
  Integer Length(size_t I) const { return Vertical() ? Height(cells_[I].r) : Width(cells_[I].r); }
  static Integer Width(const TRect& R) { return R.Right - R.Left; }
  static Integer Height(const TRect& R) { return R.Bottom - R.Top; }
  bool ToolbarSized(size_t I) const {
    return view_.InToolbar || viewers_[I]->Item()->EffectiveOptions().Contains(tboToolbarSize);
  }
  bool ShowsInMirror(size_t I);
  bool ShowsControl(TrpTBControlItem* Item) const;
  // Hides separators at the end (back to the first shown non-separator); answers their length.
  Integer HideTrailingSeparators();
  std::vector<size_t> PriorityIndexes() const;
  void MeasureOne(size_t I, TCanvas& Canvas);
  Integer FollowingGroupLength(size_t I) const;
  void PlaceInRow(size_t I, Integer WrapLength, TPoint& Total, Integer& RowCount);
  void FinishRow(Integer Last, bool Final, Integer WrapLength, TPoint& Total);
  void FitAcrossRow(size_t I, Integer Thick, Integer Wide);
  Integer PreviousShown(size_t I) const;

  TrpTBView& view_;
  std::vector<TrpTBItemViewer*> viewers_;
  std::vector<Cell> cells_;
  TrpTBCustomItem* chevron_;
  bool commit_;
  // Set when the chevron hides something other than a control item; PlaceChevron enables the
  // chevron by it.
  bool anyItemHidden_ = false;
  // The open row: its first viewer (-1: none) and its largest height and width.
  Integer rowFirst_ = -1, rowThick_ = 0, rowWide_ = 0;
  // True once an item has wrapped since the last row break. The next separator then breaks the row
  // even if its group would still fit.
  bool wrappedSinceBreak_ = false;
  TPoint cursor_{0, 0};
  TRect margins_{0, 0, 0, 0};
};

// A view with a MirroredView shows what that view had to push beyond its edge. The mirrored view
// is laid out first because BeyondEdge is a result of its layout, and the index is shifted by its
// leading internal viewers. Separators pass here regardless; ChooseShown then drops the ones left
// with nothing to separate.
bool LayoutPass::ShowsInMirror(size_t I) {
  TrpTBView* mirror = view_.MirroredView;
  if (ControlItemOf(viewers_[I]) != nullptr) return false;
  mirror->ValidateLayout();
  const Integer index = static_cast<Integer>(I) + mirror->LeadingInternalCount();
  const bool beyond = index < mirror->ViewerCount() && mirror->Viewers(index)->BeyondEdge;
  return beyond || IsSeparatorViewer(viewers_[I]);
}

bool LayoutPass::ShowsControl(TrpTBControlItem* Item) const {
  TControl* control = Item->Control();
  // The rectangles are in the host's client area, so a control counts only while the host is its
  // parent. At design time an invisible control still takes its place.
  if (control == nullptr || view_.HostControl() == nullptr || control->Parent() != view_.HostControl()) return false;
  return control->Visible() || control->ComponentState().Contains(csDesigning);
}

void LayoutPass::ChooseShown() {
  // Starting as if after a separator hides leading separators, and the same flag hides doubled
  // ones: in "| A | | B" the first and third separators go. Hidden items leave the flag alone, so
  // separators around a hidden item also merge into one.
  bool afterSeparator = true;
  for (size_t i = 0; i < viewers_.size(); ++i) {
    TrpTBItemViewer* viewer = viewers_[i];
    // The chevron is left out here and in measuring; PlaceChevron shows it once it is known to be
    // needed.
    if (chevron_ != nullptr && viewer->Item() == chevron_) continue;
    if (view_.MirroredView != nullptr && !ShowsInMirror(i)) continue;
    if (TrpTBControlItem* item = ControlItemOf(viewer)) {
      cells_[i].shown = ShowsControl(item);
      if (cells_[i].shown) afterSeparator = false;
      continue;
    }
    if (!viewer->Item()->Visible()) continue;
    const bool separator = IsSeparatorViewer(viewer);
    cells_[i].shown = !(separator && afterSeparator);
    afterSeparator = separator;
  }
  HideTrailingSeparators();
}

Integer LayoutPass::HideTrailingSeparators() {
  Integer removed = 0;
  for (size_t i = viewers_.size(); i-- > 0;) {
    if (!cells_[i].shown) continue;
    if (!IsSeparatorViewer(viewers_[i])) break;
    cells_[i].shown = false;
    removed += Length(i);
  }
  return removed;
}

void LayoutPass::MeasureOne(size_t I, TCanvas& Canvas) {
  if (TrpTBControlItem* item = ControlItemOf(viewers_[I])) {
    cells_[I].r = TRect{0, 0, item->Control()->Width(), item->Control()->Height()};
    return;
  }
  TrpTBCustomItem* item = viewers_[I]->Item();
  TFont* font = Canvas.Font();
  // The default item is measured in bold. The canvas is shared by the whole pass, so the style is
  // put back below, and only if it was changed here.
  const bool makeBold = item->EffectiveOptions().Contains(tboDefault) && !font->Style().Contains(fsBold);
  if (makeBold) font->SetStyle(font->Style() + TFontStyles{fsBold});
  std::unique_ptr<TrpTBItemViewer> temporary;
  TrpTBItemViewer* measured = viewers_[I];
  if (item->ViewerNeedsRecreate(measured)) {
    // A committing pass replaces the view's viewer and puts the new one in the snapshot, so that
    // the later steps and Store work on it. A trial pass measures with a throwaway viewer and
    // leaves the view's list as it is.
    if (commit_) {
      view_.RecreateViewer(view_.IndexOfViewer(measured));
      measured = viewers_[I] = view_.Viewers(view_.IndexOfViewer(view_.FindViewerOf(item)));
    } else {
      temporary.reset(item->GetItemViewerClass(&view_)(&view_, item));
      measured = temporary.get();
    }
  }
  Integer width = 0, height = 0;
  measured->MeasureSize(&Canvas, width, height);
  cells_[I].r = TRect{0, 0, width, height};
  cells_[I].sameWidth = measured->SharesWidth();
  if (makeBold) font->SetStyle(font->Style() - TFontStyles{fsBold});
}

void LayoutPass::Measure(TCanvas& Canvas) {
  Integer common = 0;
  for (size_t i = 0; i < viewers_.size(); ++i) {
    if (!cells_[i].shown) continue;
    MeasureOne(i, Canvas);
    if (cells_[i].sameWidth) common = std::max(common, Width(cells_[i].r));
  }
  // The common width is known only after all cells are measured, hence the second loop: sharing
  // cells of 30, 45 and 38 all become 45 wide.
  for (Cell& cell : cells_)
    if (cell.shown && cell.sameWidth) cell.r.Right = cell.r.Left + common;
}

void LayoutPass::SumLengths(TPoint& Content) {
  Content = TPoint{0, 0};
  Integer& along = Vertical() ? Content.Y : Content.X;
  for (size_t i = 0; i < cells_.size(); ++i)
    if (cells_[i].shown) along += Length(i);
}

// Hides viewers until the rest fits LengthLimit (already less the chevron), lowest priority first:
// a trailing separator goes before any item, and a separator left first or after another one goes
// with the item that left it so.  A cell hidden here stays hidden, so the shown cells are a chain
// linked both ways and the priority order is walked once from its lowest end: each step costs no
// search (a bar of n items hides them in time linear in n).
void LayoutPass::HideForChevron(Integer LengthLimit) {
  ShownChain chain(cells_);
  Integer total = 0, nonSeparators = 0;
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (!cells_[i].shown) continue;
    total += Length(i);
    if (!IsSeparatorViewer(viewers_[i])) ++nonSeparators;
  }
  auto hide = [&](size_t I) {
    cells_[I].shown = false;
    total -= Length(I);
    if (!IsSeparatorViewer(viewers_[I])) --nonSeparators;
    chain.Remove(I);
  };
  auto separator = [&](size_t I) { return I != ShownChain::kNone && IsSeparatorViewer(viewers_[I]); };
  const std::vector<size_t> order = PriorityIndexes();
  size_t cursor = order.size();
  // At least one non-separator stays, even if it is longer than the limit. With A, B and C of 40,
  // separators of 6 between them, no priority order and a limit of 90, the total is 132; hiding C
  // leaves 92, then the separator now at the end goes, and A | B remains at 86.
  while (total > LengthLimit && nonSeparators >= 2) {
    if (separator(chain.Last())) {
      hide(chain.Last());
      continue;
    }
    // Steps past entries that cannot be victims: viewers outside the snapshot, cells already
    // hidden, and separators. None of them can become a candidate later, so the cursor never has
    // to move back.
    while (cursor > 0 && (order[cursor - 1] == ShownChain::kNone || !cells_[order[cursor - 1]].shown ||
                          separator(order[cursor - 1])))
      --cursor;
    if (cursor == 0) break;
    const size_t victim = order[--cursor];
    const size_t before = chain.Prev(victim), after = chain.Next(victim);
    hide(victim);
    // Only items chosen as victims are marked, not the separators that go with them; a view
    // mirroring this one reads the mark through BeyondEdge.
    cells_[victim].beyond = true;
    if (ControlItemOf(viewers_[victim]) == nullptr) anyItemHidden_ = true;
    // Shown separators are never first nor doubled; only the one after the victim can become so.
    if (separator(after) && (before == ShownChain::kNone || separator(before))) hide(after);
  }
  HideTrailingSeparators();
}

// The view's priority order, highest first (the viewer order without one), as indexes into the
// snapshot; viewers not in it are marked kNone.
std::vector<size_t> LayoutPass::PriorityIndexes() const {
  std::unordered_map<const TrpTBItemViewer*, size_t> index;
  index.reserve(viewers_.size());
  for (size_t i = 0; i < viewers_.size(); ++i) index.emplace(viewers_[i], i);
  const std::vector<TrpTBItemViewer*>& priority = view_.PriorityOrder();
  const std::vector<TrpTBItemViewer*>& order = priority.empty() ? viewers_ : priority;
  std::vector<size_t> indexes;
  indexes.reserve(order.size());
  for (const TrpTBItemViewer* viewer : order) {
    const auto found = index.find(viewer);
    indexes.push_back(found == index.end() ? ShownChain::kNone : found->second);
  }
  return indexes;
}

// Fills in the size across the axis from the cells still shown, so it must follow HideForChevron.
// The size along the axis keeps the sum taken before anything was hidden.
void LayoutPass::Thickness(TPoint& Content) {
  Integer& across = Vertical() ? Content.X : Content.Y;
  for (const Cell& cell : cells_)
    if (cell.shown) across = std::max(across, Vertical() ? Width(cell.r) : Height(cell.r));
}

Integer LayoutPass::FollowingGroupLength(size_t I) const {
  Integer length = 0;
  for (size_t i = I + 1; i < cells_.size(); ++i) {
    if (!cells_[i].shown) continue;
    if (IsSeparatorViewer(viewers_[i])) break;
    length += Length(i);
  }
  return length;
}

Integer LayoutPass::PreviousShown(size_t I) const {
  for (size_t i = I; i-- > 0;)
    if (cells_[i].shown) return static_cast<Integer>(i);
  return -1;
}

void LayoutPass::FitAcrossRow(size_t I, Integer Thick, Integer Wide) {
  TRect& r = cells_[I].r;
  // Separators and stretched items fill the row's thickness; others are centred in it: an item 16
  // high in a row 22 high moves down by 3.
  const bool full = IsSeparatorViewer(viewers_[I]) || (viewers_[I]->Item()->ItemStyle() & tsStretch) != 0;
  if (Vertical()) {
    if (full) r.Right = r.Left + Wide;
    else OffsetRect(&r, (Wide - Width(r)) / 2, 0);
  } else {
    if (full) r.Bottom = r.Top + Thick;
    else OffsetRect(&r, 0, (Thick - Height(r)) / 2);
  }
}

// Closes the open row, from rowFirst_ to Last, once its largest height and width are known, and
// resets it. Final marks the last row of the pass. With no open row it does nothing, which covers
// a view with no shown cells.
void LayoutPass::FinishRow(Integer Last, bool Final, Integer WrapLength, TPoint& Total) {
  if (rowFirst_ < 0) return;
  // Once wrapped, a view takes up at least the full wrap length, even if its rows end earlier.
  if (view_.Wrapped && view_.MirroredView == nullptr) {
    Integer& along = Vertical() ? Total.Y : Total.X;
    along = std::max(along, WrapLength);
  }
  Integer thick = rowThick_, wide = rowWide_;
  // A single unwrapped row in a docked toolbar is fitted to the whole content so far, which also
  // counts the leading margin and anything the caller put in Total.
  if (view_.InToolbar && Final && !view_.Wrapped && view_.Axis != vaFloating) {
    wide = Total.X;
    thick = Total.Y;
  }
  for (Integer i = rowFirst_; i <= Last; ++i) {
    const size_t k = static_cast<size_t>(i);
    if (!cells_[k].shown || cells_[k].rowBreak) continue;
    // In a popup the rows are widened instead: ordinary items all reach the row's width, while
    // those at toolbar size keep their own.
    if (view_.InToolbar) FitAcrossRow(k, thick, wide);
    else if (!ToolbarSized(k)) cells_[k].r.Right = cells_[k].r.Left + wide;
  }
  rowFirst_ = -1;
  rowThick_ = rowWide_ = 0;
}

void LayoutPass::PlaceInRow(size_t I, Integer WrapLength, TPoint& Total, Integer& RowCount) {
  if (rowFirst_ < 0) rowFirst_ = static_cast<Integer>(I);
  const Integer position = Vertical() ? cursor_.Y : cursor_.X;
  // A cell at position 0 is never wrapped, so one longer than WrapLength still gets placed there.
  if (WrapLength > 0 && position > 0) {
    const Integer end = position + Length(I);
    if (IsSeparatorViewer(viewers_[I])) {
      // A separator turns into a row break if the group after it would not fit. At position 80
      // with length 6, a following group of 50 and a WrapLength of 120, the end would be 136, so
      // the row breaks here.
      if (wrappedSinceBreak_ || end + FollowingGroupLength(I) > WrapLength) {
        view_.Wrapped = true;
        ++RowCount;
        // The cursor moves on before FinishRow is called, because FinishRow clears the row's
        // thickness and width.
        if (Vertical()) cursor_ = TPoint{cursor_.X + rowWide_, 0};
        else cursor_ = TPoint{0, cursor_.Y + rowThick_};
        FinishRow(PreviousShown(I), false, WrapLength, Total);
        cells_[I].rowBreak = true;
        // The break has a thickness but no length along the axis yet, so the advance in Place adds
        // nothing for it. SpanRowBreaks gives toolbar breaks their length when the total is known.
        cells_[I].r = Vertical() ? TRect{0, 0, kRowBreakThickness, 0} : TRect{0, 0, 0, kRowBreakThickness};
        OffsetRect(&cells_[I].r, std::max(cursor_.X, 0), std::max(cursor_.Y, 0));
        if (Vertical()) cursor_ = TPoint{cursor_.X + kRowBreakThickness, margins_.Top};
        else cursor_ = TPoint{margins_.Left, cursor_.Y + kRowBreakThickness};
        wrappedSinceBreak_ = false;
        return;
      }
    } else if (end > WrapLength) {
      view_.Wrapped = true;
      ++RowCount;
      if (Vertical()) cursor_ = TPoint{cursor_.X + rowWide_, margins_.Top};
      else cursor_ = TPoint{margins_.Left, cursor_.Y + rowThick_};
      wrappedSinceBreak_ = true;
      FinishRow(PreviousShown(I), false, WrapLength, Total);
      // FinishRow has closed the old row, so the wrapped item has to open the new one itself;
      // otherwise the new row would not be fitted.
      rowFirst_ = static_cast<Integer>(I);
    }
  }
  rowThick_ = std::max(rowThick_, Height(cells_[I].r));
  rowWide_ = std::max(rowWide_, Width(cells_[I].r));
  OffsetRect(&cells_[I].r, std::max(cursor_.X, 0), std::max(cursor_.Y, 0));
}

void LayoutPass::Place(Integer WrapLength, TPoint& Total, Integer& RowCount) {
  view_.ContentMargins(view_.Axis, margins_);
  // Zero means no wrapping, so a limit eaten up by the margin is held at 1 to keep wrapping on.
  if (WrapLength > 0) WrapLength = std::max<Integer>(WrapLength - margins_.Right, 1);
  cursor_ = TPoint{margins_.Left, margins_.Top};
  bool previousToolbarSized = view_.InToolbar;
  Integer last = -1;
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (!cells_[i].shown) continue;
    const bool toolbarSized = ToolbarSized(i);
    // An ordinary popup item after items at toolbar size starts again at the left, below
    // everything placed so far.
    if (previousToolbarSized && !toolbarSized) cursor_ = TPoint{margins_.Left, Total.Y};
    previousToolbarSized = toolbarSized;
    PlaceInRow(i, WrapLength, Total, RowCount);
    // Items at toolbar size run to the right on a horizontal axis. In a vertical view, and for
    // ordinary popup items, the next cell goes below.
    if (toolbarSized && !Vertical()) cursor_.X += Width(cells_[i].r);
    else cursor_.Y += Height(cells_[i].r);
    Total.X = std::max(Total.X, cells_[i].r.Right);
    Total.Y = std::max(Total.Y, cells_[i].r.Bottom);
    last = static_cast<Integer>(i);
  }
  FinishRow(last, true, WrapLength, Total);
  Total.X += margins_.Right;
  Total.Y += margins_.Bottom;
}

// Makes the columns of a vertical view run from right to left. With Total.X at 60, a cell from 0
// to 20 moves to 40 to 60. It needs the final width, so it runs after Place has added the margins.
void LayoutPass::MirrorColumns(const TPoint& Total) {
  if (!Vertical()) return;
  for (Cell& cell : cells_) {
    if (!cell.shown) continue;
    const Integer left = cell.r.Left;
    cell.r.Left = Total.X - cell.r.Right;
    cell.r.Right = Total.X - left;
  }
}

// Fits a popup into HeightLimit; zero or less means no limit. With a content height of 300, a
// limit of 200 and ScrollPos 40, both arrows show and the visible band runs from 19 to 181. A cell
// at 50 to 70 moves to 10 to 30 and is scrolled out, since even partial cover by an arrow hides
// it.
void LayoutPass::ScrollPopup(TPoint& Total) {
  if (view_.HeightLimit <= 0) return;
  view_.UpArrowShown = view_.DownArrowShown = false;
  if (Total.Y <= view_.HeightLimit) {
    view_.ScrollPos = 0;
    return;
  }
  const Integer range = Total.Y - view_.HeightLimit;
  // The content may have shrunk since the last layout, so the old position is brought back into
  // range before the arrows are decided.
  view_.ScrollPos = std::clamp<Integer>(view_.ScrollPos, 0, range);
  view_.UpArrowShown = view_.ScrollPos > 0;
  view_.DownArrowShown = view_.ScrollPos < range;
  const Integer top = view_.UpArrowShown ? kScrollArrowHeight : 0;
  const Integer bottom = view_.HeightLimit - (view_.DownArrowShown ? kScrollArrowHeight : 0);
  for (Cell& cell : cells_) {
    if (IsRectEmpty(&cell.r)) continue;
    OffsetRect(&cell.r, 0, -view_.ScrollPos);
    if (cell.shown && (cell.r.Top < top || cell.r.Bottom > bottom)) {
      cell.shown = false;
      cell.scrolledOut = true;
    }
  }
  Total.Y = view_.HeightLimit;
}

// Runs after scrolling, so controls get their scrolled positions. Bounds are set only when they
// differ, which spares controls that stay put a needless move.
void LayoutPass::MoveControls() {
  TControl* host = view_.HostControl();
  for (size_t i = 0; i < cells_.size(); ++i) {
    TrpTBControlItem* item = ControlItemOf(viewers_[i]);
    if (item == nullptr || item->Control() == nullptr) continue;
    TControl* control = item->Control();
    if (cells_[i].shown) {
      if (control->BoundsRect() != cells_[i].r) control->SetBoundsRect(cells_[i].r);
    } else if ((cells_[i].beyond || cells_[i].scrolledOut) && host != nullptr) {
      // A control pushed out is parked just past the client area's bottom right corner at its own
      // size. Its Visible property must stay as it is: ShowsControl reads it, and a control hidden
      // that way would drop out of the next layout.
      control->SetBounds(host->ClientWidth(), host->ClientHeight(), control->Width(), control->Height());
    }
  }
}

void LayoutPass::SpanRowBreaks(const TPoint& Total) {
  if (!view_.InToolbar) return;
  for (Cell& cell : cells_) {
    if (!cell.rowBreak) continue;
    if (Vertical()) cell.r.Bottom = Total.Y;
    else cell.r.Right = Total.X;
  }
}

// LengthLimit is already less the chevron: for a limit of 200 and a chevron of 12 it is 188, and
// the chevron takes 188 to 200. If the one item kept is longer than that, the chevron goes after
// it. The chevron's viewer must be the last in the snapshot, as its cell is taken from the back.
void LayoutPass::PlaceChevron(Integer LengthLimit, Integer ChevronLength, const TPoint& Total) {
  if (commit_) chevron_->SetEnabled(anyItemHidden_);
  Cell& cell = cells_.back();
  cell.shown = true;
  const Integer position = std::max(LengthLimit, Vertical() ? Total.Y : Total.X);
  cell.r = Vertical() ? TRect{0, position, Total.X, position + ChevronLength}
                      : TRect{position, 0, position + ChevronLength, Total.Y};
}

// Writes the cells to the viewers and answers whether a rectangle, a placement or a flag changed,
// which decides on repainting. Only the row separator bit of ViewerFlags is replaced; the other
// bits carry over.
bool LayoutPass::Store() {
  bool changed = false;
  for (size_t i = 0; i < cells_.size(); ++i) {
    TrpTBItemViewer* viewer = viewers_[i];
    const Cell& cell = cells_[i];
    const Byte flags = cell.rowBreak ? static_cast<Byte>(viewer->ViewerFlags | kViewerRowSeparator)
                                     : static_cast<Byte>(viewer->ViewerFlags & ~kViewerRowSeparator);
    changed = changed || viewer->Bounds != cell.r || viewer->Placed != cell.shown || viewer->ViewerFlags != flags;
    viewer->Bounds = cell.r;
    viewer->Placed = cell.shown;
    viewer->BeyondEdge = cell.beyond;
    viewer->ScrolledOut = cell.scrolledOut;
    viewer->ViewerFlags = flags;
  }
  return changed;
}

// A canvas on the screen with the view's item font, for measuring.
class ScreenCanvas {
 public:
  explicit ScreenCanvas(TFont* Font) : dc_(GetDC(nullptr)) {
    canvas_.SetHandle(dc_);
    canvas_.Font()->Assign(Font);
  }
  ~ScreenCanvas() {
    // The canvas lets go of the screen's device context before it is released, so it is not left
    // holding a dead handle. Copying is ruled out because two copies would release the same
    // context.
    canvas_.SetHandle(nullptr);
    ReleaseDC(nullptr, dc_);
  }
  ScreenCanvas(const ScreenCanvas&) = delete;
  ScreenCanvas& operator=(const ScreenCanvas&) = delete;
  TCanvas& Canvas() { return canvas_; }

 private:
  HDC dc_;
  TCanvas canvas_;
};

}  // namespace

// Runs one pass along AAxis; the steps depend on each other's results and must keep their order.
// Without Commit the viewers, controls and chevron are left alone, so sizes can be tried out, but
// Wrapped and the popup's scroll state are written either way. TotalSize is not cleared here:
// Place only raises it, so the value passed in acts as a minimum.
bool TrpTBView::ComputeLayout(bool Commit, TrpTBViewAxis AAxis, Integer AWrapLength, Integer ALengthLimit,
                              Integer AChevronLength, TPoint& AContentSize, TPoint& TotalSize, Integer& RowCount) {
  const TrpTBViewAxis savedAxis = Axis;
  // The pass reads the axis from the view, so the view's own Axis is replaced for the run; the
  // destructor puts it back on every way out, exceptions included.
  struct RestoreAxis {
    TrpTBView& view;
    TrpTBViewAxis axis;
    ~RestoreAxis() { view.Axis = axis; }
  } restore{*this, savedAxis};
  Axis = AAxis;
  RowCount = 1;
  Wrapped = false;
  TrpTBCustomItem* chevron = ChevronItem();
  LayoutPass pass(*this, ViewerList(), chevron, Commit);
  ScreenCanvas screen(ItemFont());
  pass.ChooseShown();
  pass.Measure(screen.Canvas());
  pass.SumLengths(AContentSize);
  const Integer totalLength = Axis == vaVertical ? AContentSize.Y : AContentSize.X;
  // The whole limit is compared first, and room for the chevron is taken off only when it is
  // needed. With a limit of 200, content of 195 shows in full, though it would not fit beside a
  // chevron of 12.
  const bool chevronNeeded = chevron != nullptr && !viewers_.empty() && ALengthLimit > 0 && totalLength > ALengthLimit;
  if (chevronNeeded) {
    ALengthLimit -= AChevronLength;
    pass.HideForChevron(ALengthLimit);
  }
  pass.Thickness(AContentSize);
  pass.Place(AWrapLength, TotalSize, RowCount);
  pass.MirrorColumns(TotalSize);
  pass.ScrollPopup(TotalSize);
  if (Commit) pass.MoveControls();
  pass.SpanRowBreaks(TotalSize);
  if (chevronNeeded) pass.PlaceChevron(ALengthLimit, AChevronLength, TotalSize);
  const bool changed = Commit && pass.Store();
  // A view with nothing to show still gets a minimum size, so its window does not collapse to
  // nothing.
  if (AContentSize.X == 0 || AContentSize.Y == 0) {
    AContentSize = TPoint{23, 22};
    TotalSize = TPoint{std::max<Integer>(TotalSize.X, 23), std::max<Integer>(TotalSize.Y, 22)};
  }
  return changed;
}

// Lays the view out for good and fits the window to it. The window is fitted even when no viewer
// changed, but the direct repaint is done only after a change and outside design mode.
void TrpTBView::DoUpdateLayout(TPoint& Size) {
  Integer rows = 0;
  const bool changed = ComputeLayout(true, Axis, WrapLength, LengthLimit, ChevronLength, ContentSize, Size, rows);
  if (!changed) {
    SetLayoutValid(true);
    FitWindow(Size.X, Size.Y);
    return;
  }
  if (DesignMode) {
    InvalidateLayout();
    SetLayoutValid(true);
    FitWindow(Size.X, Size.Y);
    return;
  }
  SetLayoutValid(true);
  auto* host = dynamic_cast<TWinControl*>(HostControl());
  const bool hasHandle = host != nullptr && host->HandleAllocated();
  // Drops the pending paint of the whole client area, since the off-screen repaint below draws all
  // of it anyway.
  if (hasHandle) ValidateRect(host->WindowHandle(), nullptr);
  FitWindow(Size.X, Size.Y);
  if (hasHandle && host->Visible()) RepaintHostOffscreen();
}

// Draws the host into a bitmap and copies it to the window in one step, so the erased background
// never flashes up. The host must be a window control with a handle, as DoUpdateLayout checks
// before calling.
void TrpTBView::RepaintHostOffscreen() {
  HWND window = dynamic_cast<TWinControl*>(HostControl())->WindowHandle();
  TRect client{};
  GetClientRect(window, &client);
  if (client.Right <= 0 || client.Bottom <= 0) return;
  TBitmap bitmap;
  bitmap.SetSize(client.Right, client.Bottom);
  HDC bitmapDc = bitmap.Canvas()->Handle();
  // Both messages carry the bitmap's device context in WPARAM, so the host has to draw into that
  // context rather than its own window. Erasing comes first, as painting goes on top of it.
  SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(bitmapDc), 0);
  SendMessage(window, WM_PAINT, reinterpret_cast<WPARAM>(bitmapDc), 0);
  HDC windowDc = GetDC(window);
  BitBlt(windowDc, 0, 0, client.Right, client.Bottom, bitmapDc, 0, 0, SRCCOPY);
  ReleaseDC(window, windowDc);
  // Painting into the bitmap does not by itself clear the window's update region; without this the
  // system could send another paint for what is already on the screen.
  ValidateRect(window, nullptr);
}
