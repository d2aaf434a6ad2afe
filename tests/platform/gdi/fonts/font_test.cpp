// Fonts: the configuration's face mapping, LOGFONT records, stock fonts, metrics and character
// widths.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/fonts/font_cache.h"
#include "platform/gdi/fonts/font_object.h"
#include "platform/gdi/fonts/font_system.h"
#include "text_test_support.h"

namespace {

// The buffer is twice LF_FACESIZE, so the name is never cut.
std::string TextFace(HDC dc) {
  char face[64] = {};
  GetTextFaceA(dc, sizeof face, face);
  return face;
}

// Both ends are included: 0x20 to 0x7E gives 95 widths, the first one at index 0. last must not be
// below first, as the unsigned difference would wrap to a huge size. A failed call is not
// reported; it would leave zeros.
std::vector<int> Widths(HDC dc, UINT first, UINT last) {
  std::vector<int> w(last - first + 1);
  GetCharWidth32W(dc, first, last, w.data());
  return w;
}

TEST(Fonts, LoadsTheProjectsConfiguration) {
  const std::string file = gdi::FontSystem::Instance().ConfigFile();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file, gdi::FindFontConfigFile());
  EXPECT_NE(file.find("fonts.conf"), std::string::npos);
}

// A mapped face measures exactly as the font it maps to: same metrics, same widths.
TEST(Fonts, FaceNamesResolveThroughTheConfiguration) {
  // Each requested face is measured against its expected family at the same size and style. The
  // last rows show the fallback for unknown names: FF_ROMAN leads to the serif family, FIXED_PITCH
  // to the monospaced one, and anything else to Tahoma.
  struct Case {
    FontSpec requested;
    const char* family;   // the installed family it must behave as
  } cases[] = {
      {{"MS Shell Dlg 2", -11}, "Tahoma"},
      {{"MS Sans Serif", -11}, "Tahoma"},
      {{"ms sans serif", -11}, "Tahoma"},
      {{"Arial", -13}, "Liberation Sans"},
      {{"Microsoft Sans Serif", -11}, "Liberation Sans"},
      {{"Times New Roman", -15, FW_BOLD, 1}, "Liberation Serif"},
      {{"Courier New", -12}, "Liberation Mono"},
      {{"", -12}, "Tahoma"},
      {{"No Such Face", -12}, "Tahoma"},
      {{"No Such Face", -12, FW_NORMAL, 0, 0, DEFAULT_CHARSET, FF_ROMAN}, "Liberation Serif"},
      {{"No Such Face", -12, FW_NORMAL, 0, 0, DEFAULT_CHARSET, FIXED_PITCH}, "Liberation Mono"},
  };
  DisplayDc display;
  HDC dc = display.dc();
  for (const Case& c : cases) {
    // Only the face is replaced; height, weight, slant and pitch stay, so a difference in the
    // measurements can come only from the face mapping.
    FontSpec direct = c.requested;
    direct.face = c.family;
    WithFont a(dc, c.requested);
    const TEXTMETRICA requested = Metrics(dc);
    const std::vector<int> requestedWidths = Widths(dc, 0x20, 0x7E);
    WithFont b(dc, direct);
    const TEXTMETRICA expected = Metrics(dc);
    EXPECT_EQ(std::memcmp(&requested, &expected, sizeof expected), 0) << c.requested.face;
    EXPECT_EQ(requestedWidths, Widths(dc, 0x20, 0x7E)) << c.requested.face;
  }
}

