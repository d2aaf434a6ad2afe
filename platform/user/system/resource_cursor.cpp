/*
 * Makes cursor handles from embedded cursor files and from raw AND and XOR planes. A named cursor
 * is sought in a cache first; on a miss its file is found, decoded at the cursor size of the
 * system metrics, and split into a mask and a colour bitmap that CreateIconIndirect joins. The
 * cache also tells DestroyCursor which handles to spare.
 */
#include "platform/user/system/resource_cursor.h"

#include <cstring>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/core/runtime/win_errors.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/image_codecs/ico_codec.h"
#include "platform/gdi/icons/icon.h"
#include "platform/os/system/embedded_resources.h"
#include "platform/os/files/os_error.h"
#include "platform/user/input/cursor.h"
#include "platform/user/system/resource_name.h"
#include "platform/user/system/system_metrics.h"

namespace user {

namespace {

struct Shared {
  std::mutex mutex;
  std::map<std::string, HCURSOR> byName;   // upper-case name -> cursor
};

Shared& Loaded() {
  static Shared shared;
  return shared;
}

// Searches by value, since the map is keyed by name. It takes the cache's mutex, which is not
// recursive, so a caller must not hold it already.
bool IsShared(HCURSOR cursor) {
  Shared& shared = Loaded();
  std::lock_guard lock(shared.mutex);
  for (const auto& [name, loaded] : shared.byName)
    if (loaded == cursor) return true;
  return false;
}

// The monochrome mask: a set bit where the pixel is transparent; rows padded to 16 bits.
std::vector<std::uint8_t> MaskBits(const gdi::DecodedImage& image) {
  // Rounds each row up to whole 16-bit words: a width of 17 gives (17 + 15) / 16 * 2 = 4 bytes.
  const int stride = (image.width + 15) / 16 * 2;
  std::vector<std::uint8_t> bits(std::size_t(stride) * std::size_t(image.height), 0);
  // The leftmost pixel is the top bit of its byte: x = 10 sets 0x80 >> 2 = 0x20 in byte 1. Partly
  // transparent pixels keep a clear bit.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if ((image.Pixel(x, y) >> 24) == 0) bits[std::size_t(y * stride + x / 8)] |= std::uint8_t(0x80 >> (x % 8));
  return bits;
}

HCURSOR CursorFromImage(const gdi::DecodedImage& image) {
  const std::vector<std::uint8_t> mask = MaskBits(image);
  ICONINFO info{FALSE, DWORD(image.hotSpotX), DWORD(image.hotSpotY),
                CreateBitmap(image.width, image.height, 1, 1, mask.data()),
                CreateBitmap(image.width, image.height, 1, 32, image.pixels.data())};
  HCURSOR cursor = CreateIconIndirect(&info);
  // Both bitmaps are released even when no cursor was made, because the caller receives only the
  // cursor handle.
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  return cursor;
}

HCURSOR Decode(const EmbeddedResource& resource) {
  const std::span<const std::uint8_t> file(resource.data, resource.size);
  const auto image = gdi::DecodeIcon(file, GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR), 32);
  return image ? CursorFromImage(image.value) : nullptr;
}

}  // namespace

HCURSOR LoadResourceCursor(const char* name) {
  if (name == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const std::string key = ResourceName(name);
  Shared& shared = Loaded();
  // Held through decoding and insertion, so two threads asking for one name cannot each make a
  // cursor.
  std::lock_guard lock(shared.mutex);
  if (auto it = shared.byName.find(key); it != shared.byName.end()) return it->second;
  const EmbeddedResource* resource = FindEmbeddedResource(RT_CURSOR, key);
  if (resource == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  HCURSOR cursor = Decode(*resource);
  if (cursor == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // Failures are not cached; the next call with that name tries again.
  shared.byName.emplace(key, cursor);
  return cursor;
}

}  // namespace user

// The platform's monochrome cursor: one mask twice as tall, the AND plane above the XOR plane.
HCURSOR CreateCursor(HINSTANCE, int xHotSpot, int yHotSpot, int width, int height, const void* andPlane,
                     const void* xorPlane) {
  if (width <= 0 || height <= 0 || andPlane == nullptr || xorPlane == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Bytes in one plane: 32 x 32 gives 4 * 32 = 128. Both input planes must hold that many, as they
  // are copied in full.
  const std::size_t plane = std::size_t((width + 15) / 16 * 2) * std::size_t(height);
  std::vector<std::uint8_t> bits(2 * plane);
  std::memcpy(bits.data(), andPlane, plane);
  std::memcpy(bits.data() + plane, xorPlane, plane);
  ICONINFO info{FALSE, DWORD(xHotSpot), DWORD(yHotSpot), CreateBitmap(width, 2 * height, 1, 1, bits.data()), nullptr};
  HCURSOR cursor = CreateIconIndirect(&info);
  DeleteObject(info.hbmMask);
  return cursor;
}

BOOL DestroyCursor(HCURSOR cursor) {
  if (user::StandardCursorId(cursor) != 0 || user::IsShared(cursor)) return TRUE;
  return DestroyIcon(cursor);
}
