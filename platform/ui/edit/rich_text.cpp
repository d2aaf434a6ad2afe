// Rich text: the RTF reader and writer (see rich_text.h).
#include "platform/ui/edit/rich_text.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

#include "platform/core/strings/cp874.h"

namespace {

// Once a table holds this many entries, a new font number or colour is dropped, while a font
// number already present can still be overwritten.
constexpr size_t kMaxTableEntries = 1024;
constexpr size_t kMaxFontName = 255;
// The letters past this count are read but not kept. No known word is that long, so an overlong
// word matches nothing instead of leaving its tail in the text.
constexpr size_t kMaxWordLetters = 32;
constexpr int kMaxFallbackChars = 255;
constexpr int kMaxSizeHalfPoints = 3276;

bool IsRichTextLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Where a group's characters go: into runs, into the font name being collected, into the colour
// table (where only ";" counts) or nowhere. As part of GroupState it returns to the parent's value
// at the closing brace.
enum class Destination { Text, FontTable, ColorTable, Skip };

// What a group carries and restores when it closes.
struct GroupState {
  // Font name and colours are resolved when their control word is read, so a table has to come
  // before the text that refers to it.
  TRichCharFormat Format;
  TRichParagraph Paragraph;   // the paragraph format (no runs)
  int CodePage = 0;           // of the current font's \fcharset; 0: the document's
  int FallbackChars = 1;      // \uc
  Destination Dest = Destination::Text;
};

// Code page 1252's bytes 0x80..0x9F (the undefined ones as the C1 controls); 0xA0..0xFF are
// U+00A0..U+00FF.
constexpr char16_t kLatinHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The 32 bytes from 0x80 go through the table, the rest map to themselves: 0x80 gives U+20AC, 0xE9
// gives U+00E9.
char16_t LatinToUnicode(unsigned char b) {
  return b >= 0x80 && b < 0xA0 ? kLatinHighControls[b - 0x80] : char16_t(b);
}

// The reverse of LatinToUnicode: U+20AC is entry 0 and gives 0x80. Answers -1 for a character the
// code page lacks, which AddText turns into "?".
int LatinFromUnicode(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return int(u);
  for (int i = 0; i < 32; ++i)
    if (kLatinHighControls[i] == u) return 0x80 + i;
  return -1;
}

// The code page a \fcharset or \ansicpg stands for: 874 (Thai) or 1252 (every other).
int CodePageOfCharSet(int charSet) { return charSet == kRichThaiCharSet ? 874 : 1252; }
int CodePageOfAnsi(int codePage) { return codePage == 874 ? 874 : 1252; }

// Destinations whose groups hold no document text.
bool IsSkippedDestination(std::string_view word) {
  // Groups nested in one of these are skipped too, since a new group starts with its parent's
  // destination.
  static constexpr std::string_view kSkipped[] = {
      "stylesheet", "info",     "pict",        "object",    "header",   "headerl",  "headerr",     "headerf",
      "footer",     "footerl",  "footerr",     "footerf",   "footnote", "fldinst",  "listtable",   "listoverridetable",
      "revtbl",     "rsidtbl",  "generator",   "themedata", "colorschememapping",  "latentstyles", "datastore",
      "xmlnstbl",   "filetbl",  "pntext",      "pntxta",    "pntxtb",   "private",  "nonshppict",  "shppict",
      "annotation", "comment",  "title",       "author",    "operator", "keywords", "subject",     "doccomm",
      "company"};
  return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
}

// The characters the named control words stand for.
std::optional<char16_t> NamedCharacter(std::string_view word) {
  static constexpr std::pair<std::string_view, char16_t> kNamed[] = {
      {"tab", u'\t'},        {"emdash", 0x2014}, {"endash", 0x2013},    {"bullet", 0x2022},
      {"lquote", 0x2018},    {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}};
  for (const auto& [name, unit] : kNamed)
    if (name == word) return unit;
  return std::nullopt;
}

class RichTextReader {
 public:
  // The reader keeps a view, so the RTF text must outlive it.
  explicit RichTextReader(std::string_view Rtf) : in_(Rtf) {}

