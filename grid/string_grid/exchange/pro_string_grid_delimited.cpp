// TProStringGrid: loading a delimited text file (comma-separated values and the like): every line
// of the file one row, every field one cell.  The rules, with the examples they were tested on,
// are in docs/grid-string.md ("Delimited files").
//
// Lines are read through the platform's text files: a line ends at LF or CR LF, any other CR is
// dropped, Ctrl-Z ends the file.  A field that begins with a double quote runs to the end of the
// first run of quotes of odd length (pairs stand for one quote); one that meets no such run on its
// line continues on the next line (joined with CR LF), so a quoted cell may hold line breaks.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "grid/foundation/base/pro_grid_error.h"
#include "grid/foundation/text/cell_line_breaks.h"
#include "grid/foundation/text/grid_text_routines.h"
#include "grid/foundation/text/grid_values.h"
#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/core/exceptions.h"
#include "platform/core/float_math.h"
#include "platform/os/classic_io.h"
#include "platform/os/text_file.h"

namespace {

// The candidates of the delimiter detection, in the order that breaks every tie.
constexpr std::array<char, 10> kDelimiterCandidates = {',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'};
constexpr char kQuote = '"';
constexpr Integer kRowGrowth = 1000;

// The delimiter the first two lines agree on: the candidate with the same number of odd quote-
// style runs in both (the most), else the same number of occurrences in both (the most), else the
// one occurring most in either; '\0' when no candidate occurs.
char DetectDelimiter(const std::string& Line1, const std::string& Line2) {
  char delimiter = '\0';
  Integer best = 0;
  for (const char candidate : kDelimiterCandidates) {
    const Integer a = CountOddCharRuns(candidate, Line1);
    if (a == CountOddCharRuns(candidate, Line2) && a > best) {
      delimiter = candidate;
      best = a;
    }
  }
  if (delimiter != '\0') return delimiter;
  for (const char candidate : kDelimiterCandidates) {
    const Integer a = CountChar(candidate, Line1);
    if (a == CountChar(candidate, Line2) && a > best) {
      delimiter = candidate;
      best = a;
    }
  }
  if (delimiter != '\0') return delimiter;
  for (const char candidate : kDelimiterCandidates) {
    const Integer a = CountChar(candidate, Line1);
    const Integer b = CountChar(candidate, Line2);
    if (a > best || b > best) {
      delimiter = candidate;
      best = GreaterOf(a, b);
    }
  }
  return delimiter;
}

// Whether a run of quotes of odd length closes the quoted text (a final even run does not).
bool HasOddQuoteRun(std::string_view Text) {
  std::size_t i = 0;
  while (i < Text.size()) {
    if (Text[i] != kQuote) {
      ++i;
      continue;
    }
    std::size_t run = 0;
    while (i < Text.size() && Text[i] == kQuote) ++i, ++run;
    if (run % 2 == 1) return true;
  }
  return false;
}

}   // namespace

void TProStringGrid::LoadCSVFile(const std::string& FileName, Integer MaxRows) {
  ImportDelimitedFile(FileName, MaxRows);
}

// The state of one import: the file, the delimiter, the row the next cells go to, the lines read
// in the current pass over the file, and the fields of the current record.
struct TProStringGrid::DelimitedImport {
  TextFile file;
  char delimiter = '\0';
  Integer row = 0;
  Integer lines = 0;
  std::vector<std::string> fields;   // the record being loaded (its room kept from record to record)
  Integer unclosedQuoteLine = 0;   // see UnclosedQuoteLine

  // Starts a pass at the file's first line.
  void Restart() {
    Reset(file);
    lines = 0;
  }
  bool NextLine(std::string& Line) {
    if (Eof(file)) return false;
    ReadLn(file, Line);
    ++lines;
    return true;
  }
};

