// Text highlights: texts drawn by a viewer's screen device at 100 % and marked where the match was
// drawn.  Expected places are measured afresh on a bitmap's canvas with the font the device drew
// with (its screen name and the drawn pixel height).
#include "report/preview/text_search/rp_text_search_highlighters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/classes/lists/string_list.h"
#include "platform/core/numbers/float_math.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/bitmap.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/printables/rp_font.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/core/types/rp_units.h"
#include "report/devices/screen/rp_preview_units.h"
#include "report/devices/screen/rp_screen_device.h"
#include "report/output/draw_commands/rp_device_substitutions.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/preview/text_search/rp_text_search_occurrence.h"
#include "report/preview/text_search/rp_text_search_registries.h"
#include "report/preview/text_search/rp_text_search_toolbox.h"
#include "platform/gdi/fonts/fonts.h"
#include "report/preview/text_search/rp_text_search_rich_text_highlighter.h"
#include "report/components/richtext/rp_draw_rich_text.h"
#include "report/components/richtext/rp_rtf_engine.h"
#include "platform/ui/edit/rich_edit.h"
#include "report/preview/viewer/rp_viewer.h"
#include "report/text/rp_plain_text.h"
#include "tests/support/report/test_pages.h"

namespace {

using DrawTextPtr = std::unique_ptr<TrpDrawText, TObjectDeleter>;
using CommandPtr = std::unique_ptr<TrpDrawCommand, TObjectDeleter>;

// Left 20 mm, top 30 mm, 60 x 6 mm, 10-point Tahoma.
DrawTextPtr MakeText(const std::string& Text) {
  // Positions and sizes are in thousandths of a millimetre, so 20000 is 20 mm. The text belongs to
  // no page, and the returned pointer frees it. It is still undrawn here: a test must pass it to
  // the device before asking for its drawn sizes or a highlight.
  DrawTextPtr text(NewObject<TrpDrawText>(nullptr));
  text->SetLeft(20000);
  text->SetTop(30000);
  text->SetWidth(60000);
  text->SetHeight(6000);
  text->Font()->SetName("Tahoma");
  text->Font()->SetSize(10);
  text->SetText(Text);
  return text;
}

// The width of Text as the device drew Command's font, in thousandths of a millimetre.
Integer DrawnWidthOf(const TrpDrawText& Command, const std::string& Text) {
  // The bitmap is there only to supply a canvas for measuring, so 8 x 8 is enough however long the
  // text is. Command must have been drawn already, because its drawn font height is read below.
  TBitmap bitmap;
  bitmap.SetSize(8, 8);
  TFont* font = bitmap.Canvas()->Font();
  // Assign comes first because it copies the whole font; done after the next two steps it would
  // overwrite the substituted name and the drawn height.
  font->Assign(Command.Font());
  font->SetName(TrpDeviceSubstitutions::SubstituteFontName(font->Name()));
  font->SetHeight(Command.DrawnFontHeight());
  // The 0 selects the horizontal axis; heights are converted with 1.
  return ToMMThousandths(float(bitmap.Canvas()->TextWidth(Text)), utScreenPixels, 0, nullptr);
}

}  // namespace

// Sets up a viewer whose screen device has received a page. The tests draw a text on that device
// and then ask for its highlight; the order matters, since an undrawn text makes the highlighter
// raise.
class TextSearchHighlighterTest : public ::testing::Test {
 protected:
  // Runs once, before the first fixture object exists, so the units are started before viewer_ is
  // created by its member initializer.
  static void SetUpTestSuite() {
    StartPageUnits();
    InitializeUnits({rpScreenDeviceUnit});
  }
  void SetUp() override {
    // Zoom and page request are set before the page is handed over, so the device takes it in at
    // 100 % and with all pages asked for.
    page_ = MakeTestPage(1, 1, true);
    viewer_->SetZoomPercentage(100);
    device()->PageRequest()->SetPageSetting(psAll);
    device()->ReceivePage(page_.get());
  }
  TrpScreenDevice* device() { return viewer_->ScreenDevice(); }
  // The highlight of the OccurrenceIndex-th match of SearchText in line LineNumber of Text.
  CommandPtr Highlight(TrpDrawText* Text, const std::string& SearchText, Integer OccurrenceIndex = 1,
                       Integer LineNumber = 1) {
    // The occurrence is shared by all calls within a test: a later highlight overwrites the index,
    // the line and the original colours left by an earlier one. Both numbers count from 1.
    occurrence_.SetOccurrenceIndex(OccurrenceIndex);
    occurrence_.SetLineNumber(LineNumber);
    return CommandPtr(highlighter_.CreateHighlight(Text, &occurrence_, SearchText, device()->Canvas()));
  }
  // Gives null for an empty pointer as well as for a command of another type, so a null check on
  // the result covers both.
  static TrpDrawText* AsText(const CommandPtr& Command) { return dynamic_cast<TrpDrawText*>(Command.get()); }

