// The edits of a report preview.
//
// TrpEdit: the preview's key receiver, a plain edit of no size that holds the focus so that the
// preview sees the user's keys and wheel turns.
//
// TrpPreviewEditItem: a text field on the preview's toolbar (the zoom and the page number).  A
// fixed-width toolbar item keeps its place among the buttons, and an edit sits over that place;
// Enter in the edit hands its text to OnAcceptText, which may change it, and the edit then shows
// the text as changed.
#pragma once

#include <string>

#include "platform/classes/components/event.h"
#include "platform/ui/edit/edit.h"

class TrpTBCustomToolbar;
class TrpTBTItem;

class TrpEdit : public TEdit {
  PR_CLASS(TrpEdit, TEdit)

 public:
  using TEdit::TEdit;
};

using TrpAcceptTextEvent = Event<void(TObject* Sender, std::string& Text)>;

class TrpPreviewEditItem : public TrpEdit {
  PR_CLASS(TrpPreviewEditItem, TrpEdit)

 public:
  // The edit (owned by the toolbar's owner, so that it is found by name on its form) and its place
  // on the toolbar (an item EditWidth pixels wide, appended now).
  TrpPreviewEditItem(TrpTBCustomToolbar* Toolbar, Integer EditWidth);
  TrpTBTItem* Item() const { return item_; }
  // The edit moves over its item's place on the toolbar.
  void Place();
  // Enabled for both the edit and its item.
  void SetItemEnabled(bool Value);
  // What Enter does: OnAcceptText with the edit's text, which the edit then shows.
  void AcceptText();

  TrpAcceptTextEvent OnAcceptText;

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;

 private:
  TrpTBCustomToolbar* toolbar_;
  TrpTBTItem* item_;
};