  // Consumes the input one token at a time. Text outside every group is ignored, and so are raw CR
  // and LF, which fail the 0x20 test. The document is moved out at the end, so a reader serves for
  // one call.
  TRichDocument Read() {
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        OpenGroup();
      } else if (c == '}') {
        if (!CloseGroup()) break;   // the outermost group ended
      } else if (c == '\\') {
        ControlSequence();
      } else if (overflow_ == 0 && !stack_.empty()) {
        if (c == '\t' || static_cast<unsigned char>(c) >= 0x20) CodePageByte(static_cast<unsigned char>(c));
      }
    }
    // Input that breaks off before its last brace still keeps the paragraph begun.
    if (!paragraph_.Runs.empty()) EndParagraph();
    return std::move(document_);
  }

 private:
  void OpenGroup() {
    // Too deep a group is only counted, not stacked. The count lets its closing brace be matched,
    // so the groups around it still restore the right state.
    if (overflow_ > 0 || stack_.size() >= size_t(kMaxRichTextDepth)) {
      ++overflow_;
      return;
    }
    stack_.push_back(state_);
    fallbackLeft_ = 0;
  }

  // False once the outermost group has closed; a brace without its group is ignored.
  bool CloseGroup() {
    if (overflow_ > 0) {
      --overflow_;
      return true;
    }
    if (stack_.empty()) return true;
    // Catches a font name that had no ";" before the brace. If it had one, the name is already
    // stored and cleared, and this call does nothing.
    if (state_.Dest == Destination::FontTable) StoreFont();
    // Has to run before state_ is restored, because EndParagraph takes the paragraph format from
    // it. Text after the last \par becomes a paragraph here; with no such text none is added.
    if (stack_.size() == 1 && !paragraph_.Runs.empty()) EndParagraph();   // the document ends
    state_ = stack_.back();
    stack_.pop_back();
    fallbackLeft_ = 0;
    return !stack_.empty();
  }

  void ControlSequence() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    // A backslash before a non-letter is a one-character control symbol, with no number or
    // delimiting space to read.
    if (!IsRichTextLetter(c)) {
      ++pos_;
      if (overflow_ == 0 && !stack_.empty()) ControlSymbol(c);
      return;
    }
    std::string word;
    while (pos_ < in_.size() && IsRichTextLetter(in_[pos_])) {
      if (word.size() < kMaxWordLetters) word += in_[pos_];
      ++pos_;
    }
    const std::optional<int> number = Number();
    // One space after a control word belongs to the word; a second one is text.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    // Words in groups beyond the depth limit are still parsed, to move past them, but have no
    // effect.
    if (overflow_ == 0 && !stack_.empty()) ControlWord(word, number);
  }

  // An optional signed number, taken to 32 bits however many digits it has.
  std::optional<int> Number() {
    const size_t start = pos_;
    const bool negative = pos_ < in_.size() && in_[pos_] == '-';
    if (negative) ++pos_;
    int64_t value = 0;
    bool any = false;
    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
      // Capping at 2147483648, one above INT32_MAX, keeps the next multiplication by 10 within 64
      // bits and still lets a negative number reach INT32_MIN; the clamp at the end brings a
      // positive one down to 2147483647.
      value = std::min<int64_t>(value * 10 + (in_[pos_] - '0'), int64_t(INT32_MAX) + 1);
      any = true;
      ++pos_;
    }
    if (!any) {
      // A "-" without digits is handed back and read as text, so "\b-x" shows "-x" in bold.
      pos_ = start;
      return std::nullopt;
    }
    return static_cast<int>(std::clamp<int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX));
  }

  void ControlSymbol(char c) {
    switch (c) {
      case '\\': case '{': case '}': Character(char32_t(c)); break;
      case '~': Character(0xA0); break;
      case '_': Character(u'-'); break;
      // Sets the destination before the word that follows is read, so the whole group is skipped
      // whatever that word is.
      case '*': state_.Dest = Destination::Skip; break;
      // A backslash at a line's end acts as \par. With CR LF the CR ends the paragraph and the LF
      // is then dropped as a raw control byte.
      case '\r': case '\n': if (state_.Dest == Destination::Text) EndParagraph(); break;
      case '\'': HexByte(); break;
      default: break;   // \- (optional hyphen), \| and the rest show nothing
    }
  }

  void HexByte() {
    int value = 0;
    int digits = 0;
    // Takes at most two digits and stops at the first character that is not hexadecimal, leaving
    // it to be read as text.
    for (; digits < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0; ++digits) value = value * 16 + HexValue(in_[pos_++]);
    if (digits > 0) CodePageByte(static_cast<unsigned char>(value));
  }

  // A byte of the text in the current font's code page.
  void CodePageByte(unsigned char b) {
    // A font with a known \fcharset decides, otherwise the document's \ansicpg. The same byte 0xE9
    // is U+00E9 in code page 1252 but a Thai tone mark in 874.
    const int codePage = state_.CodePage != 0 ? state_.CodePage : documentCodePage_;
    Character(codePage == 874 ? cp874_detail::ToUnicode(b) : LatinToUnicode(b));
  }

  void ControlWord(const std::string& word, std::optional<int> number) {
    // A switch without a number counts as on: \b and \b1 set bold, \b0 clears it.
    const int n = number.value_or(1);
    TRichCharFormat& format = state_.Format;
    // The order of these tests matters: a skipped group ignores all words, then come the words
    // that change the destination, then those of the two tables. Only what remains may touch the
    // text or its format, so \f inside the font table defines a font and elsewhere selects one.
    if (state_.Dest == Destination::Skip) return;
    if (word == "fonttbl") state_.Dest = Destination::FontTable;
    else if (word == "colortbl") StartColorTable();
    else if (IsSkippedDestination(word)) state_.Dest = Destination::Skip;
    else if (state_.Dest == Destination::FontTable) FontTableWord(word, n);
    else if (state_.Dest == Destination::ColorTable) ColorTableWord(word, n);
    else if (word == "par") EndParagraph();
    else if (word == "line") Character(u'\v');
    else if (word == "ansicpg") documentCodePage_ = CodePageOfAnsi(n);
    else if (word == "b") format.Bold = n != 0;
    else if (word == "i") format.Italic = n != 0;
    else if (word == "ul") format.Underline = n != 0;
    else if (word == "ulnone") format.Underline = false;
    else if (word == "strike") format.Strike = n != 0;
    else if (word == "protect") format.Protected = n != 0;
    else if (word == "plain") format = TRichCharFormat{};
    else if (word == "f") SelectFont(n);
    else if (word == "fs") format.SizeHalfPoints = n > 0 ? std::min(n, kMaxSizeHalfPoints) : 0;
    else if (word == "cf") format.Color = TableColor(n);
    else if (word == "highlight" || word == "cb" || word == "chcbpat") format.BackColor = TableColor(n);
    else if (ParagraphWord(word, n)) {}
    else if (word == "uc") state_.FallbackChars = std::clamp(n, 0, kMaxFallbackChars);
    else if (word == "u" && number) UnicodeCharacter(*number);
    else if (const std::optional<char16_t> named = NamedCharacter(word)) Character(*named);
  }

  // The paragraph-format words; false for any other.
  bool ParagraphWord(const std::string& word, int n) {
    // Changes the group's paragraph format, not the paragraph being collected. EndParagraph
    // applies it, so the values in force at \par shape the whole paragraph, even text read before
    // the words.
    TRichParagraph& paragraph = state_.Paragraph;
    constexpr int kMaxTwips = 31680;   // 22 inches, the widest page
    const int twips = std::clamp(n, -kMaxTwips, kMaxTwips);
    if (word == "pard") paragraph = TRichParagraph{};
    else if (word == "ql") paragraph.Alignment = TRichAlignment::Left;
    else if (word == "qc") paragraph.Alignment = TRichAlignment::Center;
    else if (word == "qr") paragraph.Alignment = TRichAlignment::Right;
    else if (word == "qj") paragraph.Alignment = TRichAlignment::Justify;
    else if (word == "li") paragraph.LeftIndent = twips;
    else if (word == "ri") paragraph.RightIndent = twips;
    else if (word == "fi") paragraph.FirstIndent = twips;
    else if (word == "sb") paragraph.SpaceBefore = std::max(twips, 0);
    else if (word == "sa") paragraph.SpaceAfter = std::max(twips, 0);
    else if (word == "tx") AddTabStop(paragraph.Tabs, std::max(twips, 0));
    else return false;
    return true;
  }

  // Keeps the stops ascending and without duplicates: 1000 added to 720, 1440 goes between them, a
  // second 720 is ignored. A full list takes no more.
  static void AddTabStop(std::vector<int>& tabs, int stop) {
    constexpr size_t kMaxTabs = 64;
    const auto at = std::lower_bound(tabs.begin(), tabs.end(), stop);
    if ((at == tabs.end() || *at != stop) && tabs.size() < kMaxTabs) tabs.insert(at, stop);
  }

  // Index 0 means the default colour even if the table has something there, and so does an index
  // beyond the table.
  TColor TableColor(int n) const { return n > 0 && size_t(n) < colors_.size() ? colors_[n] : clDefault; }

  void SelectFont(int n) {
    // An unknown font number gives an empty name and code page 0, so its bytes are read in the
    // document's code page.
    state_.Format.FontName = FontName(n);
    const auto charSet = fontCharSets_.find(n);
    state_.CodePage = charSet == fontCharSets_.end() ? 0 : CodePageOfCharSet(charSet->second);
  }

  void UnicodeCharacter(int value) {
    if (value < 0) value += 0x10000;
    fallbackLeft_ = 0;
    Character(value >= 0 && value <= 0x10FFFF ? char32_t(value) : char32_t(u'?'));
    fallbackLeft_ = state_.FallbackChars;
  }

  void Character(char32_t c) {
    // Decoded bytes, escaped symbols, named characters and \line all pass here, so each counts as
    // one fallback character. A whole \'hh is therefore one, not four.
    if (fallbackLeft_ > 0) {
      --fallbackLeft_;
      return;
    }
    switch (state_.Dest) {
      case Destination::Text: AddText(c); break;
      case Destination::FontTable:
        if (c == ';') StoreFont();
        else if (fontName_.size() < kMaxFontName && c >= 0x20) fontName_ += UnicodeToCp874(c);
        break;
      case Destination::ColorTable:
        if (c == ';') StoreColor();
        break;
      case Destination::Skip: break;
    }
  }

  // Kept in code page 874 when it has the character, else in 1252, else as "?".
  void AddText(char32_t c) {
    // Other control characters are dropped. Tab and '\v' (a line break within the paragraph) stay
    // as single characters.
    if (c < 0x20 && c != u'\t' && c != u'\v') return;
    TRichCharFormat format = state_.Format;
    int byte = cp874_detail::FromUnicode(c);
    format.CharSet = kRichThaiCharSet;
    if (byte < 0 && (byte = LatinFromUnicode(c)) >= 0) format.CharSet = kRichLatinCharSet;
    if (byte < 0) byte = '?';
    std::vector<TRichRun>& runs = paragraph_.Runs;
    // CharSet is part of the format, so a character found only in code page 1252 gets a run of its
    // own amid Thai text. Every character is stored as one byte, which lets CharCount and the
    // editing functions use byte counts as positions.
    if (runs.empty() || !(runs.back().Format == format)) runs.push_back(TRichRun{{}, format});
    runs.back().Text += static_cast<char>(byte);
  }

  void EndParagraph() {
    // The runs are set aside because assigning the paragraph format would overwrite them. state_
    // is left alone, so the next paragraph starts with the same format until \pard or another word
    // changes it.
    std::vector<TRichRun> runs = std::move(paragraph_.Runs);
    paragraph_ = state_.Paragraph;
    paragraph_.Runs = std::move(runs);
    document_.Paragraphs.push_back(std::move(paragraph_));
    paragraph_ = TRichParagraph{};
  }

  // ---- Font table ----
  void FontTableWord(const std::string& word, int n) {
    // Starts an entry: the \fcharset and the name that follow are filed under this number.
    if (word == "f") {
      fontNumber_ = n;
      fontName_.clear();
    } else if (word == "fcharset" && (fontCharSets_.size() < kMaxTableEntries || fontCharSets_.contains(fontNumber_))) {
      fontCharSets_[fontNumber_] = n;
    }
  }
  void StoreFont() {
    while (!fontName_.empty() && fontName_.front() == ' ') fontName_.erase(0, 1);
    // An empty name stores nothing, which makes it harmless to call this at both ";" and the
    // closing brace.
    if (!fontName_.empty() && (fonts_.size() < kMaxTableEntries || fonts_.contains(fontNumber_)))
      fonts_[fontNumber_] = fontName_;
    fontName_.clear();
  }
  std::string FontName(int number) const {
    const auto found = fonts_.find(number);
    return found == fonts_.end() ? std::string() : found->second;
  }

  // ---- Colour table ----
  void StartColorTable() {
    // A further colour table replaces the first, but text already read keeps its colours, which
    // are stored as values and not as indexes.
    state_.Dest = Destination::ColorTable;
    colors_.clear();
    rgb_[0] = rgb_[1] = rgb_[2] = -1;
  }
  void ColorTableWord(const std::string& word, int n) {
    const int part = word == "red" ? 0 : word == "green" ? 1 : word == "blue" ? 2 : -1;
    if (part >= 0) rgb_[part] = std::clamp(n, 0, 255);
  }
  void StoreColor() {
    // -1 marks a part not given. An entry with no part at all is the default colour; otherwise
    // missing parts are 0. Red 255 with green 128 gives 255 + 128 * 256 = 33023.
    const bool any = rgb_[0] >= 0 || rgb_[1] >= 0 || rgb_[2] >= 0;
    if (colors_.size() < kMaxTableEntries)
      colors_.push_back(any ? TColor(std::max(rgb_[0], 0) | std::max(rgb_[1], 0) << 8 | std::max(rgb_[2], 0) << 16)
                            : clDefault);
    rgb_[0] = rgb_[1] = rgb_[2] = -1;
  }

  std::string_view in_;
  size_t pos_ = 0;
  std::vector<GroupState> stack_;   // the states of the open groups' parents
  // The innermost open group's state, changed in place by the control words.
  GroupState state_;
  int overflow_ = 0;       // groups open beyond the depth limit (skipped with what they hold)
  int fallbackLeft_ = 0;   // characters still to skip after \u
  std::map<int, std::string> fonts_;
  std::map<int, int> fontCharSets_;
  // Kept outside GroupState, so \ansicpg holds for the rest of the document whichever group it
  // stands in.
  int documentCodePage_ = 874;
  int fontNumber_ = 0;
  std::string fontName_;
  std::vector<TColor> colors_;
  int rgb_[3] = {-1, -1, -1};
  TRichDocument document_;
  // Collects runs only; its paragraph format is filled in by EndParagraph.
  TRichParagraph paragraph_;
};