TEST(Fonts, TextFaceIsTheRequestedNameWhenKnownElseTheFamilyUsed) {
  // A name the configuration maps, such as Arial, is reported as requested although another family
  // draws it. An unknown or empty name reports the family used, and "@Tahoma" loses its prefix.
  struct Case {
    const char* requested;
    const char* reported;
  } cases[] = {{"Tahoma", "Tahoma"},       {"Arial", "Arial"}, {"Liberation Sans", "Liberation Sans"},
               {"No Such Face", "Tahoma"}, {"", "Tahoma"},     {"@Tahoma", "Tahoma"}, {"Loma", "Loma"}};
  DisplayDc display;
  for (const Case& c : cases) {
    WithFont f(display.dc(), {c.requested, -12});
    EXPECT_EQ(TextFace(display.dc()), c.reported) << c.requested;
  }
  WithFont f(display.dc(), {"Tahoma", -12});
  // Four bytes hold "Tah" and the terminator, and the result counts both. The array is filled with
  // x beforehand so that the terminator must come from the call.
  char small[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(GetTextFaceA(display.dc(), 4, small), 4);
  EXPECT_STREQ(small, "Tah");
  // Without a buffer the call returns the size needed: six letters and the terminator.
  EXPECT_EQ(GetTextFaceA(display.dc(), 0, nullptr), 7);
  char16_t wide[16] = {};
  EXPECT_EQ(GetTextFaceW(display.dc(), 16, wide), 7);
  EXPECT_EQ(std::u16string(wide), u"Tahoma");
  EXPECT_EQ(GetTextFaceA(nullptr, 4, small), 0);
}

// Requests that realize alike share one realized font, whichever handle or context asks; any
// field that changes the realization gives a font of its own.
TEST(Fonts, EqualRequestsShareOneRealizedFont) {
  // Builds a zeroed narrow record and converts it, since AcquireRealizedFont is called with wide
  // ones. Parameters left out are those a case does not vary.
  const auto logFont = [](const char* face, BYTE charset, BYTE quality = 0, LONG height = -12) {
    LOGFONTA a{};
    a.lfHeight = height;
    a.lfWeight = FW_NORMAL;
    a.lfCharSet = charset;
    a.lfQuality = quality;
    std::strncpy(a.lfFaceName, face, LF_FACESIZE - 1);
    return gdi::ToLogFontW(a);
  };
  struct Case {
    LOGFONTW other;
    bool shared;
  } cases[] = {
      {logFont("Tahoma", THAI_CHARSET), true},
      {logFont("TAHOMA", THAI_CHARSET), true},
      {logFont("Tahoma", DEFAULT_CHARSET), true},   // realizes with the Thai character set
      {logFont("Tahoma", THAI_CHARSET, 3), true},   // quality changes nothing here
      {logFont("Tahoma", ANSI_CHARSET), false},
      {logFont("Tahoma", THAI_CHARSET, 0, -13), false},
      {logFont("Arial", THAI_CHARSET), false},
  };
  // The font system's lock is held from before the first request until the end of the test, across
  // all comparisons.
  auto lock = gdi::FontSystem::Instance().Lock();
  // Sharing is checked by pointer identity. Keeping first alive through the loop matters: were it
  // released, a new font could land at the same address and look shared.
  const std::shared_ptr<gdi::RealizedFont> first = gdi::AcquireRealizedFont(logFont("Tahoma", THAI_CHARSET));
  for (const Case& c : cases)
    EXPECT_EQ(gdi::AcquireRealizedFont(c.other) == first, c.shared)
        << gdi::ToLogFontA(c.other).lfFaceName << " " << int(c.other.lfCharSet) << " " << c.other.lfHeight;
}

TEST(Fonts, GetObjectGivesTheLogFontBack) {
  LOGFONTA in{};
  in.lfHeight = -13;
  in.lfWidth = 5;
  in.lfEscapement = 900;
  in.lfOrientation = 450;
  in.lfWeight = FW_SEMIBOLD;
  in.lfItalic = 1;
  in.lfUnderline = 1;
  in.lfStrikeOut = 1;
  in.lfCharSet = THAI_CHARSET;
  in.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  in.lfClipPrecision = CLIP_LH_ANGLES;
  in.lfQuality = PROOF_QUALITY;
  in.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  const std::string_view thaiFace = "อักษร"_cp874;
  // The copy brings no terminator; the zeros of the initialised record supply it.
  std::memcpy(in.lfFaceName, thaiFace.data(), thaiFace.size());
  HFONT font = CreateFontIndirectA(&in);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(GetObjectType(font), OBJ_FONT);
  // A null buffer asks for the size: five 4-byte fields and eight single bytes make 28, and 32
  // bytes of face name give 60. The wide record has 64 bytes of name, hence 92.
  EXPECT_EQ(GetObjectA(font, 0, nullptr), 60);
  LOGFONTA out;
  // The filler makes any byte the call fails to write differ in the comparison, including those
  // behind the end of the face name.
  std::memset(&out, 0xCC, sizeof out);
  EXPECT_EQ(GetObjectA(font, sizeof out, &out), 60);
  EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0);
  LOGFONTW wide{};
  EXPECT_EQ(GetObjectW(font, sizeof wide, &wide), 92);
  EXPECT_EQ(std::u16string(wide.lfFaceName), u"อักษร");
  EXPECT_EQ(wide.lfEscapement, 900);
  LOGFONTA part{};
  // Eight bytes cover lfHeight and lfWidth only, so lfEscapement keeps its zero although the font
  // has 900.
  EXPECT_EQ(GetObjectA(font, 8, &part), 8);
  EXPECT_EQ(part.lfHeight, -13);
  EXPECT_EQ(part.lfEscapement, 0);
  EXPECT_TRUE(DeleteObject(font));
}

