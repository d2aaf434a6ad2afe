// Drawing text at a point: where the ink goes for each alignment, the background box, clipping,
// spacing arrays, justification, decorations, Thai marks on their letters and rotated text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/fonts/realized_font.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_capture.h"
#include "platform/gdi/text/text_out.h"
#include "platform/gdi/text/text_state.h"
#include "text_test_support.h"

namespace {

const FontSpec kArial{"Arial", -13};

TEST(TextOut, InkStaysInTheCellBoxInTheTextColourOnly) {
  for (const FontSpec& font : {FontSpec{"Tahoma", -11}, kArial, FontSpec{"Courier New", -12, FW_BOLD}}) {
    TestCanvas c(160, 40);
    WithFont f(c.dc(), font);
    SetBkMode(c.dc(), TRANSPARENT);
    SetTextColor(c.dc(), kBlue);
    SetROP2(c.dc(), R2_XORPEN);   // text ignores the mix
    const std::string_view text = "Payroll 2567 ไทย"_cp874;
    Out(c.dc(), 10, 10, text);
    const Ink ink = InkOf(c);
    ASSERT_FALSE(ink.empty()) << font.face;
    EXPECT_EQ(c.Count(kBlue), int(ink.size())) << font.face << ": every ink pixel is the text colour";
    const TRect box = Box(ink);
    EXPECT_GE(box.Left, 10) << font.face;
    EXPECT_LE(box.Right, 10 + Width(c.dc(), text)) << font.face;
    EXPECT_GE(box.Top, 10) << font.face;
    EXPECT_LE(box.Bottom, 10 + Metrics(c.dc()).tmHeight) << font.face;
  }
}

// The quality a font asks for decides the edges alone: default and non-antialiased fonts paint
// every ink pixel in the text colour; antialiased and ClearType fonts blend it into the background
// by coverage (each pixel on the way from white to blue) over the same cell, at the same widths.
TEST(TextOut, AntialiasedQualityBlendsTheEdgesOnly) {
  const std::string_view text = "Payroll 2567 ไทย ที่"_cp874;
  for (FontSpec font : {FontSpec{"Tahoma", -11}, kArial, FontSpec{"Tahoma", -11, FW_BOLD}}) {
    SCOPED_TRACE(std::string(font.face) + (font.weight == FW_BOLD ? " bold" : ""));
    struct Drawing {
      Ink ink;
      int blue = 0, grey = 0, dark = 0, width = 0;   // dark: at least half way to blue
      bool onTheWay = true;   // every pixel between white and blue
    };
    const auto draw = [&](BYTE quality) {
      font.quality = quality;
      TestCanvas c(200, 30);
      WithFont f(c.dc(), font);
      SetBkMode(c.dc(), TRANSPARENT);
      SetTextColor(c.dc(), kBlue);
      Out(c.dc(), 5, 5, text);
      Drawing d{InkOf(c)};
      d.width = Width(c.dc(), text);
      for (auto [x, y] : d.ink) {
        const COLORREF p = c.At(x, y);
        const int red = p & 0xFF, green = p >> 8 & 0xFF, blue = p >> 16 & 0xFF;
        d.onTheWay = d.onTheWay && red == green && blue == 255;
        (p == kBlue ? d.blue : d.grey) += 1;
        d.dark += red < 128;
      }
      return d;
    };
    const Drawing plain = draw(DEFAULT_QUALITY), exact = draw(NONANTIALIASED_QUALITY);
    const Drawing smooth = draw(ANTIALIASED_QUALITY), clear = draw(CLEARTYPE_QUALITY);
    EXPECT_EQ(plain.grey, 0);
    EXPECT_EQ(exact.ink, plain.ink);
    EXPECT_EQ(exact.grey, 0);
    EXPECT_EQ(clear.ink, smooth.ink);
    EXPECT_TRUE(smooth.onTheWay);
    EXPECT_GT(smooth.grey, plain.blue / 2);
    EXPECT_GT(smooth.dark, plain.blue * 2 / 3) << "as dark as the pixel-exact text, about";
    EXPECT_LT(smooth.dark, plain.blue * 3 / 2);
    EXPECT_EQ(smooth.width, plain.width);
    const TRect a = Box(plain.ink), b = Box(smooth.ink);
    EXPECT_LE(std::abs(a.Left - b.Left), 1);
    EXPECT_LE(std::abs(a.Right - b.Right), 1);
    EXPECT_LE(std::abs(a.Top - b.Top), 1);
    EXPECT_LE(std::abs(a.Bottom - b.Bottom), 1);
  }
}

TEST(TextOut, AlignmentMovesTheSameInkByTheCellBox) {
  const std::string_view text = "Align ไทย"_cp874;
  TEXTMETRICA tm{};
  int width = 0;
  const Ink reference = Drawn(kArial, [&](HDC dc) {
    tm = Metrics(dc);
    width = Width(dc, text);
    Out(dc, 80, 30, text);
  });
  struct Case {
    UINT align;
    int dx, dy;
  } cases[] = {
      {TA_LEFT | TA_TOP, 0, 0},
      {TA_RIGHT | TA_TOP, -width, 0},
      {TA_CENTER | TA_TOP, -(width / 2), 0},
      {TA_LEFT | TA_BASELINE, 0, -tm.tmAscent},
      {TA_RIGHT | TA_BOTTOM, -width, -tm.tmHeight},
      {TA_CENTER | TA_BASELINE, -(width / 2), -tm.tmAscent},
  };
  for (const Case& c : cases) {
    const Ink ink = Drawn(kArial, [&](HDC dc) {
      EXPECT_EQ(SetTextAlign(dc, c.align), 0u);
      EXPECT_EQ(GetTextAlign(dc), c.align);
      Out(dc, 80, 30, text);
    });
    EXPECT_EQ(ink, Shifted(reference, c.dx, c.dy)) << "alignment " << c.align;
  }
}

// Drawing a text in pieces at the positions its extents give puts every pixel where drawing it
// whole does: what is measured is what is drawn.
TEST(TextOut, PiecesAtTheirMeasuredOffsetsDrawTheWhole) {
  const std::string_view texts[] = {"Consistent widths", "นายสมชาย ใจดี น้ำ"_cp874, "a1,234.50 ฿"_cp874};
  for (const FontSpec& font : {FontSpec{"Tahoma", -11}, kArial, FontSpec{"Times New Roman", -15, FW_NORMAL, 1}}) {
    for (std::string_view text : texts) {
      const Ink whole = Drawn(font, [&](HDC dc) { Out(dc, 4, 10, text); }, 220);
      for (std::size_t split : {std::size_t(1), text.size() / 2, text.size() - 1}) {
        const Ink pieces = Drawn(font, [&](HDC dc) {
          Out(dc, 4, 10, text.substr(0, split));
          Out(dc, 4 + Width(dc, text.substr(0, split)), 10, text.substr(split));
        }, 220);
        EXPECT_EQ(pieces, whole) << font.face << ": " << Cp874ToUtf8(text) << " split at " << split;
      }
      // The current position carries on where the text ended.
      const Ink continued = Drawn(font, [&](HDC dc) {
        SetTextAlign(dc, TA_UPDATECP);
        MoveToEx(dc, 4, 10, nullptr);
        Out(dc, 0, 0, text.substr(0, 3));
        Out(dc, 0, 0, text.substr(3));
        TPoint at{};
        GetCurrentPositionEx(dc, &at);
        EXPECT_EQ(at.X, 4 + Width(dc, text));
        EXPECT_EQ(at.Y, 10);
      }, 220);
      EXPECT_EQ(continued, whole) << font.face << ": " << Cp874ToUtf8(text);
    }
  }
}

TEST(TextOut, OpaqueModeFillsTheCellBoxWithTheBackground) {
  TestCanvas c(120, 40);
  WithFont f(c.dc(), kArial);
  SetBkColor(c.dc(), kGreen);
  SetTextColor(c.dc(), kBlack);
  ASSERT_EQ(GetBkMode(c.dc()), OPAQUE);
  Out(c.dc(), 5, 6, "Box");
  const int w = Width(c.dc(), "Box"), h = Metrics(c.dc()).tmHeight;
  EXPECT_EQ(c.Count(kGreen) + c.Count(kBlack), w * h);
  EXPECT_EQ(c.At(5, 6), kGreen);
  EXPECT_EQ(c.At(5 + w - 1, 6 + h - 1), kGreen);
  EXPECT_EQ(c.At(5 + w, 6), kWhite);
  EXPECT_EQ(c.At(5, 6 + h), kWhite);
  EXPECT_EQ(c.At(4, 6), kWhite);
}

TEST(TextOut, ExtTextOutOpaqueAndClippedRectangles) {
  const std::string_view text = "Clipped text";
  const Ink whole = Drawn(kArial, [&](HDC dc) { Out(dc, 5, 5, text); });
  const TRect rect{20, 8, 50, 14};
  {
    TestCanvas c(100, 30);
    WithFont f(c.dc(), kArial);
    SetBkMode(c.dc(), TRANSPARENT);
    SetBkColor(c.dc(), kGreen);
    ASSERT_TRUE(ExtTextOutA(c.dc(), 5, 5, ETO_CLIPPED, &rect, text.data(), UINT(text.size()), nullptr));
    Ink expected;
    for (auto [x, y] : whole)
      if (x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom) expected.insert({x, y});
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(InkOf(c), expected) << c.Picture();
    EXPECT_EQ(c.Count(kGreen), 0) << "without ETO_OPAQUE the rectangle keeps its pixels";
  }
  {
    TestCanvas c(100, 30);
    SetBkMode(c.dc(), TRANSPARENT);
    SetBkColor(c.dc(), kGreen);
    ASSERT_TRUE(ExtTextOutA(c.dc(), 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr));
    EXPECT_EQ(c.Count(kGreen), rect.Width() * rect.Height()) << "an empty text still fills the rectangle";
    EXPECT_EQ(c.At(rect.Left, rect.Top), kGreen);
    EXPECT_EQ(c.At(rect.Right, rect.Bottom - 1), kWhite);
  }
  TestCanvas c(10, 10);
  EXPECT_FALSE(ExtTextOutA(c.dc(), 0, 0, ETO_GLYPH_INDEX, nullptr, "a", 1, nullptr));
  EXPECT_FALSE(ExtTextOutA(nullptr, 0, 0, 0, nullptr, "a", 1, nullptr));
  EXPECT_FALSE(TextOutA(c.dc(), 0, 0, nullptr, 3));
}

TEST(TextOut, SpacingArrayAndJustificationPlaceEachCharacter) {
  // A spacing array puts unit i at the sum of the advances before it.
  const int dx[] = {20, 13, 9};
  const Ink spaced = Drawn(kArial, [&](HDC dc) { ExtTextOutA(dc, 5, 5, 0, nullptr, "ABC", 3, dx); });
  const int pdx[] = {20, 1, 13, 2, 9, 3};
  EXPECT_EQ(Drawn(kArial, [&](HDC dc) { ExtTextOutA(dc, 5, 5, ETO_PDY, nullptr, "ABC", 3, pdx); }), spaced);
  EXPECT_EQ(Drawn(kArial, [&](HDC dc) {
              Out(dc, 5, 5, "A");
              Out(dc, 25, 5, "B");
              Out(dc, 38, 5, "C");
            }),
            spaced);
  // Justification widens the breaks; the words land where the partial extents say.
  const std::string_view text = "one two three";
  const Ink justified = Drawn(kArial, [&](HDC dc) {
    SetTextJustification(dc, 9, 2);
    Out(dc, 5, 5, text);
  });
  EXPECT_EQ(Drawn(kArial, [&](HDC dc) {
              Out(dc, 5, 5, "one");
              Out(dc, 5 + Width(dc, "one ") + 5, 5, "two");
              Out(dc, 5 + Width(dc, "one two ") + 9, 5, "three");
            }),
            justified);
}

TEST(TextOut, UnderlineAndStrikeOutSpanTheText) {
  const std::string_view text = "Under";
  struct Case {
    BYTE underline, strikeOut;
  } cases[] = {{1, 0}, {0, 1}, {1, 1}};
  const Ink plain = Drawn(kArial, [&](HDC dc) { Out(dc, 5, 5, text); });
  for (const Case& c : cases) {
    FontSpec font = kArial;
    font.underline = c.underline;
    font.strikeOut = c.strikeOut;
    int width = 0, ascent = 0, height = 0;
    const Ink decorated = Drawn(font, [&](HDC dc) {
      width = Width(dc, text);
      ascent = Metrics(dc).tmAscent;
      height = Metrics(dc).tmHeight;
      Out(dc, 5, 5, text);
    });
    std::set<int> fullRows;   // rows of the cell covered from the text's start to its end
    for (int y = 5; y < 5 + height; ++y) {
      int n = 0;
      for (int x = 5; x < 5 + width; ++x) n += decorated.count({x, y});
      if (n == width) fullRows.insert(y);
    }
    EXPECT_EQ(Box(decorated).Left, 5);
    EXPECT_EQ(fullRows.empty(), false);
    EXPECT_EQ(*fullRows.rbegin() > 5 + ascent, bool(c.underline)) << "an underline lies below the baseline";
    EXPECT_EQ(*fullRows.begin() < 5 + ascent, bool(c.strikeOut)) << "a strike-out lies above it";
    for (const auto& p : plain) EXPECT_TRUE(decorated.count(p)) << "the glyphs stay";
  }
}

// Thai combining marks go on their letter: above or below it, never to its right.  A tall
// letter's mark moves left of the stem, above the letter's ink in the columns it occupies.
TEST(TextOut, ThaiMarksDrawOnTheirBaseLetter) {
  enum Place { kAbove, kAboveBody, kBelow };
  struct Case {
    std::string_view text;   // a letter and its marks
    Place place;
  } cases[] = {{"ก่"_cp874, kAbove},     {"กี"_cp874, kAbove}, {"กี่"_cp874, kAbove}, {"ป่"_cp874, kAboveBody},
               {"ฟ้"_cp874, kAboveBody}, {"กุ"_cp874, kBelow}, {"นู"_cp874, kBelow}};
  for (const FontSpec& font : {FontSpec{"Tahoma", -16}, FontSpec{"Arial", -16}, FontSpec{"MS Sans Serif", -13}}) {
    for (const Case& c : cases) {
      int advance = 0;
      const Ink base = Drawn(font, [&](HDC dc) {
        advance = Width(dc, c.text.substr(0, 1));
        Out(dc, 20, 10, c.text.substr(0, 1));
      });
      const Ink marked = Drawn(font, [&](HDC dc) { Out(dc, 20, 10, c.text); });
      const TRect letter = Box(base);
      Ink added;
      for (const auto& p : marked)
        if (!base.count(p)) added.insert(p);
      const std::string what = std::string(font.face) + ": " + Cp874ToUtf8(c.text);
      ASSERT_FALSE(added.empty()) << what;
      const TRect mark = Box(added);
      int bodyTop = 1 << 20;   // the letter's highest ink in the mark's columns
      for (auto [x, y] : base)
        if (x >= mark.Left && x < mark.Right) bodyTop = std::min(bodyTop, y);
      switch (c.place) {
        case kAbove: EXPECT_LE(mark.Bottom, letter.Top + 1) << what << " draws above the letter"; break;
        case kAboveBody:
          ASSERT_LT(bodyTop, 1 << 20) << what << " lies over the letter";
          EXPECT_LE(mark.Bottom, bodyTop + 1) << what << " draws above the letter's body";
          break;
        case kBelow: EXPECT_GE(mark.Top, letter.Bottom - 1) << what << " draws below the letter"; break;
      }
      EXPECT_LE(mark.Right, 20 + advance) << what << " nothing to the right of the letter";
      EXPECT_GE(mark.Left, letter.Left - 2) << what;
    }
  }
}

// A name the code page cannot spell travels in program text escaped (platform/os/paths/path.h); it
// draws as the character it spells, in the A and W calls alike, and a byte of no character as '?'.
// Every unit inside an escaped character has the character's end as its offset.
TEST(TextOut, EscapedCharactersDrawAsThemselvesAndBytesOfNoCharacterAsAQuestionMark) {
  const struct {
    std::string_view escaped;
    std::u16string_view shown;
  } cases[] = {
      {"caf\x81\xC3\x81\xA9 \x81\xC3\x81\xA9t\x81\xC3\x81\xA9", u"caf\u00E9 \u00E9t\u00E9"},
      {"tis\x81\xCA\x81\xE9", u"tis??"},
      {"\x81\xE2\x81\x82\x81\xAC" "1", u"\u20AC1"},
  };
  for (const FontSpec& font : {FontSpec{"Tahoma", -13}, kArial}) {
    for (const auto& c : cases) {
      const std::string what = std::string(font.face) + ": " + Cp874ToUtf8(c.escaped);
      int escapedWidth = 0, shownWidth = 0;
      const Ink escaped = Drawn(font, [&](HDC dc) {
        Out(dc, 4, 10, c.escaped);
        escapedWidth = Width(dc, c.escaped);
      });
      const Ink shown = Drawn(font, [&](HDC dc) {
        TextOutW(dc, 4, 10, c.shown.data(), int(c.shown.size()));
        TSize size{};
        GetTextExtentPoint32W(dc, c.shown.data(), int(c.shown.size()), &size);
        shownWidth = size.cx;
      });
      ASSERT_FALSE(shown.empty()) << what;
      EXPECT_EQ(escaped, shown) << what;
      EXPECT_EQ(escapedWidth, shownWidth) << what;
      const std::u16string wide = Cp874ToUtf16(c.escaped);
      EXPECT_EQ(Drawn(font, [&](HDC dc) { TextOutW(dc, 4, 10, wide.data(), int(wide.size())); }), shown) << what;
    }
    // "é" escaped: the offsets of its four bytes.
    Drawn(font, [&](HDC dc) {
      const std::string_view text = "a\x81\xC3\x81\xA9" "b";
      int fit = 0, dx[6] = {};
      TSize size{};
      GetTextExtentExPointA(dc, text.data(), int(text.size()), 1000, &fit, dx, &size);
      const int a = Width(dc, "a");
      const int e = Width(dc, text.substr(0, 5)) - a;
      EXPECT_GT(e, 0) << font.face;
      EXPECT_EQ(std::vector<int>(dx, dx + 6), (std::vector<int>{a, a + e, a + e, a + e, a + e, size.cx})) << font.face;
    });
  }
}

// At a printer's sizes (an em far above the screen's) a tone mark over an above vowel stays
// whole and above the vowel: none of its ink is lost on the vowel's.
TEST(TextOut, ToneMarksOverAboveVowelsStayWholeAtLargeSizes) {
  const FontSpec font{"Tahoma", -160};
  const auto draw = [&](std::string_view text) { return Drawn(font, [&](HDC dc) { Out(dc, 20, 120, text); }, 260, 360); };
  const auto minus = [](const Ink& a, const Ink& b) {
    Ink rest;
    for (const auto& p : a)
      if (!b.count(p)) rest.insert(p);
    return rest;
  };
  struct Case {
    std::string_view letter, vowel, tone;   // the letter, with its vowel, with its vowel and tone mark
  } cases[] = {{"ท"_cp874, "ที"_cp874, "ที่"_cp874}, {"น"_cp874, "นี"_cp874, "นี้"_cp874},
               {"ร"_cp874, "รั"_cp874, "รั้"_cp874}, {"ช"_cp874, "ชื"_cp874, "ชื่"_cp874}};
  for (const Case& c : cases) {
    const std::string what = Cp874ToUtf8(c.tone);
    const Ink letter = draw(c.letter), vowel = draw(c.vowel), tone = draw(c.tone);
    // The same tone mark alone on the letter: all of its ink shows.
    const std::string toneOnLetter = std::string(c.letter) + std::string(c.tone.substr(2));
    const Ink markAlone = minus(draw(toneOnLetter), letter);
    const Ink markOverVowel = minus(tone, vowel);
    ASSERT_FALSE(markAlone.empty()) << what;
    EXPECT_GE(markOverVowel.size() * 10, markAlone.size() * 8) << what << ": the tone mark lost ink on the vowel";
    EXPECT_LE(Box(markOverVowel).Bottom, Box(minus(vowel, letter)).Top) << what << ": the tone mark is not above";
  }
}

// At 90 degrees the text runs upward from the reference point; its cell lies to the right of the
// baseline's start, and each piece lands where the unrotated extents put it along the way up.
TEST(TextOut, RotatedTextRunsUpward) {
  FontSpec font = kArial;
  font.escapement = 900;
  const std::string_view text = "Rotated ไทย"_cp874;
  int width = 0, height = 0;
  const Ink whole = Drawn(font, [&](HDC dc) {
    width = Width(dc, text);
    height = Metrics(dc).tmHeight;
    Out(dc, 20, 110, text);
  }, 60, 120);
  ASSERT_FALSE(whole.empty());
  const TRect box = Box(whole);
  EXPECT_GE(box.Left, 20);
  EXPECT_LE(box.Right, 20 + height + 1);
  EXPECT_GE(box.Top, 110 - width - 1);
  EXPECT_LE(box.Bottom, 111);
  EXPECT_GT(box.Height(), box.Width()) << "upright text would be wider than high";
  const Ink pieces = Drawn(font, [&](HDC dc) {
    Out(dc, 20, 110, text.substr(0, 4));
    Out(dc, 20, 110 - Width(dc, text.substr(0, 4)), text.substr(4));
  }, 60, 120);
  EXPECT_EQ(pieces, whole);
  // The first letter is at the bottom: drawing only it leaves ink near the reference point.
  const Ink first = Drawn(font, [&](HDC dc) { Out(dc, 20, 110, text.substr(0, 1)); }, 60, 120);
  EXPECT_GT(Box(first).Top, box.Top + width / 2);
  // Turned half-way round, the text runs leftward, upside down, above the reference point.
  font.escapement = 1800;
  const TRect flipped = Box(Drawn(font, [&](HDC dc) { Out(dc, 150, 40, "Flip"); }, 160, 60));
  EXPECT_LE(flipped.Right, 151);
  EXPECT_LE(flipped.Bottom, 41);
}

TEST(TextOut, DrawsIntoMonochromeBitmapsAndThroughClipRegions) {
  const std::string_view text = "Mono";
  const Ink colour = Drawn(kArial, [&](HDC dc) { Out(dc, 2, 2, text); }, 40, 20);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateBitmap(40, 20, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(dc, mono);
  PatBlt(dc, 0, 0, 40, 20, WHITENESS);
  {
    WithFont f(dc, kArial);
    SetBkMode(dc, TRANSPARENT);
    Out(dc, 2, 2, text);
  }
  Ink ink;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      if (GetPixel(dc, x, y) != kWhite) ink.insert({x, y});
  EXPECT_EQ(ink, colour);
  SelectObject(dc, old);
  DeleteObject(mono);
  DeleteDC(dc);

  const Ink clipped = Drawn(kArial, [&](HDC dc) {
    IntersectClipRect(dc, 0, 0, 12, 20);
    Out(dc, 2, 2, text);
  }, 40, 20);
  Ink expected;
  for (auto [x, y] : colour)
    if (x < 12) expected.insert({x, y});
  EXPECT_EQ(clipped, expected);
}

// Antialiased black text: a monochrome bitmap takes the pixels at least half covered, those the
// 32-bit canvas shows darker than mid-grey; a clip rectangle keeps the blended pixels inside it as
// they are.
TEST(TextOut, AntialiasedTextOnMonochromeBitmapsAndThroughClipRegions) {
  FontSpec font = kArial;
  font.quality = ANTIALIASED_QUALITY;
  const std::string_view text = "Mono ไทย"_cp874;
  const auto pixels = [&](bool clip) {
    std::map<std::pair<int, int>, COLORREF> drawn;
    TestCanvas c(60, 20);
    WithFont f(c.dc(), font);
    SetBkMode(c.dc(), TRANSPARENT);
    if (clip) IntersectClipRect(c.dc(), 0, 0, 12, 20);
    Out(c.dc(), 2, 2, text);
    for (auto [x, y] : InkOf(c)) drawn[{x, y}] = c.At(x, y);
    return drawn;
  };
  const auto whole = pixels(false);
  Ink dark;
  std::map<std::pair<int, int>, COLORREF> left;
  for (const auto& [at, colour] : whole) {
    if ((colour & 0xFF) < 128) dark.insert(at);
    if (at.first < 12) left[at] = colour;
  }
  ASSERT_FALSE(dark.empty());
  EXPECT_EQ(pixels(true), left);

  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateBitmap(60, 20, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(dc, mono);
  PatBlt(dc, 0, 0, 60, 20, WHITENESS);
  {
    WithFont f(dc, font);
    SetBkMode(dc, TRANSPARENT);
    Out(dc, 2, 2, text);
  }
  Ink ink;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x)
      if (GetPixel(dc, x, y) != kWhite) ink.insert({x, y});
  EXPECT_EQ(ink, dark);
  SelectObject(dc, old);
  DeleteObject(mono);
  DeleteDC(dc);
}

TEST(TextOut, TabbedTextOutExpandsTabsFromTheTabOrigin) {
  const int stops[] = {30, 70};
  LONG result = 0;
  const Ink tabbed = Drawn(kArial, [&](HDC dc) { result = TabbedTextOutA(dc, 10, 5, "a\tb\tc", 5, 2, stops, 0); });
  const Ink pieces = Drawn(kArial, [&](HDC dc) {
    Out(dc, 10, 5, "a");
    Out(dc, 30, 5, "b");
    Out(dc, 70, 5, "c");
    EXPECT_EQ(int(result & 0xFFFF), 60 + Width(dc, "c"));
    EXPECT_EQ(int(result >> 16), Metrics(dc).tmHeight);
    // The extent call measures from the text's own start.
    EXPECT_EQ(int(GetTabbedTextExtentA(dc, "a\tb\tc", 5, 2, stops) & 0xFFFF), 70 + Width(dc, "c"));
  });
  EXPECT_EQ(tabbed, pieces);
}

}  // namespace

// A listener that keeps each run it is handed, and answers Keep.
class RunsKept : public gdi::TextCapture {
 public:
  explicit RunsKept(bool Keep) : keep_(Keep) {}
  bool TakeRun(const gdi::CapturedRun& Run) override {
    runs.push_back({std::u16string(Run.Text), Run.Left, Run.Top, Run.X.back(), Run.Font.Metrics().tmAscent,
                    Run.Font.Request().lfHeight, Run.Color});
    return keep_;
  }
  struct Kept {
    std::u16string text;
    double left, top;
    int width, ascent, height;
    COLORREF color;
  };
  std::vector<Kept> runs;

