/*
 * Puts GradientFill and AlphaBlend in a name-to-address table, served through one library image
 * made on the first call.
 */
#include "platform/shims/image_blending.h"

#include "platform/gdi/blt.h"

namespace {

const TLibraryExport kBlendingExports[] = {
    {"GradientFill", ExportAddress<GradientFillProc>(&GradientFill)},
    {"AlphaBlend", ExportAddress<AlphaBlendProc>(&AlphaBlend)},
};

}  // namespace

TLibraryImage& ImageBlendingLibraryImage() {
  static TExportTableImage image(kBlendingExports);
  return image;
}
