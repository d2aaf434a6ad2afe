/*
 * Builds tagged VARIANT values, setting the members their tag does not use to zero or null.
 */
#include "platform/shims/ole/accessible.h"

VARIANT VariantOfI4(LONG Value) { return VARIANT{VT_I4, Value, nullptr}; }

VARIANT VariantOfI2(std::int16_t Value) { return VARIANT{VT_I2, Value, nullptr}; }

VARIANT VariantOfDispatch(IOleDispatch* Object) {
  if (Object == nullptr) return VARIANT{};
  return VARIANT{VT_DISPATCH, 0, Object};
}
