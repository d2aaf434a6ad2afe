// Child reports print their own rows once and total them, wherever their sub-report stands: in the
// summary over a pipeline of their own, and over a detail pipeline linked to the master by key in a
// group footer, in the detail band (one child per record, also when the last masters have no rows,
// and kept together by its sub-report, by a region or by a group of its own: a child that does not
// fit where it begins starts again on the next column or page) and in a group header reprinted on
// later columns and pages; in a child's own child, the masters listed by a child per department; as
// flowing children (pbChild) and as sections of whole pages (pbSection); in a child report's band
// beside the child's own texts; in the title band of a section, 120 rows over the outer section's
// pages; in two columns filled top to bottom and left to right; in one pass or
// two.  The main report's totals over the pipelines its children traverse count what the children
// print: each column's count of the masters, the summary's sum of the rows.  Each child report holds
// the page a template that names no paper leaves it (US letter where the locale's decimal separator
// is "."), and takes its report's: a section prints on the report's A4 page and divides that width
// into its columns, and a sub-report in a child's band keeps its place there.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "report/components/region/rp_region.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/data/rp_field.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/printables/rp_reference_problem.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_sub_report.h"
#include "report/text/rp_custom_text.h"
#include "tests/report/components/calc/calc_fixture.h"

namespace {

// Masters M01-M24 in departments of seven (D4 three); each department's detail rows "B<d>.<n>"
// with amounts 10 d + n: D1 eleven, D2 none, D3 twenty-five (they flow over columns and pages),
// D4 two (or none: the last masters have no rows); at the second level each master has its
// department's number of rows of its own.  A child of the summary lists eleven rows "R<n>" of a
// pipeline of its own.
using DetailRows = std::map<std::string, int>;
const DetailRows kDetailRows = {{"D1", 11}, {"D2", 0}, {"D3", 25}, {"D4", 2}};

std::string DepartmentOf(int Master) { return "D" + std::to_string((Master - 1) / 7 + 1); }

std::vector<std::string> MasterLines() {
  std::vector<std::string> lines;
  for (int m = 1; m <= 24; ++m)
    lines.push_back((m < 10 ? "M0" : "M") + std::to_string(m) + "," + DepartmentOf(m) + "," + std::to_string(100 + m));
  return lines;
}

// The detail rows of each department, keyed by it; or, PerMaster, those of each master's department
// keyed by the master.
std::vector<std::string> DetailLines(const DetailRows& Rows, bool PerMaster) {
  std::vector<std::string> keys;
  for (const std::string& line : PerMaster ? MasterLines() : std::vector<std::string>{"D1", "D2", "D3", "D4"})
    keys.push_back(line.substr(0, line.find(',')));
  std::vector<std::string> lines;
  for (const std::string& key : keys) {
    const std::string department = PerMaster ? DepartmentOf(std::stoi(key.substr(1))) : key;
    for (int n = 1; n <= Rows.at(department); ++n)
      lines.push_back(key + ",B" + department.substr(1) + "." + std::to_string(n) + "," +
                      std::to_string(10 * std::stoi(department.substr(1)) + n));
  }
  return lines;
}

// Lines keyed by their field Field (from 0) in no order of their keys: one of each key in turn, the
// keys backwards, each key's lines in their own order (so a master's rows still print as listed).
std::vector<std::string> Interleaved(const std::vector<std::string>& Lines, int Field) {
  std::vector<std::pair<std::string, std::vector<std::string>>> byKey;
  for (const std::string& line : Lines) {
    std::size_t from = 0;
    for (int f = 0; f < Field; ++f) from = line.find(',', from) + 1;
    const std::string key = line.substr(from, line.find(',', from) - from);
    if (byKey.empty() || byKey.back().first != key) byKey.emplace_back(key, std::vector<std::string>{});
    byKey.back().second.push_back(line);
  }
  std::vector<std::string> lines;
  for (std::size_t turn = 0; lines.size() < Lines.size(); ++turn)
    for (auto it = byKey.rbegin(); it != byKey.rend(); ++it)
      if (turn < it->second.size()) lines.push_back(it->second[turn]);
  return lines;
}

std::vector<std::string> ExtraLines(int Count) {
  std::vector<std::string> lines;
  for (int n = 1; n <= Count; ++n) lines.push_back("X,R" + std::to_string(n) + "," + std::to_string(10 + 2 * n));
  return lines;
}

// One child's output read back from the pages: its rows' labels and amounts, its total and count.
struct ChildBlock {
  std::vector<std::string> labels;
  int amounts = 0, sum = -1, count = -1;
};

enum Placement { kSummary, kGroupFooter, kDetailBand, kGroupHeader, kSecondLevel, kChildReportBand, kSectionTitleBand };
// The rows of the pipeline of its own that a child of the summary lists: inside a section's title
// band enough for two pages of two columns.
int ExtraRows(Placement Where) { return Where == kSectionTitleBand ? 120 : 11; }
// What keeps a child together: nothing, its sub-report, a region holding the sub-report, a group of
// the child's own over its rows.  A child that does not fit below what the page or column holds
// starts again on the next.
enum Keeping { kNotKept, kSubReportKept, kRegionKept, kChildGroupKept };

// A row label a child prints: "R<n>" or "B<d>.<n>" (not an amount "B=...").
bool IsChildLabel(const std::string& Text) {
  return Text.size() > 1 && (Text[0] == 'R' || (Text[0] == 'B' && Text[1] != '='));
}

// The page a template that names no paper leaves a child report where the locale's page is US
// letter: 215.9 by 279.4 mm, quarter-inch margins (written past the setup's notices, as a read does).
void AsReadWithoutPaper(TrpCustomReport* Child) {
  TrpPageDef* page = Child->PrinterSetup()->PageDef();
  page->SetmmWidth(215900);
  page->SetmmHeight(279401);
  for (auto margin : {&TrpPageDef::SetmmMarginLeft, &TrpPageDef::SetmmMarginTop, &TrpPageDef::SetmmMarginRight,
                      &TrpPageDef::SetmmMarginBottom})
    (page->*margin)(6350);
}

class ChildReportTotalsTest : public CalcTest {
 protected:
  // What keeps the children made next together.
  Keeping keeping_ = kNotKept;
  // The detail files (and at the second level the masters) list their records in no order of their
  // keys.
  bool noOrder_ = false;
  // Each department's header prints the sum of its rows ahead (LookAhead, in two passes), its footer
  // their minimum.
  bool headerTotals_ = false;
  // What the pipelines heard tell (their OnReadWarning), each one's file named by its name.
  std::vector<std::string> told_;

