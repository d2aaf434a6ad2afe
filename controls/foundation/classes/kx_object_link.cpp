/*
 * Shares one controller among all weak links through a reference count. CreateObjectLink takes a
 * reference and adds a link, ReleaseObjectLink undoes both, and ClearObjectLinksTo only blanks
 * Ref, leaving the count alone.
 */
#include "controls/foundation/classes/kx_object_link.h"

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<TkxObjectLinkController> controller;
Integer controllerRefCount = 0;

TkxObjectLinkController* AcquireObjectLinkController() {
  if (controllerRefCount++ == 0) controller = std::make_unique<TkxObjectLinkController>();
  return controller.get();
}

void ReleaseObjectLinkController() {
  if (--controllerRefCount == 0) controller.reset();
}

}  // namespace

TkxObjectLink* TkxObjectLinkController::AddLink(TObject* AObject) {
  // Each link has its own allocation, so the returned pointer stays valid when the vector grows or
  // shifts.
  return links_.emplace_back(std::make_unique<TkxObjectLink>(AObject)).get();
}

void TkxObjectLinkController::RemoveLink(TkxObjectLink* ALink) {
  const auto held = std::find_if(links_.begin(), links_.end(),
                                 [ALink](const std::unique_ptr<TkxObjectLink>& link) { return link.get() == ALink; });
  if (held != links_.end()) links_.erase(held);
}

void TkxObjectLinkController::ClearLinksTo(TObject* AObject) {
  for (auto it = links_.rbegin(); it != links_.rend(); ++it)
    if ((*it)->Ref == AObject) (*it)->Ref = nullptr;
}

TkxObjectLink* CreateObjectLink(TObject* AObject) {
  // A nil object takes no reference, which matches the nil case in ReleaseObjectLink.
  if (AObject == nullptr) return nullptr;
  return AcquireObjectLinkController()->AddLink(AObject);
}

void ReleaseObjectLink(TkxObjectLink* ALink) {
  if (ALink == nullptr) return;
  // Removal comes first, because the release below may destroy the controller.
  controller->RemoveLink(ALink);
  ReleaseObjectLinkController();
}

void ClearObjectLinksTo(TObject* AObject) {
  if (controller) controller->ClearLinksTo(AObject);
}

bool IsObjectLinkControllerAlive() { return controller != nullptr; }
