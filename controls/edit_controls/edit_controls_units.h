// The editor controls' units in their start-up order, after the editor framework's: programs start
// them with InitializeUnits(EditControlsUnits()), which lists the foundation's and the framework's
// units first.  Later units join in their places: kxButtonEdit, kxLabel.
#pragma once

#include <span>

#include "platform/core/runtime/units.h"

std::span<const Unit> EditControlsUnits();
