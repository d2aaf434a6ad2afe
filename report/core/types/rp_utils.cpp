#include "report/core/types/rp_utils.h"

#include "platform/classes/string_list.h"
#include "platform/core/ansi_strings.h"
#include "platform/core/format_settings.h"
#include "platform/core/int_text.h"

bool EqualText(std::string_view A, std::string_view B) { return CompareText(A, B) == 0; }

Integer FirstFreeNumber(TStringList* List) {
  List->Sort();
  // Right-aligned texts of one width sort as their numbers do, so one pass finds the gap.
  Integer next = 1;
  for (Integer i = 0; i < List->Count(); ++i) {
    const Integer n = StrToIntDef(Trim(List->Strings(i)), 0);
    if (n == next) ++next;
    else if (n > next) break;
  }
  return next;
}

std::string ClassNameBase(const TObject* Object) {
  const std::string& name = Object->ClassName();
  return name.size() > 3 ? name.substr(3) : std::string();
}

void FixDecimalPoints(TStrings* Strings) {
  for (Integer i = 0; i < Strings->Count(); ++i) {
    std::string line = Strings->Strings(i);
    const std::size_t dot = line.find('.');
    if (dot == std::string::npos) continue;
    line[dot] = FormatSettings.DecimalSeparator;
    Strings->SetStrings(i, line);
  }
}
