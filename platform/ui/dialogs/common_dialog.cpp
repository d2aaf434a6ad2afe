/*
 * Publishes HelpContext with default 0, matching the field's initial value.
 */
#include "platform/ui/dialogs/common_dialog.h"

#include "platform/classes/type_info/publisher.h"

PR_PUBLISH(TCommonDialog) { p.Property("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext).Default(0); }