  // Members are destroyed in reverse order, so the page is freed before the viewer whose device
  // received it.
  std::unique_ptr<TrpViewer, TObjectDeleter> viewer_{NewObject<TrpViewer>(nullptr)};
  PagePtr page_;
  TrpTextSearchSelectionHighlighter highlighter_;
  TrpTextSearchOccurrence occurrence_;
};

TEST_F(TextSearchHighlighterTest, PlainTextMarksTheMatchWhereItWasDrawn) {
  for (bool italic : {false, true}) {
    SCOPED_TRACE(italic ? "italic" : "upright");
    DrawTextPtr text = MakeText("Total due");
    if (italic) text->Font()->SetStyle(TFontStyles{fsItalic});
    text->SetColor(0x00FFEE);
    text->Font()->SetColor(0x112233);
    ASSERT_TRUE(device()->Draw(text.get()));
    CommandPtr mark = Highlight(text.get(), "due");
    ASSERT_NE(AsText(mark), nullptr);
    EXPECT_EQ(AsText(mark)->Text(), "due");
    // The measured prefix includes the space, which puts the mark's left edge at the "d" of "due".
    EXPECT_EQ(mark->Left(), text->Left() + DrawnWidthOf(*text, "Total "));
    // The mark is wider than the bare word: by 0.1 mm for upright text and by 0.75 mm for italic,
    // whose slanted letters reach past their measured width.
    EXPECT_EQ(mark->Width(), DrawnWidthOf(*text, "due") + (italic ? 750 : 100));
    EXPECT_EQ(mark->Top(), text->Top());
    // The height is that of the drawn line, not the 6 mm of the text's own box.
    EXPECT_EQ(mark->Height(), text->DrawnLineHeight());
    EXPECT_TRUE(mark->RedrawPage());
    EXPECT_EQ(AsText(mark)->Color(), clHighlight);
    EXPECT_EQ(AsText(mark)->Font()->Color(), clHighlightText);
    // The highlight carries the system's selection colours, while the text's own colours are kept
    // in the occurrence.
    EXPECT_EQ(occurrence_.OriginalBackgroundColor(), 0x00FFEE);
    EXPECT_EQ(occurrence_.OriginalTextColor(), 0x112233);
  }
}

TEST_F(TextSearchHighlighterTest, SecondMatchRightJustifiedAndRotated) {
  DrawTextPtr twice = MakeText("due and due");
  ASSERT_TRUE(device()->Draw(twice.get()));
  // The second match starts after eight characters, "due and ", so that prefix gives its offset.
  EXPECT_EQ(Highlight(twice.get(), "due", 2)->Left(), twice->Left() + DrawnWidthOf(*twice, "due and "));

  DrawTextPtr right = MakeText("due date");
  right->SetTextAlignment(taRightJustified);
  ASSERT_TRUE(device()->Draw(right.get()));
  // The mark ends where the text ends, less what follows the match.
  const Integer widthPixels = Integer(Round(FromMMThousandths(right->Width(), utScreenPixels, 0, nullptr)));
  // The match opens the text, so the match and what follows it make up the whole string.
  const Integer dueAndAfter = DrawnWidthOf(*right, "due date");
  CommandPtr mark = Highlight(right.get(), "due");
  EXPECT_NEAR(mark->Left(), right->Left() + ToMMThousandths(float(widthPixels), utScreenPixels, 0, nullptr) - dueAndAfter,
              300);   // pixel widths summed apart differ from the whole by a pixel at most
  // The box runs from 20 to 80 mm, so the mark must start beyond 50 mm; one placed as for
  // left-justified text would start at 20 mm.
  EXPECT_GT(mark->Left(), right->Left() + right->Width() / 2);

  // For a rotated text the mark repeats the whole text at the same corner and angle instead of
  // covering just the match.
  DrawTextPtr turned = MakeText("Total due");
  turned->SetAngle(90);
  ASSERT_TRUE(device()->Draw(turned.get()));
  CommandPtr turnedMark = Highlight(turned.get(), "due");
  EXPECT_EQ(turnedMark->Left(), turned->Left());
  EXPECT_EQ(turnedMark->Top(), turned->Top());
  EXPECT_EQ(AsText(turnedMark)->Text(), "Total due");
  EXPECT_EQ(AsText(turnedMark)->Angle(), 90);
  EXPECT_EQ(turnedMark->Width(), turned->DrawnWidth() + 100);
}

