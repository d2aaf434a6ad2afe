// The grid text stream byte for byte: what a grid writes, what a reader takes back, where it stops
// (a foreign line, with the stream left at that line's start), line breaks inside cells, and lines
// that name cells outside the grid.
#include <gtest/gtest.h>

#include <functional>

#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/data/grid_filter.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/core/runtime/exceptions.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

class TextStreamTest : public StringGridTest {
 protected:
  static std::string Written(TTestStringGrid* Grid) {
    TMemoryStream stream;
    Grid->WriteGridText(&stream);
    return std::string(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
  }
  // A stream holding Bytes, at position 0.
  static std::unique_ptr<TMemoryStream> Stream(const std::string& Bytes) {
    auto stream = std::make_unique<TMemoryStream>();
    stream->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
    stream->SetPosition(0);
    return stream;
  }
};

TEST_F(TextStreamTest, AThreeByTwoGridWithOneCell) {
  TTestStringGrid* grid = NewGrid();
  grid->SetColCount(3);
  grid->SetRowCount(2);
  grid->SetCellText(1, 0, "x");
  EXPECT_EQ(Written(grid), "3,2\r\ncw 0,64\r\ncw 1,64\r\ncw 2,64\r\n1,0,x\r\n");
  EXPECT_EQ(grid->log, (std::vector<std::string>{"save 0,-1", "save 1,0", "save 1,1", "save 2,-1"}));
}

TEST_F(TextStreamTest, CellTextsWithCommasAndLineBreaks) {
  TTestStringGrid* grid = NewGrid();
  grid->SetColCount(2);
  grid->SetRowCount(1);
  grid->SetColWidths(1, 90);
  grid->SetCellText(0, 0, "1,2");
  grid->SetCellText(1, 0, "a\r\nb\tc");
  // A text with a tab of its own beside its break takes the escaped form.
  EXPECT_EQ(Written(grid), "2,1\r\ncw 0,64\r\ncw 1,90\r\n0,0,1,2\r\n1,0,\b\x1B" "a\t\bb\x1B\tc\r\n");
  for (const bool multi : {true, false}) {
    TTestStringGrid* reader = NewGrid();
    reader->SetMultilinecells(multi);
    auto stream = Stream(Written(grid));
    reader->ReadGridText(stream.get());
    EXPECT_EQ(reader->ColCount(), 2);
    EXPECT_EQ(reader->RowCount(), 1);
    EXPECT_EQ(reader->ColWidths(1), 90);
    EXPECT_EQ(reader->GetCellText(0, 0), "1,2");
    EXPECT_EQ(reader->GetCellText(1, 0), multi ? "a\r\nb\tc" : "a");
  }
}

// Assign copies every text whole, whatever either grid's Multilinecells: breaks, lone CRs, tabs
// and backspaces of the cell's own, commas, and texts that look like the stream's own lines.
TEST_F(TextStreamTest, AssignCopiesAwkwardTextsWhole) {
  const std::vector<std::string> texts = {"a\r\nb",  "a\rb",       "a\tb\r\nc", "a\bb",   "\b\x1B" "x\r",
                                          "t\tonly", "1,2,\r\n3", "cw 0,64",    "x\ny\t", "\r\n\r\n"};
  for (const bool multi : {false, true}) {
    SCOPED_TRACE(multi ? "Multilinecells on" : "Multilinecells off");
    TTestStringGrid* source = NewGrid();
    source->SetMultilinecells(multi);
    source->SetColCount(4);
    source->SetRowCount(5);
    for (size_t i = 0; i < texts.size(); ++i)
      source->SetCellText(static_cast<Integer>(1 + i % 3), static_cast<Integer>(1 + i / 3), texts[i]);
    TTestStringGrid* copy = NewGrid();
    copy->Assign(source);
    for (size_t i = 0; i < texts.size(); ++i)
      EXPECT_EQ(copy->GetCellText(static_cast<Integer>(1 + i % 3), static_cast<Integer>(1 + i / 3)), texts[i]) << i;
  }
}

// Rows a program hid and rows a filter hides are rows of the grid: the stream writes each in its
// real place as an ordinary row (an empty check box there as its state's text), a reader takes
// them back as shown rows, and Assign copies them so, while the source keeps them hidden.
TEST_F(TextStreamTest, HiddenAndFilteredRowsAreWrittenAndCopiedAsRows) {
  const std::vector<std::string> departments{"dept", "sales", "it", "sales", "hr", "it", "sales"};
  for (const bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "filter showing one department" : "HideRows");
    TTestStringGrid* source = NewGrid();
    source->SetColCount(3);
    source->SetRowCount(7);
    for (Integer row = 0; row < 7; ++row) {
      source->SetCellText(1, row, departments[static_cast<size_t>(row)]);
      source->SetCellText(2, row, "r" + std::to_string(row));
    }
    TCellGraphic* check = source->CreateCellGraphic(2, 5);
    check->SetCellType(ctCheckBox);
    check->SetCellBoolean(true);
    source->SetCellText(2, 5, "");
    if (filtered) {
      TFilterData* item = source->Filter()->Add();
      item->SetColumn(1);
      item->SetCondition("sales");
      source->SetFilterActive(true);
    } else {
      source->HideRows(2, 2);
      source->HideRows(5, 5);
    }
    const Integer shown = source->RowCount();
    const std::string written = Written(source);
    EXPECT_TRUE(written.starts_with("3,7\r\n")) << written;
    EXPECT_NE(written.find("\r\n2,5,Y\r\n"), std::string::npos) << written;
    TTestStringGrid* reader = NewGrid();
    auto stream = Stream(written);
    reader->ReadGridText(stream.get());
    TTestStringGrid* copy = NewGrid();
    copy->Assign(source);
    for (TTestStringGrid* grid : {reader, copy}) {
      EXPECT_EQ(grid->RowCount(), 7);
      EXPECT_EQ(Column(grid, 1, 0, 6), departments);
      EXPECT_EQ(grid->GetCellText(2, 2), "r2");
      EXPECT_EQ(grid->NumHiddenRows(), 0);
    }
    EXPECT_EQ(source->RowCount(), shown);
    EXPECT_EQ(source->NumHiddenRows(), 7 - shown);
  }
}

