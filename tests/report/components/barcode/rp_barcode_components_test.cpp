// The bar-code components: the property rules and their messages, the data checks per symbology,
// the symbology switch, the size taken from the measured symbol, the draw command they fill, the
// stream and the scripting description.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "report/components/barcode/rp_barcode.h"
#include "report/components/barcode/rp_barcode_rtti.h"
#include "report/components/barcode/rp_barcode_units.h"
#include "report/components/barcode/rp_draw_barcode.h"
#include "report/core/scripting/sc_rtti.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/printables/rp_component_registry.h"
#include "report/core/reports/rp_report.h"
#include "report/core/printables/rp_font.h"
#include "report/core/report_core_units.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"
#include "tests/support/report/engine_reports.h"
#include "tests/support/report/test_pages.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

using ComponentPtr = std::unique_ptr<TrpBarCode, TObjectDeleter>;
using ComponentCommandPtr = std::unique_ptr<TrpDrawBarCode, TObjectDeleter>;

// Gives expected widths in the unit the component stores, thousandths of a millimetre: 0.01 inch
// is 0.254 mm, so 254. Using the library's own conversion keeps the rounding equal on both sides
// of a comparison.
Integer ComponentInches(float value) { return ToMMThousandths(value, utInches, 0, nullptr); }

class BarCodeComponentTest : public uitest::UiTest {
 protected:
  BarCodeComponentTest() {
    StartPageUnits();
    InitializeUnits(ReportCoreUnits());
    InitializeUnits(BarcodeUnits());
  }

  // Setting the type also loads that symbology's sample data, bar width and flags, so a test
  // starts from data that fits the type. Whatever a test changes must therefore be set after this
  // call. The component has no owner; the returned pointer frees it.
  static ComponentPtr NewBarCode(TrpBarCodeType type) {
    ComponentPtr code(NewObject<TrpBarCode>(nullptr));
    code->SetBarCodeType(type);
    return code;
  }

  // Runs Action; the texts of the boxes it showed, in order (the driver closes each).
  std::vector<std::string> Boxes(const std::function<void()>& action) {
    // The transcript keeps growing through a test, so its size before the action marks where the
    // new boxes begin.
    const std::size_t before = driver_->Transcript().size();
    action();
    std::vector<std::string> shown;
    for (std::size_t i = before; i < driver_->Transcript().size(); ++i) {
      EXPECT_EQ(driver_->Transcript()[i].Caption, "Information");
      shown.push_back(driver_->Transcript()[i].Text);
    }
    return shown;
  }
};

// A new component is a Code 39 with its sample text. Changing the type replaces the data, the bar
// width and the flags together, which the table checks one symbology at a time, starting each time
// from a new component.
TEST_F(BarCodeComponentTest, ConstructionAndTheSymbologySwitchSetDataModuleAndFlags) {
  ComponentPtr code(NewObject<TrpBarCode>(nullptr));
  EXPECT_EQ(code->BarCodeType(), bcCode39);
  EXPECT_EQ(code->Data(), "Barcode");
  EXPECT_EQ(code->mmBarWidth(), ComponentInches(0.01f));
  EXPECT_FLOAT_EQ(code->WideBarRatio(), 3);
  EXPECT_EQ(code->Font()->Name(), "Courier New");
  EXPECT_TRUE(code->AutoSize());
  EXPECT_EQ(code->DefaultPropName(), "Data");
  EXPECT_EQ(code->GetDefaultPropHint(), LoadMessageText(694));

  struct Case {
    TrpBarCodeType type;
    std::string data;
    float barWidthInches;
    bool humanReadable, autoEncode;
  };
  // The Code 128 text is written as adjacent literals because a hex escape would otherwise take in
  // the digits that follow it.
  const Case cases[] = {
      {bcPostnet, "012345678", 0.02f, false, false},
      {bcCode128, std::string("\xD2" "1234" "\xCD" " abcd"), 0.01f, true, true},
      {bcEAN_13, "0012345678905", 0.013f, true, false},
      {bcInt2of5, "0123456789", 0.015f, true, false},
      {bcFIM, "A", 0.031f, false, false},
  };
  for (const Case& c : cases) {
    ComponentPtr switched = NewBarCode(c.type);
    EXPECT_EQ(switched->Data(), c.data) << c.type;
    EXPECT_EQ(switched->mmBarWidth(), ComponentInches(c.barWidthInches)) << c.type;
    EXPECT_EQ(switched->PrintHumanReadable(), c.humanReadable) << c.type;
    EXPECT_EQ(switched->AutoEncode(), c.autoEncode) << c.type;
    EXPECT_TRUE(switched->AutoSize()) << c.type;
  }
  // The data-aware one's Code 39 sample names it.
  std::unique_ptr<TrpDBBarCode, TObjectDeleter> db(NewObject<TrpDBBarCode>(nullptr));
  // Switching away first makes the return to Code 39 a real change of type, which is what loads
  // the sample text.
  db->SetBarCodeType(bcCodabar);
  db->SetBarCodeType(bcCode39);
  EXPECT_EQ(db->GetData(), "DBBarCode");
}

