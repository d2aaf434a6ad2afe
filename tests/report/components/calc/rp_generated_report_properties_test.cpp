// Generated reports: random compositions over random records, each read back from the draw commands
// of its final pages as a clerk reads the paper.  A composition lists masters in groups (none, one
// or two, a new page or column at a break, kept together or not, a total ahead in the header in two
// passes) in one or two columns filled either way, with children one to three deep, each level a
// text file linked by key to the level above and written in no order, a child kept together or
// not; amounts in display formats with words, in boxes of random widths; totals in group footers,
// the page footer, the column footer, each child's summary and the report's summary; one pass or
// two.  Whatever the composition:
//   - every row prints once, under its own master: the row labels in page order are the records
//     each under its parent, in the data's order;
//   - every amount prints as its value in its format where its box shows the number whole (the
//     words after it may be cut), else as the fill mark (the format's words may stay beside it);
//   - every total is the sum of the rows of its scope: a child's summary its rows, a group's footer
//     (and, ahead, its header) the group's masters, the page footer the masters and first-level
//     rows on the page, a column's footer the masters in that column of the page, the summary every
//     master and every first-level row;
//   - a page asked for again is the page it was.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/data/rp_field.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/printables/rp_font.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_sub_report.h"
#include "report/text/rp_measuring_canvas.h"
#include "report/text/rp_number_fill.h"
#include "tests/report/components/calc/calc_fixture.h"

namespace {

constexpr int kMaxDepth = 3;
// Where a row's amount stands from its label, on every level.
constexpr Integer kAmountOffset = 16000;
// Where the second column begins on the page: two columns 90 mm wide on A4's 190 mm between 10 mm
// margins stand at 10 and 101 mm (page coordinates, thousandths of a mm).
constexpr Integer kSecondColumnFrom = 101000;

// One record of a level: its parent's code (a master's group values for a master), its own code
// and its amount in hundredths.
struct TGeneratedRow {
  std::string parent, code, group1, group2;
  std::int64_t amount = 0;
};

// What a case draws: the layout and the records.
struct TComposition {
  bool twoPasses = false;
  int columns = 1;
  bool leftToRight = false;
  int depth = 0;         // child levels below the masters
  int groups = 0;        // over the masters: 0, 1 (on group1) or 2 (then group2)
  bool groupNewPage = false, groupNewColumn = false, groupKept = false, childKept = false;
  bool pageFooter = false, columnFooter = false;
  std::vector<Integer> bandHeights;     // per level, the masters first
  std::vector<std::string> formats;     // per level: the amount's display format (code page 874)
  std::vector<Integer> amountWidths;    // per level
  std::vector<std::vector<TGeneratedRow>> levels;   // per level, in file order
};

// Display formats with and without words; "ยอด" in code page 874.
const std::vector<std::string>& AmountFormats() {
  static const std::vector<std::string> formats = {"#,##0.00", "'Net '#,##0.00", "#,##0.00' baht'",
                                                   "'" + std::string("ยอด "_cp874) + "'#,##0.00", "0.00"};
  return formats;
}

// The words a format puts before and after its number.
std::pair<std::string, std::string> FormatWords(const std::string& Format) {
  std::string before, after;
  const std::size_t open = Format.find('\'');
  if (open == 0) before = Format.substr(1, Format.find('\'', 1) - 1);
  else if (open != std::string::npos) after = Format.substr(open + 1, Format.rfind('\'') - open - 1);
  return {before, after};
}

// The amount in hundredths as the format writes it: two decimals, groups of three unless the format
// is "0.00"; without the words after the number when Words is false.
std::string Formatted(const std::string& Format, std::int64_t Amount, bool Words = true) {
  std::string whole = std::to_string(Amount / 100);
  if (Format.find(',') != std::string::npos)
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), ",");
  const std::string cents = std::to_string(100 + Amount % 100).substr(1);
  const auto [before, after] = FormatWords(Format);
  return before + whole + "." + cents + (Words ? after : "");
}

// The amount as the file writes it: "1234.56".
std::string FileAmount(std::int64_t Amount) {
  return std::to_string(Amount / 100) + "." + std::to_string(100 + Amount % 100).substr(1);
}

