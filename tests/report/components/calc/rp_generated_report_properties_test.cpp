// Generated reports: random compositions (generated_report.h) over random records, each read back
// from the draw commands of its final pages as a clerk reads the paper, and from its comma file and
// report-text file.  Whatever the composition:
//   - every row prints under each record of the level above whose key matches its parent key (as
//     texts ignoring case, or as numbers where either field is a number), in the data's order; a
//     row that prints nowhere (its key matches no record, or its parent printed nowhere) is told
//     "... is not printed", and no row that printed is;
//   - every amount, and every amount of a note holding two, prints as its value in its format
//     where its box shows it whole: the text's width with 0.254 mm to spare against the box's room
//     decides, the part of the text a box aligned left, right or centred shows measured here; any
//     amount it does not show whole puts the fill mark in the text (beside words of the text that
//     stand outside every number) and is told once for its box and page;
//   - every total's full text is the sum of the rows of its scope, and each prints where its band
//     prints: a child's summary after each parent's rows, a group's footer after its last master
//     and (ahead, two passes) its header before its first (and above no master of another group),
//     the page footer on every page, the
//     column footer in every column holding a row, the summary once after every row;
//   - the comma file writes each row's texts on a line of its own, the rows and totals in the
//     pages' order, and the report-text file shows the same rows, amounts and totals;
//   - a page asked for again is the page it was.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/reports/rp_report.h"
#include "report/output/file_devices/rp_report_text_file_device.h"
#include "report/output/file_devices/rp_text_file_device.h"
#include "tests/report/components/calc/generated_report.h"
#include "tests/support/os/temp_folder.h"

