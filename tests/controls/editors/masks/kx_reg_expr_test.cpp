// The regular-expression engine: what masks take (tables of texts fed one character at a time),
// the errors of each stage with their lines and columns, case handling, and auto-complete with
// its forced characters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/editors/masks/kx_reg_expr.h"
#include "platform/classes/streams/string_stream.h"
#include "platform/core/strings/format_settings.h"
#include "platform/os/locale/locale.h"
#include "tests/controls/editors/masks/reg_expr_test_support.h"

namespace {

struct MatchCase {
  const char* expression;
  const char* typed;
  // A refused character is dropped and feeding goes on behind it, so "12x3" against "\\d+" gives
  // "123".
  const char* taken;   // the typed characters Advance took
  bool complete;
};

TEST(RegExprMatching, TakesWhatCanStillMatchAndKnowsWhenComplete) {
  // An unescaped ":" stands for the locale's time separator, so the "12:34" row depends on a fixed
  // locale.
  ScopedLocale locale("en-US");
  const MatchCase cases[] = {
      {"a b", "a b", "ab", true},                     // blanks in the expression are ignored
      {"a' 'b", "a b", "a b", true},                  // a quoted blank is a character
      {"a\\sb", "a\tb", "a\tb", true},
      {"(0?[1-9]|1[012])", "1", "1", true},
      {"(0?[1-9]|1[012])", "01", "01", true},
      {"(0?[1-9]|1[012])", "12", "12", true},
      {"(0?[1-9]|1[012])", "13", "1", true},          // the "3" cannot follow
      {"(0?[1-9]|1[012])", "0", "0", false},
      {"a{3}", "aaaa", "aaa", true},
      {"a{3}", "aa", "aa", false},
      {"a{2,}", "a", "a", false},
      {"a{2,}", "aaaaaa", "aaaaaa", true},
      {"a{1,2}", "a", "a", true},
      {"a{1,2}", "aaa", "aa", true},
      {"x{2,4}", "xxxxx", "xxxx", true},
      {"x{2,4}", "xxx", "xxx", true},
      {"a{0}b", "ab", "b", true},
      {"(a|b)\\1", "ab", "ab", true},                 // the pattern is repeated, not the text
      {"(a|b)\\1", "b", "b", false},
      {"a+*", "aaa", "aaa", true},                    // an optional repeated block
      {"a+*", "", "", true},
      {"[^0-9]x", "5ax", "ax", true},
      {"[a-c-]", "-", "-", true},                     // "-" before "]" is a literal
      {"\\D\\W\\S", "a_.x", "a.x", true},
      {"'it''s'", "it's", "it's", true},
      {"\\x41\\t\\n", "A\t\n", "A\t\n", true},
      {"\\d+", "12x3", "123", true},
      {"x(a?)", "x", "x", true},                      // an empty block at the end leaves x complete
      {"(a?)", "", "", true},
      {"ab|ac", "ac", "ac", true},
      {"\\d\\d:\\d\\d", "12:34", "12:34", true},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(std::string(c.expression) + " <- " + c.typed);
    TkxRegExpr expr;
    CompileText(expr, c.expression);
    EXPECT_EQ(FeedText(expr, c.typed), c.taken);
    // Asked after the feeding, as the answer is about the text taken so far. Complete does not
    // mean finished: one "a" completes "a{1,2}", yet a second would still be taken.
    EXPECT_EQ(expr.IsComplete(), c.complete);
  }
}

// An unescaped "/" or ":" means whatever separator FormatSettings holds when a character is
// tested, inside brackets too, while "\\/" and "\\:" mean the characters themselves.
TEST(RegExprMatching, SeparatorsFollowTheLocaleWhenReadingAndEscapesAreTheCharacters) {
  ScopedLocale locale("en-US");
  TkxRegExpr localDate, plainDate, localTime, plainTime, inBrackets;
  CompileText(localDate, "\\d/\\d");
  CompileText(plainDate, "\\d\\/\\d");
  CompileText(localTime, "\\d:\\d");
  CompileText(plainTime, "\\d\\:\\d");
  CompileText(inBrackets, "[/x]");
  // With "/" as the separator, the "-" is refused and skipped.
  EXPECT_EQ(FeedText(localDate, "1-/2"), "1/2");
  EXPECT_EQ(FeedText(inBrackets, "/"), "/");
  // These two have already been read to their end and would refuse further text; the other three
  // have not been fed yet.
  for (TkxRegExpr* expr : {&localDate, &inBrackets}) expr->Restart();
  FormatSettings.DateSeparator = '-';   // changed after reading: taken at each test
  FormatSettings.TimeSeparator = '.';
  // Nothing was compiled again, yet the roles have swapped: "/" is now refused and "-" taken.
  EXPECT_EQ(FeedText(localDate, "1/-2"), "1-2");
  EXPECT_EQ(FeedText(inBrackets, "/-"), "-");
  EXPECT_EQ(FeedText(plainDate, "1-/2"), "1/2");
  EXPECT_EQ(FeedText(localTime, "1:.2"), "1.2");
  EXPECT_EQ(FeedText(plainTime, "1.:2"), "1:2");
}

TEST(RegExprMatching, DecimalSeparatorEscapeIsTakenWhenCompiling) {
  ScopedLocale locale("en-US");
  FormatSettings.DecimalSeparator = ',';
  TkxRegExpr expr;
  CompileText(expr, "\\d\\p\\d");
  // Changed after the compile to show the contrast with "/" and ":": "\\p" keeps the comma it was
  // compiled with, so the "." in "1.,2" is refused.
  FormatSettings.DecimalSeparator = '.';
  EXPECT_EQ(FeedText(expr, "1.,2"), "1,2");
}

TEST(RegExprMatching, CaseInsensitiveHandsBackThePatternsCharactersButRangesKeepCase) {
  TkxRegExpr expr;
  expr.SetCaseInsensitive(true);
  CompileText(expr, "abc[a-z]");
  std::string handedBack;
  for (char ch : std::string("ABCD")) {
    const bool taken = expr.Advance(ch);
    // Advance writes the pattern's character into its argument, so ch is read after the call: a
    // typed "A" comes back as "a". That is also why callers pass a variable and not a literal.
    if (taken) handedBack += ch;
  }
  EXPECT_EQ(handedBack, "abc");          // "D" refused by the range
  EXPECT_FALSE(expr.IsComplete());
  // The refused "D" left the current set as it was, so a "d" can still finish the expression.
  EXPECT_EQ(FeedText(expr, "d"), "d");
  EXPECT_TRUE(expr.IsComplete());
  expr.Restart();
  EXPECT_EQ(expr.AdvanceText("AbC"), "AbC");   // AdvanceText answers the text as typed
}

TEST(RegExprMatching, StepBackAndRestartReturnToEarlierSets) {
  TkxRegExpr expr;
  CompileText(expr, "ab+c");
  EXPECT_TRUE(expr.AtStart());
  EXPECT_EQ(FeedText(expr, "abbc"), "abbc");
  EXPECT_TRUE(expr.IsComplete());
  EXPECT_FALSE(expr.AtStart());
  EXPECT_TRUE(expr.StepBack());
  EXPECT_FALSE(expr.IsComplete());
  EXPECT_EQ(FeedText(expr, "c"), "c");
  // Four characters are in again after one step back and the new "c", so exactly four steps lead
  // to the start and a fifth answers false.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(expr.StepBack());
  EXPECT_TRUE(expr.AtStart());
  EXPECT_FALSE(expr.StepBack());
  EXPECT_EQ(FeedText(expr, "ab"), "ab");
  expr.Restart();
  EXPECT_TRUE(expr.AtStart());
  // After "ab" a further "b" would be taken, by "b+"; its refusal shows that Restart forgot the
  // earlier text.
  EXPECT_EQ(FeedText(expr, "b"), "");
}

TEST(RegExprMatching, RepeatedBlockWithOptionalTailKeepsEachStateOnce) {
  TkxRegExpr expr;
  CompileText(expr, "(\\d\\d?)*");
  for (int i = 0; i < 60; ++i) {
    char digit = static_cast<char>('0' + i % 10);
    ASSERT_TRUE(expr.Advance(digit));
    // Sixty digits can be split into ones and twos in a great many ways. The set must hold states,
    // not ways of reaching them, or it would grow with the text.
    EXPECT_LE(expr.CurrentStateCount(), 2);   // the two digit positions, once each
  }
  EXPECT_TRUE(expr.IsComplete());
}

TEST(RegExprMatching, MatchingBeforeACompileRaisesNotCompiled) {
  TkxRegExpr expr;
  char ch = 'a';
  EXPECT_FALSE(expr.IsReady());
  // Every call that needs a compiled expression is tried in turn, each in its own try block, so
  // one that fails to raise does not hide the others.
  for (const auto& call : std::vector<std::function<void()>>{
           [&] { expr.Advance(ch); }, [&] { expr.AdvanceText("a"); }, [&] { expr.StepBack(); },
           [&] { expr.Restart(); }, [&] { expr.AtStart(); }, [&] { expr.IsComplete(); }}) {
    try {
      call();
      ADD_FAILURE() << "no exception";
    } catch (const EkxRegExprError&) {
      // The missing compile must be told by a plain EkxEditError; the class that carries a list of
      // expression errors is caught ahead of it, so that it cannot pass for one.
      ADD_FAILURE() << "a compile error";
    } catch (const EkxEditError& error) {
      EXPECT_EQ(error.Message(), "Regular expression is not compiled");
    }
  }
  CompileText(expr, "a");
  EXPECT_TRUE(expr.IsReady());
  // Discard takes the expression back to the state before its compile, so Restart raises again.
  expr.Discard();
  EXPECT_THROW(expr.Restart(), EkxEditError);
}

struct ErrorCase {
  const char* expression;
  // The full text of each error in the order reported; an error that has no position starts with
  // its message.
  std::vector<std::string> errors;
};

TEST(RegExprErrors, EachStageReportsEveryErrorWithLineAndColumn) {
  // Parentheses that differ in number, as in "(ab" and "ab)", are reported without a position,
  // while "a)(b" has as many of each and is blamed at its column. A lexem cut off by the end is
  // blamed one past the last character: "[ab" has three and reports Char4. In the two-line case
  // the "\n" after the carriage return takes no column, so in " b**" the second "*" is Char4.
  const ErrorCase cases[] = {
      {"", {"The source stream is empty"}},
      {" \t\r\n", {"The source stream is empty"}},
      {"(ab", {"Missing ')'"}},
      {"ab)", {"Unnecessary ')'"}},
      {"'ab", {"Line1, Char4: Missing ' ' '"}},
      {"[ab", {"Line1, Char4: Missing ']'"}},
      {"[a-", {"Line1, Char4: Missing ']'"}},
      {"a{2", {"Line1, Char4: Missing '}'"}},
      {"a\\ b", {"Line1, Char3: The space character is not allowed after '\\'"}},
      {"\\x4", {"Line1, Char4: Hexadecimal number expected"}},
      {"\\x4g", {"Line1, Char4: Hexadecimal number expected but 'g' found"}},
      {"a{2x}", {"Line1, Char4: Illegal 'x'"}},
      {"a{'}", {"Line1, Char3: Illegal ' ' '"}},
      // all lexing errors in one raise, and no parsing follows (the leading "*" is not reported)
      {"*a\\ b{x}[c", {"Line1, Char4: The space character is not allowed after '\\'",
                        "Line1, Char7: Illegal 'x'", "Line1, Char11: Missing ']'"}},
      {"?a", {"Line1, Char1: Illegal quantifier '?'"}},
      {"a**", {"Line1, Char3: The '*' quantifier cannot be applied here"}},
      {"a?+", {"Line1, Char3: The '+' quantifier cannot be applied here"}},
      {"{2}", {"Line1, Char1: Incorrect parameter quantifier"}},
      {"a{}", {"Line1, Char3: Incorrect parameter quantifier"}},
      {"a{3,2}", {"Line1, Char5: Incorrect parameter quantifier"}},
      {"a{1,2,3}", {"Line1, Char6: Incorrect parameter quantifier"}},
      {"a?{2}", {"Line1, Char3: The parameter quantifier cannot be applied here"}},
      {"a*{2}", {"Line1, Char3: The parameter quantifier cannot be applied here"}},
      {"|a", {"Line1, Char1: The alternative should not be empty"}},
      {"a|", {"The alternative should not be empty"}},
      {"()", {"Line1, Char2: The block should not be empty"}},
      {"\\2(a)", {"Line1, Char1: Too big reference number"}},
      {"[]", {"Line1, Char2: Can't create empty enumeration"}},
      {"[^]", {"Line1, Char3: Can't create empty enumeration"}},
      {"[b-a]", {"Line1, Char2: The starting character of the subrange must be less than the finishing one"}},
      {"[a-a]", {"Line1, Char2: The starting character of the subrange must be less than the finishing one"}},
      {"[a-c-e]", {"Line1, Char5: Illegal '-'"}},
      {"a)(b", {"Line1, Char2: Illegal ')'"}},
      // all parsing errors in one raise, lines counted at carriage returns
      {"?a|\r\n b**|()", {"Line1, Char1: Illegal quantifier '?'",
                          "Line2, Char4: The '*' quantifier cannot be applied here",
                          "Line2, Char7: The block should not be empty"}},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.expression);
    // Whole lists are compared, so an additional error or a changed order fails as well as a
    // missing one.
    EXPECT_EQ(CompileErrors(c.expression), c.errors);
  }
}

