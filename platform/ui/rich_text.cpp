// Rich text: the RTF reader and writer (see rich_text.h).
#include "platform/ui/rich_text.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

#include "platform/core/cp874.h"

namespace {

constexpr size_t kMaxTableEntries = 1024;
constexpr size_t kMaxFontName = 255;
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

enum class Destination { Text, FontTable, ColorTable, Skip };

// What a group carries and restores when it closes.
struct GroupState {
  TRichCharFormat Format;
  TRichAlignment Alignment = TRichAlignment::Left;
  int FallbackChars = 1;   // \uc
  Destination Dest = Destination::Text;
};

// Destinations whose groups hold no document text.
bool IsSkippedDestination(std::string_view word) {
  // The reader sets Skip on the group at such a word. Groups opened inside it copy that state, so
  // the content is dropped down to the closing brace.
  static constexpr std::string_view kSkipped[] = {
      "stylesheet", "info",     "pict",        "object",    "header",   "headerl",  "headerr",     "headerf",
      "footer",     "footerl",  "footerr",     "footerf",   "footnote", "fldinst",  "listtable",   "listoverridetable",
      "revtbl",     "rsidtbl",  "generator",   "themedata", "colorschememapping",  "latentstyles", "datastore",
      "xmlnstbl",   "filetbl",  "pntext",      "pntxta",    "pntxtb",   "private",  "nonshppict",  "shppict",
      "annotation", "comment",  "title",       "author",    "operator", "keywords", "subject",     "doccomm",
      "company"};
  return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
}

// Code page 874 bytes the named characters stand for.
std::optional<char> NamedCharacter(std::string_view word) {
  static constexpr std::pair<std::string_view, unsigned char> kNamed[] = {
      {"tab", '\t'},      {"emdash", 0x97},   {"endash", 0x96},    {"bullet", 0x95},
      {"lquote", 0x91},   {"rquote", 0x92},   {"ldblquote", 0x93}, {"rdblquote", 0x94}};
  for (const auto& [name, byte] : kNamed)
    if (name == word) return static_cast<char>(byte);
  return std::nullopt;
}

class RichTextReader {
 public:
  explicit RichTextReader(std::string_view Rtf) : in_(Rtf) {}

