// The cost of look-ahead totals and a page-footer variable in a generated report, beside a plain
// loop doing the same sums, the three alternating round by round.
//
// Records "G<group>,<amount>" (RECORDS, default 1,000,000) in GROUPS groups of equal size, read by
// the report's text pipeline.  Side "with": the report, two passes, to a device that keeps nothing,
// with a detail band of one data-bound amount, a group header holding a look-ahead TrpDBCalc sum of
// the amount and a page footer holding a TrpVariable that sums the amount on each traversal.  Side
// "without": the same report without the two components.  Side "reference": one pass of the same
// pipeline that adds the amount per group, formats the group's running total with
// FormatDisplayValue at every record (the look-ahead records a text per calculation) and stores it
// in a hash map by the group's key.  The components' cost is "with" less "without" (processor time
// of the thread), stated against the reference and per record.
//
// Usage: calc_look_ahead_vs_reference [ROUNDS [RECORDS [GROUPS...]]] (default 3 1000000 1000 10000).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/units.h"
#include "platform/core/variant/variant.h"
#include "platform/ui/forms/application.h"
#include "report/components/calc/rp_calc_rtti.h"
#include "report/components/calc/rp_db_calc.h"
#include "report/components/calc/rp_variable.h"
#include "report/text/rp_db_text.h"
#include "report/text/rp_text_rtti.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/data/rp_field.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/formats/rp_display_format.h"
#include "report/core/reports/rp_group.h"
#include "report/core/pages/rp_device.h"
#include "report/core/pages/rp_page_request.h"
#include "tests/support/report/engine_reports.h"

// Takes every page and keeps nothing.
class TCalcBenchDevice : public TrpDevice {
  PR_CLASS(TCalcBenchDevice, TrpDevice)

 public:
  explicit TCalcBenchDevice(TComponent* AOwner) : TrpDevice(AOwner) {}
};

PR_IMPLEMENT_CLASS(TCalcBenchDevice)

namespace {

std::vector<std::string> MakeRecords(int records, int groups) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(records));
  const int perGroup = records / groups;
  for (int i = 0; i < records; ++i)
    lines.push_back("G" + std::to_string(i / perGroup) + "," + std::to_string(1 + (i * 7919) % 997));
  return lines;
}

// One report over Lines; Components adds the look-ahead total and the page variable.
struct CalcBenchReport {
  CalcBenchReport(const std::vector<std::string>& Lines, bool Components) {
    pipeline = report.SetData(Lines);
    pipeline->GetField(1)->SetDataType(dtInteger);
    report.Report()->SetPassSetting(psTwoPass);
    TrpBand* detail = report.AddBand<TrpDetailBand>(5000);
    auto* amount = new TrpDBText(report.Report()->Owner());
    amount->SetBand(detail);
    amount->SetDataPipeline(pipeline);
    amount->SetDataField("F2");
    TrpGroup* group = report.AddGroup(1, 5000, 0);
    if (!Components) return;
    auto* total = new TrpDBCalc(report.Report()->Owner());
    total->SetBand(group->HeaderBand());
    total->SetDataPipeline(pipeline);
    total->SetDataField("F2");
    total->SetResetGroup(group);
    total->SetLookAhead(true);
    auto* pageTotal = new TrpVariable(report.Report()->Owner());
    pageTotal->SetBand(report.AddBand<TrpFooterBand>(5000));
    pageTotal->SetDataType(dtInteger);
    pageTotal->SetResetType(vePageEnd);
    TrpTextPipeline* data = pipeline;
    pageTotal->OnCalc = [data](TObject*, Variant& value) {
      value = Variant(value.AsInteger() + data->GetFieldValue("F2").AsInteger());
    };
  }

  // Processor milliseconds of one run of every page.
  double Run() {
    const double start = ThreadCpuSeconds();
    TCalcBenchDevice device(nullptr);
    TrpPageRequest request;
    request.SetPageSetting(psAll);
    device.SetPageRequest(&request);
    device.SetPublisher(report.Report()->Publisher());
    device.RequestPages();
    device.SetPublisher(nullptr);
    report.Report()->ResetPrintState();
    return (ThreadCpuSeconds() - start) * 1000;
  }

  TEngineReport report;
  TrpTextPipeline* pipeline = nullptr;
};

double ReferenceRun(TrpTextPipeline* Pipeline) {
  const double start = ThreadCpuSeconds();
  std::unordered_map<std::string, std::string> texts;
  double sum = 0;
  std::string key;
  Pipeline->Open();
  for (Pipeline->First(); !Pipeline->GetEOF(); Pipeline->Next()) {
    const std::string group = Pipeline->GetFieldValue("F1").AsString();
    if (group != key) {
      key = group;
      sum = 0;
    }
    sum += Pipeline->GetFieldValue("F2").AsDouble();
    texts[key] = FormatDisplayValue("", dtDouble, Variant(sum));
  }
  Pipeline->Close();
  return (ThreadCpuSeconds() - start) * 1000;
}

void Measure(int rounds, int records, int groups) {
  const std::vector<std::string> lines = MakeRecords(records, groups);
  CalcBenchReport with(lines, true), without(lines, false);
  std::vector<double> withMs, withoutMs, referenceMs, costMs;
  for (int round = 0; round < rounds; ++round) {
    double a = 0, b = 0;
    if (round % 2 == 0) {
      a = with.Run();
      b = without.Run();
    } else {
      b = without.Run();
      a = with.Run();
    }
    const double c = ReferenceRun(without.pipeline);
    withMs.push_back(a);
    withoutMs.push_back(b);
    referenceMs.push_back(c);
    costMs.push_back(a - b);
    std::printf("  round %d: with %.0f ms, without %.0f ms, reference %.0f ms\n", round + 1, a, b, c);
  }
  std::printf("%d records, %d groups (load %s)\n", records, groups, LoadAverage().c_str());
  std::printf("  with");
  PrintSpread(withMs, "%.0f");
  std::printf(" ms\n  without");
  PrintSpread(withoutMs, "%.0f");
  std::printf(" ms\n  reference");
  PrintSpread(referenceMs, "%.0f");
  std::printf(" ms\n  components' cost");
  PrintSpread(costMs, "%.0f");
  std::printf(" ms, %.3f us a record, %.2f x the reference\n", Median(costMs) * 1000 / records,
              Median(costMs) / Median(referenceMs));
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "calc_look_ahead_vs_reference [ROUNDS [RECORDS [GROUPS...]]]";
  const int rounds = PositiveArgument(argc, argv, 1, 3, usage);
  const int records = PositiveArgument(argc, argv, 2, 1000000, usage);
  std::vector<int> groups;
  for (int i = 3; i < argc; ++i) groups.push_back(PositiveArgument(argc, argv, i, 0, usage));
  if (groups.empty()) groups = {1000, 10000};
  InitializeUnits({FormsUnit});
  {
    TEngineReport starter;  // starts the report and engine units
  }
  InitializeUnits(ReportComponentsUnits());
  InitializeUnits({rpCalcUnit});
  for (const int count : groups) Measure(rounds, records, count);
  FinalizeUnits();
  return 0;
}
