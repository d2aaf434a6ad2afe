// TrpCustomReport and TrpReport: band order and lookup, default bands, the report settings
// (no-data behaviours, columns and their questions, page limit, pipeline), older streams and the
// locale, user names and component creation, update nesting, Transfer, streaming, a report freed
// with a child report inside, and the designer's picture of a report.
#include "report/core/reports/rp_custom_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/filers/object_text.h"
#include "platform/core/strings/format_settings.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/pictures/bitmap.h"
#include "report/core/cache/rp_cache_manager.h"
#include "report/core/reports/rp_report_routines.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/types/rp_exceptions.h"
#include "report_kinds.h"

namespace reporttest {
namespace {

// Adds a way to fill the report with bands and a way to read their order back as text, so that a
// test compares the whole order in one expectation.
class CustomReportTest : public KindsReportTest {
 protected:
  // One band of every kind but the group kinds, in an order the sort has to change.
  void AddEveryBand() {
    // By rank these are 10, 9, 8, 7, 5, 3, 2, 1, the exact reverse of the sorted order. Ranks 4
    // and 6 belong to the group bands, which NewGroup makes because they need a group.
    NewBand<TKindPageStyle>();
    NewBand<TKindSummaryBand>();
    NewBand<TKindFooterBand>();
    NewBand<TKindColumnFooterBand>();
    NewBand<TKindDetailBand>();
    NewBand<TKindColumnHeaderBand>();
    NewBand<TKindHeaderBand>();
    NewBand<TKindTitleBand>();
  }
  std::vector<std::string> BandOrder() const {
    std::vector<std::string> order;
    for (Integer i = 0; i < report_->BandCount(); ++i) {
      TrpBand* band = report_->Bands(i);
      std::string entry = band->ClassName();
      // The group number makes the nesting visible, as in TKindGroupFooterBand1 before
      // TKindGroupFooterBand0. The group is used without a null check, so a group band in the
      // report has to belong to a group by now.
      if (auto* groupBand = dynamic_cast<TKindGroupBand*>(band)) entry += std::to_string(groupBand->Group()->GroupNo());
      order.push_back(entry);
    }
    return order;
  }
};

TEST_F(CustomReportTest, BandsSortByRankAndAreFoundByKind) {
  AddEveryBand();
  TrpGroup* outer = NewGroup();
  TrpGroup* inner = NewGroup();
  report_->SortBands();
  // Headers open with group 0 and then 1, footers close with 1 and then 0, so the inner group lies
  // wholly inside the outer one around the detail band.
  EXPECT_EQ(BandOrder(),
            (std::vector<std::string>{"TKindTitleBand", "TKindHeaderBand", "TKindColumnHeaderBand",
                                      "TKindGroupHeaderBand0", "TKindGroupHeaderBand1", "TKindDetailBand",
                                      "TKindGroupFooterBand1", "TKindGroupFooterBand0", "TKindColumnFooterBand",
                                      "TKindFooterBand", "TKindSummaryBand", "TKindPageStyle"}));
  struct Case {
    TrpBandType type;
    Integer group;
    TrpBand* expected;
  };
  // Finds a band by its exact class without going through GetBand, so the expected values do not
  // come from the method being tested.
  const auto first = [this](TClass cls) {
    for (Integer i = 0; i < report_->BandCount(); ++i)
      if (report_->Bands(i)->ClassType() == cls) return report_->Bands(i);
    return static_cast<TrpBand*>(nullptr);
  };
  // The number selects a group for the two group kinds alone: detail asked for with 7 still finds
  // the detail band, while 5 and -1 lie outside the groups 0 and 1 and find nothing.
  const Case cases[] = {
      {btHeader, 0, first(TKindHeaderBand::StaticClass())},
      {btTitle, 0, first(TKindTitleBand::StaticClass())},
      {btColumnHeader, 0, first(TKindColumnHeaderBand::StaticClass())},
      {btGroupHeader, 0, outer->HeaderBand()},
      {btGroupHeader, 1, inner->HeaderBand()},
      {btDetail, 7, first(TKindDetailBand::StaticClass())},
      {btGroupFooter, 1, inner->FooterBand()},
      {btColumnFooter, 0, first(TKindColumnFooterBand::StaticClass())},
      {btSummary, 0, first(TKindSummaryBand::StaticClass())},
      {btFooter, 0, first(TKindFooterBand::StaticClass())},
      {btPageStyle, 0, first(TKindPageStyle::StaticClass())},
      {btGroupHeader, 5, nullptr},
      {btGroupFooter, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.group));
    // Checks the table itself: a null expectation is allowed exactly for groups 5 and -1. Without
    // it, a band missing from the report would make both sides null and the comparison below would
    // pass.
    ASSERT_NE(c.expected == nullptr, c.group != 5 && c.group != -1);
    EXPECT_EQ(report_->GetBand(c.type, c.group), c.expected);
  }
  EXPECT_EQ(report_->GetBand(static_cast<TrpBandType>(3), 5), nullptr);
}

TEST_F(CustomReportTest, DefaultBandsOnlyWithoutBandsAndColumnBandsOnlyWithColumns) {
  report_->CreateDefaultBands();
  EXPECT_EQ(BandOrder(), (std::vector<std::string>{"TKindHeaderBand", "TKindDetailBand", "TKindFooterBand"}));
  EXPECT_TRUE(report_->Modified());
  // The report now has bands, so a second call adds none and the count stays at 3.
  report_->CreateDefaultBands();
  EXPECT_EQ(report_->BandCount(), 3);

  // Default bands are made only for a report without bands, so the three from above have to go
  // before the next round.
  report_->FreeBandsAndGroups();
  report_->IncludeState(kStateDesign);  // no column bands from the Columns write itself
  report_->SetColumns(2);
  report_->CreateDefaultBands();
  EXPECT_EQ(BandOrder(), (std::vector<std::string>{"TKindHeaderBand", "TKindColumnHeaderBand", "TKindDetailBand",
                                                   "TKindColumnFooterBand", "TKindFooterBand"}));
  // Made by the report-component routine: owned by the form, named and user-named.
  EXPECT_EQ(report_->Bands(0)->Owner(), form_);
  // The class name without its leading T, then a number; 1 is available because the header band of
  // the first round was freed.
  EXPECT_EQ(report_->Bands(0)->Name(), "KindHeaderBand1");
}

TEST_F(CustomReportTest, NoDataBehaviorsKeepOneBlankKind) {
  struct Case {
    TrpNoDataBehaviors written, expected;
  };
  // With a blank page held beforehand, writing both kinds keeps the newly added blank report.
  // Writing neither kind falls back to the blank page, and a message written without a blank kind
  // is dropped in that fallback.
  const Case cases[] = {
      {{ndBlankPage, ndBlankReport}, {ndBlankReport}},
      {{}, {ndBlankPage}},
      {{ndMessageOnPage}, {ndBlankPage}},
      {{ndMessageOnPage, ndBlankReport}, {ndMessageOnPage, ndBlankReport}},
  };
  for (const Case& c : cases) {
    // The result depends on the value already held, so each case starts from the same one.
    report_->SetNoDataBehaviors({ndBlankPage});
    report_->SetNoDataBehaviors(c.written);
    EXPECT_EQ(report_->NoDataBehaviors(), c.expected);
  }
  // From a blank report, adding the blank page drops the blank report.
  report_->SetNoDataBehaviors({ndBlankReport});
  report_->SetNoDataBehaviors({ndBlankPage, ndBlankReport});
  EXPECT_EQ(report_->NoDataBehaviors(), TrpNoDataBehaviors{ndBlankPage});
}

TEST_F(CustomReportTest, ColumnsAndColumnWidthFollowThePrintableWidth) {
  // Makes the widths below count in thousandths of a millimetre, the unit mmColumnWidth is read
  // in.
  report_->SetUnits(utMMThousandths);
  report_->SetColumns(0);
  EXPECT_EQ(report_->Columns(), 1);

  NewBand<TKindDetailBand>();
  report_->SetColumns(3);
  // 190000 / 3 is 63333.3, cut to a whole number. The two column bands come from the SetColumns
  // call; the test added only a detail band.
  EXPECT_EQ(report_->mmColumnWidth(), 63333);
  EXPECT_NE(report_->GetBand(btColumnHeader, 0), nullptr);
  EXPECT_NE(report_->GetBand(btColumnFooter, 0), nullptr);

  // 190000 / 80000 is 2.375, so two whole columns fit. The width stays as given and is not spread
  // out to 95000.
  report_->SetColumnWidth(80000);
  EXPECT_EQ(report_->Columns(), 2);
  EXPECT_EQ(report_->mmColumnWidth(), 80000);
  // Wider than the printable width, so it is held to 190000, which leaves room for one column.
  report_->SetColumnWidth(250000);
  EXPECT_EQ(report_->mmColumnWidth(), 190000);
  EXPECT_EQ(report_->Columns(), 1);

  // In the design state the column bands are the designer's business.
  report_->FreeBandsAndGroups();
  NewBand<TKindDetailBand>();
  report_->IncludeState(kStateDesign);
  report_->SetColumns(3);
  EXPECT_EQ(report_->GetBand(btColumnHeader, 0), nullptr);
}

TEST_F(CustomReportTest, AStreamWithColumnsButNoWidthGetsThePrintableWidthDividedWhateverTheOrder) {
  // Columns before and after the margins, and a stream that names its own width.
  struct Case {
    const char* properties;
    Integer width;
  };
  // The printable width is 210000 - 10000 - 10000 = 190000, giving 95000 for two columns and 63333
  // for three. In the first case Columns arrives before the margins, so the width has to reflect
  // values read after it. In the last the stream's own 70000 wins over any division.
  const Case cases[] = {
      {"  Columns = 2\n  PrinterSetup.mmPaperWidth = 210000\n  PrinterSetup.mmMarginLeft = 10000\n"
       "  PrinterSetup.mmMarginRight = 10000\n",
       95000},
      {"  PrinterSetup.mmPaperWidth = 210000\n  PrinterSetup.mmMarginLeft = 10000\n"
       "  PrinterSetup.mmMarginRight = 10000\n  Columns = 3\n",
       63333},
      {"  Columns = 2\n  mmColumnWidth = 70000\n", 70000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.properties);
    // Each case reads into a new report, so no width carries over from the one before. It is freed
    // inside the loop because the next stream uses the name Report2 under the same form again.
    auto* report = new TrpReport(form_);
    uitest::ReadFormImageText(std::string("object Report2: TrpReport\n") + c.properties + "end\n", report);
    EXPECT_EQ(report->mmColumnWidth(), c.width);
    FreeObject(report);
  }
}

TEST_F(CustomReportTest, WithADesignerObjectsBeyondTheColumnAreAskedAbout) {
  TTestDesigner designer(form_);
  report_->SetReportDesigner(&designer);
  report_->SetUnits(utMMThousandths);
  auto* detail = NewBand<TKindDetailBand>();
  auto* wide = NewComponent(detail, "Wide1");
  // Reaches from 100000 to 110000: inside the single column of 190000, but beyond the 63333 that
  // three columns would leave.
  wide->SetBounds(100000, 0, 10000, 5000);

  // The answer has to be queued before the call, since the message box opens and closes inside
  // SetColumns.
  driver_->AnswerNextMessageBox(IDCANCEL);
  report_->SetColumns(3);
  EXPECT_EQ(report_->Columns(), 1);
  // No column count was written before, so the width is still 0; the cancelled change must not
  // leave 63333 behind.
  EXPECT_EQ(report_->mmColumnWidth(), 0);
  EXPECT_EQ(detail->ObjectCount(), 1);

  driver_->AnswerNextMessageBox(IDOK);
  report_->SetColumns(3);
  EXPECT_EQ(report_->Columns(), 3);
  // Agreeing to the change removes the object that lies beyond the column from its band.
  EXPECT_EQ(detail->ObjectCount(), 0);
  ASSERT_EQ(driver_->Transcript().size(), 2U);
  EXPECT_EQ(driver_->Transcript()[0].Buttons, (std::vector<std::string>{"OK", "Cancel"}));
}

TEST_F(CustomReportTest, ColumnBandsHoldingObjectsAreAskedAboutWhenColumnsReturnToOne) {
  TTestDesigner designer(form_);
  struct Case {
    bool header, footer;
    int answer;
    Integer dialogs, columnsAfter;
  };
  // Each row gives an object in the header, an object in the footer, the answer, the dialogs
  // expected and the columns afterwards. An object in either band is enough to raise the question,
  // objects in both still raise just one, and empty column bands go without asking.
  const Case cases[] = {
      {true, true, IDCANCEL, 1, 3}, {true, false, IDCANCEL, 1, 3}, {false, true, IDCANCEL, 1, 3},
      {true, false, IDOK, 1, 1},    {false, false, IDOK, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.header) + std::to_string(c.footer) + std::to_string(c.answer));
    report_->FreeBandsAndGroups();
    // The designer is taken off while the report is brought back to one column and then to three,
    // so that these preparing steps raise no question; it returns just before the step being
    // tested.
    report_->SetReportDesigner(nullptr);
    report_->SetColumns(1);
    NewBand<TKindDetailBand>();
    report_->SetColumns(3);
    report_->SetReportDesigner(&designer);
    TrpBand* header = report_->GetBand(btColumnHeader, 0);
    ASSERT_NE(header, nullptr);
    if (c.header) NewComponent(header);
    if (c.footer) NewComponent(report_->GetBand(btColumnFooter, 0));
    // The transcript keeps growing over the cases, so only the boxes added from here on are
    // counted.
    const std::size_t before = driver_->Transcript().size();
    // An answer is queued only where a box is due, so an unexpected one finds nothing prepared for
    // it.
    if (c.dialogs > 0) driver_->AnswerNextMessageBox(c.answer);
    report_->SetColumns(1);
    EXPECT_EQ(static_cast<Integer>(driver_->Transcript().size() - before), c.dialogs);
    EXPECT_EQ(report_->Columns(), c.columnsAfter);
    // A cancelled change keeps 190000 / 3 = 63333; after the return to one column the width is the
    // whole printable 190000.
    EXPECT_EQ(report_->mmColumnWidth(), c.columnsAfter == 3 ? 63333 : 190000);
    EXPECT_EQ(report_->GetBand(btColumnHeader, 0) != nullptr, c.columnsAfter == 3);
  }
}

