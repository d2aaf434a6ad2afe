// What the layers below the forms (pictures, controls, menus) ask of the program's screen
// (TScreen, platform/ui/forms/screen.h): the forms unit installs the answers once it has made the
// screen and takes them back once it has freed it.  Cursor answers Screen->Cursor() (crDefault:
// each control shows its own), Cursors answers Screen->Cursors(Index), MenuFont Screen->MenuFont().
// Without them no cursor is shown for a control and menus draw with the font they have.
#pragma once

#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/graphics/cursors.h"

class TFont;

struct TScreenHooks {
  TCursor (*Cursor)() = nullptr;
  HCURSOR (*Cursors)(Integer Index) = nullptr;
  TFont* (*MenuFont)() = nullptr;
};

void SetScreenHooks(const TScreenHooks& Hooks);
const TScreenHooks& ScreenHooks();

// Shows the screen's cursor of number Cursor (SetCursor); nothing while there is no screen.
void ShowScreenCursor(TCursor Cursor);
