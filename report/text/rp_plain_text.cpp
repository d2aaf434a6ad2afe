#include "report/text/rp_plain_text.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/classes/lists/string_list.h"
#include "platform/core/numbers/float_math.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/text/number_text.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/gdi/text/text_state.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/window_classes/edit/edit_units.h"
#include "report/text/rp_measuring_canvas.h"
#include "report/core/types/rp_units.h"
#include "report/core/types/rp_word_break_mark.h"

namespace {

constexpr Integer kPlainTextHorizontal = 0;
constexpr Integer kPlainTextVertical = 1;

bool IsLineBreakToken(std::string_view Token) { return Token == TrpTextMarkups::LineBreak(); }

// A tab is a token of its own (the parser ends words at it): no other token holds one.
bool IsTabToken(std::string_view Token) { return Token == TrpTextMarkups::Tab(); }

bool IsSpaceByte(char C) { return C == ' '; }

// The bytes that end a word (the end-of-paragraph marker's "$" is told by the byte after it).
bool IsWordEnd(char C) {
  return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\0' || C == kWordBreakMark;
}

// Code page 874's Thai letters, vowels, marks and digits.
bool IsThaiByte(char C) { return static_cast<unsigned char>(C) >= 0xA1; }

// Whether Text[At] is a blank that joins a currency sign to its amount ("฿ 1,500.00",
// gdi::JoinsCurrencySign): it ends no word, so no line ends with the sign alone.
bool JoinsCurrencySign(std::string_view Text, std::size_t At) {
  if (At == 0 || At >= Text.size() || Text[At] != ' ' ||
      !gdi::IsCurrencySign(Cp874ToUnicode(static_cast<unsigned char>(Text[At - 1]))))
    return false;
  constexpr std::size_t kReach = 8;   // the sign, the blank, the marks before a number, a digit
  return gdi::JoinsCurrencySign(Cp874ToUtf16(Text.substr(At - 1, kReach)), 1);
}

// Whether a word ends at Text[At].
bool EndsWord(std::string_view Text, std::size_t At) { return IsWordEnd(Text[At]) && !JoinsCurrencySign(Text, At); }

// The no-break space: it joins the words beside it while they fit a line.
constexpr char kNoBreakSpace = '\xA0';

}  // namespace

// --- parser --------------------------------------------------------------------------------------

void TrpPlainTextParser::SetText(std::string_view Text) {
  text_ = Text;
  length_ = static_cast<int>(text_.size());
  position_ = 0;
  atEnd_ = false;
  windowStart_ = windowEnd_ = 0;
  windowCut_ = false;
  breaks_.clear();
}

bool TrpPlainTextParser::ThaiWordBoundary(std::size_t Start, std::size_t Index) {
  // A window is analysed from a word's start and kept while words start well inside it, so that a
  // word near its end is analysed again with what follows it.
  const bool inside = Start >= windowStart_ && Start < windowEnd_;
  if (!inside || (windowCut_ && Start + kBreakWindow / 4 >= windowEnd_)) {
    std::size_t end = Start;
    bool thai = false;
    while (end < text_.size() && end - Start < kBreakWindow && !EndsWord(text_, end))
      thai |= IsThaiByte(text_[end++]);
    windowStart_ = Start;
    windowEnd_ = std::max(end, Start + 1);
    windowCut_ = end < text_.size() && !EndsWord(text_, end);
    if (thai) breaks_ = edit::LineBreaks(text_.substr(Start, end - Start));
    else breaks_.clear();
  }
  const std::size_t at = Index - windowStart_;
  return Index < windowEnd_ && at < breaks_.size() && breaks_[at];
}

void TrpPlainTextParser::SetPosition(int P) {
  position_ = P;
  atEnd_ = length_ < P;
}