TEST_F(CustomReportTest, PageLimitAndAFreedPipeline) {
  report_->SetPageLimit(5);
  for (Integer page = 1; page <= 5; ++page) {
    // Ending a page compares its absolute number with the limit: pages 1 to 4 leave the engine's
    // counter at 0, and page 5 raises it to 1.
    Engine()->SetAbsolutePageNo(page);
    Engine()->DoEndPage();
    EXPECT_EQ(Engine()->pageLimitReached, page == 5 ? 1 : 0);
  }
  auto* pipeline = new TListPipeline(form_);
  report_->SetDataPipeline(pipeline);
  EXPECT_FALSE(report_->AutoStop());
  // Freeing the pipeline has to reach the report, which drops its pointer instead of keeping a
  // dangling one and turns AutoStop on again.
  FreeObject(pipeline);
  EXPECT_EQ(report_->DataPipeline(), nullptr);
  EXPECT_TRUE(report_->AutoStop());
}

TEST_F(CustomReportTest, OldColumnPositionsInInchesBecomeThousandths) {
  uitest::ReadFormImageText(
      "object Report1: TrpReport\n  ColumnPositions.Strings = (\n    '1.5'\n    '2'\n    'x'\n    '')\nend\n", report_);
  // 1.5 inches is 38.1 mm and becomes 38100, 2 inches becomes 50800. A text that is no number
  // becomes empty, but its entry stays, so the list still has four lines and later positions keep
  // their index.
  report_->ConvertVersion(2500);
  // The stored texts, as the report writes them.
  std::string text = uitest::FormImageText(report_);
  // Carriage returns and indentation are removed so that the search below depends on the entries
  // and their order, not on the layout of the text form.
  std::erase_if(text, [](char c) { return c == '\r' || c == ' '; });
  EXPECT_NE(text.find("'38100'\n'50800'\n''\n'')"), std::string::npos) << text;
  EXPECT_EQ(report_->PassSetting(), psTwoPass);
  EXPECT_FALSE(report_->AutoStop());
}

