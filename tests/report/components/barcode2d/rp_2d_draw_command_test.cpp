/*
 * Checks that the stored draw command of a 2D barcode measures, copies, streams and paints just as
 * the symbol object does that encodes the data. A test sets up a command by hand or has a
 * component fill one, lets the symbol give it a size in thousandths of a millimetre, then compares
 * that size or the painted pixels with a symbol built directly. CalcSize has to run before a
 * hand-made command is drawn, because the drawing rectangles come from its width and height. The
 * later tests take the same path through the components, and through a printer device whose canvas
 * is redirected to a readable bitmap.
 */
#include "report/components/barcode2d/rp_2d_draw_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/font.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/graphics/colors.h"
#include "report/components/barcode2d/rp_2d_barcode.h"
#include "platform/ui/pictures/metafile.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_component_registry.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/output/printer/rp_printer.h"
#include "report/output/printer/rp_printer_list.h"
#include "report/core/report_core_units.h"
#include "report/core/types/rp_units.h"
#include "tests/support/report/module_shapes_replay.h"

namespace {

// The caption repeats the data, so the measured height includes a text line; a test that wants
// none clears the caption afterwards. No size is set here, which leaves the call to CalcSize to
// the test.
std::unique_ptr<TrpDraw2DBarCode> NewDrawCommand(Trp2DBarCodeType Type, const std::string& Data) {
  auto command = std::make_unique<TrpDraw2DBarCode>(nullptr);
  command->SetBarCodeType(Type);
  command->SetData(Data);
  command->SetCaption(Data);
  return command;
}

}  // namespace

TEST(Draw2DBarCode, FactoryMakesTheSymbolOfTheType) {
  // CreateBarCode returns an owning temporary that lives to the end of the full expression, so the
  // cast pointer is compared before the symbol is freed.
  EXPECT_NE(dynamic_cast<TrpStPDF417Barcode*>(TrpSysToolsBarCodeFactory::CreateBarCode(bcPDF417).get()), nullptr);
  EXPECT_NE(dynamic_cast<TrpStMaxiCodeBarcode*>(TrpSysToolsBarCodeFactory::CreateBarCode(bcMaxicode).get()), nullptr);
}

TEST(Draw2DBarCode, SizeFromTheSymbol) {
  auto maxiCode = NewDrawCommand(bcMaxicode, "MAXI");
  maxiCode->CalcSize();
  // MaxiCode has a fixed size, whatever the data: 121 by 129 pixels, about 32 mm wide at 96 dpi.
  // The third argument picks the axis, 0 for horizontal and 1 for vertical.
  EXPECT_EQ(maxiCode->Width(), ToMMThousandths(121, utScreenPixels, 0, nullptr));
  EXPECT_EQ(maxiCode->Height(), ToMMThousandths(129, utScreenPixels, 1, nullptr));

  // Without a caption one more quiet zone stands for the text line.
  auto pdf417 = NewDrawCommand(bcPDF417, "PDF417");
  pdf417->SetCaption("");
  pdf417->CalcSize();
  auto symbol = std::make_unique<TrpStPDF417Barcode>(nullptr);
  symbol->SetCode("PDF417");
  // The 16 is the default quiet zone of 8 pixels, once on each side. The height below adds the
  // same 16 plus the 8 that replaces the text line.
  EXPECT_EQ(pdf417->Width(), ToMMThousandths(symbol->CalcBarCodeWidth(0) + 16, utScreenPixels, 0, nullptr));
  EXPECT_EQ(pdf417->Height(), ToMMThousandths(8 + symbol->CalcBarCodeHeight(0) + 16, utScreenPixels, 1, nullptr));

  // The symbol's refusals pass out of the measuring.
  pdf417->SetNumColumns(40);
  // The command stored 40 columns without complaint. The symbol already refuses 31, so the error
  // appears only when CalcSize passes the settings on to it.
  EXPECT_THROW(pdf417->CalcSize(), E2DBarcodeError);
}

