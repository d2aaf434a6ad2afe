// Pages in the component stream: every command class (metafile pictures too) and the printer setup
// written, read back and written again, a recorded picture that comes back drawing the same pixels,
// older paper lengths, and a hand-built stream of a page with one text checked byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/filers/object_text.h"
#include "platform/classes/lists/string_list.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/pictures/metafile.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/pictures/picture.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_device_canvas.h"
#include "report/core/printables/rp_font.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/output/draw_commands/rp_draw_calc.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/output/draw_commands/rp_draw_line.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "report/output/draw_commands/rp_draw_var.h"
#include "report/output/draw_commands/rp_draw_variable.h"
#include "tests/support/report/test_pages.h"

namespace {

// The length is passed along with the memory because the stream holds zero bytes, at which a plain
// C string would end.
std::string PageStreamBytes(TrpPage* Page) {
  TMemoryStream stream;
  stream.WriteComponent(Page);
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

PagePtr PageFromBytes(const std::string& Bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  // Writing leaves the position at the end, so without the rewind ReadComponent would find nothing
  // to read.
  stream.SetPosition(0);
  PagePtr page(NewObject<TrpPage>(nullptr));
  stream.ReadComponent(page.get());
  return page;
}

// Turns the binary stream into its text form and back. Comparing the result with the input shows
// that the text form loses nothing. Both sources are rewound before they are converted, while the
// last stream is taken straight from memory and needs no rewind.
std::string BytesThroughText(const std::string& Bytes) {
  TMemoryStream binary, text, again;
  binary.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  binary.SetPosition(0);
  ObjectBinaryToText(&binary, &text);
  text.SetPosition(0);
  ObjectTextToBinary(&text, &again);
  return std::string(static_cast<const char*>(again.Memory()), static_cast<std::size_t>(again.Size()));
}

template <class T>
T* PutOn(TrpPage* Page, Integer Left, Integer Top) {
  // Position and size are set before the page, so the command joins with its final bounds of 20 by
  // 5 millimetres. The order of the calls gives the commands their indexes on the page.
  auto* command = NewObject<T>(nullptr);
  command->SetLeft(Left);
  command->SetTop(Top);
  command->SetWidth(20000);
  command->SetHeight(5000);
  command->SetPage(Page);
  return command;
}

// The round trip tests share one path: build a page, write it to bytes, read those into a new page
// and write that again. Equal bytes show that the second page writes what the first did, and the
// separate value checks show that the values were really read and not left out both times.
class PageStreamTest : public ::testing::Test {
 protected:
  PageStreamTest() { StartPageUnits(); }
};

TEST_F(PageStreamTest, EveryCommandClassSurvivesTheRoundTrip) {
  PagePtr page = MakeTestPage(2, 5);
  page->SetDocumentName("Payroll");
  page->SetColor(0xEEEEEE);
  // The fraction .5 is exact in binary floating point, as are the weights 1.5 and 2.5 below, so
  // rounding cannot blur the comparison.
  page->SetPrintDateTime(46000.5);
  auto* text = PutOn<TrpDrawText>(page.get(), 1000, 2000);
  text->SetText("Employees");
  text->Border()->SetBorderPositions(TrpBorderPositions{bpLeft, bpTop});
  text->Border()->SetWeight(1.5f);
  text->Font()->SetName("Tahoma");
  text->Font()->SetSize(14);
  auto* turned = PutOn<TrpDrawText>(page.get(), 3000, 4000);
  turned->SetAngle(90);
  // The rotated origin is stored apart from Left and Top. Its top is 9000 while Top is 4000, so a
  // mix-up of the two would show.
  turned->SetRotatedOriginLeft(3100);
  turned->SetRotatedOriginTop(9000);
  turned->SetText("Side");
  auto* memo = PutOn<TrpDrawText>(page.get(), 5000, 6000);
  memo->SetIsMemo(true);
  memo->SetLeading(250);
  memo->TabStopPositions()->SetCommaText("10000,25000");
  memo->WrappedText()->SetCommaText("first,second");
  memo->SetTextAlignment(taFullJustified);
  auto* variable = PutOn<TrpDrawVariable>(page.get(), 7000, 8000);
  variable->SetText("1,234");
  PutOn<TrpDrawVar>(page.get(), 9000, 10000)->SetVarType(vtPageSetDesc);
  PutOn<TrpDrawCalc>(page.get(), 11000, 12000)->SetCalcType(ctPageCount);
  auto* shape = PutOn<TrpDrawShape>(page.get(), 13000, 14000);
  shape->SetShapeType(stRoundRect);
  shape->Brush()->SetColor(0x00FF00);
  shape->SetXCornerRound(500);
  auto* line = PutOn<TrpDrawLine>(page.get(), 15000, 16000);
  line->SetLineStyle(lsDouble);
  line->SetWeight(2.5f);
  line->Pen()->SetWidth(3);
  auto* image = PutOn<TrpDrawImage>(page.get(), 17000, 18000);
  TBitmap bitmap;
  bitmap.SetSize(3, 2);
  TPicture picture;
  picture.SetGraphic(&bitmap);
  image->SetPicture(&picture);
  image->SetImageName("Logo");
  image->SetStretch(true);
  auto* drawing = PutOn<TrpDrawImage>(page.get(), 19000, 20000);
  TMemoryStream metafileBytes;
  // The length is given by hand because the second byte is zero, where a count by strlen would
  // stop.
  metafileBytes.WriteBuffer("\x01\0\x09\0\0\x03 an older metafile as read", 31);
  metafileBytes.SetPosition(0);
  TMetafile metafile;
  metafile.LoadFromStream(&metafileBytes);
  // This picture is set on the command's own Picture, while the bitmap above goes through
  // SetPicture, so both ways in are covered.
  drawing->Picture()->SetGraphic(&metafile);
  drawing->SetDirectDraw(true);

  const std::string bytes = PageStreamBytes(page.get());
  PagePtr back = PageFromBytes(bytes);
  EXPECT_EQ(PageStreamBytes(back.get()), bytes);
  EXPECT_EQ(BytesThroughText(bytes), bytes);
  EXPECT_EQ(back->DocumentName(), "Payroll");
  EXPECT_EQ(back->AbsolutePageCount(), 5);
  // Stops the test on a different count, so that the loop and the fixed indexes below stay within
  // the page that was read.
  ASSERT_EQ(back->GetDrawCommandCount(), page->GetDrawCommandCount());
  for (Integer i = 0; i < page->GetDrawCommandCount(); ++i) {
    EXPECT_EQ(back->GetDrawCommands(i)->ClassType(), page->GetDrawCommands(i)->ClassType()) << i;
    EXPECT_TRUE(back->GetDrawCommands(i)->IsEqual(page->GetDrawCommands(i))) << i;
  }
  // Indexes follow the order of the PutOn calls: 1 is the turned text, 8 the bitmap image and 9
  // the metafile image. A command added earlier in the list would shift them.
  const auto* turnedBack = static_cast<TrpDrawText*>(back->GetDrawCommands(1));
  EXPECT_EQ(turnedBack->RotatedOriginTop(), 9000);
  EXPECT_TRUE(back->GetDrawCommands(0)->Border()->Visible());
  EXPECT_EQ(static_cast<TrpDrawImage*>(back->GetDrawCommands(8))->Picture()->Width(), 3);
  auto* metafileBack =
      dynamic_cast<TMetafile*>(static_cast<TrpDrawImage*>(back->GetDrawCommands(9))->Picture()->Graphic());
  // The cast yields null if the picture came back as another kind of graphic, so this has to hold
  // before the contents are compared.
  ASSERT_NE(metafileBack, nullptr);
  EXPECT_TRUE(metafileBack->Equals(&metafile));
  EXPECT_EQ(back->GetLookAheadCommandCount(), 2);   // the page number and the page count
}

// The pixels of a picture stretched over a grey bitmap with a copy mode, row by row.
std::vector<TColor> PageStreamDrawnPixels(TGraphic* Picture, TCopyMode Mode) {
  TBitmap target;
  target.SetSize(30, 16);
  // Grey makes the copy mode matter: over white, SRCAND would give the source colours just as
  // SRCCOPY does.
  target.Canvas()->Brush()->SetColor(clGray);
  target.Canvas()->FillRect(TRect{0, 0, 30, 16});
  target.Canvas()->SetCopyMode(Mode);
  // The target rectangle leaves a border of 2 pixels at the sides and 1 above and below, so
  // drawing outside the rectangle would show as well.
  target.Canvas()->StretchDraw(TRect{2, 1, 28, 15}, Picture);
  std::vector<TColor> pixels;
  for (Integer y = 0; y < 16; ++y)
    for (Integer x = 0; x < 30; ++x) pixels.push_back(target.Canvas()->Pixels(x, y));
  return pixels;
}

// A picture recorded through a report metafile canvas is written whole into the page's stream: read
// back it has the recording's size, creator and description, draws the same pixels as the
// recording in both copy modes devices use, and writes the same bytes again (also through text).
TEST_F(PageStreamTest, ARecordedPictureComesBackDrawingTheSamePixels) {
  PagePtr page = MakeTestPage(1, 1);
  auto* image = PutOn<TrpDrawImage>(page.get(), 1000, 2000);
  TMetafile recorded;
  // The size is set before the recording canvas is opened on the metafile. Width and height
  // differ, so swapping them would be noticed.
  recorded.SetWidth(13);
  recorded.SetHeight(7);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  {
    // The inner block ends the canvas's life, and with it the recording, before the metafile is
    // used and before the screen context it was given is deleted.
    TrpMetaFileCanvas canvas(&recorded, screen);
    canvas.Brush()->SetColor(clNavy);
    // Right and bottom edges are exclusive, so this fills columns 0 to 4 over the full height. The
    // ellipse starts at column 6, which leaves a gap where the background shows.
    canvas.FillRect(TRect{0, 0, 5, 7});
    canvas.Brush()->SetColor(clRed);
    canvas.Ellipse(6, 1, 12, 6);
  }
  DeleteDC(screen);
  TPicture picture;
  picture.SetGraphic(&recorded);
  image->SetPicture(&picture);
  image->SetStretch(true);

  const std::string bytes = PageStreamBytes(page.get());
  PagePtr back = PageFromBytes(bytes);
  EXPECT_EQ(PageStreamBytes(back.get()), bytes);
  EXPECT_EQ(BytesThroughText(bytes), bytes);
  auto* imageBack = static_cast<TrpDrawImage*>(back->GetDrawCommands(0));
  EXPECT_TRUE(imageBack->IsEqual(image));
  // A picture holding a metafile has no bitmap to offer, so null is the expected answer here.
  EXPECT_EQ(imageBack->GetBitmap(), nullptr);
  auto* metafileBack = dynamic_cast<TMetafile*>(imageBack->Picture()->Graphic());
  ASSERT_NE(metafileBack, nullptr);
  EXPECT_EQ(metafileBack->Width(), 13);
  EXPECT_EQ(metafileBack->Height(), 7);
  EXPECT_EQ(metafileBack->CreatedBy(), recorded.CreatedBy());
  EXPECT_TRUE(metafileBack->Equals(image->Picture()->Graphic()));
  // Compares the drawn result with the recording itself, not just the stored bytes, once for each
  // copy mode.
  for (TCopyMode mode : {TCopyMode(SRCCOPY), TCopyMode(SRCAND)})
    EXPECT_EQ(PageStreamDrawnPixels(metafileBack, mode), PageStreamDrawnPixels(&recorded, mode)) << mode;
  // Drawing no picture is the baseline. Without this check, two metafiles that both drew nothing
  // would pass the comparisons above.
  EXPECT_NE(PageStreamDrawnPixels(metafileBack, SRCCOPY), PageStreamDrawnPixels(nullptr, SRCCOPY));
}

// The page's printer setup is nested in its stream: everything a user may set comes back, and the
// stream written again is the same.
TEST_F(PageStreamTest, ThePrinterSetupSurvivesTheRoundTrip) {
  PagePtr page = MakeTestPage(1, 1);
  // The setup belongs to the page, and changes made through this pointer are what the page writes.
  TrpPrinterSetup* setup = page->PrinterSetup();
  setup->SetOrientation(poLandscape);
  setup->SetCopies(3);
  setup->SetCollation(false);
  setup->SetDuplex(dpVertical);
  setup->SetDocumentName("Payslips");
  setup->SetBinName("Upper");
  // Margins are set on the page definition in thousandths of a millimetre, so 12000 is 12
  // millimetres and 25400 is one inch.
  page->GetPageDef()->SetmmMarginLeft(12000);
  page->GetPageDef()->SetmmMarginBottom(25400);

  const std::string bytes = PageStreamBytes(page.get());
  PagePtr back = PageFromBytes(bytes);
  EXPECT_EQ(PageStreamBytes(back.get()), bytes);
  EXPECT_EQ(BytesThroughText(bytes), bytes);
  TrpPrinterSetup* read = back->PrinterSetup();
  // Covers the settings that have no check of their own below, such as the duplex mode and the
  // collation.
  EXPECT_TRUE(read->IsEqual(setup));
  EXPECT_EQ(read->Orientation(), poLandscape);
  EXPECT_EQ(read->Copies(), 3);
  EXPECT_EQ(read->BinName(), "Upper");
  EXPECT_EQ(back->GetPageDef()->mmMarginLeft(), 12000);
  EXPECT_EQ(back->GetPageDef()->mmWidth(), page->GetPageDef()->mmWidth());
}

// Older streams carry the paper size as lengths in the setup's units (inches): the page takes them
// once it is read; a length the stream leaves out keeps the page's size.
TEST_F(PageStreamTest, PaperSizesOfAnOlderStreamBecomeThePageSize) {
  // An inch is 25400 thousandths of a millimetre, so 5 inches become 127000, 7 become 177800 and 4
  // become 101600. The second row gives a width alone, so its height must stay that of a new page.
  const struct {
    const char* lines;
    Integer width, height;   // thousandths of a millimetre; -1: as a new page
  } cases[] = {
      {"  PrinterSetup.PaperWidth = 5.000000000000000000\n  PrinterSetup.PaperHeight = 7.000000000000000000\n",
       127000, 177800},
      {"  PrinterSetup.PaperWidth = 4.000000000000000000\n", 101600, -1},
      {"", -1, -1},
  };
  // Supplies the expected size where a row says -1, so the test does not depend on what the
  // default paper is.
  PagePtr fresh = MakeTestPage(1, 1);
  for (const auto& c : cases) {
    // The lines are placed inside the object, so each must end with its own line break for the
    // closing "end" to stand alone.
    const std::string text = std::string("object TrpPage\n  AbsolutePageNo = 1\n") + c.lines + "end\n";
    TMemoryStream textStream, binary;
    textStream.WriteBuffer(text.data(), static_cast<Integer>(text.size()));
    textStream.SetPosition(0);
    // PageFromBytes reads the binary form, so the text has to be converted first.
    ObjectTextToBinary(&textStream, &binary);
    PagePtr page = PageFromBytes(
        std::string(static_cast<const char*>(binary.Memory()), static_cast<std::size_t>(binary.Size())));
    EXPECT_EQ(page->GetPageDef()->mmWidth(), c.width < 0 ? fresh->GetPageDef()->mmWidth() : c.width) << c.lines;
    EXPECT_EQ(page->GetPageDef()->mmHeight(), c.height < 0 ? fresh->GetPageDef()->mmHeight() : c.height) << c.lines;
  }
}

// The component stream's value tags this fixture uses.
constexpr char kValueInt8 = 2, kValueInt16 = 3, kValueString = 6, kValueIdent = 7, kValueTrue = 9, kValueSet = 11;

// One length byte and then the characters, so the text may have at most 255 of them. An empty text
// gives a single zero byte.
std::string Short(std::string_view Text) { return std::string(1, static_cast<char>(Text.size())) + std::string(Text); }
std::string Tag(char Value) { return std::string(1, Value); }
// The low byte comes first: 6350 is 0x18CE and is written as 3, 0xCE, 0x18.
std::string Int16(Integer Value) { return Tag(kValueInt16) + static_cast<char>(Value & 0xFF) + static_cast<char>(Value >> 8); }
std::string Int8(Integer Value) { return Tag(kValueInt8) + static_cast<char>(Value); }
// Four bytes follow the tag, lowest first: 279401 is 0x44369 and gives 0x69, 0x43, 0x04, 0x00.
std::string Int32(Integer Value) {
  std::string bytes = Tag(4);  // vaInt32
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((Value >> shift) & 0xFF);
  return bytes;
}

// Page 1 of 1, final, with a new printer setup (no printer: letter under a "." locale, paper id 0)
// and one text "Page 1 of 3" at (6000, 10000), 20000 x 5000, in the default font.
std::string OneTextPageFixture() {
  // The stream opens with its signature, the class name and an empty component name. From here on
  // the order and the width of each number must match the writer exactly: 1 takes the 8-bit form,
  // 6350 the 16-bit form and 215900 the 32-bit form.
  std::string bytes = "TPF0" + Short("TrpPage") + Short("");
  bytes += Short("AbsolutePageNo") + Int8(1) + Short("AbsolutePageCount") + Int8(1);
  // A true value is its tag alone, with no byte after it. Calculation is false on this page and
  // has no entry here.
  bytes += Short("FirstPage") + Tag(kValueTrue) + Short("Final") + Tag(kValueTrue) + Short("LastPage") + Tag(kValueTrue);
  bytes += Short("PageNo") + Int8(1) + Short("PageCount") + Int8(1);
  // Properties of the nested setup are written flat, under names with a dot, not as an object of
  // their own.
  bytes += Short("PrinterSetup.BinName") + Tag(kValueString) + Short("Default");
  bytes += Short("PrinterSetup.PaperName") + Tag(kValueString) + Short("Custom");
  bytes += Short("PrinterSetup.PrinterName") + Tag(kValueString) + Short("Default");
  for (const char* margin : {"Bottom", "Left", "Right", "Top"})
    bytes += Short(std::string("PrinterSetup.mmMargin") + margin) + Int16(6350);
  bytes += Short("PrinterSetup.mmPaperHeight") + Int32(279401) + Short("PrinterSetup.mmPaperWidth") + Int32(215900);
  bytes += Short("PrinterSetup.PaperSize") + Int8(0);
  // An empty name ends a property list. The byte is built by count because a "\0" literal would be
  // taken as an empty string and add nothing.
  bytes += std::string(1, '\0');   // end of the page's properties
  bytes += Short("TrpDrawText") + Short("");
  bytes += Short("Left") + Int16(6000) + Short("Height") + Int16(5000) + Short("Top") + Int16(10000) +
           Short("Width") + Int16(20000);
  bytes += Short("Angle") + Int8(0);
  // Charset and colour are stored as the names of their constants, not as numbers.
  bytes += Short("Font.Charset") + Tag(kValueIdent) + Short("DEFAULT_CHARSET");
  bytes += Short("Font.Color") + Tag(kValueIdent) + Short("clWindowText");
  bytes += Short("Font.Name") + Tag(kValueString) + Short("MS Sans Serif");
  bytes += Short("Font.Size") + Int8(8);
  // A set lists the names of its members up to an empty one, so an empty set is the tag and a zero
  // byte.
  bytes += Short("Font.Style") + Tag(kValueSet) + std::string(1, '\0');
  bytes += Short("Text") + Tag(kValueString) + Short("Page 1 of 3");
  bytes += std::string(3, '\0');   // end of the text's properties, of its children, of the page's children
  return bytes;
}

TEST_F(PageStreamTest, AHandBuiltPageWithOneText) {
  PagePtr page = MakeTestPage(1, 1);
  PutOn<TrpDrawText>(page.get(), 6000, 10000)->SetText("Page 1 of 3");
  const std::string expected = OneTextPageFixture();
  const std::string written = PageStreamBytes(page.get());
  // With the sizes known to be equal, the loop cannot run past the written bytes. It stops at the
  // first difference and reports its position, as the bytes after it would often differ too.
  ASSERT_EQ(written.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(written[i], expected[i]) << "byte " << i;

  // Reads the hand-built bytes and not the written ones, so the reader is tested apart from the
  // writer.
  PagePtr back = PageFromBytes(expected);
  EXPECT_EQ(back->AbsolutePageNo(), 1);
  EXPECT_TRUE(back->Final());
  EXPECT_TRUE(back->LastPage());
  EXPECT_FALSE(back->Calculation());
  ASSERT_EQ(back->GetDrawCommandCount(), 1);
  const auto* text = dynamic_cast<TrpDrawText*>(back->GetDrawCommands(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), "Page 1 of 3");
  EXPECT_EQ(text->Left(), 6000);
  EXPECT_EQ(text->Top(), 10000);
  EXPECT_EQ(text->Width(), 20000);
  EXPECT_EQ(text->Height(), 5000);
  EXPECT_EQ(text->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(text->Font()->Size(), 8);
  // The stream has no page property for the text. The link comes from the text being nested in the
  // page as it is read.
  EXPECT_EQ(text->Page(), back.get());
}

}  // namespace
