// The wide edit with a button; see zav_uni_edit_btn.h.
#include "grid/zav_uni_edit_btn.h"

#include "grid/edit_with_button_publishing.h"

PR_PUBLISH(TZavUniEditBtn) { PublishEditWithButtonMembers(p); }
