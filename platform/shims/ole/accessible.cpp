#include "platform/shims/ole/accessible.h"

namespace {

// No accessibility client runs here, so the library is never present.
class TAbsentAccessibilityImage final : public TLibraryImage {
 public:
  bool Attach() override { return false; }
  FARPROC Export(std::string_view) override { return nullptr; }
  void Detach() override {}
};

}  // namespace

VARIANT VariantOfI4(LONG Value) { return VARIANT{VT_I4, Value, nullptr}; }

VARIANT VariantOfI2(std::int16_t Value) { return VARIANT{VT_I2, Value, nullptr}; }

VARIANT VariantOfDispatch(IOleDispatch* Object) {
  if (Object == nullptr) return VARIANT{};
  return VARIANT{VT_DISPATCH, 0, Object};
}

TLibraryImage& AccessibilityLibraryImage() {
  static TAbsentAccessibilityImage image;
  return image;
}
