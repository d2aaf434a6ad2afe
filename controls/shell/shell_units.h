// The shell controls' units in their start-up order, after the editor controls': programs start
// them with InitializeUnits(ShellUnits()).  Later units join in their places.
#pragma once

#include <span>

#include "platform/core/runtime/units.h"

std::span<const Unit> ShellUnits();
