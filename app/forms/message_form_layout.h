// What the question form and the message form share: both size their client area to the message
// label within the screen's work area, and both close on Esc typed as a character.
#pragma once

#include "platform/core/runtime/types.h"

class TCustomForm;
class TLabel;
class TControl;

// Client width beyond the message's width: the picture's column and the margins.
inline constexpr Integer kMessageTextMargin = 88;
// Esc as FormKeyPress receives it.
inline constexpr char kEscapeChar = 27;

// Sizes `Form` to its message `Label` (auto-sized, one line a text line): the client width is the
// label's plus kMessageTextMargin, as designed, but never wider than the screen's work area holds.
// A text too wide for it is wrapped to the widest label the area holds (at blanks and line breaks,
// and between two Thai words: the label's DT_WORDBREAK), and the form grows downwards so that its
// lines stand above the `Buttons` panel (anchored to the bottom) with a margin.
void FitMessageToWorkArea(TCustomForm* Form, TLabel* Label, TControl* Buttons);
