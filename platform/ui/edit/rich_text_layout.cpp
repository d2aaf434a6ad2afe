// Rich text layout and drawing (see rich_text_layout.h).
#include "platform/ui/edit/rich_text_layout.h"

#include <algorithm>
#include <utility>

#include "platform/core/numbers/mul_div.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/gdi/text/text_out.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/line_breaks.h"
#include "platform/gdi/objects/pens_brushes.h"

namespace {

// The fonts of the formats met, made once per layout or drawing and selected in turn; the
// context's own font comes back at the end.
class RichFonts {
 public:
  RichFonts(HDC DC, const TRichTextDefaults& Defaults) : dc_(DC), defaults_(Defaults) {}
  // The context's own font goes back first because GDI does not delete a font that is still
  // selected. A null saved_ means nothing was ever selected.
  ~RichFonts() {
    if (saved_ != nullptr) SelectObject(dc_, saved_);
    for (auto& [format, font] : fonts_) DeleteObject(font.handle);
  }
  // A copy would delete the same font handles a second time.
  RichFonts(const RichFonts&) = delete;
  RichFonts& operator=(const RichFonts&) = delete;

  // Pixels above and below the baseline. Together they make tmHeight, so no external leading is
  // counted.
  struct Font {
    HFONT handle;
    int ascent;
    int descent;
  };
  // Selects the format's font and answers its metrics.
  const Font& Select(const TRichCharFormat& Format) {
    // The fields reset here do not reach CreateFontA, so formats that differ only in colour,
    // protection or CharSet share one font.
    TRichCharFormat key = Format;
    key.Color = key.BackColor = clDefault;
    key.Protected = false;
    key.CharSet = kRichThaiCharSet;
    auto found = std::find_if(fonts_.begin(), fonts_.end(), [&](const auto& f) { return f.first == key; });
    if (found == fonts_.end()) {
      const int halfPoints = key.SizeHalfPoints > 0 ? key.SizeHalfPoints : defaults_.SizeHalfPoints;
      const std::string& face = key.FontName.empty() ? defaults_.FontName : key.FontName;
      // A point is 1/72 inch, so half points divide by 144: 24 half points at 96 DPI give 16
      // pixels. The minus sign asks for character height rather than cell height.
      HFONT handle = CreateFontA(-MulDiv(halfPoints, GetDeviceCaps(dc_, LOGPIXELSY), 144), 0, 0, 0,
                                 key.Bold ? FW_BOLD : FW_NORMAL, key.Italic, key.Underline, key.Strike, DEFAULT_CHARSET, 0, 0,
                                 0, 0, face.c_str());
      HGDIOBJ previous = SelectObject(dc_, handle);
      // Only the first selection returns the context's own font; later ones return fonts made
      // here, which must not be restored.
      if (saved_ == nullptr) saved_ = previous;
      TEXTMETRICA metrics{};
      GetTextMetricsA(dc_, &metrics);
      fonts_.emplace_back(key, Font{handle, int(metrics.tmAscent), int(metrics.tmHeight - metrics.tmAscent)});
      return fonts_.back().second;
    }
    HGDIOBJ previous = SelectObject(dc_, found->second.handle);
    if (saved_ == nullptr) saved_ = previous;
    return found->second;
  }

 private:
  HDC dc_;
  const TRichTextDefaults& defaults_;
  // Adding an entry may move the others, so a reference from Select holds only until a Select
  // meets a new format. Selecting the same format again adds nothing.
  std::vector<std::pair<TRichCharFormat, Font>> fonts_;
  HGDIOBJ saved_ = nullptr;
};

// Measures in whatever font the context holds, so the format's font must be selected first.
int LayoutTextWidth(HDC DC, std::u16string_view Text) {
  TSize size{};
  GetTextExtentPoint32W(DC, Text.data(), int(Text.size()), &size);
  return size.cx;
}

// Thai marks written above or below their base: they never start a cluster.
bool IsThaiMark(char16_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); }