TEST(RegExprErrors, RaisedErrorCarriesTheErrorsAndALaterCompileWorks) {
  TkxRegExpr expr;
  try {
    CompileText(expr, "a**|b?+");
    FAIL() << "compiled";
  } catch (const EkxRegExprError& error) {
    // Asserted, not expected, because the checks after it read the second error, Items(1),
    // counting from 0.
    ASSERT_EQ(error.Errors().Count(), 2);
    EXPECT_EQ(error.Errors().Items(1).Line, 1);
    // In "a**|b?+" the "+" is the seventh character.
    EXPECT_EQ(error.Errors().Items(1).Column, 7);
    EXPECT_EQ(error.Message(), "Line1, Char3: The '*' quantifier cannot be applied here\r\n"
                               "Line1, Char7: The '+' quantifier cannot be applied here");
    // The expression keeps the errors too, after the exception has been raised; the next compile
    // that succeeds empties the list.
    EXPECT_EQ(expr.Errors().Count(), 2);
  }
  // A failed compile leaves nothing to match with, but the same object can be compiled again.
  EXPECT_FALSE(expr.IsReady());
  CompileText(expr, "b+");
  EXPECT_EQ(expr.Errors().Count(), 0);
  EXPECT_EQ(FeedText(expr, "bb"), "bb");
}