namespace {

// The room a box keeps free of a one-line text (a hundredth of an inch, thousandths of a mm).
constexpr Integer kEdgeAllowance = 254;

// What the boxes of a case told: the box ("amount 1") and page of each number it hid, the values.
using TToldNumbers = std::map<std::pair<std::string, int>, std::vector<std::string>>;

// --- one box's text ----------------------------------------------------------------------------

// A box of Level (its amount's or its note's) and what it holds.
struct TBoxText {
  const TrpDBText* box = nullptr;
  TAlignment alignment = taLeftJustify;
  Integer room = 0;
  std::string text;                  // the whole text
  std::vector<TAmountSpan> amounts;  // where its amounts stand
};

// Which amounts of Box's text its box does not show whole: the part it shows, measured from the
// text's start, is the room less the allowance, at the text's start, end or middle.
std::vector<bool> CutAmounts(const GeneratedReport& Scene, const TBoxText& Box) {
  std::vector<bool> cut(Box.amounts.size(), false);
  const Integer room = Box.room - kEdgeAllowance;
  const Integer total = Scene.TextWidth(Box.box, Box.text);
  if (total <= room) return cut;
  const Integer from = Box.alignment == taLeftJustify ? 0 : Box.alignment == taRightJustify ? total - room : (total - room) / 2;
  for (std::size_t i = 0; i < cut.size(); ++i) {
    const Integer start = Scene.TextWidth(Box.box, Box.text.substr(0, Box.amounts[i].first));
    const Integer stop = Scene.TextWidth(Box.box, Box.text.substr(0, Box.amounts[i].end));
    cut[i] = start < from || stop > from + room;
  }
  return cut;
}

// What is wrong with Printed, the text a page prints for Box (empty when nothing): the whole
// text where every amount shows whole, else words of the text outside every number beside the
// fill mark, within the room.  Filled tells whether it is a fill.
std::string WrongText(const GeneratedReport& Scene, const TBoxText& Box, const std::string& Printed, bool& Filled) {
  const std::vector<bool> cut = CutAmounts(Scene, Box);
  Filled = std::find(cut.begin(), cut.end(), true) != cut.end();
  if (!Filled) return Printed == Box.text ? "" : "whose amounts its box shows whole";
  const std::size_t marks = Printed.find('#');
  const std::size_t after = Printed.find_first_not_of('#', marks);
  if (marks == std::string::npos) return "whose box cannot show an amount whole, without the fill mark";
  const std::string before = Printed.substr(0, marks), rest = after == std::string::npos ? "" : Printed.substr(after);
  if (!Box.text.starts_with(before) || !Box.text.ends_with(rest) || before.size() + rest.size() > Box.text.size())
    return "whose fill keeps words that are not the text's";
  const std::size_t restFrom = Box.text.size() - rest.size();
  const auto firstCut = static_cast<std::size_t>(std::find(cut.begin(), cut.end(), true) - cut.begin());
  const auto lastCut = cut.size() - 1 - static_cast<std::size_t>(std::find(cut.rbegin(), cut.rend(), true) - cut.rbegin());
  if (before.size() > Box.amounts[firstCut].digitsFirst || restFrom < Box.amounts[lastCut].end)
    return "whose fill shows a part of an amount its box cannot show whole";
  for (const TAmountSpan& span : Box.amounts)
    if ((span.digitsFirst < before.size() && before.size() < span.end) || (span.digitsFirst < restFrom && restFrom < span.end))
      return "whose fill cuts an amount";
  if (Printed.size() > 1 && Scene.TextWidth(Box.box, Printed) > Box.room - kEdgeAllowance) return "wider than its box";
  return "";
}

// --- reading the pages back --------------------------------------------------------------------

// A row label's level (its letter), or -1 for another text.
int RowLevel(const std::string& Text) {
  static const std::string letters = "MABC";
  if (Text.size() < 2 || Text.find_first_not_of("0123456789", 1) != std::string::npos) return -1;
  const std::size_t level = letters.find(Text[0]);
  return level == std::string::npos ? -1 : static_cast<int>(level);
}

// A total's tag ("t0", "s1"), empty for another text: a sign, a small letter and a digit, then a
// blank (a format's word clipped at its left, "t 100.00" of "Net 100.00", is none).
std::string TotalTag(const std::string& Text) {
  const std::size_t from = Text.starts_with('-') ? 1 : 0;
  const std::size_t blank = Text.find(' ', from);
  if (blank == std::string::npos || blank - from != 2) return {};
  if (!std::islower(static_cast<unsigned char>(Text[from])) || !std::isdigit(static_cast<unsigned char>(Text[from + 1])))
    return {};
  return Text.substr(from, blank - from);
}

int ColumnOf(Integer Left) { return Left >= kSecondColumnFrom ? 1 : 0; }

// The text printed in Box's place beside a label at Label: at its top, its left within the box (a
// right-aligned or centred box records where its text stands).
const CalcPageText* TextAt(const std::vector<CalcPageText>& Page, const CalcPageText& Label, Integer Left, Integer Top,
                           Integer Width) {
  const auto at = std::find_if(Page.begin(), Page.end(), [&](const CalcPageText& other) {
    return other.top == Label.top + Top && other.left >= Label.left + Left && other.left < Label.left + Left + Width;
  });
  return at == Page.end() ? nullptr : &*at;
}

// Everything the pages print, in page order, that the checks follow: labels and totals.
struct TPrinted {
  std::size_t page;
  int column;
  int level;         // a label's, -1 for a total
  std::string text, tag;
};

class TCaseCheck {
 public:
  TCaseCheck(const TComposition& c, const GeneratedReport& Scene, const CalcPageTexts& Pages)
      : c_(c), scene_(Scene), pages_(Pages) {}

  std::vector<std::string> found;
  std::vector<TPrinted> events;

  void Run(const TToldNumbers& Told) {
    ExpectRows();
    for (std::size_t p = 0; p < pages_.size(); ++p) ReadPage(p);
    CheckRowOrder();
    CheckTotals();
    CheckToldNumbers(Told);
    CheckToldRows();
  }

  // The comma file: each row's texts on a line of its own; the rows and totals as the pages'.
  void CheckCommaFile(const std::string& Bytes) {
    std::vector<std::string> printed, written;
    for (const TPrinted& event : events) printed.push_back(event.text);
    std::istringstream lines(Bytes);
    for (std::string line; std::getline(lines, line);) {
      if (line.ends_with('\r')) line.pop_back();
      const std::vector<std::string> fields = CommaFields(line);
      for (const std::string& field : fields)
        if (RowLevel(field) >= 0 || !TotalTag(field).empty()) written.push_back(field);
      const int level = fields.empty() ? -1 : RowLevel(fields[0]);
      if (level < 0 || !byLabel_.contains(fields[0])) continue;
      const TGeneratedRow& row = *byLabel_[fields[0]];
      std::vector<std::string> own = {row.label, Formatted(AmountFormats()[Level(level).format], row.amount)};
      if (c_.notes) own.push_back(row.note);
      if (fields != own) found.push_back("the comma file writes " + Cp874ToUtf8(line) + " for " + row.label + "'s line");
    }
    if (written != printed) found.push_back("the comma file's rows and totals are not the pages'");
  }

