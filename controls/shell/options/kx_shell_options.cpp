/*
 * Holds the settings of a shell view and its drags, and turns them into shell enumeration flags
 * and OLE drop effects. The setters that decide which items are shown store the value and have
 * NotifyOwner make the owning control reload, while the tooltip and drag switches raise an event
 * instead. The drop source at the end answers OLE while a drag runs.
 */
#include "controls/shell/options/kx_shell_options.h"

#include "controls/shell/items/kx_shell_messages.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/shims/ole/ole_types.h"
#include "platform/shims/shell/shell_types.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"

PR_IMPLEMENT_CLASS(TkxShellOptions)
// The tree's options as a form image sets them (the list view's wait for that view).
PR_PUBLISH(TkxShellTreeViewOptions) {
  using O = TkxShellOptions;
  p.Property("ContextMenus", &O::ContextMenus).Default(true);
  p.Property("ShowFolders", &O::ShowFolders, &O::SetShowFolders).Default(true);
  p.Property("ShowHidden", &O::ShowHidden, &O::SetShowHidden).Default(false);
  p.Property("ShowNonFolders", &O::ShowNonFolders, &O::SetShowNonFolders).Default(true);
  p.Property("ShowToolTip", &O::ShowToolTip, &O::SetShowToolTip).Default(true);
  p.Property("TrackShellChanges", &O::TrackShellChanges).Default(true);
}
PR_IMPLEMENT_CLASS(TkxShellListViewOptions)
PR_IMPLEMENT_CLASS(TkxDragDropSettings)

TkxShellOptions::TkxShellOptions(TWinControl* owner) : owner_(owner) {}

TPersistent* TkxShellOptions::GetOwner() const { return owner_; }

void TkxShellOptions::NotifyOwner() {
  // Without a window the notice is simply dropped. With one, SendMessage returns only after the
  // owner has handled it.
  if (owner_ != nullptr && owner_->HandleAllocated()) SendMessage(owner_->Handle(), KXSM_OPTIONSCHANGED, 0, 0);
}

void TkxShellOptions::SetShowFolders(bool value) {
  showFolders_ = value;
  NotifyOwner();
}

void TkxShellOptions::SetShowNonFolders(bool value) {
  showNonFolders_ = value;
  NotifyOwner();
}

void TkxShellOptions::SetShowHidden(bool value) {
  showHidden_ = value;
  NotifyOwner();
}

void TkxShellOptions::SetShowToolTip(bool value) {
  if (value == showToolTip_) return;
  showToolTip_ = value;
  OnShowToolTipChanged(this);
}

// With the defaults this is 0x20 | 0x40 = 0x60; showing hidden items adds 0x80, giving 0xE0.
DWORD TkxShellOptions::EnumFlags() const {
  return (showFolders_ ? SHCONTF_FOLDERS : 0) | (showNonFolders_ ? SHCONTF_NONFOLDERS : 0) |
         (showHidden_ ? SHCONTF_INCLUDEHIDDEN : 0);
}

void TkxShellOptions::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TkxShellOptions*>(source);
  if (other == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  ContextMenus = other->ContextMenus;
  // Written straight to the fields, since the three setters would each send a reload; one
  // NotifyOwner at the end covers them all.
  showFolders_ = other->showFolders_;
  showHidden_ = other->showHidden_;
  showNonFolders_ = other->showNonFolders_;
  SetShowToolTip(other->showToolTip_);
  TrackShellChanges = other->TrackShellChanges;
  NotifyOwner();
}

void TkxShellListViewOptions::Assign(TPersistent* source) {
  // AutoNavigate goes first because the base Assign ends by notifying the owner. A source of
  // another option class leaves it unchanged.
  if (auto* other = dynamic_cast<TkxShellListViewOptions*>(source)) AutoNavigate = other->AutoNavigate;
  TkxShellOptions::Assign(source);
}

void TkxDragDropSettings::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TkxDragDropSettings*>(source);
  if (other == nullptr) return TPersistent::Assign(source);
  DefaultDropEffect = other->DefaultDropEffect;
  DropEffect = other->DropEffect;
  Scroll = other->Scroll;
  // Comes last, so that an OnChange handler finds the other settings already copied.
  SetAllowDragObjects(other->AllowDragObjects());
}

void TkxDragDropSettings::SetAllowDragObjects(bool value) {
  if (value == allowDragObjects_) return;
  allowDragObjects_ = value;
  OnChange(this);
}

namespace {

// Indexed by TkxDropEffect, so the order must stay copy, move, link.
constexpr DWORD kDropEffectFlags[] = {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_LINK};

}  // namespace

DWORD TkxDragDropSettings::DefaultEffectFlags() const { return kDropEffectFlags[DefaultDropEffect]; }

DWORD TkxDragDropSettings::AllowedEffectFlags() const {
  DWORD flags = 0;
  for (TkxDropEffect effect : {deCopy, deMove, deLink})
    if (DropEffect & (1 << effect)) flags |= kDropEffectFlags[effect];
  return flags;
}

HRESULT TkxDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keys) {
  // Escape is tested first, so it cancels even while a button is still held.
  if (escapePressed) return DRAGDROP_S_CANCEL;
  if (keys & (MK_LBUTTON | MK_RBUTTON)) return S_OK;
  return DRAGDROP_S_DROP;
}

HRESULT TkxDropSource::GiveFeedback(DWORD) { return DRAGDROP_S_USEDEFAULTCURSORS; }
