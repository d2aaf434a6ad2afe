// TProStringGrid: loading a delimited text file (comma-separated values and the like): every line
// of the file one row, every field one cell.  The rules, with the examples they were tested on,
// are in docs/grid-string.md ("Delimited files").
//
// Lines are read through the platform's text files: a line ends at LF or CR LF, any other CR is
// dropped, Ctrl-Z ends the file; the lines where a CR alone parted two and where a Ctrl-Z left
// text unread are kept for the caller (LoneCRLine, CtrlZLine).  A field that begins with a double
// quote runs to the end of the first run of quotes of odd length (pairs stand for one quote); one
// that meets no such run on its line continues on the next line (joined with CR LF), so a quoted
// cell may hold line breaks; each such field that holds the delimiter after a line end (a lone
// quote that the next rows' cells fill up to another quote, or an address typed over lines) is kept
// for the caller with its lines' own field counts (QuotedDelimiterFields).  Each record's field
// count, an empty last field included, is kept by row (LoadedFieldCount); the text after a closing
// quote is dropped or, with KeepTextAfterQuote, kept with the field as written (and an unquoted
// field keeps its quotes); a handler may choose the delimiter from the first line
// (OnChooseDelimiter) before the detection.
#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "grid/foundation/base/pro_grid_error.h"
#include "grid/foundation/text/cell_line_breaks.h"
#include "grid/foundation/text/grid_text_routines.h"
#include "grid/foundation/text/grid_values.h"
#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/os/files/stream_file.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/numbers/float_math.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/os/classic_files/classic_io.h"
#include "platform/os/classic_files/text_file.h"

namespace {

// The candidates of the delimiter detection, in the order that breaks every tie.
constexpr std::array<char, 10> kDelimiterCandidates = {',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'};
constexpr char kQuote = '"';
constexpr Integer kRowGrowth = 1000;
// The most lines the first record an OnChooseDelimiter handler gets may join.
constexpr std::size_t kFirstRecordLines = 20;

// What the delimiter detection counts of a line, for every byte value in one pass over it: its
// occurrences, and its runs as the quote rule counts them (a run of odd length followed by another
// character, and the line's final run whatever its length).
struct CharCounts {
  std::array<Integer, 256> occurrences{};
  std::array<Integer, 256> oddRuns{};

  explicit CharCounts(std::string_view Line) {
    for (std::size_t i = 0; i < Line.size();) {
      const auto c = static_cast<unsigned char>(Line[i]);
      const std::size_t start = i;
      while (i < Line.size() && static_cast<unsigned char>(Line[i]) == c) ++i;
      occurrences[c] += static_cast<Integer>(i - start);
      oddRuns[c] += (i - start) % 2 == 1 || i == Line.size();
    }
  }
};

// The delimiter the first two lines agree on: the candidate with the same number of odd quote-
// style runs in both (the most), else the same number of occurrences in both (the most), else the
// one occurring most in either; '\0' when no candidate occurs.
char DetectDelimiter(std::string_view Line1, std::string_view Line2) {
  const CharCounts first(Line1), second(Line2);
  const auto index = [](char c) { return static_cast<unsigned char>(c); };
  char delimiter = '\0';
  Integer best = 0;
  for (const char candidate : kDelimiterCandidates) {
    const Integer a = first.oddRuns[index(candidate)];
    if (a == second.oddRuns[index(candidate)] && a > best) {
      delimiter = candidate;
      best = a;
    }
  }
  if (delimiter != '\0') return delimiter;
  for (const char candidate : kDelimiterCandidates) {
    const Integer a = first.occurrences[index(candidate)];
    if (a == second.occurrences[index(candidate)] && a > best) {
      delimiter = candidate;
      best = a;
    }
  }
  if (delimiter != '\0') return delimiter;
  for (const char candidate : kDelimiterCandidates) {
    const Integer a = first.occurrences[index(candidate)];
    const Integer b = second.occurrences[index(candidate)];
    if (a > best || b > best) {
      delimiter = candidate;
      best = GreaterOf(a, b);
    }
  }
  return delimiter;
}

// Where the first run of quotes of odd length, which closes the quoted text, ends (one past its
// last quote); npos when there is none (a final even run does not close).
std::size_t OddQuoteRunEnd(std::string_view Text) {
  std::size_t i = 0;
  while (i < Text.size()) {
    if (Text[i] != kQuote) {
      ++i;
      continue;
    }
    std::size_t run = 0;
    while (i < Text.size() && Text[i] == kQuote) ++i, ++run;
    if (run % 2 == 1) return i;
  }
  return std::string_view::npos;
}

// How many fields Line holds read as a record of its own, an empty last field included (an empty
// line none): a field that begins with a quote runs to its closing quote when one closes it on
// the line, else the quote is an ordinary character.
Integer OwnFieldCount(std::string_view Line, char Delimiter) {
  if (Line.empty()) return 0;
  Integer count = 1;
  for (std::size_t at = 0;;) {
    if (at < Line.size() && Line[at] == kQuote)
      if (const std::size_t end = OddQuoteRunEnd(Line.substr(at + 1)); end != std::string_view::npos) at += 1 + end;
    at = Line.find(Delimiter, at);
    if (at == std::string_view::npos) return count;
    ++count;
    ++at;
  }
}

// Whether the text holds nothing but blanks and tabs (the empty text too).
bool IsBlankText(std::string_view Text) { return Text.find_first_not_of(" \t") == std::string_view::npos; }

// A line number of the text file as the grid keeps one (no file has more lines than an Integer
// counts; the largest stands for any beyond).
Integer LineNumber(Int64 Line) {
  return static_cast<Integer>(std::min<Int64>(Line, std::numeric_limits<Integer>::max()));
}

}   // namespace