  void Hear(std::initializer_list<TrpTextPipeline*> Pipelines) {
    told_.clear();
    const std::vector<TrpTextPipeline*> named(Pipelines);
    for (TrpTextPipeline* pipeline : named)
      pipeline->OnReadWarning = [this, named](TObject*, const std::string& Message) {
        std::string text = Message;
        for (const TrpTextPipeline* other : named)
          for (std::size_t at; (at = text.find(other->FileName())) != std::string::npos;)
            text.replace(at, other->FileName().size(), other->Name());
        told_.push_back(text);
      };
  }

  TrpDBText* Field(TrpBand* Band, Integer Left, TrpDataPipeline* Pipeline, const char* Name, const char* Format = "") {
    auto* text = New<TrpDBText>(Band, Left);
    text->SetDataPipeline(Pipeline);
    text->SetDataField(Name);
    text->SetDisplayFormat(Format);
    return text;
  }

  // A sub-report on Band at Left, Width wide, whose child report lists Pipeline's rows (label F2,
  // amount F3) and totals them in its summary; a section's child lists them in two columns, left to
  // right.
  void AddChild(TrpBand* Band, TrpPrintBehaviorType Behavior, TrpDataPipeline* Pipeline, Integer Left = 44000,
                Integer Width = 44000) {
    TrpCustomReport* child = AddSubReport(Band, Behavior, Pipeline, Left, Width);
    if (Behavior == pbSection) child->SetColumns(2);
    if (keeping_ == kChildGroupKept) report_->AddGroup(1, 2000, 2000, child)->SetKeepTogether(true);
    auto* rows = report_->AddBand<TrpDetailBand>(5000, child);
    if (Behavior == pbSection) rows->SetColumnTraversal(ctLeftToRight);
    Field(rows, 0, Pipeline, "F2");
    Field(rows, 20000, Pipeline, "F3", "'B='0");
    TrpBand* summary = report_->AddBand<TrpSummaryBand>(5000, child);
    auto* count = New<TrpDBCalc>(summary, 0);
    count->SetDBCalcType(dcCount);
    count->SetDataPipeline(Pipeline);
    count->SetDataField("F3");
    count->SetDisplayFormat("'N='0");
    auto* sum = New<TrpDBCalc>(summary, 20000);
    sum->SetDataPipeline(Pipeline);
    sum->SetDataField("F3");
    sum->SetDisplayFormat("'S='0");
  }

