// The printer setup on the fake spooler's printers: defaults, paper names against the printer's
// papers, margins and the owner's veto, printer changes, units, equality and the stored form.
#include "report/core/pages/rp_printer_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/components/component.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/lists/string_list.h"
#include "platform/classes/filers/object_text.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/format_settings.h"
#include "platform/shims/printing/print_spooler.h"
#include "tests/support/report/printer_test_support.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/output/printer/rp_printer_list.h"
#include "report/output/printer/rp_printer_setup_rtti.h"

namespace {

// A component that streams a setup, as a report does.
class TSetupHolder : public TComponent {
  PR_CLASS(TSetupHolder, TComponent)

 public:
  // The holder makes its setup with itself as the argument and frees it through the unique_ptr, so
  // the pointer from PrinterSetup() is good only while the holder lives.
  explicit TSetupHolder(TComponent* AOwner) : TComponent(AOwner), setup_(std::make_unique<TrpPrinterSetup>(this)) {}
  TrpPrinterSetup* PrinterSetup() const { return setup_.get(); }
  // Copies the values into the holder's own setup instead of keeping Value, so the caller still
  // owns Value and pointers taken earlier from PrinterSetup() stay valid.
  void SetPrinterSetup(TrpPrinterSetup* Value) { setup_->Assign(Value); }

 private:
  std::unique_ptr<TrpPrinterSetup> setup_;
};

PR_PUBLISH(TSetupHolder) { p.Property("PrinterSetup", &TSetupHolder::PrinterSetup, &TSetupHolder::SetPrinterSetup); }

// Returns a copy of the stream's bytes, since the stream's memory goes with it. The length is
// passed explicitly because binary data may hold zero bytes.
std::string HolderBytes(TComponent* Holder) {
  TMemoryStream Stream;
  Stream.WriteComponent(Holder);
  return std::string(static_cast<const char*>(Stream.Memory()), static_cast<std::size_t>(Stream.Size()));
}

void ReadHolder(const std::string& Bytes, TComponent* Holder) {
  TMemoryStream Stream;
  Stream.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  // Writing left the position at the end; without the rewind the read would start after the data.
  Stream.SetPosition(0);
  Stream.ReadComponent(Holder);
}

// "Office" (the default) takes letter, A4, a DL envelope and a label of its own; "Plotter" names A4
// otherwise and takes no letter.
class PrinterSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Paper sizes are given in hundredths of a millimetre, while the page definition counts
    // thousandths: 21000 here is 210000 in the expectations below.
    spooler_.AddDestination(MakeDestination("Office",
                             true,
                             {{"na_letter", 21590, 27940},
                              {"iso_a4", 21000, 29700},
                              {"Envelope DL", 11000, 22000},
                              {"Label", 5000, 3000}},
                             {"auto", "top"},
                             1));
    // The A4 size equals Office's under another name, so a paper can be found again on this
    // printer only by its size.
    spooler_.AddDestination(MakeDestination("Plotter", true, {{"A4 Sheet", 21000, 29700}, {"iso_a3", 29700, 42000}}, {}, 1));
    spooler_.SetDefaultDestinationName("Office");
    unit_.Start(&spooler_);
  }

  // Declared before unit_ and so destroyed after it: the spooler outlives the unit started on it.
  TFakePrintSpooler spooler_;
  PrinterUnitScope unit_;
};

class DecimalSeparatorScope {
 public:
  // The initializer saves the process-wide separator before the body overwrites it; the destructor
  // puts it back even when a failed ASSERT leaves the test early.
  explicit DecimalSeparatorScope(char Separator) : saved_(FormatSettings.DecimalSeparator) {
    FormatSettings.DecimalSeparator = Separator;
  }
  ~DecimalSeparatorScope() { FormatSettings.DecimalSeparator = saved_; }

 private:
  char saved_;
};

