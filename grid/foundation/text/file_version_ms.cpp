// GetFileVersionMS; see file_version_ms.h.
#include "grid/foundation/text/file_version_ms.h"

#include "platform/os/files/file_version.h"

// Version 5.82 gives 5 * 65536 + 82 = 327762; a major from 32768 up makes the result negative.
Integer GetFileVersionMS(std::string_view FileName) {
  const std::optional<TFileVersion> version = QueryFileVersion(FileName);
  if (!version) return -1;
  return static_cast<Integer>((static_cast<Cardinal>(version->Major) << 16) | version->Minor);
}