  // A sub-report at Left, Width wide, at the foot of Band (made dynamic) whose child report runs
  // over Pipeline, or without one prints its bands once.
  TrpCustomReport* AddSubReport(TrpBand* Band, TrpPrintBehaviorType Behavior, TrpDataPipeline* Pipeline,
                                Integer Left, Integer Width) {
    Band->SetPrintHeight(phDynamic);
    auto* sub = report_->AddObject<TrpSubReport>(Band, "", 0, 5000);
    sub->SetPrintBehavior(Behavior);
    sub->SetKeepTogether(keeping_ == kSubReportKept);
    sub->CreateReport(report_->Report());
    // As a template stores it: created from the main report, a child in a child's band would
    // otherwise keep the main report's page apart from its parent's.
    sub->SetParentPrinterSetup(true);
    sub->SetBounds(Left, Band->mmHeight() - 5000, Width, 5000);
    if (keeping_ == kRegionKept) {
      auto* region = New<TrpRegion>(Band, Left);
      region->SetBounds(Left, Band->mmHeight() - 5000, Width, 5000);
      region->SetStretch(true);
      region->SetKeepTogether(true);
      sub->SetRegion(region);
    }
    TrpCustomReport* child = sub->GetReport();
    AsReadWithoutPaper(child);
    child->SetDataPipeline(Pipeline);
    child->SetAutoStop(Pipeline == nullptr);
    return child;
  }

  // A flowing child on Band, right of the master's texts, printing once per record a band that
  // starts with a label "C": the band of that child, where the children under test go.
  TrpBand* AddOuterChild(TrpBand* Band) {
    TrpBand* band = report_->AddBand<TrpDetailBand>(5000, AddSubReport(Band, pbChild, nullptr, 42000, 48000));
    auto* label = New<TrpLabel>(band, 0);
    label->SetCaption("C");
    label->SetmmWidth(6000);
    return band;
  }

  // A section of whole pages in Band whose child prints its title band once: the band returned,
  // where the child under test goes.
  TrpBand* AddOuterSection(TrpBand* Band) {
    return report_->AddBand<TrpTitleBand>(5000, AddSubReport(Band, pbSection, nullptr, 0, 90000));
  }