std::string_view TrpPlainTextParser::NextToken() {
  // A word is the run of bytes read, a view of the text: a word of megabytes is not copied.
  std::size_t start = std::min(static_cast<std::size_t>(std::max(position_, 0)), text_.size());
  std::size_t length = 0;
  const auto token = [&] { return text_.substr(start, length); };
  while (!atEnd_) {
    ++position_;
    if (position_ > length_) {
      atEnd_ = true;
      break;
    }
    const char c = text_[static_cast<std::size_t>(position_ - 1)];
    const bool hasNext = position_ < length_;
    const char next = hasNext ? text_[static_cast<std::size_t>(position_)] : '\0';
    if (c == '\0') {
      atEnd_ = true;
      break;
    }
    // A word-break mark ends a word and is no token: it shows as nothing.
    if (c == kWordBreakMark) {
      if (length > 0) {
        --position_;
        return token();
      }
      ++start;
      continue;
    }
    const bool paragraphEnd = c == '$' && hasNext && static_cast<unsigned char>(next) == 0xB6;
    // A Thai word, or a Latin word or number right after Thai (and Thai right after one).
    const bool thaiWordStart = length > 0 && ThaiWordBoundary(start, static_cast<std::size_t>(position_ - 1));
    if (thaiWordStart) {
      --position_;   // the next Thai word starts the next token
      return token();
    }
    if (c == ' ' && JoinsCurrencySign(text_, static_cast<std::size_t>(position_ - 1))) {
      ++length;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || paragraphEnd) {
      if (length > 0) {
        --position_;  // the separator starts the next token
        return token();
      }
      if (c == ' ' || c == '\t') return text_.substr(start, 1);
      if ((c == '\r' && next == '\n' && hasNext) || paragraphEnd) ++position_;
      return TrpTextMarkups::LineBreak();
    }
    ++length;
  }
  return token();
}

// --- wrapper -------------------------------------------------------------------------------------

TrpTextWrapper::TrpTextWrapper() : lines_(std::make_unique<TStringList>()) {}
TrpTextWrapper::~TrpTextWrapper() = default;

void TrpTextWrapper::Wrap() {
  lines_->Clear();
  // Lengths in the layout canvas's pixels convert through the object it measures for.
  const std::unique_ptr<TrpMeasuringCanvas> measuring = TrpMeasuringCanvas::ForLayout(Printer);
  Printer = measuring->Printer();
  canvas_ = measuring->Canvas();
  pixelUnit_ = measuring->Unit();
  measuring->UseFont(Font);
  lineHeight_ = ToMMThousandths(static_cast<float>(canvas_->TextHeight("W")), pixelUnit_, kPlainTextVertical, Printer) +
                Leading;
  if (TabStopPositions != nullptr)
    TrpPlainText::ConvertTabStops(pixelUnit_, TabStopPositions.get(), Printer, tabStopCount_, tabStops_);
  int extra = 0;
  if (WidenForAutoSize) {
    const Integer space =
        ToMMThousandths(static_cast<float>(canvas_->TextWidth(" ")), pixelUnit_, kPlainTextVertical, Printer);
    extra = static_cast<int>(Round(space * 0.3));
  }
  if (Bounds.Bottom >= Bounds.Top + lineHeight_) {
    parser_.SetText(Text);
    parser_.SetPosition(StartPosition);
    stripLeadingBlanks_ = StartPosition != 0;
    availableWidth_ = extra + Bounds.Right - Bounds.Left;
    WrapLines();
  }
  canvas_ = nullptr;
}

bool TrpTextWrapper::LinesFull() const {
  return static_cast<Int64>(Bounds.Top) + static_cast<Int64>(lines_->Count() + 1) * lineHeight_ > Bounds.Bottom;
}

bool TrpTextWrapper::FitsPixels(int Pixels) const {
  return ToMMThousandths(static_cast<float>(Pixels), pixelUnit_, kPlainTextHorizontal, Printer) <= availableWidth_;
}