TEST_F(PrinterSetupTest, NewSetupIsLetterUnderAPointAndA4Otherwise) {
  struct Case {
    char separator;
    Integer mmWidth, mmHeight;
    float width, height;
  };
  for (const Case& C : {Case{'.', 215900, 279401, 8.5f, 11.0f}, Case{',', 210000, 297000, 8.2677f, 11.6929f}}) {
    // The separator must be in place before the setup is built, because the default paper is
    // chosen at construction.
    DecimalSeparatorScope Scope(C.separator);
    TrpPrinterSetup Setup(nullptr);
    EXPECT_EQ(Setup.PageDef()->mmWidth(), C.mmWidth);
    EXPECT_EQ(Setup.PageDef()->mmHeight(), C.mmHeight);
    EXPECT_NEAR(Setup.PaperWidth(), C.width, 1e-3);
    EXPECT_NEAR(Setup.PaperHeight(), C.height, 1e-3);
    for (float Margin : {Setup.MarginLeft(), Setup.MarginTop(), Setup.MarginRight(), Setup.MarginBottom()}) {
      // A quarter inch, read in the inches a new setup starts with.
      EXPECT_NEAR(Margin, 0.25f, 1e-4);
    }
    EXPECT_EQ(Setup.GetResolvedPrinterName(), "Office");
    // The stored name is "Custom" even under the point, where the size agrees with Office's
    // na_letter to a thousandth.
    EXPECT_EQ(Setup.PaperName(), "Custom");
  }
}

TEST_F(PrinterSetupTest, PaperNamesTakeThePrintersSizes) {
  TrpPrinterSetup Setup(nullptr);
  Setup.SetUnits(utMMThousandths);
  Setup.SetPaperName("Envelope DL");
  // Office lists the envelope as 110 by 220 mm, yet naming it turns the page: the long side
  // becomes the width.
  EXPECT_EQ(Setup.Orientation(), poLandscape);
  EXPECT_EQ(Setup.PageDef()->mmWidth(), 220000);
  EXPECT_EQ(Setup.PageDef()->mmHeight(), 110000);
  EXPECT_EQ(Setup.GetPaperSize(), 27);

  // The envelope left the page landscape; A4 is to be measured upright, 210000 across.
  Setup.SetOrientation(poPortrait);
  Setup.SetPaperName("iso_a4");
  EXPECT_EQ(Setup.GetPaperSize(), 9);
  // "Custom" changes the name only; a size a listed paper has reads back as that paper.
  Setup.SetPaperName("Custom");
  EXPECT_EQ(Setup.PaperName(), "Custom");
  EXPECT_EQ(Setup.PageDef()->mmWidth(), 210000);
  EXPECT_EQ(Setup.GetPaperName(), "iso_a4");
  // A size no paper has within 1 mm is custom; within 1 mm it is the paper.
  Setup.SetPaperWidth(212000);
  // 212000 is 2 mm off A4's 210000, outside the tolerance; the 210900 further down is 0.9 mm off
  // and counts as A4 again.
  EXPECT_EQ(Setup.PaperName(), "Custom");
  EXPECT_EQ(Setup.GetPaperSize(), 256);
  Setup.SetPaperWidth(210900);
  EXPECT_EQ(Setup.PaperName(), "iso_a4");
}