void TProStringGrid::SetPlainQuoteLines(std::vector<Integer> Lines) {
  std::sort(Lines.begin(), Lines.end());
  Lines.erase(std::unique(Lines.begin(), Lines.end()), Lines.end());
  plainQuoteLines_ = std::move(Lines);
}

void TProStringGrid::LoadCSVFile(const std::string& FileName, Integer MaxRows) {
  ImportDelimitedFile(FileName, MaxRows);
}

std::string_view TProStringGrid::DelimiterCandidates() {
  return {kDelimiterCandidates.data(), kDelimiterCandidates.size()};
}

// The state of one import: the file, the delimiter and the reading switches, the row the next
// cells go to, the lines read in the current pass over the file and the lines read ahead of it.
struct TProStringGrid::DelimitedImport {
  // Whether ForEachField joins the lines a quoted field runs on (the record's first walk) or finds
  // them joined already.
  enum Joining { kJoin, kJoined };

  TextFile file;
  char delimiter = '\0';
  bool oemConvert = false;
  Integer row = 0;
  Integer lines = 0;
  bool keepAfterQuote = false;      // see KeepTextAfterQuote
  Integer unclosedQuoteLine = 0;   // see UnclosedQuoteLine
  std::vector<TQuotedLines> quotedDelimiterFields;   // see QuotedDelimiterFields
  std::vector<Integer> fieldCounts;   // see LoadedFieldCount, by row
  std::vector<Integer> recordLines;   // see LoadedLine, by row
  std::vector<Integer> plainQuoteLines;   // see PlainQuoteLines (sorted)
  std::vector<TGridCoord> quotedQuoteCells;   // see QuotedQuoteCells
  Integer recordLine = 0;             // the line the record being loaded began on
  bool unclosedQuotesPlain = false;   // every quote that closes nowhere later is ordinary (DelimitedFields)
  Int64 fileBytes = -1;             // the file's size (-1: unknown)
  Int64 bytesTaken = 0;             // the bytes of the lines of the current pass, one for each end
  std::vector<std::string> ahead;   // the lines read ahead
  std::size_t taken = 0;            // how many of them the current pass has taken

