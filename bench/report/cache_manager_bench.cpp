// The page cache against a reference.  500 cacheable objects, a hundred each of the record sizes
// 12, 20, 24, 48 and 68 bytes, save their record for 5,000 pages through the cache manager, then
// every page is restored in shuffled order.  The reference copies the same records into one byte
// vector per record size at the same offsets (record size x (page x objects of that size +
// position)) and reads them back in the same order.  Each round runs both sides in turn; the
// figures are the medians of the rounds and their ratio.  The cache in files is measured beside
// it (the same work, its streams in temporary files from the start).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/classes/type_info/publisher.h"
#include "report/core/cache/rp_cache_manager.h"
#include "report/core/cache/rp_cacheable.h"

namespace {

constexpr Integer kCacheBenchPages = 5000;
constexpr Integer kCacheBenchObjects = 500;
constexpr Integer kCacheBenchSizes[] = {12, 20, 24, 48, 68};

class TBenchCacheable : public TrpCacheable {
  PR_CLASS(TBenchCacheable, TrpCacheable)

 public:
  explicit TBenchCacheable(Integer RecordSize) : TrpCacheable(nullptr), record(RecordSize, 0) {
    SetCacheRecordSize(RecordSize);
  }
  void SaveToCache(Integer Page) override {
    record[0] = static_cast<Byte>(Page);
    WriteCacheRecord(Page, record.data());
  }
  void RestoreFromCache(Integer Page) override { ReadCacheRecord(Page, record.data()); }
  std::vector<Byte> record;
};

PR_IMPLEMENT_CLASS(TBenchCacheable)

struct CacheBench {
  CacheBench() {
    for (Integer i = 0; i < kCacheBenchObjects; ++i)
      objects.push_back(std::make_unique<TBenchCacheable>(kCacheBenchSizes[i % 5]));
    order.resize(kCacheBenchPages);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(87));
  }
  std::vector<std::unique_ptr<TBenchCacheable>> objects;
  std::vector<Integer> order;
};

double RunCache(CacheBench& bench, TrpCacheKind Kind) {
  TrpCacheManager cache(nullptr);
  cache.SetCacheKind(Kind);
  std::vector<TrpCacheable*> list;
  for (auto& object : bench.objects) list.push_back(object.get());
  const double start = NowSeconds();
  cache.InitFromList(list);
  for (Integer page = 0; page < kCacheBenchPages; ++page) cache.SavePage(page);
  for (Integer page : bench.order) cache.RestorePage(page);
  const double seconds = SecondsSince(start);
  cache.Clear();
  return seconds;
}

// The same records in one vector per size, written and read at the cache's offsets.
double RunReference(CacheBench& bench) {
  const double start = NowSeconds();
  std::vector<std::vector<Byte>> streams(5);
  const Integer perSize = kCacheBenchObjects / 5;
  for (Integer page = 0; page < kCacheBenchPages; ++page) {
    for (Integer i = 0; i < kCacheBenchObjects; ++i) {
      TBenchCacheable& object = *bench.objects[i];
      const std::size_t size = object.record.size();
      const std::size_t offset = size * (std::size_t(page) * perSize + i / 5);
      std::vector<Byte>& stream = streams[i % 5];
      if (stream.size() < offset + size) stream.resize(offset + size);
      object.record[0] = static_cast<Byte>(page);
      std::memcpy(stream.data() + offset, object.record.data(), size);
    }
  }
  for (Integer page : bench.order) {
    for (Integer i = 0; i < kCacheBenchObjects; ++i) {
      TBenchCacheable& object = *bench.objects[i];
      const std::size_t size = object.record.size();
      const std::size_t offset = size * (std::size_t(page) * perSize + i / 5);
      std::memcpy(object.record.data(), streams[i % 5].data() + offset, size);
    }
  }
  benchmark::DoNotOptimize(streams);
  return SecondsSince(start);
}

void BM_PageCacheAgainstReference(benchmark::State& state) {
  CacheBench bench;
  std::vector<double> memory, reference, files;
  bool cacheFirst = true;
  for (auto _ : state) {
    if (cacheFirst) memory.push_back(RunCache(bench, ckMemory));
    reference.push_back(RunReference(bench));
    if (!cacheFirst) memory.push_back(RunCache(bench, ckMemory));
    files.push_back(RunCache(bench, ckFile));
    cacheFirst = !cacheFirst;
  }
  state.counters["memory_ms"] = Median(memory) * 1000;
  state.counters["reference_ms"] = Median(reference) * 1000;
  state.counters["ratio"] = Median(memory) / Median(reference);
  state.counters["files_ms"] = Median(files) * 1000;
  state.SetLabel("load " + LoadAverage());
}
BENCHMARK(BM_PageCacheAgainstReference)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