// The units of Text's leading clusters that fit in Width; at least one cluster when AtLeastOne.
size_t FittingPrefix(HDC DC, std::u16string_view Text, int Width, bool AtLeastOne) {
  int fit = 0;
  TSize size{};
  GetTextExtentExPointW(DC, Text.data(), int(Text.size()), std::max(Width, 0), &fit, nullptr, &size);
  // The cut may fall between a base and its marks. It then moves back before the base, so that the
  // whole cluster goes to the next line.
  size_t end = size_t(std::clamp(fit, 0, int(Text.size())));
  while (end > 0 && end < Text.size() && IsThaiMark(Text[end])) --end;
  // Takes the first cluster with its marks even when it is wider than the line; without this,
  // Place could not advance on a very narrow line.
  if (end == 0 && AtLeastOne && !Text.empty()) {
    end = 1;
    while (end < Text.size() && IsThaiMark(Text[end])) ++end;
  }
  return end;
}

// 720 twips at 96 DPI are 48 pixels.
int TwipsToPixels(int Twips, int Dpi) { return MulDiv(Twips, Dpi, 1440); }

// Collects pieces in line_ at the pen position x_; FinishLine then fixes the line's height and
// alignment, stacks it on layout_ and resets the pen. Paragraph is called in document order and
// Take last, since Take moves the layout out.
class LineBuilder {
 public:
  LineBuilder(HDC DC, RichFonts& Fonts, int Width, bool WordWrap, int MaxHeight)
      : dc_(DC), fonts_(Fonts), width_(Width), wrap_(WordWrap), maxHeight_(MaxHeight),
        dpi_(std::max(1, GetDeviceCaps(DC, LOGPIXELSX))) {
    // These metrics give a height to lines on which nothing was measured, such as an empty
    // paragraph.
    const RichFonts::Font& font = fonts_.Select(TRichCharFormat{});
    defaultAscent_ = font.ascent;
    defaultDescent_ = font.descent;
  }

  // The line that crosses the limit is kept. With a limit of 100 and lines of 20, five lines are
  // not yet full and the sixth, reaching 120, is.
  bool Full() const { return layout_.Height > maxHeight_; }

  // Lays out the paragraph's characters [From, To); Start is the document index of its first.
  // Closes: To is the paragraph's end, whose break ends the last line.
  void Paragraph(const TRichParagraph& Paragraph, int Start, int From, int To, bool Closes) {
    paragraph_ = &Paragraph;
    units_.clear();
    runOf_.clear();
    runFirst_.clear();
    for (size_t r = 0; r < Paragraph.Runs.size(); ++r) {
      const TRichRun& run = Paragraph.Runs[r];
      runFirst_.push_back(int(units_.size()));
      // One unit a byte lets the same index serve units_, runOf_ and the document position. Runs
      // "ab" and "cde" give runOf_ 0 0 1 1 1 and runFirst_ 0 2.
      units_ += RichTextToUnicode(run.Text, run.Format.CharSet);
      runOf_.insert(runOf_.end(), run.Text.size(), r);
    }
    breaks_.clear();
    if (wrap_) {
      // The break search sees each line break as a blank. The copy keeps its length, so breaks_
      // still matches units_.
      std::u16string spaced = units_;
      std::replace(spaced.begin(), spaced.end(), u'\v', u' ');
      breaks_ = gdi::LineBreaks(spaced);
    }
    start_ = Start;
    char_ = Start + From;
    leftIndent_ = std::max(0, TwipsToPixels(Paragraph.LeftIndent, dpi_));
    // Staying at least one pixel right of the indent keeps the clamp below valid and leaves room
    // on each line, however large the indents.
    right_ = std::max(leftIndent_ + 1, width_ - TwipsToPixels(Paragraph.RightIndent, dpi_));
    // A negative first indent hangs to the left, but not past 0: indents of 720 and -360 twips at
    // 96 DPI start the first line at 24 and the others at 48. A start inside the paragraph counts
    // as a later line.
    lineLeft_ = From == 0 ? std::clamp(leftIndent_ + TwipsToPixels(Paragraph.FirstIndent, dpi_), 0, right_ - 1)
                          : leftIndent_;
    x_ = visibleRight_ = lineLeft_;
    spaceBefore_ = From == 0 ? TwipsToPixels(Paragraph.SpaceBefore, dpi_) : 0;
    for (int i = From; i < To && !Full();) i = Word(i, To);
    // A line still being filled is dropped here, so the layout holds finished lines only and its
    // last EndChar tells where it stopped.
    if (Full()) return;
    if (Closes) FinishLine(1, TwipsToPixels(Paragraph.SpaceAfter, dpi_));
    else FinishLine(0, 0);
  }

