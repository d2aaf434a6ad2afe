#include "tests/report/components/calc/generated_report.h"

#include <rapidcheck.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <utility>

#include "platform/core/strings/cp874.h"
#include "platform/ui/graphics/canvas.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/data/rp_field.h"
#include "report/core/printables/rp_font.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_sub_report.h"
#include "report/core/types/rp_units.h"
#include "report/text/rp_measuring_canvas.h"

const std::vector<TAmountFormat>& AmountFormats() {
  static const std::vector<TAmountFormat> formats = {
      {"#,##0.00", "", "", "-", ""},
      {"'Net '#,##0.00", "Net ", "", "-Net ", ""},
      {"#,##0.00' baht'", "", " baht", "-", " baht"},
      {"'" + std::string("ยอด "_cp874) + "'#,##0.00", std::string("ยอด "_cp874), "", "-" + std::string("ยอด "_cp874), ""},
      {"0.00", "", "", "-", "", false},
      {"#,##0.00;(#,##0.00)", "", "", "(", ")"},
      {"'Net '#,##0.00;'Net '(#,##0.00)", "Net ", "", "Net (", ")"},
      {"#,##0.00' Cr';#,##0.00' Dr'", "", " Cr", "", " Dr"},
  };
  return formats;
}

std::string Formatted(const TAmountFormat& Format, std::int64_t Amount, TAmountSpan* Span) {
  const std::int64_t size = Amount < 0 ? -Amount : Amount;
  std::string digits = std::to_string(size / 100);
  if (Format.grouped)
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  digits += "." + std::to_string(100 + size % 100).substr(1);
  const std::string& before = Amount < 0 ? Format.negativeBefore : Format.before;
  const std::string& after = Amount < 0 ? Format.negativeAfter : Format.after;
  if (Span != nullptr) {
    // A sign or an opening bracket right before the digits is the number's; a sign before the
    // format's words is the amount's too (cut off, the amount reads as a positive one).
    const bool marked = !before.empty() && (before.back() == '-' || before.back() == '(');
    Span->digitsFirst = before.size() - (marked ? 1 : 0);
    Span->first = before.starts_with('-') ? 0 : Span->digitsFirst;
    Span->end = before.size() + digits.size() + (after.starts_with(')') ? 1 : 0);
  }
  return before + digits + after;
}

bool KeysMatch(const TComposition& c, int Level, const std::string& Master, const std::string& Detail) {
  if (Level == 1 && c.keys != TKeyStyle::Text) {
    // As numbers: a key that reads as no number matches none.
    const auto number = [](const std::string& Key) {
      return !Key.empty() && Key.find_first_not_of("0123456789") == std::string::npos ? std::stoll(Key) : -1;
    };
    return number(Master) >= 0 && number(Master) == number(Detail);
  }
  return Master.size() == Detail.size() && std::equal(Master.begin(), Master.end(), Detail.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
         });
}

std::string TotalText(const TComposition& c, const std::string& Tag, std::int64_t Amount) {
  const TAmountFormat format = c.bracketTotals ? TAmountFormat{"", Tag + " ", "", Tag + " (", ")"}
                                               : TAmountFormat{"", Tag + " ", "", "-" + Tag + " ", ""};
  return Formatted(format, Amount);
}

