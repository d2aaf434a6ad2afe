/*
 * Swaps the global FileMode around one Reset call.
 */
#include "suite/wrapper/read_only_reset.h"

#include "platform/os/classic_files/classic_io.h"
#include "platform/os/classic_files/file_mode.h"

void ResetReadOnly(TypedFile& file, Integer recordSize) {
  const Byte savedMode = FileMode;
  // Replaces only the low two bits: 0x42 becomes 0x40.
  FileMode = static_cast<Byte>(fmOpenRead | (FileMode & ~3));
  Reset(file, recordSize);
  FileMode = savedMode;
}