  // Reads the file's first lines (up to Count) ahead of the first pass, which takes them from
  // memory instead of reading them again: a file of one long line is read once, not twice.
  const std::vector<std::string>& ReadAhead(std::size_t Count) {
    std::string line;
    while (ahead.size() < Count && !Eof(file)) {
      ReadLn(file, line);
      ahead.push_back(std::move(line));
    }
    return ahead;
  }
  // The file's first line, and where it leaves a quote open (an odd count of quotes, whatever the
  // delimiter: a title cell wrapped over lines), the lines after it joined with CR LF up to the one
  // that closes it, at most kFirstRecordLines of them (read ahead, so the pass takes them again);
  // the first line alone when none of them closes it.
  std::string FirstRecord() {
    std::string record;
    std::size_t quotes = 0;
    for (std::size_t i = 0; i < kFirstRecordLines && i < ReadAhead(i + 1).size(); ++i) {
      if (i > 0) record += "\r\n";
      record += ahead[i];
      quotes += static_cast<std::size_t>(std::count(ahead[i].begin(), ahead[i].end(), kQuote));
      if (quotes % 2 == 0) return record;
    }
    return ahead.empty() ? std::string() : ahead[0];
  }
  // Starts a pass at the file's first line.
  void Restart() {
    lines = 0;
    bytesTaken = 0;
    if (taken == 0 && !ahead.empty()) return;   // only the lines read ahead were read: the file stands after them
    Reset(file);
    ahead.clear();
    taken = 0;
  }
  bool NextLine(std::string& Line) {
    if (taken < ahead.size()) {
      Line = std::move(ahead[taken++]);
    } else {
      if (Eof(file)) return false;
      ReadLn(file, Line);
    }
    ++lines;
    bytesTaken += static_cast<Int64>(Line.size()) + 1;
    return true;
  }
  // The lines the file probably holds after those the pass took, were they as long on average
  // (below the largest Integer, so that the line in hand can be added).
  Integer LinesLeft() const {
    if (lines == 0 || bytesTaken >= fileBytes) return 0;
    const double left = static_cast<double>(fileBytes - bytesTaken) * lines / static_cast<double>(bytesTaken);
    return static_cast<Integer>(std::min(left, static_cast<double>(std::numeric_limits<Integer>::max() - 1)));
  }
  // The next line of a record, converted from the OEM code page when the grid asks for it.
  bool NextRecordLine(std::string& Line) {
    if (!NextLine(Line)) return false;
    if (oemConvert) OemToAnsiText(Line);
    return true;
  }

  // Whether the quote at At of Record, which closes nowhere later on its line, is an ordinary
  // character (its line is one of PlainQuoteLines).
  bool PlainQuote(std::string_view Record, std::size_t At) const {
    if (unclosedQuotesPlain) return true;
    if (plainQuoteLines.empty()) return false;
    Integer line = recordLine;
    for (std::size_t i = Record.find("\r\n"); i != std::string_view::npos && i < At; i = Record.find("\r\n", i + 2))
      ++line;
    return std::binary_search(plainQuoteLines.begin(), plainQuoteLines.end(), line);
  }

  // A field that begins with a quote at At (the record's field Col) and meets no odd run of quotes
  // on its line runs on: the next lines are appended with CR LF between until one has such a run (a
  // run never spans the CR LF, so each line is searched once) or the file ends.  Its part on each of
  // its lines is searched for the delimiter; a field that holds one there is kept with its lines'
  // own field counts (QuotedDelimiterFields).
  void JoinQuotedLines(std::string& Record, std::size_t At, Integer Col) {
    if (At >= Record.size() || Record[At] != kQuote) return;   // most fields: not quoted
    if (OddQuoteRunEnd(std::string_view(Record).substr(At + 1)) != std::string_view::npos) return;
    if (PlainQuote(Record, At)) return;
    // The line the field opens on: the record's last, after the CR LF of the lines joined before.
    const std::size_t lineStart = Record.rfind("\r\n", At);
    TQuotedLines field{row, lines, {}};
    field.Col = Col;
    field.LineFields.push_back(
        OwnFieldCount(std::string_view(Record).substr(lineStart == std::string::npos ? 0 : lineStart + 2), delimiter));
    bool holdsDelimiter = delimiter != '\0' && Record.find(delimiter, At + 1) != std::string::npos, closed = false;
    std::string next;
    while (!closed && NextRecordLine(next)) {
      Record += "\r\n";
      Record += next;
      field.LineFields.push_back(OwnFieldCount(next, delimiter));
      const std::size_t end = OddQuoteRunEnd(next);
      closed = end != std::string_view::npos;
      const std::string_view inside = std::string_view(next).substr(0, closed ? end - 1 : next.size());
      holdsDelimiter = holdsDelimiter || (delimiter != '\0' && inside.find(delimiter) != std::string_view::npos);
      if (closed) {
        const std::string_view after = std::string_view(next).substr(end);
        field.TextAfterClose = !IsBlankText(after.substr(0, std::min(after.find(delimiter), after.size())));
      }
    }
    if (!closed) unclosedQuoteLine = field.Line;
    if (holdsDelimiter) quotedDelimiterFields.push_back(std::move(field));
  }

