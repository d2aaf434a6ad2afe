// A group's last page reaching every cached page of its break: a report with one group whose
// break runs over N pages (1,000 and 10,000), each page's state saved in the report's page cache
// (in memory).  UpdateLastPageNo then reads and rewrites the group's 24-byte record of each of
// those N pages.  Also the unique user name of a new label among N labels of the report's bands.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/classes/type_info/publisher.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_component.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report.h"

namespace {

class TBenchBand : public TrpBand {
  PR_CLASS(TBenchBand, TrpBand)

 public:
  explicit TBenchBand(TComponent* AOwner) : TrpBand(AOwner) {}
  std::string GetRank() const override { return "       5"; }
  Word GetBandKindFlag() const override { return 256; }
  void Generate() override {}
  std::string GetDefaultCaption() const override { return "Detail"; }
};

class TrpLabel : public TrpComponent {
  PR_CLASS(TrpLabel, TrpComponent)

 public:
  explicit TrpLabel(TComponent* AOwner) : TrpComponent(AOwner) {}
  void Generate() override {}
};

PR_IMPLEMENT_CLASS(TBenchBand)
PR_IMPLEMENT_CLASS(TrpLabel)

void BM_UpdateLastPageNo(benchmark::State& state) {
  const auto pages = static_cast<Integer>(state.range(0));
  TrpReport report(nullptr);
  auto* group = new TrpGroup(&report);
  group->SetReport(&report);
  TrpCustomEngine* engine = report.Engine();
  engine->DoClearCache();
  group->ResetBreak();
  for (Integer page = 1; page <= pages; ++page) {
    engine->SetAbsolutePageNo(page);
    engine->DoSaveCache();
  }
  engine->SetAbsolutePageNo(pages + 1);
  for (auto _ : state) group->UpdateLastPageNo();
  state.SetItemsProcessed(state.iterations() * pages);
}
BENCHMARK(BM_UpdateLastPageNo)->Arg(1000)->Arg(10000);

void BM_UniqueUserName(benchmark::State& state) {
  TrpReport report(nullptr);
  auto* band = new TBenchBand(&report);
  band->SetReport(&report);
  for (Integer i = 0; i < state.range(0); ++i) {
    auto* label = new TrpLabel(&report);
    label->SetBand(band);
    label->SetUserName("Label" + std::to_string(i + 1));
  }
  TrpLabel probe(nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(report.GetUniqueUserName(&probe));
}
BENCHMARK(BM_UniqueUserName)->Arg(100)->Arg(1000);

}  // namespace
