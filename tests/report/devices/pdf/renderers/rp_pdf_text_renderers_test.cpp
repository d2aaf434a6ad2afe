// The text renderers: a text command's operator lines on the content stream, single-line (also
// turned) and wrapped (left, right, centred, justified, tabbed), measured on the printer's canvas;
// Thai through the font runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pdf_kept_documents.h"
#include "pdf_render_fixture.h"
#include "platform/classes/lists/string_list.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/numbers/float_math.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "report/text/rp_plain_text.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/devices/pdf/renderers/rp_pdf_renderer_text.h"
#include "report/devices/pdf/renderers/rp_pdf_renderer_wrapped_text.h"

namespace {

constexpr Integer kTextLeft = 25400, kTextTop = 25400, kTextWidth = 50800, kTextHeight = 6350;

// A text one inch from the top-left corner, two inches wide, a quarter inch high, in Arial 10.
std::unique_ptr<TrpDrawText> TextCommand(const std::string& Text, const char* FontName = "Arial", Integer Size = 10) {
  auto command = std::make_unique<TrpDrawText>(nullptr);
  command->SetText(Text);
  TFont font;
  font.SetName(FontName);
  font.SetSize(Size);
  command->SetFont(&font);
  command->SetLeft(kTextLeft);
  command->SetTop(kTextTop);
  command->SetWidth(kTextWidth);
  command->SetHeight(kTextHeight);
  return command;
}

// A memo of Lines (wrapped text), aligned as given.
std::unique_ptr<TrpDrawText> MemoCommand(const std::vector<std::string>& Lines,
                                         TrpTextAlignment Alignment = taLeftJustified) {
  auto command = TextCommand("");
  command->SetIsMemo(true);
  command->SetTextAlignment(Alignment);
  TStringList lines;
  for (const std::string& line : Lines) lines.Add(line);
  command->SetWrappedText(&lines);
  return command;
}

std::vector<std::string> Operators(const std::vector<std::string>& Lines) {
  std::vector<std::string> operators;
  for (const std::string& line : Lines) operators.push_back(PdfLineOperator(line));
  return operators;
}

std::size_t IndexOf(const std::vector<std::string>& Lines, const std::string& Line, std::size_t From = 0) {
  return std::size_t(std::find(Lines.begin() + long(From), Lines.end(), Line) - Lines.begin());
}

// The text shown by a "(...) Tj" line (escapes undone), with whether it moves on ("T*").
std::string ShownText(const std::string& Line) {
  std::string text;
  for (std::size_t i = 1; i < Line.rfind(") Tj"); ++i) {
    if (Line[i] == '\\') ++i;
    text += Line[i];
  }
  return text;
}

// The texts of the "/ActualText" spans, in UTF-16.
std::vector<std::u16string> ActualTexts(const std::vector<std::string>& Lines) {
  std::vector<std::u16string> texts;
  for (const std::string& line : Lines) {
    if (line.rfind("/Span << /ActualText (", 0) != 0) continue;
    std::string bytes;
    for (std::size_t i = 22; i < line.rfind(") >> BDC"); ++i) {
      if (line[i] == '\\') ++i;
      bytes += line[i];
    }
    std::u16string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) text += char16_t(Byte(bytes[i]) << 8 | Byte(bytes[i + 1]));
    texts.push_back(text);
  }
  return texts;
}