  TRichLayout Take() { return std::move(layout_); }

 private:
  const TRichRun& RunAt(int i) const { return paragraph_->Runs[runOf_[size_t(i)]]; }

  // Places the word (or tab, or line break) at I; answers the index after it.
  int Word(int I, int To) {
    const char16_t unit = units_[size_t(I)];
    const RichFonts::Font& font = fonts_.Select(RunAt(I).Format);
    if (unit == u'\t') {
      const int stop = NextTab(x_);
      if (wrap_ && stop > right_ && x_ > lineLeft_) FinishLine(0, 0);
      // Asked again because FinishLine may have moved the pen. A tab makes no piece; it only moves
      // the pen and counts one character.
      x_ = visibleRight_ = NextTab(x_);
      Measure(font);
      ++char_;
      return I + 1;
    }
    if (unit == u'\v') {
      // Gives the line the height of the break's own font even when it holds nothing else. The
      // character is counted before FinishLine so that EndChar includes it.
      Measure(font);
      ++char_;
      FinishLine(0, 0);
      return I + 1;
    }
    // Without wrapping, the word runs on to the next tab, line break or To, and breaks_, which is
    // then empty, is not read.
    int end = I + 1;
    while (end < To && units_[size_t(end)] != u'\t' && units_[size_t(end)] != u'\v' &&
           !(wrap_ && breaks_[size_t(end)]))
      ++end;
    // Trailing blanks do not count in the fit, so they may hang over the right edge. With x_ 60
    // and right_ 100, a 40 pixel word followed by a blank stays on the line.
    int visibleEnd = end;
    while (visibleEnd > I && units_[size_t(visibleEnd) - 1] == u' ') --visibleEnd;
    // A word already at the line's start is not moved, as a new line may offer no more room; Place
    // breaks it instead.
    if (wrap_ && x_ > lineLeft_ && x_ + SpanWidth(I, visibleEnd) > right_) FinishLine(0, 0);
    for (int a = I; a < end;) {
      int b = a + 1;
      while (b < end && runOf_[size_t(b)] == runOf_[size_t(a)]) ++b;
      a = Place(a, b, visibleEnd);
    }
    return end;
  }

  // Leaves the last run's font selected, so Place selects its own again.
  int SpanWidth(int From, int To) {
    int width = 0;
    for (int a = From; a < To;) {
      int b = a + 1;
      while (b < To && runOf_[size_t(b)] == runOf_[size_t(a)]) ++b;
      fonts_.Select(RunAt(a).Format);
      width += LayoutTextWidth(dc_, std::u16string_view(units_).substr(size_t(a), size_t(b - a)));
      a = b;
    }
    return width;
  }