TEST_F(BarCodeComponentTest, RefusedWritesShowTheirMessageAndKeepTheOldValue) {
  // A row writes one property and then asks whether the component holds what it should: the old
  // value after a refused write, the new one after an accepted write. Message 0 says only that no
  // box appears, since some writes are refused silently.
  struct Case {
    TrpBarCodeType type;
    std::function<void(TrpBarCode&)> write;
    std::function<bool(const TrpBarCode&)> kept;
    Integer message;  // 0: accepted without a box
  };
  // A supplement must have two or five digits, so "123" fails by its length and "1A" by its
  // letter, both with message 424. Code 39 takes no supplement at all, which is message 423. A
  // wide bar ratio of 0 is dropped without a box and leaves the 3 the component started with.
  const Case cases[] = {
      {bcEAN_13, [](TrpBarCode& c) { c.SetAddOnCode("123"); }, [](const TrpBarCode& c) { return c.AddOnCode().empty(); },
       424},
      {bcEAN_13, [](TrpBarCode& c) { c.SetAddOnCode("1A"); }, [](const TrpBarCode& c) { return c.AddOnCode().empty(); },
       424},
      {bcCode39, [](TrpBarCode& c) { c.SetAddOnCode("12"); }, [](const TrpBarCode& c) { return c.AddOnCode().empty(); },
       423},
      {bcEAN_13, [](TrpBarCode& c) { c.SetAddOnCode("12345"); },
       [](const TrpBarCode& c) { return c.AddOnCode() == "12345"; }, 0},
      {bcFIM, [](TrpBarCode& c) { c.SetAutoSize(false); }, [](const TrpBarCode& c) { return c.AutoSize(); }, 425},
      {bcUPC_A, [](TrpBarCode& c) { c.SetAutoSizeFont(false); }, [](const TrpBarCode& c) { return c.AutoSizeFont(); },
       426},
      {bcCode39, [](TrpBarCode& c) { c.SetBearerBars(true); }, [](const TrpBarCode& c) { return !c.BearerBars(); },
       429},
      {bcInt2of5, [](TrpBarCode& c) { c.SetBearerBars(true); }, [](const TrpBarCode& c) { return c.BearerBars(); }, 0},
      // AutoEncode is taken by Code 128 only, silently.
      {bcCode39, [](TrpBarCode& c) { c.SetAutoEncode(true); }, [](const TrpBarCode& c) { return !c.AutoEncode(); }, 0},
      {bcCode39, [](TrpBarCode& c) { c.SetWideBarRatio(0); },
       [](const TrpBarCode& c) { return c.WideBarRatio() == 3; }, 0},
      {bcCode39, [](TrpBarCode& c) { c.SetWideBarRatio(2.5f); },
       [](const TrpBarCode& c) { return c.WideBarRatio() == 2.5f; }, 0},
  };
  for (const Case& c : cases) {
    ComponentPtr code = NewBarCode(c.type);
    const std::vector<std::string> shown = Boxes([&] { c.write(*code); });
    EXPECT_TRUE(c.kept(*code)) << c.message;
    if (c.message == 0) {
      // The streamed text is evaluated only when the check fails, and then there is a first entry;
      // front() is not reached on an empty list.
      EXPECT_TRUE(shown.empty()) << shown.front();
    } else {
      ASSERT_EQ(shown.size(), 1u) << c.message;
      EXPECT_EQ(shown[0], LoadMessageText(c.message));
    }
  }
}

