/*
 * Scans the message file line by line and copies one section to standard output, stopping at the
 * next marker.
 */
#include "suite/wrapper/error_messages.h"

#include <cstdio>
#include <string>

#include "platform/os/classic_files/classic_io.h"
#include "platform/os/classic_files/text_file.h"
#include "platform/os/locale/output_encoding.h"
#include "suite/texts/number_text.h"
#include "suite/settings/suite_folders.h"

namespace {

constexpr std::string_view kMarker = "%ERROR%";

}  // namespace

void ErrorMsgLookup(Word errorNumber) {
  const std::string marker = (std::string(kMarker) + IntToText(errorNumber)).substr(0, 20);
  TextFile file;
  AssignFile(file, ProgramFolder + "/QZERROR.MSG");
  Reset(file);
  if (IOResult() != 0) return;
  bool inSection = false;
  std::string line;
  while (!Eof(file)) {
    ReadLn(file, line);
    if (!inSection) {
      // The matching marker only switches copying on; it is not written itself.
      inSection = line == marker;
    } else if (line.starts_with(kMarker)) {
      break;
    } else {
      WriteOutputText(line + '\n');
    }
  }
  std::fflush(stdout);
  CloseFile(file);
  // Reads and so clears the close's result, which would otherwise surface in a later, unrelated
  // IOResult check.
  IOResult();
}