 private:
  bool keep_;
};

// A context's text listener gets every run of TextOut, ExtTextOut and DrawText with its cell box's
// corner, font and colour; keeping a run leaves its glyphs out of the pixels (the underline stays),
// passing it on draws them as without a listener; a removed listener hears nothing more.
TEST(TextOut, TextCaptureTakesRunsWithTheirPlaceAndKeepsTheirGlyphsWhenAsked) {
  const FontSpec underlined{"Arial", -13, FW_NORMAL, 0, 0, DEFAULT_CHARSET, 0, 0, 1};
  const std::string_view text = "Run ไทย"_cp874;
  struct Case {
    const char* what;
    UINT align;
    bool drawText;
  } cases[] = {{"TextOut top", TA_LEFT | TA_TOP, false},
               {"TextOut baseline right", TA_RIGHT | TA_BASELINE, false},
               {"DrawText", TA_LEFT | TA_TOP, true}};
  for (const Case& c : cases) {
    const auto draw = [&](HDC dc) {
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, kBlue);
      SetTextAlign(dc, c.align);
      TRect box{20, 15, 150, 50};
      if (c.drawText) {
        DrawTextA(dc, text.data(), int(text.size()), &box, DT_LEFT | DT_TOP | DT_SINGLELINE);
      } else {
        Out(dc, 90, 30, text);
      }
    };
    const Ink plain = Drawn(underlined, draw);
    for (bool keep : {false, true}) {
      RunsKept runs(keep);
      TEXTMETRICA tm{};
      int width = 0;
      const Ink ink = Drawn(underlined, [&](HDC dc) {
        tm = Metrics(dc);
        width = Width(dc, text);
        ASSERT_TRUE(gdi::SetTextCapture(dc, &runs));
        draw(dc);
        ASSERT_TRUE(gdi::SetTextCapture(dc, nullptr));
        draw(dc);   // heard by no one
      });
      ASSERT_EQ(runs.runs.size(), 1u) << c.what;
      const RunsKept::Kept& run = runs.runs[0];
      EXPECT_EQ(run.text, Cp874ToUtf16(text)) << c.what;
      EXPECT_EQ(run.width, width) << c.what;
      EXPECT_EQ(run.ascent, tm.tmAscent) << c.what;
      EXPECT_EQ(run.height, underlined.height) << c.what;
      EXPECT_EQ(run.color, kBlue) << c.what;
      const double left = c.drawText ? 20 : c.align & TA_RIGHT ? 90 - width : 90;
      const double top = c.drawText ? 15 : c.align & TA_BASELINE ? 30 - tm.tmAscent : 30;
      EXPECT_EQ(run.left, left) << c.what;
      EXPECT_EQ(run.top, top) << c.what;
      EXPECT_EQ(ink, plain) << c.what << ": the second drawing alone shows, and the first matches it";
      if (!keep) continue;
      TestCanvas alone(160, 60);
      {
        WithFont f(alone.dc(), underlined);
        gdi::SetTextCapture(alone.dc(), &runs);
        draw(alone.dc());
        gdi::SetTextCapture(alone.dc(), nullptr);
      }
      const Ink kept = InkOf(alone);
      EXPECT_FALSE(kept.empty()) << c.what << ": the underline is drawn";
      const TRect line = Box(kept);
      EXPECT_LE(line.Bottom - line.Top, 3) << c.what << ": nothing but the underline";
    }
  }
}