TEST(Fonts, StockFontsCarryTheirFacesAndTheThaiCharset) {
  struct Case {
    int index;
    const char* face;
    LONG height;
    BYTE charset;
  } cases[] = {{SYSTEM_FONT, "System", 16, THAI_CHARSET},
               {DEFAULT_GUI_FONT, "MS Shell Dlg", -11, THAI_CHARSET},
               {ANSI_VAR_FONT, "MS Sans Serif", 13, ANSI_CHARSET},
               {ANSI_FIXED_FONT, "Courier", 13, ANSI_CHARSET},
               {OEM_FIXED_FONT, "Terminal", 12, OEM_CHARSET}};
  for (const Case& c : cases) {
    HGDIOBJ font = GetStockObject(c.index);
    ASSERT_NE(font, nullptr) << c.face;
    LOGFONTA lf{};
    ASSERT_EQ(GetObjectA(font, sizeof lf, &lf), 60);
    EXPECT_STREQ(lf.lfFaceName, c.face);
    EXPECT_EQ(lf.lfHeight, c.height) << c.face;
    EXPECT_EQ(lf.lfCharSet, c.charset) << c.face;
    // Deleting a stock font reports success but must leave it in place: the next request returns
    // the same handle.
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(GetStockObject(c.index), font) << "stock fonts stay";
  }
  // A new context measures with the system font: the system's default character set is Thai.
  DisplayDc display;
  EXPECT_EQ(GetCurrentObject(display.dc(), OBJ_FONT), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetTextCharset(display.dc()), THAI_CHARSET);
  EXPECT_EQ(Metrics(display.dc()).tmWeight, FW_BOLD);
  // With no context to ask, the answer is DEFAULT_CHARSET.
  EXPECT_EQ(GetTextCharset(nullptr), DEFAULT_CHARSET);
}

TEST(Fonts, MetricsFollowTheRequest) {
  struct Case {
    FontSpec spec;
    BYTE family;
    bool fixedPitch;
  } cases[] = {
      {{"Tahoma", -11}, FF_SWISS, false},
      {{"Tahoma", 18}, FF_SWISS, false},
      {{"Arial", -13, FW_BOLD, 1, 0, ANSI_CHARSET}, FF_SWISS, false},
      {{"Arial", 40}, FF_SWISS, false},
      {{"Times New Roman", -16, FW_NORMAL, 0, 0, THAI_CHARSET}, FF_ROMAN, false},
      {{"Courier New", -12, FW_NORMAL, 0, 0, DEFAULT_CHARSET, 0, 0, 1, 1}, FF_MODERN, true},
      {{"MS Sans Serif", 0}, FF_SWISS, false},
  };
  DisplayDc display;
  for (const Case& c : cases) {
    WithFont f(display.dc(), c.spec);
    const TEXTMETRICA tm = Metrics(display.dc());
    const std::string what = std::string(c.spec.face) + " " + std::to_string(c.spec.height);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << what;
    // A height of 0 stands for the default cell of 16. A negative height asks for the character
    // height, the cell without internal leading, and must be met exactly: -11 needs tmHeight -
    // tmInternalLeading = 11. A positive height asks for the whole cell and may be off by one
    // pixel.
    const LONG cell = c.spec.height == 0 ? 16 : c.spec.height;
    if (cell < 0) {
      EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -cell) << what;
    } else {
      EXPECT_LE(std::abs(tm.tmHeight - cell), 1) << what;
    }
    EXPECT_GE(tm.tmInternalLeading, 0) << what;
    EXPECT_GE(tm.tmExternalLeading, 0) << what;
    EXPECT_GT(tm.tmAveCharWidth, 0) << what;
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth) << what;
    EXPECT_EQ(tm.tmWeight, c.spec.weight) << what;
    EXPECT_EQ(tm.tmItalic, c.spec.italic) << what;
    EXPECT_EQ(tm.tmUnderlined, c.spec.underline) << what;
    EXPECT_EQ(tm.tmStruckOut, c.spec.strikeOut) << what;
    EXPECT_EQ(tm.tmBreakChar, ' ') << what;
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, c.family) << what;
    // The TMPF_FIXED_PITCH bit means variable pitch when set, so Courier New is the row that
    // expects it clear. The upper four bits, checked above, hold the family.
    EXPECT_EQ(tm.tmPitchAndFamily & 0x0F, TMPF_TRUETYPE | TMPF_VECTOR | (c.fixedPitch ? 0 : TMPF_FIXED_PITCH))
        << what;
    // DEFAULT_CHARSET is resolved when the font is realized, here to Thai; any other request is
    // reported unchanged.
    EXPECT_EQ(tm.tmCharSet, c.spec.charset == DEFAULT_CHARSET ? THAI_CHARSET : c.spec.charset) << what;
    if (c.fixedPitch) {
      const std::vector<int> w = Widths(display.dc(), 'A', 'z');
      // In a fixed-pitch font all characters from 'A' to 'z' must have the width of the first.
      EXPECT_EQ(std::count(w.begin(), w.end(), w[0]), std::ptrdiff_t(w.size())) << what;
    }
  }
}

