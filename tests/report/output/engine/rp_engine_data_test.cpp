// The page engine over data and columns: top-to-bottom columns, master and detail pipelines
// stepped together, reports without data, and pages generated again from the page cache.  Pages
// are compared as page logs (engine_reports.h); the page is A4 with 10 mm margins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/lists/string_list.h"
#include "platform/core/numbers/int_text.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/forms/form.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/printables/rp_font.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_sub_report.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_units.h"
#include "report/output/engine/rp_engine.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "tests/support/report/engine_reports.h"
#include "tests/support/report/report_dialog_answers.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

std::string DataBox(const std::string& Text, Integer Left, Integer Top) {
  return "TTestDrawBox " + IntToStr(Left) + " " + IntToStr(Top) + " 5000 1000 " + Text + "\n";
}

// The lines of the log that hold Text, in order.
std::vector<std::string> LinesWith(const std::string& Log, const std::string& Text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < Log.size();) {
    std::size_t end = Log.find('\n', at);
    if (end == std::string::npos) end = Log.size();
    const std::string line = Log.substr(at, end - at);
    if (line.find(Text) != std::string::npos) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// Page N of a page log ("-- page N ..." up to the next page).
std::string LogPage(const std::string& Log, Integer N) {
  const std::string head = "-- page " + IntToStr(N) + " ";
  const std::size_t at = Log.find(head);
  if (at == std::string::npos) return {};
  const std::size_t next = Log.find("-- page ", at + 1);
  return Log.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

// Page N of the first run's log with its page count heading replaced by Numbers.
std::string PageBody(const std::string& Log, Integer N, const std::string& Numbers) {
  const std::string page = LogPage(Log, N);
  const std::size_t numbers = page.find(' ', std::string("-- page ").size()) + 1;
  return page.substr(0, numbers) + Numbers + page.substr(page.find(' ', numbers));
}

// Registered for the no-data dialog as the preview library's form is: a form of the library that
// descends from the cancel dialog, not from TrpCustomNoDataDialog (the engine made it as one, and
// every report over no data asking for the dialog failed with "Invalid class typecast").
class TTestNoDataForm : public TrpCustomCancelDialog {
  PR_CLASS(TTestNoDataForm, TrpCustomCancelDialog)

 public:
  explicit TTestNoDataForm(TComponent* AOwner) : TrpCustomCancelDialog(AOwner) {}
};

}  // namespace

PR_IMPLEMENT_CLASS(TTestNoDataForm)

namespace {

class EngineDataTest : public uitest::UiTest {
 protected:
  // Records "R1" .. "R<Records>" (field 1, Fields after it) with a detail band of 50000 printing
  // them, in Columns top-to-bottom columns of 60000 with a column header and footer.
  void ColumnReport(Integer Records, Integer Columns, const std::string& Fields = "") {
    std::vector<std::string> lines;
    for (Integer n = 1; n <= Records; ++n) lines.push_back("R" + IntToStr(n) + Fields);
    report_->SetData(lines);
    TrpReport* report = report_->Report();
    report->SetColumns(Columns);
    report->SetColumnWidth(60000);
    report_->AddText(report_->AddBand<TrpColumnHeaderBand>(10000), "Head", 0, 0, 1000);
    report_->AddText(report_->AddBand<TrpDetailBand>(50000), "", 1, 0, 1000);
    report_->AddText(report_->AddBand<TrpColumnFooterBand>(10000), "Foot", 0, 0, 1000);
  }

  void SetPositions(std::initializer_list<const char*> Positions) {
    TStringList list;
    for (const char* position : Positions) list.Add(position);
    report_->Report()->SetColumnPositions(&list);
  }

  // The message after "Cannot generate report." and the two line breaks, or "no failure".
  std::string Failure() {
    try {
      report_->Request(psAll);
    } catch (const EPrintError& e) {
      const std::string text = e.Message();
      EXPECT_EQ(text.substr(0, text.find("\n\n")), "Cannot generate report.");
      return text.substr(text.find("\n\n") + 2);
    }
    return "no failure";
  }

  std::unique_ptr<TEngineReport> report_ = std::make_unique<TEngineReport>();
};

TEST_F(EngineDataTest, ThreeColumnsFillTheirPageTopToBottom) {
  // Five records fit a column (from 20000 down to 277000 less the footer): the third column's
  // end ends the page, and the sixteenth record starts page 2.
  ColumnReport(16, 3);
  TEventLog columns({kEventReportStartColumn, kEventReportEndColumn});
  report_->Report()->AddEventNotify(&columns);
  const std::string log = report_->Request(psAll);
  const std::string page1 = LogPage(log, 1);
  for (Integer column = 0; column < 3; ++column) {
    const Integer left = 11000 + column * 60000;
    SCOPED_TRACE(column);
    EXPECT_NE(page1.find(DataBox("Head", left, 10000)), std::string::npos) << page1;
    EXPECT_NE(page1.find(DataBox("R" + IntToStr(column * 5 + 1), left, 20000)), std::string::npos) << page1;
    EXPECT_NE(page1.find(DataBox("R" + IntToStr(column * 5 + 5), left, 220000)), std::string::npos) << page1;
  }
  EXPECT_EQ(LinesWith(page1, " Head").size(), 3u);
  EXPECT_EQ(LinesWith(page1, " Foot").size(), 3u);
  EXPECT_EQ(LinesWith(LogPage(log, 2), "R16"), (std::vector<std::string>{"TTestDrawBox 11000 20000 5000 1000 R16"}));
  EXPECT_EQ(LogPage(log, 3), "");
  // Start and end of column alternate: three columns on page 1, one on page 2.
  EXPECT_EQ(columns.Codes, (std::vector<Integer>{19, 15, 19, 15, 19, 15, 19, 15}));
}

TEST_F(EngineDataTest, ColumnPositionsPlaceTheColumnsOrFailTheReport) {
  ColumnReport(16, 3);
  SetPositions({"10000", "80000", "150000"});
  const std::string page1 = LogPage(report_->Request(psAll), 1);
  EXPECT_NE(page1.find(DataBox("R6", 81000, 20000)), std::string::npos) << page1;
  EXPECT_NE(page1.find(DataBox("R11", 151000, 20000)), std::string::npos) << page1;

  // Two positions for three columns: the trial of the third column fails the report.
  report_ = std::make_unique<TEngineReport>();
  ColumnReport(16, 3);
  SetPositions({"10000", "80000"});
  EXPECT_EQ(Failure(), "Unable to find position for column 3..");
  EXPECT_FALSE(report_->Engine()->Busy());
}

TEST_F(EngineDataTest, AColumnHeaderWithoutRoomBelowTheTitleGoesToTheNextPage) {
  // A 150 mm title leaves no room for a 150 mm column header: page 1 prints the title alone, and
  // page 2 the column headers with the group header and the records below them, as one column
  // prints its records on page 2.  The columns went on onto the page the header ended, and the run
  // stopped adding a second outline command to it.
  ColumnReport(4, 2);
  report_->Report()->GetBand(btColumnHeader, 0)->SetHeightMM(150000);
  report_->AddText(report_->AddBand<TrpTitleBand>(150000), "Title", 0, 0, 1000);
  report_->AddText(report_->AddGroup(1, 5000, 0)->HeaderBand(), "Group ", 1, 0, 1000);
  EXPECT_EQ(Failure(), "no failure");
  const std::string log = report_->Request(psAll);
  EXPECT_EQ(LinesWith(LogPage(log, 1), "TTestDrawBox"),
            (std::vector<std::string>{"TTestDrawBox 11000 10000 5000 1000 Title", "TTestDrawBox 11000 277000 5000 1000 Foot",
                                      "TTestDrawBox 71000 277000 5000 1000 Foot"}));
  const std::string page2 = LogPage(log, 2);
  EXPECT_NE(page2.find(DataBox("Head", 11000, 10000) + DataBox("Group R1", 11000, 160000) + DataBox("R1", 11000, 165000)),
            std::string::npos)
      << page2;
}

TEST_F(EngineDataTest, AGroupFooterThatStartsAPageAtTheDatasEndLetsTheSummaryPrintOnce) {
  // Eight records fill both columns of page 1 (one group): its footer starts page 2 with the
  // group's header printed again above it, and the summary follows it once.  The column start
  // printed the footers, then the list after them, the summary, and the end of the data printed
  // it again.
  ColumnReport(8, 2, ",G");
  TrpGroup* group = report_->AddGroup(2, 10000, 50000);
  report_->AddText(group->HeaderBand(), "Group ", 2, 0, 1000);
  report_->AddText(group->FooterBand(), "Total", 0, 0, 1000);
  report_->AddText(report_->AddBand<TrpSummaryBand>(10000), "Sum", 0, 0, 1000);
  const std::string log = report_->Request(psAll);
  const std::string page2 = LogPage(log, 2);
  EXPECT_NE(page2.find(DataBox("Group G", 11000, 20000) + DataBox("Total", 11000, 30000)), std::string::npos) << page2;
  EXPECT_EQ(LinesWith(log, " Sum").size(), 1u) << log;
}

TEST_F(EngineDataTest, AGroupFooterThatEndsItsColumnGoesOnInTheNext) {
  // Four records below a 57 mm group header fill column 1; the group's footer, 250 mm of
  // stretching text, starts column 2 below the header printed again (at 77 mm: 200 mm there)
  // and goes on in column 3 below the header again (50 mm), the summary once after it.  A
  // footer begun at a column's start was counted as done when that column ended: column 3
  // went on with the summary, and the footer's rest printed nowhere.
  ColumnReport(4, 3, ",G");
  TrpGroup* group = report_->AddGroup(2, 57000, 5000);
  report_->AddText(group->HeaderBand(), "Group ", 2, 0, 1000);
  group->FooterBand()->SetPrintHeight(phDynamic);
  auto* stretch = report_->AddObject<TStretchText>(group->FooterBand(), "Total", 0, 1000);
  stretch->SetStretch(true);
  stretch->ContentHeight = 250000;
  report_->AddText(report_->AddBand<TrpSummaryBand>(10000), "Sum", 0, 0, 1000);
  const std::string log = report_->Request(psAll);
  const std::string page1 = LogPage(log, 1);
  for (const auto& [left, height] : {std::pair{71000, 200000}, std::pair{131000, 50000}}) {
    EXPECT_NE(page1.find(DataBox("Group G", left, 20000) + "TTestDrawBox " + IntToStr(left) + " 77000 5000 " +
                         IntToStr(height) + " Total\n"),
              std::string::npos)
        << page1;
  }
  EXPECT_EQ(LinesWith(log, " Sum").size(), 1u) << log;
}

TEST_F(EngineDataTest, AColumnBeyondTheRightMarginEndsThePage) {
  ColumnReport(16, 3);
  SetPositions({"10000", "250000", "20000"});
  const std::string log = report_->Request(psAll);
  // One column a page: four pages of five, five, five and one record.
  EXPECT_EQ(LinesWith(LogPage(log, 1), " Head").size(), 1u);
  EXPECT_EQ(LinesWith(LogPage(log, 2), "R6"), (std::vector<std::string>{"TTestDrawBox 11000 20000 5000 1000 R6"}));
  EXPECT_EQ(LinesWith(LogPage(log, 4), "R16"), (std::vector<std::string>{"TTestDrawBox 11000 20000 5000 1000 R16"}));
  EXPECT_EQ(LinesWith(log, "251000"), std::vector<std::string>{});
}

TEST_F(EngineDataTest, MasterAndDetailAreSteppedTogether) {
  // Four masters with 3, 5, 5 and 7 details; the detail band prints master and detail, a group on
  // the master prints the master in its footer.
  const std::vector<Integer> counts = {3, 5, 5, 7};
  std::vector<std::string> masters, details;
  for (std::size_t m = 0; m < counts.size(); ++m) {
    masters.push_back("M" + IntToStr(static_cast<Integer>(m) + 1) + ",K" + IntToStr(static_cast<Integer>(m) + 1));
    for (Integer d = 1; d <= counts[m]; ++d)
      details.push_back("K" + IntToStr(static_cast<Integer>(m) + 1) + ",D" + IntToStr(static_cast<Integer>(m) + 1) +
                        "." + IntToStr(d));
  }
  TrpTextPipeline* master = report_->SetData(masters);
  TrpTextPipeline* detail = report_->AddPipeline("Details", details);
  detail->AddLink(master, "F2", "F1");
  auto* detailBand = dynamic_cast<TrpDetailBand*>(report_->AddBand<TrpDetailBand>(10000));
  detailBand->SetDataPipeline(detail);
  report_->AddText(detailBand, "", 1, 0, 1000);
  TFieldText* detailText = report_->AddObject<TFieldText>(detailBand, "", 2000, 1000);
  detailText->FieldName = "F2";
  detailText->SetDataPipeline(detail);
  TrpGroup* group = report_->AddGroup(1, 0, 5000);
  report_->AddText(group->FooterBand(), "End ", 1, 0, 1000);
  TEventLog values({35});
  report_->Engine()->AddEventNotify(&values);

  const std::string log = report_->Request(psAll);
  std::vector<std::string> seen;
  for (const std::string& line : LinesWith(log, "TTestDrawBox")) seen.push_back(line.substr(line.rfind(' ') + 1));
  std::vector<std::string> expected;
  for (std::size_t m = 0; m < counts.size(); ++m) {
    const std::string name = "M" + IntToStr(static_cast<Integer>(m) + 1);
    for (Integer d = 1; d <= counts[m]; ++d) {
      expected.push_back(name);
      expected.push_back("D" + IntToStr(static_cast<Integer>(m) + 1) + "." + IntToStr(d));
    }
    expected.push_back(name);   // the footer of the group: the master it closes
  }
  EXPECT_EQ(seen, expected) << log;
  EXPECT_EQ(values.Codes.size(), 20u);
}

TEST_F(EngineDataTest, AChildReportOverTheMastersPipelinePrintsTheMastersRecordWhereTheMasterStepsIt) {
  // Forty records, eight a page.  Beside each, in the detail band, a child report whose pipeline is
  // the master's prints the same record, whatever its AutoStop, as a child without a pipeline of
  // its own does.  In the title and the summary nothing steps the master's pipeline: the child runs
  // it from its first record to its last (the summary printed the last record alone).
  enum Where { kDetail, kTitle, kSummary };
  const struct {
    Where where;
    bool autoStop;
  } cases[] = {{kDetail, false}, {kDetail, true}, {kTitle, false}, {kSummary, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(IntToStr(c.where) + (c.autoStop ? " AutoStop" : ""));
    report_ = std::make_unique<TEngineReport>();
    std::vector<std::string> lines;
    for (Integer n = 1; n <= 40; ++n) lines.push_back("R" + IntToStr(n));
    TrpTextPipeline* pipeline = report_->SetData(lines);
    TrpBand* detail = report_->AddBand<TrpDetailBand>(30000);
    report_->AddText(detail, "M", 1, 0, 1000);
    TrpBand* band = c.where == kDetail ? detail
                    : c.where == kTitle ? static_cast<TrpBand*>(report_->AddBand<TrpTitleBand>(5000))
                                        : report_->AddBand<TrpSummaryBand>(5000);
    band->SetPrintHeight(phDynamic);
    auto* sub = report_->AddObject<TrpSubReport>(band, "", 2000, 1000);
    sub->CreateReport(report_->Report());
    TrpCustomReport* child = sub->GetReport();
    child->SetDataPipeline(pipeline);
    child->SetAutoStop(c.autoStop);
    TFieldText* text = report_->AddText(report_->AddBand<TrpDetailBand>(5000, child), "C", 1, 0, 1000);
    text->SetDataPipeline(pipeline);

    std::vector<std::string> seen;
    for (const std::string& line : LinesWith(report_->Request(psAll), "TTestDrawBox"))
      seen.push_back(line.substr(line.rfind(' ') + 1));
    std::vector<std::string> expected;
    // Every record with Prefixes before it, one after the other.
    const auto records = [&expected](std::initializer_list<const char*> Prefixes) {
      for (Integer n = 1; n <= 40; ++n)
        for (const char* prefix : Prefixes) expected.push_back(prefix + ("R" + IntToStr(n)));
    };
    if (c.where == kTitle) records({"C"});
    if (c.where == kDetail) records({"M", "C"});
    else records({"M"});
    if (c.where == kSummary) records({"C"});
    EXPECT_EQ(seen, expected);
  }
}

TEST_F(EngineDataTest, AGroupWithoutOneOfItsBandsStillMovesOnAtItsBreaks) {
  // Five records in three groups, the group keeping its header band only, its footer band only or
  // neither: each record prints once, on one page.  A run that met the break again and again
  // printed the second record for good; the page limit ends such a run here.
  enum Kept { kHeader, kFooter, kNone };
  for (const Kept kept : {kHeader, kFooter, kNone}) {
    SCOPED_TRACE(kept);
    report_ = std::make_unique<TEngineReport>();
    report_->SetData({"A,R1", "A,R2", "B,R3", "B,R4", "C,R5"});
    report_->Report()->SetPageLimit(3);
    report_->AddText(report_->AddBand<TrpDetailBand>(5000), "", 2, 0, 1000);
    TrpGroup* group = report_->AddGroup(1, 5000, 5000);
    report_->AddText(group->HeaderBand(), "Head ", 1, 0, 1000);
    report_->AddText(group->FooterBand(), "Foot ", 1, 0, 1000);
    if (kept != kHeader) group->SetHeaderBand(nullptr);
    if (kept != kFooter) group->SetFooterBand(nullptr);

    const std::string log = report_->Request(psAll);
    std::vector<std::string> records;
    for (const std::string& line : LinesWith(log, " R")) records.push_back(line.substr(line.rfind(' ') + 1));
    EXPECT_EQ(records, (std::vector<std::string>{"R1", "R2", "R3", "R4", "R5"})) << log;
    EXPECT_EQ(LinesWith(log, "-- page ").size(), 1u) << log;
    EXPECT_EQ(LinesWith(log, kept == kHeader ? "Head " : "Foot ").size(), kept == kNone ? 0u : 3u) << log;
  }
}

TEST_F(EngineDataTest, NoDataBehaviours) {
  const Integer width = ToMMThousandths(110, utScreenPixels, 0, nullptr);
  const Integer height = ToMMThousandths(18, utScreenPixels, 1, nullptr);
  // The header (10000 high from the top margin) is all the page uses: the text is centred across
  // the printable width and down to 20000.
  const std::string noDataText = "TrpDrawText " + IntToStr(10000 + (190000 - width) / 2) + " " +
                                 IntToStr(10000 + (20000 - height) / 2) + " " + IntToStr(width) + " " +
                                 IntToStr(height) + " No Data Found\n";
  const std::string header = "-- page 1 1/1 first last final\nTTestDrawBox 11000 10000 5000 1000 Header\n";
  struct {
    TrpNoDataBehaviors behaviors;
    bool data;
    std::string log;
    bool cancelled;
  } const cases[] = {
      {TrpNoDataBehaviors{ndBlankPage}, false, "", true},
      {TrpNoDataBehaviors{ndBlankPage}, true, header + "TTestDrawBox 11000 20000 5000 1000 R1\n", false},
      {TrpNoDataBehaviors{ndBlankReport}, false, header, false},
      {TrpNoDataBehaviors{ndBlankReport, ndMessageOnPage}, false, header + noDataText, false},
      {TrpNoDataBehaviors{ndBlankReport, ndMessageOnPage}, true, header + "TTestDrawBox 11000 20000 5000 1000 R1\n",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(IntToStr(static_cast<Integer>(c.behaviors.ToMask())) + (c.data ? " data" : " empty"));
    report_ = std::make_unique<TEngineReport>();
    report_->SetData(c.data ? std::vector<std::string>{"R1"} : std::vector<std::string>{});
    report_->AddText(report_->AddBand<TrpHeaderBand>(10000), "Header", 0, 0, 1000);
    report_->AddText(report_->Detail(), "", 1, 0, 1000);
    report_->Report()->SetNoDataBehaviors(c.behaviors);
    EXPECT_EQ(report_->Request(psAll), c.log);
    EXPECT_EQ(report_->Report()->Cancelled(), c.cancelled);
  }
}

TEST_F(EngineDataTest, TheNoDataTextAndItsEvent) {
  report_->SetData({});
  report_->AddText(report_->AddBand<TrpHeaderBand>(10000), "Header", 0, 0, 1000);
  TrpReport* report = report_->Report();
  report->SetNoDataBehaviors(TrpNoDataBehaviors{ndBlankReport, ndMessageOnPage});
  std::vector<std::string> heard;
  bool add = true;
  report->OnNoData = [&](TObject*, TObject* aDialog, bool& aShowDialog, TObject* aDrawCommand, bool& aAddDrawCommand) {
    const auto* text = dynamic_cast<const TrpDrawText*>(aDrawCommand);
    ASSERT_NE(text, nullptr);
    heard.push_back(std::string(aDialog == nullptr ? "no dialog" : "dialog") + (aShowDialog ? " show" : "") +
                    (aAddDrawCommand ? " add " : " ") + text->Font()->Name() + " " + IntToStr(text->Font()->Size()) +
                    " " + IntToStr(text->Font()->Color()) + (text->Transparent() ? " transparent" : "") +
                    (text->AutoSize() ? " autosize" : "") + (text->WordWrap() ? " wrap" : ""));
    aAddDrawCommand = add;
  };
  EXPECT_NE(report_->Request(psAll).find("No Data Found"), std::string::npos);
  // Without a registered no-data form there is no dialog, and the text is still offered.
  EXPECT_EQ(heard, (std::vector<std::string>{"no dialog show add Arial 12 0 transparent autosize"}));
  // Cleared, the flag leaves the text off the page.
  report_->Engine()->Reset();
  add = false;
  EXPECT_EQ(report_->Request(psAll).find("No Data Found"), std::string::npos);
}

TEST_F(EngineDataTest, TheNoDataDialogShowsOncePerGenerationOfATwoPassReport) {
  ReportDialogAnswers answers(*driver_);
  answers.UseForm(TrpCustomNoDataDialog::StaticClass(), TTestNoDataForm::StaticClass());
  answers.Answer("TTestNoDataForm", mrOk);
  report_->SetData({});
  report_->AddText(report_->AddBand<TrpHeaderBand>(10000), "Header", 0, 0, 1000);
  TrpReport* report = report_->Report();
  report->SetPassSetting(psTwoPass);
  report->SetNoDataBehaviors(TrpNoDataBehaviors{ndBlankReport, ndMessageDialog});
  std::vector<bool> shows;
  report->OnNoData = [&](TObject*, TObject* aDialog, bool& aShowDialog, TObject*, bool&) {
    EXPECT_NE(dynamic_cast<TTestNoDataForm*>(aDialog), nullptr);
    shows.push_back(aShowDialog);
  };
  EXPECT_NE(report_->Request(psAll), "");
  EXPECT_EQ(shows, (std::vector<bool>{true, false}));
  EXPECT_EQ(answers.Transcript().size(), 1u);
  // A new generation shows it again.
  report_->Engine()->Reset();
  answers.Answer("TTestNoDataForm", mrOk);
  report_->Request(psAll);
  EXPECT_EQ(answers.Transcript().size(), 2u);
}


TEST_F(EngineDataTest, PagesAskedForAgainComeBackFromThePageCache) {
  // Two regions of three masters each, each master with 4 to 9 details, in two columns: a group
  // per region and a group per master kept together (a master that does not fit the rest of a
  // column starts the next one, unless it started at a column's top).
  std::vector<std::string> masters, details;
  for (Integer m = 1; m <= 6; ++m) {
    masters.push_back("K" + IntToStr(m) + ",M" + IntToStr(m) + ",G" + IntToStr((m + 2) / 3));
    for (Integer d = 1; d <= 3 + m; ++d) details.push_back("K" + IntToStr(m) + ",D" + IntToStr(m) + "." + IntToStr(d));
  }
  TrpTextPipeline* master = report_->SetData(masters);
  TrpTextPipeline* detail = report_->AddPipeline("Details", details);
  detail->AddLink(master, "F1", "F1");
  TrpReport* report = report_->Report();
  report->SetColumns(2);
  report->SetColumnWidth(90000);
  auto* detailBand = report_->AddBand<TrpDetailBand>(70000);
  detailBand->SetDataPipeline(detail);
  TFieldText* detailText = report_->AddObject<TFieldText>(detailBand, "", 0, 1000);
  detailText->FieldName = "F2";
  detailText->SetDataPipeline(detail);
  TrpGroup* region = report_->AddGroup(3, 10000, 10000);
  report_->AddText(region->HeaderBand(), "Region ", 3, 0, 1000);
  TrpGroup* customer = report_->AddGroup(1, 10000, 10000);
  report_->AddText(customer->HeaderBand(), "Master ", 2, 0, 1000);
  report_->AddText(customer->FooterBand(), "End ", 2, 0, 1000);
  customer->SetKeepTogether(true);

  const std::string first = report_->Request(psAll);
  ASSERT_NE(LogPage(first, 8), "") << first;
  ASSERT_EQ(LogPage(first, 9), "") << first;
  // Each detail once, in order, under its own master; the second master moved whole to page 2.
  std::vector<std::string> expected, printed;
  for (const std::string& line : details) expected.push_back(line.substr(line.find(',') + 1));
  for (const std::string& line : LinesWith(first, " D")) printed.push_back(line.substr(line.rfind(' ') + 1));
  EXPECT_EQ(printed, expected);
  EXPECT_NE(LogPage(first, 2).find("11000 20000 5000 1000 Master M2\nTTestDrawBox 11000 30000 5000 1000 D2.1\n"),
            std::string::npos) << first;
  // Where the pipelines stand before the requests: their current records.
  const auto standing = [&] { return master->GetFieldAsString("F2") + "/" + detail->GetFieldAsString("F2"); };
  const std::string before = standing();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The same pages, now headed with the final page count.
    EXPECT_EQ(report_->Request(psPageList, {2, 5}), PageBody(first, 2, "2/8") + PageBody(first, 5, "5/8"));
    EXPECT_EQ(standing(), before);
  }
}

}  // namespace
