// The string grid's sorts and filter at two sizes four times apart: ROWS data rows (argument 1,
// default 25,000) and four times as many, 5 columns, ROUNDS rounds each (argument 2, default 3).
//   - "sort by keys": SortByColumn on a column whose numbers (ssNumeric) rise to the middle row and
//     fall again, without display hooks (each row's key read once, an index sorted);
//   - "sort by rows": the same with an OnGetDisplText hook that changes nothing (the rows
//     themselves swapped, the cells compared anew at every step);
//   - "filter on": FilterActive switched on with every other data row failing its condition;
//   - "filter off": FilterActive switched off again (every hidden row back).
// Before each round the grid is filled again and the allocator's free lists consolidated (neither
// timed).  The program prints the median processor
// time (this thread) and wall time of each, with the lowest and highest round, and the ratio of the
// larger size's median to the smaller's: 4.0 for a cost linear in the rows, about 4.4 for n log n
// at these sizes, 16 for the square.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "grid/string_grid/data/grid_filter.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/sort_settings.h"

namespace {

constexpr Integer kCols = 5;
constexpr Integer kKeyCol = 2;
constexpr Integer kFilterCol = 1;

// Every data row: its number in column 0, "keep" or "drop" by turns in column 1, the organ-pipe
// key in column 2, filler after it.
void Fill(TProStringGrid& Grid, Integer Rows) {
  Grid.SetColCount(kCols);
  Grid.SetRowCount(Rows + 1);
  for (Integer row = 1; row <= Rows; ++row) {
    Grid.SetRawCellText(0, row, std::to_string(row));
    Grid.SetRawCellText(kFilterCol, row, row % 2 == 0 ? "keep" : "drop");
    Grid.SetRawCellText(kKeyCol, row, std::to_string(std::min(row, Rows + 1 - row)) + ".50");
    for (Integer col = kKeyCol + 1; col < kCols; ++col) Grid.SetRawCellText(col, row, "c" + std::to_string(col));
  }
}

// One case at one size: Prepare (not timed) then Run, Rounds times, each on a grid of its own.
TimeSeries Measure(Integer Rows, int Rounds, const std::function<void(TProStringGrid&)>& Prepare,
               const std::function<void(TProStringGrid&)>& Run) {
  TimeSeries s;
  for (int round = 0; round < Rounds; ++round) {
    TProStringGrid grid(nullptr);
    Fill(grid, Rows);
    Prepare(grid);
    // The allocator's free lists, long after the previous round's grid went, are put in order now,
    // so that no timed step pays for it at its first allocations.
    malloc_trim(0);
    const double cpu = ThreadCpuSeconds(), wall = NowSeconds();
    Run(grid);
    s.cpu.push_back(ThreadCpuSeconds() - cpu);
    s.wall.push_back(SecondsSince(wall));
  }
  return s;
}

void Report(const char* Name, Integer Rows, int Rounds, const std::function<void(TProStringGrid&)>& Prepare,
            const std::function<void(TProStringGrid&)>& Run) {
  PrintFourTimesRows(Name, Rows, Measure(Rows, Rounds, Prepare, Run), Measure(Rows * 4, Rounds, Prepare, Run));
}

void SortSetUp(TProStringGrid& Grid) {
  Grid.SortSettings()->SetColumn(kKeyCol);
  Grid.SortSettings()->SetAutoFormat(false);
  Grid.OnGetFormat = [](TObject*, Integer, TSortStyle& Style, std::string&, std::string&) { Style = ssNumeric; };
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "organ_pipe_sort_filter [ROWS [ROUNDS]]";
  const int rows = PositiveArgument(argc, argv, 1, 25000, usage);
  const int rounds = PositiveArgument(argc, argv, 2, 3, usage);
  std::printf("load %s\n", LoadAverage().c_str());
  const auto sort = [](TProStringGrid& Grid) { Grid.SortByColumn(); };
  Report("sort by keys", rows, rounds, SortSetUp, sort);
  Report("sort by rows", rows, rounds,
         [](TProStringGrid& Grid) {
           SortSetUp(Grid);
           Grid.OnGetDisplText = [](TObject*, Integer, Integer, std::string&) {};
         },
         sort);
  Report("filter on", rows, rounds,
         [](TProStringGrid& Grid) {
           TFilterData* item = Grid.Filter()->Add();
           item->SetColumn(kFilterCol);
           item->SetCondition("keep");
         },
         [](TProStringGrid& Grid) { Grid.SetFilterActive(true); });
  Report("filter off", rows, rounds,
         [](TProStringGrid& Grid) {
           TFilterData* item = Grid.Filter()->Add();
           item->SetColumn(kFilterCol);
           item->SetCondition("keep");
           Grid.SetFilterActive(true);
         },
         [](TProStringGrid& Grid) { Grid.SetFilterActive(false); });
  std::printf("load %s\n", LoadAverage().c_str());
  return 0;
}
