// The wide edit with a button; see zav_uni_edit_btn.h.
#include "grid/controls/zav_uni_edit_btn.h"

#include "grid/controls/edit_with_button_publishing.h"
#include "platform/ui/pictures/bitmap.h"

PR_PUBLISH(TZavUniEditBtn) { PublishEditWithButtonMembers(p); }
