// Command-line names to program paths (see command_line_path.h).
#include "platform/os/paths/command_line_path.h"

#include "platform/core/strings/cp874.h"
#include "platform/os/locale/output_encoding.h"
#include "platform/os/paths/path.h"

namespace {

bool LocaleSpellsCodePage874() {
  const std::string set = LocaleCharacterSet();
  return set == "TIS620" || set == "CP874" || set == "ISO885911";
}

}  // namespace

std::string CommandLinePath(std::string_view Argument) {
  // A Thai 8-bit name's file on disk is the UTF-8 spelling of its code page 874 bytes.
  if (LocaleSpellsCodePage874()) return ProgramPathOfNative(Cp874ToUtf8(Argument));
  return ProgramPathOfNative(Argument);
}
