// ArrangeToolbars: the one place where the windows of a dock get their rows, positions, lengths
// and bounds.  Lengths run along the dock (width on a top or bottom dock), cross sizes across it.
#include <algorithm>
#include <vector>

#include "platform/core/runtime/scope_exit.h"
#include "toolbar/docking/rp_tb_dockable_window.h"
#include "toolbar/support/rp_tb_common.h"

// Lays out the windows of one dock afresh on each ArrangeToolbars call. The windows are sorted by
// row and position into entries_, and passes over the whole list settle which row each belongs to.
// Each row is then worked on alone: its windows are measured, given a wanted gap or overlap,
// shrunk if the row is too long, and given final positions. Those steps hand excess_, count_ and
// dragStart_ on to each other, so they depend on the order in Run. The bars' fields are written
// next, and only then are bounds set, because a row's offset needs the thickness of the rows
// before it.
class TrpTBDockArranger {
 public:
  explicit TrpTBDockArranger(TrpTBDock* Dock)
      : dock_(Dock), leftRight_(Dock->Position() == dpLeft || Dock->Position() == dpRight) {}
  void Run();

 private:
  struct Entry {
    TrpTBCustomDockableWindow* Bar;
    // OrigRow numbers hidden windows too, while Row is negative for them, which keeps them out of
    // the layout but lets them hold their row. Slack is the gap in front of the window, and
    // Overlap is how far its wanted position reaches into the window before it.
    Integer OrigRow, Row, Pos, Slack = 0, FullLength = 0, MinLength = 0, Length = 0, Overlap = 0;
    TrpTBShrinkMode ShrinkMode = tbsmNone;
    bool Resized = false;
  };

  void Prepare();
  void CompactRows();
  void GiveOwnRows(bool Pass1);
  void ShiftRowsFrom(size_t First, size_t Except, Integer Row);
  void RemoveEmptyRows();
  void MeasureAndWrap(Integer Row);
  void RequestedPositions(Integer Row);
  Integer TakeSlack(Integer Row, size_t Last, Integer Target);
  void PushLeftNeighbours(Integer Row);
  void ShrinkForOverlaps(Integer Row);
  void ShrinkFromEnd(Integer Row);
  void FinalPositions(Integer Row);
  void Commit();
  Integer PlaceRow(Integer Row, Integer Offset);
  bool InRow(size_t i, Integer Row) const { return entries_[i].Row == Row; }
  Integer Along(TSize S) const { return leftRight_ ? S.cy : S.cx; }
  Integer Across(TSize S) const { return leftRight_ ? S.cx : S.cy; }

  TrpTBDock* dock_;
  bool leftRight_;
  std::vector<Entry> entries_;
  // Length inside the dock's frame that one row can fill, never below 0.
  Integer avail_ = 0;
  Integer maxRow_ = 0;
  Integer dragIndex_ = -1;
  // Of the row being arranged.
  Integer count_ = 0;
  // Full lengths of the row minus avail_: positive is what must still be shrunk away, negative is
  // free room.
  Integer excess_ = 0;
  // Where the dragged window asks to start, before it is held back by the windows in front.
  Integer dragStart_ = 0;
};