// ---- Writing ----

template <typename T>
int IndexIn(std::vector<T>& table, const T& value) {
  // Entries are numbered by first use. The linear search is repeated for every run that names a
  // font or colour.
  auto found = std::find(table.begin(), table.end(), value);
  if (found != table.end()) return int(found - table.begin());
  table.push_back(value);
  return int(table.size()) - 1;
}

// Bytes above 0x7F as \'hh (code page 874, the document's) or, for another CharSet, as \uN?.
void AppendEscaped(std::string& out, std::string_view text, unsigned char charSet = kRichThaiCharSet) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (c == '\t') {
      // The space ends the control word and is swallowed on reading, so it does not become text.
      out += "\\tab ";
    } else if (c == '\v') {
      out += "\\line ";
    } else if (b >= 0x80 && charSet != kRichThaiCharSet) {
      out += "\\u" + std::to_string(int(LatinToUnicode(b))) + '?';
    } else if (b >= 0x80) {
      out += "\\'";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else if (b >= 0x20) {
      out += c;
    }
  }
}

}  // namespace

std::u16string RichTextToUnicode(std::string_view Text, unsigned char CharSet) {
  std::u16string wide(Text.size(), u' ');
  for (size_t i = 0; i < Text.size(); ++i) {
    const auto b = static_cast<unsigned char>(Text[i]);
    // One byte gives one UTF-16 unit, so an index into the result is also an index into Text. '\v'
    // is passed through.
    wide[i] = CharSet == kRichThaiCharSet ? cp874_detail::ToUnicode(b) : LatinToUnicode(b);
  }
  return wide;
}

