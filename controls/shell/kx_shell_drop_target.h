// IkxDropTarget: the drop-target interface of the shell views, laid out as IDropTarget, so that a
// view registers itself with RegisterDragDrop.  TkxShellViewDropTarget is what the tree and the
// list view share of it: the data object of a drag over the view (DraggedObject), the shell's drop
// target under the cursor (CurrentDropTarget), and DragEnter, DragOver and DragLeave; each view
// says what lies under a point (UpdateDropTarget) and how its highlight goes (ClearDropTarget).
//
// The view lives by its owner: the interface is not counted (_AddRef and _Release answer -1), and
// the registration is revoked before the window goes.
#pragma once

#include "controls/shell/options/kx_shell_options.h"
#include "platform/classes/lists/list.h"
#include "platform/shims/ole/ole_interfaces.h"
#include "platform/shims/shell/shell_interfaces.h"

class IkxDropTarget : public IDropTarget {
 protected:
  ~IkxDropTarget() = default;
};

// Drags the items (relative lists of the folder) out of a view: the folder's data object of them,
// handed to DoDragDrop with a drop source of the owner and the settings' allowed effects.
// Answers the drag's result (S_OK and nothing done when the folder gives no data object).
HRESULT ShellDragItems(TWinControl* owner, IShellFolder* folder, const TList* items, const TkxDragDropSettings& settings);

class TkxShellViewDropTarget : public IkxDropTarget {
 public:
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT DragOver(DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT DragLeave() override;

  IDataObject* DraggedObject() const { return draggedObject_.get(); }

 protected:
  ~TkxShellViewDropTarget() = default;

  // The view's drag settings (DefaultEffectFlags on entering).
  virtual const TkxDragDropSettings& DropSettings() const = 0;
  // Finds the target under the screen point and holds it; answers whether it changed.
  virtual bool UpdateDropTarget(TPoint screen) = 0;
  // The held target's DragLeave, then it and the view's highlight go.
  virtual void ClearDropTarget() = 0;

  // The drop on the held target (its DragEnter first when it changed): S_OK with effect 0 when
  // there is none.
  HRESULT DropOnTarget(IDataObject* data, DWORD keys, POINTL point, DWORD* effect, bool changed);
  void ReleaseDraggedObject() { draggedObject_ = nullptr; }

  TInterfacePtr<IDropTarget> currentDropTarget_;

 private:
  TInterfacePtr<IDataObject> draggedObject_;
};
