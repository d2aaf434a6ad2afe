// The unit of the one-dimensional bar codes: rpBarCodeDraw registers TrpDrawBarCode for streaming
// (archived pages carry it) at start-up and unregisters it at exit.
#pragma once

#include "platform/core/units.h"

extern const Unit rpBarCodeDrawUnit;