std::size_t TrpTextWrapper::MeasuredPrefix(std::string_view Token) {
  // Widths add up (docs/platform-gdi-text.md): a prefix too wide for the line decides for the whole
  // token.  Prefixes double from a line's worth of bytes and end between clusters, so an unbroken
  // word of megabytes costs about its first line, not its length.
  std::size_t prefix = std::min(Token.size(), kFirstMeasuredBytes);
  for (;;) {
    const int start = edit::ClusterStart(Token, static_cast<int>(prefix));
    if (static_cast<std::size_t>(start) < prefix) prefix = static_cast<std::size_t>(edit::NextCluster(Token, start));
    if (prefix >= Token.size() ||
        !FitsPixels(linePixels_ + TrpPlainText::GetTabbedTextWidth(canvas_, Token.substr(0, prefix), tabStopCount_,
                                                                  tabStops_)))
      return std::min(prefix, Token.size());
    prefix = std::min(Token.size(), prefix * 2);
  }
}

int TrpTextWrapper::CandidatePixels(std::string_view Token) {
  // A tab's width depends on where it starts: the whole candidate is measured.  Otherwise widths
  // add up, so the line's kept width plus the token's is the candidate's; of a long token only the
  // prefix that overflows is measured (the line cannot take it whole either way).
  if (IsTabToken(Token))
    return TrpPlainText::GetTabbedTextWidth(canvas_, line_ + std::string(Token), tabStopCount_, tabStops_);
  const std::string_view measured = Token.size() > kFirstMeasuredBytes ? Token.substr(0, MeasuredPrefix(Token)) : Token;
  return linePixels_ + TrpPlainText::GetTabbedTextWidth(canvas_, measured, tabStopCount_, tabStops_);
}

void TrpTextWrapper::AppendToLine(std::string_view Part, int Pixels) {
  line_ += Part;
  linePixels_ = Pixels;
}

void TrpTextWrapper::SetLine(std::string Value) {
  line_ = std::move(Value);
  linePixels_ = line_.empty() ? 0 : TrpPlainText::GetTabbedTextWidth(canvas_, line_, tabStopCount_, tabStops_);
}

void TrpTextWrapper::MarkParagraphEnd() {
  const Integer last = lines_->Count() - 1;
  if (TextAlignment != taFullJustified || last < 0) return;
  lines_->SetStrings(last, lines_->Strings(last) + std::string(TrpTextMarkups::EndOfParagraph()));
}

void TrpTextWrapper::AddLine() {
  std::string line = line_;
  // A no-break space where a line was cut ends it as nothing.
  while (!line.empty() && line.back() == kNoBreakSpace) line.pop_back();
  if (!line.empty() && IsSpaceByte(line.back())) {
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= 32) line.pop_back();
  }
  lines_->Add(line);
  stripLeadingBlanks_ = true;
}

std::vector<std::pair<int, int>> TrpTextWrapper::ClusterPrefixPixels(std::string_view Token) {
  std::vector<std::pair<int, int>> prefixes;
  // Only as far as the line overflows: the cut falls before that.
  if (!IsTabToken(Token)) Token = Token.substr(0, MeasuredPrefix(Token));
  const int count = static_cast<int>(Token.size());
  std::vector<int> partial;
  if (!IsTabToken(Token) && count > 0) {
    partial.resize(Token.size());
    GetTextExtentExPointA(canvas_->Handle(), Token.data(), count, 0, nullptr, partial.data(), nullptr);
  }
  for (int end = 0; end < count;) {
    end = edit::NextCluster(Token, end);
    const int pixels = partial.empty() ? CandidatePixels(std::string(Token.substr(0, static_cast<std::size_t>(end))))
                                       : linePixels_ + partial[static_cast<std::size_t>(end - 1)];
    prefixes.emplace_back(end, pixels);
  }
  return prefixes;
}

