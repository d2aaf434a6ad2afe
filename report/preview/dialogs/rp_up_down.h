// TrpUpDown: the up-down arrows the report dialogs set inside an edit's right edge (CreateForEdit,
// AlignToEdit).  Its Min is -100.  On a system older than the XP generation the arrow glyphs are
// drawn over the platform's in black, three rows each (DrawArrows); on newer ones, this platform
// included, the platform's own arrows show.
#pragma once

#include <memory>

#include "platform/ui/scrolling/up_down.h"

class TCanvas;
class TControlCanvas;
class TEdit;

// Whether the system is of the XP generation or newer (an NT platform above version 5.0).
bool IsXPPlatform();

class TrpUpDown : public TUpDown {
  PR_CLASS(TrpUpDown, TUpDown)

 public:
  explicit TrpUpDown(TComponent* AOwner);
  ~TrpUpDown() override;

  // An up-down owned by the edit's owner, on the edit's parent, aligned to the edit.
  static TrpUpDown* CreateForEdit(TEdit* Edit);
  // Remembers Edit and sits 2 pixels inside its right, top and bottom edges.
  void AlignToEdit(TEdit* Edit);
  TEdit* Edit() const { return edit_; }
  TCanvas* Canvas() const;

  void Dispatch(TMessage& Message) override;

 protected:
  void DrawArrows();
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  std::unique_ptr<TControlCanvas> canvas_;
  TEdit* edit_ = nullptr;
};