// Whether the start of a text shows whole in a level's amount box (left aligned: the end is cut),
// as the layout measures it.
using TFits = std::function<bool(int Level, const std::string& Start)>;

// A fill mark: '#' only, or '#' after or before the format's words.
bool IsFillMark(const std::string& Format, std::string Text) {
  const auto [before, after] = FormatWords(Format);
  if (!before.empty() && Text.starts_with(before)) Text = Text.substr(before.size());
  if (!after.empty() && Text.ends_with(after)) Text = Text.substr(0, Text.size() - after.size());
  return !Text.empty() && Text.find_first_not_of('#') == std::string::npos;
}

// --- drawing the case --------------------------------------------------------------------------

std::int64_t DrawAmount() {
  // Most amounts small, some too wide for a narrow box.
  return *rc::gen::weightedOneOf<std::int64_t>({{4, rc::gen::inRange<std::int64_t>(0, 100000)},
                                                 {1, rc::gen::inRange<std::int64_t>(0, 10000000000)}});
}

// Rows of a level in no order: RapidCheck draws a key for each, the file lists them by key (keys
// shrink towards the order they were made in).
void Shuffle(std::vector<TGeneratedRow>& Rows) {
  const auto keys = *rc::gen::container<std::vector<int>>(Rows.size(), rc::gen::inRange(0, 1000));
  std::vector<std::size_t> order(Rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<TGeneratedRow> shuffled;
  for (const std::size_t i : order) shuffled.push_back(Rows[i]);
  Rows = std::move(shuffled);
}

TComposition DrawComposition() {
  TComposition c;
  c.twoPasses = *rc::gen::arbitrary<bool>();
  c.columns = *rc::gen::inRange(1, 3);
  c.leftToRight = c.columns > 1 && *rc::gen::arbitrary<bool>();
  c.depth = *rc::gen::inRange(0, kMaxDepth + 1);
  c.groups = *rc::gen::inRange(0, 3);
  c.groupNewPage = c.groups > 0 && *rc::gen::inRange(0, 4) == 0;
  c.groupNewColumn = c.groups > 0 && c.columns > 1 && !c.groupNewPage && *rc::gen::inRange(0, 3) == 0;
  c.groupKept = c.groups > 0 && *rc::gen::arbitrary<bool>();
  c.childKept = c.depth > 0 && *rc::gen::arbitrary<bool>();
  c.pageFooter = *rc::gen::arbitrary<bool>();
  c.columnFooter = *rc::gen::arbitrary<bool>();
  for (int level = 0; level <= c.depth; ++level) {
    c.bandHeights.push_back(*rc::gen::inRange<Integer>(level == 0 ? 6 : 5, 31) * 1000);
    c.formats.push_back(*rc::gen::elementOf(AmountFormats()));
    c.amountWidths.push_back(*rc::gen::inRange<Integer>(8, 61) * 1000);
  }
  // The masters, in the order of their groups (a group breaks at each change of its value); their
  // codes in no order.
  const int masters = *rc::gen::inRange(1, 9);
  std::vector<TGeneratedRow> rows;
  for (int m = 0; m < masters; ++m) {
    TGeneratedRow row;
    row.group1 = "X" + std::to_string(*rc::gen::inRange(1, 4));
    row.group2 = "Y" + std::to_string(*rc::gen::inRange(1, 3));
    row.amount = DrawAmount();
    rows.push_back(row);
  }
  std::stable_sort(rows.begin(), rows.end(), [&c](const TGeneratedRow& a, const TGeneratedRow& b) {
    return c.groups == 0 ? false : (a.group1 != b.group1 ? a.group1 < b.group1 : c.groups > 1 && a.group2 < b.group2);
  });
  const auto codes = *rc::gen::container<std::vector<int>>(rows.size(), rc::gen::inRange(0, 1000));
  std::set<std::string> used;
  for (std::size_t m = 0; m < rows.size(); ++m) {
    int code = codes[m];
    while (!used.insert("M" + std::to_string(code)).second) ++code;
    rows[m].code = "M" + std::to_string(code);
  }
  c.levels.push_back(rows);
  // Each level's rows: none to three per parent, linked by the parent's code, in no order.
  const char letters[] = {'M', 'A', 'B', 'C'};
  for (int level = 1; level <= c.depth; ++level) {
    std::vector<TGeneratedRow> children;
    for (const TGeneratedRow& parent : c.levels.back()) {
      const int count = *rc::gen::inRange(0, 4);
      for (int n = 0; n < count; ++n) {
        TGeneratedRow row;
        row.parent = parent.code;
        row.code = letters[level] + std::to_string(children.size() + 1);
        row.amount = DrawAmount();
        children.push_back(row);
      }
    }
    Shuffle(children);
    c.levels.push_back(children);
  }
  return c;
}

std::string Describe(const TComposition& c) {
  std::ostringstream out;
  out << (c.twoPasses ? "two passes" : "one pass") << ", " << c.columns << " column(s)"
      << (c.leftToRight ? " left to right" : "") << ", depth " << c.depth << ", groups " << c.groups
      << (c.groupNewPage ? " new page" : "") << (c.groupNewColumn ? " new column" : "") << (c.groupKept ? " kept" : "")
      << (c.childKept ? ", children kept" : "") << (c.pageFooter ? ", page footer" : "")
      << (c.columnFooter ? ", column footer" : "") << "\n";
  for (std::size_t level = 0; level < c.levels.size(); ++level) {
    out << "level " << level << ": band " << c.bandHeights[level] << ", format " << c.formats[level] << ", width "
        << c.amountWidths[level] << ":";
    for (const TGeneratedRow& row : c.levels[level])
      out << " " << (level == 0 ? row.group1 + "/" + row.group2 : row.parent) << ">" << row.code << "="
          << FileAmount(row.amount);
    out << "\n";
  }
  return out.str();
}

// --- building the report -----------------------------------------------------------------------

// The report of one case, on the totals' tests' fixture (made and freed with the case).
class GeneratedReport : public CalcTest {
 public:
  void TestBody() override {}
  TEngineReport& Report() { return *report_; }
  // Whether Text shows whole in the amount box of Level, measured on the layout's canvas in its font.
  bool Fits(int Level, const std::string& Text) const {
    const TrpDBText* amount = amounts_[static_cast<std::size_t>(Level)];
    const auto measuring = TrpMeasuringCanvas::ForLayout(amount->GetPrinter());
    measuring->UseFont(amount->Font());
    return NumberFits(*measuring, Text, amount->mmWidth());
  }

  void Build(const TComposition& c) {
    c_ = &c;
    std::vector<TrpTextPipeline*> pipelines;
    for (int level = 0; level <= c.depth; ++level) {
      std::vector<std::string> lines;
      for (const TGeneratedRow& row : c.levels[static_cast<std::size_t>(level)])
        lines.push_back(level == 0 ? row.code + "," + row.group1 + "," + row.group2 + "," + FileAmount(row.amount)
                                   : row.parent + "," + row.code + "," + FileAmount(row.amount));
      TrpTextPipeline* pipeline =
          level == 0 ? report_->SetData(lines) : report_->AddPipeline("Level" + std::to_string(level), lines);
      const Integer fields = level == 0 ? 4 : 3;
      while (pipeline->GetFieldCount() < fields)
        pipeline->CreateField("F" + std::to_string(pipeline->GetFieldCount() + 1), dtString, 20);
      pipeline->GetField(fields - 1)->SetDataType(dtDouble);
      if (level > 0) {
        pipeline->AddLink(pipelines.back(), level == 1 ? "F1" : "F2", "F1");
        pipeline->SetSkipWhenNoRecords(false);
      }
      pipelines.push_back(pipeline);
    }
    TrpReport* report = report_->Report();
    report->SetPassSetting(c.twoPasses ? psTwoPass : psOnePass);
    if (c.columns > 1) {
      report->SetColumns(c.columns);
      report->SetColumnWidth(90000);
    }
    // The masters' band: label, amount, and the first level's child below them.
    auto* detail = report_->AddBand<TrpDetailBand>(c.bandHeights[0]);
    detail->SetColumnTraversal(c.leftToRight ? ctLeftToRight : ctTopToBottom);
    AddRow(detail, pipelines[0], 0, "F1", "F4");
    TrpBand* band = detail;
    for (int level = 1; level <= c.depth; ++level) {
      TrpCustomReport* child = AddChild(band, pipelines[static_cast<std::size_t>(level)], 85000 - 3000 * level);
      band = report_->AddBand<TrpDetailBand>(c.bandHeights[static_cast<std::size_t>(level)], child);
      AddRow(band, pipelines[static_cast<std::size_t>(level)], level, "F2", "F3");
      Total(report_->AddBand<TrpSummaryBand>(5000, child), 1000, 0, pipelines[static_cast<std::size_t>(level)], "F3",
            "s" + std::to_string(level));
    }
    for (int g = 0; g < c.groups; ++g) {
      TrpGroup* group = report_->AddGroup(2 + g, 6000, 6000);
      group->SetNewPage(c.groupNewPage);
      group->SetNewColumn(c.groupNewColumn);
      group->SetKeepTogether(c.groupKept);
      Text(group->HeaderBand(), 1000, pipelines[0], "F" + std::to_string(2 + g), "", 10000);
      if (c.twoPasses) {
        TrpDBCalc* ahead = Total(group->HeaderBand(), 20000, 0, pipelines[0], "F4", "h" + std::to_string(g + 1));
        ahead->SetResetGroup(group);
        ahead->SetLookAhead(true);
      }
      Total(group->FooterBand(), 1000, 0, pipelines[0], "F4", "g" + std::to_string(g + 1))->SetResetGroup(group);
    }
    if (c.pageFooter) {
      TrpBand* footer = report_->AddBand<TrpFooterBand>(6000);
      Total(footer, 1000, 0, pipelines[0], "F4", "p");
      if (c.depth > 0) Total(footer, 100000, 0, pipelines[1], "F3", "q");
    }
    if (c.columnFooter) Total(report_->AddBand<TrpColumnFooterBand>(6000), 1000, 0, pipelines[0], "F4", "k");
    TrpBand* summary = report_->AddBand<TrpSummaryBand>(12000);
    Total(summary, 1000, 0, pipelines[0], "F4", "t");
    if (c.depth > 0) Total(summary, 1000, 6000, pipelines[1], "F3", "r");
  }

 private:
  TrpDBText* Text(TrpBand* Band, Integer Left, TrpDataPipeline* Pipeline, const std::string& Field,
                  const std::string& Format, Integer Width) {
    auto* text = New<TrpDBText>(Band, Left);
    text->SetDataPipeline(Pipeline);
    text->SetDataField(Field);
    text->SetDisplayFormat(Format);
    text->SetmmWidth(Width);
    return text;
  }

  // A row's code and its amount (in the level's format and width).
  void AddRow(TrpBand* Band, TrpDataPipeline* Pipeline, int Level, const std::string& Code, const std::string& Amount) {
    Text(Band, 1000, Pipeline, Code, "", 15000);
    amounts_.push_back(Text(Band, 1000 + kAmountOffset, Pipeline, Amount, c_->formats[static_cast<std::size_t>(Level)],
                            c_->amountWidths[static_cast<std::size_t>(Level)]));
  }

  // A sum tagged with its scope's word, in a box wide enough for any amount.
  TrpDBCalc* Total(TrpBand* Band, Integer Left, Integer Top, TrpDataPipeline* Pipeline, const std::string& Field,
                   const std::string& Tag) {
    auto* total = New<TrpDBCalc>(Band, Left);
    total->SetDataPipeline(Pipeline);
    total->SetDataField(Field);
    total->SetDisplayFormat("'" + Tag + " '#,##0.00");
    total->SetBounds(Left, Top, 60000, 4000);
    return total;
  }

  // A flowing child report over Pipeline at the foot of Band (made dynamic), Width wide.
  TrpCustomReport* AddChild(TrpBand* Band, TrpDataPipeline* Pipeline, Integer Width) {
    Band->SetPrintHeight(phDynamic);
    auto* sub = report_->AddObject<TrpSubReport>(Band, "", 0, 5000);
    sub->SetPrintBehavior(pbChild);
    sub->SetKeepTogether(c_->childKept);
    sub->CreateReport(report_->Report());
    sub->SetParentPrinterSetup(true);
    sub->SetBounds(1000, std::max<Integer>(0, Band->mmHeight() - 5000), Width, 5000);
    TrpCustomReport* child = sub->GetReport();
    child->SetDataPipeline(Pipeline);
    child->SetAutoStop(false);
    return child;
  }

  const TComposition* c_ = nullptr;
  std::vector<TrpDBText*> amounts_;   // the amount's box of each level
};

// --- reading the pages back --------------------------------------------------------------------

// A row label's level (its code's letter), or -1 for another text.
int RowLevel(const std::string& Text) {
  static const std::string letters = "MABC";
  if (Text.size() < 2 || Text.find_first_not_of("0123456789", 1) != std::string::npos) return -1;
  const std::size_t level = letters.find(Text[0]);
  return level == std::string::npos ? -1 : static_cast<int>(level);
}

// A total's tag and amount in hundredths ("s1 1,234.50"); false for another text.
bool ReadTotal(const std::string& Text, std::string& Tag, std::int64_t& Amount) {
  const std::size_t blank = Text.find(' ');
  if (blank == std::string::npos || blank > 2 || !std::islower(static_cast<unsigned char>(Text[0]))) return false;
  std::string digits;
  for (const char c : Text.substr(blank + 1))
    if (c != ',' && c != '.') digits.push_back(c);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  Tag = Text.substr(0, blank);
  Amount = std::stoll(digits);
  return true;
}

int ColumnOf(Integer Left) { return Left >= kSecondColumnFrom ? 1 : 0; }

// Every difference between the pages and what the composition's data says.
std::vector<std::string> Differences(const TComposition& c, const CalcPageTexts& Pages, const TFits& Fits) {
  std::vector<std::string> found;
  // The records by code, and the expected row labels: each master, then its rows, each then its own.
  std::map<std::string, const TGeneratedRow*> byCode;
  std::map<std::string, int> levelOf;
  for (std::size_t level = 0; level < c.levels.size(); ++level)
    for (const TGeneratedRow& row : c.levels[level]) byCode[row.code] = &row, levelOf[row.code] = static_cast<int>(level);
  std::vector<std::string> expected;
  const auto add = [&](const auto& self, const TGeneratedRow& row, std::size_t level) -> void {
    expected.push_back(row.code);
    if (level + 1 < c.levels.size())
      for (const TGeneratedRow& child : c.levels[level + 1])
        if (child.parent == row.code) self(self, child, level + 1);
  };
  for (const TGeneratedRow& master : c.levels[0]) add(add, master, 0);

  std::vector<std::string> labels;
  std::vector<std::int64_t> running(c.levels.size(), 0);   // the rows of each level since its parent
  const TGeneratedRow* lastMaster = nullptr;
  std::string outerValue;
  std::int64_t allMasters = 0, allFirstLevel = 0;
  std::map<std::string, int> totalsSeen;
  const auto groupKey = [](const TGeneratedRow& Row, int Group) {
    return Group == 1 ? Row.group1 : Row.group1 + "/" + Row.group2;
  };
  const auto groupSum = [&c, &groupKey](const std::string& Key, int Group) {
    std::int64_t sum = 0;
    for (const TGeneratedRow& master : c.levels[0])
      if (groupKey(master, Group) == Key) sum += master.amount;
    return sum;
  };
  for (std::size_t p = 0; p < Pages.size(); ++p) {
    const std::vector<CalcPageText>& page = Pages[p];
    std::int64_t pageMasters = 0, pageFirstLevel = 0;
    std::int64_t columnMasters[2] = {0, 0};
    for (const CalcPageText& text : page) {
      const int level = RowLevel(text.text);
      if (level >= 0) {
        labels.push_back(text.text);
        const auto row = byCode.find(text.text);
        if (row == byCode.end() || levelOf[text.text] != level) {
          found.push_back("page " + std::to_string(p + 1) + ": a label no record has: " + text.text);
          continue;
        }
        const std::int64_t amount = row->second->amount;
        // Its amount beside it: its text where the box shows the number whole (the words after it
        // may be cut), else the fill mark.
        const std::string& format = c.formats[static_cast<std::size_t>(level)];
        const std::string want = Formatted(format, amount);
        const bool shown = Fits(level, Formatted(format, amount, false));
        const auto beside = std::find_if(page.begin(), page.end(), [&text](const CalcPageText& other) {
          return other.top == text.top && other.left == text.left + kAmountOffset;
        });
        if (beside == page.end()) {
          found.push_back("page " + std::to_string(p + 1) + ": no amount beside " + text.text);
        } else if (shown ? beside->text != want : !IsFillMark(format, beside->text)) {
          found.push_back("page " + std::to_string(p + 1) + ": " + text.text + " prints " + beside->text + " for " + want +
                          (shown ? ", whose number its box shows whole" : ", whose number its box cannot show whole"));
        }
        if (level + 1 < static_cast<int>(running.size())) running[static_cast<std::size_t>(level) + 1] = 0;
        running[static_cast<std::size_t>(level)] += amount;
        if (level == 0) {
          lastMaster = row->second;
          pageMasters += amount;
          columnMasters[ColumnOf(text.left)] += amount;
          allMasters += amount;
        }
        if (level == 1) pageFirstLevel += amount, allFirstLevel += amount;
        continue;
      }
      if (text.text.size() == 2 && text.text[0] == 'X') outerValue = text.text;
      std::string tag;
      std::int64_t total = 0;
      if (!ReadTotal(text.text, tag, total)) continue;
      ++totalsSeen[tag];
      std::int64_t want = total;
      if (tag[0] == 's') want = running[static_cast<std::size_t>(tag[1] - '0')];
      else if (tag[0] == 'g' && lastMaster != nullptr) want = groupSum(groupKey(*lastMaster, tag[1] - '0'), tag[1] - '0');
      else if (tag[0] == 'h') {
        // The header's group: the values printed beside it.
        const int group = tag[1] - '0';
        std::string key = outerValue;
        if (group == 2)
          for (const CalcPageText& other : page)
            if (other.top == text.top && ColumnOf(other.left) == ColumnOf(text.left) && other.text.size() == 2 &&
                other.text[0] == 'Y')
              key += "/" + other.text;
        want = groupSum(key, group);
      } else if (tag == "p") want = pageMasters;
      else if (tag == "q") want = pageFirstLevel;
      else if (tag == "k") want = columnMasters[ColumnOf(text.left)];
      else if (tag == "t") want = allMasters;
      else if (tag == "r") want = allFirstLevel;
      if (total != want)
        found.push_back("page " + std::to_string(p + 1) + ": " + text.text + " where its rows make " +
                        Formatted("#,##0.00", want));
    }
  }
  if (labels != expected) {
    std::string printed, wanted;
    for (const std::string& label : labels) printed += " " + label;
    for (const std::string& label : expected) wanted += " " + label;
    found.push_back("the rows print as" + printed + " where the data has" + wanted);
  }
  if (totalsSeen["t"] != 1 || (c.depth > 0 && totalsSeen["r"] != 1))
    found.push_back("the summary's totals print " + std::to_string(totalsSeen["t"]) + " and " +
                    std::to_string(totalsSeen["r"]) + " times");
  if (c.pageFooter && totalsSeen["p"] != static_cast<int>(Pages.size()))
    found.push_back("the page footer's total prints on " + std::to_string(totalsSeen["p"]) + " of " +
                    std::to_string(Pages.size()) + " pages");
  return found;
}

RC_GTEST_PROP(GeneratedReportProperties, EveryRowAmountAndTotalIsTheDatas, ()) {
  const TComposition composition = DrawComposition();
  RC_LOG() << Describe(composition);
  GeneratedReport scene;
  scene.Build(composition);
  const CalcPageTexts pages = CalcTextsOf(scene.Report().Request(psAll));
  RC_ASSERT(!pages.empty());
  std::vector<std::string> found = Differences(
      composition, pages, [&scene](int Level, const std::string& Text) { return scene.Fits(Level, Text); });
  // Pages asked for again, the last first.
  for (const std::size_t page : {pages.size() - 1, std::size_t{0}}) {
    const CalcPageTexts again = CalcTextsOf(scene.Report().Request(psSinglePage, {static_cast<Integer>(page) + 1}));
    if (again.empty() || again.back() != pages[page]) found.push_back("page " + std::to_string(page + 1) + " again differs");
  }
  for (const std::string& difference : found) RC_LOG() << difference << "\n";
  if (!found.empty())
    for (std::size_t p = 0; p < pages.size(); ++p)
      for (const CalcPageText& text : pages[p]) RC_LOG() << "page " << p + 1 << ": " << text << "\n";
  RC_ASSERT(found.empty());
}

}  // namespace
