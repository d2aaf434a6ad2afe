/*
 * Loads named bitmap resources one after another into a single image list that the caller owns;
 * with no names the result is null.
 */
#include "controls/foundation/graphics/kx_resource_image_list.h"

#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/image_list.h"
#include "platform/user/system/module_instance.h"
#include "platform/user/system/resource_bitmap.h"

std::unique_ptr<TImageList> LoadResourceImageList(std::span<const char* const> ANames, TColor AMaskColor) {
  std::unique_ptr<TImageList> list;
  for (const char* name : ANames) {
    TBitmap bitmap;
    bitmap.SetHandle(LoadBitmapA(HInstance, name));
    // The list waits for the first bitmap, whose size becomes its image size.
    if (list == nullptr) list = std::make_unique<TImageList>(nullptr, bitmap.Width(), bitmap.Height());
    list->AddMasked(&bitmap, AMaskColor);
  }
  return list;
}
