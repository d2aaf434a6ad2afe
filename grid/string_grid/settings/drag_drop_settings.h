// TDragDropSettings (the string grid's DragDropSettings): what the grid takes from and gives to
// drag and drop between programs: text and files accepted, copy or move, whole rows, inserting and
// removing rows, rich text, whole columns.  The drop target takes OleAcceptText and OleAcceptFiles
// when the grid is loaded.  Setting OleDropTarget fires OnChange (Sender: the settings); the grid
// then registers or revokes its drop target (not in the designer).  No Assign of its own.
#pragma once

#include "grid/string_grid/settings/stored_property.h"
#include "platform/classes/components/event.h"
#include "platform/classes/components/persistent.h"

class TDragDropSettings : public TPersistent {
  PR_CLASS(TDragDropSettings, TPersistent)

 public:
  TDragDropSettings() = default;

  // Whether the grid's window is a drop target (true) or not (false).
  bool OleDropTarget() const { return oleDropTarget_; }
  void SetOleDropTarget(bool Value);
  // Also the drag-and-drop unit's switch that lets rich text be dropped and offered.
  bool OleDropRTF() const { return oleDropRTF_; }
  void SetOleDropRTF(bool Value);

  TNotifyEvent OnChange;

 private:
  bool oleDropTarget_ = false;
  bool oleDropRTF_ = false;

  PR_STORED_PROPERTY(bool, OleAcceptFiles, true)
  PR_STORED_PROPERTY(bool, OleAcceptText, true)
  PR_STORED_PROPERTY(bool, OleCopyAlways, false)
  PR_STORED_PROPERTY(bool, OleDropSource, false)
  PR_STORED_PROPERTY(bool, OleEntireRows, false)
  PR_STORED_PROPERTY(bool, OleInsertRows, false)
  PR_STORED_PROPERTY(bool, OleRemoveRows, false)
  PR_STORED_PROPERTY(bool, OleColumnDragDrop, false)
};