  // The report-text file: the pages' rows and totals, each row's amount on its line as the page
  // shows it (the number whole, or the fill mark).
  void CheckReportTextFile(const std::string& Bytes) {
    const std::size_t before = found.size();
    std::multiset<std::string> printed, written;
    for (const TPrinted& event : events) printed.insert(event.text);
    std::istringstream lines(Bytes);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      for (std::string word; words >> word;)
        if (RowLevel(word) >= 0) written.insert(word);
      std::set<std::string> totals;
      for (const TPrinted& event : events)
        if (event.level < 0) totals.insert(event.text);
      for (const std::string& total : totals)
        for (int n = Occurrences(line, total); n > 0; --n) written.insert(total);
      for (const auto& [label, shows] : amountShows_) {
        if (!ContainsWord(line, label)) continue;
        if (line.find(shows) == std::string::npos)
          found.push_back("the report-text file's line of " + label + " lacks " + Cp874ToUtf8(shows) + ": " +
                          Cp874ToUtf8(line));
      }
    }
    std::vector<std::string> missing, extra;
    std::set_difference(printed.begin(), printed.end(), written.begin(), written.end(), std::back_inserter(missing));
    std::set_difference(written.begin(), written.end(), printed.begin(), printed.end(), std::back_inserter(extra));
    for (const std::string& text : missing) found.push_back("the report-text file lacks " + Cp874ToUtf8(text));
    for (const std::string& text : extra) found.push_back("the report-text file shows " + Cp874ToUtf8(text) + " once more");
    if (found.size() > before) found.push_back("the report-text file:\n" + Cp874ToUtf8(Bytes));
  }

 private:
  const TGeneratedLevel& Level(int L) const { return c_.levels[static_cast<std::size_t>(L)]; }

  // How often Text stands in Line between blanks or the line's ends.
  static int Occurrences(const std::string& Line, const std::string& Text) {
    int count = 0;
    for (std::size_t at = Line.find(Text); at != std::string::npos; at = Line.find(Text, at + 1)) {
      const std::size_t end = at + Text.size();
      count += (at == 0 || Line[at - 1] == ' ') && (end == Line.size() || Line[end] == ' ' || Line[end] == '\r') ? 1 : 0;
    }
    return count;
  }

  static bool ContainsWord(const std::string& Line, const std::string& Word) {
    std::istringstream words(Line);
    for (std::string word; words >> word;)
      if (word == Word) return true;
    return false;
  }

