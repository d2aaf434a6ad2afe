// Loading delimited files: the delimiter detection (or a handler's choice), the field rules with
// quotes (a quoted field may run over lines; text after a closing quote kept when asked), each
// line's field count, line ends, line limits, the grid's settings that steer the import, progress,
// a missing file, and the payroll import's own kind of file: Thai titles in code page 874.
#include <gtest/gtest.h>

#include <functional>

#include "grid/foundation/base/pro_grid_error.h"
#include "grid/string_grid/data/floating_footer.h"
#include "platform/core/strings/cp874.h"
#include "tests/grid/string_grid/string_grid_fixture.h"
#include "tests/support/os/temp_folder.h"

namespace gridtest {
namespace {

using Cells = std::vector<std::vector<std::string>>;

// A grid of one fixed and one normal column that loads from its first normal cell, not cell 0.
void LoadFromFirstNormalCell(TTestStringGrid* g) {
  g->SetColCount(2);
  g->SetFixedCols(1);
  g->SetIncludeFixedCells(false);
}

class DelimitedTest : public StringGridTest {
 protected:
  // Loads Bytes as a file into a new grid (with Setup run first) and returns the grid.
  TTestStringGrid* Load(const std::string& Bytes, const std::function<void(TTestStringGrid*)>& Setup = {},
                        Integer MaxRows = -1) {
    const std::string path = folder_ / ("file" + std::to_string(++files_) + ".csv");
    WriteRawFile(path, Bytes);
    TTestStringGrid* grid = NewGrid();
    grid->SetColCount(1);
    if (Setup) Setup(grid);
    grid->LoadCSVFile(path, MaxRows);
    return grid;
  }
  // Every cell, row by row.
  static Cells All(TProStringGrid* Grid) {
    Cells cells;
    for (Integer row = 0; row < Grid->RowCount(); ++row) {
      cells.emplace_back();
      for (Integer col = 0; col < Grid->ColCount(); ++col) cells.back().push_back(Grid->GetCellText(col, row));
    }
    return cells;
  }

  TempFolder folder_;

