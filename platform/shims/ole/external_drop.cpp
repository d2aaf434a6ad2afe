/*
 * Plays a finished drag to a registered target in one call, DragEnter and then Drop, holding its
 * own reference so that a revocation in between cannot free the target.
 */
#include "platform/shims/ole/external_drop.h"

#include "platform/shims/ole/drag_drop_registry.h"

namespace ole {

namespace {

constexpr DWORD kExternalEffects = DROPEFFECT_COPY;
constexpr DWORD kExternalKeys = MK_LBUTTON;

}  // namespace

bool DropOnTarget(HWND hwnd, TPoint screen, IDataObject* data) {
  const TInterfacePtr<IDropTarget> target = RegisteredTarget(hwnd);
  if (!target || data == nullptr) return false;
  const POINTL point{screen.X, screen.Y};
  DWORD effect = kExternalEffects;
  if (FAILED(target->DragEnter(data, kExternalKeys, point, &effect)) || (effect & kExternalEffects) == 0) {
    target->DragLeave();
    return false;
  }
  // DragEnter overwrote effect with its answer, so Drop starts again from the allowed effects.
  effect = kExternalEffects;
  return SUCCEEDED(target->Drop(data, kExternalKeys, point, &effect)) && (effect & kExternalEffects) != 0;
}

}  // namespace ole
