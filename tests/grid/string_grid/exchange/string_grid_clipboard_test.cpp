// The string grid's clipboard: text copies and pastes, cut, smart paste, and the private cell
// format between grids, hostile streams included.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "grid/foundation/base/cell_properties.h"
#include "grid/foundation/text/wide_cell_text.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/data/int_list.h"
#include "grid/string_grid/exchange/cell_range_stream.h"
#include "grid/string_grid/pro_grid_unit.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/clipboard/global_memory.h"
#include "tests/grid/pinned_locale.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// Logs the paste hooks besides the save hooks the fixture's grid logs.
class TClipGrid : public TTestStringGrid {
 public:
  using TTestStringGrid::TTestStringGrid;
  // One record per CellsPasted call, with the arguments held by value so a test can compare them
  // after the paste has returned.
  struct TPasted {
    TPoint origin;
    TGridRect range;
    bool wasCopy;
  };
  // Calls are kept in the order they come. HooksRunInTheirStages depends on that: index 0 is the
  // pasted text as a whole, and the later entries are the cells filled from it.
  std::vector<TPasted> pasted;

 protected:
  // Appends to the same log that takes the save hooks, so one list shows how the stages, rows and
  // the before/after hooks interleave.
  void LoadProgress(Integer Stage, Integer ARow) override {
    log.push_back("load " + std::to_string(Stage) + "," + std::to_string(ARow));
  }
  void BeforePaste() override { log.push_back("before"); }
  void AfterPaste() override { log.push_back("after"); }
  // Goes to its own vector instead of the log, so the stage lists the tests expect hold no entries
  // for pasted ranges.
  void CellsPasted(TPoint Origin, const TGridRect& Range, bool WasCopy) override {
    pasted.push_back({Origin, Range, WasCopy});
  }
};

