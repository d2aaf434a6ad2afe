/*
 * Supplies the out-of-line parts of the abstract box form: its class macro and accessible role.
 */
#include "platform/ui/scripts/scripted_box.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/shims/accessibility/standard_accessible.h"

PR_IMPLEMENT_CLASS(TScriptedBox)

void TScriptedBox::DescribeAccessible(TAccDescription& Description) { Description.Role = ROLE_SYSTEM_ALERT; }