TEST_F(PrinterSetupTest, GeometryWritersAskTheOwnerAndAnnounce) {
  TrpPrinterSetup Setup(nullptr);
  Integer Changes = 0;
  bool Allow = true;
  Setup.OnPageDefChange = [&](TObject*) { ++Changes; };
  // Allow is captured by reference, so flipping it later changes the owner's answer without
  // setting the handler again.
  Setup.OnValidatePageDef = [&](TObject*, TrpPageDef*, bool& Valid) { Valid = Allow; };
  const Integer Before = Setup.PageDef()->mmMarginLeft();
  // A negative margin is dropped before anything is announced.
  Setup.SetMarginLeft(-1);
  EXPECT_EQ(Setup.PageDef()->mmMarginLeft(), Before);
  EXPECT_EQ(Changes, 0);
  // Writing the value already held still announces, unlike the copies, duplex and bin writers,
  // which stay silent without a change.
  Setup.SetMarginLeft(Setup.MarginLeft());
  EXPECT_EQ(Changes, 1);
  Setup.SetMarginTop(1);
  EXPECT_EQ(Setup.PageDef()->mmMarginTop(), 25400);
  EXPECT_EQ(Changes, 2);

  // From here the owner refuses: each of the three writers must leave the page as it was and the
  // count at 2.
  Allow = false;
  const Integer Width = Setup.PageDef()->mmWidth();
  Setup.SetMarginTop(2);
  Setup.SetPaperWidth(3);
  Setup.SetOrientation(poLandscape);
  EXPECT_EQ(Setup.PageDef()->mmMarginTop(), 25400);
  EXPECT_EQ(Setup.PageDef()->mmWidth(), Width);
  EXPECT_EQ(Setup.Orientation(), poPortrait);
  EXPECT_EQ(Changes, 2);
  Allow = true;
  Setup.SetOrientation(poLandscape);
  // Turning the page swaps its sides, so the old width is now the height.
  EXPECT_EQ(Setup.PageDef()->mmHeight(), Width);
  EXPECT_EQ(Setup.PageDef()->mmMarginTop(), 25400);  // margins stay
}

TEST_F(PrinterSetupTest, SettingsAnnounceOnlyChanges) {
  TrpPrinterSetup Setup(nullptr);
  Integer Changes = 0;
  Setup.OnSettingsChange = [&](TObject*) { ++Changes; };
  // None of these four calls may count as a change: a new setup already has one copy, collation on
  // and the default bin, and zero copies is not taken as a new value.
  Setup.SetCopies(0);
  Setup.SetCopies(1);
  Setup.SetCollation(true);
  Setup.SetBinName("Current");  // "Default"
  EXPECT_EQ(Changes, 0);
  Setup.SetCopies(3);
  Setup.SetDuplex(dpVertical);
  Setup.SetBinName("top");
  EXPECT_EQ(Changes, 3);
  // The bin is an index into the printer's own list, {"auto", "top"}, hence 1; a name not in the
  // list gives -1.
  EXPECT_EQ(Setup.GetBin(), 1);
  Setup.SetBinName("nowhere");
  EXPECT_EQ(Setup.GetBin(), -1);
}

TEST_F(PrinterSetupTest, ChangingPrinterCarriesThePaperOver) {
  struct Case {
    std::string paper, onPlotter;
  };
  // A4 finds Plotter's 21000 by 29700 entry and takes its name. Letter, 215.9 by 279.4 mm, matches
  // nothing there and becomes "Custom", but keeps its size.
  const Case kCases[] = {{"iso_a4", "A4 Sheet"}, {"na_letter", "Custom"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.paper);
    TrpPrinterSetup Setup(nullptr);
    Setup.SetPaperName(C.paper);
    const Integer Width = Setup.PageDef()->mmWidth();
    // The lower-case name finds the printer, and the setup then holds the list's spelling.
    Setup.SetPrinterName("plotter");
    EXPECT_EQ(Setup.PrinterName(), "Plotter");
    EXPECT_EQ(Setup.PaperName(), C.onPlotter);
    EXPECT_EQ(Setup.PageDef()->mmWidth(), Width);
  }
  TrpPrinterSetup Setup(nullptr);
  Setup.SetPrinterName("Current");
  EXPECT_EQ(Setup.PrinterName(), "Default");
  Setup.SetPrinterName("Nowhere");  // not installed: the default printer's entry
  EXPECT_EQ(Setup.PrinterName(), "Office");
}

