/*
 * Presents one line of a grid as a string list without storing any text of its own. Each read or
 * write passes through ColOf and RowOf, which put the item index on the axis the line runs along
 * and the fixed index_ on the other, and then goes to the grid. Assign and Clear are loops over
 * Put and PutObject.
 */
#include "platform/ui/grid/string_grid_strings.h"

#include "platform/classes/type_info/publisher.h"

#include "platform/ui/grid/string_grid.h"

PR_IMPLEMENT_CLASS(TStringGridStrings)

TStringGridStrings::TStringGridStrings(TStringGrid* Grid, bool IsRow, Integer Index)
    : grid_(Grid), isRow_(IsRow), index_(Index) {}

void TStringGridStrings::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TStrings*>(Source);
  // A source that is not a TStrings, null included, is left to the inherited Assign.
  if (source == nullptr) return inherited::Assign(Source);
  // The bound is this line's count: with 5 cells and 3 source items, cells 3 and 4 are emptied;
  // with 7 items the last two are dropped.
  for (Integer i = 0; i < Count(); ++i) {
    const bool copied = i < source->Count();
    Put(i, copied ? source->Strings(i) : std::string());
    PutObject(i, copied ? source->Objects(i) : nullptr);
  }
}

void TStringGridStrings::Clear() {
  for (Integer i = 0; i < Count(); ++i) {
    Put(i, std::string());
    PutObject(i, nullptr);
  }
}

void TStringGridStrings::Delete(Integer) { throw EInvalidGridOperation("Grid lines cannot delete cells"); }

void TStringGridStrings::Insert(Integer, const std::string&) {
  throw EInvalidGridOperation("Grid lines cannot insert cells");
}

std::string TStringGridStrings::Get(Integer Index) const { return grid_->Cells(ColOf(Index), RowOf(Index)); }

Integer TStringGridStrings::GetCount() const { return isRow_ ? grid_->ColCount() : grid_->RowCount(); }

TObject* TStringGridStrings::GetObject(Integer Index) const { return grid_->Objects(ColOf(Index), RowOf(Index)); }

void TStringGridStrings::Put(Integer Index, const std::string& S) { grid_->SetCells(ColOf(Index), RowOf(Index), S); }

void TStringGridStrings::PutObject(Integer Index, TObject* AObject) {
  grid_->SetObjects(ColOf(Index), RowOf(Index), AObject);
}