class PdfTextRenderTest : public PdfRenderTest {
 protected:
  // Printer points of Text in the command's font (Widening printer pixels added).
  double WidthOf(const TrpDrawText& Command, const std::string& Text, Integer Widening = 0) {
    Integer x = 0, y = 0;
    printer_.GetPixelsPerInch(x, y);
    printer_.GetCanvas()->SetFont(Command.Font());
    return TrpPDFUtils::PixelsToPoints(Widening + printer_.GetCanvas()->TextWidth(Text), x);
  }
  TEXTMETRICA Metrics(const TrpDrawText& Command) {
    TEXTMETRICA metrics{};
    TrpPDFUtils::GetTextMetrics(Command.Font(), printer_.GetCanvas(), metrics);
    return metrics;
  }
  double PointsY(Integer Pixels) {
    Integer x = 0, y = 0;
    printer_.GetPixelsPerInch(x, y);
    return TrpPDFUtils::PixelsToPoints(Pixels, y);
  }
  // The x of every line start of a wrapped text: the first "Td" is absolute, later ones add up.
  static std::vector<double> LineStarts(const std::vector<std::string>& Lines) {
    std::vector<double> starts;
    double x = 0;
    for (const std::string& line : Lines) {
      if (PdfLineOperator(line) != "Td") continue;
      x = starts.empty() ? PdfLineNumbers(line)[0] : x + PdfLineNumbers(line)[0];
      starts.push_back(x);
    }
    return starts;
  }
};

TEST_F(PdfTextRenderTest, ALeftAlignedTextIsBackgroundClipFontMoveAndShow) {
  auto command = TextCommand("Total");
  const std::vector<std::string> lines = Render(command.get());
  EXPECT_EQ(Operators(lines), (std::vector<std::string>{"q", "w", "rg", "re", "f", "m", "l", "l", "l", "l", "W", "n",
                                                        "rg", "BT", "Tf", "Td", "Tj", "ET", "Q"}));
  EXPECT_EQ(lines[1], "1 w");
  EXPECT_EQ(lines[2], "1.0 1.0 1.0 rg");   // the command's white background
  // The background's rectangle in whole points: 1 inch, 2 inches, a quarter inch.
  EXPECT_EQ(lines[3], "72.0 " + TrpPDFUtils::FormatNumber(kPageHeight - 90) + " 144.0 18.0 re");
  // The clip path's right edge lies half a point inside the box.
  EXPECT_EQ(PdfLineNumbers(lines[6])[0], std::round((P(kTextLeft + kTextWidth) - 0.5) * 1e5) / 1e5);
  EXPECT_EQ(lines[12], "0.0 0.0 0.0 rg");
  EXPECT_EQ(lines[14], "/Arial 10 Tf");
  // The baseline: the font's ascent below the top, to two decimals.
  const double baseline = std::round((kPageHeight - P(kTextTop) - PointsY(Metrics(*command).tmAscent)) * 100) / 100;
  EXPECT_EQ(PdfLineNumbers(lines[15]), (std::vector<double>{std::round(P(kTextLeft) * 1e5) / 1e5, baseline}));
  EXPECT_EQ(lines[16], "(Total) Tj");
  // The font is registered once with its descriptor and widths, whatever its size.
  auto bigger = TextCommand("Total", "Arial", 14);
  Render(bigger.get());
  EXPECT_EQ(xref_.ObjectCount(), 3);
}

TEST_F(PdfTextRenderTest, ATransparentAutoSizedTextHasNoBackgroundNorClip) {
  auto command = TextCommand("(a) \\ b");
  command->SetTransparent(true);
  command->SetAutoSize(true);
  const std::vector<std::string> lines = Render(command.get());
  EXPECT_EQ(Operators(lines), (std::vector<std::string>{"q", "rg", "BT", "Tf", "Td", "Tj", "ET", "Q"}));
  EXPECT_EQ(lines[5], "(\\(a\\) \\\\ b) Tj");
}