void TrpTBDockArranger::Prepare() {
  avail_ = std::max(0, leftRight_ ? dock_->Height() - dock_->nonClientHeight_ : dock_->Width() - dock_->nonClientWidth_);
  auto destroying = [](TrpTBCustomDockableWindow* Bar) { return Bar->ComponentState().Contains(csDestroying); };
  // Windows being destroyed leave both lists first, so that no later step sorts, measures or moves
  // them.
  std::erase_if(dock_->dockList_, destroying);
  std::erase_if(dock_->dockVisibleList_, destroying);
  if (dock_->limitToOneRow_)
    for (TrpTBCustomDockableWindow* bar : dock_->dockList_) bar->dockRow_ = 0;
  std::vector<void*> list(dock_->dockList_.begin(), dock_->dockList_.end());
  // Taken before the sort, because KeepDraggedIndex needs the old place. With no dragged window it
  // equals the list size, which the check further down rejects.
  const auto origIndex = std::find(list.begin(), list.end(), dock_->DraggingBar) - list.begin();
  const TrpTBListSortCompare byRowAndPos = [](void* Item, void* Pivot, void*) -> Integer {
    auto* a = static_cast<TrpTBCustomDockableWindow*>(Item);
    auto* b = static_cast<TrpTBCustomDockableWindow*>(Pivot);
    if (a->dockRow_ != b->dockRow_) return a->dockRow_ < b->dockRow_ ? -1 : 1;
    return a->dockPos_ < b->dockPos_ ? -1 : (a->dockPos_ > b->dockPos_ ? 1 : 0);
  };
  SortList(list, byRowAndPos, nullptr);
  auto dragged = std::find(list.begin(), list.end(), dock_->DraggingBar);
  dragIndex_ = dragged == list.end() ? -1 : Integer(dragged - list.begin());
  // A sliding window keeps its place among its neighbours however far its position has moved. With
  // A, B, C and B dragged past C, the sort gives A, C, B; taking B out and putting it back at
  // index 1 gives A, B, C again.
  if (origIndex < Integer(dock_->dockList_.size()) && dock_->KeepDraggedIndex && dragIndex_ >= 0) {
    list.erase(dragged);
    list.insert(list.begin() + origIndex, dock_->DraggingBar);
    dragIndex_ = Integer(origIndex);
  }
  std::vector<void*> visible(dock_->dockVisibleList_.begin(), dock_->dockVisibleList_.end());
  SortList(visible, byRowAndPos, nullptr);
  for (size_t i = 0; i < visible.size(); ++i)
    dock_->dockVisibleList_[i] = static_cast<TrpTBCustomDockableWindow*>(visible[i]);
  for (void* item : list) {
    auto* bar = static_cast<TrpTBCustomDockableWindow*>(item);
    // A window not visible on the dock gets Row -1 but keeps its real row in OrigRow.
    entries_.push_back(Entry{bar, bar->dockRow_, dock_->ToolbarVisibleOnDock(bar) ? bar->dockRow_ : -1, bar->dockPos_});
  }
  CompactRows();
}

// The rows in use become 0, 1, 2 ... in their order (empty rows vanish, as RemoveEmptyRows would
// make them), so that the passes over the rows walk the rows the bars are in, however large a
// DockRow is.  A negative row is left as it is.
void TrpTBDockArranger::CompactRows() {
  std::vector<Integer> used;
  for (const Entry& e : entries_)
    if (e.OrigRow >= 0) used.push_back(e.OrigRow);
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  // Rows 2, 5, 5 and 9 leave used as 2, 5, 9 and become 0, 1, 1 and 2, with maxRow_ 2. Without
  // entries in use maxRow_ is -1, and the loops over the rows do nothing.
  const auto rank = [&used](Integer Row) {
    return Row < 0 ? Row : Integer(std::lower_bound(used.begin(), used.end(), Row) - used.begin());
  };
  for (Entry& e : entries_) {
    e.OrigRow = rank(e.OrigRow);
    e.Row = rank(e.Row);
  }
  maxRow_ = Integer(used.size()) - 1;
}

// Every entry from First on, but Except, moves down one row where it lies in Row or below.
void TrpTBDockArranger::ShiftRowsFrom(size_t First, size_t Except, Integer Row) {
  for (size_t k = First; k < entries_.size(); ++k) {
    if (k == Except) continue;
    // Hidden entries have their OrigRow moved as well, while their negative Row stays below any
    // row passed in and is left alone.
    if (entries_[k].OrigRow >= Row) ++entries_[k].OrigRow;
    if (entries_[k].Row >= Row) ++entries_[k].Row;
  }
  ++maxRow_;
}

// The first pass serves a window dropped between rows, the second the FullSize windows. The picked
// window stays in its row and all others from that row on move down: with A, B and C in row 0 and
// B picked, B keeps row 0 while A and C go to row 1.
void TrpTBDockArranger::GiveOwnRows(bool Pass1) {
  auto picked = [&](const Entry& E) { return Pass1 ? E.Bar->DragNewRow && !dock_->limitToOneRow_ : E.Bar->fullSize_; };
  // maxRow_ grows during the loop, so a second FullSize window pushed down is met again in the
  // next row and gets its own.
  for (Integer j = 0; j <= maxRow_; ++j) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!picked(entries_[i]) || entries_[i].OrigRow != j) continue;
      bool shared = false;
      for (size_t k = 0; k < entries_.size(); ++k) shared |= k != i && entries_[k].OrigRow == j;
      if (shared) ShiftRowsFrom(0, i, j);
    }
  }
}

