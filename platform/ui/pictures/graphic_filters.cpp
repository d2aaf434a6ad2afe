/*
 * Builds file-dialog strings from the formats registered with TPicture. The three public functions
 * all start from the same filtered list, so they agree on which formats count and in what order.
 * The registry is read anew on each call.
 */
#include "platform/ui/pictures/graphic_filters.h"

#include <vector>

#include "platform/ui/pictures/picture.h"

namespace {

std::vector<TFileFormat> FormatsOf(TGraphicClass GraphicClass) {
  std::vector<TFileFormat> formats;
  // A format registered without a graphic class is passed over before InheritsFrom is called on
  // it.
  for (const TFileFormat& format : TPicture::FileFormats())
    if (format.GraphicClass != nullptr && format.GraphicClass->InheritsFrom(GraphicClass)) formats.push_back(format);
  return formats;
}

}  // namespace

std::string GraphicFileMask(TGraphicClass GraphicClass) {
  std::string mask;
  for (const TFileFormat& format : FormatsOf(GraphicClass)) mask += (mask.empty() ? "*." : ";*.") + format.Extension;
  return mask;
}

std::string GraphicFilter(TGraphicClass GraphicClass) {
  const std::vector<TFileFormat> formats = FormatsOf(GraphicClass);
  std::string filter;
  // With a single format the joint entry would only repeat that format's own, so it is left out.
  if (formats.size() > 1) {
    const std::string all = GraphicFileMask(GraphicClass);
    filter = "All (" + all + ")|" + all;
  }
  for (const TFileFormat& format : formats) {
    if (!filter.empty()) filter += '|';
    filter += format.Description + " (*." + format.Extension + ")|*." + format.Extension;
  }
  return filter;
}

std::string GraphicExtension(TGraphicClass GraphicClass) {
  const std::vector<TFileFormat> formats = FormatsOf(GraphicClass);
  // An exact match wins even when a descendant's format stands earlier in the list.
  for (const TFileFormat& format : formats)
    if (format.GraphicClass == GraphicClass) return format.Extension;
  return formats.empty() ? std::string() : formats.front().Extension;
}