void TrpTextWrapper::SplitWord() {
  // Cuts between clusters (a word wider than the line: Thai words are tokens of their own): a Thai
  // mark stays with its letter, and the one character every line takes (so that wrapping always
  // advances) is a whole cluster.  Of the cuts that fit, the last after a no-break space is taken,
  // else the last outside a number, else the last; a line that holds something already takes
  // nothing of a word that could only be cut inside a number here: it goes on the next line whole.
  const std::vector<std::pair<int, int>> prefixes = ClusterPrefixPixels(token_);
  const auto rank = [&](const std::pair<int, int>& Prefix) { return edit::RankCut(token_, Prefix.first); };
  std::pair<int, int> fitted{0, linePixels_};
  edit::CutRank fittedRank = edit::kNoCut;
  for (const auto& prefix : prefixes) {
    if (!FitsPixels(prefix.second)) break;
    if (rank(prefix) != edit::kNoCut && rank(prefix) >= fittedRank) {
      fitted = prefix;
      fittedRank = rank(prefix);
    }
  }
  if (!line_.empty() && fittedRank < edit::kCutOutsideNumber) fitted = {0, linePixels_};
  if (fitted.first == 0 && line_.empty() && !prefixes.empty())
    fitted = *std::find_if(prefixes.begin(), prefixes.end() - 1,
                           [&](const auto& Prefix) { return rank(Prefix) != edit::kNoCut; });
  // A cut before a no-break space takes it along: it ends the line as nothing.
  std::size_t cut = static_cast<std::size_t>(fitted.first);
  while (cut > 0 && cut < token_.size() && token_[cut] == kNoBreakSpace) ++cut;
  AppendToLine(token_.substr(0, cut), fitted.second);
  carry_ = token_.substr(cut);
  token_ = {};
}

void TrpTextWrapper::BreakLine() {
  bool split = true;
  if (!CharWrap && !line_.empty()) {
    const std::string line = std::exchange(line_, std::string());
    const int linePixels = std::exchange(linePixels_, 0);
    split = !FitsPixels(CandidatePixels(token_));
    line_ = line;
    linePixels_ = linePixels;
  }
  if (split) {
    SplitWord();
    StartPosition = ReadEnd() - static_cast<int>(carry_.size());
  } else {
    StartPosition = parser_.Position();
  }
  AddLine();
}

void TrpTextWrapper::NextToken() {
  if (!carry_.empty()) {
    token_ = std::exchange(carry_, std::string_view());
    return;
  }
  if (!token_.empty()) return;
  token_ = parser_.NextToken();
  if (!token_.empty()) return;
  if (!line_.empty()) {
    AddLine();
    MarkParagraphEnd();
  }
  StartPosition = parser_.Position();
}

int TrpTextWrapper::ResumeBefore(std::string_view Token) const {
  if (Token == TrpTextMarkups::Space()) return parser_.Position() - 1;
  // At the blank before a word (dropped as the page's leading blank); a Thai word that follows
  // the one before it directly resumes at its own first byte, the text's last word too.
  const int start = ReadEnd() - static_cast<int>(Token.size());
  return start > 0 && IsWordEnd(Text[static_cast<std::size_t>(start - 1)]) ? start - 1 : start;
}

int TrpTextWrapper::ReadEnd() const { return std::min(parser_.Position(), parser_.Length()); }

void TrpTextWrapper::WrapLines() {
  SetLine({});
  carry_ = {};
  token_ = parser_.NextToken();
  int leadCount = 0;
  bool lineAdded = false;
  bool stop = LinesFull();
  while (!token_.empty() && !stop) {
    if (IsLineBreakToken(token_)) {
      AddLine();
      MarkParagraphEnd();
      StartPosition = parser_.Position();
      lineAdded = true;
      SetLine({});
      token_ = {};
      stripLeadingBlanks_ = false;
      leadCount = 0;
    } else {
      if (stripLeadingBlanks_) {
        if (token_ == TrpTextMarkups::Space()) {
          if (++leadCount > 2) {
            leadCount = 0;
            stripLeadingBlanks_ = false;
          }
        } else {
          if (leadCount > 0) SetLine(line_.substr(std::min(static_cast<std::size_t>(leadCount), line_.size())));
          leadCount = 0;
          stripLeadingBlanks_ = false;
        }
      }
      const int pixels = CandidatePixels(token_);
      if (!FitsPixels(pixels) && token_ == TrpTextMarkups::Space() &&
          line_.find_first_not_of(' ') == std::string::npos) {
        // A blank wider than what a line of blanks leaves would make a line of nothing: dropped.
        token_ = {};
      } else if (!FitsPixels(pixels)) {
        BreakLine();
        SetLine({});
        lineAdded = true;
      } else {
        AppendToLine(token_, pixels);
        token_ = {};
      }
    }
    if (lineAdded && LinesFull()) {
      if (!token_.empty()) StartPosition = ResumeBefore(token_);
      stop = true;
    }
    if (!stop) NextToken();
  }
  if (lines_->Count() == 0) StartPosition = parser_.Position();
}

