/*
 * Places an up-down control within an edit's right edge and remembers that edit without owning it.
 * CreateForEdit takes owner and parent from the edit, then AlignToEdit sets the position and asks
 * the edit for a free notification, through which Notification clears the pointer if the edit goes
 * first. Where IsXPPlatform answers false, Dispatch draws the arrows after the inherited painting,
 * which would otherwise cover them.
 */
#include "report/preview/dialogs/rp_up_down.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/os/system/os_version.h"
#include "platform/ui/controls/control_canvas.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/graphics/pen.h"
#include "platform/user/messages/message_ids.h"

PR_IMPLEMENT_CLASS(TrpUpDown)

bool IsXPPlatform() {
  static const bool xp = [] {
    const OSVERSIONINFO version = GetVersionEx();
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion > 4 && version.dwMinorVersion > 0;
  }();
  return xp;
}

TrpUpDown::TrpUpDown(TComponent* AOwner) : TUpDown(AOwner), canvas_(std::make_unique<TControlCanvas>()) {
  canvas_->SetControl(this);
  SetMin(-100);
}

TrpUpDown::~TrpUpDown() {
  if (edit_ != nullptr) edit_->RemoveFreeNotification(this);
}

TrpUpDown* TrpUpDown::CreateForEdit(TEdit* Edit) {
  auto* upDown = new TrpUpDown(Edit->Owner());
  upDown->SetParent(Edit->Parent());
  upDown->AlignToEdit(Edit);
  return upDown;
}

void TrpUpDown::AlignToEdit(TEdit* Edit) {
  if (edit_ != nullptr) edit_->RemoveFreeNotification(this);
  edit_ = Edit;
  if (edit_ == nullptr) return;
  edit_->FreeNotification(this);
  // For an edit at 400, 126 of 60 by 21 and an up-down 16 wide, this gives left 442, top 128 and
  // height 17.
  SetBounds(Edit->Left() + Edit->Width() - Width() - 2, Edit->Top() + 2, Width(), Edit->Height() - 4);
}

TCanvas* TrpUpDown::Canvas() const { return canvas_.get(); }

void TrpUpDown::Notification(TComponent* AComponent, TOperation Operation) {
  TUpDown::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == edit_) edit_ = nullptr;
}

void TrpUpDown::Dispatch(TMessage& Message) {
  TUpDown::Dispatch(Message);
  if (Message.Msg == WM_PAINT && !IsXPPlatform()) DrawArrows();
}

// Two arrow heads of three rows, the upper one pointing up from the top, the lower one pointing
// down from the bottom, centred on the control.
void TrpUpDown::DrawArrows() {
  TCanvas* canvas = Canvas();
  canvas->Pen()->SetColor(clBlack);
  const Integer w = Width() / 2, h = Height();
  // LineTo leaves out its end point, so the rows are 1, 3 and 5 pixels wide, all centred on column
  // w - 1.
  for (Integer i = 0; i < 3; ++i) {
    canvas->MoveTo(w - i - 1, i + 2);
    canvas->LineTo(w + i, i + 2);
  }
  for (Integer i = 0; i < 3; ++i) {
    canvas->MoveTo(w - i - 1, h - i - 3);
    canvas->LineTo(w + i, h - i - 3);
  }
}
