/*
 * Maps a font name to its outline replacement by searching a small constant table and comparing
 * whole names exactly: "Terminal" gives "Arial", while "terminal" comes back as it was.
 */
#include "report/output/draw_commands/rp_device_substitutions.h"

#include <string_view>

namespace {

struct FontSubstitute {
  std::string_view Name;
  std::string_view Substitute;
};

constexpr FontSubstitute kFontSubstitutes[] = {
    {"Courier", "Courier New"}, {"MS Serif", "Courier New"}, {"Fixedsys", "Arial"}, {"Modern", "Arial"},
    {"MS Sans Serif", "Arial"}, {"Small Fonts", "Arial"},    {"System", "Arial"},   {"Terminal", "Arial"},
};

}  // namespace

std::string TrpDeviceSubstitutions::SubstituteFontName(const std::string& Name) {
  for (const FontSubstitute& entry : kFontSubstitutes)
    if (entry.Name == Name) return std::string(entry.Substitute);
  return Name;
}
