// The units of the PDF writer, in their start-up order: the renderers of lines, shapes, pictures and
// texts, then the generic renderer of every other command, register with the renderer registry,
// then the PDF device with the device class registry ("PDF"); their finalisations undo it.
#pragma once

#include <span>

#include "platform/core/runtime/units.h"

std::span<const Unit> ReportPDFUnits();
