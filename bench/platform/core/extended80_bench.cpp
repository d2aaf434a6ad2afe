// Costs of the 80-bit codec on the values record files hold, and on extreme ones.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/core/extended80/extended80.h"
#include "platform/core/extended80/extended80_math.h"
#include "platform/core/extended80/extended80_text.h"

namespace {

// Times conversions between Extended80, double and decimal text, then sets software arithmetic and
// formatting beside the host's long double. Inputs are prepared before the timed loop, which walks
// the whole set once per iteration. The software and host benchmarks of a pair count items the
// same way, so their rates compare directly. SpreadValues feeds both general text benchmarks, and
// the host one depends on long double having the x87 byte layout.
const std::vector<double> kAmounts = {1650.0, 190000.0, 999999999.99, 0.1, 12345.67, -8.5, 30000.0, 1e-7};

void DoubleToTenBytes(benchmark::State& state) {
  for (auto _ : state)
    for (double d : kAmounts) benchmark::DoNotOptimize(DoubleToExtended80(d));
  state.SetItemsProcessed(state.iterations() * static_cast<Int64>(kAmounts.size()));
}
BENCHMARK(DoubleToTenBytes);

void TenBytesToDouble(benchmark::State& state) {
  std::vector<Extended80> values;
  for (double d : kAmounts) values.push_back(DoubleToExtended80(d));
  for (auto _ : state)
    for (const Extended80& x : values) benchmark::DoNotOptimize(Extended80ToDouble(x));
  state.SetItemsProcessed(state.iterations() * static_cast<Int64>(values.size()));
}
BENCHMARK(TenBytesToDouble);

// One x receives all the parses in turn. The texts are passed by value, so the run owns its
// strings while the loop refers to them.
void ReadText(benchmark::State& state, std::vector<std::string> texts) {
  Extended80 x;
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(TextToExtended80(t, x));
  state.SetItemsProcessed(state.iterations() * static_cast<Int64>(texts.size()));
}
BENCHMARK_CAPTURE(ReadText, amounts, {"1650", "190000.00", "999999999.99", "0.1", "12345.67", "-8.5", "1.5E-7"});
// These have 36 and 21 significant digits, more than the 19 or so that a 64-bit mantissa can hold,
// so reading them involves rounding.
BENCHMARK_CAPTURE(ReadText, long_digits, {"3.14159265358979323846264338327950288", "0.000123456789012345678901"});
// Decimal exponents 4932 and -4951 lie far outside a double's range; a route through double would
// give infinity and zero.
BENCHMARK_CAPTURE(ReadText, extreme, {"1.18973149535723176502e4932", "3.6451995318824746025e-4951"});

void WriteText(benchmark::State& state, std::vector<Extended80> values) {
  for (auto _ : state)
    for (const Extended80& x : values) benchmark::DoNotOptimize(Extended80ToText(x));
  state.SetItemsProcessed(state.iterations() * static_cast<Int64>(values.size()));
}
BENCHMARK_CAPTURE(WriteText, amounts, {DoubleToExtended80(1650.0), DoubleToExtended80(999999999.99),
                                       DoubleToExtended80(0.1), DoubleToExtended80(-8.5)});
// In the x87 format 0x7FFE is the highest exponent field of a finite number and 1 the lowest of a
// normal one, so these are the largest finite and the smallest normal value.
BENCHMARK_CAPTURE(WriteText, extreme, {Extended80::FromParts(false, 0x7FFE, ~UInt64{0}),
                                       Extended80::FromParts(false, 1, Extended80::kIntegerBit)});

// --- The arithmetic and the general text against the host's long double (x87 here) ---

// One chain: x = (x + a) * b / c, three dependent operations a step, the operands near 1 so that x
// stays finite.  Items are operations.
constexpr int kChainSteps = 1000000 / 3;

void SoftwareArithmeticChain(benchmark::State& state) {
  // The constants pass through double, while the host chain rounds 0.001L and the others straight
  // to long double. The two chains can therefore end in slightly different low digits.
  const Extended80 a = DoubleToExtended80(0.001), b = DoubleToExtended80(1.0000001), c = DoubleToExtended80(1.0000002);
  for (auto _ : state) {
    Extended80 x = DoubleToExtended80(1.5);
    // A step needs the x of the step before, so the operations cannot overlap. b / c is about 1 -
    // 1e-7, so x climbs by nearly 0.001 a step, from 1.5 to about 329.
    for (int i = 0; i < kChainSteps; ++i) x = Extended80Divide(Extended80Multiply(Extended80Add(x, a), b), c);
    benchmark::DoNotOptimize(x);
  }
  // 333,333 steps of three operations make 999,999 items per iteration.
  state.SetItemsProcessed(state.iterations() * kChainSteps * 3);
}
BENCHMARK(SoftwareArithmeticChain)->Unit(benchmark::kMillisecond);

void HostLongDoubleChain(benchmark::State& state) {
  long double a = 0.001L, b = 1.0000001L, c = 1.0000002L;
  // Makes the compiler treat a, b and c as values it does not know; otherwise it could fold the
  // constants into the loop and simplify the work being timed.
  benchmark::DoNotOptimize(a);
  benchmark::DoNotOptimize(b);
  benchmark::DoNotOptimize(c);
  for (auto _ : state) {
    long double x = 1.5L;
    for (int i = 0; i < kChainSteps; ++i) x = (x + a) * b / c;
    benchmark::DoNotOptimize(x);
  }
  state.SetItemsProcessed(state.iterations() * kChainSteps * 3);
}
BENCHMARK(HostLongDoubleChain)->Unit(benchmark::kMillisecond);

// 100,000 values spread evenly over the decades 1e-10 to 1e20, written with 15 significant digits.
std::vector<Extended80> SpreadValues() {
  // The fixed seed gives the software and the host benchmark the same values.
  std::mt19937_64 random(15);
  std::uniform_real_distribution<double> decade(-10.0, 20.0);
  std::vector<Extended80> values;
  for (int i = 0; i < 100000; ++i) {
    // The exponent is drawn, not the value, so all decades get a like share; drawing values evenly
    // up to 1e20 would put about nine in ten into the top decade.
    const Extended80 x = DoubleToExtended80(std::pow(10.0, decade(random)));
    values.push_back(Extended80Divide(x, DoubleToExtended80(3.0)));   // a full 64-bit mantissa
  }
  return values;
}

void SoftwareGeneralText(benchmark::State& state) {
  const std::vector<Extended80> values = SpreadValues();
  for (auto _ : state)
    for (const Extended80& x : values) benchmark::DoNotOptimize(Extended80ToStrF(x, ffGeneral, 15, 0));
  state.SetItemsProcessed(state.iterations() * static_cast<Int64>(values.size()));
}
BENCHMARK(SoftwareGeneralText)->Unit(benchmark::kMillisecond);

void HostPrintfGeneralText(benchmark::State& state) {
  std::vector<long double> values;
  for (const Extended80& x : SpreadValues()) {
    // The copy below fills only the bytes of the 80-bit number. A long double is usually larger,
    // and the rest is padding.
    long double v = 0;
    std::memcpy(&v, x.bytes.data(), Extended80::kSize);
    values.push_back(v);
  }
  char text[64];
  for (auto _ : state)
    for (long double v : values) {
      // 15 digits in general form, matching the ffGeneral, 15 call of the software benchmark.
      benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.15Lg", v));
      // Adds the making of a string to the host's time, which is thus not that of snprintf alone.
      benchmark::DoNotOptimize(std::string(text));
    }
  state.SetItemsProcessed(state.iterations() * static_cast<Int64>(values.size()));
}
BENCHMARK(HostPrintfGeneralText)->Unit(benchmark::kMillisecond);

}  // namespace