std::string TRichParagraph::PlainText() const {
  std::string text;
  for (const TRichRun& run : Runs) {
    for (const char c : run.Text) {
      if (c == '\v') text += "\r\n";
      else if (run.Format.CharSet == kRichThaiCharSet || static_cast<unsigned char>(c) < 0x80) text += c;
      else text += UnicodeToCp874(LatinToUnicode(static_cast<unsigned char>(c)));
    }
  }
  return text;
}

std::string TRichDocument::PlainText() const {
  std::string text;
  for (size_t i = 0; i < Paragraphs.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += Paragraphs[i].PlainText();
  }
  return text;
}

std::string TRichDocument::PlainTextUtf8() const {
  std::u16string wide;
  for (size_t i = 0; i < Paragraphs.size(); ++i) {
    if (i > 0) wide += u"\r\n";
    for (const TRichRun& run : Paragraphs[i].Runs) {
      for (const char16_t u : RichTextToUnicode(run.Text, run.Format.CharSet)) {
        if (u == u'\v') wide += u"\r\n";   // a line break inside the paragraph
        else wide += u;
      }
    }
  }
  return Utf16ToUtf8(wide);
}

std::string TRichDocument::CharText() const {
  std::string text;
  for (size_t i = 0; i < Paragraphs.size(); ++i) {
    // A paragraph break is one character here, not CR LF, so an index into this string is a
    // character position as CharCount counts them. The bytes stay in their runs' own code pages.
    if (i > 0) text += '\r';
    for (const TRichRun& run : Paragraphs[i].Runs) text += run.Text;
  }
  return text;
}

