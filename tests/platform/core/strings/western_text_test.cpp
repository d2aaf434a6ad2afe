#include "platform/core/strings/western_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/strings/cp874.h"

namespace {

// Names saved in Windows-1252 and read as code page 874 against Thai text, Latin text and the two
// side by side: only what no Thai text holds reads as a Western code page's letters.
TEST(WesternText, ALatinWordsLettersReadAsThaiSignsAreToldFromThai) {
  const struct {
    const char* what;
    std::string text;
    bool western;
  } cases[] = {
      {"a byte code page 874 leaves undefined (Müller)", "M\xFCller", true},
      {"a byte undefined in both code pages is no Western letter", "A\x81", false},
      {"a tone mark after a Latin letter (José)", "Jos\xE9", true},
      {"a Thai digit between Latin letters (Peña)", "Pe\xF1" "a", true},
      {"a run of Thai between Latin letters (Núñez)", "N\xFA\xF1" "ez", true},
      {"a leading vowel before no Thai consonant (Sánchez)", "S\xE1nchez", true},
      {"a leading vowel ending the text", "abc\xE0", true},
      {"Thai text", std::string("ค่าล่วงเวลา เงินเดือน"_cp874), false},
      {"Thai and Latin with a blank between", std::string("Manager ผู้จัดการ"_cp874), false},
      {"Latin then Thai digits at the end", std::string("KTB๑๒๓"_cp874), false},
      {"Latin joined to Thai", std::string("iPhoneรุ่นใหม่"_cp874), false},
      {"a Thai letter after a Latin one at the end", std::string("Aก"_cp874), false},
      {"plain ASCII", "Smith 45,000.00", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadsAsWesternText(c.text), c.western) << c.what;
}

}  // namespace
