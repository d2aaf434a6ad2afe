// Items added one at a time to a shown toolbar docked along the top of an 800 x 600 form on the
// headless display: COUNT items (argument 1, default 250) and then four times as many, each on a
// fresh bar, so that most of them hide behind the chevron: first every Add laying the bar out again,
// then the same adds inside one BeginUpdate / EndUpdate (one layout at the end).  The program
// prints seconds of processor time (this thread) and wall time for both counts and the ratio of
// the larger to the smaller.  Two builds are compared by running them alternately
// (bench/grid/before_after.sh).
#include <cstdio>
#include <string>

#include "bench/support/bench_figures.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "toolbar/docking/rp_tb_dock.h"
#include "toolbar/docking/rp_tb_toolbar.h"
#include "toolbar/items/rp_tb_item.h"

namespace {

struct Times {
  double cpu, wall;
};

Times AddItems(int Count, bool Batch) {
  auto* form = NewObject<TForm>(Application, TCustomForm::CreateNewTag{});
  form->SetClientWidth(800);
  form->SetClientHeight(600);
  auto* dock = new TrpTBDock(form);
  dock->SetPosition(dpTop);
  dock->SetParent(form);
  auto* bar = new TrpTBCustomToolbar(form);
  bar->SetCurrentDock(dock);
  form->Show();
  const double cpu = ThreadCpuSeconds(), wall = NowSeconds();
  if (Batch) bar->BeginUpdate();
  for (int i = 0; i < Count; ++i) {
    auto* item = new TrpTBCustomItem(nullptr);
    item->SetCaption("Item " + std::to_string(i));
    bar->Items()->Add(item);
  }
  if (Batch) bar->EndUpdate();
  const Times t{ThreadCpuSeconds() - cpu, SecondsSince(wall)};
  delete form;
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = PositiveArgument(argc, argv, 1, 250, "toolbar_add_items [COUNT]");
  InitializeUnits({FormsUnit});
  std::printf("load %s\n", LoadAverage().c_str());
  for (const bool batch : {false, true}) {
    const Times small = AddItems(count, batch);
    const Times large = AddItems(count * 4, batch);
    std::printf("%s %5d items: %8.3f s cpu %8.3f s wall | %5d items: %8.3f s cpu %8.3f s wall | x%.1f\n",
                batch ? "batch" : "add  ", count, small.cpu, small.wall, count * 4, large.cpu, large.wall,
                large.cpu / small.cpu);
  }
  return 0;
}
