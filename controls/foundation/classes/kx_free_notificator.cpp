/*
 * Watch and Unwatch add this component to the other's free notifications and take it off again;
 * the resulting Notification call is turned into the event.
 */
#include "controls/foundation/classes/kx_free_notificator.h"

#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TkxFreeNotificator)

void TkxFreeNotificator::Watch(TComponent* AComponent) {
  if (AComponent != nullptr) AComponent->FreeNotification(this);
}

void TkxFreeNotificator::Unwatch(TComponent* AComponent) {
  if (AComponent != nullptr) AComponent->RemoveFreeNotification(this);
}

void TkxFreeNotificator::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // Insertions can arrive here too, and only removals may raise the event.
  if (Operation == opRemove) OnFreeNotification(AComponent);
}