TEST_F(BarCodeComponentTest, BarWidthLimitsAreShownInTheComponentsUnits) {
  struct Case {
    TrpUnitType units;
    float inches;
    Integer message;
    std::string limit;
  };
  // The limits are 0.004 and 0.1 inch, and 0.1 itself is still accepted. In millimetres the same
  // limits read 0.004 x 25.4 = 0.1016 and 0.1 x 25.4 = 2.54, so the message has to convert them
  // and not just print the inch figures.
  const Case cases[] = {{utInches, 0.003f, 427, "0.004"},  {utInches, 0.1f, 0, ""},
                        {utInches, 0.11f, 428, "0.1"},     {utMillimeters, 0.003f, 427, "0.1016"},
                        {utMillimeters, 0.2f, 428, "2.54"}};
  for (const Case& c : cases) {
    ComponentPtr code = NewBarCode(bcCode39);
    code->SetUnits(c.units);
    // SetBarWidth takes its value in the component's current units, so the width given in inches
    // is converted first: 0.2 inch is passed as 5.08 when the units are millimetres.
    const float value = FromMMThousandths(ComponentInches(c.inches), c.units, 0, nullptr);
    const std::vector<std::string> shown = Boxes([&] { code->SetBarWidth(value); });
    if (c.message == 0) {
      EXPECT_TRUE(shown.empty());
      EXPECT_EQ(code->mmBarWidth(), ComponentInches(c.inches));
      continue;
    }
    // A refused width leaves the 0.01 inch that came with Code 39.
    EXPECT_EQ(code->mmBarWidth(), ComponentInches(0.01f)) << c.inches;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], FormatMessageText(c.message, {c.limit}));
    // The comparison above would also hold for a message text with no place for the limit, because
    // both sides would lack it. This check makes sure that the number is really shown.
    EXPECT_NE(shown[0].find(c.limit), std::string::npos);
  }
}

TEST_F(BarCodeComponentTest, DataIsCheckedAgainstTheSymbologyWithFallbackTexts) {
  struct Case {
    TrpBarCodeType type;
    bool calcCheckDigit;
    std::string data;
    std::string message;  // "" for valid data
  };
  // A wrong character inside a Codabar symbol is reported with two message texts joined by a
  // blank.
  const std::string codabarInner = LoadMessageText(654) + " " + LoadMessageText(655);
  // The flag changes how many digits are wanted: eleven are enough for UPC-A when the check digit
  // is calculated, while without that all twelve must be given. Code 39 data may carry its
  // enclosing asterisks, and Postnet data may contain a hyphen. In "A12B3B" the outer letters are
  // valid, but the inner B is not.
  const Case cases[] = {
      {bcUPC_A, true, "01234567890", ""},
      {bcUPC_A, false, "01234567890", "UPC-A barcodes must be 12 digits including the check digit"},
      {bcUPC_A, true, "0123", "UPC-A barcodes must be 11 digits (12 with check digit)"},
      {bcUPC_A, true, "0123456789A", "UPC-A barcodes must be numeric"},
      {bcEAN_8, true, "9638507", ""},
      {bcInt2of5, false, "123", "Interleaved 2 of 5 must have an even number of digits"},
      {bcCode39, true, "*AB-12*", ""},
      {bcCode39, true, "ab#", "Code 39 barcodes can only contain \"A\"-\"Z\", \"0\"-\"9\", \"$\", \"%\", \"+\", \"-\", "
                              "\".\", \"/\" or \" \""},
      {bcPostnet, true, "12-34", ""},
      {bcFIM, true, "D", "The only valid choices for FIM codes are A, B, or C"},
      {bcCodabar, true, "A12B3B", codabarInner},
      {bcCodabar, true, "012B", "A Codabar symbol must start and end with A, B, C, or D"},
      {bcMSI, true, "12x", "MSI Barcodes must be numeric"},
  };
  for (const Case& c : cases) {
    ComponentPtr code = NewBarCode(c.type);
    code->SetCalcCheckDigit(c.calcCheckDigit);
    bool valid = false;
    // The result is carried out of the lambda through valid, so one call yields both the verdict
    // and the boxes it caused.
    const std::vector<std::string> shown = Boxes([&] { valid = code->Validate(c.data); });
    EXPECT_EQ(valid, c.message.empty()) << c.data;
    if (c.message.empty()) {
      EXPECT_TRUE(shown.empty()) << c.data;
    } else {
      ASSERT_EQ(shown.size(), 1u) << c.data;
      EXPECT_EQ(shown[0], c.message) << c.data;
    }
  }
  // Writing bad data shows its reason once (sizing measures it quietly) and keeps it.
  ComponentPtr code = NewBarCode(bcUPC_A);
  const std::vector<std::string> shown = Boxes([&] { code->SetData("12"); });
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(code->Data(), "12");
  // Empty data is invalid without a box.
  EXPECT_TRUE(Boxes([&] { EXPECT_FALSE(code->Validate("")); }).empty());
}