TEST_F(PrinterSetupTest, UnitsRoundTripRoundsACustomPageToScreenPixels) {
  TrpPrinterSetup Setup(nullptr);
  Setup.SetUnits(utMMThousandths);
  Setup.SetPaperWidth(100010);
  Setup.SetPaperHeight(150020);
  // The rounding below applies to a custom page only; a listed paper would get its exact size
  // back, so the test stops here if the name is wrong.
  ASSERT_EQ(Setup.PaperName(), "Custom");
  Setup.SetUnits(utScreenPixels);
  EXPECT_EQ(Setup.PaperWidth(), std::round(Setup.PaperWidth()));
  Setup.SetUnits(utInches);
  // 100010 thousandths is 377.99 pixels at 96 dpi. Rounded to 378 it comes back as about 100012,
  // near the old width but not equal to it.
  const Integer Width = Setup.PageDef()->mmWidth();
  EXPECT_NE(Width, 100010);
  EXPECT_NEAR(Width, 100010, 300);  // one 96-dpi pixel is 265 thousandths
  // A named paper takes its listed size back.
  Setup.SetPaperName("iso_a4");
  Setup.SetUnits(utScreenPixels);
  Setup.SetUnits(utMMThousandths);
  // A4 is 793.7 pixels wide; a plain conversion of 794 pixels would give about 210079, so the
  // exact 210000 must come from the paper's entry.
  EXPECT_EQ(Setup.PageDef()->mmWidth(), 210000);
}

TEST_F(PrinterSetupTest, EqualityIgnoresThePaperName) {
  TrpPrinterSetup A(nullptr), B(nullptr);
  B.SetPaperName("Custom");
  A.SetPaperName("Custom");
  // With notification off, naming a paper leaves the size alone, so A and B differ in name but not
  // in geometry.
  B.SetNotificationFlag(false);
  B.SetPaperName("iso_a4");  // silent: the name only
  EXPECT_TRUE(A.IsEqual(&B));
  EXPECT_FALSE(A.IsSamePaper(&B));
  B.SetCopies(2);
  EXPECT_FALSE(A.IsEqual(&B));
  A.Assign(&B);
  EXPECT_TRUE(A.IsEqual(&B));
  // Assign carries the paper name too, which IsEqual alone would not show.
  EXPECT_TRUE(A.IsSamePaper(&B));
  B.SetPrinterName("Office");  // "Default" resolves to it
  EXPECT_TRUE(A.IsEqual(&B));
}

TEST_F(PrinterSetupTest, StoredFormRoundTripsInBothForms) {
  RegisterClass(TSetupHolder::StaticClass());
  TSetupHolder Holder(nullptr);
  TrpPrinterSetup* Setup = Holder.PrinterSetup();
  Setup->SetUnits(utMMThousandths);
  Setup->SetPaperName("iso_a4");
  Setup->SetMarginLeft(12345);
  Setup->SetCopies(2);
  Setup->SetDocumentName("Payslips");
  Setup->SetBinName("top");
  const std::string Bytes = HolderBytes(&Holder);

  TSetupHolder Copy(nullptr);
  ReadHolder(Bytes, &Copy);
  EXPECT_TRUE(Copy.PrinterSetup()->IsEqual(Setup));
  EXPECT_EQ(Copy.PrinterSetup()->GetPaperName(), "iso_a4");
  // Writing the copy again must give the same bytes, which also catches differences that IsEqual
  // ignores, such as the paper name.
  EXPECT_EQ(HolderBytes(&Copy), Bytes);

  TMemoryStream Binary, Text, Again;
  Binary.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  Binary.SetPosition(0);
  ObjectBinaryToText(&Binary, &Text);
  const std::string TextForm(static_cast<const char*>(Text.Memory()), static_cast<std::size_t>(Text.Size()));
  EXPECT_NE(TextForm.find("PaperSize = 9"), std::string::npos) << TextForm;
  EXPECT_EQ(TextForm.find(".MarginLeft ="), std::string::npos) << TextForm;
  Text.SetPosition(0);
  ObjectTextToBinary(&Text, &Again);
  // The text form must lose nothing: turned back to binary, it equals the first stream byte for
  // byte.
  EXPECT_EQ(std::string(static_cast<const char*>(Again.Memory()), static_cast<std::size_t>(Again.Size())), Bytes);
}