void TrpTBDockArranger::RemoveEmptyRows() {
  // j stays put after a removal, since the next row has just moved up into its number. The test is
  // on OrigRow, so a row with nothing but hidden windows counts as used.
  for (Integer j = 0; j <= maxRow_;) {
    const bool used = std::any_of(entries_.begin(), entries_.end(), [j](const Entry& E) { return E.OrigRow == j; });
    if (used) {
      ++j;
      continue;
    }
    for (Entry& e : entries_) {
      if (e.OrigRow > j) --e.OrigRow;
      if (e.Row > j) --e.Row;
    }
    --maxRow_;
  }
}

void TrpTBDockArranger::MeasureAndWrap(Integer Row) {
  count_ = 0;
  Integer total = 0, minSum = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!InRow(i, Row)) continue;
    Entry& e = entries_[i];
    TSize base{0, 0}, nc{0, 0};
    e.Bar->GetBaseSize(base);
    e.Bar->GetDockedNCAreaSize(nc);
    e.FullLength = e.Length = Along(base) + Along(nc);
    e.ShrinkMode = e.Bar->GetShrinkMode();
    e.MinLength = 0;
    e.Bar->GetMinShrinkSize(e.MinLength);
    // A minimum above the full length would make the later shrink amounts negative.
    e.MinLength = std::min(e.MinLength, e.FullLength);
    // Chevron windows count with their minimum because they can be shrunk while sharing a row; the
    // others count in full.
    minSum += e.ShrinkMode == tbsmChevron ? e.MinLength : e.FullLength;
    // The first window stays even if it is too long, so each row keeps one and the wrapping comes
    // to an end. With avail_ 300 and least lengths 120, 100 and 100, the third makes 320 and moves
    // down, together with the later entries of this row and those below.
    if (count_ >= 1 && minSum > avail_ && !dock_->limitToOneRow_) {
      ShiftRowsFrom(i, entries_.size(), Row);
      break;
    }
    total += e.FullLength;
    ++count_;
  }
  excess_ = total - avail_;
}

void TrpTBDockArranger::RequestedPositions(Integer Row) {
  Integer end = 0, prevEnd = 0, minSum = 0, shift = 0;
  dragStart_ = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!InRow(i, Row)) continue;
    Entry& e = entries_[i];
    // The first window of a row starts at 0 if it is FullSize or stretches; otherwise the stored
    // position counts, moved by the gaps dropped so far.
    Integer p = end == 0 && (e.Bar->fullSize_ || e.Bar->stretch_) ? 0 : e.Bar->dockPos_ + shift;
    if (Integer(i) == dragIndex_) dragStart_ = p;
    p = std::max(p, minSum);
    if (p > end) {
      // With room to spare the gap is kept as Slack. In a row that is too long it is dropped, and
      // the later wishes move along by the same amount: after A at 0 to 100, B asking for 150
      // makes shift 50, so C asking for 200 is compared at 250, where B, 100 long, ends in this
      // reckoning, and no overlap is seen.
      if (excess_ <= 0) e.Slack = p - end;
      else shift += p - end;
      end = p;
    } else if (p < prevEnd) {
      e.Overlap = prevEnd - p;
    }
    end += e.Length;
    // end adds up the lengths laid one after another, prevEnd follows the wish of the last window;
    // an overlap is measured against the latter.
    prevEnd = p + e.Length;
    minSum += e.MinLength;
  }
}

// Takes slack from the entries of Row up to Last, backwards, until their content ends at Target;
// answers the amount taken.
Integer TrpTBDockArranger::TakeSlack(Integer Row, size_t Last, Integer Target) {
  Integer content = 0;
  for (size_t i = 0; i <= Last; ++i)
    if (InRow(i, Row)) content += entries_[i].Slack + entries_[i].Length;
  Integer wanted = content - Target, taken = 0;
  // The gaps nearest the end go first. With gaps 10 and 30, two lengths of 100 and a target of
  // 220, the content is 240 and the last gap drops to 10.
  for (size_t i = Last + 1; i-- > 0 && wanted > 0;) {
    if (!InRow(i, Row)) continue;
    const Integer t = std::min(entries_[i].Slack, wanted);
    entries_[i].Slack -= t;
    wanted -= t;
    taken += t;
  }
  return taken;
}