TEST_F(CustomReportTest, LoadingUnderACommaTurnsTheFirstPointOfPositionsAndTabStops) {
  // The separator is global to the process. It is put back right after the load, before the first
  // assertion that could leave the test early, so that other tests do not inherit the comma.
  const char saved = FormatSettings.DecimalSeparator;
  FormatSettings.DecimalSeparator = ',';
  uitest::ReadFormImageText(
      "object Report1: TrpReport\n"
      "  ColumnPositions.Strings = (\n    '1.25'\n    '1.2.3'\n    '7')\n"
      "  object Detail1: TKindDetailBand\n"
      "    object Memo1: TKindMemo\n"
      "      TabStopPositions.Strings = (\n        '1.25'\n        '1.2.3'\n        '7')\n"
      "    end\n"
      "  end\n"
      "end\n",
      report_);
  FormatSettings.DecimalSeparator = saved;
  // Only the first point of an entry turns: 1.2.3 becomes 1,2.3, and 7 has none to turn. The
  // memo's tab stops and the report's column positions follow the same rule.
  const std::vector<std::string> expected{"1,25", "1,2.3", "7"};
  TrpBand* detail = report_->GetBand(btDetail, 0);
  ASSERT_NE(detail, nullptr);
  auto* memo = dynamic_cast<TKindMemo*>(detail->Objects(0));
  ASSERT_NE(memo, nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(memo->TabStopPositions()->Strings(i), expected[static_cast<std::size_t>(i)]);
  // The memo's list can be read directly; the report's positions are checked through the text it
  // writes.
  const std::string text = uitest::FormImageText(report_);
  EXPECT_NE(text.find("'1,25'"), std::string::npos) << text;
  EXPECT_NE(text.find("'1,2.3'"), std::string::npos) << text;
}

TEST_F(CustomReportTest, ANarrowerPageWithObjectsBeyondItIsAskedAbout) {
  TTestDesigner designer(form_);
  report_->SetReportDesigner(&designer);
  auto* detail = NewBand<TKindDetailBand>();
  // Reaches from 150000 to 160000, which fits the present 190000 but not the 130000 that the
  // narrower page leaves after its two margins of 10000.
  NewComponent(detail, "Wide1")->SetBounds(150000, 0, 10000, 5000);
  // A setup of its own, filled from the report's, so that narrowing the page does not touch the
  // report until SetPrinterSetup.
  TrpPrinterSetup narrow(nullptr);
  narrow.Assign(report_->PrinterSetup());
  narrow.PageDef()->SetmmWidth(150000);  // printable 130000

  // Cancel has to leave both the page width and the object as they were, so that the same setup
  // can be offered again and accepted below.
  driver_->AnswerNextMessageBox(IDCANCEL);
  report_->SetPrinterSetup(&narrow);
  EXPECT_EQ(report_->PrinterSetup()->PageDef()->mmWidth(), 210000);
  EXPECT_EQ(detail->ObjectCount(), 1);
  driver_->AnswerNextMessageBox(IDOK);
  report_->SetPrinterSetup(&narrow);
  EXPECT_EQ(report_->PrinterSetup()->PageDef()->mmWidth(), 150000);
  EXPECT_EQ(detail->ObjectCount(), 0);
  EXPECT_EQ(driver_->Transcript().size(), 2U);

  // The same page under another name: the sub-report's child report takes the setup.
  auto* subReport = NewComponent<TTestSubReport>(detail, "SubReport1");
  // The page now has the width the report already uses, so no box is expected and no answer is
  // queued. The child report follows because TTestSubReport starts with its parent printer setup
  // flag true.
  narrow.SetDocumentName("Statement");
  report_->SetPrinterSetup(&narrow);
  auto* child = dynamic_cast<TrpCustomReport*>(subReport->ChildReport());
  EXPECT_EQ(child->PrinterSetup()->DocumentName(), "Statement");
  EXPECT_EQ(child->PrinterSetup()->PageDef()->mmWidth(), 150000);
}

TEST_F(CustomReportTest, AGenerationFailureStopsTheEngineAndIsRaisedAgain) {
  Engine()->SetPrinting(true);
  // Caught by hand instead of with EXPECT_THROW so that the message can be compared; the
  // ADD_FAILURE line is reached only if nothing was thrown.
  try {
    report_->CancelPublisher(Exception("Disk full"));
    ADD_FAILURE() << "no EPrintError";
  } catch (const EPrintError& e) {
    // The text of the original failure is kept, set off by an empty line after the general
    // sentence.
    EXPECT_EQ(e.Message(), "Cannot generate report.\n\nDisk full");
  }
  EXPECT_TRUE(Engine()->StopFlag());
  // With this set the same failure no longer leaves CancelPublisher as an exception.
  Engine()->SetSwallowFailure(true);
  EXPECT_NO_THROW(report_->CancelPublisher(Exception("Disk full")));
  // Undone before the fixture frees the report, so that the engine does not go down while marked
  // as printing.
  Engine()->SetPrinting(false);
}

// A designer shows the embedded picture of a report it cannot draw: a grey ground, a sheet struck
// through in red; each call a bitmap of its own.
TEST_F(CustomReportTest, TheDesignBitmapIsTheEmbeddedSheetStruckThrough) {
  // The caller owns the bitmap, hence the unique_ptr.
  const std::unique_ptr<TBitmap> bitmap = report_->GetDesignBitmap();
  ASSERT_FALSE(bitmap->Empty());
  EXPECT_EQ(bitmap->Width(), 24);
  EXPECT_EQ(bitmap->Height(), 24);
  // A TColor keeps red in its lowest byte, so 0x0000C0 below is a dark red and not a blue. The
  // three points are the ground in the corner, the strike at the centre and the sheet clear of the
  // strike.
  EXPECT_EQ(bitmap->Canvas()->Pixels(0, 0), TColor(0xC0C0C0));
  EXPECT_EQ(bitmap->Canvas()->Pixels(12, 12), TColor(0x0000C0));
  EXPECT_EQ(bitmap->Canvas()->Pixels(8, 4), clWhite);
  // The first bitmap is still alive while the second is made, so two different addresses prove two
  // separate objects.
  EXPECT_NE(report_->GetDesignBitmap().get(), bitmap.get());
}

}  // namespace
}  // namespace reporttest