TEST(RegExprErrors, MissingStreamIsNotAssigned) {
  TkxRegExpr expr;
  try {
    expr.Compile(nullptr);
    FAIL() << "compiled";
  } catch (const EkxRegExprError& error) {
    EXPECT_EQ(error.Message(), "The source stream is not assigned");
  }
}

TEST(RegExprErrors, FullTextShowsOnlyTheKnownParts) {
  // Zero stands for an unknown part. A column is shown only behind a line, so (0, 5) gives the
  // bare message.
  EXPECT_EQ(TkxRegExprError(1, 4, "m").FullText(), "Line1, Char4: m");
  EXPECT_EQ(TkxRegExprError(3, 0, "m").FullText(), "Line3: m");
  EXPECT_EQ(TkxRegExprError(0, 5, "m").FullText(), "m");
}

// Types through an expression as an editor would: forced characters join the text, removed ones
// leave it, and every event is counted.
class Typist {
 public:
  explicit Typist(TkxRegExpr& Expr) : expr_(Expr) {
    // The handlers capture this object, so it must stay in place for as long as the expression can
    // raise events. Create it before whatever may force a prefix, be it SetAutoComplete or a
    // compile, or those characters are missing from text.
    expr_.OnForcedCharAdded = [this](char ch) {
      text += ch;
      ++added;
    };
    expr_.OnForcedCharRemoved = [this] {
      text.pop_back();
      ++removed;
    };
  }
  bool Type(char ch) {
    // The place is remembered because forced characters may be appended before Advance returns:
    // typing "2" after "1" in "\\d\\d:\\d\\d" leaves "12:", and the typed character is no longer
    // the last.
    const std::size_t at = text.size();
    // Appended ahead of the call so that forced characters land behind it.
    text += ch;
    if (expr_.Advance(ch)) {
      // Stores what Advance made of the character, which may differ in case from the one typed.
      text[at] = ch;
      return true;
    }
    // Counts on a refused character raising no event, so that the last character is still the
    // typed one.
    text.pop_back();
    return false;
  }
  bool Back() {
    // Forced characters go first (through the events), then the character before them.
    const std::size_t before = text.size();
    const bool stepped = expr_.StepBack();
    // By now the events have taken the forced characters off the end, which leaves the typed one
    // last. On false nothing typed is left to remove, though a forced prefix may have gone through
    // the events.
    if (stepped) text.erase(text.size() - 1);
    EXPECT_LE(text.size(), before);
    return stepped;
  }

