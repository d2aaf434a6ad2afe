// The publisher's page cache against a map of page copies.  A report of 10,000 pages, each of 40
// texts (every tenth a page-of-pages system variable), laid out one after the other on one working
// page as the engine does (each page knows only the pages before it).
//
//   receive  the publisher (CachePages on, one device that keeps nothing) receives every page:
//            it copies the page with Assign into its cache and hands it to the device; the
//            reference copies the same page with Assign into a std::map by page number and hands
//            it to the same kind of device.
//   replay   a psAll request served from the cache against walking the map and handing each
//            page to the device; the first replay also brings every cached page's counts up to the
//            last page's and redraws its page numbers (4 texts a page), the second finds them
//            settled.
// Rounds alternate the two sides; each figure is the median of 5 rounds of thread CPU time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/core/runtime/units.h"
#include "report/core/report_core_units.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_device.h"
#include "report/output/draw_commands/rp_draw_var.h"
#include "report/output/draw_commands/rp_pages_units.h"
#include "report/core/pages/rp_publisher.h"

namespace {

constexpr Integer kCachePages = 10000;
constexpr Integer kCacheCommands = 40;
constexpr int kCacheRounds = 5;

using CachePagePtr = std::unique_ptr<TrpPage, TObjectDeleter>;

// The engine's working page: 40 texts, every tenth the page-of-pages variable.
CachePagePtr WorkingPage() {
  CachePagePtr page(NewObject<TrpPage>(nullptr));
  for (Integer i = 0; i < kCacheCommands; ++i) {
    TrpDrawText* text = i % 10 == 0 ? NewObject<TrpDrawVar>(nullptr) : NewObject<TrpDrawText>(nullptr);
    if (auto* var = dynamic_cast<TrpDrawVar*>(text)) var->SetVarType(vtPageSetDesc);
    else text->SetText("Employee 000123 Somchai Jaidee");
    text->SetLeft(6000);
    text->SetTop(10000 + i * 5000);
    text->SetWidth(50000);
    text->SetHeight(4498);
    text->SetPage(page.get());
  }
  page->SetFinal(true);
  return page;
}

void NumberPage(TrpPage* Page, Integer No) {
  Page->SetAbsolutePageNo(No);
  Page->SetAbsolutePageCount(No);
  Page->SetPageNo(No);
  Page->SetPageCount(No);
  Page->SetFirstPage(No == 1);
  Page->SetLastPage(No == kCachePages);
  Page->RedrawLookAheadCommands(nullptr);
}

struct CacheRound {
  double publisherReceive, mapReceive, publisherReplay, publisherReplayAgain, mapReplay;
};

CacheRound RunCacheRound(TrpPage* Working) {
  CacheRound round{};
  TrpPublisher publisher(nullptr);
  publisher.SetCachePages(true);
  TrpDevice device(nullptr);
  device.SetPublisher(&publisher);
  double start = ThreadCpuSeconds();
  for (Integer no = 1; no <= kCachePages; ++no) {
    NumberPage(Working, no);
    publisher.ReceivePage(Working);
  }
  round.publisherReceive = ThreadCpuSeconds() - start;

  TrpDevice reference(nullptr);
  std::map<Integer, CachePagePtr> copies;
  start = ThreadCpuSeconds();
  for (Integer no = 1; no <= kCachePages; ++no) {
    NumberPage(Working, no);
    CachePagePtr copy(NewObject<TrpPage>(nullptr));
    copy->Assign(Working);
    copies[no] = std::move(copy);
    reference.ReceivePage(Working);
  }
  round.mapReceive = ThreadCpuSeconds() - start;

  start = ThreadCpuSeconds();
  device.RequestPages();
  round.publisherReplay = ThreadCpuSeconds() - start;
  start = ThreadCpuSeconds();
  device.RequestPages();
  round.publisherReplayAgain = ThreadCpuSeconds() - start;
  start = ThreadCpuSeconds();
  for (auto& [no, page] : copies) reference.ReceivePage(page.get());
  round.mapReplay = ThreadCpuSeconds() - start;
  device.SetPublisher(nullptr);
  return round;
}

void BM_PageCache(benchmark::State& state) {
  InitializeUnits(ReportCoreUnits());
  InitializeUnits(ReportPagesUnits());
  CachePagePtr working = WorkingPage();
  for (auto _ : state) {
    std::vector<double> pubReceive, mapReceive, pubReplay, pubReplayAgain, mapReplay;
    for (int r = 0; r < kCacheRounds; ++r) {
      const CacheRound round = RunCacheRound(working.get());
      pubReceive.push_back(round.publisherReceive);
      mapReceive.push_back(round.mapReceive);
      pubReplay.push_back(round.publisherReplay);
      pubReplayAgain.push_back(round.publisherReplayAgain);
      mapReplay.push_back(round.mapReplay);
    }
    std::printf("load %s\nreceive 10,000 pages: publisher", LoadAverage().c_str());
    PrintSpread(pubReceive, "%.3f s");
    std::printf(", map");
    PrintSpread(mapReceive, "%.3f s");
    std::printf(", ratio %.2f\npsAll from the cache: publisher", Median(pubReceive) / Median(mapReceive));
    PrintSpread(pubReplay, "%.3f s");
    std::printf(", map walk");
    PrintSpread(mapReplay, "%.3f s");
    std::printf(", ratio %.2f\npsAll from the cache again (counts settled): publisher", Median(pubReplay) / Median(mapReplay));
    PrintSpread(pubReplayAgain, "%.3f s");
    std::printf(", ratio %.2f\n", Median(pubReplayAgain) / Median(mapReplay));
  }
}
BENCHMARK(BM_PageCache)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