class ClipboardTest : public StringGridTest {
 protected:
  // The clipboard belongs to the system and outlives the test, so whatever a test leaves there
  // would be visible to the next one. It has to be open before it can be emptied; when it cannot
  // be opened, the cleanup is skipped.
  ~ClipboardTest() override {
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
  }
  // Adds goEditing to whatever options the grid already has. Without it a paste stores nothing and
  // returns 0, which the "no goEditing" case of PastedTextFillsCellsAndCountsFields checks by
  // taking the option away again.
  TClipGrid* EditGrid(Integer Cols = 5, Integer Rows = 5) {
    auto* grid = NewGrid<TClipGrid>();
    grid->SetColCount(Cols);
    grid->SetRowCount(Rows);
    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    return grid;
  }
  // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
  // calling test is marked failed but runs on.
  static void PutText(const std::string& Text) { ASSERT_TRUE(SetClipboardText(nullptr, Text)); }
  static std::string Text() { return ClipboardText(nullptr); }
  static std::string Bytes(UINT Format) {
    std::string bytes;
    if (!OpenClipboard(nullptr)) return bytes;
    if (HANDLE h = GetClipboardData(Format)) {
      bytes.assign(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
      GlobalUnlock(h);
    }
    CloseClipboard();
    return bytes;
  }
  // Puts raw bytes under one format. Emptying the clipboard first leaves no text beside them, so a
  // paste has no other format to fall back on.
  static void PutBytes(UINT Format, const std::string& Bytes) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard takes movable global memory, which has to be locked to get a pointer for the
    // copy.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, Bytes.size());
    std::memcpy(GlobalLock(h), Bytes.data(), Bytes.size());
    GlobalUnlock(h);
    // From here the system owns the memory block, so it must not be freed or written to again.
    SetClipboardData(Format, h);
    CloseClipboard();
  }
  // Calls the stream writer directly, without the clipboard. The string serves as a byte
  // container: it is built from pointer and size because the stream can hold zero bytes.
  static std::string Stream(TProStringGrid* Grid, const TGridRect& Range) {
    TMemoryStream stream;
    Grid->WriteCellRangeComponents(Range, &stream);
    return std::string(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
  }
  // Reads Bytes into the grid at Cell; "" when it went through, else the error class.
  static std::string ReadStream(TProStringGrid* Grid, TPoint Cell, const std::string& Bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
    // Writing leaves the position at the end, so without this the reader would find no bytes left.
    stream.SetPosition(0);
    try {
      Grid->ReadCellRangeComponents(Cell, &stream);
    } catch (const Exception& e) {
      // The class name lets a test compare the kind of error as text. Something thrown that is not
      // an Exception is not caught here and fails the test by escaping.
      return e.ClassName();
    }
    return "";
  }
};

// ---- Text ----

TEST_F(ClipboardTest, CopiedTextJoinsFieldsWithTabsAndRowsWithLineBreaks) {
  // Ranges are left, top, right, bottom: {1, 1, 2, 1} is columns 1 to 2 of row 1. In the last case
  // the cell "q", quotes included, has both quotes doubled and is then wrapped in a further pair,
  // which gives three quotes on either side of the q.
  const struct {
    const char* what;
    TGridRect range;
    const char* text;
  } cases[] = {
      {"two rows", {1, 1, 2, 2}, "a\tb\r\nc\td\r\n"},
      {"one row: no line break", {1, 1, 2, 1}, "a\tb"},
      {"one cell", {2, 2, 2, 2}, "d"},
      {"a cell with CR LF: CR dropped, quoted", {3, 1, 3, 1}, "\"line1\nline2\""},
      {"a TAB, a lone CR, a leading quote: quoted, quotes doubled", {1, 3, 3, 3}, "\"x\ty\"\t\"p\rq\"\t\"\"\"q\"\"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TClipGrid* grid = EditGrid();
    // The outer list is rows and the inner one columns, both from 0, so the empty first entries
    // are the fixed row and column, "a" lands at column 1, row 1, and "d" at column 2, row 2.
    Fill(grid, {{"", "", "", ""}, {"", "a", "b", "line1\r\nline2"}, {"", "c", "d"}, {"", "x\ty", "p\rq", "\"q\""}});
    grid->SetSelection(c.range);
    grid->CopyToClipboard();
    EXPECT_EQ(Text(), c.text);
    // The origin is the top-left cell of the copied selection. A later paste into the same grid
    // passes it on to CellsPasted, as PastedRangesReportTheirOriginAndSize shows.
    EXPECT_EQ(grid->CopyOrigin(), (TPoint{c.range.Left, c.range.Top}));
    EXPECT_TRUE(grid->LastOperationWasCopy());
  }
}

TEST_F(ClipboardTest, PastedTextFillsCellsAndCountsFields) {
  // The grid starts with two rows, one of them fixed, so a rowCount of 3 means the second line of
  // text made its own row. In the doubled-quote case the first field is read as a"b up to its
  // closing quote, the c after it is kept, and the field after the TAB is an empty quoted one that
  // still counts, hence 2.
  const struct {
    const char* what;
    const char* text;
    bool editing;
    Integer fields;
    std::vector<std::string> row1, row2;   // columns 1..2
    Integer rowCount;
  } cases[] = {
      {"two rows: the empty rest is no field", "a\tb\r\nc\td\r\n", true, 4, {"a", "b"}, {"c", "d"}, 3},
      {"no goEditing: nothing", "a\tb\r\nc\td\r\n", false, 0, {"", ""}, {"", ""}, 2},
      {"a quoted multi-line field: its LF is the grid's CR LF", "\"x\ny\"\tz", true, 2, {"x\r\ny", "z"}, {"", ""}, 2},
      {"#11 stands for CR LF in a multi-line field", "\"p\x0Bq\nr\"", true, 1, {"p\r\nq\r\nr", ""}, {"", ""}, 2},
      {"LF after CR belongs to the break; no rest", "a\r\nb", true, 2, {"a", ""}, {"b", ""}, 3},
      {"a quoted field runs across TABs and line breaks", "\"x\ty\r\nz\"\tw", true, 2, {"x\ty\r\nz", "w"}, {"", ""}, 2},
      {"doubled quotes are one; text after the closing quote stays", "\"a\"\"b\"c\t\"\"", true, 2, {"a\"bc", ""}, {"", ""}, 2},
      {"a quote never closed is a character", "\"a\tb", true, 2, {"\"a", "b"}, {"", ""}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TClipGrid* grid = EditGrid(3, 2);
    if (!c.editing) grid->SetOptions(grid->Options() - TGridOptions{goEditing});
    PutText(c.text);
    EXPECT_EQ(grid->PasteClipboardAt(1, 1), c.fields);
    EXPECT_EQ(grid->GetCellText(1, 1), c.row1[0]);
    EXPECT_EQ(grid->GetCellText(2, 1), c.row1[1]);
    // Row 2 exists only when the text added it. In the other cases the row2 values are
    // placeholders and are not compared.
    if (grid->RowCount() > 2) {
      EXPECT_EQ(grid->GetCellText(1, 2), c.row2[0]);
      EXPECT_EQ(grid->GetCellText(2, 2), c.row2[1]);
    }
    EXPECT_EQ(grid->RowCount(), c.rowCount);
  }
}

// Cells copied from one grid and pasted into another land in the same places with their texts,
// whatever they hold: a CR LF line break goes out as the LF spreadsheets write in a cell and comes
// back as CR LF, the grid's line break; so does an LF of its own in a quoted multi-line cell.
TEST_F(ClipboardTest, TextCopiedBetweenGridsKeepsEveryCellInItsPlace) {
  // Twelve texts fill columns 1 to 4 of rows 1 to 3. Most hold a character that also serves as a
  // separator or quote, so one field read wrongly would shift its neighbours; "end" in the last
  // cell shows that the whole block stayed aligned.
  const std::vector<std::string> texts = {"x\ty",   "p\rq",  "\"q\"",     "\"a\nb", "a\r\nb", "\t",
                                          "\"",     "a\"\"b", "\r",      "\n\n",   "\x0B",   "end"};
  TClipGrid* source = EditGrid(5, 4);
  // Index i goes to column 1 + i % 4 and row 1 + i / 4: the lone TAB at index 5 goes to column 2,
  // row 2. The checking loop below uses the same mapping.
  for (size_t i = 0; i < texts.size(); ++i)
    source->SetCellText(static_cast<Integer>(1 + i % 4), static_cast<Integer>(1 + i / 4), texts[i]);
  source->SetSelection(TGridRect{1, 1, 4, 3});
  source->CopyToClipboard();
  TClipGrid* target = EditGrid(5, 4);
  // A single selected cell gives the paste just its top-left corner; the extent comes from the
  // text.
  target->SetSelection(TGridRect{1, 1, 1, 1});
  target->PasteFromClipboard();
  for (size_t i = 0; i < texts.size(); ++i) {
    // Two of the texts hold an LF without a CR, and these come back with CR LF. The others return
    // unchanged, the lone CR and the lone #11 among them.
    const std::string expected = texts[i] == "\"a\nb" ? "\"a\r\nb" : texts[i] == "\n\n" ? "\r\n\r\n" : texts[i];
    EXPECT_EQ(target->GetCellText(static_cast<Integer>(1 + i % 4), static_cast<Integer>(1 + i / 4)), expected) << i;
  }
}

TEST(MeasureTextBlockTest, ColsAreTheWidestLineAndRowsTheNonEmptyLinesLessOne) {
  // The row figure is one less than the number of non-empty lines, so a single line gives 0. In
  // the second case the lines have 1, 1 and 3 fields, giving 3 columns, and two of the three lines
  // are non-empty, giving 1. In the last case the TAB and the line break inside the quotes
  // separate nothing, which leaves one line of two fields.
  const struct {
    std::string text;
    Integer cols, rows;
  } cases[] = {
      {"a\tb\r\nc\td\r\n", 2, 1},
      {"a\r\n\r\nb\tc\td", 3, 1},              // an empty line is one field and no row
      {std::string("x\ty\0\tz\tw", 8), 2, 0},   // the text ends at its NUL
      {"a\rb\rc", 1, 2},                        // CR alone ends a line
      {"\t\t", 3, 0},
      {"\"a\tb\r\nc\"\td", 2, 0},   // a quoted field runs across its TAB and line break
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Neither value is a possible result, so an output the function fails to write shows up in the
    // comparison.
    Integer cols = -5, rows = -5;
    TProStringGrid::MeasureTextBlock(c.text, cols, rows);
    EXPECT_EQ(cols, c.cols);
    EXPECT_EQ(rows, c.rows);
  }
}

TEST_F(ClipboardTest, FieldsOutsideTheGridGrowItFirstOrAreDropped) {
  // Pasting two by two fields at column 1, row 1 needs index 2 in both directions, while a grid of
  // two by two ends at index 1. Each case therefore overflows by exactly one column and one row.
  const struct {
    const char* what;
    bool colGrow, rowGrow;
    Integer cols, rows;
    std::vector<std::string> stored;   // (1,1), (2,1), (1,2), (2,2) where they exist
  } cases[] = {
      {"growth on: room made first", true, true, 3, 3, {"a", "b", "c", "d"}},
      {"no column growth: the field at ColCount dropped", false, true, 2, 3, {"a", "", "c", ""}},
      {"no row growth: the row at RowCount dropped", true, false, 3, 2, {"a", "b", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TClipGrid* grid = EditGrid(2, 2);
    grid->Navigation()->SetAllowClipboardColGrow(c.colGrow);
    grid->Navigation()->SetAllowClipboardRowGrow(c.rowGrow);
    PutText("a\tb\r\nc\td");
    EXPECT_EQ(grid->PasteClipboardAt(1, 1), 4);   // dropped fields still count
    EXPECT_EQ(grid->ColCount(), c.cols);
    EXPECT_EQ(grid->RowCount(), c.rows);
    // Same order as the stored lists. Cells that the grid did not grow to include are passed over
    // by the check below, so their "" entries are only placeholders.
    const TPoint cells[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    for (size_t i = 0; i < 4; ++i)
      if (cells[i].X < grid->ColCount() && cells[i].Y < grid->RowCount()) {
        EXPECT_EQ(grid->GetCellText(cells[i].X, cells[i].Y), c.stored[i]) << i;
      }
  }
}

// Lines of different widths grow the grid to the widest line; a line's empty last field counts
// (room is made for it before it is found empty), the text's own empty last field does not add a
// row.  Every field passes the paste event once, line by line and left to right.
TEST_F(ClipboardTest, RaggedLinesGrowTheGridToTheWidestLine) {
  TClipGrid* grid = EditGrid(2, 2);
  grid->Navigation()->SetAllowClipboardColGrow(true);
  grid->Navigation()->SetAllowClipboardRowGrow(true);
  std::vector<std::string> pasted;
  // The handler records the field and leaves both the value and the allow flag as they are, so
  // listening does not alter the paste.
  grid->OnClipboardBeforePasteCell = [&](TObject*, Integer col, Integer row, std::string& value, bool&) {
    pasted.push_back(std::to_string(col) + "," + std::to_string(row) + "=" + value);
  };
  PutText("a\r\nb\tc\t\r\nd\te\tf\tg\th\r\n");
  // The lines hold 1, 3 and 5 fields, 9 in all. The 3 includes the empty field after the TAB that
  // follows "c"; the line break at the end of the text adds none.
  EXPECT_EQ(grid->PasteClipboardAt(1, 1), 9);
  // The widest line has five fields starting at column 1, so the last lands in column 5 and six
  // columns are needed. Three lines from row 1 need four rows in the same way.
  EXPECT_EQ(grid->ColCount(), 6);
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(pasted, (std::vector<std::string>{"1,1=a", "1,2=b", "2,2=c", "3,2=", "1,3=d", "2,3=e", "3,3=f", "4,3=g",
                                              "5,3=h"}));
}

TEST_F(ClipboardTest, ThaiTextReadsBackAsUnicodeAndWideFieldsPassTheWideEvent) {
  TClipGrid* grid = EditGrid();
  // The cell holds Thai as single bytes in code page 874, so the text has to be converted
  // somewhere on the way to the Unicode format read below.
  grid->SetCellText(1, 1, std::string("สวัสดี"_cp874));
  grid->SetSelection(TGridRect{1, 1, 1, 1});
  grid->CopyToClipboard();
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Reads what a program asking for Unicode text would get, instead of going through the helper
  // that returns narrow text.
  HANDLE h = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(h))), u"สวัสดี");
  GlobalUnlock(h);
  CloseClipboard();

  std::u16string seen;
  // The value is passed by reference, and what the handler leaves in it is what gets stored: the
  // event sees two characters and the cell ends up with "!" added.
  grid->OnClipboardBeforePasteWideCell = [&](TObject*, Integer, Integer, std::u16string& Value, bool&) {
    seen = Value;
    Value += u"!";
  };
  std::string plainSeen;
  grid->OnClipboardBeforePasteCell = [&](TObject*, Integer, Integer, std::string& Value, bool&) { plainSeen = Value; };
  // One paste carries a wide field and a plain one. Had the plain field also gone to the wide
  // event, it would have replaced the value in seen.
  PutText(EncodeWideCellText(u"สว") + "\tplain");
  EXPECT_EQ(grid->PasteClipboardAt(2, 2), 2);
  EXPECT_EQ(seen, u"สว");
  EXPECT_EQ(grid->GetWideCells(2, 2), u"สว!");
  EXPECT_EQ(plainSeen, "plain");
}

TEST_F(ClipboardTest, DisjunctRowsCopyOnlyTheSelectedRows) {
  TClipGrid* grid = EditGrid(3, 5);
  Fill(grid, {{"", "", ""}, {"", "a", "b"}, {"", "c", "d"}, {"", "e", "f"}, {"", "g", "h"}});
  grid->MouseActions()->SetDisjunctRowSelect(true);
  // Rows 1 and 3 are marked with row 2 between them left out, so a copy that took the span from
  // first to last row would show "c" and "d".
  grid->SetDisjunctRowSelected(1, true);
  grid->SetDisjunctRowSelected(3, true);
  grid->CopyToClipboard();
  // The whole stored range is copied, the (empty) fixed column with it.
  EXPECT_EQ(Text(), "\ta\tb\r\n\te\tf\r\n");

  grid->CutToClipboard();
  // The cut works on the same two rows: column 1 loses "a" and "e" while "c" and "g" stay.
  EXPECT_EQ(Column(grid, 1, 1, 4), (std::vector<std::string>{"", "c", "", "g"}));
  EXPECT_FALSE(grid->LastOperationWasCopy());
}

TEST_F(ClipboardTest, CutEmptiesEditableCellsOrEveryCellWithClipboardAlways) {
  for (const bool always : {false, true}) {
    SCOPED_TRACE(always ? "AllowClipboardAlways" : "editable only");
    TClipGrid* grid = EditGrid();
    Fill(grid, {{"", "", ""}, {"", "a", "b"}});
    // This event passes the row before the column, the other way round from the paste events.
    // Column 2 is refused, so "b" is the cell that must survive an ordinary cut.
    grid->OnCanEditCell = [](TObject*, Integer /*ARow*/, Integer ACol, bool& CanEdit) { CanEdit = ACol != 2; };
    grid->Navigation()->SetAllowClipboardAlways(always);
    grid->SetSelection(TGridRect{1, 1, 2, 1});
    grid->CutToClipboard();
    // Refusing to edit a cell does not keep it out of the copy: both cells reach the clipboard,
    // whether or not both are emptied afterwards.
    EXPECT_EQ(Text(), "a\tb");
    EXPECT_EQ(grid->GetCellText(1, 1), "");
    EXPECT_EQ(grid->GetCellText(2, 1), always ? "" : "b");
  }
}

TEST_F(ClipboardTest, HooksRunInTheirStages) {
  TClipGrid* grid = EditGrid(3, 3);
  Fill(grid, {{"", "", ""}, {"", "a", "b"}, {"", "c", "d"}});
  grid->SetSelection(TGridRect{1, 1, 2, 2});
  grid->CopyToClipboard();
  // Stage 0 opens and stage 2 closes the copy, both with row -1; stage 3 comes once for each
  // copied row, here 1 and 2.
  EXPECT_EQ(grid->log, (std::vector<std::string>{"save 0,-1", "save 3,1", "save 3,2", "save 2,-1"}));
  // Both directions write to this log, so the save entries must go before the paste is compared.
  grid->log.clear();
  grid->Navigation()->SetAllowSmartClipboard(true);
  grid->SetSelection(TGridRect{1, 1, 1, 2});
  PutText("x");
  grid->PasteFromClipboard();
  // The text has one line, so stage 3 is reported once although two rows are selected. The before
  // and after hooks fall between the last row and the closing stage.
  EXPECT_EQ(grid->log, (std::vector<std::string>{"load 0,-1", "load 3,1", "before", "after", "load 2,-1"}));
  ASSERT_EQ(grid->pasted.size(), 3u);   // the text, then each filled cell
  EXPECT_EQ(grid->pasted[0].range, (TGridRect{1, 1, 1, 1}));
  EXPECT_EQ(grid->pasted[2].range, (TGridRect{1, 2, 1, 2}));
}

// ---- Smart paste ----

TEST_F(ClipboardTest, SmartPasteFillsValuesSeriesAndBlocks) {
  // Values such as 1.5 and 31/01/2015 are read and written by locale rules. Fixing the separators
  // and the date order keeps the machine's settings from changing the results.
  PinnedLocale locale(',', '.', "dd/mm/yyyy");
  // Two numbers or dates set a step that continues through the selection: 1 and 3 differ by 2, so
  // 5, 7 and 9 follow. From 31/01 to 28/02 is 28 days, so the next dates are 28/03 and 25/04;
  // 15/01 and 15/02 differ in the month alone, so the step is a month and the day stays 15. Text
  // has no step and is repeated as a block.
  const struct {
    const char* what;
    const char* text;
    TGridRect selection;
    std::vector<std::string> expected;   // the selection's cells in order
  } cases[] = {
      {"one value fills", "7", {1, 1, 1, 5}, {"7", "7", "7", "7", "7"}},
      {"integers continue", "1\r\n3", {1, 1, 1, 5}, {"1", "3", "5", "7", "9"}},
      {"integers across a row", "10\t8", {1, 1, 4, 1}, {"10", "8", "6", "4"}},
      {"decimals with FloatFormat", "1.5\r\n2", {1, 1, 1, 5}, {"1.5", "2", "2.5", "3", "3.5"}},
      {"month and day differ: the plain difference",
       "31/01/2015\r\n28/02/2015",
       {1, 1, 1, 4},
       {"31/01/2015", "28/02/2015", "28/03/2015", "25/04/2015"}},
      {"only the month differs: one month each",
       "15/01/2015\r\n15/02/2015",
       {1, 1, 1, 4},
       {"15/01/2015", "15/02/2015", "15/03/2015", "15/04/2015"}},
      {"a block repeats", "a\r\nb\r\n", {1, 1, 1, 5}, {"a", "b", "a", "b", "a"}},
      {"a block without a final line break repeats whole", "a\r\nb", {1, 1, 1, 5}, {"a", "b", "a", "b", "a"}},
      {"a spreadsheet's one cell fills", "7\r\n", {1, 1, 1, 3}, {"7", "7", "7"}},
      {"a block that fills the selection stays as pasted", "1\t5\t2", {1, 1, 3, 1}, {"1", "5", "2"}},
      {"a series past 2,147,483,647",
       "2147483646\r\n2147483647",
       {1, 1, 1, 4},
       {"2147483646", "2147483647", "2147483648", "2147483649"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TClipGrid* grid = EditGrid(6, 7);
    // With %g a computed 3 is written as "3" and 3.5 as "3.5", with no trailing zeros, which is
    // what the decimal case expects.
    grid->SetFloatFormat("%g");
    grid->Navigation()->SetAllowSmartClipboard(true);
    grid->Navigation()->SetAllowClipboardRowGrow(false);
    grid->SetSelection(c.selection);
    PutText(c.text);
    grid->PasteFromClipboard();
    std::vector<std::string> cells;
    // Reads down each column in turn. The selections are all one column wide or one row high, so
    // this matches the order of the expected lists.
    for (Integer col = c.selection.Left; col <= c.selection.Right; ++col)
      for (Integer row = c.selection.Top; row <= c.selection.Bottom; ++row) cells.push_back(grid->GetCellText(col, row));
    EXPECT_EQ(cells, c.expected);
  }
}

TEST_F(ClipboardTest, RefusedCellsKeepTheirTextInEverySmartFill) {
  // The two texts take different ways through the fill: a single value that is repeated, and a
  // pair that is continued as a series.
  for (const char* text : {"7", "1\r\n3"}) {
    SCOPED_TRACE(text);
    TClipGrid* grid = EditGrid(3, 6);
    grid->Navigation()->SetAllowSmartClipboard(true);
    std::vector<Integer> asked;
    grid->OnClipboardBeforePasteCell = [&](TObject*, Integer, Integer ARow, std::string&, bool& Allow) {
      asked.push_back(ARow);
      // Row 4 is past the pasted text in both cases, so the refusal hits a cell that only the fill
      // would write.
      Allow = ARow != 4;
    };
    grid->SetCellText(1, 4, "kept");
    grid->SetSelection(TGridRect{1, 1, 1, 5});
    PutText(text);
    grid->PasteFromClipboard();
    EXPECT_EQ(grid->GetCellText(1, 4), "kept");
    // A refusal skips that one cell and does not end the fill: row 5 still gets a value.
    EXPECT_NE(grid->GetCellText(1, 5), "");
    // The event must come once for the refused cell, not a second time after it has said no.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 4), 1);
  }
}

// ---- The private format ----

class PrivateFormatTest : public ClipboardTest {
 protected:
  // Turns the private cell format on as well. The tests set it on source and target alike, since
  // one has to write the format and the other has to accept it.
  TClipGrid* FormatGrid(Integer Cols = 5, Integer Rows = 5) {
    TClipGrid* grid = EditGrid(Cols, Rows);
    grid->Navigation()->SetAllowFmtClipboard(true);
    return grid;
  }
};

// A cell's control stays with the cell: a pasted cell keeps the target's own control.
TEST_F(PrivateFormatTest, CellsTravelWithTheirPropertiesAndGraphics) {
  // Two separate controls, so the test can tell the target's own from one brought over with the
  // copied properties.
  TControl sourceControl(nullptr), targetControl(nullptr);
  TClipGrid* source = FormatGrid();
  TClipGrid* target = FormatGrid();
  source->SetCellText(1, 1, "text");
  source->SetCellColor(2, 1, clRed);
  source->GetCellProperties(2, 1)->SetFontSize(14);
  source->GetCellProperties(2, 1)->SetControl(&sourceControl);
  // Column 3, row 2 is where the source's column 2, row 1 will land, so the incoming properties
  // meet a cell that already has a control.
  target->GetCellProperties(3, 2)->SetControl(&targetControl);

  TCellGraphic* radio = source->CreateCellGraphic(1, 2);
  radio->SetCellType(ctRadio);
  // Marks the payload as belonging to the cell. With the flag off a bitmap counts as the
  // application's and is left behind, as AGraphicWhosePayloadTheApplicationOwnsTravelsWithoutIt
  // shows.
  radio->SetCellCreated(true);
  auto* choices = new TStringList;
  choices->Add("one");
  choices->Add("two");
  radio->SetCellBitmap(choices);

  TCellGraphic* images = source->CreateCellGraphic(2, 2);
  images->SetCellType(ctImages);
  auto* indexes = new TIntList(2, 2);
  indexes->SetCommaText("3,1,4");
  // CellCreated is not set for this list, yet it is expected to arrive with its values in order.
  images->SetCellBitmap(indexes);

  TCellGraphic* bitmapCell = source->CreateCellGraphic(3, 2);
  bitmapCell->SetCellType(ctBitmap);
  bitmapCell->SetCellCreated(true);
  auto* bitmap = new TBitmap;
  bitmap->SetSize(3, 2);
  // One coloured pixel lets the test check that the picture's content was carried over and not
  // just its size.
  bitmap->Canvas()->SetPixels(1, 1, clBlue);
  bitmapCell->SetCellBitmap(bitmap);

  TCellGraphic* check = source->CreateCellGraphic(3, 1);
  check->SetCellType(ctCheckBox);
  check->SetCellBoolean(true);

  source->SetSelection(TGridRect{1, 1, 3, 2});
  source->CopyToClipboard();
  // The copied range starts at column 1, row 1 and is pasted at column 2, row 2, so each cell
  // moves one right and one down: the radio cell from 1, 2 to 2, 3, the check box from 3, 1 to 4,
  // 2.
  target->SetSelection(TGridRect{2, 2, 2, 2});
  target->PasteFromClipboard();

  EXPECT_EQ(target->GetCellText(2, 2), "text");
  EXPECT_EQ(target->GetCellColor(3, 2), clRed);
  EXPECT_EQ(target->GetCellProperties(3, 2)->FontSize(), 14);
  // The pasted properties must name their new column. Carrying over the source's 2 would tie them
  // to the wrong cell.
  EXPECT_EQ(target->GetCellProperties(3, 2)->OwnerCol(), 3);
  EXPECT_EQ(target->GetCellControl(3, 2), &targetControl);
  EXPECT_EQ(source->GetCellControl(2, 1), &sourceControl);
  EXPECT_EQ(target->GetCellControl(4, 3), nullptr) << "a cell with properties but no control";
  EXPECT_TRUE(target->HasCellProperties(4, 3));
  EXPECT_EQ(target->GetCellControl(1, 1), nullptr) << "a cell without properties";
  // Asking for the control on the line before must not create properties for a cell that has none.
  EXPECT_FALSE(target->HasCellProperties(1, 1));
  ASSERT_NE(target->GetRadioChoices(2, 3), nullptr);
  EXPECT_EQ(target->GetRadioChoices(2, 3)->Text(), "one\r\ntwo\r\n");
  ASSERT_NE(target->GetCellImages(3, 3), nullptr);
  EXPECT_EQ(target->GetCellImages(3, 3)->GetCommaText(), "3,1,4");
  auto* copied = dynamic_cast<TBitmap*>(target->GetCellGraphic(4, 3)->CellBitmap());
  ASSERT_NE(copied, nullptr);
  // The target must hold a bitmap of its own. Sharing the source's object would leave two cells
  // depending on one payload.
  EXPECT_NE(copied, bitmap);
  EXPECT_EQ(copied->Width(), 3);
  EXPECT_EQ(copied->Canvas()->Pixels(1, 1), clBlue);
  bool state = false;
  EXPECT_TRUE(target->GetCheckBoxState(4, 2, state));
  EXPECT_TRUE(state);
}

TEST_F(PrivateFormatTest, PastedRangesReportTheirOriginAndSize) {
  TClipGrid* source = FormatGrid();
  TClipGrid* other = FormatGrid();
  Fill(source, {{"", "", ""}, {"", "a", "b"}, {"", "c", "d"}});
  source->SetSelection(TGridRect{1, 1, 2, 2});
  source->CopyToClipboard();

  // First a paste back into the grid the cells were copied from, then one into a different grid:
  // the reported origin is what sets the two apart.
  source->SetSelection(TGridRect{3, 3, 3, 3});
  source->PasteFromClipboard();
  other->SetSelection(TGridRect{1, 3, 1, 3});
  other->PasteFromClipboard();
  ASSERT_EQ(source->pasted.size(), 1u);
  EXPECT_EQ(source->pasted[0].origin, (TPoint{1, 1}));
  EXPECT_EQ(source->pasted[0].range, (TGridRect{3, 3, 4, 4}));
  EXPECT_TRUE(source->pasted[0].wasCopy);
  ASSERT_EQ(other->pasted.size(), 1u);
  // The cells came from another grid, so there is no origin to report here and both coordinates
  // are -1.
  EXPECT_EQ(other->pasted[0].origin, (TPoint{-1, -1}));
  EXPECT_EQ(other->GetCellText(2, 4), "d");
  // Two rows pasted at row 3 reach row 4, the last of five, so no row may be added.
  EXPECT_EQ(other->RowCount(), 5);
}

TEST_F(PrivateFormatTest, AnEmptyTopLeftCellKeepsThePastePlace) {
  TClipGrid* source = FormatGrid();
  TClipGrid* target = FormatGrid();
  source->SetCellText(2, 2, "x");   // the range's top-left (1, 1) stays empty
  source->SetSelection(TGridRect{1, 1, 2, 2});
  source->CopyToClipboard();
  target->SetSelection(TGridRect{2, 2, 2, 2});
  target->PasteFromClipboard();
  // "x" sits one right and one down from the range's corner, so it belongs at column 3, row 3.
  // Taking the first filled cell as the corner would put it at column 2, row 2.
  EXPECT_EQ(target->GetCellText(3, 3), "x");
  EXPECT_EQ(target->GetCellText(2, 2), "");
}

TEST_F(PrivateFormatTest, AGraphicWhosePayloadTheApplicationOwnsTravelsWithoutIt) {
  TClipGrid* source = FormatGrid();
  TClipGrid* target = FormatGrid();
  TBitmap appBitmap;
  TCellGraphic* graphic = source->CreateCellGraphic(1, 1);
  graphic->SetCellType(ctBitmap);
  graphic->SetCellBitmap(&appBitmap);   // CellCreated off: the application's
  source->SetCellText(2, 1, "after");
  source->SetSelection(TGridRect{1, 1, 2, 1});
  source->CopyToClipboard();
  target->SetSelection(TGridRect{1, 1, 1, 1});
  target->PasteFromClipboard();
  // The neighbouring cell still arrives, so leaving the payload out does not upset the reading of
  // the rest.
  EXPECT_EQ(target->GetCellText(2, 1), "after");
  // The target gets no graphic at all, not one without a picture or one pointing at the
  // application's bitmap.
  EXPECT_EQ(target->GetCellGraphic(1, 1), nullptr);
}

TEST_F(PrivateFormatTest, AWholeGridLandsCellForCellWithItsSizes) {
  TClipGrid* source = FormatGrid(3, 3);
  TClipGrid* target = FormatGrid(6, 6);
  Fill(source, {{"h0", "h1", "h2"}, {"r1", "a", "b"}, {"r2", "c", "last"}});
  source->SetColWidths(2, 90);
  source->SetRowHeights(1, 40);
  // Fixed row and column included, this covers the whole three by three grid, which makes the
  // paste replace the target's layout instead of filling cells from the selection.
  source->SetSelection(TGridRect{0, 0, 2, 2});
  source->CopyToClipboard();
  // Column 5, row 5 lies outside the size the target is about to take on.
  target->SetCellText(5, 5, "gone");
  // The paste does not start here: "h0" is expected at column 0, row 0, and the target shrinks
  // from six by six to three by three.
  target->SetSelection(TGridRect{1, 1, 1, 1});
  target->PasteFromClipboard();
  EXPECT_EQ(target->ColCount(), 3);
  EXPECT_EQ(target->RowCount(), 3);
  EXPECT_EQ(target->GetCellText(0, 0), "h0");
  EXPECT_EQ(target->GetCellText(2, 2), "last");
  EXPECT_EQ(target->ColWidths(2), 90);
  EXPECT_EQ(target->RowHeights(1), 40);
}

TEST_F(PrivateFormatTest, SizeListsSetOnlyTheSizesTheyHold) {
  // An entry that is no number or is negative changes nothing but still takes up its place: in
  // "x,9" the 9 goes to column 1. Columns the list does not reach keep their width.
  const struct {
    const char* widths;
    Integer first, second;   // widths of columns 0 and 1 afterwards (-1: unchanged)
  } cases[] = {{"7", 7, -1}, {"x,9", -1, 9}, {"5,-3", 5, -1}, {"", -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.widths);
    TMemoryStream stream;
    // The header is built by hand and written alone, with no cell records after it, so any change
    // in the target comes from the header.
    TGridPropIO header(nullptr);
    header.ColCount = 2;
    header.RowCount = 3;
    header.ColWidths = c.widths;
    header.FullGrid = true;
    stream.WriteComponent(&header);
    stream.SetPosition(0);
    TClipGrid* target = FormatGrid(2, 2);
    // Serves as the unchanged width for both columns, as they start out equal.
    const Integer before = target->ColWidths(1);
    target->ReadCellRangeComponents(TPoint{0, 0}, &stream);
    EXPECT_EQ(target->ColWidths(0), c.first < 0 ? before : c.first);
    EXPECT_EQ(target->ColWidths(1), c.second < 0 ? before : c.second);
    // The header's row count is applied in each case, whatever the width list holds: the target
    // goes from two rows to three.
    EXPECT_EQ(target->RowCount(), 3);
  }
}

TEST_F(PrivateFormatTest, RowsPast65535KeepTheirPlace) {
  TClipGrid* source = FormatGrid(3, 70000);
  TClipGrid* target = FormatGrid(3, 70000);
  // Row 65536 is the first that does not fit in 16 bits.
  source->SetCellText(1, 65536, "wrapped before");
  source->SetCellText(1, 65537, "next");
  source->SetSelection(TGridRect{1, 65536, 1, 65537});
  source->CopyToClipboard();
  target->SetSelection(TGridRect{1, 69000, 1, 69000});
  target->PasteFromClipboard();
  EXPECT_EQ(target->GetCellText(1, 69000), "wrapped before");
  EXPECT_EQ(target->GetCellText(1, 69001), "next");
  // Held in 16 bits, 65537 would become 1, so a text turning up here would mean a row number had
  // been cut short.
  EXPECT_EQ(target->GetCellText(1, 1), "");
}

TEST_F(PrivateFormatTest, HostileStreamsRaiseTheStreamErrorBeforeAnythingChanges) {
  TClipGrid* source = FormatGrid(3, 3);
  Fill(source, {{"", "", ""}, {"", "a", "b"}});
  const std::string valid = Stream(source, TGridRect{1, 1, 2, 1});
  // A header with chosen counts and size lists, then the valid stream's cell records.
  auto withHeader = [&](Integer Cols, Integer Rows) {
    TMemoryStream stream;
    TGridPropIO header(nullptr);
    header.ColCount = Cols;
    header.RowCount = Rows;
    stream.WriteComponent(&header);
    TMemoryStream original;
    original.WriteBuffer(valid.data(), static_cast<Integer>(valid.size()));
    original.SetPosition(0);
    TGridPropIO skipped(nullptr);
    // Reading the old header moves the position to just behind it, which is how its length is
    // found; the copy below then takes what remains, the records.
    original.ReadComponent(&skipped);
    stream.CopyFrom(&original, original.Size() - original.Position());
    return std::string(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
  };
  // The truncated case loses its last 7 bytes and so breaks off after a sound start. The last case
  // has the signature of a component stream but names another class; its explicit length keeps the
  // zero bytes in the string.
  const struct {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"truncated", valid.substr(0, valid.size() - 7), "EReadError"},
      {"count 0", withHeader(0, 1), "EReadError"},
      {"count -1", withHeader(2, -1), "EReadError"},
      {"count 2,147,483,647", withHeader(2147483647, 1), "EReadError"},
      {"not the format", std::string("TPF0\x05TFoo\x00\x00\x00", 13), "EReadError"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TClipGrid* target = FormatGrid(4, 4);
    target->SetCellText(3, 3, "kept");
    // With nothing but the private format on the clipboard, the paste cannot turn to text when the
    // stream is refused.
    PutBytes(GridCellsClipboardFormat(), c.bytes);
    // Stays empty if nothing is thrown, which then fails the comparison with the expected class.
    std::string error;
    try {
      target->PasteClipboardAt(1, 1);
    } catch (const Exception& e) {
      error = e.ClassName();
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(target->GetCellText(3, 3), "kept");
    // A count of 2,147,483,647 must be refused before the grid is resized to it, so the old column
    // count has to be intact.
    EXPECT_EQ(target->ColCount(), 4);
  }
}

TEST_F(PrivateFormatTest, RecordsOutsideTheGridAreSkipped) {
  TClipGrid* source = FormatGrid(4, 4);
  Fill(source, {{"", "", "", ""}, {"", "a", "b", "c"}});
  // Gives the cell that will not fit properties besides its text, so both have to be passed over.
  source->GetCellProperties(3, 1)->SetFontSize(9);
  const std::string bytes = Stream(source, TGridRect{1, 1, 3, 1});
  TClipGrid* target = FormatGrid(3, 3);
  // Three columns pasted at column 1 need column 3, which a three-column grid lacks. Reading the
  // stream directly adds no column and raises no error; "c" is dropped.
  EXPECT_EQ(ReadStream(target, TPoint{1, 1}, bytes), "");
  EXPECT_EQ(target->GetCellText(1, 1), "a");
  EXPECT_EQ(target->GetCellText(2, 1), "b");
  EXPECT_EQ(target->ColCount(), 3);
}

TEST_F(PrivateFormatTest, MutatedStreamsEndInTheStreamErrorOrACleanPaste) {
  TClipGrid* source = FormatGrid(4, 4);
  Fill(source, {{"", "", "", ""}, {"", "a", "b", "c"}, {"", "d", "", "f"}});
  source->SetCellColor(2, 2, clGreen);
  TCellGraphic* radio = source->CreateCellGraphic(3, 2);
  radio->SetCellType(ctRadio);
  radio->SetCellCreated(true);
  auto* choices = new TStringList;
  choices->Add("x");
  radio->SetCellBitmap(choices);
  const std::string valid = Stream(source, TGridRect{0, 0, 3, 3});

  // A fixed seed with a generator whose sequence the standard defines gives the same mutations on
  // each run, so a failing round number can be reproduced. The plain remainder is used below
  // because the library's distributions may differ between implementations.
  std::mt19937 random(20260101);
  Integer errors = 0, clean = 0;
  for (int round = 0; round < 300; ++round) {
    std::string bytes = valid;
    // One to four bytes are overwritten at random places. A new value can equal the old one, so
    // some rounds may leave the stream as it was.
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
    TClipGrid* target = FormatGrid(4, 4);
    const std::string error = ReadStream(target, TPoint{0, 0}, bytes);
    if (error.empty()) ++clean;
    else {
      // No other error class is accepted, and the round number in the message identifies the
      // mutation.
      ASSERT_EQ(error, "EReadError") << round;
      ++errors;
    }
    // Frees the round's grid at once, so 300 of them are not alive together.
    delete target;
  }
  // Both outcomes have to occur. If all rounds ended the same way, the loop would have exercised
  // just one of the two paths.
  EXPECT_GT(errors, 0);
  EXPECT_GT(clean, 0);
}

}  // namespace
}  // namespace gridtest