  // The fields of a record without quotes, counted at once: one before each delimiter and one
  // after the last when text follows it (without a delimiter, one for any text, a NUL byte too);
  // Line counts the empty last field too.  False for a record with a quote, which must be walked.
  bool CountUnquotedFields(std::string_view Record, Integer& Count, Integer& Line) const {
    if (Record.find(kQuote) != std::string_view::npos) return false;
    if (delimiter == '\0') {
      Count = Line = Record.empty() ? 0 : 1;
      return true;
    }
    const auto delimiters = static_cast<Integer>(std::count(Record.begin(), Record.end(), delimiter));
    const bool textAfterLast = !Record.empty() && Record.back() != delimiter;
    Count = delimiters + (textAfterLast ? 1 : 0);
    Line = Record.empty() ? 0 : delimiters + 1;
    return true;
  }

  // Calls Each(raw, asWritten, quoted) for the record's fields in order, at most Limit of them; raw
  // is a field's text as the file has it, a view into Record: asWritten false, its doubled quotes
  // still to be made one; asWritten true (keepAfterQuote), the text to store unchanged; quoted, the
  // text stood between a quote and the quote that closed it, nothing but blanks after that.  The fields are
  // taken from an offset that walks the record: its front is never cut off.  Returns the record's
  // fields, an empty last one (after a final delimiter) included.
  template <class Each>
  Integer ForEachField(std::string& Record, Joining Join, Integer Limit, Each&& each) {
    Integer count = 0;
    bool afterDelimiter = false;   // the last field taken ended at a delimiter
    std::size_t at = 0;   // where the fields not walked yet begin
    const auto join = [&] {
      if (Join == kJoin) JoinQuotedLines(Record, at, count);
    };
    while (delimiter != '\0' && count < Limit) {
      join();
      std::string_view rest = std::string_view(Record).substr(at);
      Integer p = 0;
      if (FindCharPos(delimiter, rest, p) == 0) break;
      if (rest.front() == kQuote) {
        const std::string_view opened = rest;
        rest.remove_prefix(1);
        std::string_view field;
        Integer q = 0;
        const bool closed = FindOddCharRun(kQuote, rest, q) > 0;
        if (closed) {
          field = rest.substr(0, static_cast<std::size_t>(q - 1));
          rest.remove_prefix(static_cast<std::size_t>(q));
        }
        // Text after the closing quote up to the next delimiter is dropped (kept with the field as
        // written, under keepAfterQuote); with no delimiter left the rest of the record is too.
        afterDelimiter = FindCharPos(delimiter, rest, p) != 0;
        if (!afterDelimiter) p = static_cast<Integer>(rest.size());
        const std::string_view after = rest.substr(0, static_cast<std::size_t>(afterDelimiter ? p - 1 : p));
        const std::string_view written =
            opened.substr(0, static_cast<std::size_t>(after.data() + after.size() - opened.data()));
        if (closed ? keepAfterQuote && !IsBlankText(after) : PlainQuote(Record, at))
          each(written, true, false);
        else
          each(field, false, closed);
      } else {
        afterDelimiter = true;
        each(rest.substr(0, static_cast<std::size_t>(p - 1)), keepAfterQuote, false);
      }
      ++count;
      rest.remove_prefix(std::min<std::size_t>(static_cast<std::size_t>(p), rest.size()));
      at = Record.size() - rest.size();
    }
    if (count == Limit) return count;
    if (delimiter == '\0') join();
    std::string_view last = std::string_view(Record).substr(at);
    if (last.empty()) return count + (afterDelimiter ? 1 : 0);
    if (keepAfterQuote && last.front() == kQuote) {
      Integer q = 0;
      if (FindOddCharRun(kQuote, last.substr(1), q) > 0) {
        if (IsBlankText(last.substr(static_cast<std::size_t>(q) + 1)))
          each(last.substr(1, static_cast<std::size_t>(q - 1)), false, true);
        else
          each(last, true, false);
        return count + 1;
      }
    }
    if (last.front() != kQuote ? keepAfterQuote : OddQuoteRunEnd(last.substr(1)) == std::string_view::npos &&
                                                      PlainQuote(Record, at)) {
      each(last, true, false);
      return count + 1;
    }
    // Quoted: the first odd run of quotes after the opening one is the field's last character.
    const bool quoted = last.front() == kQuote && OddQuoteRunEnd(last.substr(1)) == last.size() - 1;
    if (last.front() == kQuote) last.remove_prefix(1);
    if (!last.empty() && last.back() == kQuote) last.remove_suffix(1);
    each(last, false, quoted);
    return count + 1;
  }
};