TEST_F(PrinterSetupTest, StoredPaperIdNamesThePaperAsThePrinterDoes) {
  RegisterClass(TSetupHolder::StaticClass());
  TSetupHolder Holder(nullptr);
  // The order matters: A4's size is set while notification is on, then the printer and the name
  // change silently. The page stays 210 by 297 mm under a name that Plotter does not list.
  Holder.PrinterSetup()->SetPaperName("iso_a4");
  Holder.PrinterSetup()->SetNotificationFlag(false);
  Holder.PrinterSetup()->SetPrinterName("Plotter");
  Holder.PrinterSetup()->SetPaperName("A4 210 x 297 mm");
  const std::string Bytes = HolderBytes(&Holder);  // PaperSize 9 by the size

  TSetupHolder Copy(nullptr);
  ReadHolder(Bytes, &Copy);
  EXPECT_EQ(Copy.PrinterSetup()->PaperName(), "A4 210 x 297 mm");
  // PaperName() gives the stored name, while GetPaperName() looks the size up among Plotter's
  // papers.
  EXPECT_EQ(Copy.PrinterSetup()->GetPaperName(), "A4 Sheet");
}

TEST_F(PrinterSetupTest, ScriptsReadAndWriteTheSetup) {
  TscRTTIClass Description = GetRTTI(TrpPrinterSetup::StaticClass());
  // Fatal on a mismatch, since the rest of the test calls through Description.
  ASSERT_EQ(Description, &TscTrpPrinterSetupRTTI::Class());
  TrpPrinterSetup Setup(nullptr);
  TStringList Names;
  Description->GetPropList(TrpPrinterSetup::StaticClass(), &Names);
  for (const char* Name : {"Bin", "Units", "DelegateCopies", "PaperName", "Copies"}) {
    EXPECT_GE(Names.IndexOf(Name), 0) << Name;
  }
  TscPropRec Rec;
  ASSERT_TRUE(Description->GetPropRec(TrpPrinterSetup::StaticClass(), "PaperNames", Rec));
  EXPECT_TRUE(Rec.ReadOnly);
  EXPECT_EQ(Rec.ClassType, TStrings::StaticClass());
  ASSERT_TRUE(Description->GetPropRec(TrpPrinterSetup::StaticClass(), "Duplex", Rec));
  EXPECT_FALSE(Rec.ReadOnly);
  EXPECT_EQ(Rec.EnumTypeName, "TrpDuplexType");

  TscValue Value;
  Value.StringValue = "iso_a4";
  // Property names are matched without regard to case.
  EXPECT_TRUE(Description->SetPropValue(&Setup, "papername", Value));
  Value.IntegerValue = 3;
  EXPECT_TRUE(Description->SetPropValue(&Setup, "Copies", Value));
  EXPECT_FALSE(Description->SetPropValue(&Setup, "Bin", Value));  // read only
  ASSERT_TRUE(Description->GetPropValue(&Setup, "PrinterInfo", Value));
  // Scripts get the printer list's own entry, compared by address; the setup was never given a
  // printer, so this is the default one.
  EXPECT_EQ(Value.ObjectValue, GetGlobalPrinterList()->GetPrinterInfo("Office"));
  ASSERT_TRUE(Description->GetPropValue(&Setup, "PaperWidth", Value));
  // 210 mm is 793.7 pixels, rounded to 794, which gives 8.2708 inches; the unrounded 8.2677 would
  // fail this tolerance.
  EXPECT_NEAR(Value.SingleValue, 794 / 96.0f, 1e-4);  // a driver's size in inches goes through screen pixels
  EXPECT_EQ(Setup.Copies(), 3);
}

}  // namespace