  std::string text;
  int added = 0;
  int removed = 0;

 private:
  TkxRegExpr& expr_;
};

TEST(RegExprAutoComplete, TimeSeparatorIsTypedAfterTheHoursAndRemovedFirst) {
  // Two separators show that the forced character is the locale's and not the ":" written in the
  // expression.
  for (const char separator : {':', '.'}) {
    ScopedLocale locale("en-US");
    FormatSettings.TimeSeparator = separator;
    TkxRegExpr expr;
    CompileText(expr, "\\d\\d:\\d\\d");
    expr.SetAutoComplete(true);
    Typist typist(expr);
    EXPECT_EQ(typist.added, 0);
    typist.Type('1');
    EXPECT_EQ(typist.added, 0);
    typist.Type('2');
    EXPECT_EQ(typist.text, std::string("12") + separator);
    EXPECT_EQ(typist.added, 1);
    // One step back undoes one typed character with all that it forced: "12:" becomes "1", with
    // one removal event for the separator.
    EXPECT_TRUE(typist.Back());
    EXPECT_EQ(typist.removed, 1);
    EXPECT_EQ(typist.text, "1");
    EXPECT_FALSE(expr.IsComplete());
    // The "2" forces the separator a second time, so "3" and "4" fall behind it without its being
    // typed.
    for (char ch : std::string("234")) typist.Type(ch);
    EXPECT_EQ(typist.text, std::string("12") + separator + "34");
    EXPECT_TRUE(expr.IsComplete());
  }
}