std::vector<std::string> TProStringGrid::DelimitedFields(std::string_view Line, char Delimiter,
                                                         bool KeepTextAfterQuote, Integer MaxFields,
                                                         bool UnclosedQuotesPlain) {
  DelimitedImport split;
  split.delimiter = Delimiter;
  split.keepAfterQuote = KeepTextAfterQuote;
  split.unclosedQuotesPlain = UnclosedQuotesPlain;
  std::string record(Line);
  std::vector<std::string> fields;
  const Integer count = split.ForEachField(record, DelimitedImport::kJoined, std::max<Integer>(MaxFields, 0),
                                           [&fields](std::string_view raw, bool asWritten, bool) {
                                             fields.push_back(asWritten ? std::string(raw) : UndoubleChar(kQuote, raw));
                                           });
  fields.resize(static_cast<std::size_t>(std::min(count, std::max<Integer>(MaxFields, 0))));   // the empty last field
  return fields;
}

void TProStringGrid::ImportDelimitedFile(const std::string& FileName, Integer MaxRows) {
  // The import goes over its file more than once (the lines read ahead, then each pass): a stream
  // read once only is refused by name, before anything changes.
  if (const std::string kind = StreamFileKind(FileName); !kind.empty())
    throw EProGridError(SCannotOpenFile + FileName + ": it is " + kind + ", read once only, and the grid reads a file twice");
  DelimitedImport import;
  AssignFile(import.file, FileName);
  {
    IOCheckScope quiet(false);
    IOResult();
    Reset(import.file);
    if (IOResult() != 0) throw EProGridError(SCannotOpenFile + FileName);
  }
  IOCheckScope check;   // read errors from here on raise EInOutError
  const Reload reload(this);
  const Integer startCol = includeFixedCells_ ? 0 : FixedCols();
  const Integer startRow = includeFixedCells_ ? 0 : FixedRows();
  import.fileBytes = FileSize(import.file);
  // The cell store sizes its next block by the rows expected (below); none are once the load ends.
  const ScopeExit forgetExpectedRows([this] { ExpectStoredRows(0); });
  // Lines still to load, of which MaxRows allows at most Allowed.
  const auto expectRows = [&](Integer Lines, Integer Allowed) {
    ExpectStoredRows(MaxRows == -1 ? Lines : std::min(Lines, Allowed));
  };
  const char setDelimiter = delimiter_;
  import.delimiter = setDelimiter;
  import.oemConvert = OemConvert();
  import.keepAfterQuote = keepTextAfterQuote_;
  if (setDelimiter == '\0') {
    const std::vector<std::string>& first = import.ReadAhead(2);
    if (OnChooseDelimiter && !first.empty()) OnChooseDelimiter(this, import.FirstRecord(), import.delimiter);
    if (import.delimiter == '\0')
      import.delimiter = DetectDelimiter(first.size() > 0 ? first[0] : "", first.size() > 1 ? first[1] : "");
  }
  std::string line;
  Integer total = 0;
  if (OnFileProgress) {
    import.Restart();
    if (!loadFirstLine_) import.NextLine(line);
    while (import.NextLine(line)) ++total;
    SetRowCount(startRow + total + fixedFooters_);
    expectRows(total, MaxRows);
  }
  import.Restart();
  if (!loadFirstLine_) import.NextLine(line);
  const Integer skipped = import.lines;
  import.row = startRow;
  import.fieldCounts.assign(static_cast<std::size_t>(startRow), 0);
  import.recordLines.assign(static_cast<std::size_t>(startRow), 0);
  import.plainQuoteLines = plainQuoteLines_;
  Integer records = 0;
  Integer lastProgress = -1;
  while ((MaxRows == -1 || records < MaxRows) && import.NextRecordLine(line)) {
    ++records;
    // Growing by kRowGrowth rows keeps the steps few.  The cell store builds rows only as they are
    // filled, in room it keeps growing geometrically; told at the first line and at each step the
    // rows the rest of the file probably holds (unless they were counted), it makes room for them
    // all at once (on huge pages for a large file) instead of starting small.
    const bool grow = import.row >= RowCount() - fixedFooters_;
    if (grow) SetRowCount(import.row + kRowGrowth);
    if ((grow || records == 1) && !OnFileProgress) expectRows(import.LinesLeft() + 1, MaxRows - records + 1);
    LoadRecord(import, line, startCol);
    ++import.row;
    if (!OnFileProgress || total == 0) continue;
    const auto progress = static_cast<Integer>(Round(100.0 * (import.lines - skipped) / total));
    if (progress == lastProgress) continue;
    OnFileProgress(this, static_cast<SmallInt>(progress));
    lastProgress = progress;
  }
  loneCRLine_ = LineNumber(::LoneCRLine(import.file));
  ctrlZLine_ = LineNumber(::CtrlZCutLine(import.file));
  CloseFile(import.file);
  SetRowCount(import.row + fixedFooters_);
  maxRowCount_ = RowCount();
  if (floatingFooter_->ShowsLastRow())
    for (Integer col = 0; col < ColCount(); ++col) SetCellText(col, RowCount() - 1, "");
  delimiter_ = setDelimiter;
  unclosedQuoteLine_ = import.unclosedQuoteLine;
  quotedDelimiterFields_ = std::move(import.quotedDelimiterFields);
  loadedFieldCounts_ = std::move(import.fieldCounts);
  loadedLines_ = std::move(import.recordLines);
  quotedQuoteCells_ = std::move(import.quotedQuoteCells);
  CellsChanged(TRect{0, 0, ColCount(), RowCount()});
  AllCellsChanged();
}