TEST_F(BarCodeComponentTest, TheComponentTakesTheMeasuredSymbolsSizeAndFillsItsCommand) {
  // Both a level and a turned symbol are tried, because turning swaps the sides that the component
  // and the command must agree on.
  for (TrpBarCodeOrientation orientation : {orLeftToRight, orTopToBottom}) {
    ComponentPtr code = NewBarCode(bcEAN_13);
    code->SetOrientation(orientation);
    code->SetBarColor(clNavy);
    EXPECT_EQ(code->Font()->Color(), clNavy) << "the text follows the bars' colour";
    code->SetAddOnCode("12");
    // The print rectangle is given the component's own size, away from the origin, so the
    // command's position can be told from a default of zero.
    code->SetPrintRect(TRect{1000, 2000, 1000 + code->mmWidth(), 2000 + code->mmHeight()});
    ComponentCommandPtr command(NewObject<TrpDrawBarCode>(nullptr));
    code->PropertiesToDrawCommand(command.get());
    // The sample already has its thirteen digits, so nothing is added. The last one is the check
    // digit: the odd places add up to 25 and the even ones to 20, and 25 + 3 x 20 = 85 needs 5 to
    // reach 90.
    EXPECT_EQ(command->Data(), "0012345678905");
    EXPECT_TRUE(command->CodeOK());
    EXPECT_EQ(command->AddOnCode(), "12");
    EXPECT_EQ(command->BarColor(), clNavy);
    EXPECT_EQ(command->BarWidth(), ComponentInches(0.013f));
    EXPECT_EQ(command->Orientation(), orientation);
    EXPECT_EQ(command->Left(), 1000);
    EXPECT_EQ(command->Top(), 2000);
    // The command measured itself at the same (screen) resolution the component sized itself at.
    EXPECT_EQ(command->Width(), code->mmWidth()) << orientation;
    EXPECT_EQ(command->Height(), code->mmHeight()) << orientation;
    // Turned by a quarter, the long side of the symbol runs down the page, so the height has to be
    // the larger measure.
    if (orientation == orTopToBottom) EXPECT_GT(code->mmHeight(), code->mmWidth());
    else EXPECT_GT(code->mmWidth(), code->mmHeight());
  }
  // A font colour change turns the bars too.
  ComponentPtr code = NewBarCode(bcCode39);
  // The link between the two colours works both ways: earlier the bars' colour set the font's, and
  // here the font's sets the bars'.
  code->Font()->SetColor(clMaroon);
  EXPECT_EQ(code->BarColor(), clMaroon);
  // Invalid data: the size stays, the command is not drawable.
  const Integer width = code->mmWidth();
  // Code 39 has neither lower-case letters nor "#", so this text cannot be measured and the
  // component keeps the width it had.
  Boxes([&] { code->SetData("ab#"); });
  EXPECT_EQ(code->mmWidth(), width);
  ComponentCommandPtr command(NewObject<TrpDrawBarCode>(nullptr));
  Boxes([&] { code->PropertiesToDrawCommand(command.get()); });
  EXPECT_FALSE(command->CodeOK());

  // Code 128 is checked as it encodes: the fault shows once, through the component, when it fills
  // a command; sizing measures quietly.
  ComponentPtr code128 = NewBarCode(bcCode128);
  // Without automatic encoding the text is encoded as it stands, and plain "ABC" is then not a
  // complete Code 128 text. The write itself stays quiet, unlike the bad Code 39 data above.
  code128->SetAutoEncode(false);
  EXPECT_TRUE(Boxes([&] { code128->SetData("ABC"); }).empty());
  const std::vector<std::string> shown = Boxes([&] { code128->PropertiesToDrawCommand(command.get()); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], LoadMessageText(451));
  EXPECT_FALSE(command->CodeOK());
}