TEST(RegExprAutoComplete, SwitchingOnTypesTheForcedPrefixAndSteppingBackTakesItAway) {
  TkxRegExpr expr;
  Typist typist(expr);
  CompileText(expr, "'ID-'\\d");
  // Auto-complete is still off, so compiling alone types nothing.
  EXPECT_EQ(typist.added, 0);
  expr.SetAutoComplete(true);
  // Switching on types the prefix at once, without waiting for a first character.
  EXPECT_EQ(typist.text, "ID-");
  EXPECT_EQ(typist.added, 3);
  expr.SetAutoComplete(true);   // already on: nothing more
  EXPECT_EQ(typist.added, 3);
  typist.Type('5');
  EXPECT_TRUE(expr.IsComplete());
  EXPECT_TRUE(typist.Back());
  EXPECT_EQ(typist.text, "ID-");
  // The answer is false because no typed character was left to undo, yet the three forced ones are
  // taken away, which brings the expression to its true start.
  EXPECT_FALSE(typist.Back());   // the prefix is forced from the start
  EXPECT_EQ(typist.text, "");
  EXPECT_EQ(typist.removed, 3);
  EXPECT_TRUE(expr.AtStart());
}

TEST(RegExprAutoComplete, CompilingWithAutoCompleteOnTypesFromTheStart) {
  TkxRegExpr expr;
  Typist typist(expr);
  expr.SetAutoComplete(true);
  // With the handlers and auto-complete in place beforehand, the "<" arrives during the compile
  // itself.
  CompileText(expr, "'<'\\d'>'");
  EXPECT_EQ(typist.text, "<");
  typist.Type('7');
  // The "7" leaves ">" as the one possible next character, so it is forced and completes the text.
  EXPECT_EQ(typist.text, "<7>");
  EXPECT_TRUE(expr.IsComplete());
}

TEST(RegExprAutoComplete, NothingIsForcedWhereTheTextIsCompleteOrTheChoiceOpen) {
  TkxRegExpr expr;
  Typist typist(expr);
  CompileText(expr, "(0?[1-9]|1[012])");
  expr.SetAutoComplete(true);
  // "1" is complete by itself and could also be followed by "0", "1" or "2", so there is nothing
  // to force.
  typist.Type('1');
  EXPECT_EQ(typist.text, "1");
  EXPECT_EQ(typist.added, 0);
  TkxRegExpr open;
  Typist other(open);
  CompileText(open, "[ab](b|c)");
  open.SetAutoComplete(true);
  // Here the text is not complete, but "b" and "c" are both possible, and an open choice is left
  // to the user.
  other.Type('a');
  EXPECT_EQ(other.text, "a");
  EXPECT_EQ(other.added, 0);
  TkxRegExpr optional;
  Typist third(optional);
  optional.SetAutoComplete(true);
  // Just one character could follow "x", so it is completeness alone that holds the "y" back.
  CompileText(optional, "x(y?)");   // "x" is complete: the optional "y" is not typed
  third.Type('x');
  EXPECT_EQ(third.text, "x");
}

TEST(RegExprAutoComplete, AdvanceTextNeverAppendsForcedCharacters) {
  TkxRegExpr expr;
  Typist typist(expr);
  CompileText(expr, "\\d\\d'-'\\d");
  expr.SetAutoComplete(true);
  // After "12" only "-" can follow, and Advance would have forced it. AdvanceText answers just the
  // text it was given and raises no event, so the expression still waits for "-" and a digit.
  EXPECT_EQ(expr.AdvanceText("12"), "12");
  EXPECT_EQ(typist.added, 0);
  EXPECT_FALSE(expr.IsComplete());
}

}  // namespace