 private:
  Integer files_ = 0;
};

TEST_F(DelimitedTest, TheDelimiterIsDetectedFromTheFirstTwoLines) {
  const struct {
    const char* file;
    Cells cells;
  } cases[] = {
      {"a;b;c\r\nd;e;f\r\n", {{"a", "b", "c"}, {"d", "e", "f"}}},           // pass 1, count 2 each
      {"a,b;c\r\nd,e;f\r\n", {{"a", "b;c"}, {"d", "e;f"}}},                 // tie: the comma comes first
      {"a,,b\r\nc,,d\r\n", {{"a", "", "b"}, {"c", "", "d"}}},               // pass 2
      {"a|b", {{"a", "b"}}},                                                // pass 3, one line
      {"a,b,c\r\na,b\r\n", {{"a", "b", "c"}, {"a", "b", ""}}},              // pass 3, the most
      {"a-1,b,,c\r\nd-2,e,f,g\r\n", {{"a", "1,b,,c"}, {"d", "2,e,f,g"}}},   // only "-" agrees
      {"abc\r\nd e\r\n", {{"abc"}, {"d e"}}},                               // none: one field a line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TTestStringGrid* grid = Load(c.file);
    EXPECT_EQ(All(grid), c.cells);
    EXPECT_EQ(grid->Delimiter(), '\0');   // a detected delimiter is not kept
  }
}

TEST_F(DelimitedTest, FieldsWithQuotes) {
  const struct {
    const char* line;
    std::vector<std::string> cells;
  } cases[] = {
      {"\"a,b\",c", {"a,b", "c"}}, {"\"a\"\"b\",c", {"a\"b", "c"}},
      {"a\"\"b,c", {"a\"b", "c"}}, {"ab\"c,d", {"abc", "d"}},   // a lone quote in an unquoted field is dropped
      {"\"abc,def", {"", "def"}},  {"abc\"", {"abc"}},
      {"\"a\" ,b", {"a", "b"}},    {"\"a\"x,b", {"a", "b"}},
      {"\"a,b\"xyzw", {"a,b"}},   // no delimiter after the closing quote: the rest is dropped
      {"a,b,", {"a", "b"}},        {"a,,b", {"a", "", "b"}},
      {"\"\",x", {"", "x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TTestStringGrid* grid = Load(c.line, [](TTestStringGrid* g) { g->SetDelimiter(','); });
    EXPECT_EQ(grid->ColCount(), static_cast<Integer>(c.cells.size()));
    EXPECT_EQ(All(grid), Cells{c.cells});
    EXPECT_EQ(grid->Delimiter(), ',');
  }
}

TEST_F(DelimitedTest, AQuotedFieldRunsOnOverLinesUntilAnOddRunOfQuotes) {
  const struct {
    const char* file;
    Cells cells;
  } cases[] = {
      {"1,\"ha\r\n\"\"ha\"\"\r\nha\",2\r\n", {{"1", "ha\r\n\"ha\"\r\nha", "2"}}},
      {"x,\"a\r\nb\"\r\ny,z\r\n", {{"x", "a\r\nb"}, {"y", "z"}}},
      {"\"open\r\nend", {{"open\r\nend"}}},            // no closing quote before the end: the last-field rules
      {"a,\"b\"\"\r\nc\"\r\n", {{"a", "b\"\r\nc"}}},   // a final even run does not close
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TTestStringGrid* grid = Load(c.file, [](TTestStringGrid* g) { g->SetDelimiter(','); });
    EXPECT_EQ(All(grid), c.cells);
  }
  // A joined record counts once against the line limit.
  TTestStringGrid* grid = Load(
      "1,\"a\r\nb\"\r\n2,c\r\n3,d\r\n", [](TTestStringGrid* g) { g->SetDelimiter(','); }, 2);
  EXPECT_EQ(All(grid), (Cells{{"1", "a\r\nb"}, {"2", "c"}}));
}

// Where a quoted field opened that never closed, counted in the file's lines (a skipped first line
// counts), so that a program can refuse such a file; a closed one, even over lines, leaves 0.  Each
// quoted field that holds the delimiter after a line end is kept with its row, the line where it
// opened and its lines' own widths (a ditto mark's lines are rows as wide as the file's; an
// address typed over lines is not), so that a program can tell a ditto mark from such a text.
TEST_F(DelimitedTest, TheLineOfAQuoteThatNeverClosesIsKept) {
  using Fields = std::vector<TProStringGrid::TQuotedLines>;
  const struct {
    const char* file;
    bool loadFirstLine;
    Integer line;
    Fields delimiterFields = {};   // QuotedDelimiterFields
  } cases[] = {
      {"a,b\r\nc,d\r\ne,\"f\r\ng,h\r\n", true, 3, {{2, 3, {2, 2}, false, 1}}},
      {"a,b\r\nc,d\r\ne,\"f\r\ng,h\r\n", false, 3, {{1, 3, {2, 2}, false, 1}}},
      // A ditto mark in two rows: the second closes the first, the cells between join its row.
      {"h,h,h,h\r\nE1,a,\",x\r\nE2,b,\",y\r\nE3,c,d,e\r\n", true, 0, {{1, 2, {4, 4}, false, 2}}},
      // A stray quote closed rows lower, by a quote that opens a text of its own ("Lek" S).
      {"h,h\r\n\"Noo,a\r\nE2,b\r\n\"Lek\" S,c\r\n", true, 0, {{1, 2, {2, 2, 2}, true, 0}}},
      // Commas before the break only: listed, its lines narrower than rows.
      {"h,h\r\nE1,\"101 Road, Soi 5\r\nBangkok\"\r\nE2,x\r\n", true, 0, {{1, 2, {3, 1}, false, 1}}},
      // An address over two lines with a comma on its second, twice: each kept, the lines narrower
      // than rows; a quote inside a later field of a line is an ordinary character.
      {"h,h,h,h\r\nE1,\"a\r\nb, c\",d,e\r\nE2,x\",y,\"p\r\nq,r\"\r\n", true, 0,
       {{1, 2, {2, 4}, false, 1}, {2, 4, {4, 2}, false, 3}}},
      {"\"a,b\r\nc,d\r\n", true, 1, {{0, 1, {2, 2}, false, 0}}},
      {"a,b\r\nc,\"d", true, 2},   // last line, no line end
      {"a,\"b\r\nc\"\r\nd,\"e\"\r\n", true, 0},
      {"a,b\"c\r\nd,e\r\n", true, 0},   // quote inside a field
      {"a,\"b\"\"\r\nc\r\n", true, 1},   // a final even run does not close
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TTestStringGrid* grid = Load(c.file, [&](TTestStringGrid* g) {
      g->SetDelimiter(',');
      g->SetLoadFirstLine(c.loadFirstLine);
    });
    EXPECT_EQ(grid->UnclosedQuoteLine(), c.line);
    EXPECT_EQ(grid->QuotedDelimiterFields(), c.delimiterFields);
  }
  TTestStringGrid* grid = Load("\"open\r\n");
  const std::string closed = folder_ / "closed.csv";
  WriteRawFile(closed, "\"a\",b\r\n");
  grid->LoadCSVFile(closed);   // a later load that closes every quote clears it
  EXPECT_EQ(grid->UnclosedQuoteLine(), 0);
  EXPECT_TRUE(grid->QuotedDelimiterFields().empty());
}

// Where the reading passed over text, counted in the file's lines as above: the first CR that
// text follows on its line (the lines it parts load as one row) and a Ctrl-Z that more of the file
// follows (not loaded); the same with the lines counted in a first pass for progress.
TEST_F(DelimitedTest, TheLinesWhereAStrayCROrACtrlZHidText) {
  const auto counted = [](TTestStringGrid* g) { g->OnFileProgress = [](TObject*, SmallInt) {}; };
  const struct {
    std::string file;
    std::function<void(TTestStringGrid*)> setup;
    Integer loneCR, ctrlZ;
  } cases[] = {
      {"a,b\r\nc\rd,e\r\n", {}, 2, 0},
      {"h0,h1\r1,2\r", {}, 1, 0},                         // CR-only line ends: every line one row
      {"a,b\r\r\nc,d\r\n\x1A", {}, 0, 0},                  // CR before CR LF, a final Ctrl-Z
      {"a,b\r\nc,d\r\n\x1A" "e,f\r\n", {}, 0, 3},
      {"a,\"b\r\nc\"\rx,d\x1A" "e", {}, 2, 2},            // lines joined by a quote count each
      {"a,b\r\nc\rd,e\r\nf\x1A" "g", counted, 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TTestStringGrid* grid = Load(c.file, c.setup);
    EXPECT_EQ(grid->LoneCRLine(), c.loneCR);
    EXPECT_EQ(grid->CtrlZLine(), c.ctrlZ);
  }
  TTestStringGrid* grid = Load("a\rb\x1A" "c");
  const std::string plain = folder_ / "plain.csv";
  WriteRawFile(plain, "a,b\r\n");
  grid->LoadCSVFile(plain);   // a later load of a plain file clears both
  EXPECT_EQ(grid->LoneCRLine() + grid->CtrlZLine(), 0);
}

TEST_F(DelimitedTest, LineEndsAndLineBreaksInsideFields) {
  const struct {
    const char* what;
    std::string file;
    std::function<void(TTestStringGrid*)> setup;
    Cells cells;
  } cases[] = {
      {"CR LF, LF and no final end", "a,b\r\nc,d\ne,f", {}, {{"a", "b"}, {"c", "d"}, {"e", "f"}}},
      {"a stray CR is dropped", "a\rb,c\r\nd,e\r\n", {}, {{"ab", "c"}, {"d", "e"}}},
      {"Ctrl-Z ends the file",
       "a,b\r\nc,d\r\n\x1A"
       "e,f\r\n",
       {},
       {{"a", "b"}, {"c", "d"}}},
      {"empty lines take a row", "a,b\r\n\r\nc,d\r\n", {}, {{"a", "b"}, {"", ""}, {"c", "d"}}},
      {"vertical tab",
       "a\x0B"
       "b,c\r\nd,e\r\n",
       {},
       {{"a\r\nb", "c"}, {"d", "e"}}},
      {"tilde",
       "a~b,^\r\nd,~\r\n",
       [](TTestStringGrid* g) { g->SetTildeLineBreaks(true); },
       {{"a\r\nb", ""}, {"d", "\r\n"}}},
      {"first line skipped", "h1,h2\r\na,b\r\n", [](TTestStringGrid* g) { g->SetLoadFirstLine(false); }, {{"a", "b"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestStringGrid* grid = Load(c.file, c.setup);
    EXPECT_EQ(All(grid), c.cells);
  }
}

// However a file is shaped (one long line, CR-only line ends that make one line of the whole file,
// lines growing or shrinking, a record running over lines), it loads to the same cells and width,
// and every field goes through OnLoadCell once, line by line and left to right.
TEST_F(DelimitedTest, EveryShapeOfFileLoadsToItsCellsAndWidth) {
  const struct {
    const char* what;
    std::string file;
    std::function<void(TTestStringGrid*)> setup;
    Cells cells;
    int fields;   // the OnLoadCell calls
  } cases[] = {
      {"one line", "a,b,c,d,e,f,g,h,i,j,k,l", {}, {{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}}, 12},
      {"CR-only line ends: one line", "h0,h1,h2\r1,2,3\r4,5,6\r", {}, {{"h0", "h1", "h21", "2", "34", "5", "6"}}, 7},
      {"square", "a,b,c\r\nd,e,f\r\ng,h,i\r\n", {}, {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}}, 9},
      {"growing lines", "a\r\nb,c\r\nd,e,f\r\n", {}, {{"a", "", ""}, {"b", "c", ""}, {"d", "e", "f"}}, 6},
      {"shrinking lines", "a,b,c\r\nd\r\n,\r\n", {}, {{"a", "b", "c"}, {"d", "", ""}, {"", "", ""}}, 5},
      {"a final delimiter adds no column", "a,b,\r\nc,d,\r\n", {}, {{"a", "b"}, {"c", "d"}}, 4},
      {"a record over two lines", "x,\"p\r\nq\",y,z\r\n", [](TTestStringGrid* g) { g->SetDelimiter(','); },
       {{"x", "p\r\nq", "y", "z"}}, 4},
      {"no delimiter, a line of a NUL byte", std::string("a\r\n\0\r\n", 6), {}, {{"a"}, {std::string(1, '\0')}}, 2},
      {"a wider grid keeps its width", "a,b\r\n", [](TTestStringGrid* g) { g->SetColCount(4); },
       {{"a", "b", "", ""}}, 2},
      {"from the first normal column", "a,b,c\r\nd\r\n", LoadFromFirstNormalCell,
       {{"", "", "", ""}, {"", "a", "b", "c"}, {"", "d", "", ""}}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<Integer, Integer>> loads;
    bool inOrder = true;
    TTestStringGrid* grid = Load(c.file, [&](TTestStringGrid* g) {
      if (c.setup) c.setup(g);
      const Integer startCol = g->IncludeFixedCells() ? 0 : g->FixedCols();
      g->OnLoadCell = [&, startCol](TObject*, Integer col, Integer row, std::string&) {
        const bool next = loads.empty() ? col == startCol
                                        : (row == loads.back().second && col == loads.back().first + 1) ||
                                              (row > loads.back().second && col == startCol);
        inOrder = inOrder && next;
        loads.emplace_back(col, row);
      };
    });
    EXPECT_EQ(All(grid), c.cells);
    EXPECT_EQ(grid->ColCount(), static_cast<Integer>(c.cells.front().size()));
    EXPECT_EQ(grid->RowCount(), static_cast<Integer>(c.cells.size()));
    EXPECT_EQ(static_cast<int>(loads.size()), c.fields);
    EXPECT_TRUE(inOrder);
  }
}

// How many fields each line held, kept by row: an empty last field counts (it takes no cell), so
// that a line one field wider than the others shows even when its last cell was empty.
TEST_F(DelimitedTest, EachLinesFieldCountIsKeptWithItsEmptyLastField) {
  const struct {
    const char* what;
    std::string file;
    std::function<void(TTestStringGrid*)> setup;
    std::vector<Integer> counts;   // rows 0 .. RowCount - 1
  } cases[] = {
      {"plain lines", "a,b,c\r\na,b,\r\n\r\na\r\n,\r\n", {}, {3, 3, 0, 1, 2}},
      {"quoted fields", "\"a,b\",c,\r\n\"x\"y,\"z\"\r\n", {}, {3, 2}},
      {"a record over lines", "x,\"p,\r\nq\",y,\r\nz\r\n", [](TTestStringGrid* g) { g->SetDelimiter(','); }, {4, 1}},
      {"no delimiter", "abc\r\nd e\r\n", {}, {1, 1}},
      {"the first line skipped", "h1,h2,h3\r\na,b\r\n", [](TTestStringGrid* g) { g->SetLoadFirstLine(false); }, {2}},
      {"from the first normal row", "a,b,c\r\nd\r\n", LoadFromFirstNormalCell, {0, 3, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestStringGrid* grid = Load(c.file, c.setup);
    ASSERT_EQ(grid->RowCount(), static_cast<Integer>(c.counts.size()));
    std::vector<Integer> counts;
    for (Integer row = 0; row < grid->RowCount(); ++row) counts.push_back(grid->LoadedFieldCount(row));
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(grid->LoadedFieldCount(-1) + grid->LoadedFieldCount(grid->RowCount()), 0);
  }
}

// With KeepTextAfterQuote a field whose closing quote more than blanks follow is kept as written,
// quotes and doubled quotes included, in the last field too, and so is a field that does not begin
// with a quote; without it that text is dropped and the quotes undone.
TEST_F(DelimitedTest, TextAfterAClosingQuoteIsKeptWhenAsked) {
  const std::string somchai = Utf8ToCp874("\"หนู\" สมชาย ใจดี");
  const struct {
    std::string line;
    bool keep;
    std::vector<std::string> cells;
  } cases[] = {
      {"\"a\"x,b", true, {"\"a\"x", "b"}},
      {"\"a\"x,b", false, {"a", "b"}},
      {somchai + ",b", true, {somchai, "b"}},
      {"b," + somchai, true, {"b", somchai}},
      {"b," + somchai, false, {"b", Utf8ToCp874("หนู สมชาย ใจดี")}},   // a lone quote is dropped
      {"\"a\" ,b", true, {"a", "b"}},
      {"\"a,b\" c,d", true, {"\"a,b\" c", "d"}},
      {"\"a\"\"b\"x,c", true, {"\"a\"\"b\"x", "c"}},
      {"\"a\"\"b\",c", true, {"a\"b", "c"}},
      {"x,\"a\"y", true, {"x", "\"a\"y"}},
      {"x,\"a\"", true, {"x", "a"}},
      // A field that does not begin with a quote keeps its quotes as written (an exporter's ="0012").
      {"=\"0012\",b", true, {"=\"0012\"", "b"}},
      {"b,=\"0012\"", true, {"b", "=\"0012\""}},
      {"=\"0012\",b", false, {"=0012", "b"}},
      {"5\"\" pipe,\"a\"", true, {"5\"\" pipe", "a"}},
      {"x,\"a\" ", true, {"x", "a"}},
      {"x,\"a,b\"yz", true, {"x", "\"a,b\"yz"}},
      {"x,\"a", true, {"x", "a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TTestStringGrid* grid = Load(c.line, [&](TTestStringGrid* g) {
      g->SetDelimiter(',');
      g->SetKeepTextAfterQuote(c.keep);
    });
    EXPECT_EQ(All(grid), Cells{c.cells});
    EXPECT_EQ(TProStringGrid::DelimitedFields(c.line, ',', c.keep), c.cells);
  }
}

// QuotedQuoteCells names the cells whose field the file quoted and whose text holds a quote, doubled
// inside the quotes (a name "O""Brien", a ditto mark """" as a spreadsheet writes it): their quotes
// are the text's own.  A quote in a field not quoted, or in text kept after a closing quote, is not.
TEST_F(DelimitedTest, TheCellsWhoseQuotedFieldHoldsAQuoteAreKnown) {
  using Coords = std::vector<TGridCoord>;
  const struct {
    std::string file;
    bool keep;
    Coords cells;
  } cases[] = {
      {"\"O\"\"Brien\",x\r\na,\"\"\"\"\r\n", true, {{0, 0}, {1, 1}}},
      {"\"O\"\"Brien\",x\r\na,\"\"\"\"\r\n", false, {{0, 0}, {1, 1}}},
      {"\"12\"\"\",\"a\"\"b\"\r\n", true, {{0, 0}, {1, 0}}},
      {"\"plain\",x\"y,\"\"\r\n", true, {}},
      {"\"a\"\"b\"x,5\"\" pipe\r\n", true, {}},
      {"\"two\r\n\"\"lines\"\"\",x\r\n", true, {{0, 0}}},
      {"x,\"a\"\"b\"\"c\"\r\n", false, {{1, 0}}},
      {"x,\"a\"b\"\r\n", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TTestStringGrid* grid = Load(c.file, [&](TTestStringGrid* g) {
      g->SetDelimiter(',');
      g->SetKeepTextAfterQuote(c.keep);
    });
    EXPECT_EQ(grid->QuotedQuoteCells(), c.cells);
  }
  TTestStringGrid* fromNormal = Load("\"a\"\"b\"\r\n", [](TTestStringGrid* g) {
    LoadFromFirstNormalCell(g);
    g->SetDelimiter(',');
  });
  EXPECT_EQ(fromNormal->QuotedQuoteCells(), (Coords{{1, 1}})) << "the cell where the load stored it";
}

// On PlainQuoteLines a quote that opens a field and closes nowhere later on its line is an
// ordinary character: the field is its text as written up to the next delimiter (a lone quote typed
// as a ditto mark), and the lines after it load as rows of their own; a quote that closes on its
// line, and one on another line, keep their rules.  LoadedLine gives the line each row began on.
TEST_F(DelimitedTest, QuotesOnPlainLinesAreOrdinaryCharactersAndEachRowKnowsItsFirstLine) {
  const std::string file = "h,h,h\r\nE1,\",x\r\nE2,\",y\r\nE3,\"a\r\nb\",z\r\nE4,\"q\"\r\nE5,\"";
  const struct {
    std::vector<Integer> plain;
    Cells cells;
    std::vector<Integer> lines;
  } cases[] = {
      {{}, {{"h", "h", "h"}, {"E1", ",x\r\nE2,", "y"}, {"E3", "a\r\nb", "z"}, {"E4", "q", ""}, {"E5", "", ""}},
       {1, 2, 4, 6, 7}},
      {{3, 2}, {{"h", "h", "h"}, {"E1", "\"", "x"}, {"E2", "\"", "y"}, {"E3", "a\r\nb", "z"}, {"E4", "q", ""}, {"E5", "", ""}},
       {1, 2, 3, 4, 6, 7}},
      {{2, 3, 4, 7}, {{"h", "h", "h"}, {"E1", "\"", "x"}, {"E2", "\"", "y"}, {"E3", "\"a", ""}, {"b\"", "z", ""},
                      {"E4", "q", ""}, {"E5", "\"", ""}},
       {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain.size());
    TTestStringGrid* grid = Load(file, [&](TTestStringGrid* g) {
      g->SetDelimiter(',');
      g->SetKeepTextAfterQuote(true);
      g->SetPlainQuoteLines(c.plain);
    });
    EXPECT_EQ(All(grid), c.cells);
    std::vector<Integer> lines;
    for (Integer row = 0; row < grid->RowCount(); ++row) lines.push_back(grid->LoadedLine(row));
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(grid->UnclosedQuoteLine(), c.plain.size() == 4 ? 0 : 7);
  }
  EXPECT_EQ(Load("a\r\n")->LoadedLine(5), 0) << "a row the load did not fill";
}

// OnChooseDelimiter gets the first record and decides the delimiter of the load; #0 leaves it to
// the detection from the first two lines, and a set delimiter asks nobody.  The first record is
// the first line, with the lines after it joined where it leaves a quote open (a title cell wrapped
// over two lines), whatever the delimiter; the first line alone where no later line closes it.
TEST_F(DelimitedTest, AHandlerMayChooseTheDelimiterFromTheFirstRecord) {
  std::vector<std::string> asked;
  const auto ask = [&](TTestStringGrid* g) {
    g->OnChooseDelimiter = [&](TObject*, const std::string& record, char& delimiter) {
      asked.push_back(record);
      delimiter = ';';
    };
  };
  TTestStringGrid* wrapped = Load("\"code\r\nno\";name\r\nE1;a\r\n", ask);
  EXPECT_EQ(asked, std::vector<std::string>{"\"code\r\nno\";name"});
  EXPECT_EQ(All(wrapped), (Cells{{"code\r\nno", "name"}, {"E1", "a"}}));
  asked.clear();
  Load("\"open;b\r\nc\r\n", ask);   // never closed: the first line alone
  EXPECT_EQ(asked, std::vector<std::string>{"\"open;b"});
}

// OnChooseDelimiter gets the first line and decides the delimiter of the load; #0 leaves it to the
// detection from the first two lines, and a set delimiter asks nobody.
TEST_F(DelimitedTest, AHandlerMayChooseTheDelimiterFromTheFirstLine) {
  const std::string file = "a;b-c;d\r\ne-f\r\n";   // the detection takes "-", the one both lines hold
  const struct {
    char chosen;
    char set;
    Cells cells;
    std::vector<std::string> asked;
  } cases[] = {
      {';', '\0', {{"a", "b-c", "d"}, {"e-f", "", ""}}, {"a;b-c;d"}},
      {'\0', '\0', {{"a;b", "c;d"}, {"e", "f"}}, {"a;b-c;d"}},
      {'-', ';', {{"a", "b-c", "d"}, {"e-f", "", ""}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    std::vector<std::string> asked;
    TTestStringGrid* grid = Load(file, [&](TTestStringGrid* g) {
      g->SetDelimiter(c.set);
      g->OnChooseDelimiter = [&](TObject*, const std::string& line, char& delimiter) {
        asked.push_back(line);
        delimiter = c.chosen;
      };
    });
    EXPECT_EQ(All(grid), c.cells);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(grid->Delimiter(), c.set) << "a chosen delimiter is not kept";
  }
  const struct {
    std::string line;
    char delimiter;
    std::vector<std::string> fields;
  } splits[] = {
      {"a,b,", ',', {"a", "b", ""}}, {"\"a,b\",c", ',', {"a,b", "c"}}, {"a;b", ',', {"a;b"}},
      {"", ',', {}},                 {"a\tb", '\t', {"a", "b"}},       {"abc", '\0', {"abc"}},
  };
  for (const auto& c : splits) EXPECT_EQ(TProStringGrid::DelimitedFields(c.line, c.delimiter, false), c.fields) << c.line;
  // At most MaxFields, the empty last one among them.
  EXPECT_EQ(TProStringGrid::DelimitedFields("a,b,c,d", ',', false, 2), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(TProStringGrid::DelimitedFields("a,", ',', false, 2), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(TProStringGrid::DelimitedFields("a,", ',', false, 1), (std::vector<std::string>{"a"}));
  // A quote that closes nowhere later: as a load reads it, or an ordinary character.
  const struct {
    std::string line;
    bool plain;
    std::vector<std::string> fields;
  } unclosed[] = {
      {"\"a,b", false, {"", "b"}},       {"\"a,b", true, {"\"a", "b"}},
      {"x,\"a", false, {"x", "a"}},      {"x,\"a", true, {"x", "\"a"}},
      {"\"a\",\"b", true, {"a", "\"b"}}, {"\"a\r\nb\",c", true, {"a\r\nb", "c"}},
  };
  for (const auto& c : unclosed)
    EXPECT_EQ(TProStringGrid::DelimitedFields(c.line, ',', true, 26, c.plain), c.fields) << c.line << " " << c.plain;
  EXPECT_EQ(TProStringGrid::DelimiterCandidates(), std::string_view(",;#\t|@*-+&"));
}

TEST_F(DelimitedTest, TheSkippedFirstLineStillDecidesTheDelimiter) {
  TTestStringGrid* grid = Load("a;b;c\r\nd;e;f\r\n", [](TTestStringGrid* g) { g->SetLoadFirstLine(false); });
  EXPECT_EQ(All(grid), (Cells{{"d", "e", "f"}}));
}

TEST_F(DelimitedTest, CountsAfterALoad) {
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "a" + std::to_string(i) + ",b\r\n";
  TTestStringGrid* grid = Load(ten, {}, 2);
  EXPECT_EQ(grid->RowCount(), 2);
  EXPECT_EQ(grid->GetCellText(0, 1), "a1");
  EXPECT_EQ(grid->MaxRowCount(), 2);
  grid = Load(ten, {}, 0);
  EXPECT_EQ(grid->RowCount(), 1);   // no line: the grid keeps its one row
  grid = Load("a,b,c,d,e\r\n", [](TTestStringGrid* g) { g->SetColCount(30); });
  EXPECT_EQ(grid->ColCount(), 30);
  EXPECT_EQ(grid->GetCellText(4, 0), "e");
  grid = Load("");
  EXPECT_EQ(grid->RowCount(), 1);
  EXPECT_EQ(grid->Delimiter(), '\0');
  // Cells of the start rows that the file does not reach keep their texts.
  grid = Load("a\r\n", [](TTestStringGrid* g) {
    g->SetColCount(3);
    g->SetCellText(2, 0, "kept");
  });
  EXPECT_EQ(All(grid), (Cells{{"a", "", "kept"}}));
}

TEST_F(DelimitedTest, OnLoadCellMayChangeEachField) {
  TTestStringGrid* grid = Load("a,b\r\n", [](TTestStringGrid* g) {
    g->OnLoadCell = [](TObject*, Integer col, Integer row, std::string& value) {
      value = std::to_string(col) + std::to_string(row) + value;
    };
  });
  EXPECT_EQ(All(grid), (Cells{{"00a", "10b"}}));
}

TEST_F(DelimitedTest, AMissingFileRaisesAndChangesNothing) {
  TTestStringGrid* grid = NewGrid();
  grid->SetCellText(1, 1, "x");
  const std::string name = folder_ / "missing.csv";
  try {
    grid->LoadCSVFile(name);
    ADD_FAILURE() << "no error";
  } catch (const EProGridError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file " + name);
  }
  EXPECT_EQ(grid->RowCount(), 10);
  EXPECT_EQ(grid->ColCount(), 5);
  EXPECT_EQ(grid->GetCellText(1, 1), "x");
}

TEST_F(DelimitedTest, ProgressIsReportedInWholePercentsAndTheRowCountIsSetFirst) {
  std::string lines;
  for (int i = 0; i < 250; ++i) lines += "r" + std::to_string(i) + ",v\r\n";
  std::vector<SmallInt> reports;
  Integer rowCountAtFirst = 0;
  TTestStringGrid* grid = Load(lines, [&](TTestStringGrid* g) {
    g->OnFileProgress = [&, g](TObject*, SmallInt progress) {
      if (reports.empty()) rowCountAtFirst = g->RowCount();
      reports.push_back(progress);
    };
  });
  EXPECT_EQ(rowCountAtFirst, 250);
  EXPECT_LE(reports.size(), 101u);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), 100);
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
  EXPECT_EQ(std::adjacent_find(reports.begin(), reports.end()), reports.end());
  EXPECT_EQ(grid->RowCount(), 250);
}

TEST_F(DelimitedTest, ALargeFileLoadsIntoOneBlockOfCellsReadBackAsWritten) {
  // The load tells the cell store the rows the file holds (estimated from its size, or counted for
  // progress), so rows past the first growth step follow the rows before them in memory.
  std::string lines;
  for (int i = 0; i < 2500; ++i)
    lines += "r" + std::to_string(i) + ",a field of more than fifteen bytes " + std::to_string(i) + "\r\n";
  const std::function<void(TTestStringGrid*)> setups[] = {
      {}, [](TTestStringGrid* g) { g->OnFileProgress = [](TObject*, SmallInt) {}; }};
  for (const auto& setup : setups) {
    TTestStringGrid* grid = Load(lines, setup);
    ASSERT_EQ(grid->RowCount(), 2500);
    const std::ptrdiff_t stride = &grid->StoredCell(0, 1) - &grid->StoredCell(0, 0);
    Integer blocks = 1;
    for (Integer r = 1; r < 2500; ++r) {
      if (&grid->StoredCell(0, r) - &grid->StoredCell(0, r - 1) != stride) ++blocks;
      const std::string n = std::to_string(r);
      ASSERT_EQ(grid->GetCellText(0, r), "r" + n);
      ASSERT_EQ(grid->GetCellText(1, r), "a field of more than fifteen bytes " + n);
    }
    EXPECT_EQ(blocks, 1) << (setup ? "counted" : "estimated");
  }
}

TEST_F(DelimitedTest, LoadingReportsTheChangedCells) {
  std::vector<TRect> changes;
  TTestStringGrid* grid = Load("a,b\r\nc,d\r\n", [&](TTestStringGrid* g) {
    g->OnCellsChanged = [&](TObject*, TRect r) { changes.push_back(r); };
  });
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), (TRect{0, 0, grid->ColCount(), grid->RowCount()}));
}

// The tool's import file: Thai titles in code page 874, 26 columns, quoted fields holding commas
// from the third line on.
class ThaiFileTest : public DelimitedTest {
 protected:
  static std::string ThaiFile(Integer DataLines) {
    std::vector<std::string> titles;
    for (Integer col = 0; col < 26; ++col) titles.push_back("col" + std::to_string(col));
    titles[0] = std::string("รหัสพนักงาน"_cp874);
    titles[5] = std::string("ชื่อภาษาอังกฤษ"_cp874);
    titles[8] = std::string("ตำแหน่ง"_cp874);
    std::string file;
    auto line = [&](const std::vector<std::string>& fields) {
      for (size_t i = 0; i < fields.size(); ++i) file += (i > 0 ? "," : "") + fields[i];
      file += "\r\n";
    };
    line(titles);
    for (Integer row = 1; row <= DataLines; ++row) {
      std::vector<std::string> fields(26, std::to_string(row));
      fields[0] = "E" + std::to_string(1000 + row);
      fields[1] = std::string("สมชาย ใจดี"_cp874);
      if (row > 1) fields[10] = "\"Bangkok, Thailand\"";
      line(fields);
    }
    return file;
  }
};

TEST_F(ThaiFileTest, TitlesLoadByteForByteWithTheGridsCounts) {
  TTestStringGrid* grid = Load(ThaiFile(4));
  EXPECT_EQ(grid->ColCount(), 26);
  EXPECT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(grid->GetCellText(0, 0), std::string("รหัสพนักงาน"_cp874));
  EXPECT_EQ(grid->GetCellText(5, 0), std::string("ชื่อภาษาอังกฤษ"_cp874));
  EXPECT_EQ(grid->GetCellText(8, 0), std::string("ตำแหน่ง"_cp874));
  EXPECT_EQ(grid->GetCellText(1, 2), std::string("สมชาย ใจดี"_cp874));
  EXPECT_EQ(grid->GetCellText(10, 3), "Bangkok, Thailand");
  EXPECT_EQ(grid->GetCellText(11, 3), "3");
}

TEST_F(ThaiFileTest, AFixedLastRowFooterAddsAnEmptyRowAndAPreviewFooterKeepsTheLastLine) {
  TTestStringGrid* grid = Load(ThaiFile(4), [](TTestStringGrid* g) { g->FloatingFooter()->SetVisible(true); });
  EXPECT_EQ(grid->RowCount(), 6);
  EXPECT_EQ(grid->GetCellText(0, 4), "E1004");
  for (Integer col = 0; col < 26; ++col) EXPECT_EQ(grid->GetCellText(col, 5), "") << col;
  grid = Load(ThaiFile(4), [](TTestStringGrid* g) {
    g->FloatingFooter()->SetFooterStyle(fsColumnPreview);
    g->FloatingFooter()->SetVisible(true);
  });
  EXPECT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(grid->GetCellText(0, 4), "E1004");
}

}   // namespace
}   // namespace gridtest