TEST(Fonts, WidthRequestStretchesTheFont) {
  DisplayDc display;
  HDC dc = display.dc();
  WithFont natural(dc, {"Arial", -20});
  const TEXTMETRICA tm = Metrics(dc);
  const int plain = Width(dc, "Stretch");
  // lfWidth asks for an average character width, so twice the natural one stretches the font
  // horizontally while the height stays.
  WithFont wide(dc, {"Arial", -20, FW_NORMAL, 0, 0, DEFAULT_CHARSET, 0, 2 * tm.tmAveCharWidth});
  EXPECT_NEAR(Metrics(dc).tmAveCharWidth, 2 * tm.tmAveCharWidth, 1);
  EXPECT_EQ(Metrics(dc).tmHeight, tm.tmHeight);
  // The tolerance allows one pixel of rounding for each of the seven letters.
  EXPECT_NEAR(Width(dc, "Stretch"), 2 * plain, 7);
}

TEST(Fonts, ThaiMarksHaveNoWidthInEitherForm) {
  DisplayDc display;
  HDC dc = display.dc();
  for (const char* face : {"Tahoma", "Arial", "MS Sans Serif"}) {
    WithFont f(dc, {face, -13});
    // a is indexed by code page 874 byte, w by the offset from U+0E00, so one character sits at
    // different places: byte 0xA1 is U+0E01 and has its wide width at w[1].
    std::vector<int> a(256), w(0x80);
    ASSERT_TRUE(GetCharWidthA(dc, 0, 255, a.data()));
    ASSERT_TRUE(GetCharWidthW(dc, 0x0E00, 0x0E7F, w.data()));
    for (int b = 0xA1; b <= 0xFB; ++b) {
      const char16_t u = Cp874ToUnicode(static_cast<unsigned char>(b));
      // These are the vowel signs and tone marks placed above or below a consonant. They must not
      // advance the text: byte 0xD1, U+0E31, has width 0, while letters have a positive width.
      const bool mark = u == 0x0E31 || (u >= 0x0E34 && u <= 0x0E3A) || (u >= 0x0E47 && u <= 0x0E4E);
      // Bytes without a Thai character are skipped. This has to come before w is read, because u -
      // 0x0E00 is a valid index only within the Thai block.
      if (u < 0x0E01 || u > 0x0E5B) continue;
      EXPECT_EQ(a[std::size_t(b)], w[u - 0x0E00]) << face << " byte " << b;
      if (mark) {
        EXPECT_EQ(a[std::size_t(b)], 0) << face << " mark byte " << b;
      } else {
        EXPECT_GT(a[std::size_t(b)], 0) << face << " letter byte " << b;
      }
    }
    EXPECT_EQ(a['\t'], 0) << face;
    EXPECT_GT(a[' '], 0) << face;
  }
  int ignored;
  // A range that ends before it starts and a missing buffer are both refused.
  EXPECT_FALSE(GetCharWidth32W(dc, 10, 9, &ignored));
  EXPECT_FALSE(GetCharWidth32W(dc, 10, 10, nullptr));
}

}  // namespace