TEST(Draw2DBarCode, AssignCopiesEverySettingButTheRowRatio) {
  auto source = NewDrawCommand(bcMaxicode, "DATA");
  source->SetMode(cmMode5);
  source->SetCarrierPostalCode("12345");
  source->SetHorPixelsPerMM(7.5);
  source->SetTruncated(true);
  source->SetBarHeightToWidth(4);
  source->Font()->SetSize(17);
  TrpDraw2DBarCode copy(nullptr);
  copy.Assign(source.get());
  EXPECT_EQ(copy.BarCodeType(), bcMaxicode);
  EXPECT_EQ(copy.Data(), "DATA");
  EXPECT_EQ(copy.Mode(), cmMode5);
  EXPECT_EQ(copy.CarrierPostalCode(), "12345");
  EXPECT_EQ(copy.HorPixelsPerMM(), 7.5);
  EXPECT_TRUE(copy.Truncated());
  EXPECT_EQ(copy.Font()->Size(), 17);
  // The source holds 4, while the copy keeps the 0 it was built with. Code that needs the ratio in
  // a copy must set it after Assign.
  EXPECT_EQ(copy.BarHeightToWidth(), 0);
}

TEST(Draw2DBarCode, DrawsWhatTheSymbolShows) {
  for (Trp2DBarCodeType type : {bcPDF417, bcMaxicode}) {
    auto command = NewDrawCommand(type, "SAME PIXELS");
    command->CalcSize();
    auto symbol = TrpSysToolsBarCodeFactory::CreateBarCode(type);
    // The symbol works in pixels and the command in thousandths of a millimetre, so the size is
    // converted back to give both the same area to draw in.
    symbol->SetBounds(0, 0, static_cast<Integer>(FromMMThousandths(command->Width(), utScreenPixels, 0, nullptr)),
                      static_cast<Integer>(FromMMThousandths(command->Height(), utScreenPixels, 1, nullptr)));
    command->CopyToSymbol(symbol.get());
    TBitmap* expected = symbol->Bitmap();

    TBitmap page;
    // The symbol is drawn at (10, 10), so 10 extra pixels each way are just enough to hold it
    // without clipping.
    page.SetSize(expected->Width() + 10, expected->Height() + 10);
    command->DrawToCanvas(page.Canvas(), 10, 10);
    int differing = 0;
    for (Integer y = 0; y < expected->Height(); ++y) {
      for (Integer x = 0; x < expected->Width(); ++x) {
        // A mismatch adds 1, so a broken drawing gives one failure with a pixel count instead of
        // thousands of separate failures.
        differing += page.Canvas()->Pixels(x + 10, y + 10) != expected->Canvas()->Pixels(x, y);
      }
    }
    EXPECT_EQ(differing, 0) << type;
  }
}

// The PDF writer takes the modules as shapes (PDF417's runs, MaxiCode's hexagons and rings) and
// pictures the rest: painted back over that picture they give the symbol drawn whole.
TEST(Draw2DBarCode, ModulesHandedOverAsShapesRebuildTheWholeSymbol) {
  for (Trp2DBarCodeType type : {bcPDF417, bcMaxicode}) {
    auto command = NewDrawCommand(type, "Payroll label");
    command->CalcSize();
    const ModuleShapesComparison comparison = CompareModulesAsShapes(command.get(), 300);
    // The two lower bounds keep the test from passing on nothing: if no shapes were handed over or
    // no dark pixels painted, zero differences would prove little.
    EXPECT_GT(comparison.Shapes, 50) << type;
    EXPECT_GT(comparison.Dark, 1000) << type;
    EXPECT_EQ(comparison.Differing, 0) << type;
  }
}

