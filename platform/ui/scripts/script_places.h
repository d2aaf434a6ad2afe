// Named places that are no controls: parts of a control that it draws and handles itself (a
// toolbar's items).  The library that draws such parts registers a finder; the test driver and the
// script player then address a place by name as they address a control, and click it in the
// middle of its rectangle.
#pragma once

#include <optional>
#include <string_view>

#include "platform/gdi/objects/geometry.h"

class TCustomForm;
class TWinControl;

struct TScriptPlace {
  // The control showing the place, and the place in its client coordinates.
  TWinControl* Host = nullptr;
  TRect Bounds;
  bool Visible = true;
  bool Enabled = true;
};

// Answers the place Name on Form (Form's windows only), or nothing.
using TScriptPlaceFinder = std::optional<TScriptPlace> (*)(TCustomForm* Form, std::string_view Name);

// Adds a finder; one already registered is not added again.
void RegisterScriptPlaceFinder(TScriptPlaceFinder Finder);
void UnRegisterScriptPlaceFinder(TScriptPlaceFinder Finder);
// The place the first finder that knows Name on Form answers.
std::optional<TScriptPlace> FindScriptPlace(TCustomForm* Form, std::string_view Name);