// The printer device widens a right-aligned line by 7 % of an inch's pixels at 100 dpi or less,
// 1 % above.
TEST(PdfTextRenderers, ARightAlignedLineIsWidenedByThePrintersFewPixels) {
  const PdfUnitsScope units;
  auto widening = [](PdfCommandRenderer& Renderer, Integer PixelsPerInch) {
    Integer x = 0, y = 0;
    Renderer.Printer().GetPixelsPerInch(x, y);
    EXPECT_EQ(x, PixelsPerInch) << Renderer.Printer().GetPrinterName();
    auto command = TextCommand("Total");
    command->SetAlignment(taRightJustify);
    const std::vector<std::string> lines = Renderer.Render(command.get());
    const double start = PdfLineNumbers(lines[IndexOf(lines, "(Total) Tj") - 1])[0];
    Renderer.Printer().GetCanvas()->SetFont(command->Font());
    const double right = TrpPDFUtils::MMThousandthsToPoints(kTextLeft + kTextWidth);
    return (right - start) * x / 72 - Renderer.Printer().GetCanvas()->TextWidth("Total");
  };
  {
    const PdfPrinterAt600Dpi office;
    PdfCommandRenderer renderer;
    EXPECT_NEAR(widening(renderer, 600), 6, 1e-3);
  }
  PdfCommandRenderer screen;   // no printer: the screen's 96 dpi
  EXPECT_NEAR(widening(screen, 96), 7, 1e-3);
}

TEST_F(PdfTextRenderTest, AnUnderlineIsASolidPointTwoPointsBelowTheBaselineBetweenTheTextAndQ) {
  auto command = TextCommand("Total");
  TFont font;
  font.Assign(command->Font());
  font.SetStyle(TFontStyles{fsUnderline, fsStrikeOut});
  command->SetFont(&font);
  const std::vector<std::string> lines = Render(command.get());
  const std::size_t end = IndexOf(lines, "ET");
  const std::vector<double> move = PdfLineNumbers(lines[end - 2]);
  const double width = WidthOf(*command, "Total", 7);
  ASSERT_EQ(lines.size(), end + 14);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + long(end) + 1, lines.begin() + long(end) + 4),
            (std::vector<std::string>{"1 w", "[] 0 d", "0.0 0.0 0.0 RG"}));
  EXPECT_EQ(PdfLineNumbers(lines[end + 4]), (std::vector<double>{move[0], move[1] - 2}));
  EXPECT_NEAR(PdfLineNumbers(lines[end + 5])[0] - move[0], width, 1e-4);
  EXPECT_EQ(lines[end + 6], "S");
  // The strike-out a quarter of the text's height above the baseline.
  EXPECT_GT(PdfLineNumbers(lines[end + 10])[1], move[1]);
  EXPECT_EQ(lines.back(), "Q");
}

TEST_F(PdfTextRenderTest, ATextAt90DegreesTurnsTheSpaceAndStartsAtItsOrigin) {
  auto command = TextCommand("Up");
  command->SetAngle(90);
  const std::vector<std::string> lines = Render(command.get());
  const std::size_t font = IndexOf(lines, "/Arial 10 Tf");
  ASSERT_LT(font + 4, lines.size());
  EXPECT_EQ(lines[font + 1].rfind("1 0 0 1 ", 0), 0u) << lines[font + 1];
  EXPECT_EQ(PdfLineOperator(lines[font + 1]), "cm");
  EXPECT_EQ(lines[font + 2], "0.0 1.0 -1.0 0.0 0 0 cm");
  EXPECT_EQ(lines[font + 3], "0.0 0.0 Td");
  EXPECT_EQ(lines[font + 4], "(Up) Tj");
}

TEST_F(PdfTextRenderTest, TextRenderersLastUntilTheirPageIsWrittenAndTheNextPageDrawsAlike) {
  // An underlined turned text, a memo and a Thai text: what one leaves in its renderer must not
  // reach another's lines.
  auto turned = TextCommand("Up");
  turned->SetAngle(90);
  TFont underlined;
  underlined.Assign(turned->Font());
  underlined.SetStyle(TFontStyles{fsUnderline});
  turned->SetFont(&underlined);
  auto memo = MemoCommand({"one", "two"});
  auto thai = TextCommand(Utf8ToCp874("ก่อน"), "Tahoma");
  const std::vector<TrpDrawText*> page = {turned.get(), memo.get(), thai.get()};
  auto* texts = dynamic_cast<TrpPDFRendererText*>(renderer_.Manager().GetRenderer(thai.get()));
  ASSERT_NE(texts, nullptr);
  std::vector<std::vector<std::string>> first;
  for (TrpDrawText* command : page) first.push_back(Render(command));
  EXPECT_EQ(texts->RendererCount(), Integer(page.size()));
  renderer_.Manager().PageWritten();
  EXPECT_EQ(texts->RendererCount(), 0);
  for (std::size_t i = 0; i < page.size(); ++i) EXPECT_EQ(Render(page[i]), first[i]) << i;
}

