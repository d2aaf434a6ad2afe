/*
 * Ties each band kind to the class that implements it while the unit is initialised. Start-up
 * registers the class for streaming and enters it in the table of rp_band_classes, keeping what
 * the table held before. Exit walks the same kinds, puts the earlier entries back and unregisters
 * the classes. Both loops match BandKindClasses with BandKindsReplaced by index, so the two must
 * keep one order.
 */
#include "report/core/bands/rp_band_kinds.h"

#include <array>
#include <utility>

#include "platform/classes/type_info/class_registry.h"
#include "report/core/bands/rp_band_classes.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/bands/rp_page_style.h"
#include "report/core/types/rp_enum_types.h"

namespace {

using TrpBandKindClasses = std::array<std::pair<TrpBandType, TClass>, 10>;

const TrpBandKindClasses& BandKindClasses() {
  static const TrpBandKindClasses kinds = {{
      {btHeader, TrpHeaderBand::StaticClass()},
      {btTitle, TrpTitleBand::StaticClass()},
      {btDetail, TrpDetailBand::StaticClass()},
      {btSummary, TrpSummaryBand::StaticClass()},
      {btFooter, TrpFooterBand::StaticClass()},
      {btGroupHeader, TrpGroupHeaderBand::StaticClass()},
      {btGroupFooter, TrpGroupFooterBand::StaticClass()},
      {btColumnHeader, TrpColumnHeaderBand::StaticClass()},
      {btColumnFooter, TrpColumnFooterBand::StaticClass()},
      {btPageStyle, TrpPageStyle::StaticClass()}}};
  return kinds;
}

// What each kind's table entry held before start-up (in the order of BandKindClasses), put back
// at exit.
std::array<TClass, std::tuple_size_v<TrpBandKindClasses>>& BandKindsReplaced() {
  static std::array<TClass, std::tuple_size_v<TrpBandKindClasses>> replaced{};
  return replaced;
}

void InitializeBandKinds() {
  for (std::size_t i = 0; i < BandKindClasses().size(); ++i) {
    const auto& [kind, cls] = BandKindClasses()[i];
    RegisterClass(cls);
    BandKindsReplaced()[i] = SetBandClass(kind, cls);
  }
  RegisterEnumType("TrpColumnTraversalType", TypeInfo<TrpColumnTraversalType>());
}

void FinalizeBandKinds() {
  UnregisterEnumType("TrpColumnTraversalType");
  for (std::size_t i = 0; i < BandKindClasses().size(); ++i) {
    const auto& [kind, cls] = BandKindClasses()[i];
    // Restores only an entry that still holds this unit's class: if later code entered its own
    // class for btDetail, that one stays.
    if (GetBandClass(kind) == cls) SetBandClass(kind, BandKindsReplaced()[i]);
    UnRegisterClass(cls);
  }
}

}  // namespace

const Unit rpBandsUnit = {"rpBands", InitializeBandKinds, FinalizeBandKinds};
