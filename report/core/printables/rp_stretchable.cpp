#include "report/core/printables/rp_stretchable.h"

#include "platform/classes/publisher.h"

PR_IMPLEMENT_CLASS(TrpStretchable)
