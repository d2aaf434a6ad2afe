// The input-method setting a control keeps for its window.  This layer has no input-method editor:
// the setting is stored and streamed, and text input reaches controls as code page 874 WM_CHAR
// whatever it says.
#pragma once

#include "platform/classes/type_info.h"

PR_ENUM(TImeMode, imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata, imChinese,
        imSHanguel, imHanguel)
