// The grid's small text routines: tokens, odd quote runs, unquoted characters, undoubling,
// positions with their out parameters, URLs, cell addresses and name capitalisation.
#include "grid/foundation/text/grid_text_routines.h"

#include <gtest/gtest.h>

namespace {

// An empty token does not tell a missing delimiter from a leading one: "abc" and ";b" both give
// it. Only the rest shows the difference, as it stays unchanged when nothing was found.
TEST(TakeToken, CutsBeforeTheDelimiterAndDropsItsFirstCharacter) {
  struct Case {
    const char* text;
    const char* delimiter;
    const char* token;
    const char* rest;
  };
  const Case cases[] = {
      {"a;b;c", ";", "a", "b;c"},
      {";b", ";", "", "b"},
      {"abc", ";", "", "abc"},        // no delimiter: nothing taken
      {"a;;b", ";;", "a", ";b"},      // only the delimiter's first character goes
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // Shows that the token is overwritten even when nothing is taken.
    std::string token = "stale";
    TakeToken(text, c.delimiter, token);
    EXPECT_EQ(token, c.token) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

// Positions count from 1, and 0 means none. A run is odd by its length, so a doubled quote inside
// a text is passed over.
TEST(OddCharRuns, FindTheFirstOddRunFollowedByAnotherCharacterOrAClosingLastCharacter) {
  struct Case {
    const char* text;
    Integer found;
    Integer count;
  };
  const Case cases[] = {
      {"ab\"\"c", 0, 0},       // the run of two is even
      {"ab\"c", 3, 1},
      {"ab\"\"", 4, 1},        // ends in the character: its position whatever the run
      {"a\"", 2, 1},
      {"\"a\"b\"\"\"c", 1, 3}, // runs of 1, 1 and 3
      {"\"a\"\"", 1, 2},       // an odd run, then the closing one
      {"", 0, 0},
      {"abc", 0, 0},
  };
  for (const Case& c : cases) {
    // A value no row expects, so the check below proves that the position is written also when
    // nothing is found.
    Integer position = -7;
    EXPECT_EQ(FindOddCharRun('"', c.text, position), c.found) << c.text;
    EXPECT_EQ(position, c.found) << c.text;
    EXPECT_EQ(CountOddCharRuns('"', c.text), c.count) << c.text;
  }
}

// A character counts as unquoted when the number of quotes up to it is even. In the second row the
// "&" has one quote before it and is skipped, while the "|" at 6 has two.
TEST(FindUnquotedChar, CountsQuotesUpToAndIncludingTheCharacter) {
  struct Case {
    const char* chars;
    const char* text;
    Integer found;
  };
  const Case cases[] = {
      {"&|", "a&b", 2},
      {"&|", "\"a&b\"|c", 6},
      {"&|", "\"a&b", 0},
      {"\"", "a\"b\"", 4},   // a quote in the set counts itself
      {"&", "", 0},
  };
  for (const Case& c : cases) {
    Integer position = 99;
    EXPECT_EQ(FindUnquotedChar(c.chars, c.text, position), c.found) << c.text;
    // The two results differ on failure: the function returns 0, but the out parameter becomes -1.
    EXPECT_EQ(position, c.found == 0 ? -1 : c.found) << c.text;
  }
}

TEST(UndoubleChar, PairsBecomeOneAndSinglesGo) {
  const struct {
    char ch;
    const char* text;
    const char* undoubled;
  } cases[] = {{'"', "\"a\"\"b\"", "a\"b"}, {'"', "\"\"\"", "\""}, {'"', "plain", "plain"}, {'\'', "", ""}};
  // Starts longer than any result, so characters left over from an earlier call would show; the
  // last case must empty it.
  std::string reused = "an earlier field longer than any of these";   // a load's buffer between fields
  for (const auto& c : cases) {
    EXPECT_EQ(UndoubleChar(c.ch, c.text), c.undoubled) << c.text;
    UndoubleChar(c.ch, c.text, reused);
    EXPECT_EQ(reused, c.undoubled) << c.text;
  }
}

TEST(Positions, OutParametersFollowTheirRules) {
  // The value carries over from call to call on purpose: 42 must survive the first miss, and the 3
  // found next must be overwritten by the 0 of FindStrPos. After a miss, only the return value
  // means the same for both.
  Integer position = 42;
  EXPECT_EQ(FindCharPos('x', "abc", position), 0);
  EXPECT_EQ(position, 42) << "left alone when not found";
  EXPECT_EQ(FindCharPos('c', "abc", position), 3);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(FindStrPos("zz", "abc", position), 0);
  EXPECT_EQ(position, 0) << "set to 0 when absent";
  EXPECT_EQ(FindStrPos("bc", "abc", position), 2);
  EXPECT_EQ(CharIndex('b', "abcb"), 2);
  EXPECT_EQ(PosInUpperCase("BC", "abc"), 2);
  EXPECT_EQ(PosInUpperCase("bc", "abc"), 0) << "the needle is not upper-cased";
  EXPECT_EQ(CountChar('a', "banana"), 3);
}

TEST(TextRewrites, LineBreaksFillsAndOemText) {
  // The two characters backslash and "n" become a lone CR, while RemoveCR below keeps the LF and
  // drops the CR.
  EXPECT_EQ(UnescapeNewLines("a\\nb\\n"), "a\rb\r");
  EXPECT_EQ(RemoveCR("a\r\nb\r"), "a\nb");
  std::string text = "secret";
  FillWithChar(text, '*');
  EXPECT_EQ(text, "******");
  std::string thai = "\xC3\xCB\xD1\xCA";
  OemToAnsiText(thai);
  EXPECT_EQ(thai, "\xC3\xCB\xD1\xCA") << "OEM and ANSI are both code page 874";
}

TEST(URLs, AreSpottedAndLoseTheirProtocol) {
  EXPECT_TRUE(LooksLikeURL("http://x"));
  EXPECT_TRUE(LooksLikeURL("mailto:a@b"));
  EXPECT_FALSE(LooksLikeURL("www.x.com"));
  // Holds "://" twice; only the part up to the first goes, and the later one stays as part of the
  // path.
  std::string url = "https://host/a://b";
  StripURLProtocol(url);
  EXPECT_EQ(url, "host/a://b");
  std::string mail = "mailto:a@b";
  StripURLProtocol(mail);
  EXPECT_EQ(mail, "a@b");
  std::string plain = "host";
  StripURLProtocol(plain);
  EXPECT_EQ(plain, "host");
}

// The text names the row first, but TGridCoord takes the column first: "r12c3" is {3, 12}. The
// letters may be in either case.
TEST(CellAddress, ReadsRowThenColumn) {
  struct Case {
    const char* text;
    bool ok;
    Integer column;
    Integer row;
  };
  const Case cases[] = {
      {"R1C1", true, 1, 1},
      {"r12c3", true, 3, 12},
      {"R1C", false, 0, 0},     // too short
      {"R1X2", false, 0, 0},    // no C
      {"RxC2", false, 0, 0},
      {"R1C2x", false, 0, 0},
      {"C1R1", false, 0, 0},
  };
  for (const Case& c : cases) {
    TGridCoord cell{-1, -1};
    EXPECT_EQ(ParseCellAddress(c.text, cell), c.ok) << c.text;
    // A refused text must leave the caller's cell untouched, here at {-1, -1}.
    const TGridCoord expected = c.ok ? TGridCoord{c.column, c.row} : TGridCoord{-1, -1};
    EXPECT_EQ(cell, expected) << c.text;
  }
  // The right edge belongs to the rectangle: column 3 is inside and column 4 is not.
  EXPECT_TRUE(CellInGridRect(TGridRect{1, 2, 3, 4}, 3, 2));
  EXPECT_FALSE(CellInGridRect(TGridRect{1, 2, 3, 4}, 4, 2));
}

// A letter after a blank, an apostrophe, a hyphen or a point starts a new capital, and the other
// letters are lowered: "o'BRIEN-SMITH" becomes "O'Brien-Smith". The "Mc" rule also applies at the
// very start of the text.
TEST(NameCaseText, CapitalisesNamesWithTheirExceptions) {
  struct Case {
    const char* text;
    const char* named;
  };
  const Case cases[] = {
      {"mcdonald", "McDonald"},
      {"john smith iii", "John Smith III"},
      {"henry viii", "Henry Viii"},        // only the last three characters are looked at
      {"henry ii", "Henry II"},
      {"mary o'BRIEN-SMITH", "Mary O'Brien-Smith"},
      {"ann mcbride mcleod", "Ann McBride Mcleod"},   // only the first " Mc"
      {"dr. a.b", "Dr. A.B"},
      {"\xC3\xCB", "\xC3\xCB"},             // Thai letters have no case
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NameCaseText(c.text), c.named) << c.text;
  EXPECT_EQ(LowerCaseChar('Q'), 'q');
  // A byte outside the ASCII letters comes back unchanged, as Thai text needs.
  EXPECT_EQ(LowerCaseChar('\xC3'), '\xC3');
}

}  // namespace
