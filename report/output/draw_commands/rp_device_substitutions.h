// TrpDeviceSubstitutions: the screen and printer devices pass every font name through it before
// they create a font, so that the old bitmap fonts print in outline fonts.
#pragma once

#include <string>

class TrpDeviceSubstitutions {
 public:
  // The substitute of Name (letter case counts); any other name unchanged.
  static std::string SubstituteFontName(const std::string& Name);
};
