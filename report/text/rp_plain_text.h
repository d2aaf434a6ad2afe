// Plain-text wrapping: breaks a text into the lines that fit a rectangle, with word or character
// wrapping, tab stops, leading and the end-of-paragraph marker of fully justified text, and stops
// when the rectangle is full, answering where the next page resumes.  The memo and word-wrapped
// texts wrap with it; devices use its justification, tab and word operations when they draw.
//
// Lengths exchanged with callers are thousandths of a millimetre; measuring is in device pixels of
// the printer's canvas (Printer a TrpCustomPrinter) or, without printer, of a screen-compatible
// bitmap's, converted through rp_units.h.  A text is code page 874 bytes.
//
// Breaks fall only where tokens end (blanks, tabs, line breaks, Thai word boundaries); a word wider
// than the line is cut where the line is full, and only then, at the best cut that fits
// (edit::RankCut: a number is cut after a separator, never beside its sign, and a line that holds
// something takes no part of a number).  The unit of every cut is a cluster (a letter with the
// marks written on or under it, platform/window_classes/edit/edit_units.h), never after a leading
// vowel nor inside a Thai syllable, so a mark never starts a line nor is parted from its letter by
// the letter spreading of a justified line, and no line ends with a leading vowel.
//
// Resume positions are zero-based byte indexes; one not less than the text's length means the whole
// text was consumed.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/gdi/objects/geometry.h"
#include "report/core/types/rp_types.h"
#include "report/output/draw_commands/rp_draw_text.h"

class TCanvas;
class TFont;
class TObject;
class TStringList;
class TStrings;

// The markup characters the wrapper recognises.
class TrpTextMarkups {
 public:
  static std::string_view Tab() { return "\t"; }
  static std::string_view CarriageReturn() { return "\r"; }
  static std::string_view LineFeed() { return "\n"; }
  static std::string_view LineBreak() { return "\r\n"; }
  static std::string_view Null() { return std::string_view("\0", 1); }
  // Marks the last wrapped line of each paragraph of fully justified text.
  static std::string_view EndOfParagraph() { return kEndOfParagraphMark; }
  static std::string_view Space() { return " "; }
};

inline constexpr int kMaxTabStops = 100;
using TrpTabStops = std::array<int, kMaxTabStops>;

// Splits a text into words (runs of other characters), single spaces, single tabs and line breaks
// (CR, CR LF, LF and the end-of-paragraph marker all give LineBreak()); nothing after a byte 0 is
// read.  Thai is written without blanks between words: a run holding Thai also ends a word at each
// Thai word boundary (the platform's dictionary word breaker, edit::LineBreaks) and where Thai meets
// a Latin letter, a digit or a number's sign, never after a leading vowel, so a line breaks between
// Thai words as it does at blanks.  A no-break space (0xA0) ends no word, nor does a blank that
// joins a currency sign to its amount ("฿ 1,500.00", gdi::JoinsCurrencySign); a word-break mark (rp_word_break_mark.h)
// ends one and is skipped: no token holds it, so no line does.
class TrpPlainTextParser {
 public:
  void SetText(std::string_view Text);
  // Sets AtEnd when the text is shorter than P.
  void SetPosition(int P);
  int Position() const { return position_; }
  bool AtEnd() const { return atEnd_; }
  int Length() const { return length_; }
  // The next token, empty at the end: a view of the text (a line break: of LineBreak()).
  std::string_view NextToken();

 private:
  // Bytes of a run analysed at once: a word is far shorter, a run of megabytes costs its length.
  static constexpr std::size_t kBreakWindow = 2048;
  // Whether a word boundary of a run holding Thai (between Thai words, or where Thai meets a Latin
  // letter or digit) falls before byte Index of a word that started at Start.
  bool ThaiWordBoundary(std::size_t Start, std::size_t Index);

  int position_ = 0;
  bool atEnd_ = false;
  // The caller's text, not a copy: a memo wraps megabytes once per page.
  std::string_view text_;
  int length_ = 0;
  // The last window analysed: breaks_[i] for byte windowStart_ + i (empty for a run without Thai).
  std::size_t windowStart_ = 0;
  std::size_t windowEnd_ = 0;
  bool windowCut_ = false;   // the window ends inside the run
  std::vector<bool> breaks_;
};

// One wrapping call's state: the caller fills the inputs, Wrap fills Lines and StartPosition.
class TrpTextWrapper {
 public:
  TrpTextWrapper();
  ~TrpTextWrapper();

