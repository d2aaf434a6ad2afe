// Hiding and showing rows of the string grid, 5 columns:
//   - "filter switches": one grid of SWITCH_ROWS data rows (argument 1, default 100,000), every
//     other one failing the filter's condition, whose FilterActive goes on and off SWITCHES times
//     (argument 2, default 100).  The heap in use (the C library's count of the bytes handed out,
//     mmapped blocks included) is printed after the fill and after every tenth switch on and off,
//     with the processor time of each ten, so memory the switches keep shows as a rise;
//   - "HideRows": HideRows over the whole data range of a fresh grid at HIDE_ROWS rows (argument 3,
//     default 25,000) and four times as many, ROUNDS rounds each (argument 4, default 5), the
//     processor time (this thread) and wall time as median [lowest-highest], and the ratio of the
//     larger size's median to the smaller's: 4 for a cost linear in the rows, 16 for the square.
// Each grid stands on a form of the headless display that is never shown (a grid without a parent
// window cannot make its own).  Before each timed step the allocator's free lists are consolidated
// (malloc_trim, not timed).
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "grid/string_grid/data/grid_filter.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"

namespace {

constexpr Integer kCols = 5;
constexpr Integer kFilterCol = 1;

// A form holding a grid whose data rows hold their number in column 0, "keep" or "drop" by turns
// in column 1, an amount and filler after it (texts longer than a string keeps in itself, so each
// costs a heap block); freeing the form frees the grid.
struct FilledGrid {
  explicit FilledGrid(Integer Rows) : form(NewObject<TForm>(Application, TCustomForm::CreateNewTag{})) {
    grid = new TProStringGrid(form.get());
    grid->SetParent(form.get());
    grid->SetColCount(kCols);
    grid->SetRowCount(Rows + 1);
    for (Integer row = 1; row <= Rows; ++row) {
      grid->SetRawCellText(0, row, std::to_string(row));
      grid->SetRawCellText(kFilterCol, row, row % 2 == 0 ? "keep" : "drop");
      grid->SetRawCellText(2, row, std::to_string(row * 7) + ".50");
      for (Integer col = 3; col < kCols; ++col) grid->SetRawCellText(col, row, "employee name " + std::to_string(row));
    }
  }
  std::unique_ptr<TForm, TObjectDeleter> form;
  TProStringGrid* grid;
};

double HeapMiB() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void FilterSwitches(Integer Rows, int Switches) {
  FilledGrid filled(Rows);
  TProStringGrid& grid = *filled.grid;
  TFilterData* item = grid.Filter()->Add();
  item->SetColumn(kFilterCol);
  item->SetCondition("keep");
  malloc_trim(0);
  std::printf("filter switches at %d rows: heap %.1f MiB after the fill\n", Rows, HeapMiB());
  double cpu = ThreadCpuSeconds();
  for (int i = 1; i <= Switches; ++i) {
    grid.SetFilterActive(true);
    grid.SetFilterActive(false);
    if (i % 10 != 0 && i != Switches) continue;
    const double spent = ThreadCpuSeconds() - cpu;
    malloc_trim(0);
    std::printf("  after %3d switches: heap %.1f MiB, cpu %.3f s\n", i, HeapMiB(), spent);
    cpu = ThreadCpuSeconds();
  }
}

TimeSeries HideAll(Integer Rows, int Rounds) {
  TimeSeries s;
  for (int round = 0; round < Rounds; ++round) {
    FilledGrid filled(Rows);
    malloc_trim(0);
    const double cpu = ThreadCpuSeconds(), wall = NowSeconds();
    filled.grid->HideRows(1, Rows);
    s.cpu.push_back(ThreadCpuSeconds() - cpu);
    s.wall.push_back(SecondsSince(wall));
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "hidden_rows_memory [SWITCH_ROWS [SWITCHES [HIDE_ROWS [ROUNDS]]]]";
  const int switchRows = PositiveArgument(argc, argv, 1, 100000, usage);
  const int switches = PositiveArgument(argc, argv, 2, 100, usage);
  const int hideRows = PositiveArgument(argc, argv, 3, 25000, usage);
  const int rounds = PositiveArgument(argc, argv, 4, 5, usage);
  InitializeUnits({FormsUnit});
  std::printf("load %s\n", LoadAverage().c_str());
  FilterSwitches(switchRows, switches);
  PrintFourTimesRows("HideRows", hideRows, HideAll(hideRows, rounds), HideAll(hideRows * 4, rounds));
  std::printf("load %s\n", LoadAverage().c_str());
  return 0;
}