TEST_F(TextSearchHighlighterTest, MemoLineThreeAndJustifiedLines) {
  DrawTextPtr memo = MakeText("");
  memo->SetIsMemo(true);
  memo->SetWordWrap(true);
  memo->SetHeight(20000);
  TStringList lines;
  lines.Add("first line");
  lines.Add("second line$\xB6");
  lines.Add("the due line");
  memo->SetWrappedText(&lines);
  ASSERT_TRUE(device()->Draw(memo.get()));
  CommandPtr mark = Highlight(memo.get(), "due", 1, 3);
  EXPECT_EQ(mark->Top(), memo->Top() + 2 * memo->DrawnLineHeight());
  EXPECT_EQ(mark->Left(), memo->Left() + DrawnWidthOf(*memo, "the "));

  // The memo is drawn again so that the drawn state matches the new alignment before it is
  // highlighted.
  memo->SetTextAlignment(taFullJustified);
  ASSERT_TRUE(device()->Draw(memo.get()));
  // Full justification stretches the gaps between words, so a plainly measured prefix would not
  // find the match; the mark takes the whole line and is justified alike.
  CommandPtr inParagraph = Highlight(memo.get(), "line", 1, 1);
  EXPECT_EQ(AsText(inParagraph)->Text(), "first line");
  EXPECT_EQ(AsText(inParagraph)->TextAlignment(), taFullJustified);
  EXPECT_EQ(inParagraph->Left(), memo->Left());
  // The last line of a paragraph is not stretched, so its mark is left-justified, though it still
  // holds the whole line.
  CommandPtr lastOfParagraph = Highlight(memo.get(), "line", 1, 2);
  EXPECT_EQ(AsText(lastOfParagraph)->Text(), "second line");
  EXPECT_EQ(AsText(lastOfParagraph)->TextAlignment(), taLeftJustified);
}

TEST_F(TextSearchHighlighterTest, ArgumentsAndUndrawnTextsRaise) {
  DrawTextPtr undrawn = MakeText("Total due");
  // Caught by hand because the message is checked too: it ends with the class name of the refused
  // command. FAIL leaves the test at once if nothing is raised.
  try {
    Highlight(undrawn.get(), "due");
    FAIL() << "an undrawn text was highlighted";
  } catch (const ESearchHighlightError& e) {
    EXPECT_EQ(e.Message(),
              "TrpTextSearchHighlighter.CreateHighlight: Must use a screen device to generate highlights. TrpDrawText");
  }
  // The shape goes straight to the highlighter, as the fixture's helper accepts only a
  // TrpDrawText.
  CommandPtr shape(NewObject<TrpDrawShape>(nullptr));
  EXPECT_THROW(Highlight(static_cast<TrpDrawText*>(nullptr), "due"), ESearchHighlightError);
  EXPECT_THROW(highlighter_.CreateHighlight(shape.get(), &occurrence_, "due", device()->Canvas()), ESearchHighlightError);
  EXPECT_THROW(highlighter_.CreateHighlight(undrawn.get(), nullptr, "due", device()->Canvas()), ESearchHighlightError);
  EXPECT_THROW(highlighter_.CreateHighlight(undrawn.get(), &occurrence_, "due", nullptr), ESearchHighlightError);
  EXPECT_THROW(highlighter_.RemoveHighlight(nullptr, &occurrence_, "due", nullptr), ESearchHighlightError);
}

namespace {

// The colours of the characters Start .. Start + Length of Command's RTF: text, background.
std::pair<TColor, TColor> RichColors(const TrpDrawRichText& Command, Integer Start, Integer Length) {
  // A new edit is loaded from the command on each call, so the colours come from the stored RTF
  // and show whether a highlight was really written back. Start counts from 0.
  std::unique_ptr<TCustomRichEdit, TObjectDeleter> edit(Command.CreateLoadedRichEdit());
  edit->SetSelStart(Start);
  edit->SetSelLength(Length);
  return {edit->SelAttributes()->Color(), edit->SelAttributes()->BackColor()};
}

}  // namespace