  TrpTextAlignment TextAlignment = taLeftJustified;
  TRect Bounds{};
  bool WidenForAutoSize = false;
  int StartPosition = 0;
  bool CharWrap = false;
  TFont* Font = nullptr;
  int Leading = 0;
  // An owned copy of the caller's tab stops (thousandths of a millimetre), nil for none.
  std::unique_ptr<TStringList> TabStopPositions;
  // The caller's text, which must outlive Wrap.
  std::string_view Text;
  TObject* Printer = nullptr;
  TStringList* Lines() const { return lines_.get(); }

  void Wrap();

 private:
  // Bytes of a long token measured first; a line of a page rarely holds more.
  static constexpr std::size_t kFirstMeasuredBytes = 256;

  void WrapLines();
  // The bytes of Token worth measuring: the shortest prefix ending between clusters that is too
  // wide for the line after Line, else all of Token.
  std::size_t MeasuredPrefix(std::string_view Token);
  // The pixel width of Line followed by Token (Line's width is kept: widths add up); for a token
  // too wide for the line, a width beyond the line's.
  int CandidatePixels(std::string_view Token);
  // The pixel widths of Line followed by each of Token's prefixes that end a cluster, in order.
  std::vector<std::pair<int, int>> ClusterPrefixPixels(std::string_view Token);
  // Where the next page resumes when Token, read but not placed, is the first thing left.
  int ResumeBefore(std::string_view Token) const;
  // The end of what the parser has read: its position, which passes the text's end by one once
  // the last token is read.
  int ReadEnd() const;
  void BreakLine();
  void SplitWord();
  void AddLine();
  void AppendToLine(std::string_view Part, int Pixels);
  void SetLine(std::string Value);
  void NextToken();
  void MarkParagraphEnd();
  bool LinesFull() const;
  bool FitsPixels(int Pixels) const;

  std::unique_ptr<TStringList> lines_;
  TrpPlainTextParser parser_;
  TCanvas* canvas_ = nullptr;
  TrpUnitType pixelUnit_ = utScreenPixels;
  int tabStopCount_ = 0;
  TrpTabStops tabStops_{};
  int lineHeight_ = 0;
  bool stripLeadingBlanks_ = false;
  int availableWidth_ = 0;
  // The loop's state.
  std::string line_;
  int linePixels_ = 0;
  // Views of the text (the token of a line break: of LineBreak()).
  std::string_view carry_;
  std::string_view token_;
};

class TrpPlainText {
 public:
  // Wraps Text from StartPosition into Lines (replacing what they held); StartPosition becomes the
  // resume position.  TabStopPositions and Printer may be nil.
  static void WordWrap(std::string_view Text, const TRect& Bounds, TrpTextAlignment TextAlignment,
                       bool WidenForAutoSize, TFont* Font, bool CharWrap, int Leading, TStrings* TabStopPositions,
                       TObject* Printer, int& StartPosition, TStrings* Lines);
  // The number of lines of Font (plus Leading) that fit AvailableHeight; LineHeight in thousandths.
  static int CalcLineHeight(TFont* Font, int Leading, int AvailableHeight, TObject* Printer, int& LineHeight);
  // The whole pixel width of a line whose tabs expand to the stops (at most kMaxTabStops).
  static int GetTabbedTextWidth(TCanvas* Canvas, std::string_view Line, int TabStopCount, const TrpTabStops& TabStops);
  // Prepares the canvas to draw Line justified across Rect (pixels); Line becomes the trimmed line.
  static void JustifyLine(TCanvas* Canvas, const TRect& Rect, const TrpTabStops& TabStops, int TabStopCount,
                          std::string& Line);
  // A one-word line with a blank between its clusters: GapCount blanks, FirstIndex and LastIndex the
  // zero-based first and last non-blank bytes of SpreadLine.
  static void SpreadText(std::string_view Line, int& GapCount, std::string& SpreadLine, int& LastIndex,
                         int& FirstIndex);
  // Only for pixel units; a stop that is no integer is skipped, stops after the 100th are ignored.
  static void ConvertTabStops(TrpUnitType Units, TStrings* TabStopPositions, TObject* Printer, int& TabStopCount,
                              TrpTabStops& TabStops);
  static std::string RemoveAll(std::string Text, std::string_view Part);
  static int WordCount(std::string_view Text);
  static std::string ExtractWord(int N, std::string_view Text);
  // One-based index of the N-th word's first character, 0 when there are fewer words.
  static int WordPosition(int N, std::string_view Text, std::string_view Delimiters = " ");
};
