// File version queries; see file_version.h.
#include "platform/os/files/file_version.h"

#include "platform/core/strings/ansi_strings.h"
#include "platform/os/folders/file_names.h"

std::optional<TFileVersion> QueryFileVersion(std::string_view fileName) {
  // A bare name and a full path answer alike, because just the last component reaches the
  // comparison.
  if (SameText(ExtractFileName(fileName), "comctl32.dll")) return kCommonControlsVersion;
  return std::nullopt;
}