  static std::vector<std::string> CommaFields(const std::string& Line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < Line.size(); ++i) {
      const char ch = Line[i];
      if (quoted && ch == '"' && i + 1 < Line.size() && Line[i + 1] == '"') fields.back() += '"', ++i;
      else if (ch == '"') quoted = !quoted;
      else if (ch == ',' && !quoted) fields.emplace_back();
      else fields.back() += ch;
    }
    return fields;
  }

  // The rows each record prints under it, recursively, in the data's order.
  void ExpectRows() {
    for (std::size_t level = 0; level < c_.levels.size(); ++level)
      for (const TGeneratedRow& row : c_.levels[level].rows) byLabel_[row.label] = &row;
    const auto add = [&](const auto& self, const TGeneratedRow& row, std::size_t level) -> void {
      expected_.push_back(row.label);
      if (level + 1 < c_.levels.size())
        for (const TGeneratedRow& child : c_.levels[level + 1].rows)
          if (KeysMatch(c_, static_cast<int>(level) + 1, row.key, child.parentKey)) {
            parents_[child.label].insert(row.label);
            self(self, child, level + 1);
          }
    };
    for (const TGeneratedRow& master : c_.levels[0].rows) add(add, master, 0);
  }

  void ReadPage(std::size_t P) {
    const std::vector<CalcPageText>& page = pages_[P];
    for (const CalcPageText& text : page) {
      const int level = RowLevel(text.text);
      if (level >= 0) {
        events.push_back({P, ColumnOf(text.left), level, text.text, ""});
        if (byLabel_.contains(text.text)) ReadRow(P, text, level);
        else found.push_back("page " + std::to_string(P + 1) + ": a label no record has: " + text.text);
      } else if (const std::string tag = TotalTag(text.text); !tag.empty()) {
        events.push_back({P, ColumnOf(text.left), -1, text.text, tag});
      }
    }
  }

  // A row's amount beside its label, and its note below.
  void ReadRow(std::size_t P, const CalcPageText& Label, int L) {
    const TGeneratedRow& row = *byLabel_[Label.text];
    const TGeneratedLevel& level = Level(L);
    TBoxText amount{scene_.AmountBox(L), level.amountAlignment, level.amountWidth, {}, {}};
    amount.amounts.emplace_back();
    amount.text = Formatted(AmountFormats()[level.format], row.amount, &amount.amounts.back());
    CheckBox(P, Label, amount, TextAt(pages_[P], Label, kAmountOffset, 0, level.amountWidth), "amount");
    if (c_.notes) {
      const TBoxText note{scene_.NoteBox(L), level.noteAlignment, level.noteWidth, row.note, row.noteAmounts};
      CheckBox(P, Label, note, TextAt(pages_[P], Label, kNoteOffset, 0, level.noteWidth), "note");
    }
  }

  void CheckBox(std::size_t P, const CalcPageText& Label, const TBoxText& Box, const CalcPageText* Printed,
                const std::string& Kind) {
    const std::string where = "page " + std::to_string(P + 1) + ": " + Label.text + "'s " + Kind;
    if (Printed == nullptr) return found.push_back(where + " prints nowhere");
    bool filled = false;
    const std::string wrong = WrongText(scene_, Box, Printed->text, filled);
    if (!wrong.empty())
      found.push_back(where + " prints " + Cp874ToUtf8(Printed->text) + " for " + Cp874ToUtf8(Box.text) + ", " + wrong);
    const std::string box = scene_.BoxName(Box.box);
    if (filled) fills_[{box, static_cast<int>(P) + 1}].insert(Box.text);
    if (Kind == "amount") {
      const TAmountSpan& span = Box.amounts[0];
      amountShows_.emplace_back(Label.text, filled ? "#" : Box.text.substr(span.digitsFirst, span.end - span.digitsFirst));
    }
  }

  void CheckRowOrder() {
    std::string printed, wanted;
    for (const TPrinted& event : events)
      if (event.level >= 0) printed += " " + event.text;
    for (const std::string& label : expected_) wanted += " " + label;
    if (printed != wanted) found.push_back("the rows print as" + printed + " where the data has" + wanted);
  }

  std::string GroupKey(std::size_t Master, int Group) const {
    const TGeneratedRow& row = c_.levels[0].rows[Master];
    return Group == 1 ? row.group1 : row.group1 + "/" + row.group2;
  }
  bool StartsGroup(std::size_t Master, int Group) const {
    return Master == 0 || GroupKey(Master - 1, Group) != GroupKey(Master, Group);
  }
  bool EndsGroup(std::size_t Master, int Group) const {
    return Master + 1 == c_.levels[0].rows.size() || GroupKey(Master + 1, Group) != GroupKey(Master, Group);
  }
  std::int64_t GroupSum(std::size_t Master, int Group) const {
    std::int64_t sum = 0;
    for (std::size_t m = 0; m < c_.levels[0].rows.size(); ++m)
      if (GroupKey(m, Group) == GroupKey(Master, Group)) sum += c_.levels[0].rows[m].amount;
    return sum;
  }

  // Every total's value and place, in page order.
  void CheckTotals() {
    const std::vector<TGeneratedRow>& masters = c_.levels[0].rows;
    std::map<std::string, std::size_t> index;
    for (std::size_t m = 0; m < masters.size(); ++m) index[masters[m].label] = m;
    std::vector<std::int64_t> running(c_.levels.size(), 0);   // each level's rows since its parent
    std::vector<int> childRows(c_.levels.size(), 0);          // and how many
    std::vector<int> summaries(c_.levels.size(), 0);          // the summaries printed since its parent
    std::vector<std::string> parent(c_.levels.size());
    std::map<std::string, int> perGroup;                      // "g1 3": the footers of master 3's group
    std::map<std::string, int> count;
    std::int64_t allMasters = 0, allFirst = 0;
    std::map<std::size_t, std::int64_t> pageMasters, pageFirst;
    std::map<std::pair<std::size_t, int>, std::int64_t> columnMasters;
    std::map<std::pair<std::size_t, int>, int> columnRows, columnFooters;
    std::map<std::size_t, int> pageFooters, pageChildFooters;
    long master = -1;
    const auto closeChildren = [&](int Level) {   // a label of Level ends the children of the levels below
      for (int l = static_cast<int>(c_.levels.size()) - 1; l > std::max(Level, 0); --l) {
        if (childRows[l] > 0 && summaries[l] != 1)
          found.push_back(parent[l] + "'s child summary s" + std::to_string(l) + " prints " + std::to_string(summaries[l]) +
                          " times after its rows");
        running[l] = childRows[l] = summaries[l] = 0;
        parent[l].clear();
      }
    };
    for (std::size_t e = 0; e < events.size(); ++e) {
      const TPrinted& event = events[e];
      const std::string where = "page " + std::to_string(event.page + 1) + ": " + Cp874ToUtf8(event.text);
      if (event.level >= 0) {
        closeChildren(event.level);
        const std::int64_t amount = byLabel_.contains(event.text) ? byLabel_[event.text]->amount : 0;
        running[event.level] += amount;
        ++childRows[event.level];
        if (event.level + 1 < static_cast<int>(c_.levels.size())) parent[event.level + 1] = event.text;
        ++columnRows[{event.page, event.column}];
        if (event.level == 0) {
          master = index.contains(event.text) ? static_cast<long>(index[event.text]) : master;
          allMasters += amount, pageMasters[event.page] += amount, columnMasters[{event.page, event.column}] += amount;
        }
        if (event.level == 1) allFirst += amount, pageFirst[event.page] += amount;
        continue;
      }
      ++count[event.tag];
      const char kind = event.tag[0];
      const int n = event.tag[1] - '0';
      std::int64_t want = 0;
      bool placed = true;
      if (kind == 's') {
        placed = !parent[n].empty() && n < static_cast<int>(c_.levels.size());
        if (placed) ++summaries[n], want = running[n];
      } else if (kind == 'g') {
        placed = master >= 0 && EndsGroup(static_cast<std::size_t>(master), n) &&
                 ++perGroup[event.tag + " " + std::to_string(master)] == 1;
        if (master >= 0) want = GroupSum(static_cast<std::size_t>(master), n);
      } else if (kind == 'h') {
        // Before the group's first master, and again above a later master of the group or above
        // its footer (a page or column that an inner group or the footers start prints the headers
        // again): the group of what follows.
        const auto follows = std::find_if(events.begin() + static_cast<long>(e), events.end(), [&](const TPrinted& later) {
          return later.level == 0 || later.tag == "g" + std::to_string(n);
        });
        const bool aboveFooter = follows != events.end() && follows->level < 0 && master >= 0;
        const std::size_t next = aboveFooter ? static_cast<std::size_t>(master) : static_cast<std::size_t>(master + 1);
        placed = next < masters.size();
        if (placed && !aboveFooter && StartsGroup(next, n)) ++perGroup[event.tag + " " + std::to_string(next)];
        if (next < masters.size()) want = GroupSum(next, n);
      } else if (kind == 'p') {
        want = pageMasters[event.page], ++pageFooters[event.page];
      } else if (kind == 'q') {
        want = pageFirst[event.page], ++pageChildFooters[event.page];
      } else if (kind == 'k') {
        want = columnMasters[{event.page, event.column}], ++columnFooters[{event.page, event.column}];
      } else if (kind == 't' || kind == 'r') {
        want = kind == 't' ? allMasters : allFirst;
        placed = std::none_of(events.begin() + static_cast<long>(e), events.end(), [](const TPrinted& later) { return later.level >= 0; });
      }
      if (!placed) found.push_back(where + " prints where its band does not");
      if (event.text != TotalText(c_, event.tag, want))
        found.push_back(where + " where its rows make " + Cp874ToUtf8(TotalText(c_, event.tag, want)));
    }
    closeChildren(-1);
    CheckTotalCounts(count, perGroup, pageFooters, pageChildFooters, columnRows, columnFooters);
  }

  void CheckTotalCounts(std::map<std::string, int>& Count, const std::map<std::string, int>& PerGroup,
                        std::map<std::size_t, int>& PageFooters, std::map<std::size_t, int>& PageChildFooters,
                        const std::map<std::pair<std::size_t, int>, int>& ColumnRows,
                        std::map<std::pair<std::size_t, int>, int>& ColumnFooters) {
    const std::size_t masters = c_.levels[0].rows.size();
    if (Count["t0"] != 1 || (c_.depth > 0 && Count["r0"] != 1))
      found.push_back("the summary's totals print " + std::to_string(Count["t0"]) + " and " + std::to_string(Count["r0"]) +
                      " times");
    for (int g = 1; g <= c_.groups; ++g)
      for (std::size_t m = 0; m < masters; ++m) {
        const auto footers = PerGroup.find("g" + std::to_string(g) + " " + std::to_string(m));
        if (EndsGroup(m, g) && footers == PerGroup.end())
          found.push_back("group " + std::to_string(g) + " of " + c_.levels[0].rows[m].label + " prints no footer");
        const auto headers = PerGroup.find("h" + std::to_string(g) + " " + std::to_string(m));
        if (c_.twoPasses && StartsGroup(m, g) && headers == PerGroup.end())
          found.push_back("group " + std::to_string(g) + " of " + c_.levels[0].rows[m].label + " prints no total ahead");
      }
    for (std::size_t p = 0; p < pages_.size(); ++p) {
      if (c_.pageFooter && PageFooters[p] != 1) found.push_back("page " + std::to_string(p + 1) + "'s footer total prints " + std::to_string(PageFooters[p]) + " times");
      if (c_.pageFooter && c_.depth > 0 && PageChildFooters[p] != 1)
        found.push_back("page " + std::to_string(p + 1) + "'s footer's rows total prints " +
                        std::to_string(PageChildFooters[p]) + " times");
    }
    if (c_.columnFooter)
      for (const auto& [column, rows] : ColumnRows)
        if (ColumnFooters[column] != 1)
          found.push_back("page " + std::to_string(column.first + 1) + ", column " + std::to_string(column.second + 1) +
                          " prints its footer total " + std::to_string(ColumnFooters[column]) + " times");
  }

  // Each box told once per page of the numbers it hid there, and of no other.
  void CheckToldNumbers(const TToldNumbers& Told) {
    for (const auto& [box, texts] : fills_) {
      const auto told = Told.find(box);
      if (told == Told.end() || told->second.size() != 1 || !texts.contains(told->second[0]))
        found.push_back("page " + std::to_string(box.second) + ": the " + box.first + " box's hidden amount is told " +
                        std::to_string(told == Told.end() ? 0 : told->second.size()) + " times");
    }
    for (const auto& [box, values] : Told)
      if (!fills_.contains(box))
        found.push_back("page " + std::to_string(box.second) + ": the " + box.first + " box is told of " +
                        Cp874ToUtf8(values[0]) + ", which it shows whole");
  }

  // Each row that printed nowhere told once as not printed, by its line, and each that printed
  // under two records of the level above told once so; no other.
  void CheckToldRows() {
    for (std::size_t level = 1; level < c_.levels.size(); ++level) {
      std::multiset<int> notPrinted, twice;
      std::set<int> nowhere, underTwo;
      for (const std::string& message : scene_.Told()[level]) {
        const std::size_t at = message.find(", line ");
        const int line = at == std::string::npos ? 0 : std::atoi(message.c_str() + at + 7);
        if (message.ends_with("is not printed")) notPrinted.insert(line);
        if (message.find(" matches two records of ") != std::string::npos) twice.insert(line);
      }
      for (const TGeneratedRow& row : c_.levels[level].rows) {
        const std::size_t under = parents_.contains(row.label) ? parents_[row.label].size() : 0;
        if (under == 0) nowhere.insert(row.line);
        if (under >= 2) underTwo.insert(row.line);
      }
      const auto lines = [](const std::set<int>& Lines) {
        std::string text;
        for (const int line : Lines) text += " " + std::to_string(line);
        return text;
      };
      if (notPrinted != std::multiset<int>(nowhere.begin(), nowhere.end()))
        found.push_back("level " + std::to_string(level) + ": the rows told as not printed are not once those on lines" +
                        lines(nowhere));
      if (twice != std::multiset<int>(underTwo.begin(), underTwo.end()))
        found.push_back("level " + std::to_string(level) + ": the rows told as under two records are not once those on lines" +
                        lines(underTwo));
    }
  }

  const TComposition& c_;
  const GeneratedReport& scene_;
  const CalcPageTexts& pages_;
  std::map<std::string, const TGeneratedRow*> byLabel_;
  std::map<std::string, std::set<std::string>> parents_;   // the records each row prints under
  std::vector<std::string> expected_;
  std::map<std::pair<std::string, int>, std::set<std::string>> fills_;   // the box and page of each fill
  std::vector<std::pair<std::string, std::string>> amountShows_;         // a label, what its amount shows
};

