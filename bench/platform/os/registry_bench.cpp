// What reading a registry root file of one key with many values costs: the text parsed into the
// tree, each value found through the key's index of names (values were once found by a scan, and
// 100,000 values took 20 s to read), and every value then looked up by name once more.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/os/system/registry_tree.h"

namespace {

// "#quendry-registry 1", one key and `count` text values of about 13 bytes each.
std::string ManyValues(int count) {
  std::string text = "#quendry-registry 1\nK\tSoftware\n";
  for (int i = 0; i < count; ++i) text += "V\t1\tValue" + std::to_string(i) + "\tx\n";
  return text;
}

void BM_ParseKeyOfManyValues(benchmark::State& state) {
  const std::string text = ManyValues(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto tree = ParseRegistry(text);
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseKeyOfManyValues)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_FindEachOfManyValues(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto tree = ParseRegistry(ManyValues(count));
  const RegistryKey& key = *FindKey(*tree, "Software");
  for (auto _ : state)
    for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(key.FindValue("VALUE" + std::to_string(i)));
  state.SetComplexityN(count);
}
BENCHMARK(BM_FindEachOfManyValues)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