TEST(Draw2DBarCode, StreamsByteForByte) {
  auto command = NewDrawCommand(bcMaxicode, "STREAM \\FS ME");
  command->SetMode(cmMode3);
  command->SetCarrierPostalCode("B1050");
  command->SetHorPixelsPerMM(7.25);
  command->SetECCLevel(ecLevel6);
  command->Font()->SetSize(13);
  command->CalcSize();
  TMemoryStream first, second;
  first.WriteComponent(command.get());
  // Writing leaves the position at the end of the stream, so it must go back to 0 before the
  // component can be read.
  first.SetPosition(0);
  TrpDraw2DBarCode read(nullptr);
  first.ReadComponent(&read);
  second.WriteComponent(&read);
  ASSERT_EQ(second.Size(), first.Size());
  EXPECT_EQ(std::string(static_cast<const char*>(second.Memory()), second.Size()),
            std::string(static_cast<const char*>(first.Memory()), first.Size()));
  // Equal bytes are not enough. A property missing from the stream would be missing from both
  // copies, so the values set above are checked one by one as well.
  EXPECT_EQ(read.Data(), command->Data());
  EXPECT_EQ(read.Mode(), cmMode3);
  EXPECT_EQ(read.HorPixelsPerMM(), 7.25);
  EXPECT_EQ(read.ECCLevel(), ecLevel6);
  EXPECT_EQ(read.Font()->Size(), 13);
  EXPECT_EQ(read.Width(), command->Width());
}

TEST(Draw2DBarCode, UnitsRegisterTheCommandAndTheComponents) {
  InitializeUnits(ReportCoreUnits());
  InitializeUnits(Barcode2DUnits());
  EXPECT_EQ(GetClass("TrpDraw2DBarCode"), TrpDraw2DBarCode::StaticClass());
  EXPECT_EQ(GetClass("Trp2DBarCode"), Trp2DBarCode::StaticClass());
  ASSERT_NE(ReportComponentRegistry(), nullptr);
  const Integer index = ReportComponentRegistry()->IndexOf("TrpDB2DBarCode");
  // A negative index means the name was not found, so the test has to stop here before the index
  // is used to fetch the entry.
  ASSERT_GE(index, 0);
  const auto* entry = dynamic_cast<TrpRegComponent*>(ReportComponentRegistry()->Objects(index));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->ToolbarName(), "Data Components");
  EXPECT_EQ(entry->Hint(), "DB2DBarCode");
  // Finalizing takes the classes out of the registry again, so the lookups below give null and
  // later tests in the same process do not inherit the registrations.
  FinalizeUnits();
  EXPECT_EQ(GetClass("TrpDraw2DBarCode"), nullptr);
  EXPECT_EQ(GetClass("Trp2DBarCode"), nullptr);
}

// --- the components ------------------------------------------------------------------------------

namespace {

// Objects made with NewObject are released through TObjectDeleter here, not through the default
// delete of unique_ptr.
template <class T>
using Owned2D = std::unique_ptr<T, TObjectDeleter>;

// The command a component fills for a print rectangle of its own size.
Owned2D<TrpDraw2DBarCode> FilledCommand(TrpCustom2DBarCode& component) {
  // The rectangle is a snapshot of the component's present size. After a property change the
  // command has to be filled again, as the tests below do.
  component.SetPrintRect(TRect{0, 0, component.mmWidth(), component.mmHeight()});
  Owned2D<TrpDraw2DBarCode> command(NewObject<TrpDraw2DBarCode>(nullptr));
  component.PropertiesToDrawCommand(command.get());
  return command;
}

}  // namespace

