/*
 * Starts drags of a view's own items, and relays drags coming over a view to the shell target
 * under the cursor. DragEnter keeps the data object, because later DragOver calls arrive without
 * it. UpdateDropTarget picks currentDropTarget_, and its answer tells DragOver and DropOnTarget
 * whether that target must see a DragEnter first. DragLeave lets go of both.
 */
#include "controls/shell/kx_shell_drop_target.h"

#include "controls/shell/kx_shell_common.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/shims/ole/do_drag_drop.h"
#include "platform/ui/controls/win_control.h"

HRESULT ShellDragItems(TWinControl* owner, IShellFolder* folder, const TList* items, const TkxDragDropSettings& settings) {
  if (folder == nullptr || items == nullptr || items->Count() == 0) return S_OK;
  LPCITEMIDLIST* array = PidlListToArray(items);
  // The array only borrows the list pointers, so the array alone is freed, on every way out.
  const ScopeExit freeArray([array] { ShellAllocator()->Free(array); });
  TInterfacePtr<IInterface> object;
  HWND window = owner->HandleAllocated() ? owner->Handle() : nullptr;
  if (FAILED(folder->GetUIObjectOf(window, UINT(items->Count()), array, IID_IDataObject, nullptr, object))) return S_OK;
  TInterfacePtr<IDataObject> data = Supports<IDataObject>(object.get());
  if (!data) return S_OK;
  TInterfacePtr<IDropSource> source(new TkxDropSource(owner));
  DWORD effect = DROPEFFECT_NONE;
  return DoDragDrop(data.get(), source.get(), settings.AllowedEffectFlags(), &effect);
}

HRESULT TkxShellViewDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
  draggedObject_ = data;
  // The answer is not needed here: a held target gets its DragEnter whether or not it changed.
  UpdateDropTarget(TPoint{point.x, point.y});
  *effect = DropSettings().DefaultEffectFlags();
  // An empty spot still answers S_OK, with no effect, so a later DragOver can find a target.
  if (!currentDropTarget_) {
    *effect = DROPEFFECT_NONE;
    return S_OK;
  }
  return currentDropTarget_->DragEnter(data, keys, point, effect);
}

HRESULT TkxShellViewDropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect) {
  const bool changed = UpdateDropTarget(TPoint{point.x, point.y});
  if (!currentDropTarget_) {
    *effect = DROPEFFECT_NONE;
    return S_OK;
  }
  if (changed) {
    const HRESULT entered = currentDropTarget_->DragEnter(draggedObject_.get(), keys, point, effect);
    if (FAILED(entered)) return entered;
  }
  return currentDropTarget_->DragOver(keys, point, effect);
}

HRESULT TkxShellViewDropTarget::DragLeave() {
  draggedObject_ = nullptr;
  ClearDropTarget();
  return S_OK;
}

HRESULT TkxShellViewDropTarget::DropOnTarget(IDataObject* data, DWORD keys, POINTL point, DWORD* effect, bool changed) {
  if (!currentDropTarget_) {
    *effect = DROPEFFECT_NONE;
    return S_OK;
  }
  if (changed) {
    const HRESULT entered = currentDropTarget_->DragEnter(data, keys, point, effect);
    if (FAILED(entered)) return entered;
  }
  return currentDropTarget_->Drop(data, keys, point, effect);
}
