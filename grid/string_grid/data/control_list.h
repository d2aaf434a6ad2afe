// TControlList: the string grid's list of the controls placed in its cells.  Each entry is a
// TCellControl (the cell's column and row and the control, which the entry does not own); the list
// owns its entries and frees them.  Row is the displayed row; while the entry's row is hidden
// (a contracted node, a filter) RowHidden is set and Row holds the row's real index instead.
#pragma once

#include <memory>
#include <vector>

#include "platform/classes/components/object.h"
#include "platform/core/runtime/types.h"

class TControl;

class TCellControl : public TObject {
  PR_CLASS(TCellControl, TObject)

 public:
  TCellControl(Integer ACol, Integer ARow, TControl* AControl) : Col(ACol), Row(ARow), Control(AControl) {}

  Integer Col;
  Integer Row;
  TControl* Control;
  bool RowHidden = false;
};

class TControlList : public TObject {
  PR_CLASS(TControlList, TObject)

 public:
  TControlList() = default;

  // Appends an entry the list then owns.
  Integer AddControl(std::unique_ptr<TCellControl> Entry);
  TCellControl* GetControl(Integer Index) const { return entries_[std::size_t(Index)].get(); }
  Integer Count() const { return Integer(entries_.size()); }
  // Frees the entry and removes it.
  void DeleteControl(Integer Index);

 private:
  std::vector<std::unique_ptr<TCellControl>> entries_;
};
