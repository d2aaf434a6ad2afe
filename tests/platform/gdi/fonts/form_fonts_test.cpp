// The faces the forms name measure as the forms were laid out for, Thai with stacked marks stays
// whole inside their one-line cell, and bold is bold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <set>

#include "platform/gdi/fonts/font_faces.h"
#include "text_test_support.h"

namespace {

const std::string_view kThaiStacks = "ปั้น ฟ้า ฝั่ง ญู กู้"_cp874;

// Heights as a station at 96 dpi realizes these faces (Tahoma's win ascent and descent are 2049
// and 423 per 2048 em), average widths within a pixel of its figures.
TEST(FormFonts, MeasureAsTheFormsWereLaidOut) {
  struct Case {
    FontSpec font;
    LONG height, ascent, descent, average;
  } cases[] = {
      {{"Tahoma", -11}, 13, 11, 2, 5},
      {{"Tahoma", -12}, 14, 12, 2, 5},
      {{"Tahoma", -13}, 16, 13, 3, 6},
      {{"Tahoma", -16}, 19, 16, 3, 7},
      {{"Tahoma", -11, FW_BOLD}, 13, 11, 2, 6},
      {{"Tahoma", -12, FW_BOLD}, 14, 12, 2, 6},
      {{"Tahoma", -13, FW_BOLD}, 16, 13, 3, 7},
      {{"Tahoma", -16, FW_BOLD}, 19, 16, 3, 8},
      {{"MS Sans Serif", -11}, 13, 11, 2, 5},
  };
  DisplayDc display;
  for (const Case& c : cases) {
    WithFont f(display.dc(), c.font);
    const TEXTMETRICA tm = Metrics(display.dc());
    const std::string what = std::string(c.font.face) + " " + std::to_string(c.font.height) +
                             (c.font.weight == FW_BOLD ? " bold" : "");
    EXPECT_EQ(tm.tmHeight, c.height) << what;
    EXPECT_EQ(tm.tmAscent, c.ascent) << what;
    EXPECT_EQ(tm.tmDescent, c.descent) << what;
    EXPECT_LE(std::abs(tm.tmAveCharWidth - c.average), 1) << what << ": " << tm.tmAveCharWidth;
  }
}

// Drawn clipped to a cell of tmHeight, the stacked Thai sample keeps every pixel it has with room
// to spare: its topmost and bottommost ink lie inside the cell.  Arial 8's cell of 12 rows holds
// these stacks with their marks a row apart only at Thai below three quarters of the em size, the
// least the fitting goes to: there its tallest stack loses its top row, and no more.
TEST(FormFonts, ThaiStacksStayWholeInAOneLineCell) {
  const struct {
    FontSpec font;
    int rowsLost;   // at the cell's top
  } cases[] = {{{"Tahoma", -11}, 0}, {{"Tahoma", -12}, 0},      {{"Tahoma", -13}, 0},
               {{"Tahoma", -16}, 0}, {{"Tahoma", -11, FW_BOLD}, 0}, {{"Tahoma", -13, FW_BOLD}, 0},
               {{"MS Sans Serif", -11}, 0}, {{"Arial", -11}, 1}, {{"Arial", -13}, 0},
               {{"Courier New", -13}, 0}};
  constexpr int kTop = 20;
  for (const auto& [font, rowsLost] : cases) {
    const std::string what = std::string(font.face) + " " + std::to_string(font.height);
    TestCanvas c(220, 60);
    WithFont f(c.dc(), font);
    SetBkMode(c.dc(), TRANSPARENT);
    Out(c.dc(), 4, kTop, kThaiStacks);
    const Ink whole = InkOf(c);
    const TRect box = Box(whole);
    c.Clear(kWhite);
    const TRect cell{0, kTop, 220, kTop + Metrics(c.dc()).tmHeight};
    ExtTextOutA(c.dc(), 4, kTop, ETO_CLIPPED, &cell, kThaiStacks.data(), UINT(kThaiStacks.size()), nullptr);
    Ink inCell;
    for (const auto& [x, y] : whole)
      if (y >= cell.Top) inCell.insert({x, y});
    EXPECT_EQ(InkOf(c), inCell) << what << ": marks cut at the cell's edge";
    EXPECT_GE(box.Top, cell.Top - rowsLost) << what;
    EXPECT_LE(box.Bottom, cell.Bottom) << what;
    EXPECT_GT(box.Bottom - box.Top, Metrics(c.dc()).tmHeight * 3 / 4) << what << ": the Thai is shrunk";
  }
}

Ink DrawnText(const FontSpec& font, std::string_view text) {
  return Drawn(font, [&](HDC dc) { Out(dc, 4, 10, text); });
}

// The pixels of `a` that `b` lacks.
Ink Minus(const Ink& a, const Ink& b) {
  Ink out;
  for (const auto& p : a)
    if (!b.count(p)) out.insert(p);
  return out;
}

// Whether a pixel of `a` lies on or beside (also diagonally) a pixel of `b`.
bool Touch(const Ink& a, const Ink& b) {
  for (const auto& [x, y] : a)
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (b.count({x + dx, y + dy})) return true;
  return false;
}

std::string WithoutBytes(std::string_view text, bool (*drop)(unsigned char)) {
  std::string out;
  for (const char c : text)
    if (!drop(static_cast<unsigned char>(c))) out += c;
  return out;
}

// Maitaikhu, the tone marks and thanthakhat; the above vowels (code page 874).
bool IsUpperMark(unsigned char b) { return b >= 0xE7 && b <= 0xEC; }
bool IsUpperMarkOrAboveVowel(unsigned char b) { return IsUpperMark(b) || b == 0xD1 || (b >= 0xD4 && b <= 0xD7); }

// Thai words whose tone marks stand on an above vowel, at the forms' sizes and in bold: each word
// differs from the same word without its marks by at least two pixels a mark, the marks hide none
// of its pixels, and a clear pixel lies between every mark and the vowel under it.  (Drawn before,
// "ที่" differed from "ที" by two pixels of a mai ek pressed into its sara ii, and "ชื่อ" from "ชือ"
// by none.)
TEST(FormFonts, ThaiMarksStayApartFromTheirVowels) {
  const std::string_view words[] = {"ที่"_cp874, "นี้"_cp874, "ครั้ง"_cp874, "ชื่อ"_cp874, "ไดเร็คทอรี่"_cp874};
  const FontSpec fonts[] = {{"Tahoma", -11}, {"Tahoma", -12}, {"Tahoma", -13}, {"Tahoma", -11, FW_BOLD}};
  for (const FontSpec& font : fonts)
    for (std::size_t w = 0; w < std::size(words); ++w) {
      const std::string_view word = words[w];
      const std::string bare = WithoutBytes(word, IsUpperMark);
      const Ink marked = DrawnText(font, word), plain = DrawnText(font, bare);
      const Ink vowels = Minus(plain, DrawnText(font, WithoutBytes(word, IsUpperMarkOrAboveVowel)));
      const Ink marks = Minus(marked, plain);
      const std::string what = std::to_string(font.height) + (font.weight == FW_BOLD ? " bold, word " : ", word ") +
                               std::to_string(w);
      EXPECT_GE(marks.size(), 2 * (word.size() - bare.size())) << what;
      EXPECT_TRUE(Minus(plain, marked).empty()) << what << ": a mark hides part of the word";
      EXPECT_FALSE(Touch(marks, vowels)) << what << ": a mark touches its vowel";
    }
}

// Each byte is told which face's file draws it: the named face for Latin, the fitted Thai face
// (smaller, raised or lowered) for Thai, nothing for a control.
TEST(FormFonts, TextFaceFilesNameTheFacesDrawn) {
  DisplayDc display;
  WithFont f(display.dc(), {"Tahoma", -16});
  std::vector<TFontFaceFile> faces;
  std::vector<int> faceOfByte;
  ASSERT_TRUE(GetTextFaceFilesA(display.dc(), "Ab\tไท"_cp874, faces, faceOfByte));
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faceOfByte, (std::vector<int>{0, 0, -1, 1, 1}));
  EXPECT_NE(faces[0].FileName.find("tahoma.ttf"), std::string::npos) << faces[0].FileName;
  EXPECT_FALSE(faces[0].Fallback);
  EXPECT_EQ(faces[0].Scale, 1.0);
  EXPECT_EQ(faces[1].PostScriptName.rfind("NotoLoopedThaiUI", 0), 0u) << faces[1].PostScriptName;
  EXPECT_TRUE(faces[1].Fallback);
  EXPECT_LT(faces[1].Scale, 1.0);   // Tahoma 12's Thai takes a smaller em (docs/platform-gdi-text.md)
}