// Assign, and a reader of what a grid wrote, make the target the source's equal whatever it held
// before: last month's amounts where this month's cells are blank, rows it hid, its filter, its
// merged cells, the order it was sorted from; Assign copies the whole grid, fixed cells included,
// whatever either grid's IncludeFixedCells says (a stream read places its cells in the reader's
// own save range), with the source's header rows also while its filter hides every data row.  The
// copy's undo of sorts puts back the order the source had before its sorts (Assign) or leaves the
// rows as read (a stream carries no order).
TEST_F(TextStreamTest, TheCopyEqualsTheSourceWhateverTheTargetHeld) {
  const auto oldMonth = [](TProStringGrid* g) {
    g->SetColCount(4);
    g->SetRowCount(9);
    for (Integer row = 0; row < 9; ++row)
      for (Integer col = 0; col < 4; ++col) g->SetCellText(col, row, "old " + std::to_string(row));
  };
  const auto sortDescending = [](TProStringGrid* g) { SortDescending(g, 1); };
  const struct {
    const char* what;
    std::function<void(TProStringGrid*)> prepare;   // the target before the copy
    bool sourceFixed = true, targetFixed = true;    // IncludeFixedCells
    std::function<void(TProStringGrid*)> prepareSource = nullptr;
  } cases[] = {
      {"last month's texts where this month's cells are blank", oldMonth},
      {"rows the target hid",
       [&](TProStringGrid* g) {
         oldMonth(g);
         g->HideRows(2, 4);
       }},
      {"the target's filter",
       [&](TProStringGrid* g) {
         oldMonth(g);
         TFilterData* item = g->Filter()->Add();
         item->SetColumn(1);
         item->SetCondition("old 3");
         g->SetFilterActive(true);
       }},
      {"the target's merged cells",
       [&](TProStringGrid* g) {
         oldMonth(g);
         g->MergeCells(1, 1, 2, 3);
       }},
      {"the order the target was sorted from, as many rows",
       [&](TProStringGrid* g) {
         Fill(g, {{"", "h"}, {"", "c"}, {"", "a"}, {"", "b"}});
         sortDescending(g);
       }},
      {"a source without its fixed cells", oldMonth, false, true},
      {"a target without its fixed cells", oldMonth, true, false},
      {"neither with its fixed cells", oldMonth, false, false},
      {"a source whose filter hides every data row", oldMonth, true, true,
       [](TProStringGrid* g) {
         TFilterData* item = g->Filter()->Add();
         item->SetColumn(1);
         item->SetCondition("nobody");
         g->SetFilterActive(true);
       }},
      {"a sorted source", oldMonth, true, true, sortDescending},
  };
  for (const auto& c : cases) {
    for (const bool assign : {true, false}) {
      if (!assign && c.sourceFixed != c.targetFixed) continue;   // the stream's range is the writer's
      SCOPED_TRACE(std::string(c.what) + (assign ? ", Assign" : ", the text stream"));
      TTestStringGrid* source = NewGrid();
      source->SetIncludeFixedCells(c.sourceFixed);
      Fill(source, {{"", "Name", "Amount"}, {"1", "Somchai", ""}, {"2", "", "9,500.00"}, {"3", "Malee", "(42.00)"}});
      if (c.prepareSource) c.prepareSource(source);
      TTestStringGrid* target = NewGrid();
      c.prepare(target);
      target->SetIncludeFixedCells(c.targetFixed);
      if (assign) {
        target->Assign(source);
      } else {
        auto stream = Stream(Written(source));
        target->ReadGridText(stream.get());
      }
      source->SetFilterActive(false);   // compared with every row shown
      ASSERT_EQ(target->RowCount(), source->RowCount());
      ASSERT_EQ(target->ColCount(), source->ColCount());
      if (assign) {
        EXPECT_EQ(target->FixedRows(), 1);
        EXPECT_EQ(target->FixedCols(), 1);
      }
      EXPECT_EQ(target->NumHiddenRows(), 0);
      EXPECT_FALSE(target->FilterActive());
      // A stream read without fixed cells leaves the reader's header as it was.
      const Integer first = assign || c.targetFixed ? 0 : 1;
      if (first == 1) {
        EXPECT_EQ(target->GetCellText(1, 0), "old 0");
      }
      for (Integer row = first; row < source->RowCount(); ++row) {
        for (Integer col = first; col < source->ColCount(); ++col) {
          EXPECT_EQ(target->GetCellText(col, row), source->GetCellText(col, row)) << col << "," << row;
          EXPECT_FALSE(target->IsMergedCell(col, row)) << col << "," << row;
        }
      }
      const std::vector<std::string> unsorted{"", "9,500.00", "(42.00)"}, asWritten = Column(source, 2, 1, 3);
      target->RestoreUnsortedOrder();
      EXPECT_EQ(Column(target, 2, 1, 3), assign ? unsorted : asWritten);
    }
  }
}

