// Filling and clearing a string grid that has a window: ROWS rows x 5 columns (argument 1,
// default 25,000) and then four times as many, on a shown 800 x 600 form of the headless display.
// Each size writes every normal cell once (SetCellText, a short text) and then clears the grid
// (Clear); the program prints seconds of processor time (this thread) and wall time for both, and
// the ratio of the larger size to the smaller (4 when the cost grows linearly with the rows).  Two
// builds are compared by running them alternately (bench/grid/before_after.sh).
#include <cstdio>
#include <string>

#include "bench/support/bench_figures.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"

namespace {

constexpr Integer kCols = 5;

struct Times {
  double fillCpu, fillWall, clearCpu, clearWall;
};

Times FillAndClear(Integer Rows) {
  auto* form = NewObject<TForm>(Application, TCustomForm::CreateNewTag{});
  form->SetClientWidth(800);
  form->SetClientHeight(600);
  auto* grid = new TProStringGrid(form);
  grid->SetParent(form);
  grid->SetAlign(alClient);
  grid->SetColCount(kCols);
  grid->SetRowCount(Rows + 1);
  form->Show();
  Times t{};
  double cpu = ThreadCpuSeconds(), wall = NowSeconds();
  for (Integer row = 1; row <= Rows; ++row)
    for (Integer col = 1; col < kCols; ++col) grid->SetCellText(col, row, "r" + std::to_string(row));
  t.fillCpu = ThreadCpuSeconds() - cpu;
  t.fillWall = SecondsSince(wall);
  cpu = ThreadCpuSeconds();
  wall = NowSeconds();
  grid->Clear();
  t.clearCpu = ThreadCpuSeconds() - cpu;
  t.clearWall = SecondsSince(wall);
  delete form;
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = PositiveArgument(argc, argv, 1, 25000, "shown_grid_fill [ROWS]");
  InitializeUnits({FormsUnit});
  std::printf("load %s\n", LoadAverage().c_str());
  const Times small = FillAndClear(rows);
  const Times large = FillAndClear(rows * 4);
  std::printf("fill  %7d rows: %8.3f s cpu %8.3f s wall | %7d rows: %8.3f s cpu %8.3f s wall | x%.1f\n", rows,
              small.fillCpu, small.fillWall, rows * 4, large.fillCpu, large.fillWall, large.fillCpu / small.fillCpu);
  std::printf("clear %7d rows: %8.3f s cpu %8.3f s wall | %7d rows: %8.3f s cpu %8.3f s wall | x%.1f\n", rows,
              small.clearCpu, small.clearWall, rows * 4, large.clearCpu, large.clearWall,
              large.clearCpu / small.clearCpu);
  return 0;
}
