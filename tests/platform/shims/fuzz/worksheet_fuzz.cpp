// Workbook files as the worksheet import opens them: the first byte chooses the kind (a package,
// .xlsx, or a binary workbook, .xls, whose library reads it in a child process), the rest is the
// file.  Each input ends in the sheet's cells or EWorkbookFileError; the values of the used range
// are built when it is within the value limit.
#include <cstddef>
#include <cstdint>

#include "platform/shims/automation/workbook_file.h"
#include "tests/support/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string& path = WriteFuzzFile(data + 1, size - 1, data[0] & 1 ? ".xls" : ".xlsx");
  try {
    const TWorksheetCells cells = ReadWorkbookFile(path);
    const TCellRect used = cells.UsedRange();
    if (WithinValueLimit(used)) cells.Values(used);
  } catch (const EWorkbookFileError&) {
  }
  return 0;
}