TEST_F(BarCodeComponentTest, StreamRoundTripIsByteIdenticalAndKeepsStoredValues) {
  // The stored values differ from what the type switch would load: 0.02 inch instead of 0.013, a
  // ratio of 2.5 instead of 3, and a supplement that Code 39 refuses. If reading the type reset
  // the others, or their order mattered, the checks below would show it.
  ComponentPtr code = NewBarCode(bcEAN_13);
  code->SetName("BarCode1");
  code->SetAddOnCode("12345");
  code->SetBarWidth(FromMMThousandths(ComponentInches(0.02f), utInches, 0, nullptr));
  code->SetWideBarRatio(2.5f);
  TMemoryStream first;
  first.WriteComponent(code.get());
  // Writing leaves the position at the end of the stream, so it goes back to the start before
  // reading.
  first.SetPosition(0);
  ComponentPtr read(NewObject<TrpBarCode>(nullptr));
  first.ReadComponent(read.get());
  EXPECT_EQ(read->BarCodeType(), bcEAN_13);
  EXPECT_EQ(read->AddOnCode(), "12345") << "read before the type, the supplement is still kept";
  EXPECT_EQ(read->mmBarWidth(), ComponentInches(0.02f));
  EXPECT_FLOAT_EQ(read->WideBarRatio(), 2.5f);
  EXPECT_EQ(read->Data(), "0012345678905");
  TMemoryStream second;
  second.WriteComponent(read.get());
  // Equal sizes are required before the bytes are compared. The strings are built with explicit
  // lengths because the binary stream can contain zero bytes, which would end a plain C string
  // early.
  ASSERT_EQ(first.Size(), second.Size());
  EXPECT_EQ(std::string(static_cast<const char*>(first.Memory()), first.Size()),
            std::string(static_cast<const char*>(second.Memory()), second.Size()));
}

