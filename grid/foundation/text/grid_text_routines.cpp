/*
 * Searches, cuts and rewrites strings for the grid: characters and substrings, tokens, doubled
 * characters, link prefixes, cell addresses and capitalised names. Positions are one-based and a
 * search returns 0 when it finds nothing, so a result must be lowered by one before it indexes a
 * string. Repeated scans cut the front off the text at the position just found and search the
 * remainder. No state is kept between calls.
 */
#include "grid/foundation/text/grid_text_routines.h"

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/int_text.h"

// Only the text is upper-cased, so the needle must already be in upper case; one holding "a" to
// "z" is never found.
Integer PosInUpperCase(std::string_view needle, std::string_view text) { return Pos(needle, UpperCase(text)); }

// On a miss `position` keeps its old value, whereas FindStrPos sets it to 0 and FindUnquotedChar
// to -1.
Integer FindCharPos(char ch, std::string_view text, Integer& position) {
  const Integer found = CharIndex(ch, text);
  if (found > 0) position = found;
  return found;
}

Integer CharIndex(char ch, std::string_view text) {
  const std::size_t at = text.find(ch);
  return at == std::string_view::npos ? 0 : static_cast<Integer>(at + 1);
}

Integer FindStrPos(std::string_view needle, std::string_view text, Integer& position) {
  position = Pos(needle, text);
  return position;
}

// The quote is counted before the test, so an opening quote already lies inside and a closing one
// outside. Looking for "|" in a"|"|b gives 5, not 3. After an unclosed quote nothing more is
// found.
Integer FindUnquotedChar(std::string_view chars, std::string_view text, Integer& position) {
  int quotes = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') ++quotes;
    if (quotes % 2 == 0 && chars.find(text[i]) != std::string_view::npos) {
      position = static_cast<Integer>(i + 1);
      return position;
    }
  }
  position = -1;
  return 0;
}

// With ";" as delimiter, "a;b" gives the token "a" and leaves "b". Without a delimiter the text
// stays whole and the token is empty, so the caller must take the last field from the text itself.
void TakeToken(std::string& text, std::string_view delimiter, std::string& token) {
  const Integer at = Pos(delimiter, text);
  if (at == 0) {
    token.clear();
    return;
  }
  token = text.substr(0, at - 1);
  text.erase(0, at);
}

Integer FindOddCharRun(char ch, std::string_view text, Integer& position) {
  std::size_t run = 0;
  position = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ch) {
      ++run;
      continue;
    }
    // A run is judged at the first other character after it. In a""b"c the pair is passed over and
    // the single quote at 5 is reported.
    if (run % 2 == 1) {
      position = static_cast<Integer>(i);   // the run's last character, one-based
      return position;
    }
    run = 0;
  }
  if (!text.empty() && text.back() == ch) position = static_cast<Integer>(text.size());
  return position;
}

Integer CountOddCharRuns(char ch, std::string_view text) {
  Integer count = 0;
  Integer position = 0;
  while (FindOddCharRun(ch, text, position) > 0) {
    ++count;
    // The position is that of the run's last character, so the rest starts behind the run and no
    // run is counted twice. It is at least 1, so the view shrinks each round and the loop ends.
    text.remove_prefix(static_cast<std::size_t>(position));
  }
  return count;
}

Integer CountChar(char ch, std::string_view text) {
  Integer count = 0;
  for (const char c : text) count += c == ch;
  return count;
}

std::string UndoubleChar(char ch, std::string_view text) {
  std::string result;
  UndoubleChar(ch, text, result);
  return result;
}

// A pair becomes one character and a lone one is dropped: a""b"c gives a"bc. `text` must not view
// into `Result`, which is cleared before the characters are read.
void UndoubleChar(char ch, std::string_view text, std::string& Result) {
  if (text.find(ch) == std::string_view::npos) return void(Result.assign(text));   // most fields: a plain copy
  Result.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ch) {
      Result += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == ch) {
      Result += ch;
      ++i;
    }
  }
}

std::string RemoveCR(std::string_view text) { return StringReplace(text, "\r", "", rfReplaceAll); }

std::string UnescapeNewLines(std::string_view text) { return StringReplace(text, "\\n", "\r", rfReplaceAll); }

void FillWithChar(std::string& text, char ch) { text.assign(text.size(), ch); }

void OemToAnsiText(std::string&) {}

bool LooksLikeURL(std::string_view text) {
  return text.find("://") != std::string_view::npos || text.find("mailto:") != std::string_view::npos;
}

void StripURLProtocol(std::string& text) {
  if (const std::size_t at = text.find("://"); at != std::string::npos) text.erase(0, at + 3);
  else if (const std::size_t mail = text.find("mailto:"); mail != std::string::npos) text.erase(0, mail + 7);
}

// "r12c3" gives column 3, row 12. The shortest address is four characters, as in "R1C1", and
// `cell` is written only on success.
bool ParseCellAddress(std::string_view text, TGridCoord& cell) {
  const std::string upper = UpperCase(text);
  if (upper.size() <= 3 || upper.front() != 'R') return false;
  const std::size_t c = upper.find('C');
  if (c == std::string::npos) return false;
  Integer row = 0;
  Integer column = 0;
  if (!TryStrToInt(std::string_view(upper).substr(1, c - 1), row) ||
      !TryStrToInt(std::string_view(upper).substr(c + 1), column))
    return false;
  cell = TGridCoord{column, row};
  return true;
}

bool CellInGridRect(const TGridRect& rect, Integer column, Integer row) { return rect.Contains(column, row); }

char LowerCaseChar(char ch) { return LoCase(ch); }

namespace {

bool IsNameBreak(char ch) { return ch == ' ' || ch == '\'' || ch == ',' || ch == '-' || ch == '.'; }

}  // namespace

std::string NameCaseText(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  bool capitalise = true;
  // Only the first " Mc" raises the letter after it: "john mcdonald mcrae" becomes "John McDonald
  // Mcrae".
  bool seenBlankMc = false;   // the result already holds its first " Mc"
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (IsNameBreak(ch)) {
      capitalise = true;
      result += ch;
    } else {
      result += capitalise ? UpCase(ch) : LowerCaseChar(ch);
      capitalise = false;
    }
    if (result == "Mc") capitalise = true;
    if (!seenBlankMc && result.ends_with(" Mc")) {
      seenBlankMc = true;
      capitalise = true;
    }
    // Lets a closing numeral stay in capitals, so "john iii" becomes "John III", while the limit
    // keeps "ann irving" as "Ann Irving".
    const bool amongLastThree = i + 3 >= text.size();
    if (amongLastThree && (result.ends_with(" I") || result.ends_with(" II"))) capitalise = true;
  }
  return result;
}
