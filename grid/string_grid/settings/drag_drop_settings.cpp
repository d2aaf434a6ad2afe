// TDragDropSettings; see drag_drop_settings.h.
#include "grid/string_grid/settings/drag_drop_settings.h"

#include "grid/string_grid/exchange/ole_drag_drop.h"
#include "platform/classes/type_info/publisher.h"

// Publishes the ten drag-and-drop settings and defines the two setters that do more than store a
// value. Setting OleDropTarget notifies the owner through OnChange, and setting OleDropRTF passes
// the value on to the drag-and-drop unit.
PR_PUBLISH(TDragDropSettings) {
  p.Property("OleAcceptFiles", &TDragDropSettings::OleAcceptFiles, &TDragDropSettings::SetOleAcceptFiles).Default(true);
  p.Property("OleAcceptText", &TDragDropSettings::OleAcceptText, &TDragDropSettings::SetOleAcceptText).Default(true);
  p.Property("OleColumnDragDrop", &TDragDropSettings::OleColumnDragDrop, &TDragDropSettings::SetOleColumnDragDrop)
      .Default(false);
  p.Property("OleCopyAlways", &TDragDropSettings::OleCopyAlways, &TDragDropSettings::SetOleCopyAlways).Default(false);
  p.Property("OleDropRTF", &TDragDropSettings::OleDropRTF, &TDragDropSettings::SetOleDropRTF).Default(false);
  p.Property("OleDropSource", &TDragDropSettings::OleDropSource, &TDragDropSettings::SetOleDropSource).Default(false);
  p.Property("OleDropTarget", &TDragDropSettings::OleDropTarget, &TDragDropSettings::SetOleDropTarget).Default(false);
  p.Property("OleEntireRows", &TDragDropSettings::OleEntireRows, &TDragDropSettings::SetOleEntireRows).Default(false);
  p.Property("OleInsertRows", &TDragDropSettings::OleInsertRows, &TDragDropSettings::SetOleInsertRows).Default(false);
  p.Property("OleRemoveRows", &TDragDropSettings::OleRemoveRows, &TDragDropSettings::SetOleRemoveRows).Default(false);
}

// The flag is stored before the event because the handler gets only the settings and has to read
// OleDropTarget from them. There is no comparison, so setting true twice fires twice and the
// handler must cope with a repeated value.
void TDragDropSettings::SetOleDropTarget(bool Value) {
  oleDropTarget_ = Value;
  OnChange(this);
}

void TDragDropSettings::SetOleDropRTF(bool Value) {
  // The call passes no settings object, so the switch is not tied to this one; oleDropRTF_ only
  // remembers what was last set here.
  SetOleDropRichTextAllowed(Value);
  oleDropRTF_ = Value;
}
