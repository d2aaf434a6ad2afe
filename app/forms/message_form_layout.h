// What the question form and the message form share: both size their client area to the message
// label, and both close on Esc typed as a character.
#pragma once

#include "platform/core/runtime/types.h"

// Client width beyond the message's width: the picture's column and the margins.
inline constexpr Integer kMessageTextMargin = 88;
// Esc as FormKeyPress receives it.
inline constexpr char kEscapeChar = 27;
