/*
 * Lets a client's link decide which properties follow its action. Each Is...Linked method rests on
 * the single type test in CustomAction, so in this base class they all give the same answer at any
 * moment.
 */
#include "platform/ui/actions/action_link.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/actions/custom_action.h"

PR_PUBLISH(TActionLink) {}

// The cast of a null action is null as well, so a link without an action reports every property as
// unlinked.
TCustomAction* TActionLink::CustomAction() const { return dynamic_cast<TCustomAction*>(Action()); }

bool TActionLink::IsAutoCheckLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsCaptionLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsCheckedLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsEnabledLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsGroupIndexLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsHelpContextLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsHintLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsImageIndexLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsShortCutLinked() { return CustomAction() != nullptr; }
bool TActionLink::IsVisibleLinked() { return CustomAction() != nullptr; }
