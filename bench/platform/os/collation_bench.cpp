// What a locale-aware comparison costs: the cached ICU collator on code page 874 and UTF-16
// texts, short names (widened on the stack) and long texts (widened on the heap).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/os/locale/collation.h"
#include "platform/os/locale/locale.h"
#include "platform/os/system/random.h"

namespace {

// Thai-looking names of 2 to 12 characters, made from consonants, vowels and tone marks.
std::vector<std::string> ThaiNames(int count) {
  // The _cp874 literal holds one byte per character, so letters.size() counts characters and a
  // random index can't cut one in half.
  const std::string_view letters = "กขคงจชซญดตถทนบปผพฟมยรลวศสหอฮะาิีึืุูเแโใไ่้๊๋"_cp874;
  // The source starts from the same 874 on each call, so the benchmarks below compare the same
  // names.
  RandomSource random(874);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    std::string name;
    // Random(11) yields 0 to 10, which gives the lengths 2 to 12.
    const int length = 2 + random.Random(11);
    for (int k = 0; k < length; ++k)
      name += letters[static_cast<std::size_t>(random.Random(static_cast<Integer>(letters.size())))];
    names.push_back(name);
  }
  return names;
}

void BM_AnsiCompareStrShortThai(benchmark::State& state) {
  ScopedLocale thai("th-TH");
  const auto names = ThaiNames(1024);
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index only because 1024 is a power of two: at i = 1023 the pair is
    // names[1023] and names[0]. Change the count and the mask together.
    benchmark::DoNotOptimize(AnsiCompareStr(names[i & 1023], names[(i + 1) & 1023]));
    ++i;
  }
}
BENCHMARK(BM_AnsiCompareStrShortThai);

void BM_AnsiCompareTextShortThai(benchmark::State& state) {
  ScopedLocale thai("th-TH");
  const auto names = ThaiNames(1024);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(AnsiCompareText(names[i & 1023], names[(i + 1) & 1023]));
    ++i;
  }
}
BENCHMARK(BM_AnsiCompareTextShortThai);

void BM_AnsiCompareStrLongCommonPrefix(benchmark::State& state) {
  ScopedLocale thai("th-TH");
  // The texts differ only in their 301st character, so 300 equal ones come before the difference
  // that decides the result.
  const std::string a = std::string(300, 'x') + "a", b = std::string(300, 'x') + "b";
  for (auto _ : state) benchmark::DoNotOptimize(AnsiCompareStr(a, b));
}
BENCHMARK(BM_AnsiCompareStrLongCommonPrefix);

void BM_WideCompareStrShortThai(benchmark::State& state) {
  ScopedLocale thai("th-TH");
  std::vector<std::u16string> names;
  // Widened before the loop, so that the timed part holds the comparison without the code page
  // conversion.
  for (const auto& name : ThaiNames(1024)) names.push_back(Cp874ToUtf16(name));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(WideCompareStr(names[i & 1023], names[(i + 1) & 1023]));
    ++i;
  }
}
BENCHMARK(BM_WideCompareStrShortThai);

void BM_SortThousandThaiNames(benchmark::State& state) {
  ScopedLocale thai("th-TH");
  const auto names = ThaiNames(1000);
  for (auto _ : state) {
    // Each pass sorts a fresh copy, since a second sort of the same vector would find it already
    // in order. The copying is part of the measured time.
    auto copy = names;
    std::sort(copy.begin(), copy.end(),
              [](const std::string& a, const std::string& b) { return AnsiCompareStr(a, b) < 0; });
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_SortThousandThaiNames)->Unit(benchmark::kMicrosecond);

}  // namespace