  // Walks the input once; text and control words count just inside a group. Line breaks in the
  // source are below 0x20 and so are not text. For "{\rtf1 a\par b}" the \par ends paragraph "a"
  // and the closing brace ends "b".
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
        if (c == '\t') Character('\t');
        else if (static_cast<unsigned char>(c) >= 0x20) Character(c);
      }
    }
    if (!paragraph_.Runs.empty()) EndParagraph();
    return std::move(document_);
  }

 private:
  void OpenGroup() {
    // Past the depth limit groups are just counted, so that closing braces still pair with their
    // opening ones. Two groups opened beyond it raise overflow_ to 2, and two closings bring it
    // back to 0 with state_ untouched.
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
    // Catches a font name that has no closing semicolon; after a semicolon fontName_ is already
    // empty and this stores nothing.
    if (state_.Dest == Destination::FontTable) StoreFont();
    // Has to come before state_ is restored, since EndParagraph takes the alignment from the group
    // that is closing. Without runs there is nothing to end, so a final \par adds no extra empty
    // paragraph.
    if (stack_.size() == 1 && !paragraph_.Runs.empty()) EndParagraph();   // the document ends
    state_ = stack_.back();
    stack_.pop_back();
    fallbackLeft_ = 0;
    return !stack_.empty();
  }

  void ControlSequence() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!IsRichTextLetter(c)) {
      // The symbol is consumed even where its meaning is ignored, so an escaped brace is not
      // counted as a group's brace.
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
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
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
      // Held at one above INT32_MAX, so the product cannot overflow 64 bits and -2147483648 can
      // still be reached. 99999999999 ends as 2147483647.
      value = std::min<int64_t>(value * 10 + (in_[pos_] - '0'), int64_t(INT32_MAX) + 1);
      any = true;
      ++pos_;
    }
    if (!any) {
      // A minus sign without digits is given back, so in "\b-x" the text is "-x".
      pos_ = start;
      return std::nullopt;
    }
    return static_cast<int>(std::clamp<int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX));
  }

  void ControlSymbol(char c) {
    switch (c) {
      case '\\': case '{': case '}': Character(c); break;
      case '~': Character(static_cast<char>(0xA0)); break;
      case '_': Character('-'); break;
      case '*': state_.Dest = Destination::Skip; break;
      // A backslash before a line end works as \par. With CR LF the CR ends the paragraph and the
      // LF, which is no longer escaped, is ignored by Read.
      case '\r': case '\n': if (state_.Dest == Destination::Text) EndParagraph(); break;
      case '\'': HexByte(); break;
      default: break;   // \- (optional hyphen), \| and the rest show nothing
    }
  }

  void HexByte() {
    int value = 0;
    int digits = 0;
    for (; digits < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0; ++digits) value = value * 16 + HexValue(in_[pos_++]);
    if (digits > 0) Character(static_cast<char>(value));
  }

  void ControlWord(const std::string& word, std::optional<int> number) {
    // A word without a number counts as 1, so \b switches bold on and \b0 switches it off.
    const int n = number.value_or(1);
    TRichCharFormat& format = state_.Format;
    // Tested first, because a font or colour table word inside a skipped group would otherwise
    // make the group active again.
    if (state_.Dest == Destination::Skip) return;
    // The order matters: words that set a destination come first, then a table claims what stands
    // inside it, and text formatting gets the rest. So \f2 numbers an entry inside the font table
    // but picks that font in the text. Fonts and colours are looked up at once, so their table
    // must come before their use; an unknown number gives an empty name or clDefault.
    if (word == "fonttbl") state_.Dest = Destination::FontTable;
    else if (word == "colortbl") StartColorTable();
    else if (IsSkippedDestination(word)) state_.Dest = Destination::Skip;
    else if (state_.Dest == Destination::FontTable) FontTableWord(word, n);
    else if (state_.Dest == Destination::ColorTable) ColorTableWord(word, n);
    else if (word == "par" || word == "line") EndParagraph();
    else if (word == "b") format.Bold = n != 0;
    else if (word == "i") format.Italic = n != 0;
    else if (word == "ul") format.Underline = n != 0;
    else if (word == "ulnone") format.Underline = false;
    else if (word == "plain") format = TRichCharFormat{};
    else if (word == "f") format.FontName = FontName(n);
    else if (word == "fs") format.SizeHalfPoints = n > 0 ? std::min(n, kMaxSizeHalfPoints) : 0;
    else if (word == "cf") format.Color = n > 0 && size_t(n) < colors_.size() ? colors_[n] : clDefault;
    else if (word == "pard") state_.Alignment = TRichAlignment::Left;
    else if (word == "ql") state_.Alignment = TRichAlignment::Left;
    else if (word == "qc") state_.Alignment = TRichAlignment::Center;
    else if (word == "qr") state_.Alignment = TRichAlignment::Right;
    else if (word == "qj") state_.Alignment = TRichAlignment::Justify;
    else if (word == "uc") state_.FallbackChars = std::clamp(n, 0, kMaxFallbackChars);
    else if (word == "u" && number) UnicodeCharacter(*number);
    else if (const std::optional<char> named = NamedCharacter(word)) Character(*named);
  }

  void UnicodeCharacter(int value) {
    // RTF may write the value as a signed 16-bit number, so a negative one is wrapped: -3913
    // becomes 61623.
    if (value < 0) value += 0x10000;
    fallbackLeft_ = 0;
    Character(value >= 0 && value <= 0x10FFFF ? UnicodeToCp874(char32_t(value)) : '?');
    fallbackLeft_ = state_.FallbackChars;
  }

  void Character(char c) {
    // Raw, escaped, hex and named characters come through here, so each uses up one fallback
    // place; a formatting word such as \b does not.
    if (fallbackLeft_ > 0) {
      --fallbackLeft_;
      return;
    }
    switch (state_.Dest) {
      case Destination::Text: AddText(c); break;
      case Destination::FontTable:
        if (c == ';') StoreFont();
        else if (fontName_.size() < kMaxFontName && static_cast<unsigned char>(c) >= 0x20) fontName_ += c;
        break;
      case Destination::ColorTable:
        if (c == ';') StoreColor();
        break;
      case Destination::Skip: break;
    }
  }

  void AddText(char c) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return;
    std::vector<TRichRun>& runs = paragraph_.Runs;
    // A format change alone makes no run. The run starts with the first character in the new
    // format, so switching bold on and off with no text between leaves no trace.
    if (runs.empty() || !(runs.back().Format == state_.Format)) runs.push_back(TRichRun{{}, state_.Format});
    runs.back().Text += c;
  }

  void EndParagraph() {
    // The alignment in force at the paragraph's end counts, so \qc just before \par centres the
    // text already read.
    paragraph_.Alignment = state_.Alignment;
    document_.Paragraphs.push_back(std::move(paragraph_));
    paragraph_ = TRichParagraph{};
  }

  // ---- Font table ----
  void FontTableWord(const std::string& word, int n) {
    if (word == "f") {
      fontNumber_ = n;
      fontName_.clear();
    }
  }
  void StoreFont() {
    while (!fontName_.empty() && fontName_.front() == ' ') fontName_.erase(0, 1);
    // When the table is full, new numbers are refused, but a known one may still be given another
    // name.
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
    state_.Dest = Destination::ColorTable;
    colors_.clear();
    rgb_[0] = rgb_[1] = rgb_[2] = -1;
  }
  void ColorTableWord(const std::string& word, int n) {
    const int part = word == "red" ? 0 : word == "green" ? 1 : word == "blue" ? 2 : -1;
    if (part >= 0) rgb_[part] = std::clamp(n, 0, 255);
  }
  void StoreColor() {
    // A component of -1 was not given. An entry with none, such as an empty first one, means the
    // default colour; once one is given, the missing ones count as 0. \red1\green2\blue3 gives
    // 0x030201.
    const bool any = rgb_[0] >= 0 || rgb_[1] >= 0 || rgb_[2] >= 0;
    if (colors_.size() < kMaxTableEntries)
      colors_.push_back(any ? TColor(std::max(rgb_[0], 0) | std::max(rgb_[1], 0) << 8 | std::max(rgb_[2], 0) << 16)
                            : clDefault);
    rgb_[0] = rgb_[1] = rgb_[2] = -1;
  }

  std::string_view in_;
  size_t pos_ = 0;
  std::vector<GroupState> stack_;   // the states of the open groups' parents
  GroupState state_;
  int overflow_ = 0;       // groups open beyond the depth limit (skipped with what they hold)
  int fallbackLeft_ = 0;   // characters still to skip after \u
  std::map<int, std::string> fonts_;
  int fontNumber_ = 0;
  std::string fontName_;
  std::vector<TColor> colors_;
  int rgb_[3] = {-1, -1, -1};
  TRichDocument document_;
  TRichParagraph paragraph_;
};

