/*
 * Decides once whether report text leaves as UTF-8 or as stored bytes, then writes it accordingly.
 */
#include "tools/rtm/rtm_terminal.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"

namespace {

// The character set the locale names: the first of LC_ALL, LC_CTYPE and LANG that is set decides.
bool LocaleIsUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so an empty LC_ALL leaves the choice to LC_CTYPE, then
    // LANG.
    if (value == nullptr || *value == '\0') continue;
    const std::string locale = UpperCase(value);
    return locale.find("UTF-8") != std::string::npos || locale.find("UTF8") != std::string::npos;
  }
  return false;
}

}  // namespace

bool RtmTerminalTakesUtf8() {
  // Evaluated on the first call only; later changes to the environment or to standard output go
  // unnoticed.
  static const bool utf8 = isatty(STDOUT_FILENO) == 1 && LocaleIsUtf8();
  return utf8;
}

void RtmWriteReportText(const std::string& Text) {
  const std::string written = RtmTerminalTakesUtf8() ? Cp874ToUtf8(Text) : Text;
  std::fwrite(written.data(), 1, written.size(), stdout);
}

bool RtmErrorsOnTerminal() { return isatty(STDERR_FILENO) == 1; }