// Stores one record (a line, or a line with the lines a quoted field runs on to) in the cells of
// the import's row from StartCol on.  The record is walked twice: once to join the lines its
// quoted fields run on and count its fields, so that the grid is widened once for it, then to store
// them.  Widening a field at a time resized the grid once per field, each time over every column,
// which made a line of n fields (a whole file with CR-only line ends) cost n^2; keeping the fields
// in a list between the walks cost a string slot a field in fresh memory.  A read error while a
// quoted field runs on still stores the fields counted before it.
void TProStringGrid::LoadRecord(DelimitedImport& Import, std::string& Record, Integer StartCol) {
  Integer fields = 0;
  Integer lineFields = 0;  // fields, an empty last one included
  const Integer firstLine = Import.recordLine = Import.lines;
  bool unquoted = false;   // no quote in the record: no field has doubled quotes to undo
  std::string field;       // the field being stored; its room serves every field of the record
  const auto store = [&] {
    Import.fieldCounts.push_back(lineFields);
    Import.recordLines.push_back(firstLine);
    const Integer width = StartCol + fields;
    if (ColCount() < width) SetColCount(width);
    // Searched once for the record rather than in each field (most records have none).
    const bool vtBreaks = !tildeLineBreaks_ && Record.find('\v') != std::string::npos;
    Integer col = StartCol;
    Import.ForEachField(Record, DelimitedImport::kJoined, fields, [&](std::string_view raw, bool asWritten, bool quoted) {
      if (unquoted || asWritten) {
        field.assign(raw);
      } else {
        UndoubleChar(kQuote, raw, field);
        if (quoted && field.find(kQuote) != std::string::npos) Import.quotedQuoteCells.push_back({col, Import.row});
      }
      if (tildeLineBreaks_)
        RestoreTildeLineBreaks(field);
      else if (vtBreaks)
        RestoreVTLineBreaks(field);
      SetLoadedCellText(col++, Import.row, field);
    });
  };
  const ScopeExit storeFields([&] { store(); });
  unquoted = Import.CountUnquotedFields(Record, fields, lineFields);
  if (!unquoted) {
    // Counted as stored: an empty last field takes no cell.
    lineFields = Import.ForEachField(Record, DelimitedImport::kJoin, std::numeric_limits<Integer>::max(),
                                     [&fields](std::string_view, bool, bool) { ++fields; });
  }
}
