// The bytes of the company list USERDRV.INI as lines, so that the list can be written back with
// every line it does not show as it was: the classic text reader's lines, the bytes from a Ctrl-Z
// on kept (platform/os/classic_files/text_lines.h).
#pragma once

#include "platform/os/classic_files/text_lines.h"

using TCompanyListText = ClassicTextLines;