TEST(BarCode2DComponent, StartsWithItsSampleAndTakesTheSymbolsSize) {
  Owned2D<Trp2DBarCode> code(NewObject<Trp2DBarCode>(nullptr));
  EXPECT_EQ(code->Data(), "2DBarCode");
  EXPECT_EQ(code->Color(), clBlack);
  EXPECT_EQ(code->BarHeight(), 8);
  EXPECT_EQ(code->DefaultPropName(), "Data");
  auto command = FilledCommand(*code);
  EXPECT_EQ(command->Data(), "2DBarCode");
  EXPECT_EQ(command->Caption(), "2DBarCode");
  EXPECT_EQ(command->Color(), clBlack);
  EXPECT_EQ(code->mmWidth(), command->Width());
  EXPECT_EQ(code->mmHeight(), command->Height());

  // Without a caption the quiet zone takes the text line's place.
  code->SetPrintHumanReadable(false);
  command = FilledCommand(*code);
  EXPECT_EQ(command->Caption(), "");
  auto symbol = std::make_unique<TrpStPDF417Barcode>(nullptr);
  symbol->SetCode("2DBarCode");
  EXPECT_EQ(code->mmHeight(), ToMMThousandths(8 + symbol->CalcBarCodeHeight(0) + 16, utScreenPixels, 1, nullptr));

  // MaxiCode is always the control's size, AutoSize or not; the type resets the data.
  code->SetData("ANY");
  code->SetAutoSize(false);
  code->SetBarCodeType(bcMaxicode);
  // "ANY" was stored just before, so finding the sample text again shows that the type change
  // overwrote it. Callers must set the type first and the data second.
  EXPECT_EQ(code->Data(), "2DBarCode");
  EXPECT_EQ(code->mmWidth(), ToMMThousandths(121, utScreenPixels, 0, nullptr));
  EXPECT_EQ(code->mmHeight(), ToMMThousandths(129, utScreenPixels, 1, nullptr));
}

TEST(BarCode2DComponent, TheSymbolsRefusalPassesOutAndTheWrittenValueStays) {
  Owned2D<Trp2DBarCode> code(NewObject<Trp2DBarCode>(nullptr));
  const Integer width = code->mmWidth();
  // Unlike the draw command, the component measures inside the setter, so the error comes at once.
  // By then 40 is already stored, but the width still has its former value.
  EXPECT_THROW(code->SetNumColumns(40), E2DBarcodeError);
  EXPECT_EQ(code->NumColumns(), 40);
  EXPECT_EQ(code->mmWidth(), width);
  Owned2D<TrpDraw2DBarCode> command(NewObject<TrpDraw2DBarCode>(nullptr));
  // The refused 40 is still in the component, so filling a command fails too, until a column count
  // within the symbol's limit replaces it.
  EXPECT_THROW(code->PropertiesToDrawCommand(command.get()), E2DBarcodeError);
  code->SetNumColumns(4);
  EXPECT_NO_THROW(FilledCommand(*code));
}

TEST(BarCode2DComponent, NamesStreamAndTheDataAwareSample) {
  Owned2D<Trp2DBarCode> code(NewObject<Trp2DBarCode>(nullptr));
  code->SetName("rp2DBarCode1");
  // The "rp" prefix is dropped and "2D" becomes "TwoD", so the user name does not begin with a
  // digit.
  EXPECT_EQ(code->GetDefaultUserName(), "TwoDBarCode1");
  code->SetECCLevel(ecLevel3);
  code->SetData("Stream me");
  code->SetHorPixelsPerMM(7.25);
  TMemoryStream first, second;
  first.WriteComponent(code.get());
  first.SetPosition(0);
  Owned2D<Trp2DBarCode> read(NewObject<Trp2DBarCode>(nullptr));
  first.ReadComponent(read.get());
  EXPECT_EQ(read->Data(), "Stream me");
  EXPECT_EQ(read->ECCLevel(), ecLevel3);
  EXPECT_EQ(read->Color(), clBlack);
  EXPECT_EQ(read->HorPixelsPerMM(), 7.25);
  second.WriteComponent(read.get());
  ASSERT_EQ(second.Size(), first.Size());
  EXPECT_EQ(std::string(static_cast<const char*>(second.Memory()), second.Size()),
            std::string(static_cast<const char*>(first.Memory()), first.Size()));

  Owned2D<TrpDB2DBarCode> db(NewObject<TrpDB2DBarCode>(nullptr));
  // No data source is attached, so GetData falls back to the component's own sample text, which
  // also survives the change of type below.
  EXPECT_EQ(db->GetData(), "DB2DBarCode");
  db->SetBarCodeType(bcMaxicode);
  EXPECT_EQ(FilledCommand(*db)->Data(), "DB2DBarCode");
}

// --- on devices ----------------------------------------------------------------------------------

