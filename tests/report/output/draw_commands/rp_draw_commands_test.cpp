// The draw commands: defaults, equality, alignment, the fields streamed only sometimes, look-ahead
// values, page numbers that settle as later pages arrive, pictures as bitmaps, and DrawPage.
#include <gtest/gtest.h>

#include <string>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/filers/object_text.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/pictures/jpeg_image.h"
#include "platform/ui/pictures/metafile.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/pictures/picture.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/pages/rp_border.h"
#include "report/core/pages/rp_page_def.h"
#include "report/output/draw_commands/rp_draw_calc.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/output/draw_commands/rp_draw_line.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "report/output/draw_commands/rp_draw_var.h"
#include "report/output/draw_commands/rp_draw_variable.h"
#include "report/core/pages/rp_publisher.h"
#include "tests/support/report/recording_devices.h"
#include "tests/support/report/test_pages.h"

namespace {

// Objects made by NewObject are released through TObjectDeleter, not a plain delete. Commands
// meant for a page are created with NewObject directly and attached with SetPage instead of being
// held by this pointer.
template <class T>
using Owned = std::unique_ptr<T, TObjectDeleter>;

template <class T>
Owned<T> Make() {
  return Owned<T>(NewObject<T>(nullptr));
}

// The text form of a command written alone.
std::string CommandText(TComponent* Command) {
  TMemoryStream binary, text;
  binary.WriteComponent(Command);
  // Writing leaves the position at the end, and the conversion reads from the current position, so
  // without this it would find nothing to read.
  binary.SetPosition(0);
  ObjectBinaryToText(&binary, &text);
  return std::string(static_cast<const char*>(text.Memory()), static_cast<std::size_t>(text.Size()));
}

class DrawCommandsTest : public ::testing::Test {
 protected:
  // Runs before each test, as the fixture is built anew for every one, so the page units are ready
  // before a command or page is made.
  DrawCommandsTest() { StartPageUnits(); }
};

TEST_F(DrawCommandsTest, Defaults) {
  auto text = Make<TrpDrawText>();
  EXPECT_EQ(text->DataType(), dtString);
  EXPECT_EQ(text->Color(), 0xFFFFFF);
  EXPECT_EQ(text->TextAlignment(), taLeftJustified);
  EXPECT_EQ(text->Alignment(), taLeftJustify);
  EXPECT_FALSE(text->Border()->Visible());
  EXPECT_EQ(Make<TrpDrawVar>()->VarType(), vtDate);
  EXPECT_EQ(Make<TrpDrawCalc>()->CalcType(), ctDate);
  auto shape = Make<TrpDrawShape>();
  EXPECT_EQ(shape->DataType(), dtGraphic);
  EXPECT_EQ(shape->ShapeType(), stRectangle);
  auto line = Make<TrpDrawLine>();
  EXPECT_EQ(line->DataType(), dtGraphic);
  EXPECT_EQ(line->LinePosition(), lpTop);
  EXPECT_EQ(line->LineStyle(), lsSingle);
  auto image = Make<TrpDrawImage>();
  EXPECT_EQ(image->DataType(), dtGraphic);
  EXPECT_FALSE(image->Stretch());
  // A default the class redeclares is left out of its stream.
  EXPECT_EQ(CommandText(line.get()).find("DataType"), std::string::npos);
  EXPECT_EQ(CommandText(text.get()).find("DataType"), std::string::npos);
}

// Pins down how loose IsEqual is: true does not mean that two commands look the same. Angle,
// Weight and, for a date against a time, even place and text are passed over, whereas a shape's
// place and brush colour, a text's wording and the kind of command count.
TEST_F(DrawCommandsTest, EqualityTable) {
  auto text = Make<TrpDrawText>(), turned = Make<TrpDrawText>();
  turned->SetAngle(90);
  auto line = Make<TrpDrawLine>(), heavier = Make<TrpDrawLine>();
  heavier->SetWeight(3);
  auto date = Make<TrpDrawVar>(), time = Make<TrpDrawVar>();
  time->SetVarType(vtTime);
  time->SetLeft(5000);
  time->SetText("10:00");
  auto pageNo = Make<TrpDrawVar>(), pageCount = Make<TrpDrawVar>();
  // Unlike a date and a time, page number and page count must stay unequal, although these two
  // commands differ in nothing but VarType.
  pageNo->SetVarType(vtPageNo);
  pageCount->SetVarType(vtPageCount);
  auto moved = Make<TrpDrawShape>(), shape = Make<TrpDrawShape>(), red = Make<TrpDrawShape>();
  moved->SetTop(1);
  // Red, because a TColor keeps its red part in the lowest byte.
  red->Brush()->SetColor(0x0000FF);
  auto other = Make<TrpDrawText>();
  other->SetText("x");
  struct Case {
    const char* name;
    TrpDrawCommand *a, *b;
    bool equal;
  };
  const Case cases[] = {
      {"texts differing in Angle", text.get(), turned.get(), true},
      {"lines differing in Weight", line.get(), heavier.get(), true},
      {"a date and a time elsewhere", date.get(), time.get(), true},
      {"page numbers of different VarType", pageNo.get(), pageCount.get(), false},
      {"shapes at other places", shape.get(), moved.get(), false},
      {"shapes of other brush colours", shape.get(), red.get(), false},
      {"texts of other text", text.get(), other.get(), false},
      {"a text and a shape", text.get(), shape.get(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.a->IsEqual(c.b), c.equal) << c.name;
}

// TextAlignment and Alignment are two views of one setting, and writing either changes the other.
// Full justification has no counterpart in TAlignment and reads as left.
TEST_F(DrawCommandsTest, AlignmentFollowsTextAlignment) {
  struct Case {
    TrpTextAlignment text;
    TAlignment alignment;
  };
  const Case cases[] = {{taRightJustified, taRightJustify},
                        {taCentered, taCenter},
                        {taFullJustified, taLeftJustify},
                        {taLeftJustified, taLeftJustify}};
  auto command = Make<TrpDrawText>();
  // One command runs through all the cases. Full justification comes right after centred, so its
  // left answer cannot be a value left over from the case before.
  for (const Case& c : cases) {
    command->SetTextAlignment(c.text);
    EXPECT_EQ(command->Alignment(), c.alignment) << static_cast<int>(c.text);
  }
  command->SetAlignment(taCenter);
  EXPECT_EQ(command->TextAlignment(), taCentered);
  command->SetAlignment(taRightJustify);
  EXPECT_EQ(command->TextAlignment(), taRightJustified);
}

TEST_F(DrawCommandsTest, RotatedOriginStreamsOnlyWhenTurned) {
  auto command = Make<TrpDrawText>();
  command->SetRotatedOriginLeft(1200);
  command->SetRotatedOriginTop(3400);
  // The turned origin is held but not written while Angle is 0. Searching for the common start of
  // both names covers Left and Top at once.
  EXPECT_EQ(CommandText(command.get()).find("RotatedOrigin"), std::string::npos);
  command->SetAngle(90);
  const std::string text = CommandText(command.get());
  EXPECT_NE(text.find("RotatedOriginLeft = 1200"), std::string::npos) << text;
  EXPECT_NE(text.find("RotatedOriginTop = 3400"), std::string::npos) << text;
  // This search would also match inside "TextAlignment =", so it holds only while the command
  // keeps its default text alignment, which is not streamed.
  EXPECT_EQ(text.find("Alignment ="), std::string::npos) << text;   // never written
}

TEST_F(DrawCommandsTest, AnOldStreamsAlignmentIdentifier) {
  const std::pair<const char*, TrpTextAlignment> cases[] = {
      {"taCenter", taCentered}, {"taRightJustify", taRightJustified}, {"taSomewhere", taLeftJustified}};
  // The identifier takes the whole reading path: text form, binary form, then ReadComponent into a
  // fresh command. An unknown name such as taSomewhere raises no error and gives left alignment.
  for (const auto& [ident, expected] : cases) {
    const std::string source = std::string("object TrpDrawText\n  Alignment = ") + ident + "\n  Text = 'x'\nend\n";
    TMemoryStream text, binary;
    text.WriteBuffer(source.data(), static_cast<Integer>(source.size()));
    text.SetPosition(0);
    ObjectTextToBinary(&text, &binary);
    binary.SetPosition(0);
    auto command = Make<TrpDrawText>();
    binary.ReadComponent(command.get());
    EXPECT_EQ(command->TextAlignment(), expected) << ident;
  }
}

TEST_F(DrawCommandsTest, SaveOrderKey) {
  auto command = Make<TrpDrawText>();
  command->SetBandSaveNo(2);
  command->SetComponentSaveNo(7);
  // Each number is right-aligned in eight places, so comparing keys as text follows the numbers:
  // band 2 sorts before band 10 because a blank comes before "1".
  EXPECT_EQ(command->SaveOrderKey(), "       2       7");
}

// Sends event 67 from Sender as a look-ahead calculation does.
void SendLookAheadValue(TrpCommunicator* Sender, std::string Key, Integer Count, std::string Text) {
  // The parameters are handed over as addresses of this function's own arguments, so they are
  // valid only until it returns; a listener has to take what it needs during SendEventNotify.
  TscParamList params;
  params.SetValuePointer(params.AddParam("aLookAheadKey", sdtString), &Key);
  params.SetValuePointer(params.AddParam("aTraversalCount", sdtInteger), &Count);
  params.SetValuePointer(params.AddParam("aText", sdtString), &Text);
  Sender->SendEventNotify(Sender, kEventLookAheadValue, &params);
}

TEST_F(DrawCommandsTest, AVariableKeepsTheNewestValueOfItsKey) {
  TrpCommunicator calculation(nullptr);
  PagePtr page = MakeTestPage(1, 1);
  auto* variable = NewObject<TrpDrawVariable>(nullptr);
  variable->SetLookAheadKey("Total");
  variable->SetLookAhead(true);
  variable->SetPage(page.get());
  // Only the original's listener is added, and before the page is copied. The copy needs no call
  // of its own to receive the values sent later.
  calculation.AddEventNotify(variable->Listener());
  PagePtr cached = MakeTestPage(1, 1);
  cached->Assign(page.get());   // as the publisher's cache copies it
  auto* copy = static_cast<TrpDrawVariable*>(cached->GetDrawCommands(0));
  // The traversal count decides, not the order of arrival: 5 replaces 3, and the 4 that comes last
  // is older than 5 and is dropped.
  for (Integer count : {3, 5, 4}) SendLookAheadValue(&calculation, "Total", count, "sum " + std::to_string(count));
  EXPECT_EQ(variable->Text(), "sum 5");
  EXPECT_EQ(copy->Text(), "sum 5");
  EXPECT_TRUE(variable->IsLookAheadPending());
  // A value for another key ends the look-ahead. From then on the text is final, so even "Total"
  // with the higher count 9 no longer changes it.
  SendLookAheadValue(&calculation, "Other", 9, "other");
  EXPECT_FALSE(variable->IsLookAheadPending());
  SendLookAheadValue(&calculation, "Total", 9, "sum 9");
  EXPECT_EQ(variable->Text(), "sum 5");
}

TEST_F(DrawCommandsTest, PageOfPagesTextsSettleAsLaterPagesArrive) {
  TrpPublisher publisher(nullptr);
  publisher.SetCachePages(true);
  for (Integer no = 1; no <= 3; ++no) {
    // Page 1 arrives believing it is 1 of 1. Its cached copy has to read "Page 1 of 2" once page 2
    // comes and "Page 1 of 3" after page 3.
    PagePtr page = MakeTestPage(no, no);   // each page knows only itself
    auto* text = NewObject<TrpDrawVar>(nullptr);
    text->SetVarType(vtPageSetDesc);
    text->SetPage(page.get());
    auto* calc = NewObject<TrpDrawCalc>(nullptr);
    calc->SetCalcType(ctPageCount);
    calc->SetPage(page.get());
    // Gives the page's own commands their texts before the publisher takes it in.
    page->RedrawLookAheadCommands(nullptr);
    publisher.ReceivePage(page.get());
    // Fetched again in every round and looked at after the cache has taken the new page. The page
    // made in this round is gone at the end of it, so only the publisher's copy can show the later
    // counts.
    TrpPage* first = publisher.GetCachedPage(0);
    EXPECT_EQ(static_cast<TrpDrawText*>(first->GetDrawCommands(0))->Text(), "Page 1 of " + std::to_string(no));
    EXPECT_EQ(static_cast<TrpDrawText*>(first->GetDrawCommands(1))->Text(), std::to_string(no));
  }
}

TEST_F(DrawCommandsTest, PicturesAsBitmaps) {
  TBitmap source;
  source.SetSize(12, 7);
  TJPEGImage jpeg;
  jpeg.Assign(&source);
  TPicture picture;
  picture.SetGraphic(&jpeg);
  auto image = Make<TrpDrawImage>();
  image->SetPicture(&picture);
  // A JPEG has no bitmap of its own, so one is made from it at the picture's size, kept by the
  // command and answered again on the next call.
  TBitmap* bitmap = image->GetBitmap();
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), 12);
  EXPECT_EQ(bitmap->Height(), 7);
  EXPECT_EQ(image->GetBitmap(), bitmap);   // made once
  picture.SetGraphic(&source);
  // A new picture must drop the bitmap made from the JPEG. Since the graphic now is a bitmap
  // itself, GetBitmap answers that very object instead of a converted one.
  image->SetPicture(&picture);
  EXPECT_EQ(image->GetBitmap(), image->Picture()->Graphic());
  EXPECT_EQ(static_cast<TBitmap*>(image->Picture()->Graphic())->HandleType(), bmDIB);
}

// Metafiles, read or recorded, are drawn as they are and never turned into a bitmap; a copy of the
// command holds its own copy of the recording.
TEST_F(DrawCommandsTest, AMetafileHasNoBitmapAndIsCopiedWhole) {
  TMetafile recorded;
  recorded.SetWidth(4);
  recorded.SetHeight(3);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  {
    // The recording is completed when the canvas is destroyed, so this block has to close before
    // the metafile is used, and before the device context it refers to is deleted.
    TMetafileCanvas canvas(&recorded, screen, "payroll", "logo");
    canvas.Brush()->SetColor(clBlue);
    // Covers the two left columns of four. Drawn later at the same 4 x 3 size, pixel (0, 0) is
    // therefore blue and (3, 2) keeps the bitmap's white.
    canvas.FillRect(TRect{0, 0, 2, 3});
  }
  DeleteDC(screen);
  auto image = Make<TrpDrawImage>();
  image->Picture()->SetGraphic(&recorded);
  EXPECT_EQ(image->GetBitmap(), nullptr);

  auto copy = Make<TrpDrawImage>();
  copy->Assign(image.get());
  auto* copied = dynamic_cast<TMetafile*>(copy->Picture()->Graphic());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copy->GetBitmap(), nullptr);
  ASSERT_NE(copied->Recording(), nullptr);
  // Two different recordings, so that freeing one command cannot take away what the other draws.
  EXPECT_NE(copied->Recording(), static_cast<TMetafile*>(image->Picture()->Graphic())->Recording());
  image.reset();   // the copy's recording outlives the source
  TBitmap drawn;
  drawn.SetSize(4, 3);
  drawn.Canvas()->StretchDraw(TRect{0, 0, 4, 3}, copied);
  EXPECT_EQ(drawn.Canvas()->Pixels(0, 0), clBlue);
  EXPECT_EQ(drawn.Canvas()->Pixels(3, 2), clWhite);
}

TEST_F(DrawCommandsTest, DrawPageSkipsCommandsOffThePaper) {
  PagePtr page = MakeTestPage(1, 1);
  page->GetPageDef()->SetmmWidth(100000);
  page->GetPageDef()->SetmmHeight(200000);
  // The paper's edge still counts as on the paper: 100000 across and 200000 down are drawn, and
  // one unit more in either direction is skipped.
  for (auto [left, top] : {std::pair{0, 0}, {100000, 200000}, {100001, 0}, {0, 200001}}) {
    auto* line = NewObject<TrpDrawLine>(nullptr);
    line->SetLeft(left);
    line->SetTop(top);
    line->SetPage(page.get());
  }
  TrpRecordingDevice device;
  device.DrawPage(page.get());
  // The calls come in the order in which the commands joined the page.
  EXPECT_EQ(device.Calls(), (std::vector<std::string>{"Draw 0 0", "Draw 100000 200000"}));
}

}  // namespace
