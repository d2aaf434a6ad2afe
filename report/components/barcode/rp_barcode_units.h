// The units of the one-dimensional bar codes: rpBarCodeDraw registers TrpDrawBarCode for streaming
// (archived pages carry it) at start-up and unregisters it at exit; rpBarCod lists TrpBarCode and
// TrpDBBarCode among the report's components (which registers them for streaming too) and
// TscTrpBarCodeRTTI with the scripting registry, and removes them at exit.  rpBarCod needs the
// report core's component and scripting registries (ReportCoreUnits) started first.
#pragma once

#include <span>

#include "platform/core/runtime/units.h"

extern const Unit rpBarCodeDrawUnit;
extern const Unit rpBarCodUnit;

// Both, in their start-up order.
std::span<const Unit> BarcodeUnits();
