/*
 * Turns an embedded picture into a device bitmap by lookup, decoding and creation; the first two
 * steps each set their own last error and answer null on failure.
 */
#include "platform/user/system/resource_bitmap.h"

#include <span>

#include "platform/core/runtime/win_errors.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/image_codecs/bmp_codec.h"
#include "platform/os/system/embedded_resources.h"
#include "platform/os/files/os_error.h"
#include "platform/user/system/resource_name.h"

HBITMAP LoadBitmapA(HINSTANCE, const char* name) {
  // A null name skips the lookup and so ends in the same error as an unknown one.
  const EmbeddedResource* resource =
      name == nullptr ? nullptr : FindEmbeddedResource(RT_BITMAP, user::ResourceName(name));
  if (resource == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const auto image = gdi::DecodeBmp(std::span<const std::uint8_t>(resource->data, resource->size));
  if (!image) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return CreateBitmap(image.value.width, image.value.height, 1, 32, image.value.pixels.data());
}