TEST_F(BarCodeComponentTest, RegistrationAndScriptingDescription) {
  TrpRegList* registry = ReportComponentRegistry();
  ASSERT_NE(registry, nullptr);
  EXPECT_GE(registry->IndexOf("TrpBarCode"), 0);
  EXPECT_GE(registry->IndexOf("TrpDBBarCode"), 0);

  const TscRTTI& rtti = TscTrpBarCodeRTTI::Class();
  TscPropRec rec;
  // The name is written in lower case on purpose: the lookup must find the property without regard
  // to case.
  ASSERT_TRUE(rtti.GetPropRec(TrpBarCode::StaticClass(), "barcodetype", rec));
  EXPECT_EQ(rec.DataType, sdtEnum);
  EXPECT_EQ(rec.EnumTypeName, "TrpBarCodeType");
  ASSERT_TRUE(rtti.GetPropRec(TrpBarCode::StaticClass(), "WideBarRatio", rec));
  EXPECT_EQ(rec.DataType, sdtSingle);

  ComponentPtr code = NewBarCode(bcCode39);
  TscValue value;
  // An enumeration value travels through the scripting layer as its ordinal in one byte, so the
  // type has to be cast both for a valid and for an invalid value.
  value.EnumValue = static_cast<Byte>(bcPostnet);
  ASSERT_TRUE(rtti.SetPropValue(code.get(), "BarCodeType", value));
  EXPECT_EQ(code->Data(), "012345678") << "the write goes through the component's rules";
  // 200 lies beyond the symbologies. The write must report failure and leave the type set just
  // before.
  value.EnumValue = 200;
  EXPECT_FALSE(rtti.SetPropValue(code.get(), "BarCodeType", value));
  EXPECT_EQ(code->BarCodeType(), bcPostnet);
  TscValue data;
  ASSERT_TRUE(rtti.GetPropValue(code.get(), "Data", data));
  EXPECT_EQ(data.StringValue, "012345678");
  // The write of a refused value keeps the component as it was.
  TscValue addOn;
  // The component is Postnet by now, which takes no supplement. The one box shows that the
  // scripted write goes through the same setter rules as a direct one.
  addOn.StringValue = "12";
  EXPECT_EQ(Boxes([&] { rtti.SetPropValue(code.get(), "AddOnCode", addOn); }).size(), 1u);
  EXPECT_EQ(code->AddOnCode(), "");
}

TEST_F(BarCodeComponentTest, TheDataAwareCodePrintsItsFieldAndNothingWithoutOne) {
  TEngineReport report;
  // Two records make the detail band print twice, so each component fills two commands: one with
  // usable digits, one with too few.
  report.SetData({"400638133393", "12"});
  struct Printed {
    std::string data;
    bool codeOK;
  };
  std::vector<Printed> linked, unlinked;
  // Puts one data-aware code on the detail band and has it note the data and state of each command
  // it creates. The lists are captured by reference and must therefore outlive the report run. The
  // component is handed to the report's owner, so nothing here deletes it.
  const auto place = [&](std::vector<Printed>& into, bool link) {
    auto* code = new TrpDBBarCode(report.Report()->Owner());
    code->SetBand(report.Detail());
    code->SetBounds(1000, 0, 40000, 15000);
    Boxes([&] { code->SetBarCodeType(bcEAN_13); });
    if (link) {
      code->SetDataPipeline(report.Report()->DataPipeline());
      code->SetDataField("F1");
    }
    code->OnDrawCommandCreate = [&into](TObject*, TObject* command) {
      auto* barCode = dynamic_cast<TrpDrawBarCode*>(command);
      into.push_back({barCode->Data(), barCode->CodeOK()});
    };
    return code;
  };
  TrpDBBarCode* withField = place(linked, true);
  place(unlinked, false);
  // Taken after the components are set up, so that the comparison at the end covers just the
  // printing.
  const std::size_t shown = driver_->Transcript().size();
  report.Request(psAll);
  // The second record's "12" is no EAN-13: it prints as the background only, and no box shows
  // while the report prints.
  ASSERT_EQ(linked.size(), 2u);
  // The field holds twelve digits. The odd places add up to 20 and the even ones to 23, so 20 + 3
  // x 23 = 89 and the thirteenth digit is 1.
  EXPECT_EQ(linked[0].data, "4006381333931") << "the field's value, settled with its check digit when measured";
  EXPECT_TRUE(linked[0].codeOK);
  EXPECT_EQ(linked[1].data, "12");
  EXPECT_FALSE(linked[1].codeOK);
  // Without a field a command is still made for each record, but it has no data and cannot be
  // drawn as a code.
  ASSERT_EQ(unlinked.size(), 2u);
  EXPECT_EQ(unlinked[0].data, "");
  EXPECT_FALSE(unlinked[0].codeOK);
  EXPECT_EQ(driver_->Transcript().size(), shown);
  EXPECT_EQ(withField->GetDefaultPropHint(), LoadMessageText(694));
}

// --- outside readers ------------------------------------------------------------------------------