TEST(TextSearchRichTextHighlighter, RecoloursTheMatchAndPutsItsColoursBack) {
  std::unique_ptr<TrpDrawRichText, TObjectDeleter> command(NewObject<TrpDrawRichText>(nullptr));
  {
    std::unique_ptr<TCustomRichEdit, TObjectDeleter> source(CreateHiddenRichEdit(nullptr));
    source->Lines()->SetText("Pay the due amount");
    // Attributes apply to the selection, so everything must be selected before the colour is set.
    source->SelectAll();
    source->SelAttributes()->SetColor(0x0000C0);
    source->Lines()->SaveToStream(command->RichTextStream());
  }
  // In "Pay the due amount" the word "the" starts at 4 and "due" at 8. The neighbour is read as
  // well, to show that recolouring stays within the match.
  const auto before = RichColors(*command, 8, 3);
  const auto neighbour = RichColors(*command, 4, 3);
  TrpTextSearchRichTextHighlighter highlighter;
  TrpTextSearchOccurrence occurrence;
  occurrence.SetStartCharPosition(8);
  // Null is the normal result here: the match is recoloured inside the command's RTF, so there is
  // no extra command to draw, and no canvas is needed.
  EXPECT_EQ(highlighter.CreateHighlight(command.get(), &occurrence, "due", nullptr), nullptr);
  EXPECT_EQ(RichColors(*command, 8, 3), std::make_pair(TColor(0xF0FBFF), TColor(0x6A240A)));
  EXPECT_EQ(RichColors(*command, 4, 3), neighbour);
  EXPECT_EQ(occurrence.OriginalTextColor(), 0x0000C0);
  EXPECT_NE(occurrence.OriginalBackgroundColor(), -1);

  highlighter.RemoveHighlight(command.get(), &occurrence, "due", nullptr);
  EXPECT_EQ(RichColors(*command, 8, 3).first, before.first);
  EXPECT_EQ(RichColors(*command, 4, 3), neighbour);

  // A plain text is refused even though it contains the word, since this highlighter works on rich
  // text commands.
  DrawTextPtr text = MakeText("due");
  EXPECT_THROW(highlighter.CreateHighlight(text.get(), &occurrence, "due", nullptr), ESearchHighlightError);
}

// The toolbox's line height snaps to the height the device gave a line when the two are within a
// tenth of each other, and keeps the font's own otherwise.
TEST_F(TextSearchHighlighterTest, LineHeightSnapsToTheDevicesWithinATenth) {
  TBitmap bitmap;
  bitmap.SetSize(8, 8);
  DrawTextPtr probe = MakeText("Total due");
  ASSERT_TRUE(device()->Draw(probe.get()));
  TFont* font = bitmap.Canvas()->Font();
  font->Assign(probe->Font());
  font->SetName(TrpDeviceSubstitutions::SubstituteFontName(font->Name()));
  // The canvas gets the font as the device drew it, so the metrics read next are in the same
  // pixels as the drawn text.
  font->SetHeight(probe->DrawnFontHeight());
  TEXTMETRICA metrics{};
  GetTextMetricsA(bitmap.Canvas()->Handle(), &metrics);
  const Integer fontLine = metrics.tmHeight + metrics.tmExternalLeading;
  // Below 10 pixels a single extra pixel would already exceed a tenth, and the snapping case could
  // not occur.
  ASSERT_GE(fontLine, 10);
  const auto mm = [](Integer Pixels, Integer Axis) { return ToMMThousandths(float(Pixels), utScreenPixels, Axis, nullptr); };
  // With a font line of 16 pixels, 1 extra gives 17, within 1.6, and snaps to the rectangle; 8
  // extra gives 24, too far off, and the result stays 16.
  for (Integer extra : {1, fontLine / 2}) {
    SCOPED_TRACE(extra);
    DrawTextPtr text = MakeText("Total due");
    text->SetHeight(mm(fontLine + extra, 1));
    ASSERT_TRUE(device()->Draw(text.get()));
    // Read back from the device rather than taken as fontLine + extra, because the height went
    // through millimetres and may have been rounded.
    const Integer rectHeight = text->GetDrawRect().Height();
    const bool snaps = std::abs(rectHeight - fontLine) <= 0.1 * fontLine;
    EXPECT_EQ(snaps, extra == 1);
    EXPECT_EQ(TrpTextSearchToolboxRegistry::GetToolbox()->CalculateLineHeight(text.get(), device()->Canvas(), 1.0),
              mm(snaps ? rectHeight : fontLine, 1));
  }
  EXPECT_THROW(TrpTextSearchToolboxRegistry::GetToolbox()->CalculateLineHeight(probe.get(), nullptr, 1.0), ESearchError);
}