namespace {

// A printer device over the "Screen" pseudo printer whose canvas draws on Page (the display cannot
// be read back): the command's rectangle is its size at the screen's resolution from (5, 3).
class T2DScreenPrinterDevice : public TrpPrinterDevice {
 public:
  explicit T2DScreenPrinterDevice(TCanvas* Page) : TrpPrinterDevice(nullptr) {
    printer_.SetPrinterName(kScreenPrinterName);
    printer_.GetDeviceContext();
    // From here on, whatever the device paints through the printer's canvas lands on Page, where
    // the test can read the pixels.
    printer_.GetCanvas()->SetHandle(Page->Handle());
  }
  // The handle belongs to Page's canvas, so it is detached before printer_ is destroyed. Page must
  // outlive the device, which the test ensures by declaring the bitmap first.
  ~T2DScreenPrinterDevice() override { printer_.GetCanvas()->SetHandle(nullptr); }
  TObject* Printer() const override { return &printer_; }
  void CalcDrawRect(TrpDrawCommand* Command) override {
    const auto pixels = [](Integer Value, Integer Axis) {
      return static_cast<Integer>(FromMMThousandths(Value, utScreenPixels, Axis, nullptr));
    };
    // A width of 25400 thousandths, one inch, is 96 pixels at 96 dpi, so Right would be 5 + 96 =
    // 101.
    Command->SetDrawRect(TRect(5, 3, 5 + pixels(Command->Width(), 0), 3 + pixels(Command->Height(), 1)));
  }
  // Only records the rectangle and paints nothing, so border lines cannot disturb the pixel
  // comparison.
  void DrawBorder(TrpDrawCommand* /*Command*/, const TRect& Rect) override { borders.push_back(Rect); }
  std::vector<TRect> borders;

 private:
  // Mutable because Printer() is const but hands out a non-const pointer to it.
  mutable TrpPrinter printer_;
};

}  // namespace

TEST(Draw2DBarCode, ThePrinterDeviceAndTheRecordedPictureShowWhatTheCanvasShows) {
  for (Trp2DBarCodeType type : {bcPDF417, bcMaxicode}) {
    auto command = NewDrawCommand(type, "ON A DEVICE");
    command->CalcSize();
    command->Border()->SetVisible(true);
    command->Border()->SetBorderPositions(TrpBorderPositions{bpLeft, bpTop});
    command->Border()->SetWeight(1.5f);  // 2 pixels at the screen's 96 dpi
    TBitmap expected;
    expected.SetSize(400, 400);
    // The device rectangle starts at (5, 3), and the left and top borders push the symbol in by 2
    // pixels each, so the reference is drawn at (7, 5).
    command->DrawToCanvas(expected.Canvas(), 7, 5);

    TBitmap page;
    page.SetSize(400, 400);
    T2DScreenPrinterDevice device(page.Canvas());
    EXPECT_TRUE(command->Draw(&device));
    ASSERT_EQ(device.borders.size(), 1u);
    EXPECT_EQ(device.borders[0], command->GetDrawRect());
    const std::unique_ptr<TMetafile> picture = command->AsMetafile();
    ASSERT_NE(picture->Recording(), nullptr);
    int differing = 0, recordedDiffering = 0;
    const TRect rect = command->GetDrawRect();
    for (Integer y = 5; y < rect.Bottom; ++y) {
      for (Integer x = 7; x < rect.Right; ++x) {
        differing += page.Canvas()->Pixels(x, y) != expected.Canvas()->Pixels(x, y);
        // The recorded picture has its origin at the command's rectangle, not at the page: page
        // pixel (7, 5) is picture pixel (2, 2). Both loops start inside the borders, so only the
        // symbol is compared.
        recordedDiffering += picture->Recording()->Canvas()->Pixels(x - 5, y - 3) != expected.Canvas()->Pixels(x, y);
      }
    }
    EXPECT_EQ(differing, 0) << type;
    EXPECT_EQ(recordedDiffering, 0) << type;
    TrpDevice other(nullptr);
    // A plain TrpDevice is not a kind the command can draw on, and Draw reports that by returning
    // false instead of throwing.
    EXPECT_FALSE(command->Draw(&other));
  }
}