TEST_F(PdfTextRenderTest, AMemoShowsItsLinesWithALeadingAndOneMove) {
  auto command = MemoCommand({"one", "two (2)", "three"});
  const std::vector<std::string> lines = Render(command.get());
  const std::vector<std::string> operators = Operators(lines);
  EXPECT_EQ(std::count(operators.begin(), operators.end(), "TL"), 1);
  EXPECT_EQ(std::count(operators.begin(), operators.end(), "Td"), 1);
  const std::size_t first = IndexOf(lines, "(one) Tj T*");
  ASSERT_LT(first + 2, lines.size());
  EXPECT_EQ(lines[first + 1], "(two \\(2\\)) Tj T*");
  EXPECT_EQ(lines[first + 2], "(three) Tj T*");
  // A memo is not clipped; the line height is the font's height plus the memo's leading.
  EXPECT_EQ(std::count(operators.begin(), operators.end(), "W"), 0);
  command->SetLeading(25400);
  const std::vector<std::string> led = Render(command.get());
  EXPECT_NEAR(PdfLineNumbers(led[IndexOf(Operators(led), "TL")])[0], PointsY(Metrics(*command).tmHeight) + 72, 1e-4);
}

// Pieces after tabs stand at the stops; every line goes through the tab path, each starting back at
// the left edge one line lower.
TEST_F(PdfTextRenderTest, AMemoWithATabPlacesEveryPieceAtItsStop) {
  auto command = MemoCommand({"a\tb\tc\td", "e", "f\tg"});
  TStringList stops;
  for (const char* stop : {"30000", "20000", "10000"}) stops.Add(stop);
  command->SetTabStopPositions(&stops);
  const std::vector<std::string> lines = Render(command.get());
  const std::vector<std::string> operators = Operators(lines);
  EXPECT_EQ(std::count(operators.begin(), operators.end(), "T*"), 0);
  std::vector<std::string> shown;
  std::vector<double> at;   // where each piece starts, from the first line's start
  double x = 0, y = 0;
  bool started = false;
  for (const std::string& line : lines) {
    if (PdfLineOperator(line) == "Td") {
      if (started) {
        x += PdfLineNumbers(line)[0];
        y += PdfLineNumbers(line)[1];
      }
      started = true;
    }
    if (PdfLineOperator(line) == "Tj") {
      shown.push_back(ShownText(line));
      at.push_back(std::round(x * 1000) / 1000);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
  auto r = [](double V) { return std::round(V * 1000) / 1000; };
  EXPECT_EQ(at, (std::vector<double>{0, r(P(10000)), r(P(20000)), r(P(30000)), 0, 0,
                                     r(P(10000))}));
  EXPECT_LT(y, 0);
  // A first line that starts with a tab: its piece stands at the first stop.
  auto leading = MemoCommand({"\tx"});
  TStringList uneven;
  for (const char* stop : {"10000", "50000"}) uneven.Add(stop);
  leading->SetTabStopPositions(&uneven);
  const std::vector<std::string> tabbed = Render(leading.get());
  EXPECT_NEAR(PdfLineNumbers(tabbed[IndexOf(tabbed, "(x) Tj") - 1])[0], P(10000), 1e-4);
}

TEST(PdfTabStops, TheNextStopIsTheFirstBeyondElseTheNextDefaultMultiple) {
  struct Case {
    std::vector<double> stops;
    double defaultTab, x, next;
  };
  const Case cases[] = {
      {{50, 10}, 36, 20, 50}, {{50, 10}, 36, 0, 10}, {{50, 10}, 36, 50, 72},  {{}, 36, 36, 72},
      {{}, 36, -1, 0},        {{}, 36, 71.9, 72},    {{}, 0, 17.5, 17.5},     // a tab without width
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrpPDFRendererWrappedText::NextTabStop(c.stops, c.defaultTab, c.x), c.next) << c.x;
}

// A justified line's words are spread to the box's width with equal gaps; the text's last line
// starts back at the left edge.
TEST_F(PdfTextRenderTest, AJustifiedMemoSpreadsItsWordsWithEqualGaps) {
  auto command = MemoCommand({"Hello big world", "end" + std::string(TrpTextMarkups::EndOfParagraph())},
                             taFullJustified);
  const std::vector<std::string> lines = Render(command.get());
  const std::size_t hello = IndexOf(lines, "(Hello) Tj");
  ASSERT_LT(hello + 7, lines.size());
  EXPECT_EQ(PdfLineNumbers(lines[hello - 1])[0], std::round(P(kTextLeft) * 1e5) / 1e5);
  EXPECT_EQ(lines[hello + 2], "(big) Tj");
  EXPECT_EQ(lines[hello + 4], "(world) Tj");
  const double gap1 = PdfLineNumbers(lines[hello + 1])[0] - WidthOf(*command, "Hello");
  const double gap2 = PdfLineNumbers(lines[hello + 3])[0] - WidthOf(*command, "big");
  EXPECT_NEAR(gap1, gap2, 1e-4);
  EXPECT_GT(gap1, WidthOf(*command, " "));
  EXPECT_NEAR(WidthOf(*command, "Hello") + gap1 + WidthOf(*command, "big") + gap2 + WidthOf(*command, "world"),
              P(kTextWidth), 0.02);
  EXPECT_EQ(lines[hello + 6], "(end) Tj");
  const std::vector<double> starts = LineStarts(lines);
  EXPECT_NEAR(starts.back(), P(kTextLeft), 1e-4);   // the last line at the left edge
  EXPECT_EQ(lines[hello + 7], "ET");
}

// A paragraph's last line inside the text stays as it is, at the left edge, as on the printer:
// its one word is not spread letter by letter; the next paragraph's lines are spread again.  With
// ForceJustifyLastLine it is spread.
TEST_F(PdfTextRenderTest, AParagraphsLastLineIsNotSpreadUnlessForced) {
  const std::string mark(TrpTextMarkups::EndOfParagraph());
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force);
    auto command = MemoCommand({"Hello big world", "end" + mark, "Second one here", "last" + mark}, taFullJustified);
    command->SetForceJustifyLastLine(force);
    const std::vector<std::string> lines = Render(command.get());
    std::vector<std::string> shown;
    for (const std::string& line : lines)
      if (PdfLineOperator(line) == "Tj") shown.push_back(ShownText(line));
    const std::vector<std::string> unspread{"Hello", "big", "world", "end", "Second", "one", "here", "last"};
    const std::vector<std::string> spread{"Hello", "big", "world", "e", "n", "d", "Second", "one", "here", "l", "a", "s", "t"};
    EXPECT_EQ(shown, force ? spread : unspread);
    if (force) continue;
    // Where "end" and "last" are shown: at the left edge.
    std::vector<double> at;
    double x = 0;
    bool first = true;
    for (const std::string& line : lines) {
      if (PdfLineOperator(line) == "Td") x = std::exchange(first, false) ? PdfLineNumbers(line)[0] : x + PdfLineNumbers(line)[0];
      if (PdfLineOperator(line) == "Tj" && (ShownText(line) == "end" || ShownText(line) == "last")) at.push_back(x);
    }
    ASSERT_EQ(at.size(), 2u);
    for (double start : at) EXPECT_NEAR(start, P(kTextLeft), 1e-3);   // the moves' rounding
  }
}

