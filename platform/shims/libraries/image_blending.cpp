/*
 * Exports GradientFill and AlphaBlend by name; the ExportAddress type arguments tie each entry to
 * the signature that importers call through.
 */
#include "platform/shims/libraries/image_blending.h"

#include "platform/gdi/raster/blt.h"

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