int TRichDocument::CharCount() const {
  int count = 0;
  for (const TRichParagraph& paragraph : Paragraphs)
    for (const TRichRun& run : paragraph.Runs) count += int(run.Text.size());
  // Breaks stand between paragraphs: "abc" and "de" make 5 + 1 = 6. The test for an empty document
  // keeps the result from being -1.
  return Paragraphs.empty() ? 0 : count + int(Paragraphs.size()) - 1;
}

// ---- Editing ----

namespace {

// A document one character at a time, for edits that cut runs and paragraphs anywhere.
struct FlatChar {
  char Ch;
  TRichCharFormat Format;
};
struct FlatParagraph {
  std::vector<FlatChar> Chars;
  TRichParagraph Shape;   // the paragraph's format, no runs
};

// The edits below flatten the document, change the character lists and rebuild it, so each one
// costs the whole text however small the change.
std::vector<FlatParagraph> Flatten(const TRichDocument& Document) {
  std::vector<FlatParagraph> flat;
  for (const TRichParagraph& paragraph : Document.Paragraphs) {
    FlatParagraph& out = flat.emplace_back();
    out.Shape = paragraph;
    out.Shape.Runs.clear();
    for (const TRichRun& run : paragraph.Runs)
      for (char ch : run.Text) out.Chars.push_back(FlatChar{ch, run.Format});
  }
  // Locate reads the first paragraph unconditionally, so there must be one even for an empty
  // document.
  if (flat.empty()) flat.emplace_back();
  return flat;
}

TRichDocument Rebuild(const std::vector<FlatParagraph>& Flat) {
  TRichDocument document;
  for (const FlatParagraph& paragraph : Flat) {
    TRichParagraph& out = document.Paragraphs.emplace_back(paragraph.Shape);
    for (const FlatChar& ch : paragraph.Chars) {
      // Neighbours of equal format join into one run, so edits do not leave the text split at old
      // cut points.
      if (out.Runs.empty() || !(out.Runs.back().Format == ch.Format)) out.Runs.push_back(TRichRun{"", ch.Format});
      out.Runs.back().Text += ch.Ch;
    }
  }
  return document;
}

void Locate(const std::vector<FlatParagraph>& Flat, int Position, size_t& Paragraph, size_t& Offset) {
  Paragraph = 0;
  // A position at a paragraph's end stays in that paragraph; the next begins one further, after
  // the break. With "abc" and "de", position 3 is paragraph 0 offset 3, and 4 is paragraph 1
  // offset 0.
  while (Paragraph + 1 < Flat.size() && Position > int(Flat[Paragraph].Chars.size())) {
    Position -= int(Flat[Paragraph].Chars.size()) + 1;
    ++Paragraph;
  }
  Offset = size_t(std::clamp(Position, 0, int(Flat[Paragraph].Chars.size())));
}

}  // namespace

