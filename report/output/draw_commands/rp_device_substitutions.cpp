#include "report/output/draw_commands/rp_device_substitutions.h"

#include <string_view>

namespace {

struct FontSubstitute {
  std::string_view Name;
  std::string_view Substitute;
};

// "MS Sans Serif", the components' default face, is no bitmap font here: the font configuration
// gives it Tahoma, which the report's layout measures and the printer and the PDF draw.  Drawn as
// Arial on the screen, the preview showed another face than the print, its Thai fitted into
// Arial's shorter line and so smaller than Tahoma's.
constexpr FontSubstitute kFontSubstitutes[] = {
    {"Courier", "Courier New"}, {"MS Serif", "Courier New"}, {"Fixedsys", "Arial"}, {"Modern", "Arial"},
    {"Small Fonts", "Arial"},   {"System", "Arial"},         {"Terminal", "Arial"},
};

}  // namespace

std::string TrpDeviceSubstitutions::SubstituteFontName(const std::string& Name) {
  for (const FontSubstitute& entry : kFontSubstitutes)
    if (entry.Name == Name) return std::string(entry.Substitute);
  return Name;
}
