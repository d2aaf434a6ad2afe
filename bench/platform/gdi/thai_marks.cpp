// How legible Thai is in the forms' fonts under the font configuration in force ($PR_FONTS_CONF,
// else the project's): each word with marks is drawn beside the same word without its upper marks
// (maitaikhu, the tone marks, thanthakhat), and the pixels that tell the two apart are counted.
// bench/platform/gdi/thai_faces.sh runs it once per installed Thai face; docs/platform-gdi-text.md
// ("Thai faces: measured") holds the figures the configuration's choice rests on.
//
//   thai_marks [--pictures]
//
// One line a font: the rows of a plain consonant (น), the fewest pixels by which a word differs
// from its unmarked form, the mark pixels that touch the rest of the word (8-neighbourhood), whether
// every word's ink lies inside a cell of tmHeight (and the top and bottom rows past it), how many
// pairs of letters that differ only in a loop, a tail or a notch draw alike, and how many of the
// looped letters ส อ จ keep their loop open.  With --pictures each word follows ('#' ink of both
// forms, '+' ink only the marked form has).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <utility>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/gdi/text/text_out.h"
#include "tests/support/gdi/test_canvas.h"

namespace {

struct Font {
  const char* name;
  LONG height;
  LONG weight;
};

constexpr Font kFonts[] = {{"Tahoma 8", -11, FW_NORMAL},    {"Tahoma 9", -12, FW_NORMAL},
                           {"Tahoma 10", -13, FW_NORMAL},   {"Tahoma 8 bold", -11, FW_BOLD},
                           {"Tahoma 9 bold", -12, FW_BOLD}, {"Tahoma 10 bold", -13, FW_BOLD}};

// The words of the comparison, then everyday stacks on tall consonants and under below vowels.
const char* const kWords[] = {"ที่", "นี้", "ครั้ง", "ชื่อ", "ไดเร็คทอรี่", "ปี่", "ฟื้น", "กู้", "ญู"};

// Letters told apart by a loop, a tail, a notch or a stroke.
const char* const kPairs[][2] = {{"ท", "ห"}, {"ด", "ค"}, {"บ", "ป"}, {"ถ", "ภ"}, {"พ", "ฟ"}, {"ผ", "ฝ"}, {"ช", "ซ"},
                                 {"ข", "ช"}, {"ฎ", "ฏ"}, {"ม", "น"}, {"ร", "ธ"}, {"ว", "ร"}, {"อ", "ฮ"}, {"ด", "ต"}};

// Thai maitaikhu, the tone marks and thanthakhat (U+0E47..U+0E4C) in code page 874.
bool IsUpperMark(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0xE7 && b <= 0xEC;
}

using Ink = std::set<std::pair<int, int>>;

constexpr int kWidth = 120, kHeight = 40, kLeft = 4, kTop = 12;

class Canvas : public TestCanvas {
 public:
  explicit Canvas(const Font& font) : TestCanvas(kWidth, kHeight) {
    font_ = CreateFontA(font.height, 0, 0, 0, font.weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    old_ = SelectObject(dc(), font_);
    SetBkMode(dc(), TRANSPARENT);
  }
  ~Canvas() {
    SelectObject(dc(), old_);
    DeleteObject(font_);
  }
  Ink Draw(const std::string& cp874) {
    Clear(0xFFFFFF);
    TextOutA(dc(), kLeft, kTop, cp874.data(), int(cp874.size()));
    Ink ink;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (At(x, y) != 0xFFFFFF) ink.insert({x, y});
    return ink;
  }
  int CellHeight() {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc(), &tm);
    return tm.tmHeight;
  }

 private:
  HFONT font_;
  HGDIOBJ old_;
};

std::pair<int, int> Rows(const Ink& ink) {
  int top = kHeight, bottom = -1;
  for (auto [x, y] : ink) top = std::min(top, y - kTop), bottom = std::max(bottom, y - kTop);
  return {top, bottom};
}

// Whether background pixels lie inside the ink where the outside cannot reach them: an open loop.
bool HasOpenLoop(const Ink& ink) {
  int left = kWidth, top = kHeight, right = 0, bottom = 0;
  for (auto [x, y] : ink)
    left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
  Ink reached{{left - 1, top - 1}};
  std::deque<std::pair<int, int>> todo{{left - 1, top - 1}};
  while (!todo.empty()) {
    const auto [x, y] = todo.front();
    todo.pop_front();
    for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
      if (nx < left - 1 || ny < top - 1 || nx > right + 1 || ny > bottom + 1 || ink.count({nx, ny}) ||
          reached.count({nx, ny}))
        continue;
      reached.insert({nx, ny});
      todo.push_back({nx, ny});
    }
  }
  return int(reached.size() + ink.size()) < (right - left + 3) * (bottom - top + 3);
}

void Picture(const Ink& marked, const Ink& bare) {
  const auto [top, bottom] = Rows(marked);
  int right = 0;
  for (auto [x, y] : marked) right = std::max(right, x);
  for (int y = top; y <= bottom; ++y) {
    std::string row;
    for (int x = kLeft - 1; x <= right + 1; ++x)
      row += marked.count({x, y + kTop}) ? (bare.count({x, y + kTop}) ? '#' : '+') : '.';
    std::printf("      %s\n", row.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool pictures = argc > 1 && std::strcmp(argv[1], "--pictures") == 0;
  std::printf("%-15s %9s %10s %8s %6s %5s %4s %7s %5s\n", "font", "consonant", "fewest px", "touching", "whole",
              "alike", "top", "bottom", "loops");
  for (const Font& font : kFonts) {
    Canvas canvas(font);
    const int cell = canvas.CellHeight();
    const auto [consonantTop, consonantBottom] = Rows(canvas.Draw(Utf8ToCp874("น")));
    int fewest = 1 << 20, touching = 0, alike = 0, highest = kHeight, lowest = -kHeight;
    bool whole = true;
    std::string details;
    for (const char* word : kWords) {
      const std::string marked = Utf8ToCp874(word);
      std::string bare;
      for (char c : marked)
        if (!IsUpperMark(c)) bare += c;
      const Ink withMarks = canvas.Draw(marked), without = canvas.Draw(bare);
      const auto [top, bottom] = Rows(withMarks);
      whole = whole && top >= 0 && bottom < cell;
      highest = std::min(highest, top);
      lowest = std::max(lowest, bottom - cell + 1);
      if (bare == marked) continue;
      int differing = 0;
      for (auto p : withMarks) {
        if (without.count(p)) continue;
        ++differing;
        bool touches = false;
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy) touches = touches || without.count({p.first + dx, p.second + dy}) != 0;
        touching += touches;
      }
      for (auto p : without) differing += withMarks.count(p) == 0;
      fewest = std::min(fewest, differing);
      if (pictures) {
        std::printf("    %s differs by %d, rows %d..%d\n", word, differing, top, bottom);
        Picture(withMarks, without);
      }
    }
    for (const auto& pair : kPairs) {
      const bool same = canvas.Draw(Utf8ToCp874(pair[0])) == canvas.Draw(Utf8ToCp874(pair[1]));
      alike += same;
      if (same && pictures) std::printf("    %s and %s draw alike\n", pair[0], pair[1]);
    }
    int loops = 0;
    for (const char* letter : {"ส", "อ", "จ"}) loops += HasOpenLoop(canvas.Draw(Utf8ToCp874(letter)));
    std::printf("%-15s %9d %10d %8d %6s %5d %4d %7d %5d\n", font.name, consonantBottom - consonantTop + 1, fewest,
                touching, whole ? "yes" : "no", alike, highest, lowest, loops);
  }
  return 0;
}