// A face lends characters only when the named face lacks them, in the order they are met: a Thai
// face draws Thai itself, a Latin face takes Thai from the fitted fallback however the text starts.
TEST(FormFonts, FallbackFacesDrawOnlyWhatTheNamedFaceLacks) {
  struct Case {
    FontSpec font;
    std::string_view text;
    std::vector<int> faceOfByte;
    std::vector<bool> fallback;   // per face listed
  } cases[] = {
      {{"Tahoma", -11}, "Ab", {0, 0}, {false}},
      {{"Tahoma", -11, FW_BOLD}, "ไทAb"_cp874, {0, 0, 1, 1}, {true, false}},
      {{"Arial", -13}, "Aไ"_cp874, {0, 1}, {false, true}},
      {{"Loma", -13}, "Aไท"_cp874, {0, 0, 0}, {false}},
  };
  for (const Case& c : cases) {
    DisplayDc display;
    WithFont f(display.dc(), c.font);
    std::vector<TFontFaceFile> faces;
    std::vector<int> faceOfByte;
    ASSERT_TRUE(GetTextFaceFilesA(display.dc(), c.text, faces, faceOfByte));
    EXPECT_EQ(faceOfByte, c.faceOfByte) << c.font.face;
    std::vector<bool> fallback;
    for (const TFontFaceFile& face : faces) {
      fallback.push_back(face.Fallback);
      if (face.Fallback) {
        EXPECT_EQ(face.PostScriptName.rfind("NotoLoopedThaiUI", 0), 0u) << c.font.face;
      }
    }
    EXPECT_EQ(fallback, c.fallback) << c.font.face;
  }
}

