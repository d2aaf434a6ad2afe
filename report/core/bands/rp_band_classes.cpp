/*
 * Keeps one class per band kind in a single table, which SetBandClass fills and BandTypeOfClass
 * searches to turn a class back into its kind.
 */
#include "report/core/bands/rp_band_classes.h"

#include <array>
#include <utility>

namespace {

std::array<TClass, btPageStyle + 1>& Classes() {
  // Built on first use, so a caller at start-up never meets an unconstructed table; every kind
  // starts as null.
  static std::array<TClass, btPageStyle + 1> classes{};
  return classes;
}

}  // namespace

TClass GetBandClass(TrpBandType Type) { return Type <= btPageStyle ? Classes()[Type] : nullptr; }

TClass SetBandClass(TrpBandType Type, TClass Value) {
  return Type <= btPageStyle ? std::exchange(Classes()[Type], Value) : nullptr;
}

bool BandTypeOfClass(TClass BandClass, TrpBandType& Type) {
  static constexpr TrpBandType kOrder[] = {btHeader,      btTitle,       btDetail,          btSummary,
                                           btFooter,      btGroupHeader, btGroupFooter,     btColumnHeader,
                                           btColumnFooter, btPageStyle};
  if (BandClass == nullptr) return false;
  for (TrpBandType candidate : kOrder) {
    // Kinds without a registered class are null here and must be skipped before InheritsFrom.
    const TClass cls = Classes()[candidate];
    if (cls != nullptr && BandClass->InheritsFrom(cls)) {
      Type = candidate;
      return true;
    }
  }
  return false;
}