void LocateRichText(const TRichDocument& Document, int Position, int& Paragraph, int& Offset) {
  size_t paragraph = 0, offset = 0;
  // For a document without paragraphs this answers paragraph 0, which does not exist there, so
  // callers must check the index before using it.
  Locate(Flatten(Document), std::clamp(Position, 0, Document.CharCount()), paragraph, offset);
  Paragraph = int(paragraph);
  Offset = int(offset);
}

TRichCharFormat RichFormatAt(const TRichDocument& Document, int Position) {
  // Walks the runs (no copy of the text): the paragraph holding Position, then its run.
  int start = 0;
  for (size_t p = 0; p < Document.Paragraphs.size(); ++p) {
    const TRichParagraph& paragraph = Document.Paragraphs[p];
    int length = 0;
    for (const TRichRun& run : paragraph.Runs) length += int(run.Text.size());
    // Uses the same boundary rule as Locate, so both place a position in the same paragraph.
    if (Position > start + length && p + 1 < Document.Paragraphs.size()) {
      start += length + 1;
      continue;
    }
    int offset = std::max(Position - start, 0);
    for (const TRichRun& run : paragraph.Runs) {
      if (offset < int(run.Text.size())) return run.Format;
      offset -= int(run.Text.size());
    }
    // Reached at the paragraph's end or, in the last paragraph, beyond it: the last character's
    // format applies.
    return paragraph.Runs.empty() ? TRichCharFormat{} : paragraph.Runs.back().Format;
  }
  return TRichCharFormat{};
}

