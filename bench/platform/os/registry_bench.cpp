// What reading a registry root file of one key with many values costs: the text parsed into the
// tree, each value found through the key's index of names (values were once found by a scan, and
// 100,000 values took 20 s to read), and every value then looked up by name once more.
// What writing many values into the store costs: one at a time, each through a key opened (made
// the first time) and closed for it, as a program saving one setting does, and through one open
// key (opened, every value, closed), and each into a key of its own made through one open key (the
// keys made and given their value, the open key flushed, then every key closed: subkeys made in an
// order that is not theirs).  Each case starts with no file, in a fresh folder under /tmp (a disk
// here), and counts the writes of the file it made ("writes").
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/files/save_lock.h"
#include "platform/os/system/registry.h"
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

enum class Writing { OneAtATime, ThroughOneKey, IntoKeysOfTheirOwn };

// The values written into keys of their own, "Software\Quendry\Key<i>", all of them before one
// flush of the open parent; the number of failed calls.
DWORD WriteIntoKeysOfTheirOwn(HKEY parent, int count, DWORD (*set)(HKEY, int)) {
  DWORD failures = 0;
  std::vector<HKEY> keys;
  for (int i = 0; i < count; ++i) {
    HKEY key = nullptr;
    failures += RegCreateKeyEx(parent, "Key" + std::to_string(i), KEY_ALL_ACCESS, key);
    failures += set(key, i);
    keys.push_back(key);
  }
  failures += RegFlushKey(parent);
  for (HKEY key : keys) failures += RegCloseKey(key);
  return failures;
}

void BM_WriteValues(benchmark::State& state, Writing how) {
  const int count = static_cast<int>(state.range(0));
  int writes = 0;   // every write of a settings file runs the hook once
  SetAfterRereadHook([&](const std::string&) { ++writes; });
  const auto set = [](HKEY key, int i) -> DWORD {
    const std::string text = "value " + std::to_string(i);
    return RegSetValueEx(key, "Key" + std::to_string(i), REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
  };
  for (auto _ : state) {
    state.PauseTiming();
    std::string pattern = "/tmp/pr-registry-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern.data());
    SetRegistryFolder(folder);
    writes = 0;
    state.ResumeTiming();
    HKEY key = nullptr;
    DWORD failures = 0;
    if (how != Writing::OneAtATime)
      failures += RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quendry", KEY_ALL_ACCESS, key);
    if (how == Writing::IntoKeysOfTheirOwn) failures += WriteIntoKeysOfTheirOwn(key, count, set);
    for (int i = 0; how != Writing::IntoKeysOfTheirOwn && i < count; ++i) {
      if (how == Writing::OneAtATime)
        failures += RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quendry", KEY_ALL_ACCESS, key);
      failures += set(key, i);
      if (how == Writing::OneAtATime) failures += RegCloseKey(key);
    }
    if (how != Writing::OneAtATime) failures += RegCloseKey(key);
    state.PauseTiming();
    if (failures != 0) state.SkipWithError("a registry call failed");
    state.counters["writes"] = writes;
    SetRegistryFolder("");
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
  SetAfterRereadHook(nullptr);
  state.SetComplexityN(count);
}
BENCHMARK_CAPTURE(BM_WriteValues, one_at_a_time, Writing::OneAtATime)
    ->Arg(400)->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(BM_WriteValues, through_one_key, Writing::ThroughOneKey)
    ->Arg(400)->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(BM_WriteValues, into_keys_of_their_own, Writing::IntoKeysOfTheirOwn)
    ->Arg(400)->Arg(1600)->Arg(6400)->Arg(25600)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
