#include "report/preview/window/rp_preview_edit.h"

#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TrpEdit)