  // Places the units [From, To) of one run, breaking between clusters where they overflow the
  // line; answers To.
  int Place(int From, int To, int VisibleEnd) {
    const TRichRun& run = RunAt(From);
    const RichFonts::Font& font = fonts_.Select(run.Format);
    const std::u16string_view units = std::u16string_view(units_);
    while (From < To) {
      // The word's visible end may lie in an earlier or later run, hence the clamp to this one.
      const int visibleTo = std::clamp(VisibleEnd, From, To);
      int count = To - From;
      if (wrap_ && x_ + LayoutTextWidth(dc_, units.substr(size_t(From), size_t(visibleTo - From))) > right_) {
        count = int(FittingPrefix(dc_, units.substr(size_t(From), size_t(visibleTo - From)), right_ - x_,
                                  x_ == lineLeft_));
        // Nothing fits beside what is already on the line. The retry starts at the left, where
        // FittingPrefix takes at least one cluster, so the loop ends.
        if (count == 0) {
          FinishLine(0, 0);
          fonts_.Select(run.Format);
          continue;
        }
      }
      const int offset = From - runFirst_[runOf_[size_t(From)]];
      const std::string text = run.Text.substr(size_t(offset), size_t(count));
      const int width = LayoutTextWidth(dc_, units.substr(size_t(From), size_t(count)));
      // X is still unaligned here; Align shifts it when the line is finished. The stored ascent
      // lets drawing put mixed sizes on one baseline.
      line_.Pieces.push_back(TRichPiece{x_, width, font.ascent, text, run.Format, start_ + From});
      Measure(font);
      const int visibleCount = std::clamp(visibleTo - From, 0, count);
      // A piece of blanks alone leaves the visible end where it was; one with some trailing blanks
      // is measured again without them.
      visibleRight_ = visibleCount == count ? x_ + width
                      : visibleCount > 0    ? x_ + LayoutTextWidth(dc_, units.substr(size_t(From), size_t(visibleCount)))
                                            : visibleRight_;
      x_ += width;
      char_ += count;
      From += count;
      if (From < To) {
        FinishLine(0, 0);
        fonts_.Select(run.Format);
      }
    }
    return To;
  }

  // The stop is strictly right of X, so a tab moves the pen even when it stands on a stop. Past
  // the last stop at 96 DPI, X 100 gives (2 + 1) * 48 = 144.
  int NextTab(int X) const {
    for (const int stop : paragraph_->Tabs) {
      const int at = TwipsToPixels(stop, dpi_);
      if (at > X) return at;
    }
    const int half = std::max(1, dpi_ / 2);
    return (X / half + 1) * half;
  }

  // Ascent and descent grow separately: fonts of 12 + 4 and 10 + 6 make a line of 12 + 6 = 18.
  void Measure(const RichFonts::Font& Font) {
    ascent_ = std::max(ascent_, Font.ascent);
    descent_ = std::max(descent_, Font.descent);
  }

  // Breaks adds the paragraph break's character (1 at a paragraph's end).
  void FinishLine(int Breaks, int SpaceAfter) {
    if (ascent_ == 0 && descent_ == 0) {
      ascent_ = defaultAscent_;
      descent_ = defaultDescent_;
    }
    char_ += Breaks;
    line_.Top = layout_.Height;
    line_.Baseline = spaceBefore_ + ascent_;
    line_.Height = spaceBefore_ + ascent_ + descent_ + SpaceAfter;
    line_.Width = visibleRight_;
    line_.EndChar = char_;
    // Comes before the layout's width is taken, because the shift also moves the line's right end.
    Align(line_);
    layout_.Height += line_.Height;
    layout_.Width = std::max(layout_.Width, line_.Width);
    layout_.Lines.push_back(std::move(line_));
    line_ = TRichLine{};
    ascent_ = descent_ = spaceBefore_ = 0;
    // Later lines start at the left indent; the first line's indent and the space before are used
    // up.
    x_ = visibleRight_ = lineLeft_ = leftIndent_;
  }

  void Align(TRichLine& Line) const {
    const TRichAlignment alignment = paragraph_->Alignment;
    // Width is the right end measured from 0, indent included. With right_ 200 and Width 140, the
    // room is 60 and a centred line moves by 30. Justified lines stay as left-aligned ones.
    const int room = right_ - Line.Width;
    if (room <= 0 || alignment == TRichAlignment::Left || alignment == TRichAlignment::Justify) return;
    const int shift = alignment == TRichAlignment::Right ? room : room / 2;
    for (TRichPiece& piece : Line.Pieces) piece.X += shift;
    Line.Width += shift;
  }