// ---- Writing ----

template <typename T>
int IndexIn(std::vector<T>& table, const T& value) {
  auto found = std::find(table.begin(), table.end(), value);
  if (found != table.end()) return int(found - table.begin());
  table.push_back(value);
  return int(table.size()) - 1;
}

void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (c == '\t') {
      out += "\\tab ";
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

std::string TRichParagraph::PlainText() const {
  std::string text;
  for (const TRichRun& run : Runs) text += run.Text;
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

int TRichDocument::CharCount() const {
  int count = 0;
  for (const TRichParagraph& paragraph : Paragraphs)
    for (const TRichRun& run : paragraph.Runs) count += int(run.Text.size());
  // A break counts as one character here but is two bytes in PlainText: "ab" and "c" count 4
  // against 5. A document without paragraphs is tested apart, as the sum would give -1.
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
  TRichAlignment Alignment = TRichAlignment::Left;
};

std::vector<FlatParagraph> Flatten(const TRichDocument& Document) {
  std::vector<FlatParagraph> flat;
  for (const TRichParagraph& paragraph : Document.Paragraphs) {
    FlatParagraph& out = flat.emplace_back();
    out.Alignment = paragraph.Alignment;
    for (const TRichRun& run : paragraph.Runs)
      for (char ch : run.Text) out.Chars.push_back(FlatChar{ch, run.Format});
  }
  // Guarantees one paragraph, so Locate can index the result without a test. A document without
  // paragraphs therefore leaves InsertRichText with at least one.
  if (flat.empty()) flat.emplace_back();
  return flat;
}

TRichDocument Rebuild(const std::vector<FlatParagraph>& Flat) {
  TRichDocument document;
  for (const FlatParagraph& paragraph : Flat) {
    TRichParagraph& out = document.Paragraphs.emplace_back();
    out.Alignment = paragraph.Alignment;
    for (const FlatChar& ch : paragraph.Chars) {
      if (out.Runs.empty() || !(out.Runs.back().Format == ch.Format)) out.Runs.push_back(TRichRun{"", ch.Format});
      out.Runs.back().Text += ch.Ch;
    }
  }
  return document;
}

void Locate(const std::vector<FlatParagraph>& Flat, int Position, size_t& Paragraph, size_t& Offset) {
  Paragraph = 0;
  // A position equal to the paragraph's length stays there, before the break; one more is the
  // start of the next. With "ab" and "cd", 2 gives paragraph 0 offset 2, and 3 gives paragraph 1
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
  Locate(Flatten(Document), std::clamp(Position, 0, Document.CharCount()), paragraph, offset);
  Paragraph = int(paragraph);
  Offset = int(offset);
}

void InsertRichText(TRichDocument& Document, int Position, std::string_view Text) {
  std::vector<FlatParagraph> flat = Flatten(Document);
  size_t paragraph = 0, offset = 0;
  Locate(flat, std::clamp(Position, 0, Document.CharCount()), paragraph, offset);
  const std::vector<FlatChar>& chars = flat[paragraph].Chars;
  // Copied before the loop, since chars refers to a vector that the insertions below may move. At
  // a paragraph's start the first character's format is taken, and an empty paragraph gives the
  // default one.
  const TRichCharFormat format = offset > 0 ? chars[offset - 1].Format
                                 : !chars.empty() ? chars.front().Format
                                                  : TRichCharFormat{};
  for (char ch : Text) {
    if (ch == '\n') continue;
    FlatParagraph& current = flat[paragraph];
    if (ch == '\r') {
      // Splits the paragraph: with the offset at 2 in "abcd", "cd" moves to a new paragraph of the
      // same alignment and the insertion point goes to its start. The tail is copied and cut off
      // before flat grows, because growing it invalidates current.
      FlatParagraph rest;
      rest.Alignment = current.Alignment;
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
  if (From >= To) return;
  std::vector<FlatParagraph> flat = Flatten(Document);
  size_t firstParagraph = 0, firstOffset = 0, lastParagraph = 0, lastOffset = 0;
  Locate(flat, From, firstParagraph, firstOffset);
  Locate(flat, To, lastParagraph, lastOffset);
  FlatParagraph& first = flat[firstParagraph];
  // Joins the head of the first paragraph to the tail of the last. Deleting 2 to 9 from "abc",
  // "def" and "ghi" keeps "ab" and "hi", giving "abhi" with the first paragraph's alignment. The
  // result is built separately, since first and last may be the same paragraph.
  std::vector<FlatChar> kept(first.Chars.begin(), first.Chars.begin() + std::ptrdiff_t(firstOffset));
  const std::vector<FlatChar>& last = flat[lastParagraph].Chars;
  kept.insert(kept.end(), last.begin() + std::ptrdiff_t(lastOffset), last.end());
  first.Chars = std::move(kept);
  flat.erase(flat.begin() + std::ptrdiff_t(firstParagraph) + 1, flat.begin() + std::ptrdiff_t(lastParagraph) + 1);
  Document = Rebuild(flat);
}

bool IsRichText(std::string_view Text) {
  const size_t start = Text.find_first_not_of(' ');
  // The npos test comes first, because substr would throw on that position for empty or blank
  // text.
  return start != std::string_view::npos && Text.substr(start).starts_with("{\\");
}

TRichDocument ReadRichText(std::string_view Rtf) { return RichTextReader(Rtf).Read(); }

std::string WriteRichText(const TRichDocument& Document) {
  // Fonts and colours gather here while the body is written. The body is therefore built first,
  // although the tables precede it in the output, where the reader needs them before their use.
  std::vector<std::string> fonts;
  std::vector<TColor> colors;
  std::string body;
  for (size_t p = 0; p < Document.Paragraphs.size(); ++p) {
    const TRichParagraph& paragraph = Document.Paragraphs[p];
    // Indexed by the alignment's numeric value, so the entries must keep the order of
    // TRichAlignment. The first is empty because \pard alone already means left.
    static constexpr const char* kAlignment[] = {"", "\\qc", "\\qr", "\\qj"};
    body += "\\pard";
    body += kAlignment[int(paragraph.Alignment)];
    for (const TRichRun& run : paragraph.Runs) {
      const TRichCharFormat& f = run.Format;
      body += "\\plain";
      if (!f.FontName.empty()) body += "\\f" + std::to_string(IndexIn(fonts, f.FontName));
      if (f.SizeHalfPoints > 0) body += "\\fs" + std::to_string(f.SizeHalfPoints);
      if (f.Bold) body += "\\b";
      if (f.Italic) body += "\\i";
      if (f.Underline) body += "\\ul";
      // Numbered from 1, because entry 0 of the table written below is the empty one that reads
      // back as the default colour.
      if (f.Color != clDefault) body += "\\cf" + std::to_string(IndexIn(colors, f.Color) + 1);
      // Ends the last control word; without the space a run "5" after \b would be read as \b5.
      body += ' ';
      AppendEscaped(body, run.Text);
    }
    // An empty last paragraph needs its own \par, as the reader makes none for it at the closing
    // brace.
    if (p + 1 < Document.Paragraphs.size() || paragraph.Runs.empty()) body += "\\par\r\n";
  }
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