bool IsRichTextProtected(const TRichDocument& Document, int From, int To) {
  int position = 0;
  for (const TRichParagraph& paragraph : Document.Paragraphs) {
    for (const TRichRun& run : paragraph.Runs) {
      const int end = position + int(run.Text.size());
      // Both ranges exclude their end. For an empty range this is true only strictly inside a run:
      // with protected characters 2 to 4, inserting at 3 is protected, at 2 or 5 it is not.
      if (run.Format.Protected && From < end && To > position) return true;
      position = end;
    }
    // Steps over the paragraph break, which is itself never protected.
    ++position;
  }
  return false;
}

void InsertRichText(TRichDocument& Document, int Position, std::string_view Text) {
  std::vector<FlatParagraph> flat = Flatten(Document);
  size_t paragraph = 0, offset = 0;
  Locate(flat, std::clamp(Position, 0, Document.CharCount()), paragraph, offset);
  const std::vector<FlatChar>& chars = flat[paragraph].Chars;
  // New text continues the character before it. At a paragraph's start it takes the first
  // character's format, and in an empty paragraph the default one.
  const TRichCharFormat format = offset > 0 ? chars[offset - 1].Format
                                 : !chars.empty() ? chars.front().Format
                                                  : TRichCharFormat{};
  InsertRichText(Document, Position, Text, format);
}

void InsertRichText(TRichDocument& Document, int Position, std::string_view Text, const TRichCharFormat& Format) {
  std::vector<FlatParagraph> flat = Flatten(Document);
  size_t paragraph = 0, offset = 0;
  Locate(flat, std::clamp(Position, 0, Document.CharCount()), paragraph, offset);
  TRichCharFormat format = Format;
  format.CharSet = kRichThaiCharSet;   // Text is code page 874
  for (char ch : Text) {
    // LF is ignored and CR makes the break, so CR LF gives one paragraph and a lone LF none.
    if (ch == '\n') continue;
    // Taken anew for every character, because inserting a paragraph into flat can move its
    // elements and leave an older reference dangling.
    FlatParagraph& current = flat[paragraph];
    if (ch == '\r') {
      // Splits the paragraph at the insertion point, both halves keeping its format. Inserting
      // "X", CR LF, "Y" at 1 in "ab" gives "aX" and "Yb".
      FlatParagraph rest;
      rest.Shape = current.Shape;
      rest.Chars.assign(current.Chars.begin() + std::ptrdiff_t(offset), current.Chars.end());
      current.Chars.resize(offset);
      flat.insert(flat.begin() + std::ptrdiff_t(++paragraph), std::move(rest));
      offset = 0;
      continue;
    }
    current.Chars.insert(current.Chars.begin() + std::ptrdiff_t(offset++), FlatChar{ch, format});
  }
  Document = Rebuild(flat);
}

void DeleteRichText(TRichDocument& Document, int From, int To) {
  const int count = Document.CharCount();
  From = std::clamp(From, 0, count);
  To = std::clamp(To, 0, count);
  // From and To are clamped first, so an empty, reversed or wholly outside range leaves the
  // document untouched.
  if (From >= To) return;
  std::vector<FlatParagraph> flat = Flatten(Document);
  size_t firstParagraph = 0, firstOffset = 0, lastParagraph = 0, lastOffset = 0;
  Locate(flat, From, firstParagraph, firstOffset);
  Locate(flat, To, lastParagraph, lastOffset);
  FlatParagraph& first = flat[firstParagraph];
  // Joins the first paragraph's head to the last one's tail, under the first one's paragraph
  // format. Deleting [2, 5) from "abc" and "def" keeps "ab" and "ef" as "abef". The list is built
  // apart because both ends may lie in the same paragraph.
  std::vector<FlatChar> kept(first.Chars.begin(), first.Chars.begin() + std::ptrdiff_t(firstOffset));
  const std::vector<FlatChar>& last = flat[lastParagraph].Chars;
  kept.insert(kept.end(), last.begin() + std::ptrdiff_t(lastOffset), last.end());
  first.Chars = std::move(kept);
  // Removes the paragraphs after the first up to and including the last; the range is empty when
  // both are the same.
  flat.erase(flat.begin() + std::ptrdiff_t(firstParagraph) + 1, flat.begin() + std::ptrdiff_t(lastParagraph) + 1);
  Document = Rebuild(flat);
}