TEST_F(TextStreamTest, ReadingStopsBeforeAForeignLineAndLeavesTheStreamAtItsStart) {
  const std::string bytes = "2,2\r\n0,0,a\r\nEND\r\n1,1,b\r\n";
  auto stream = Stream(bytes);
  TTestStringGrid* grid = NewGrid();
  grid->SetCellText(1, 1, "last month's");   // the header empties it; the line after END is not read
  std::vector<std::string> loaded;
  grid->OnLoadCell = [&](TObject*, Integer col, Integer row, std::string& value) {
    loaded.push_back(std::to_string(col) + "," + std::to_string(row) + "," + value);
  };
  grid->ReadGridText(stream.get());
  EXPECT_EQ(loaded, (std::vector<std::string>{"0,0,a"}));
  EXPECT_EQ(grid->GetCellText(1, 1), "");
  EXPECT_EQ(stream->Position(), static_cast<Int64>(bytes.find("END")));
  EXPECT_EQ(grid->ColCount(), 2);
  EXPECT_EQ(grid->RowCount(), 2);
}

TEST_F(TextStreamTest, ReaderCases) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> cells;   // (0,0), (1,0), (0,1), (1,1)
    bool convertError;
  } cases[] = {
      {"an empty header sets nothing", "\r\n1,1,b\r\n", {"", "", "", "b"}, false},
      {"a line starting with a comma stops", "2,2\r\n,0,a\r\n0,0,x\r\n", {"", "", "", ""}, false},
      {"a line without a second comma stops", "2,2\r\n0,a\r\n0,0,x\r\n", {"", "", "", ""}, false},
      {"only CR ends a line; the byte after it is skipped", "2,2\r\n0,0,a\nb\rX1,1,c", {"a\nb", "", "", "c"}, false},
      {"cells outside the grid are skipped",
       "2,2\r\n5,0,far\r\n0,9,low\r\n-1,0,neg\r\n1,0,in\r\n",
       {"", "in", "", ""},
       false},
      {"a width outside the grid is skipped", "2,2\r\ncw 7,30\r\n0,0,a\r\n", {"a", "", "", ""}, false},
      {"a position that is no number", "2,2\r\n0,0,a\r\nx,1,b\r\n", {"a", "", "", ""}, true},
      {"a header that is no number", "two,2\r\n", {"", "", "", ""}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestStringGrid* grid = NewGrid();
    grid->SetColCount(2);
    grid->SetRowCount(2);
    auto stream = Stream(c.bytes);
    if (c.convertError) {
      EXPECT_THROW(grid->ReadGridText(stream.get()), EConvertError);
    } else {
      grid->ReadGridText(stream.get());
    }
    EXPECT_EQ(Column(grid, 0, 0, 1), (std::vector<std::string>{c.cells[0], c.cells[2]}));
    EXPECT_EQ(Column(grid, 1, 0, 1), (std::vector<std::string>{c.cells[1], c.cells[3]}));
  }
}

}   // namespace
}   // namespace gridtest
