// Bar codes' modules handed over as shapes, checked against the picture the command draws whole:
// the shapes are painted back with the canvas calls they stand for onto the picture of the rest,
// so a module missing, moved or painted twice shows as differing pixels.
#pragma once

#include "platform/core/runtime/types.h"

class TrpDrawCommand;

struct ModuleShapesComparison {
  Integer Shapes = 0;     // shapes received
  Integer Differing = 0;  // pixels where the replay differs from the whole picture
  Integer Dark = 0;       // pixels of the whole picture that are not its background (white)
};

// Command drawn at Dpi over white once whole and once with its modules as shapes.
ModuleShapesComparison CompareModulesAsShapes(TrpDrawCommand* Command, Integer Dpi);