// A one-word line is spread between its clusters; the next line starts at the left edge.  A Thai
// letter keeps its marks: no piece starts with one.
TEST_F(PdfTextRenderTest, AOneWordJustifiedLineIsSpreadByClusters) {
  auto command = MemoCommand({"ABC", "next"}, taFullJustified);
  std::vector<std::string> lines = Render(command.get());
  std::vector<std::string> shown;
  for (const std::string& line : lines)
    if (PdfLineOperator(line) == "Tj") shown.push_back(ShownText(line));
  EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "C", "next"}));
  // Back at the left edge, give or take the gaps' rounding to two decimals.
  EXPECT_NEAR(LineStarts(lines).back(), P(kTextLeft), 0.011);
  EXPECT_NEAR(LineStarts(lines)[2] + WidthOf(*command, "C"), P(kTextLeft) + P(kTextWidth), 0.02);

  const std::string word("น้ำใจดี"_cp874);
  auto thai = MemoCommand({word, "x"}, taFullJustified);
  lines = Render(thai.get());
  const std::vector<std::u16string> pieces = ActualTexts(lines);
  ASSERT_GE(pieces.size(), 2u);
  std::u16string joined;
  for (const std::u16string& piece : pieces) {
    ASSERT_FALSE(piece.empty());
    // Marks written above or below a letter (sara am follows its letter as a spacing vowel).
    const bool mark = piece[0] == 0x0E31 || (piece[0] >= 0x0E34 && piece[0] <= 0x0E3A) ||
                      (piece[0] >= 0x0E47 && piece[0] <= 0x0E4E);
    EXPECT_FALSE(mark) << "a piece starts with the mark " << int(piece[0]);
    joined += piece;
  }
  EXPECT_EQ(joined, Cp874ToUtf16(word));
  EXPECT_LT(pieces.size(), word.size());   // fewer pieces than characters
}

