// Generated reports for the properties: a random composition (masters in groups, children one to
// three deep linked by key, amounts in display formats with signs, brackets and words in boxes
// aligned any way, notes holding two amounts, totals of every scope) and the report built from it
// on the totals' tests' fixture.  What a case must print is read back in
// rp_generated_report_properties_test.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/controls/control_types.h"
#include "report/components/calc/rp_db_calc.h"
#include "report/text/rp_db_text.h"
#include "tests/report/components/calc/calc_fixture.h"

inline constexpr int kMaxDepth = 3;
// Where a row's amount and note stand from its label, on every level (a note up to 90 mm wide, in
// one column: its child report, 3 mm narrower than its master's, holds it on the lowest level).
inline constexpr Integer kAmountOffset = 16000;
inline constexpr Integer kNoteOffset = 78000;
// Where the second column begins on the page: two columns 90 mm wide on A4's 190 mm between 10 mm
// margins stand at 10 and 101 mm (page coordinates, thousandths of a mm).
inline constexpr Integer kSecondColumnFrom = 101000;

// A display format and what it writes around an amount's digits ("1,234.50", or "1234.50"
// ungrouped): Before and After for an amount of 0 or more, NegativeBefore and NegativeAfter for
// a negative one.
struct TAmountFormat {
  std::string format, before, after, negativeBefore, negativeAfter;
  bool grouped = true;
};
const std::vector<TAmountFormat>& AmountFormats();

// Where an amount stands in a text: the part a box must show for it to show whole [First, End)
// (a sign written before the format's words included), and where its number proper begins
// (DigitsFirst: its bracket, sign or first digit).
struct TAmountSpan {
  std::size_t first = 0, end = 0, digitsFirst = 0;
};

// The amount in hundredths as Format writes it, and where it stands in that text.
std::string Formatted(const TAmountFormat& Format, std::int64_t Amount, TAmountSpan* Span = nullptr);

// How a level's link keys compare: as texts ignoring case (the link's default), or as numbers
// where the master's key field or the detail's is declared an integer (the other one a text).
enum class TKeyStyle { Text, MasterNumber, DetailNumber };

// One record of a level: its label (unique: the level's letter and a number), its own key, its
// parent's key as written, its amount in hundredths, its note and, for a master, its groups.
struct TGeneratedRow {
  std::string label, key, parentKey, note, group1, group2;
  std::int64_t amount = 0;
  std::vector<TAmountSpan> noteAmounts;   // where the note's amounts stand
  int line = 0;                           // its line in its file
};

// The boxes and data of one level (the masters first).
struct TGeneratedLevel {
  Integer bandHeight = 0;
  std::size_t format = 0;   // index into AmountFormats()
  Integer amountWidth = 0, noteWidth = 0;
  TAlignment amountAlignment = taLeftJustify, noteAlignment = taLeftJustify;
  std::vector<TGeneratedRow> rows;   // in file order
};

// What a case draws: the layout and the records.
struct TComposition {
  bool twoPasses = false;
  int columns = 1;
  bool leftToRight = false;
  int depth = 0;    // child levels below the masters
  int groups = 0;   // over the masters: 0, 1 (on group1) or 2 (then group2)
  bool groupNewPage = false, groupNewColumn = false, groupKept = false, childKept = false;
  bool pageFooter = false, columnFooter = false, notes = false;
  TKeyStyle keys = TKeyStyle::Text;
  bool bracketTotals = false;   // totals written "t (1,234.50)" when negative, else "-t 1,234.50"
  std::vector<TGeneratedLevel> levels;
};

TComposition DrawComposition();
std::string Describe(const TComposition& c);

// Whether a detail's parent key written Detail matches the key Master of the level above.
bool KeysMatch(const TComposition& c, int Level, const std::string& Master, const std::string& Detail);

// A total's text: its tag, then the amount ("t 1,234.50", "-t 1,234.50" or "t (1,234.50)").
std::string TotalText(const TComposition& c, const std::string& Tag, std::int64_t Amount);

// The report of one case, on the totals' tests' fixture (made and freed with the case).
class GeneratedReport : public CalcTest {
 public:
  void TestBody() override {}
  TEngineReport& Report() { return *report_; }
  void Build(const TComposition& c);

  // The width of Text in the font of Box, measured on the layout's canvas (thousandths of a mm).
  Integer TextWidth(const TrpDBText* Box, const std::string& Text) const;
  const TrpDBText* AmountBox(int Level) const { return amounts_[static_cast<std::size_t>(Level)]; }
  const TrpDBText* NoteBox(int Level) const { return notes_[static_cast<std::size_t>(Level)]; }
  // The level and kind ("amount" or "note") of a box the report told of, empty for another.
  std::string BoxName(const TComponent* Box) const;
  // What each level's pipeline told (OnReadWarning), in order.
  const std::vector<std::vector<std::string>>& Told() const { return told_; }

 private:
  TrpDBText* Text(TrpBand* Band, Integer Left, Integer Top, TrpDataPipeline* Pipeline, const std::string& Field,
                  const std::string& Format, Integer Width);
  void AddRow(TrpBand* Band, TrpDataPipeline* Pipeline, int Level);
  TrpDBCalc* Total(TrpBand* Band, Integer Left, Integer Top, TrpDataPipeline* Pipeline, const std::string& Field,
                   const std::string& Tag);
  TrpCustomReport* AddChild(TrpBand* Band, TrpDataPipeline* Pipeline, Integer Width);
  TrpTextPipeline* LevelPipeline(int Level);

  const TComposition* c_ = nullptr;
  std::vector<TrpDBText*> amounts_, notes_;   // each level's boxes
  std::vector<std::vector<std::string>> told_;
};