// The command drawn at Dpi on a white page with a quarter inch round it, as a PNG file.
std::string ReaderPng(TrpDrawBarCode& command, Integer dpi) {
  const TPoint resolution(dpi, dpi);
  // The patterns have to be built for the resolution in the direction the code is read, so it is
  // asked for once and used for both the symbol and its supplement.
  const Integer along = command.ReadingResolution(resolution);
  command.SetDrawingToPrinter(true);
  command.BuildPattern(along);
  command.BuildAddOnPattern(along);
  TBitmap page;
  page.SetPixelFormat(pf24bit);
  // Makes the bitmap's device context report the wanted resolution in place of the screen's. It
  // looks the context up by the canvas's current handle and is therefore called again after each
  // change of the page size.
  const auto atDpi = [&] {
    gdi::DeviceContext* dc = gdi::FindDC(page.Canvas()->Handle());
    gdi::DeviceCaps caps = dc->Caps();
    caps.logPixelsX = caps.logPixelsY = dpi;
    dc->SetCaps(caps);
  };
  // A one-pixel page is enough for the first DrawBarCode call, which is there to settle the
  // symbol's width and height. The page can get its real size only after that, and the second call
  // then draws on it.
  page.SetSize(1, 1);
  atDpi();
  command.DrawBarCode(page.Canvas(), 0, 0, resolution, false);
  const bool vertical = command.Orientation() == orTopToBottom || command.Orientation() == orBottomToTop;
  const Integer margin = dpi / 4;
  // The symbol's width and height are measured along its own axes, so they change places on the
  // page when it is turned by a quarter. The margin, 75 pixels at 300 dpi, is the blank space that
  // readers need around a code.
  page.SetSize((vertical ? command.SymbolHeight() : command.SymbolWidth()) + 2 * margin,
               (vertical ? command.SymbolWidth() : command.SymbolHeight()) + 2 * margin);
  atDpi();
  // The page is painted white before the symbol is drawn, so that the margin is blank and the bars
  // stand out.
  page.Canvas()->Brush()->SetColor(clWhite);
  page.Canvas()->FillRect(TRect(0, 0, page.Width(), page.Height()));
  command.DrawBarCode(page.Canvas(), margin, margin, resolution, true);
  const gdi::EncodedBytes png = gdi::EncodePng(page.ToImage());
  const std::string path =
      (std::filesystem::temp_directory_path() / ("barcode_reader_" + std::to_string(getpid()) + ".png")).string();
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before a reader opens it. The process id in the name keeps test runs side by side apart;
  // removing the file is left to the caller.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.value.data()), png.value.size());
  return path;
}

// Each line a reader prints for the picture ("" entries dropped).
std::vector<std::string> ReaderLines(const std::string& command) {
  std::vector<std::string> lines;
  std::string output;
  // The reader's error output is dropped. If the command cannot be started the output stays empty,
  // no lines are returned, and the caller's expectations fail in the ordinary way.
  if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    // The whole output is collected before it is split, since a line may run across two blocks of
    // the buffer.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
  }
  // A last line without a line break counts too: "a", an empty line and an unfinished "b" give the
  // two entries "a" and "b".
  for (std::size_t start = 0; start < output.size();) {
    const std::size_t end = output.find('\n', start);
    const std::string line = output.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty()) lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Compares whole lines, so a longer line that merely contains the expected text does not count.
// Further lines and their order do not matter.
bool ReaderSaw(const std::vector<std::string>& lines, const std::string& expected) {
  for (const std::string& line : lines)
    if (line == expected) return true;
  return false;
}

