// Display formatting through the report's display-format class against the platform's routines
// called directly: 1,000,000 values per round, a quarter each of numbers ("#,0.00", FormatFloat),
// amounts ("$#,0.00": the regional currency layout, FloatToStrF), dates ("dd/mm/yyyy",
// FormatDateTime) and masked texts ("00000;0; ", FormatMaskText).  Both sides take each value out
// of the same Variant and produce the same text; the report side also goes through the replaceable
// class and chooses the routine by data type and format, as every report component does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/dates/date_text.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/variant/variant.h"
#include "platform/os/locale/locale.h"
#include "platform/ui/edit/parsed_mask.h"
#include "report/core/formats/rp_display_format.h"

namespace {

constexpr int kDisplayValues = 1000000;

struct TDisplayBenchValue {
  TrpDataType DataType;
  const char* Format;
  Variant Value;
};

const std::vector<TDisplayBenchValue>& DisplayBenchValues() {
  static const std::vector<TDisplayBenchValue> values = [] {
    SetLocale("th-TH");
    std::vector<TDisplayBenchValue> all;
    all.reserve(kDisplayValues);
    for (int i = 0; i < kDisplayValues; ++i) {
      const double number = (i % 100000) * 12.375 - 50000;
      switch (i % 4) {
        case 0: all.push_back({dtDouble, "#,0.00", Variant(number)}); break;
        case 1: all.push_back({dtCurrency, "$#,0.00", Variant(number)}); break;
        case 2: all.push_back({dtDate, "dd/mm/yyyy", Variant::FromDateTime(EncodeDate(2000, 1, 1) + i % 9000)}); break;
        default: all.push_back({dtString, "00000;0; ", Variant(std::to_string(10000 + i % 90000))}); break;
      }
    }
    rpDisplayFormatUnit.initialize();
    return all;
  }();
  return values;
}

void BM_FormatDisplayValue(benchmark::State& state) {
  const auto& values = DisplayBenchValues();
  for (auto _ : state) {
    for (const TDisplayBenchValue& v : values)
      benchmark::DoNotOptimize(FormatDisplayValue(v.Format, v.DataType, v.Value));
  }
  state.SetItemsProcessed(state.iterations() * kDisplayValues);
}
BENCHMARK(BM_FormatDisplayValue)->Unit(benchmark::kMillisecond);

void BM_PlatformRoutinesDirectly(benchmark::State& state) {
  const auto& values = DisplayBenchValues();
  for (auto _ : state) {
    for (const TDisplayBenchValue& v : values) {
      switch (v.DataType) {
        case dtDouble: benchmark::DoNotOptimize(FormatFloat(v.Format, v.Value.AsDouble())); break;
        case dtCurrency: benchmark::DoNotOptimize(FloatToStrF(v.Value.AsDouble(), ffCurrency, 15, 2)); break;
        case dtDate: benchmark::DoNotOptimize(FormatDateTime(v.Format, v.Value.AsDateTime())); break;
        default: benchmark::DoNotOptimize(FormatMaskText(v.Format, v.Value.AsString())); break;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kDisplayValues);
}
BENCHMARK(BM_PlatformRoutinesDirectly)->Unit(benchmark::kMillisecond);

}  // namespace
