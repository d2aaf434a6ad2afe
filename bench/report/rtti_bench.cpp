// GetRTTI of a class three levels below its described ancestor, with 150 descriptions registered,
// against a hash-map lookup of the described ancestor's description by its class name (what a
// registry keyed by name alone would do).  Both sides answer the same description; GetRTTI also
// takes the registry's lock, as every lookup must while other threads may register.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/classes/components/object.h"
#include "report/core/scripting/sc_base_descriptions.h"
#include "report/core/scripting/sc_rtti_registry.h"

namespace {

constexpr int kBenchDescriptions = 150;

// A description of one generated class (the bench's classes are made at run time).
class TscBenchRTTI : public TscTComponentRTTI {
 public:
  explicit TscBenchRTTI(TClass Described) : described_(Described) {}
  TClass RefClass() const override { return described_; }

 private:
  TClass described_;
};

struct TRttiBench {
  std::vector<std::string> Names;
  std::vector<std::unique_ptr<TMetaClass>> Classes;
  std::vector<std::unique_ptr<TscBenchRTTI>> Descriptions;
  std::unordered_map<std::string, TscRTTIClass> ByName;
  TClass Queried = nullptr;
  TscRTTIClass Expected = nullptr;
};

TRttiBench& RttiBench() {
  static TRttiBench bench = [] {
    TRttiBench b;
    b.Names.reserve(kBenchDescriptions + 3);
    for (int i = 0; i < kBenchDescriptions; ++i) b.Names.push_back("TBenchClass" + std::to_string(i));
    for (int i = 0; i < kBenchDescriptions; ++i) {
      b.Classes.push_back(std::make_unique<TMetaClass>(b.Names[i].c_str(), TObject::StaticClass(), nullptr, nullptr));
      b.Descriptions.push_back(std::make_unique<TscBenchRTTI>(b.Classes.back().get()));
      RegisterRTTIClass(b.Descriptions.back().get());
      b.ByName.emplace(b.Names[i], b.Descriptions.back().get());
    }
    // Three generations below the 75th described class.
    TClass parent = b.Classes[75].get();
    for (int level = 1; level <= 3; ++level) {
      b.Names.push_back("TBenchDerived" + std::to_string(level));
      b.Classes.push_back(std::make_unique<TMetaClass>(b.Names.back().c_str(), parent, nullptr, nullptr));
      parent = b.Classes.back().get();
    }
    b.Queried = parent;
    b.Expected = b.Descriptions[75].get();
    return b;
  }();
  return bench;
}

void BM_GetRTTI(benchmark::State& state) {
  TRttiBench& bench = RttiBench();
  if (GetRTTI(bench.Queried) != bench.Expected) state.SkipWithError("wrong description");
  for (auto _ : state) benchmark::DoNotOptimize(GetRTTI(bench.Queried));
}
BENCHMARK(BM_GetRTTI);

void BM_HashMapByName(benchmark::State& state) {
  TRttiBench& bench = RttiBench();
  const std::string& name = bench.Names[75];
  for (auto _ : state) benchmark::DoNotOptimize(bench.ByName.find(name)->second);
}
BENCHMARK(BM_HashMapByName);

}  // namespace