bool IsRichText(std::string_view Text) {
  // Only leading spaces are passed over; a tab or line break before the brace makes the text
  // plain.
  const size_t start = Text.find_first_not_of(' ');
  return start != std::string_view::npos && Text.substr(start).starts_with("{\\");
}

// Text with no opening brace gives a document without paragraphs.
TRichDocument ReadRichText(std::string_view Rtf) { return RichTextReader(Rtf).Read(); }

std::string WriteRichText(const TRichDocument& Document) {
  // The body is written first, since that is what fills the two tables; they are then put out
  // ahead of it.
  std::vector<std::string> fonts;
  std::vector<TColor> colors;
  std::string body;
  for (size_t p = 0; p < Document.Paragraphs.size(); ++p) {
    const TRichParagraph& paragraph = Document.Paragraphs[p];
    // Indexed by the enumerator's number, so the order must match TRichAlignment.
    static constexpr const char* kAlignment[] = {"", "\\qc", "\\qr", "\\qj"};
    body += "\\pard";
    body += kAlignment[int(paragraph.Alignment)];
    const std::pair<const char*, int> lengths[] = {{"\\li", paragraph.LeftIndent},   {"\\ri", paragraph.RightIndent},
                                                   {"\\fi", paragraph.FirstIndent},  {"\\sb", paragraph.SpaceBefore},
                                                   {"\\sa", paragraph.SpaceAfter}};
    for (const auto& [word, twips] : lengths)
      if (twips != 0) body += word + std::to_string(twips);
    for (const int stop : paragraph.Tabs) body += "\\tx" + std::to_string(stop);
    for (const TRichRun& run : paragraph.Runs) {
      const TRichCharFormat& f = run.Format;
      // Each run starts from the plain format, so only what differs from it is written and nothing
      // carries over from the run before.
      body += "\\plain";
      if (!f.FontName.empty()) body += "\\f" + std::to_string(IndexIn(fonts, f.FontName));
      if (f.SizeHalfPoints > 0) body += "\\fs" + std::to_string(f.SizeHalfPoints);
      if (f.Bold) body += "\\b";
      if (f.Italic) body += "\\i";
      if (f.Underline) body += "\\ul";
      if (f.Strike) body += "\\strike";
      if (f.Protected) body += "\\protect";
      // Numbered from 1, because entry 0 of the written table is the empty one that stands for the
      // default colour.
      if (f.Color != clDefault) body += "\\cf" + std::to_string(IndexIn(colors, f.Color) + 1);
      if (f.BackColor != clDefault) body += "\\highlight" + std::to_string(IndexIn(colors, f.BackColor) + 1);
      // Ends the last control word, so that a run's text starting with a digit does not join its
      // number.
      body += ' ';
      AppendEscaped(body, run.Text, f.CharSet);
    }
    // The closing brace ends a last paragraph that has text. An empty one needs its own \par, as
    // the reader drops a paragraph without runs at the end.
    if (p + 1 < Document.Paragraphs.size() || paragraph.Runs.empty()) body += "\\par\r\n";
  }
  // Declares the code page in which AppendEscaped writes its \'hh bytes; the fonts carry no
  // \fcharset that would override it.
  std::string out = "{\\rtf1\\ansi\\ansicpg874";
  if (!fonts.empty()) {
    out += "{\\fonttbl";
    for (size_t i = 0; i < fonts.size(); ++i) {
      out += "{\\f" + std::to_string(i) + "\\fnil ";
      AppendEscaped(out, fonts[i]);
      out += ";}";
    }
    out += '}';
  }
  if (!colors.empty()) {
    out += "{\\colortbl ;";
    for (const TColor color : colors) {
      const COLORREF rgb = ColorToRGB(color);
      out += "\\red" + std::to_string(rgb & 0xFF) + "\\green" + std::to_string((rgb >> 8) & 0xFF) + "\\blue" +
             std::to_string((rgb >> 16) & 0xFF) + ';';
    }
    out += '}';
  }
  out += "\r\n";
  return out + body + "}\r\n";
}
