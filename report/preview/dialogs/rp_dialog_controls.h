// Small builders the preview's dialog forms share: a dialog form's frame and font, and named
// controls placed on a parent.
#pragma once

#include <string>

#include "platform/ui/controls/control.h"

class TButton;
class TCustomForm;
class TForm;
class TMemo;
class TWinControl;

// bsDialog, screen-centred, ClientWidth x ClientHeight, font "MS Sans Serif" of height -11
// (bold when Bold).
void SetUpDialogForm(TForm* Form, Integer ClientWidth, Integer ClientHeight, bool Bold);
// Names Control, sets its parent and bounds.
void PlaceControl(TControl* Control, const char* Name, TWinControl* Parent, TRect Bounds);
TButton* NewDialogButton(TComponent* Owner, const char* Name, TWinControl* Parent, TRect Bounds,
                         const std::string& Caption, TModalResult Result);
// A read-only, borderless, centred memo in the button face colour, of normal weight.
TMemo* NewMessageMemo(TComponent* Owner, TWinControl* Parent, TRect Bounds);
// The width of Text in Font's terms, measured on a fresh bitmap's canvas.
Integer MeasureTextWidth(TFont* Font, const std::string& Text);
// The number of lines Text takes when wrapped at blanks into Width pixels in Font (a word wider
// than Width takes a line of its own; at least one line).
Integer CountWrappedLines(TFont* Font, const std::string& Text, Integer Width);
// The height of a line of text in Font.
Integer MeasureLineHeight(TFont* Font);
