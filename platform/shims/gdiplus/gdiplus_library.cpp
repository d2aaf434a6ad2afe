/*
 * Pairs the name of each GDIPLUS_FLAT_API call with its address and serves the table as one shared
 * library image.
 */
#include "platform/shims/gdiplus/gdiplus_library.h"

#include "platform/shims/gdiplus/gdiplus.h"

namespace {

#define GDIPLUS_LIBRARY_EXPORT(name) {#name, ExportAddress(&::name)},
const TLibraryExport kGdiPlusExports[] = {GDIPLUS_FLAT_API(GDIPLUS_LIBRARY_EXPORT)};
#undef GDIPLUS_LIBRARY_EXPORT

}  // namespace

TLibraryImage& GdiPlusLibraryImage() {
  static TExportTableImage image(kGdiPlusExports);
  return image;
}