  HDC dc_;
  RichFonts& fonts_;
  int width_;
  bool wrap_;
  int maxHeight_;
  int dpi_;
  int defaultAscent_ = 0;
  int defaultDescent_ = 0;
  TRichLayout layout_;
  TRichLine line_;
  // The paragraph being laid out: its Unicode text (one unit a character), each unit's run and
  // where a line may break.
  const TRichParagraph* paragraph_ = nullptr;
  std::u16string units_;
  std::vector<size_t> runOf_;
  std::vector<int> runFirst_;   // each run's first unit
  std::vector<bool> breaks_;
  // The document index of the paragraph's first character, also when layout starts inside the
  // paragraph; char_ is the index after the last character placed.
  int start_ = 0;
  int leftIndent_ = 0;
  int lineLeft_ = 0;
  int right_ = 0;
  int spaceBefore_ = 0;
  int x_ = 0;
  int visibleRight_ = 0;   // the line's right end without trailing blanks
  int ascent_ = 0;
  int descent_ = 0;
  int char_ = 0;
};

}  // namespace

TRichLayout LayoutRichText(HDC DC, const TRichDocument& Document, const TRichTextDefaults& Defaults, int Width,
                           bool WordWrap, const TRichLayoutRange& Range) {
  RichFonts fonts(DC, Defaults);
  LineBuilder builder(DC, fonts, Width, WordWrap, Range.MaxHeight);
  const int count = Document.CharCount();
  // Last is inclusive; a negative or too large value means up to the end.
  const int last = Range.Last < 0 || Range.Last >= count ? count - 1 : Range.Last;
  int start = 0;
  for (const TRichParagraph& paragraph : Document.Paragraphs) {
    int length = 0;
    for (const TRichRun& run : paragraph.Runs) length += int(run.Text.size());
    if (start > last || builder.Full()) break;
    if (Range.First <= start + length) {
      // For a paragraph at 10 with 8 characters, First 12 and Last 14 give 2 and 5. As 5 is not
      // the paragraph's end, neither its break nor its space after is added.
      const int from = std::max(Range.First - start, 0), to = std::min(length, last - start + 1);
      builder.Paragraph(paragraph, start, from, to, to == length);
    }
    start += length + 1;
  }
  return builder.Take();
}

int DrawRichText(HDC DC, const TRichLayout& Layout, const TRichTextDefaults& Defaults, TPoint Origin,
                 const TRect& Clip) {
  // Positions, widths and ascents come ready from the layout, so Defaults should be those it was
  // made with.
  RichFonts fonts(DC, Defaults);
  const int oldMode = SetBkMode(DC, TRANSPARENT);
  const COLORREF oldColor = GetTextColor(DC);
  int drawnTo = 0;
  for (const TRichLine& line : Layout.Lines) {
    // Lines run downwards, so the first one below the clip ends the drawing. A line cut by the
    // bottom edge is still drawn and counted in the answer, which is 0 when no line is drawn.
    if (Origin.Y + line.Top >= Clip.Bottom) break;
    for (const TRichPiece& piece : line.Pieces) {
      if (piece.Format.BackColor != clDefault) {
        // FillRect takes no clip rectangle, so the background is cut to it by hand. It covers the
        // line's full height, including paragraph spacing.
        const int left = std::max(Origin.X + piece.X, Clip.Left), right = std::min(Origin.X + piece.X + piece.Width, Clip.Right);
        const TRect back{left, std::max(Origin.Y + line.Top, Clip.Top), right,
                         std::min(Origin.Y + line.Top + line.Height, Clip.Bottom)};
        HBRUSH brush = CreateSolidBrush(ColorToRGB(piece.Format.BackColor));
        if (back.Left < back.Right && back.Top < back.Bottom) FillRect(DC, &back, brush);
        DeleteObject(brush);
      }
      fonts.Select(piece.Format);
      SetTextColor(DC, ColorToRGB(piece.Format.Color == clDefault ? Defaults.Color : piece.Format.Color));
      const std::u16string text = RichTextToUnicode(piece.Text, piece.Format.CharSet);
      // Text is placed by its top: on a baseline of 20, pieces with ascents 20 and 12 start 0 and
      // 8 pixels below the line's top.
      ExtTextOutW(DC, Origin.X + piece.X, Origin.Y + line.Top + line.Baseline - piece.Ascent, ETO_CLIPPED, &Clip,
                  text.data(), UINT(text.size()), nullptr);
    }
    drawnTo = line.EndChar;
  }
  SetTextColor(DC, oldColor);
  SetBkMode(DC, oldMode);
  return drawnTo;
}
