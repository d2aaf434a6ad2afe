// Costs of the number and date texts on the values payroll files and grids hold, and of the
// verdict that decides a data file's code (UTF-8 or code page 874) from its bytes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/dates/date_text.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/format.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/strings/utf8_verdict.h"

namespace {

// Times number and date texts in both directions, and the encoding verdict. The amount writers
// each hand a lambda to EachAmount, which holds the loop and the item count, so they differ only
// in the call measured. The readers loop over prepared texts, and the date benchmarks repeat one
// fixed value. Items are single conversions, whereas JudgeDataFile reports bytes.
const std::vector<double> kAmounts = {1650.0, 190000.0, 999999999.99, 0.1, 12345.67, -8.5, 30000.0, 1e-7};
// The amounts of kAmounts in the same order, so that reading and writing cover equal values;
// change the two lists together.
const std::vector<std::string> kAmountTexts = {"1650", "190000.00", "999999999.99", "0.1",
                                               "12345.67", "-8.5", "30000", "1E-7"};

// Write is a template parameter, so the lambda can be inlined and no indirect call is added to the
// time.
template <typename Write>
void EachAmount(benchmark::State& state, Write write) {
  for (auto _ : state)
    for (double d : kAmounts) benchmark::DoNotOptimize(write(d));
  state.SetItemsProcessed(state.iterations() * static_cast<Int64>(kAmounts.size()));
}

void WriteFloatToStr(benchmark::State& state) { EachAmount(state, [](double d) { return FloatToStr(d); }); }
BENCHMARK(WriteFloatToStr);

void WriteFixedNumber(benchmark::State& state) {
  EachAmount(state, [](double d) { return FloatToStrF(d, ffNumber, 15, 2); });
}
BENCHMARK(WriteFixedNumber);

void WritePictureFormat(benchmark::State& state) {
  // Three sections, for positive, negative and zero. Of the amounts only -8.5 is negative, and
  // none is exactly zero.
  EachAmount(state, [](double d) { return FormatFloat("#,##0.00;(#,##0.00);-", d); });
}
BENCHMARK(WritePictureFormat);

void WriteFormatSpecifiers(benchmark::State& state) {
  const std::string name = "Somchai";
  // The argument list is built again on each call and counts in the time; only d changes.
  EachAmount(state, [&](double d) { return Format("%-10s %8d %12.2n", {name, 42, d}); });
}
BENCHMARK(WriteFormatSpecifiers);

void ReadStrToFloat(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& t : kAmountTexts) benchmark::DoNotOptimize(StrToFloatDef(t, 0));
  state.SetItemsProcessed(state.iterations() * static_cast<Int64>(kAmountTexts.size()));
}
BENCHMARK(ReadStrToFloat);

void ReadStrToInt(benchmark::State& state) {
  // Includes the lowest 32-bit integer, the highest one in hexadecimal, and a text with a leading
  // blank.
  const std::vector<std::string> texts = {"0", "42", "-2147483648", "$7FFFFFFF", " 1650", "190000"};
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(StrToIntDef(t, 0));
  state.SetItemsProcessed(state.iterations() * static_cast<Int64>(texts.size()));
}
BENCHMARK(ReadStrToInt);

void WriteDateTime(benchmark::State& state) {
  // A date counts whole days and a time is a fraction of a day, so the sum is one moment;
  // 14:05:09.007 adds about 0.5869.
  const TDateTime moment = EncodeDate(2026, 12, 8) + EncodeTime(14, 5, 9, 7);
  for (auto _ : state) benchmark::DoNotOptimize(DateTimeToStr(moment));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WriteDateTime);

void ReadDate(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(StrToDateDef("12/8/2026", 0));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReadDate);

// The data-file verdict over a bonus file of state.range(0) lines ("E00001,Bonus for 25°C work,
// 1500.00"), the whole file as the text pipeline judges it when it opens: linear in the bytes.
void JudgeDataFile(benchmark::State& state) {
  std::string file;
  for (Int64 line = 0; line < state.range(0); ++line)
    file += "E" + std::to_string(100000 + line) + ",Bonus for 25\xC2\xB0" "C work," + std::to_string(line % 9000) + ".00\r\n";
  for (auto _ : state) {
    // A new verdict for each pass, so that none starts from the state the last one left.
    TUtf8Verdict verdict;
    verdict.Feed(file);
    benchmark::DoNotOptimize(verdict.IsUtf8Data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<Int64>(file.size()));
}
BENCHMARK(JudgeDataFile)->Arg(25000)->Arg(50000)->Arg(100000);

}  // namespace