TEST(FormFonts, BoldStrokesAreHeavierAndWider) {
  for (const LONG height : {-11, -13}) {
    const FontSpec regular{"Tahoma", height}, bold{"Tahoma", height, FW_BOLD};
    const Ink thin = DrawnText(regular, "Employee"), heavy = DrawnText(bold, "Employee");
    EXPECT_GT(heavy.size() * 4, thin.size() * 5) << height << ": " << heavy.size() << " vs " << thin.size();
    DisplayDc display;
    int widths[2];
    for (int i = 0; i < 2; ++i) {
      WithFont f(display.dc(), i == 0 ? regular : bold);
      widths[i] = Width(display.dc(), "Employee");
    }
    EXPECT_GT(widths[1], widths[0]) << height;
  }
}

// The widest run of blank columns between the first and the last column with ink.
int WidestGap(const Ink& ink) {
  std::set<int> columns;
  for (const auto& [x, y] : ink) columns.insert(x);
  int widest = 0;
  for (auto it = columns.begin(); it != columns.end() && std::next(it) != columns.end(); ++it)
    widest = std::max(widest, *std::next(it) - *it - 1);
  return widest;
}

// Tahoma bold draws the regular strokes a pixel wider in the wider bold advances: the room left is
// shared on both sides of a glyph, so a path in bold (the company list's remembered row) is spaced
// as in regular, a pixel wider at most, where it showed a gap after every slash.
TEST(FormFonts, ABoldPathIsSpacedAsInRegular) {
  for (const LONG height : {-11, -13}) {
    const FontSpec regular{"Tahoma", height}, bold{"Tahoma", height, FW_BOLD};
    const std::string path = "/tmp/company/a/b/c/DATA|J";
    EXPECT_LE(WidestGap(DrawnText(bold, path)), WidestGap(DrawnText(regular, path)) + 1) << height;
  }
}

// Background pixels inside a glyph's ink that the outside cannot reach: its open loops.
int EnclosedPixels(const Ink& ink) {
  const TRect box = Box(ink);
  const int width = box.Width() + 2, height = box.Height() + 2;
  std::vector<char> seen(std::size_t(width * height), 0);
  const auto isInk = [&](int x, int y) { return ink.count({box.Left - 1 + x, box.Top - 1 + y}) != 0; };
  std::deque<std::pair<int, int>> todo{{0, 0}};
  seen[0] = 1;
  while (!todo.empty()) {
    const auto [x, y] = todo.front();
    todo.pop_front();
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= width || ny >= height || seen[std::size_t(ny * width + nx)] || isInk(nx, ny)) continue;
      seen[std::size_t(ny * width + nx)] = 1;
      todo.push_back({nx, ny});
    }
  }
  int enclosed = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) enclosed += !seen[std::size_t(y * width + x)] && !isInk(x, y);
  return enclosed;
}

// The loops of the looped Thai letters stay open in bold, and ท does not read as ห.
TEST(FormFonts, BoldThaiLoopsStayOpen) {
  for (const LONG height : {-11, -13}) {
    const FontSpec bold{"Tahoma", height, FW_BOLD};
    for (const std::string_view letter : {"ส"_cp874, "อ"_cp874, "จ"_cp874})
      EXPECT_GT(EnclosedPixels(DrawnText(bold, letter)), 0) << height << " letter " << int(std::uint8_t(letter[0]));
    EXPECT_NE(DrawnText(bold, "ท"_cp874), DrawnText(bold, "ห"_cp874)) << height;
  }
}

}  // namespace