TEST_F(PdfTextRenderTest, OneForcedJustifiedLineIsSpreadAndClosed) {
  auto command = MemoCommand({"Hello world"}, taFullJustified);
  command->SetForceJustifyLastLine(true);
  const std::vector<std::string> lines = Render(command.get());
  const std::size_t hello = IndexOf(lines, "(Hello) Tj");
  ASSERT_LT(hello + 3, lines.size());
  EXPECT_EQ(lines[hello + 2], "(world) Tj");
  EXPECT_NEAR(PdfLineNumbers(lines[hello + 1])[0] + WidthOf(*command, "world"), P(kTextWidth), 0.02);
  EXPECT_EQ(lines[hello + 3], "ET");
  // Without forcing, the one line is left-aligned without its paragraph mark.
  auto plain = MemoCommand({"Hello world" + std::string(TrpTextMarkups::EndOfParagraph())}, taFullJustified);
  const std::vector<std::string> left = Render(plain.get());
  EXPECT_NE(IndexOf(left, "(Hello world) Tj T*"), left.size());
  EXPECT_EQ(plain->WrappedText()->Strings(0), "Hello world");
}

TEST_F(PdfTextRenderTest, AJustifiedMemoWithoutLinesOnlySelectsItsFont) {
  auto command = MemoCommand({}, taFullJustified);
  const std::vector<std::string> lines = Render(command.get());
  const std::size_t begin = IndexOf(lines, "BT");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + long(begin), lines.end()),
            (std::vector<std::string>{"BT", "/Arial 10 Tf", "ET", "Q"}));
}

