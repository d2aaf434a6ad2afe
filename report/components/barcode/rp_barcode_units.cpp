/*
 * Ties the bar code classes to program start-up and shutdown through two units, each a name with a
 * start and a stop function. Nothing is registered when the file is loaded; that happens when the
 * start functions are run. The drawing class has a unit of its own, listed ahead of the one for
 * the components.
 */
#include "report/components/barcode/rp_barcode_units.h"

#include "platform/classes/type_info/class_registry.h"
#include "report/components/barcode/rp_barcode.h"
#include "report/components/barcode/rp_barcode_rtti.h"
#include "report/components/barcode/rp_draw_barcode.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/printables/rp_component_registry.h"

namespace {

// Places on the designer's palettes and the hints' messages.
constexpr Integer kBarCodePalettePosition = 8;
// Numbers of messages, not text; the hint itself is looked up elsewhere.
constexpr Integer kBarCodePaletteHintMessage = 460;
constexpr Integer kDBBarCodePalettePosition = 5;
constexpr Integer kDBBarCodePaletteHintMessage = 461;

}  // namespace

const Unit rpBarCodeDrawUnit = {"rpBarCodeDraw", [] { RegisterClass(TrpDrawBarCode::StaticClass()); },
                                [] { UnRegisterClass(TrpDrawBarCode::StaticClass()); }};

const Unit rpBarCodUnit = {"rpBarCod",
                           [] {
                             RegisterReportComponent(TrpBarCode::StaticClass(), "Standard Components",
                                                     kBarCodePalettePosition, kBarCodePaletteHintMessage, {}, 0);
                             RegisterReportComponent(TrpDBBarCode::StaticClass(), "Data Components",
                                                     kDBBarCodePalettePosition, kDBBarCodePaletteHintMessage, {}, 0);
                             RegisterRTTIClass(&TscTrpBarCodeRTTI::Class());
                           },
                           [] {
                             // Takes the registrations back in the reverse of the order they were
                             // made.
                             UnregisterRTTIClass(&TscTrpBarCodeRTTI::Class());
                             UnregisterReportComponent(TrpDBBarCode::StaticClass());
                             UnregisterReportComponent(TrpBarCode::StaticClass());
                           }};

std::span<const Unit> BarcodeUnits() {
  // Static, because the returned span only refers to the array and would otherwise outlive it.
  static const Unit kUnits[] = {rpBarCodeDrawUnit, rpBarCodUnit};
  return kUnits;
}
