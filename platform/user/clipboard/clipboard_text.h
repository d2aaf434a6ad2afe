// Text on the clipboard in one call each: what controls copy, cut and paste with.
//
// ClipboardText opens the clipboard, reads CF_TEXT (code page 874, up to its terminator or the
// end of the memory block) and closes it; it gives "" when the clipboard cannot be opened or holds
// no text.  SetClipboardText empties the clipboard, owned by Owner, and sets Text as CF_TEXT
// (the other text formats are made from it on request); false when the clipboard could not be
// opened or the memory not allocated.  The wide forms do the same with CF_UNICODETEXT (UTF-16), so
// that a wide control keeps characters code page 874 lacks.
#pragma once

#include <string>
#include <string_view>

#include "platform/user/windows/user_types.h"

std::string ClipboardText(HWND Owner);
bool SetClipboardText(HWND Owner, std::string_view Text);
std::u16string ClipboardWideText(HWND Owner);
bool SetClipboardWideText(HWND Owner, std::u16string_view Text);

// Text less the line ends (CR, LF) it closes with: a cell or a line copied in another program
// comes with one, which is no part of what a single-line field is given.
std::string_view WithoutClosingLineEnds(std::string_view Text);
