// The input method state a control asks for (kept and streamed; the platform has no input method
// editor to apply it to).
#pragma once

#include "platform/classes/type_info/type_info.h"

PR_ENUM(TImeMode, imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata, imChinese,
        imSHanguel, imHanguel)