// The bytes a file device writes of the whole report.
std::string Export(GeneratedReport& Scene, TrpFileDevice& Device, const std::string& Path) {
  TrpPageRequest request;
  request.SetPageSetting(psAll);
  Device.SetFileName(Path);
  Device.SetPageRequest(&request);
  Device.SetPublisher(Scene.Report().Report()->Publisher());
  Device.RequestPages();
  Device.SetPublisher(nullptr);
  return ReadRawFile(Path);
}

RC_GTEST_PROP(GeneratedReportProperties, EveryRowAmountAndTotalIsTheDatas, ()) {
  const TComposition composition = DrawComposition();
  RC_LOG() << Describe(composition);
  GeneratedReport scene;
  scene.Build(composition);
  TToldNumbers told;
  bool listening = true;
  scene.Report().Report()->OnHiddenNumber = [&](TObject*, TComponent* Box, Integer Page, const std::string& Value) {
    if (listening) told[{scene.BoxName(Box), static_cast<int>(Page)}].push_back(Value);
  };
  const CalcPageTexts pages = CalcTextsOf(scene.Report().Request(psAll));
  listening = false;
  RC_ASSERT(!pages.empty());
  TCaseCheck check(composition, scene, pages);
  check.Run(told);
  // Every page asked for again, the last first (each made again from its page's cache record, a
  // child going on over it from the middle of its master's rows).
  for (std::size_t page = pages.size(); page-- > 0;) {
    const CalcPageTexts again = CalcTextsOf(scene.Report().Request(psSinglePage, {static_cast<Integer>(page) + 1}));
    if (again.empty() || again.back() != pages[page]) check.found.push_back("page " + std::to_string(page + 1) + " again differs");
  }
  TempFolder folder;
  TrpTextFileOutputDevice comma(nullptr);
  comma.SetFileType(ftComma);
  check.CheckCommaFile(Export(scene, comma, folder / "rows.csv"));
  TrpReportTextFileDevice reportText(nullptr);
  check.CheckReportTextFile(Export(scene, reportText, folder / "rows.txt"));
  for (const std::string& difference : check.found) RC_LOG() << difference << "\n";
  if (!check.found.empty())
    for (std::size_t level = 0; level < scene.Told().size(); ++level)
      for (const std::string& message : scene.Told()[level]) RC_LOG() << "told: " << Cp874ToUtf8(message) << "\n";
  if (!check.found.empty())
    for (std::size_t p = 0; p < pages.size(); ++p)
      for (const CalcPageText& text : pages[p]) RC_LOG() << "page " << p + 1 << ": " << Cp874ToUtf8(text.text) << " " << text.left << " " << text.top << "\n";
  RC_ASSERT(check.found.empty());
}

}  // namespace