void TProStringGrid::ImportDelimitedFile(const std::string& FileName, Integer MaxRows) {
  DelimitedImport import;
  AssignFile(import.file, FileName);
  {
    IOCheckScope quiet(false);
    IOResult();
    Reset(import.file);
    if (IOResult() != 0) throw EProGridError(SCannotOpenFile + FileName);
  }
  IOCheckScope check;   // read errors from here on raise EInOutError
  const Integer startCol = includeFixedCells_ ? 0 : FixedCols();
  const Integer startRow = includeFixedCells_ ? 0 : FixedRows();
  const char setDelimiter = delimiter_;
  import.delimiter = setDelimiter;
  std::string line;
  if (setDelimiter == '\0') {
    std::string line2;
    import.NextLine(line);
    import.NextLine(line2);
    import.delimiter = DetectDelimiter(line, line2);
  }
  Integer total = 0;
  if (OnFileProgress) {
    import.Restart();
    if (!loadFirstLine_) import.NextLine(line);
    while (import.NextLine(line)) ++total;
    SetRowCount(startRow + total + fixedFooters_);
  }
  import.Restart();
  if (!loadFirstLine_) import.NextLine(line);
  const Integer skipped = import.lines;
  import.row = startRow;
  Integer records = 0;
  Integer lastProgress = -1;
  while ((MaxRows == -1 || records < MaxRows) && import.NextLine(line)) {
    ++records;
    if (OemConvert()) OemToAnsiText(line);
    // Growing by kRowGrowth rows keeps the steps few; the cell store builds each step's rows in
    // room it keeps growing geometrically, so at most one step's rows are built and not filled
    // (they are dropped after the last line).
    if (import.row >= RowCount() - fixedFooters_) SetRowCount(import.row + kRowGrowth);
    LoadRecord(import, line, startCol);
    ++import.row;
    if (!OnFileProgress || total == 0) continue;
    const auto progress = static_cast<Integer>(Round(100.0 * (import.lines - skipped) / total));
    if (progress == lastProgress) continue;
    OnFileProgress(this, static_cast<SmallInt>(progress));
    lastProgress = progress;
  }
  CloseFile(import.file);
  SetRowCount(import.row + fixedFooters_);
  maxRowCount_ = RowCount();
  if (floatingFooter_->ShowsLastRow())
    for (Integer col = 0; col < ColCount(); ++col) SetCellText(col, RowCount() - 1, "");
  delimiter_ = setDelimiter;
  unclosedQuoteLine_ = import.unclosedQuoteLine;
  CellsChanged(TRect{0, 0, ColCount(), RowCount()});
  AllCellsChanged();
}

// Stores one record (a line, or a line with the lines a quoted field runs on to) in the cells of
// the import's row from StartCol on.  The record is split first so that the grid is widened once
// for it: widening a field at a time resized the grid once per field, each time over every column,
// which made a line of n fields (a whole file with CR-only line ends) cost n^2.  A read error while
// a quoted field runs on still stores the fields split before it.
void TProStringGrid::LoadRecord(DelimitedImport& Import, std::string& Record, Integer StartCol) {
  try {
    SplitRecord(Import, Record);
  } catch (...) {
    StoreRecord(Import, StartCol);
    throw;
  }
  StoreRecord(Import, StartCol);
}

void TProStringGrid::StoreRecord(DelimitedImport& Import, Integer StartCol) {
  const Integer width = StartCol + static_cast<Integer>(Import.fields.size());
  if (ColCount() < width) SetColCount(width);
  Integer col = StartCol;
  for (const std::string& field : Import.fields) SetLoadedCellText(col++, Import.row, field);
}

// Splits the record into Import.fields.  The fields are taken from an offset that walks the
// record: its front is never cut off (that moved the rest of the line once for every field).
void TProStringGrid::SplitRecord(DelimitedImport& Import, std::string& Record) {
  Import.fields.clear();
  auto add = [&](std::string field) {
    if (tildeLineBreaks_)
      RestoreTildeLineBreaks(field);
    else
      RestoreVTLineBreaks(field);
    Import.fields.push_back(std::move(field));
  };
  const char delimiter = Import.delimiter;
  std::size_t at = 0;   // where the fields not split off yet begin
  while (delimiter != '\0') {
    JoinQuotedLines(Import, Record, at);
    std::string_view rest = std::string_view(Record).substr(at);
    Integer p = 0;
    if (FindCharPos(delimiter, rest, p) == 0) break;
    if (rest.front() == kQuote) {
      rest.remove_prefix(1);
      std::string field;
      Integer q = 0;
      if (FindOddCharRun(kQuote, rest, q) > 0) {
        field = UndoubleChar(kQuote, rest.substr(0, q - 1));
        rest.remove_prefix(q);
      }
      // Text after the closing quote up to the next delimiter is dropped; with no delimiter left
      // the rest of the record is dropped too.
      if (FindCharPos(delimiter, rest, p) == 0) p = static_cast<Integer>(rest.size());
      add(std::move(field));
    } else {
      add(UndoubleChar(kQuote, rest.substr(0, p - 1)));
    }
    rest.remove_prefix(std::min<std::size_t>(p, rest.size()));
    at = Record.size() - rest.size();
  }
  if (delimiter == '\0') JoinQuotedLines(Import, Record, at);
  std::string_view last = std::string_view(Record).substr(at);
  if (last.empty()) return;
  if (last.front() == kQuote) last.remove_prefix(1);
  if (!last.empty() && last.back() == kQuote) last.remove_suffix(1);
  add(UndoubleChar(kQuote, last));
}

// A field that begins with a quote and meets no odd run of quotes on its line runs on: the next
// line is appended with CR LF between, until a run closes it or the file ends.
void TProStringGrid::JoinQuotedLines(DelimitedImport& Import, std::string& Record, std::size_t At) {
  if (At >= Record.size() || Record[At] != kQuote) return;   // most fields: not quoted
  const Integer opening = Import.lines;
  std::string next;
  while (!HasOddQuoteRun(std::string_view(Record).substr(At + 1)) && Import.NextLine(next)) {
    if (OemConvert()) OemToAnsiText(next);
    Record += "\r\n";
    Record += next;
  }
  if (Eof(Import.file) && !HasOddQuoteRun(std::string_view(Record).substr(At + 1)))
    Import.unclosedQuoteLine = opening;
}
