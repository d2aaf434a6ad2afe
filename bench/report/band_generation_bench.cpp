// Band generation against a reference loop.  A report on an A4 page whose detail band (static,
// a page high) holds 40 fixed-size test printables prints once per record on 2,000 pages through
// the tests' fake page and band engines, with the report's page cache saving every page.  The
// reference loop does the same placing without the generation machinery: per page, each object's
// print rectangle set at the same position, its draw command put on the page in ZOrder, the same
// page records saved into the same cache streams, the page emptied.  Each round runs both sides in
// turn; the figures are the medians of the rounds and their ratio.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "report/core/bands/rp_band_kinds.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/reports/rp_report.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/hooks/rp_report_classes.h"
#include "tests/support/report/fake_page_engine.h"

namespace {

constexpr Integer kBandBenchPages = 2000;
constexpr Integer kBandBenchObjects = 40;

struct BandBenchReport {
  BandBenchReport() {
    rpBandsUnit.initialize();
    previousEngine = SetPageEngineClass(TFakePageEngine::StaticClass());
    previousBandEngine = SetVerticalBandEngineClass(TFakeBandEngine::StaticClass());
    report = new TrpReport(nullptr);
    report->SetCachePages(true);
    SetA4TenMillimetreMargins(report->PrinterSetup()->PageDef());
    detail = new TrpDetailBand(report);
    detail->SetReport(report);
    detail->SetHeightMM(277000);
    for (Integer i = 0; i < kBandBenchObjects; ++i) {
      auto* object = new TFixedPrintable(report);
      object->SetBand(detail);
      object->SetCaption("Object" + std::to_string(i));
      object->SetBounds((i % 5) * 38000, (i / 5) * 34000, 30000, 5000);
      objects.push_back(object);
    }
    engine = dynamic_cast<TFakePageEngine*>(report->Engine());
    engine->keepDumps = false;
  }
  ~BandBenchReport() {
    delete report;
    SetVerticalBandEngineClass(previousBandEngine);
    SetPageEngineClass(previousEngine);
    rpBandsUnit.finalize();
  }
  TrpReport* report;
  TrpDetailBand* detail;
  std::vector<TFixedPrintable*> objects;
  TFakePageEngine* engine;
  TClass previousEngine;
  TClass previousBandEngine;
};

void GenerateThroughTheEngine(BandBenchReport& bench) {
  TFakeBandEngine::RecordCount = kBandBenchPages;
  bench.engine->Run(kBandBenchPages + 1);
}

void PlaceByHand(BandBenchReport& bench) {
  TFakePageEngine* engine = bench.engine;
  engine->DoClearCache();
  TrpPage* page = engine->GetPage();
  for (Integer pageNo = 1; pageNo <= kBandBenchPages; ++pageNo) {
    page->FreeChildren();
    page->SetPrinterSetup(bench.report->PrinterSetup());
    engine->SetAbsolutePageNo(pageNo);
    for (TFixedPrintable* object : bench.objects) {  // in ZOrder
      const Integer left = 10000 + object->mmLeft();
      const Integer top = 10000 + object->mmTop();
      object->SetPrintRect(TRect{left, top, left + object->mmWidth(), top + object->mmHeight()});
      object->SetDrawComponent(true);
      object->Print(page);
    }
    engine->DoSaveCache();
  }
}

void BM_BandGenerationAgainstReference(benchmark::State& state) {
  BandBenchReport bench;
  std::vector<double> engineSeconds, referenceSeconds;
  for (auto _ : state) {
    double start = NowSeconds();
    GenerateThroughTheEngine(bench);
    engineSeconds.push_back(SecondsSince(start));
    if (bench.engine->AbsolutePageCount() != kBandBenchPages) state.SkipWithError("wrong page count");
    start = NowSeconds();
    PlaceByHand(bench);
    referenceSeconds.push_back(SecondsSince(start));
  }
  const double engineMs = Median(engineSeconds) * 1000;
  const double referenceMs = Median(referenceSeconds) * 1000;
  state.counters["engine_ms"] = engineMs;
  state.counters["reference_ms"] = referenceMs;
  state.counters["ratio"] = engineMs / referenceMs;
  state.SetLabel("load " + LoadAverage());
}
BENCHMARK(BM_BandGenerationAgainstReference)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