TEST_F(BarCodeComponentTest, OutsideReadersDecodeEverySymbologyInEveryOrientation) {
  // A missing reader ends the test here with one clear message; otherwise each case would fail
  // with nothing read.
  ASSERT_EQ(std::system("command -v ZXingReader > /dev/null && command -v zbarimg > /dev/null"), 0)
      << "scripts/install-deps.sh installs ZXingReader and zbarimg";
  struct Case {
    TrpBarCodeType type;
    std::string data;
    std::string addOn;
    bool autoEncode;
    // What each reader prints: zbarimg the supplement on a line of its own and Codabar's start and
    // stop letters, ZXingReader the supplement after a blank and Codabar without them.
    std::vector<std::string> zbar;
    std::string zxing;
  };
  // The readers also print the check digit that the component adds. EAN-8 "9638507" sums to 86 and
  // gains a 4. UPC-E "012345" gains a leading 0 and the 7 worked out from its long form
  // 00123400005. Interleaved "1234567" gains a 0, which also makes the number of digits even.
  const Case cases[] = {
      {bcEAN_13, "400638133393", "", false, {"4006381333931"}, "4006381333931"},
      {bcEAN_8, "9638507", "", false, {"96385074"}, "96385074"},
      {bcUPC_A, "01234567890", "", false, {"012345678905"}, "012345678905"},
      {bcUPC_E, "012345", "", false, {"00123457"}, "00123457"},
      {bcEAN_13, "400638133393", "12", false, {"4006381333931", "12"}, "4006381333931 12"},
      {bcUPC_A, "01234567890", "12345", false, {"012345678905", "12345"}, "012345678905 12345"},
      {bcInt2of5, "1234567", "", false, {"12345670"}, "12345670"},
      {bcCode39, "CODE 39-$", "", false, {"CODE 39-$"}, "CODE 39-$"},
      {bcCode128, "\xD1" "Plain 128", "", false, {"Plain 128"}, "Plain 128"},
      {bcCode128, "Code 128 1234567890", "", true, {"Code 128 1234567890"}, "Code 128 1234567890"},
      {bcCodabar, "A40156B", "", false, {"A40156B"}, "40156"},
  };
  // The cases take the four orientations in turn, four at 300 dpi, the next four at 600, and so on.
  const TrpBarCodeOrientation orientations[] = {orLeftToRight, orRightToLeft, orTopToBottom, orBottomToTop};
  int turn = 0;
  for (const Case& c : cases) {
    // Must come before the next line, which advances turn. With the division by 4, cases 0 to 3
    // get 300 dpi, 4 to 7 get 600, and 8 to 10 get 300 again.
    const Integer dpi = (turn / 4) % 2 == 0 ? 300 : 600;
    const TrpBarCodeOrientation orientation = orientations[turn++ % 4];
    ComponentPtr code = NewBarCode(c.type);
    // Set after the type, whose switch would reset it, and before the data, so the text is taken
    // under the right encoding rule. Symbologies other than Code 128 ignore it silently.
    code->SetAutoEncode(c.autoEncode);
    code->SetData(c.data);
    code->SetAddOnCode(c.addOn);
    code->SetOrientation(orientation);
    ComponentCommandPtr command(NewObject<TrpDrawBarCode>(nullptr));
    // The size is read after the data, supplement and orientation are set, because each of them
    // can change it.
    code->SetPrintRect(TRect{0, 0, code->mmWidth(), code->mmHeight()});
    code->PropertiesToDrawCommand(command.get());
    const std::string png = ReaderPng(*command, dpi);
    const std::string where = c.zxing + " at " + std::to_string(dpi) + " turned " + std::to_string(orientation);
    // The options turn on the decoders for the UPC codes and for supplements of two and five
    // digits. Raw output leaves out the symbology prefix, which would spoil the comparison of
    // whole lines.
    const std::vector<std::string> zbar =
        ReaderLines("zbarimg -q --raw -Supca.enable -Supce.enable -Sean2.enable -Sean5.enable " + png);
    for (const std::string& expected : c.zbar) EXPECT_TRUE(ReaderSaw(zbar, expected)) << where << ": " << expected;
    // Large pictures make the reader's downscaled passes trip over each other: it reads them as drawn.
    std::vector<std::string> zxing = ReaderLines("ZXingReader -noscale " + png);
    // ZXingReader prints several labelled lines for a symbol. The expected string repeats the
    // label, its padding and the quotation marks exactly, since the comparison is for the whole
    // line.
    EXPECT_TRUE(ReaderSaw(zxing, "Text:       \"" + c.zxing + "\"")) << where;
    std::filesystem::remove(png);
  }
}

}  // namespace