// --- class operations ----------------------------------------------------------------------------

void TrpPlainText::WordWrap(std::string_view Text, const TRect& Bounds, TrpTextAlignment TextAlignment,
                            bool WidenForAutoSize, TFont* Font, bool CharWrap, int Leading,
                            TStrings* TabStopPositions, TObject* Printer, int& StartPosition, TStrings* Lines) {
  TrpTextWrapper wrapper;
  wrapper.TextAlignment = TextAlignment;
  wrapper.Bounds = Bounds;
  wrapper.WidenForAutoSize = WidenForAutoSize;
  wrapper.StartPosition = StartPosition;
  wrapper.CharWrap = CharWrap;
  wrapper.Font = Font;
  wrapper.Leading = Leading;
  if (TabStopPositions != nullptr && TabStopPositions->Count() > 0) {
    wrapper.TabStopPositions = std::make_unique<TStringList>();
    wrapper.TabStopPositions->Assign(TabStopPositions);
  }
  wrapper.Text = Text;
  wrapper.Printer = Printer;
  wrapper.Wrap();
  StartPosition = wrapper.StartPosition;
  Lines->Assign(wrapper.Lines());
}

int TrpPlainText::CalcLineHeight(TFont* Font, int Leading, int AvailableHeight, TObject* Printer, int& LineHeight) {
  const std::unique_ptr<TrpMeasuringCanvas> measuring = TrpMeasuringCanvas::ForLayout(Printer);
  Printer = measuring->Printer();
  measuring->UseFont(Font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(measuring->Canvas()->Handle(), &metrics);
  Integer pixels = metrics.tmHeight;
  if (Leading != 0) pixels += TruncToInteger(FromMMThousandths(Leading, utPrinterPixels, kPlainTextVertical, Printer));
  LineHeight = ToMMThousandths(static_cast<float>(pixels), utPrinterPixels, kPlainTextVertical, Printer);
  if (pixels <= 0) return 0;
  return TruncToInteger(FromMMThousandths(AvailableHeight, utPrinterPixels, kPlainTextVertical, Printer)) / pixels;
}

int TrpPlainText::GetTabbedTextWidth(TCanvas* Canvas, std::string_view Line, int TabStopCount,
                                     const TrpTabStops& TabStops) {
  // The whole width: a line of a 600-dpi page passes 65,535 pixels at about 1,300 characters.
  return TabbedTextWidthA(Canvas->Handle(), Line.data(), static_cast<int>(Line.size()),
                          std::clamp(TabStopCount, 0, kMaxTabStops), TabStops.data());
}

void TrpPlainText::SpreadText(std::string_view Line, int& GapCount, std::string& SpreadLine, int& LastIndex,
                              int& FirstIndex) {
  const std::size_t first = Line.find_first_not_of(' ');
  SpreadLine.clear();
  GapCount = 0;
  if (first != std::string_view::npos) {
    const std::string_view word = Line.substr(first, Line.find_last_not_of(' ') - first + 1);
    // Between clusters: a blank after a letter's marks, never between the letter and its marks.
    for (int pos = 0; pos < static_cast<int>(word.size());) {
      const int next = edit::NextCluster(word, pos);
      if (pos > 0) {
        SpreadLine += ' ';
        ++GapCount;
      }
      SpreadLine.append(word.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(next - pos)));
      pos = next;
    }
  }
  FirstIndex = 0;
  LastIndex = static_cast<int>(SpreadLine.size()) - 1;
}

