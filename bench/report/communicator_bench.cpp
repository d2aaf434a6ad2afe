// Event dispatch of the report communicator against a plain sorted vector: 10,000 listeners with
// sort keys on one sender, 10,000 events, half to a code every listener's mask holds and half to a
// code none holds.  Both sides call each taker through the same virtual EventNotify and test the
// same 256-bit masks; the communicator also keeps its list safe against listeners that change it
// during a call.  Registration (with the sort by key) is timed for 1,000 and 10,000 listeners.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/os/locale/collation.h"
#include "report/core/objects/rp_communicator.h"

namespace {

constexpr Integer kEveryone = 10;
constexpr Integer kNobody = 11;

class TBenchListener : public TrpCommunicator {
 public:
  explicit TBenchListener(std::string key) : TrpCommunicator(nullptr), key_(std::move(key)) { EventMask().set(kEveryone); }
  std::string GetEventNotifySortKey() const override { return key_; }
  void EventNotify(TrpCommunicator*, Integer, TscParamList*) override { ++calls; }
  Int64 calls = 0;

 private:
  std::string key_;
};

std::vector<std::unique_ptr<TBenchListener>> MakeListeners(int count) {
  std::vector<int> numbers(count);
  for (int i = 0; i < count; ++i) numbers[i] = i;
  std::shuffle(numbers.begin(), numbers.end(), std::mt19937(42));
  std::vector<std::unique_ptr<TBenchListener>> listeners;
  for (int n : numbers) {
    char key[16];
    std::snprintf(key, sizeof key, "band%08d", n);
    listeners.push_back(std::make_unique<TBenchListener>(key));
  }
  return listeners;
}

void BM_Register(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto listeners = MakeListeners(static_cast<int>(state.range(0)));
    auto sender = std::make_unique<TrpCommunicator>(nullptr);
    state.ResumeTiming();
    for (auto& listener : listeners) sender->AddEventNotify(listener.get());
    benchmark::DoNotOptimize(sender->GetEventNotifyCount());   // the sort by key happens here
    state.PauseTiming();
    sender.reset();
    listeners.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Register)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DispatchCommunicator(benchmark::State& state) {
  auto listeners = MakeListeners(10000);
  TrpCommunicator sender(nullptr);
  for (auto& listener : listeners) sender.AddEventNotify(listener.get());
  for (auto _ : state)
    for (int event = 0; event < 10000; ++event) sender.SendEventNotify(&sender, event % 2 ? kNobody : kEveryone, nullptr);
  for (auto& listener : listeners) sender.RemoveEventNotify(listener.get());
}
BENCHMARK(BM_DispatchCommunicator)->Unit(benchmark::kMillisecond);

void BM_DispatchSortedVector(benchmark::State& state) {
  auto owned = MakeListeners(10000);
  std::vector<TrpCommunicator*> listeners;
  for (auto& listener : owned) listeners.push_back(listener.get());
  std::stable_sort(listeners.begin(), listeners.end(), [](TrpCommunicator* a, TrpCommunicator* b) {
    return AnsiCompareText(a->GetEventNotifySortKey(), b->GetEventNotifySortKey()) < 0;
  });
  TrpCommunicator sender(nullptr);
  for (auto _ : state)
    for (int event = 0; event < 10000; ++event) {
      const Integer code = event % 2 ? kNobody : kEveryone;
      for (TrpCommunicator* listener : listeners)
        if (listener->EventMask()[static_cast<std::size_t>(code)]) listener->EventNotify(&sender, code, nullptr);
    }
}
BENCHMARK(BM_DispatchSortedVector)->Unit(benchmark::kMillisecond);

}  // namespace
