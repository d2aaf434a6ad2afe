#include "report/components/barcode/rp_barcode_units.h"

#include "platform/classes/class_registry.h"
#include "report/components/barcode/rp_draw_barcode.h"

const Unit rpBarCodeDrawUnit = {"rpBarCodeDraw", [] { RegisterClass(TrpDrawBarCode::StaticClass()); },
                                [] { UnRegisterClass(TrpDrawBarCode::StaticClass()); }};
