/*
 * Pairs the header's PR_CLASS with its implementation macro; the members are inline.
 */
#include "controls/foundation/classes/kx_interfaced_persistent.h"

#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TkxInterfacedPersistent)
