// The unit rpPrnDlg of the preview: at start-up it registers the print, cancel and no-data forms
// as the dialogs the report shows for its abstract print, cancel and no-data dialogs; at exit it
// takes them back.
#pragma once

#include "platform/core/runtime/units.h"

extern const Unit rpPrnDlgUnit;
