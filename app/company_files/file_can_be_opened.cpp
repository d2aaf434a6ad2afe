/*
 * Probes a file by opening it read-only and closing it again; the result of the open alone decides
 * the answer.
 */
#include "app/company_files/file_can_be_opened.h"

#include "platform/os/classic_files/classic_io.h"
#include "platform/os/classic_files/typed_file.h"
#include "suite/wrapper/read_only_reset.h"

namespace {

constexpr Integer kProbeRecordSize = 128;

}  // namespace

bool FileCanBeOpened(const std::string& name) {
  TypedFile file;
  AssignFile(file, name);
  ResetReadOnly(file, kProbeRecordSize);
  if (IOResult() != 0) return false;
  CloseFile(file);
  // Takes the result of the close, so that it is not left for the caller's next IOResult.
  IOResult();
  return true;
}
