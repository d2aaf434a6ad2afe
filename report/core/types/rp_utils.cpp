/*
 * Provides the case-insensitive name test and rewrites decimal points in a string list in place.
 */
#include "report/core/types/rp_utils.h"

#include <string>

#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/format_settings.h"

bool EqualText(std::string_view A, std::string_view B) { return CompareText(A, B) == 0; }

void FixDecimalPoints(TStrings* Strings) {
  for (Integer i = 0; i < Strings->Count(); ++i) {
    std::string line = Strings->Strings(i);
    // Only the first dot changes: with a comma as separator, "1.2.3" becomes "1,2.3".
    const std::size_t dot = line.find('.');
    if (dot == std::string::npos) continue;
    line[dot] = FormatSettings.DecimalSeparator;
    Strings->SetStrings(i, line);
  }
}