void TrpTBDockArranger::PushLeftNeighbours(Integer Row) {
  if (excess_ >= 0 || dragIndex_ < 0 || !InRow(size_t(dragIndex_), Row)) return;
  Integer before = -1, after = -1;
  for (Integer i = dragIndex_ - 1; i >= 0 && before < 0; --i)
    if (InRow(size_t(i), Row)) before = i;
  for (size_t i = size_t(dragIndex_) + 1; i < entries_.size() && after < 0; ++i)
    if (InRow(i, Row)) after = Integer(i);
  if (before < 0) return;
  // The windows in front give up gaps until they end where the dragged one wants to start. The
  // window behind it gets the same amount as a gap, so it stays where it was: a left neighbour at
  // 50 to 150 and a wish of 120 move 30 across.
  const Integer taken = TakeSlack(Row, size_t(before), dragStart_);
  if (after >= 0) entries_[size_t(after)].Slack += taken;
}

void TrpTBDockArranger::ShrinkForOverlaps(Integer Row) {
  if (excess_ <= 0) return;
  Integer acc = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!InRow(i, Row)) continue;
    // Read by the mover at the start of a drag, to tell whether the window must first be slid
    // loose.
    if (count_ > 1 && entries_[i].Bar == dock_->DraggingBar) dock_->DraggedBarSqueezed = true;
    // What the windows in front could not give is carried to the next entry, but never more than
    // the row still has to lose.
    acc = std::min(acc + entries_[i].Overlap, excess_);
    for (size_t k = i; k-- > 0 && acc > 0;) {
      if (!InRow(k, Row)) continue;
      Entry& e = entries_[k];
      const Integer t = e.ShrinkMode == tbsmChevron ? std::min(acc, e.Length - e.MinLength) : 0;
      e.Length -= t;
      excess_ -= t;
      acc -= t;
      // Overlaps behind the dragged window shrink it at most, not the windows in front of it.
      if (Integer(k) == dragIndex_) break;
    }
  }
}

void TrpTBDockArranger::ShrinkFromEnd(Integer Row) {
  for (size_t i = entries_.size(); i-- > 0 && excess_ > 0;) {
    Entry& e = entries_[i];
    // Whatever excess_ is left comes off the last windows first. A wrapping window gives way only
    // when it has the row to itself.
    if (!InRow(i, Row) || e.ShrinkMode == tbsmNone || (e.ShrinkMode == tbsmWrap && count_ >= 2)) continue;
    const Integer t = std::min(e.Length - e.MinLength, excess_);
    if (t <= 0) continue;
    e.Length -= t;
    excess_ -= t;
  }
}

void TrpTBDockArranger::FinalPositions(Integer Row) {
  Integer end = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!InRow(i, Row)) continue;
    Entry& e = entries_[i];
    // These windows swallow the gap in front of them, so they start right where the previous one
    // ends.
    if (e.Bar->fullSize_ || e.Bar->stretch_) {
      e.Length += e.Slack;
      e.Slack = 0;
    }
    end += e.Slack;
    if (e.Bar->fullSize_) e.Length = std::max(e.Length, avail_);
    if (e.Bar->stretch_) {
      size_t next = i + 1;
      while (next < entries_.size() && !InRow(next, Row)) ++next;
      if (next < entries_.size()) {
        // Growing over the next window's gap leaves that window in place. The last one in the row
        // grows to the dock's end instead: starting at 100 with avail_ 400, it gets at least 300.
        e.Length += entries_[next].Slack;
        entries_[next].Slack = 0;
      } else {
        e.Length = std::max(e.Length, avail_ - end);
      }
    }
    e.Pos = end;
    end += e.Length;
  }
}

void TrpTBDockArranger::Commit() {
  for (Entry& e : entries_) {
    e.Bar->effectiveDockRow_ = e.OrigRow;
    e.Bar->effectiveDockPos_ = e.Row >= 0 ? e.Pos : e.Bar->dockPos_;
  }
  // Without the commit flag the stored wishes stay untouched, so a live drag can squeeze
  // neighbours and let them return.
  if (!dock_->CommitNewPositions) return;
  for (size_t i = 0; i < entries_.size(); ++i) {
    entries_[i].Bar->dockRow_ = entries_[i].Bar->effectiveDockRow_;
    entries_[i].Bar->dockPos_ = entries_[i].Bar->effectiveDockPos_;
    dock_->dockList_[i] = entries_[i].Bar;
  }
}