// Right-aligned and centred lines each start at their own offset; they are underlined and kept
// off a top border as left-aligned lines are.  A memo's lines end at its right edge (or centre); the
// wrapped lines of a fixed box, which the clip path holds half a point inside its right edge, are
// widened as a text's one line is (the printer's few pixels): a line that filled the box lost 0.17
// mm of its last digit to the clip.
TEST_F(PdfTextRenderTest, AlignedWrappedLinesEndAtTheRightOrCentreAndKeepTheirDecorations) {
  const std::vector<std::string> texts = {"one", "three", "fifteen"};
  Integer ppi = 0, ppiY = 0;
  printer_.GetPixelsPerInch(ppi, ppiY);
  for (const bool memo : {true, false})
  for (const TrpTextAlignment alignment : {taRightJustified, taCentered}) {
    SCOPED_TRACE(memo ? "memo" : "fixed box");
    auto command = MemoCommand(texts, alignment);
    command->SetIsMemo(memo);
    command->SetWordWrap(true);
    const double widening = memo ? 0 : WidthOf(*command, "", Integer(Round(ppi * (ppi <= 100 ? 0.07 : 0.01))));
    TFont font;
    font.Assign(command->Font());
    font.SetStyle(TFontStyles{fsUnderline});
    command->SetFont(&font);
    TrpBorder border(nullptr);
    border.SetBorderPositions(TrpBorderPositions{bpTop});
    border.SetWeight(2);
    border.SetVisible(true);
    command->SetBorder(&border);
    const std::vector<std::string> lines = Render(command.get());
    const std::vector<double> starts = LineStarts(lines);
    ASSERT_EQ(starts.size(), texts.size());
    const TEXTMETRICA metrics = Metrics(*command);
    const double unaligned =
        std::round((kPageHeight - P(kTextTop) - PointsY(metrics.tmHeight) + PointsY(metrics.tmDescent)) * 100) / 100;
    const double firstY = PdfLineNumbers(lines[IndexOf(Operators(lines), "Td")])[1];
    EXPECT_NEAR(firstY, unaligned - 2, 1e-9);   // the top border's weight lower
    std::size_t next = IndexOf(lines, "ET");
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const double width = WidthOf(*command, texts[i]);
      const double end = alignment == taRightJustified ? starts[i] + width : starts[i] + width / 2;
      const double edge = alignment == taRightJustified ? P(kTextLeft) + P(kTextWidth) - widening
                                                        : P(kTextLeft) + (P(kTextWidth) - widening) / 2;
      EXPECT_NEAR(end, edge, 1e-4) << texts[i];
      // Its underline from its start to its end, a line lower each.
      next = IndexOf(lines, "[] 0 d", next);
      ASSERT_LT(next + 2, lines.size());
      EXPECT_NEAR(PdfLineNumbers(lines[next + 2])[0], starts[i], 1e-4);
      EXPECT_NEAR(PdfLineNumbers(lines[next + 3])[0], starts[i] + width, 1e-4);
      if (i == 0) {
        EXPECT_NEAR(PdfLineNumbers(lines[next + 2])[1], firstY - 2, 1e-4);
      }
      ++next;
    }
  }
}

// Thai goes through the font runs: the embedded face's own "Tf" and "Ts", marks placed by "TJ"
// adjustments, the text's Unicode in a span, and the report font selected again after it.
TEST_F(PdfTextRenderTest, ThaiRunsSelectTheirFaceAndComeBackToTheReportFont) {
  auto command = TextCommand(std::string(kPdfThaiLine), "Tahoma", 12);
  const std::vector<std::string> lines = Render(command.get());
  const std::size_t span = IndexOf(Operators(lines), "BDC");
  const std::size_t end = IndexOf(Operators(lines), "EMC");
  ASSERT_LT(end, lines.size());
  EXPECT_EQ(ActualTexts(lines), (std::vector<std::u16string>{Cp874ToUtf16(kPdfThaiLine)}));
  bool embedded = false, adjusted = false;
  for (std::size_t i = span + 1; i < end; ++i) {
    if (PdfLineOperator(lines[i]) == "Tf" && lines[i].find('+') != std::string::npos) embedded = true;
    if (PdfLineOperator(lines[i]) == "TJ") adjusted = true;
  }
  EXPECT_TRUE(embedded);
  EXPECT_TRUE(adjusted);
  EXPECT_EQ(Operators(std::vector<std::string>(lines.begin() + long(span) + 1, lines.begin() + long(span) + 4)),
            (std::vector<std::string>{"Tf", "Ts", "Tj"}));
  EXPECT_EQ(lines[end + 1], "/Tahoma 12 Tf");
  EXPECT_EQ(lines[end + 2], "0.0 Ts");
  EXPECT_EQ(lines[end + 3], "ET");
}

}  // namespace