void TrpPlainText::JustifyLine(TCanvas* Canvas, const TRect& Rect, const TrpTabStops& TabStops, int TabStopCount,
                               std::string& Line) {
  HDC dc = Canvas->Handle();
  const std::size_t first = Line.find_first_not_of(' ');
  if (first == std::string::npos) {
    SetTextJustification(dc, 0, 0);
    return;
  }
  const std::size_t last = Line.find_last_not_of(' ');
  int gaps = static_cast<int>(std::count(Line.begin() + static_cast<std::ptrdiff_t>(first),
                                         Line.begin() + static_cast<std::ptrdiff_t>(last) + 1, ' '));
  std::string line = Line.substr(first, last - first + 1);
  if (gaps == 0) {
    int firstIndex = 0;
    int lastIndex = 0;
    std::string spread;
    SpreadText(line, gaps, spread, lastIndex, firstIndex);
    line = spread.substr(static_cast<std::size_t>(firstIndex), static_cast<std::size_t>(lastIndex - firstIndex + 1));
  }
  SetTextJustification(dc, 0, 0);
  const int width = GetTabbedTextWidth(Canvas, line, TabStopCount, TabStops);
  SetTextJustification(dc, Rect.Right - Rect.Left - width, gaps);
  Line = std::move(line);
}

void TrpPlainText::ConvertTabStops(TrpUnitType Units, TStrings* TabStopPositions, TObject* Printer,
                                   int& TabStopCount, TrpTabStops& TabStops) {
  if (Units != utScreenPixels && Units != utPrinterPixels) return;
  TabStopCount = 0;
  for (Integer i = 0; TabStopPositions != nullptr && i < TabStopPositions->Count(); ++i) {
    if (TabStopCount == kMaxTabStops) break;
    Integer value = 0;
    if (!TryStrToInt(TabStopPositions->Strings(i), value)) continue;
    TabStops[static_cast<std::size_t>(TabStopCount++)] =
        TruncToInteger(FromMMThousandths(value, Units, kPlainTextHorizontal, Printer));
  }
}

std::string TrpPlainText::RemoveAll(std::string Text, std::string_view Part) {
  if (Part.empty()) return Text;
  for (std::size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part)) Text.erase(at, Part.size());
  return Text;
}

namespace {

// The [begin, end) byte ranges of the words of Text: maximal runs of bytes not in Delimiters.
std::vector<std::pair<std::size_t, std::size_t>> PlainTextWords(std::string_view Text, std::string_view Delimiters) {
  std::vector<std::pair<std::size_t, std::size_t>> words;
  std::size_t at = Text.find_first_not_of(Delimiters);
  while (at != std::string_view::npos) {
    const std::size_t end = std::min(Text.find_first_of(Delimiters, at), Text.size());
    words.emplace_back(at, end);
    at = Text.find_first_not_of(Delimiters, end);
  }
  return words;
}

}  // namespace

int TrpPlainText::WordCount(std::string_view Text) { return static_cast<int>(PlainTextWords(Text, " ").size()); }

int TrpPlainText::WordPosition(int N, std::string_view Text, std::string_view Delimiters) {
  const auto words = PlainTextWords(Text, Delimiters);
  if (N < 1 || N > static_cast<int>(words.size())) return 0;
  return static_cast<int>(words[static_cast<std::size_t>(N - 1)].first) + 1;
}

std::string TrpPlainText::ExtractWord(int N, std::string_view Text) {
  const auto words = PlainTextWords(Text, " ");
  if (N < 1 || N > static_cast<int>(words.size())) return {};
  const auto [begin, end] = words[static_cast<std::size_t>(N - 1)];
  return std::string(Text.substr(begin, end - begin));
}