// Sizes and places the windows of Row at Offset across the dock; answers the row's thickness.
Integer TrpTBDockArranger::PlaceRow(Integer Row, Integer Offset) {
  Integer thickness = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!InRow(i, Row)) continue;
    Entry& e = entries_[i];
    TrpTBCustomDockableWindow* bar = e.Bar;
    // A shrunkLength_ of 0 stands for the full length.
    const Integer shrunk = e.Length >= e.FullLength ? 0 : e.Length;
    TSize size{0, 0};
    if (e.ShrinkMode != tbsmNone && bar->shrunkLength_ != shrunk) {
      bar->shrunkLength_ = shrunk;
      bar->CalcSize(false, GetDockTypeOf(dock_, false), false, dock_, size);
      e.Resized = true;
    } else {
      bar->shrunkLength_ = shrunk;
      if (e.ShrinkMode == tbsmWrap && e.Length < e.FullLength) size = TSize{bar->ClientWidth(), bar->ClientHeight()};
      else bar->GetBaseSize(size);
    }
    bar->crossSize_ = Across(size);
    thickness = std::max(thickness, bar->crossSize_);
  }
  // The frame takes two pixels on each side, as in NCCalcSize. A row without visible windows stays
  // at 0 and takes no room.
  if (thickness != 0) thickness += 4;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!InRow(i, Row)) continue;
    const Entry& e = entries_[i];
    TrpTBCustomDockableWindow* bar = e.Bar;
    const Integer shrunk = bar->shrunkLength_;
    ++bar->arrangeBoundsCount_;
    {
      // Runs even if SetBounds throws, and puts back the shrunk length whatever SetBounds did to
      // it.
      ScopeExit restore([bar, shrunk] {
        --bar->arrangeBoundsCount_;
        bar->shrunkLength_ = shrunk;
      });
      if (leftRight_) bar->SetBounds(Offset, e.Pos, thickness, e.Length);
      else bar->SetBounds(e.Pos, Offset, e.Length, thickness);
    }
    if (e.Resized) {
      TSize applied{0, 0};
      bar->CalcSize(true, GetDockTypeOf(dock_, false), false, dock_, applied);
    }
  }
  return thickness;
}

void TrpTBDockArranger::Run() {
  Prepare();
  GiveOwnRows(true);
  GiveOwnRows(false);
  RemoveEmptyRows();
  // MeasureAndWrap can add rows, so maxRow_ is read again each time round.
  for (Integer j = 0; j <= maxRow_; ++j) {
    MeasureAndWrap(j);
    RequestedPositions(j);
    PushLeftNeighbours(j);
    // Gaps that would push the row past the dock's end are taken back, from its last window
    // forwards.
    for (size_t last = entries_.size(); last-- > 0;)
      if (InRow(last, j)) {
        TakeSlack(j, last, avail_);
        break;
      }
    ShrinkForOverlaps(j);
    ShrinkFromEnd(j);
    FinalPositions(j);
  }
  Commit();
  Integer offset = 0;
  for (Integer j = 0; j <= maxRow_; ++j) offset += PlaceRow(j, offset);
  if (leftRight_) dock_->ChangeDockSize(dock_->nonClientWidth_ + offset, dock_->Height());
  else dock_->ChangeDockSize(dock_->Width(), dock_->nonClientHeight_ + offset);
}

void TrpTBDock::ArrangeToolbars() {
  // The request is remembered instead of being carried out while arranging is disabled or the dock
  // is loading.
  if (disableArrange_ > 0 || ComponentState().Contains(csLoading)) {
    arrangeNeeded_ = true;
    return;
  }
  // Resizing windows below can ask for another arrangement; the raised count turns that call away,
  // and the flag it leaves is cleared at the end.
  ++disableArrange_;
  ScopeExit done([this] {
    --disableArrange_;
    arrangeNeeded_ = false;
    // The commit request holds for one arrangement and must be set again before the next.
    CommitNewPositions = false;
  });
  if (!HasVisibleToolbars()) {
    const Integer cross = ComponentState().Contains(csDesigning) ? 9 : (fixAlign_ ? 1 : 0);
    if (position_ == dpLeft || position_ == dpRight) ChangeDockSize(cross, Height());
    else ChangeDockSize(Width(), cross);
    return;
  }
  TrpTBDockArranger(this).Run();
}
