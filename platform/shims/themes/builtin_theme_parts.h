// The parts the built-in visual style draws, measures and colours: "Button" parts 1 (push button,
// states 1 normal, 2 hot, 3 pressed, 4 disabled, 5 default), 2 (radio button) and 3 (check box;
// both with states 1 .. 4 unchecked and 5 .. 8 checked, normal, hot, pressed, disabled), 4 (group
// box: a one-pixel frame; states 1 normal, 2 disabled), "Header"
// part 1 (states 1 .. 3), "ListView" part 5 (its one-pixel border, state 0), "ScrollBar" parts 1
// (arrow buttons, state = direction x 4 + 1 .. 4 for up, down, left, right), 2 and 3 (horizontal and
// vertical thumbs), 4 .. 7 (the page areas), 8 and 9 (the thumbs' grippers, state 0) and 10 (the size
// box), "Window" parts 18 (the caption's close button, 16 x 16) and 19 (the small
// close button, 13 x 13), both a framed fill with a cross, "Progress" parts 1 (the bar's trough, a framed
// fill) and 3 (the chunk, a flat green fill; any state), and "ComboBox" part 1 (the drop-down
// button, states 1 .. 4 normal, hot, pressed, disabled, with a down arrow), and "Spin" parts 1 (up), 2
// (down), 3 (right: up of a horizontal pair) and 4 (left: its down), each an arrow button as the
// scroll bar's, states 1 .. 4 normal, hot, pressed, disabled, and "Tab" part 10 (the body of a tab
// sheet, a flat near-white fill; any state).  Anything else is not drawn (E_FAIL).
//
// Pixels: flat fills and one-pixel frames in fixed colours (COLORREF values in the .cpp); the push
// button leaves its four corner pixels alone, which is why it reports partial transparency.
// Interface thread only.
#pragma once

#include "platform/gdi/objects/geometry.h"
#include "platform/shims/themes/theme_types.h"
#include "platform/shims/ole/ole_types.h"

enum class TBuiltInThemeClass { Button, Header, ListView, ScrollBar, Window, Progress, ComboBox, Spin, Tab };

// Whether the class draws the part (in any state).
bool IsBuiltInPartDefined(TBuiltInThemeClass Class, int Part);
HRESULT DrawBuiltInPart(TBuiltInThemeClass Class, HDC DC, int Part, int State, const TRect& R, const TRect* Clip);
// The part's margins inside its rectangle (left, top, right, bottom); false when it has none.
bool BuiltInContentMargins(TBuiltInThemeClass Class, int Part, TRect& Margins);
// Every size kind answers the same fixed size; false for parts without one.
bool BuiltInPartSize(TBuiltInThemeClass Class, int Part, TSize& Size);
bool IsBuiltInPartPartiallyTransparent(TBuiltInThemeClass Class, int Part);
// "Button" part 1: fill colour (3802) and text colour (3803) of the state; part 4: its caption's text
// colour (3803; grey when disabled).
bool BuiltInPartColor(TBuiltInThemeClass Class, int Part, int State, int Property, COLORREF& Color);
// The colour DrawThemeText uses: the push button's text colour of the state, else black.
COLORREF BuiltInTextColor(TBuiltInThemeClass Class, int Part, int State);