namespace {

std::int64_t DrawAmount() {
  // Most amounts small, some too wide for a narrow box, some negative.
  const std::int64_t size = *rc::gen::weightedOneOf<std::int64_t>(
      {{4, rc::gen::inRange<std::int64_t>(0, 100000)}, {1, rc::gen::inRange<std::int64_t>(0, 1000000000)}});
  return *rc::gen::inRange(0, 5) == 0 ? -size : size;
}

// A note holding two amounts among words, Latin or Thai ("OT 1,500.00 and bonus (2,000.00)").
std::string DrawNote(std::vector<TAmountSpan>& Spans) {
  static const std::vector<std::string> lead = {"", "OT ", std::string("ค่าล่วงเวลา "_cp874)};
  static const std::vector<std::string> between = {" and bonus ", std::string(" และโบนัส "_cp874), " / "};
  static const std::vector<std::string> tail = {"", " paid", std::string(" บาท"_cp874)};
  const TAmountFormat plain = {"", "", "", "-", ""}, bracketed = {"", "", "", "(", ")"};
  std::string note = *rc::gen::elementOf(lead);
  for (int n = 0; n < 2; ++n) {
    if (n == 1) note += *rc::gen::elementOf(between);
    TAmountSpan span;
    const std::string amount = Formatted(*rc::gen::arbitrary<bool>() ? plain : bracketed, DrawAmount(), &span);
    Spans.push_back({note.size() + span.first, note.size() + span.end, note.size() + span.digitsFirst});
    note += amount;
  }
  return note + *rc::gen::elementOf(tail);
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

// A master's key: numbers sharing their first digits ("1", "10", "100"), or texts that share a
// prefix and differ in case ("k1", "K1", "K10"); few enough that some repeat.
std::string DrawMasterKey(TKeyStyle Keys) {
  static const std::vector<std::string> numbers = {"1", "2", "9", "10", "11", "12", "20", "100", "101"};
  const std::string number = *rc::gen::elementOf(numbers);
  if (Keys != TKeyStyle::Text) return number;
  return (*rc::gen::inRange(0, 4) == 0 ? "k" : "K") + number;
}

// The parent key a detail writes for its parent's key: as the parent wrote it, in the other case,
// or (read as a number) with a leading zero.
std::string DrawParentKey(const TComposition& c, int Level, const std::string& Key) {
  const int way = *rc::gen::inRange(0, 4);
  if (Level == 1 && c.keys != TKeyStyle::Text) return way == 0 && c.keys == TKeyStyle::MasterNumber ? "0" + Key : Key;
  if (way != 0) return Key;
  std::string other = Key;
  for (char& ch : other) ch = static_cast<char>(std::islower(static_cast<unsigned char>(ch)) ? std::toupper(ch) : std::tolower(ch));
  return other;
}

// A key that matches no record of the level above: against a number key, a number none has or a
// text that reads as no number.
std::string OrphanKey(const TComposition& c, int Level) {
  if (Level == 1 && c.keys == TKeyStyle::MasterNumber) return *rc::gen::element<std::string>("77", "x7");
  return Level == 1 && c.keys == TKeyStyle::DetailNumber ? "77" : "Z" + std::to_string(Level);
}

void DrawLayout(TComposition& c) {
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
  c.columnFooter = c.columns > 1 && *rc::gen::arbitrary<bool>();   // one column has no column bands
  c.notes = c.columns == 1 && *rc::gen::inRange(0, 2) == 0;   // beside the amount, where one column has room
  c.keys = *rc::gen::element(TKeyStyle::Text, TKeyStyle::MasterNumber, TKeyStyle::DetailNumber);
  c.bracketTotals = *rc::gen::arbitrary<bool>();
  const std::vector<TAlignment> alignments = {taLeftJustify, taRightJustify, taCenter};
  for (int level = 0; level <= c.depth; ++level) {
    TGeneratedLevel l;
    // The texts are 4 mm high: the band holds them and the child (at its foot, 5 mm high) below
    // them, no box over another.
    const Integer lowest = level < c.depth ? 9 : (level == 0 ? 6 : 5);
    l.bandHeight = *rc::gen::inRange<Integer>(lowest, 31) * 1000;
    l.format = *rc::gen::inRange<std::size_t>(0, AmountFormats().size());
    l.amountWidth = *rc::gen::inRange<Integer>(8, 61) * 1000;
    l.noteWidth = *rc::gen::inRange<Integer>(20, 91) * 1000;
    l.amountAlignment = *rc::gen::elementOf(alignments);
    l.noteAlignment = *rc::gen::elementOf(alignments);
    c.levels.push_back(l);
  }
}

}  // namespace

TComposition DrawComposition() {
  TComposition c;
  DrawLayout(c);
  // The masters, in the order of their groups (a group breaks at each change of its value); their
  // labels in no order.
  const int masters = *rc::gen::inRange(1, 9);
  std::vector<TGeneratedRow>& rows = c.levels[0].rows;
  for (int m = 0; m < masters; ++m) {
    TGeneratedRow row;
    row.group1 = "X" + std::to_string(*rc::gen::inRange(1, 4));
    row.group2 = "Y" + std::to_string(*rc::gen::inRange(1, 3));
    row.key = DrawMasterKey(c.keys);
    row.amount = DrawAmount();
    if (c.notes) row.note = DrawNote(row.noteAmounts);
    rows.push_back(row);
  }
  std::stable_sort(rows.begin(), rows.end(), [&c](const TGeneratedRow& a, const TGeneratedRow& b) {
    return c.groups == 0 ? false : (a.group1 != b.group1 ? a.group1 < b.group1 : c.groups > 1 && a.group2 < b.group2);
  });
  const auto labels = *rc::gen::container<std::vector<int>>(rows.size(), rc::gen::inRange(0, 1000));
  std::set<std::string> used;
  for (std::size_t m = 0; m < rows.size(); ++m) {
    int label = labels[m];
    while (!used.insert("M" + std::to_string(label)).second) ++label;
    rows[m].label = "M" + std::to_string(label);
  }
  // Each level's rows: none to three per parent, linked by the parent's key, and now and then one
  // whose key no parent has; in no order.
  const char letters[] = {'M', 'A', 'B', 'C'};
  for (int level = 1; level <= c.depth; ++level) {
    std::vector<TGeneratedRow> children;
    const auto add = [&](const std::string& ParentKey) {
      TGeneratedRow row;
      row.parentKey = ParentKey;
      row.label = row.key = letters[level] + std::to_string(children.size() + 1);
      row.amount = DrawAmount();
      if (c.notes) row.note = DrawNote(row.noteAmounts);
      children.push_back(row);
    };
    for (const TGeneratedRow& parent : c.levels[static_cast<std::size_t>(level) - 1].rows)
      for (int n = *rc::gen::inRange(0, 4); n > 0; --n) add(DrawParentKey(c, level, parent.key));
    for (int n = *rc::gen::weightedOneOf<int>({{3, rc::gen::just(0)}, {1, rc::gen::inRange(1, 3)}}); n > 0; --n)
      add(OrphanKey(c, level));
    Shuffle(children);
    c.levels[static_cast<std::size_t>(level)].rows = children;
  }
  for (TGeneratedLevel& level : c.levels)
    for (std::size_t i = 0; i < level.rows.size(); ++i) level.rows[i].line = static_cast<int>(i) + 1;
  return c;
}

std::string Describe(const TComposition& c) {
  static const char* alignment[] = {"left", "right", "centre"};
  std::ostringstream out;
  out << (c.twoPasses ? "two passes" : "one pass") << ", " << c.columns << " column(s)"
      << (c.leftToRight ? " left to right" : "") << ", depth " << c.depth << ", groups " << c.groups
      << (c.groupNewPage ? " new page" : "") << (c.groupNewColumn ? " new column" : "") << (c.groupKept ? " kept" : "")
      << (c.childKept ? ", children kept" : "") << (c.pageFooter ? ", page footer" : "")
      << (c.columnFooter ? ", column footer" : "") << (c.notes ? ", notes" : "") << ", keys "
      << (c.keys == TKeyStyle::Text ? "text" : c.keys == TKeyStyle::MasterNumber ? "master number" : "detail number")
      << (c.bracketTotals ? ", bracketed totals" : "") << "\n";
  for (std::size_t level = 0; level < c.levels.size(); ++level) {
    const TGeneratedLevel& l = c.levels[level];
    out << "level " << level << ": band " << l.bandHeight << ", format " << Cp874ToUtf8(AmountFormats()[l.format].format)
        << ", amount " << l.amountWidth << " " << alignment[l.amountAlignment] << ", note " << l.noteWidth << " "
        << alignment[l.noteAlignment] << ":";
    for (const TGeneratedRow& row : l.rows)
      out << " " << (level == 0 ? row.group1 + "/" + row.group2 + ">" + row.key : row.parentKey) << ">" << row.label
          << "=" << row.amount << (row.note.empty() ? "" : " '" + Cp874ToUtf8(row.note) + "'");
    out << "\n";
  }
  return out.str();
}

// --- building the report -----------------------------------------------------------------------

Integer GeneratedReport::TextWidth(const TrpDBText* Box, const std::string& Text) const {
  const auto measuring = TrpMeasuringCanvas::ForLayout(Box->GetPrinter());
  measuring->UseFont(Box->Font());
  return ToMMThousandths(static_cast<float>(measuring->Canvas()->TextWidth(Text)), measuring->Unit(), 0,
                         measuring->Printer());
}

std::string GeneratedReport::BoxName(const TComponent* Box) const {
  for (std::size_t level = 0; level < amounts_.size(); ++level) {
    if (Box == amounts_[level]) return "amount " + std::to_string(level);
    if (Box == notes_[level]) return "note " + std::to_string(level);
  }
  return {};
}

// Every level's file: label, key, parent key, amount, note, group1, group2.
TrpTextPipeline* GeneratedReport::LevelPipeline(int Level) {
  const TGeneratedLevel& level = c_->levels[static_cast<std::size_t>(Level)];
  std::vector<std::string> lines;
  for (const TGeneratedRow& row : level.rows) {
    std::string note;
    for (const char ch : row.note) note += ch == '"' ? "\"\"" : std::string(1, ch);
    const std::int64_t size = row.amount < 0 ? -row.amount : row.amount;
    const std::string amount =
        (row.amount < 0 ? "-" : "") + std::to_string(size / 100) + "." + std::to_string(100 + size % 100).substr(1);
    lines.push_back(row.label + "," + row.key + "," + row.parentKey + "," + amount + ",\"" + note + "\"," + row.group1 +
                    "," + row.group2);
  }
  TrpTextPipeline* pipeline = Level == 0 ? report_->SetData(lines) : report_->AddPipeline("Level" + std::to_string(Level), lines);
  pipeline->FreeFields();
  for (int field = 1; field <= 7; ++field) pipeline->CreateField("F" + std::to_string(field), dtString, 60);
  pipeline->GetField(3)->SetDataType(dtDouble);
  if (Level == 0 && c_->keys == TKeyStyle::MasterNumber) pipeline->GetField(1)->SetDataType(dtInteger);
  if (Level == 1 && c_->keys == TKeyStyle::DetailNumber) pipeline->GetField(2)->SetDataType(dtInteger);
  told_.emplace_back();
  pipeline->OnReadWarning = [this, Level](TObject*, const std::string& Message) {
    told_[static_cast<std::size_t>(Level)].push_back(Message);
  };
  return pipeline;
}

void GeneratedReport::Build(const TComposition& c) {
  c_ = &c;
  std::vector<TrpTextPipeline*> pipelines;
  for (int level = 0; level <= c.depth; ++level) {
    TrpTextPipeline* pipeline = LevelPipeline(level);
    if (level > 0) {
      pipeline->AddLink(pipelines.back(), "F2", "F3");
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
  // The masters' band: label, amount, note, and the first level's child below them.
  auto* detail = report_->AddBand<TrpDetailBand>(c.levels[0].bandHeight);
  detail->SetColumnTraversal(c.leftToRight ? ctLeftToRight : ctTopToBottom);
  AddRow(detail, pipelines[0], 0);
  TrpBand* band = detail;
  for (int level = 1; level <= c.depth; ++level) {
    TrpTextPipeline* pipeline = pipelines[static_cast<std::size_t>(level)];
    // A child as wide as a column leaves (or the page, for the notes), 3 mm in from its master's.
    TrpCustomReport* child = AddChild(band, pipeline, (c.columns == 1 ? 178000 : 85000) - 3000 * level);
    band = report_->AddBand<TrpDetailBand>(c.levels[static_cast<std::size_t>(level)].bandHeight, child);
    AddRow(band, pipeline, level);
    Total(report_->AddBand<TrpSummaryBand>(5000, child), 1000, 0, pipeline, "F4", "s" + std::to_string(level));
  }
  for (int g = 0; g < c.groups; ++g) {
    TrpGroup* group = report_->AddGroup(6 + g, 6000, 6000);
    group->SetNewPage(c.groupNewPage);
    group->SetNewColumn(c.groupNewColumn);
    group->SetKeepTogether(c.groupKept);
    Text(group->HeaderBand(), 1000, 0, pipelines[0], "F" + std::to_string(6 + g), "", 10000);
    if (c.twoPasses) {
      TrpDBCalc* ahead = Total(group->HeaderBand(), 20000, 0, pipelines[0], "F4", "h" + std::to_string(g + 1));
      ahead->SetResetGroup(group);
      ahead->SetLookAhead(true);
    }
    Total(group->FooterBand(), 1000, 0, pipelines[0], "F4", "g" + std::to_string(g + 1))->SetResetGroup(group);
  }
  if (c.pageFooter) {
    TrpBand* footer = report_->AddBand<TrpFooterBand>(6000);
    Total(footer, 1000, 0, pipelines[0], "F4", "p0");
    if (c.depth > 0) Total(footer, 100000, 0, pipelines[1], "F4", "q0");
  }
  if (c.columnFooter) Total(report_->AddBand<TrpColumnFooterBand>(6000), 1000, 0, pipelines[0], "F4", "k0");
  TrpBand* summary = report_->AddBand<TrpSummaryBand>(12000);
  Total(summary, 1000, 0, pipelines[0], "F4", "t0");
  if (c.depth > 0) Total(summary, 1000, 6000, pipelines[1], "F4", "r0");
}

TrpDBText* GeneratedReport::Text(TrpBand* Band, Integer Left, Integer Top, TrpDataPipeline* Pipeline,
                                 const std::string& Field, const std::string& Format, Integer Width) {
  Band->SetSave(true);
  auto* text = New<TrpDBText>(Band, Left);
  text->SetDataPipeline(Pipeline);
  text->SetDataField(Field);
  text->SetDisplayFormat(Format);
  text->SetBounds(Left, Top, Width, 4000);
  text->SetSave(true);
  return text;
}

// A row's label, its amount (in the level's format, width and alignment) and its note below.
void GeneratedReport::AddRow(TrpBand* Band, TrpDataPipeline* Pipeline, int Level) {
  const TGeneratedLevel& level = c_->levels[static_cast<std::size_t>(Level)];
  const auto aligned = [](TAlignment Alignment) {
    return Alignment == taRightJustify ? taRightJustified : Alignment == taCenter ? taCentered : taLeftJustified;
  };
  Text(Band, 1000, 0, Pipeline, "F1", "", 15000);
  amounts_.push_back(
      Text(Band, 1000 + kAmountOffset, 0, Pipeline, "F4", AmountFormats()[level.format].format, level.amountWidth));
  amounts_.back()->SetTextAlignment(aligned(level.amountAlignment));
  notes_.push_back(c_->notes ? Text(Band, 1000 + kNoteOffset, 0, Pipeline, "F5", "", level.noteWidth) : nullptr);
  if (notes_.back() != nullptr) notes_.back()->SetTextAlignment(aligned(level.noteAlignment));
}

// A sum tagged with its scope's word, in a box wide enough for any amount.
TrpDBCalc* GeneratedReport::Total(TrpBand* Band, Integer Left, Integer Top, TrpDataPipeline* Pipeline,
                                  const std::string& Field, const std::string& Tag) {
  Band->SetSave(true);
  auto* total = New<TrpDBCalc>(Band, Left);
  total->SetDataPipeline(Pipeline);
  total->SetDataField(Field);
  total->SetDisplayFormat(c_->bracketTotals ? "'" + Tag + " '#,##0.00;'" + Tag + " '(#,##0.00)"
                                            : "'" + Tag + " '#,##0.00");
  total->SetBounds(Left, Top, 60000, 4000);
  total->SetSave(true);
  return total;
}

// A flowing child report over Pipeline at the foot of Band (made dynamic), Width wide.
TrpCustomReport* GeneratedReport::AddChild(TrpBand* Band, TrpDataPipeline* Pipeline, Integer Width) {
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