  // Masters in groups of a department, in two columns; the child where Where says.  At the second
  // level the report lists the departments, a child each department's masters, and their child each
  // master's rows.  In a child report's band the child under test stands beside that child's label.
  void Build(Placement Where, TrpPrintBehaviorType Behavior, TrpColumnTraversalType Traversal,
             TrpPassSettingType Passes, const DetailRows& Rows) {
    TrpTextPipeline* departments = Where == kSecondLevel ? Data({"D1", "D2", "D3", "D4"}, {dtString}) : nullptr;
    const auto ordered = [this](const std::vector<std::string>& Lines, int KeyField) {
      return noOrder_ ? Interleaved(Lines, KeyField) : Lines;
    };
    TrpTextPipeline* masters = departments != nullptr ? report_->AddPipeline("Masters", ordered(MasterLines(), 1))
                                                      : Data(MasterLines(), {dtString, dtString, dtInteger});
    masters->GetField(2)->SetDataType(dtInteger);
    if (departments != nullptr) masters->AddLink(departments, "F1", "F2");
    // At the second level each master has rows of its own.
    TrpTextPipeline* details = report_->AddPipeline("Details", ordered(DetailLines(Rows, departments != nullptr), 0));
    details->GetField(2)->SetDataType(dtInteger);
    details->AddLink(masters, departments != nullptr ? "F1" : "F2", "F1");
    Hear({masters, details});
    // Every master prints, those without details too.
    details->SetSkipWhenNoRecords(false);
    TrpTextPipeline* extra = report_->AddPipeline("Extra", ExtraLines(ExtraRows(Where)));
    extra->GetField(2)->SetDataType(dtInteger);
    report_->Report()->SetPassSetting(Passes);
    report_->Report()->SetColumns(2);
    report_->Report()->SetColumnWidth(90000);
    // Masters 30 mm tall take a group with a child in its header over a column's or page's end.
    const bool perMaster = Where == kDetailBand || Where == kSecondLevel || Where == kChildReportBand;
    auto* detail = report_->AddBand<TrpDetailBand>(perMaster ? 10000 : Where == kGroupHeader ? 30000 : 5000);
    detail->SetColumnTraversal(Traversal);
    TrpBand* masterBand = detail;
    if (departments != nullptr) {
      Field(detail, 1000, departments, "F1");
      masterBand = report_->AddBand<TrpDetailBand>(5000, AddSubReport(detail, pbChild, masters, 0, 90000));
    }
    Field(masterBand, 1000, masters, "F1");
    Field(masterBand, 22000, masters, "F3");
    if (departments == nullptr) {
      TrpGroup* group = report_->AddGroup(2, Where == kGroupHeader ? 10000 : 5000, Where == kGroupFooter ? 10000 : 5000);
      Field(group->HeaderBand(), 1000, masters, "F2");
      if (headerTotals_) {
        auto* ahead = New<TrpDBCalc>(group->HeaderBand(), 22000);
        ahead->SetDataPipeline(details);
        ahead->SetDataField("F3");
        ahead->SetResetGroup(group);
        ahead->SetLookAhead(true);
        ahead->SetDisplayFormat("'H='0");
        auto* least = New<TrpDBCalc>(group->FooterBand(), 22000);
        least->SetDataPipeline(details);
        least->SetDataField("F3");
        least->SetResetGroup(group);
        least->SetDBCalcType(dcMinimum);
        least->SetDisplayFormat("'L='0");
      }
      if (Where == kGroupFooter) AddChild(group->FooterBand(), Behavior, details);
      if (Where == kGroupHeader) AddChild(group->HeaderBand(), Behavior, details);
    }
    // Each column's footer counts the masters printed in it.
    TrpDBCalc* columnCount = NewCalc(report_->AddBand<TrpColumnFooterBand>(5000), 1000, dcCount, "F1");
    columnCount->SetDataPipeline(masters);
    columnCount->SetDataField("F1");
    columnCount->SetDisplayFormat("'K='0");
    TrpBand* summary = report_->AddBand<TrpSummaryBand>(10000);
    if (Where == kSummary || Where == kSectionTitleBand) {
      AddChild(Where == kSummary ? summary : AddOuterSection(summary), Behavior, extra);
    } else {
      if (Where == kDetailBand || Where == kSecondLevel) AddChild(masterBand, Behavior, details);
      if (Where == kChildReportBand) AddChild(AddOuterChild(detail), Behavior, details, 8000, 40000);
      // The sum of every row the children print.
      auto* total = New<TrpDBCalc>(summary, 1000);
      total->SetDataPipeline(details);
      total->SetDataField("F3");
      total->SetDisplayFormat("'T='0");
    }
  }
};

// The children's blocks in page order: rows until the count and total that end each.
std::vector<ChildBlock> ChildBlocks(const CalcPageTexts& Pages) {
  std::vector<ChildBlock> blocks(1);
  for (const auto& page : Pages)
    for (const CalcPageText& text : page) {
      ChildBlock& block = blocks.back();
      const std::string& t = text.text;
      if (IsChildLabel(t)) block.labels.push_back(t);
      else if (t.rfind("B=", 0) == 0) block.amounts += std::stoi(t.substr(2));
      else if (t.rfind("S=", 0) == 0) block.sum = std::stoi(t.substr(2));
      else if (t.rfind("N=", 0) == 0) block.count = std::stoi(t.substr(2));
      if (block.sum >= 0 && block.count >= 0) blocks.emplace_back();
    }
  if (blocks.back().labels.empty() && blocks.back().amounts == 0) blocks.pop_back();
  return blocks;
}

// The labels a child over Department's details prints.
std::vector<std::string> DetailLabels(const DetailRows& Rows, const std::string& Department) {
  std::vector<std::string> labels;
  for (int n = 1; n <= Rows.at(Department); ++n)
    labels.push_back("B" + Department.substr(1) + "." + std::to_string(n));
  return labels;
}

TEST_F(ChildReportTotalsTest, EachChildPrintsItsOwnRowsOnceAndTotalsThem) {
  DetailRows lastWithout = kDetailRows;
  lastWithout["D4"] = 0;
  const struct {
    Placement where;
    const char* name;
    const DetailRows& rows;
    Keeping keeping = kNotKept;
    bool headerTotals = false;
    bool noOrder = false;
  } placements[] = {
      {kSummary, "in the summary", kDetailRows},
      {kGroupFooter, "in a group footer, linked by key", kDetailRows},
      {kDetailBand, "in the detail band, linked by key", kDetailRows},
      {kDetailBand, "in the detail band, the last masters without rows", lastWithout},
      {kDetailBand, "in the detail band, kept together", kDetailRows, kSubReportKept},
      {kDetailBand, "in the detail band, kept together, each department's total ahead", kDetailRows, kSubReportKept,
       true},
      {kDetailBand, "in the detail band, in a region kept together", kDetailRows, kRegionKept},
      {kDetailBand, "in the detail band, its rows a group kept together", kDetailRows, kChildGroupKept},
      {kGroupHeader, "in a group header reprinted on later columns and pages", kDetailRows},
      {kSecondLevel, "in the detail band of a child per department", kDetailRows},
      {kSecondLevel, "in the detail band of a child per department, both kept together", kDetailRows,
       kSubReportKept},
      {kChildReportBand, "in a child report's band, linked by key", kDetailRows},
      {kSectionTitleBand, "in the title band of a section in the summary", kDetailRows},
      // The detail file (at the second level the masters' too) in no order of its keys.
      {kGroupFooter, "in a group footer, the rows in no order", kDetailRows, kNotKept, false, true},
      {kDetailBand, "in the detail band, the rows in no order", kDetailRows, kNotKept, false, true},
      {kDetailBand, "in the detail band, kept together, each department's total ahead, the rows in no order",
       kDetailRows, kSubReportKept, true, true},
      {kSecondLevel, "in the detail band of a child per department, masters and rows in no order", kDetailRows,
       kNotKept, false, true}};
  for (const auto& placement : placements)
    for (const TrpPrintBehaviorType behavior : {pbChild, pbSection})
      for (const TrpColumnTraversalType traversal : {ctTopToBottom, ctLeftToRight}) {
        // A section takes the whole page: none stands inside a child that flows, or in a region.
        if ((placement.where == kSecondLevel || placement.where == kChildReportBand ||
             placement.keeping == kRegionKept) &&
            behavior == pbSection)
          continue;
        // Two passes, the second from the first's page records, every other case.
        const int parity = static_cast<int>(placement.where) + static_cast<int>(behavior) + static_cast<int>(traversal);
        const TrpPassSettingType passes = parity % 2 == 0 ? psOnePass : psTwoPass;
        SCOPED_TRACE(std::string(placement.name) + (behavior == pbChild ? ", pbChild" : ", pbSection") +
                     (traversal == ctTopToBottom ? ", top to bottom" : ", left to right") +
                     (passes == psOnePass ? ", one pass" : ", two passes"));
        report_ = std::make_unique<TEngineReport>();
        keeping_ = placement.keeping;
        headerTotals_ = placement.headerTotals;
        noOrder_ = placement.noOrder;
        Build(placement.where, behavior, traversal, passes, placement.rows);
        const std::string log = report_->Request(psAll);
        const CalcPageTexts pages = CalcTextsOf(log);

        // The children, in order: the departments with details, for each group or each master.
        std::vector<std::vector<std::string>> expected;
        if (placement.where == kSummary || placement.where == kSectionTitleBand) {
          expected.emplace_back();
          for (int n = 1; n <= ExtraRows(placement.where); ++n) expected.back().push_back("R" + std::to_string(n));
        } else if (placement.where == kDetailBand || placement.where == kSecondLevel ||
                   placement.where == kChildReportBand) {
          for (int m = 1; m <= 24; ++m)
            if (placement.rows.at(DepartmentOf(m)) > 0) expected.push_back(DetailLabels(placement.rows, DepartmentOf(m)));
        } else {
          for (const auto& [department, rows] : placement.rows)
            if (rows > 0) expected.push_back(DetailLabels(placement.rows, department));
        }
        const std::vector<ChildBlock> blocks = ChildBlocks(pages);
        std::vector<std::vector<std::string>> printed;
        int rowsPrinted = 0;
        std::map<std::string, int> departmentRows;
        for (const ChildBlock& block : blocks) {
          printed.push_back(block.labels);
          rowsPrinted += block.amounts;
          departmentRows["D" + block.labels.front().substr(1, block.labels.front().find('.') - 1)] += block.amounts;
          EXPECT_EQ(block.count, static_cast<int>(block.labels.size())) << block.labels.front();
          EXPECT_EQ(block.sum, block.amounts) << block.labels.front();
        }
        EXPECT_EQ(printed, expected);
        // A section's rows stand in its two columns of the report's A4 page within 10 mm margins
        // (on the child's own letter page: 6350 and 107950).
        std::set<Integer> sectionLefts;
        for (const auto& page : behavior == pbSection ? pages : CalcPageTexts{})
          for (const CalcPageText& text : page)
            if (IsChildLabel(text.text)) sectionLefts.insert(text.left);
        EXPECT_EQ(sectionLefts, (behavior == pbSection ? std::set<Integer>{10000, 105000} : std::set<Integer>{}));

        std::map<std::string, int> codes, headers;
        std::vector<std::string> grandTotals;
        for (const auto& page : pages) {
          int masters = 0, counted = 0, childRows = 0, columnFooters = 0;
          for (const CalcPageText& text : page) {
            if (text.text.size() == 3 && text.text[0] == 'M') ++codes[text.text], ++masters;
            if (text.text.size() == 2 && text.text[0] == 'D') ++headers[text.text];
            if (text.text.rfind("K=", 0) == 0) counted += std::stoi(text.text.substr(2)), ++columnFooters;
            if (text.text.rfind("T=", 0) == 0) grandTotals.push_back(text.text);
            if (IsChildLabel(text.text)) ++childRows;
          }
          EXPECT_EQ(counted, masters) << "the column totals of a page count its masters";
          // A section's pages hold the child's bands alone: no column footer of the parent.
          if (behavior == pbSection && childRows > 0) {
            EXPECT_EQ(columnFooters, 0) << page.front();
          }
          EXPECT_EQ(OverlappingTexts(page), std::vector<std::string>{});
        }
        EXPECT_EQ(codes.size(), 24u);
        for (const auto& [code, times] : codes) EXPECT_EQ(times, 1) << code;
        // Every row has its master and prints: no row is told as not printed, at every level.  A
        // department's rows that each of its masters lists print under several masters, told row
        // by row (20 rows of a file, then once that there are more), where a group's child lists
        // them once.
        const bool underEach = placement.where == kDetailBand || placement.where == kChildReportBand;
        EXPECT_EQ(told_.size(), underEach ? 21u : 0u);
        for (const std::string& text : told_)
          EXPECT_TRUE(text.find(" matches two records of Data (Data, line ") != std::string::npos ||
                      text == "Details: more records match two records of their master, and print under both")
              << text;
        if (placement.where != kSummary && placement.where != kSectionTitleBand) {
          EXPECT_EQ(grandTotals, std::vector<std::string>{"T=" + std::to_string(rowsPrinted)});
        }
        // Each department's header, and each reprint of it, holds the sum of the rows printed below
        // it; in one pass the total is not known ahead (the header prints what it has then).
        if (placement.headerTotals && passes == psTwoPass) {
          std::vector<std::string> ahead, expectedAhead;
          for (const auto& page : pages)
            for (const CalcPageText& text : page)
              if (text.text.rfind("H=", 0) == 0 && (ahead.empty() || ahead.back() != text.text)) ahead.push_back(text.text);
          for (const auto& [department, rows] : placement.rows)
            expectedAhead.push_back("H=" + std::to_string(departmentRows[department]));
          EXPECT_EQ(ahead, expectedAhead);
        }
        if (placement.headerTotals) {
          std::vector<std::string> least;
          for (const auto& page : pages)
            for (const CalcPageText& text : page)
              if (text.text.rfind("L=", 0) == 0) least.push_back(text.text);
          EXPECT_EQ(least, (std::vector<std::string>{"L=11", "L=0", "L=31", "L=41"}));
        }
        // A page asked for again, out of order (the last, the one before it, the first, one between),
        // is the page it was.
        const std::size_t last = pages.size() - 1;
        for (const std::size_t page : {last, last > 0 ? last - 1 : 0, std::size_t{0}, last / 2}) {
          const CalcPageTexts again = CalcTextsOf(report_->Request(psSinglePage, {static_cast<Integer>(page) + 1}));
          ASSERT_FALSE(again.empty()) << "page " << page + 1;
          EXPECT_EQ(again.back(), pages[page]) << "page " << page + 1 << " again";
        }
        // Left to right a group's band ends the row: each department's first master starts the first
        // column.
        for (const auto& page : traversal == ctLeftToRight && placement.where != kSecondLevel ? pages : CalcPageTexts{})
          for (const CalcPageText& text : page)
            if (text.text == "M01" || text.text == "M08" || text.text == "M15" || text.text == "M22") {
              EXPECT_EQ(text.left, 11000) << text;
            }
        if (placement.where != kGroupHeader) continue;
        // A header whose child lists rows is printed again at a later column or page.
        EXPECT_GT(headers["D1"] + headers["D3"] + headers["D4"], 3);
        // A child without rows takes no room: D2's masters follow its header's text.
        if (behavior != pbChild) continue;
        for (const auto& page : pages)
          for (std::size_t i = 0; i + 1 < page.size(); ++i)
            if (page[i].text == "D2") {
              EXPECT_EQ(page[i + 1].top, page[i].top + page[i].height) << page[i + 1];
            }
      }
}

// A detail file in no order of its key: each master's child lists the master's own rows, in the
// file's order, and totals them; the report's summary totals every row listed.  Rows of cases that
// the generated reports' property once shrank to (rp_generated_report_properties_test.cpp).  A
// master key declared a number finds the rows of its number in a text key; a master key that
// comes twice prints its rows under both, and each such row is told.
TEST_F(ChildReportTotalsTest, ChildRowsPrintUnderTheirOwnMasterWhateverTheFilesOrder) {
  const std::string twice = " matches two records of Data (Data, line 1 and line 3), so the record prints under both, "
                            "and a total over both counts it twice";
  const struct {
    const char* name;
    std::vector<std::string> masters, details, printed;
    TrpDataType masterKey = dtString;
    std::vector<std::string> told = {};
  } cases[] = {
      {"bonus rows in no order", {"E1", "E2", "E3"}, {"E2,B1,100", "E1,B2,10", "E1,B3,20", "E3,B4,1000", "E2,B5,200"},
       {"E1", "B2", "B3", "S=30", "E2", "B1", "B5", "S=300", "E3", "B4", "S=1000", "T=1330"}},
      // Shrunk: the first master's row after the second's, the last master without rows.
      {"a master's row after the next master's", {"M0", "M1", "M2"}, {"M1,B2,2", "M0,B1,1"},
       {"M0", "B1", "S=1", "M1", "B2", "S=2", "M2", "T=3"}},
      {"an integer master key, a text detail key in the master's order", {"1", "2", "9", "10", "11"},
       {"1,B1,1", "2,B2,2", "9,B9,9", "10,B10,10", "11,B11,11"},
       {"1", "B1", "S=1", "2", "B2", "S=2", "9", "B9", "S=9", "10", "B10", "S=10", "11", "B11", "S=11", "T=33"},
       dtInteger},
      {"an integer master key, a text detail key in no order", {"1", "2", "9", "10", "11"},
       {"11,B11,11", "2,B2,2", "10,B10,10", "1,B1,1", "9,B9,9", "x,B0,100"},
       {"1", "B1", "S=1", "2", "B2", "S=2", "9", "B9", "S=9", "10", "B10", "S=10", "11", "B11", "S=11", "T=33"},
       dtInteger,
       {"Details, line 6: F1 \"x\" reads as no number, and the link compares it with F1 of Data, a number, so the "
        "record is not printed"}},
      {"a master key twice", {"E1", "E2", "E1"}, {"E1,B1,100", "E2,B2,200", "E1,B3,30"},
       {"E1", "B1", "B3", "S=130", "E2", "B2", "S=200", "E1", "B1", "B3", "S=130", "T=460"}, dtString,
       {"Details, line 1: F1 \"E1\"" + twice, "Details, line 3: F1 \"E1\"" + twice}},
  };
  for (const auto& c : cases) {
    for (const TrpPassSettingType passes : {psOnePass, psTwoPass}) {
      SCOPED_TRACE(std::string(c.name) + (passes == psOnePass ? ", one pass" : ", two passes"));
      report_ = std::make_unique<TEngineReport>();
      std::vector<std::string> masterLines;
      for (const std::string& code : c.masters) masterLines.push_back(code + ",x");
      TrpTextPipeline* masters = Data(masterLines, {c.masterKey, dtString});
      TrpTextPipeline* details = report_->AddPipeline("Details", c.details);
      details->GetField(2)->SetDataType(dtInteger);
      details->AddLink(masters, "F1", "F1");
      Hear({masters, details});
      details->SetSkipWhenNoRecords(false);
      report_->Report()->SetPassSetting(passes);
      auto* detail = report_->AddBand<TrpDetailBand>(10000);
      Field(detail, 1000, masters, "F1");
      AddChild(detail, pbChild, details);
      auto* total = New<TrpDBCalc>(report_->AddBand<TrpSummaryBand>(10000), 1000);
      total->SetDataPipeline(details);
      total->SetDataField("F3");
      total->SetDisplayFormat("'T='0");
      std::vector<std::string> printed;
      for (const auto& page : CalcTextsOf(report_->Request(psAll)))
        for (const CalcPageText& text : page)
          if (std::find(c.masters.begin(), c.masters.end(), text.text) != c.masters.end() || IsChildLabel(text.text) ||
              text.text.starts_with("S=") || text.text.starts_with("T="))
            printed.push_back(text.text);
      EXPECT_EQ(printed, c.printed);
      EXPECT_EQ(told_, c.told);
    }
  }
}

// A total over a detail pipeline that no report lists: its rows move with their master, one master
// record at a time, so it would see one row of each.  The check before the run names it, and the
// run counts nothing rather than one row a master; listed by a child, the same total is accepted.
TEST_F(ChildReportTotalsTest, ATotalOverDetailRowsNoReportListsIsRefused) {
  TrpTextPipeline* masters = Data(MasterLines(), {dtString, dtString, dtInteger});
  TrpTextPipeline* details = report_->AddPipeline("Details", DetailLines(kDetailRows, false));
  details->GetField(2)->SetDataType(dtInteger);
  details->AddLink(masters, "F2", "F1");
  details->SetSkipWhenNoRecords(false);
  report_->Report()->SetAutoStop(false);
  TrpBand* detail = report_->AddBand<TrpDetailBand>(5000);
  Field(detail, 1000, masters, "F1");
  auto* total = New<TrpDBCalc>(report_->AddBand<TrpSummaryBand>(10000), 1000);
  total->SetName("Total1");
  total->SetDataPipeline(details);
  total->SetDataField("F3");
  total->SetDisplayFormat("'T='0");
  TrpReferenceProblems problems;
  report_->Report()->CheckReferences(problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(ReferenceProblemText(problems[0]),
            "Total1.DataPipeline = 'Details': Details moves with its master Data and neither " +
                report_->Report()->GetUserName() +
                " nor a child report below it lists Details, so the total would count one Details record for each "
                "Data record; list Details in a child report, or total a field of Data");
  std::vector<std::string> totals;
  for (const auto& page : CalcTextsOf(report_->Request(psAll)))
    for (const CalcPageText& text : page)
      if (text.text.rfind("T=", 0) == 0) totals.push_back(text.text);
  EXPECT_EQ(totals, std::vector<std::string>{"T=0"});

  AddChild(detail, pbChild, details);
  problems.clear();
  report_->Report()->CheckReferences(problems);
  EXPECT_EQ(problems.size(), 0u);
}

// A number its box cannot show whole is told once for each page it prints on, in the master's band,
// in a flowing child and in a section: a group kept together that begins below the first (under a
// tall title) moves whole to the next page, and was told for the page it left too.
TEST_F(ChildReportTotalsTest, AHiddenNumberIsToldForThePageItPrintsOn) {
  const struct {
    const char* what;
    bool child;
    TrpPrintBehaviorType behavior;
  } cases[] = {{"in the master's band", false, pbChild}, {"in a flowing child", true, pbChild},
               {"in a section", true, pbSection}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    report_ = std::make_unique<TEngineReport>();
    std::vector<std::string> masters, rows;
    for (int m = 1; m <= 12; ++m) {
      // The first master's amounts show whole: a mark on its page is the moved group's.
      const std::string amount = m == 1 ? "1.00" : "1234567.89";
      masters.push_back("M" + std::to_string(m) + ",G" + std::to_string(m == 1 ? 0 : m < 8 ? 1 : 2) + "," + amount);
      rows.push_back("M" + std::to_string(m) + ",R" + std::to_string(m) + "," + amount);
    }
    TrpTextPipeline* data = Data(masters, {dtString, dtString, dtDouble});
    report_->AddBand<TrpTitleBand>(230000);   // the first group's one master fits below it, the second's six not
    TrpBand* detail = report_->AddBand<TrpDetailBand>(12000);
    Field(detail, 1000, data, "F1");
    TrpDBText* box = Field(detail, 20000, data, "F3", "#,##0.00");
    box->SetmmWidth(c.child ? 60000 : 8000);
    if (c.child) {
      TrpTextPipeline* details = report_->AddPipeline("Rows", rows);
      details->GetField(2)->SetDataType(dtDouble);
      details->AddLink(data, "F1", "F1");
      details->SetSkipWhenNoRecords(false);
      TrpBand* band = report_->AddBand<TrpDetailBand>(5000, AddSubReport(detail, c.behavior, details, 44000, 44000));
      box = Field(band, 20000, details, "F3", "#,##0.00");
      box->SetmmWidth(8000);
    }
    report_->AddGroup(2, 2000, 2000)->SetKeepTogether(true);
    std::map<Integer, int> told, filled;
    report_->Report()->OnHiddenNumber = [&](TObject*, TComponent* Component, Integer Page, const std::string&) {
      if (Component == box) ++told[Page];
    };
    const CalcPageTexts pages = CalcTextsOf(report_->Request(psAll));
    for (std::size_t p = 0; p < pages.size(); ++p)
      for (const CalcPageText& text : pages[p])
        if (text.text.starts_with('#')) filled[static_cast<Integer>(p) + 1] = 1;
    EXPECT_FALSE(filled.empty());
    EXPECT_EQ(told, filled);
  }
}

}  // namespace
