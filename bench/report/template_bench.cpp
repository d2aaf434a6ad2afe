// Report templates against the component streaming they stand on.  A report of 20 bands (the
// header and footer bands of 10 groups) holding 100 fixed-size printables each, 2,000 components.
//
//   binary load  the template's LoadFromStream into an empty report (format detection, the copy of
//                the stream, the backup of the report and of the template's settings, the read
//                under the name-space lock, the transfer of the read report into the target)
//                against TStream::ReadComponent of the same bytes into a fresh report.
//   text load    the same with the text form, against ObjectTextToBinary and ReadComponent.
//   save         the template's SaveToStream against TStream::WriteComponent of the report.
// Each round makes a fresh form and report for both sides; rounds alternate the side that goes
// first; figures are medians of thread CPU milliseconds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/support/bench_figures.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/filers/object_text.h"
#include "platform/core/runtime/units.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/report_core_units.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report.h"
#include "report/core/templates/rp_report_template.h"
#include "tests/support/report/fake_page_engine.h"

namespace {

constexpr int kTemplateRounds = 7;
constexpr int kTemplateGroups = 10;
constexpr int kTemplateComponentsPerBand = 100;

std::string TemplateStreamBytes(TMemoryStream& Stream) {
  return std::string(static_cast<const char*>(Stream.Memory()), static_cast<std::size_t>(Stream.Size()));
}

void TemplateLoadBytes(TMemoryStream& Stream, const std::string& Bytes) {
  Stream.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  Stream.SetPosition(0);
}

// The report of 20 bands x 100 components on Form.
TrpReport* TemplateBenchReport(TComponent* Form) {
  auto* report = new TrpReport(Form);
  report->SetName("Report1");
  Integer number = 0;
  for (int g = 0; g < kTemplateGroups; ++g) {
    auto* group = new TrpGroup(Form);
    group->SetName("Group" + std::to_string(g + 1));
    group->SetReport(report);
    for (int kind = 0; kind < 2; ++kind) {
      TrpGroupBand* band = kind == 0 ? static_cast<TrpGroupBand*>(new TrpGroupHeaderBand(Form))
                                     : static_cast<TrpGroupBand*>(new TrpGroupFooterBand(Form));
      band->SetName((kind == 0 ? "Header" : "Footer") + std::to_string(g + 1));
      band->SetReport(report);
      band->SetGroup(group);
      for (int c = 0; c < kTemplateComponentsPerBand; ++c) {
        auto* box = new TFixedPrintable(Form);
        box->SetName("Box" + std::to_string(++number));
        box->SetBand(band);
        box->SetBounds(1000 * (c % 10), 1000 * (c / 10), 900, 900);
      }
    }
  }
  return report;
}

void BM_TemplateAgainstStreaming(benchmark::State& State) {
  for (auto _ : State) {
    InitializeUnits(ReportCoreUnits());
    RegisterClass(TFixedPrintable::StaticClass());
    std::string binary, text;
    {
      TComponent form(nullptr);
      TrpReport* report = TemplateBenchReport(&form);
      TMemoryStream stream;
      report->Template()->SaveToStream(&stream);
      binary = TemplateStreamBytes(stream);
      report->Template()->SetFormat(ftASCII);
      TMemoryStream textStream;
      report->Template()->SaveToStream(&textStream);
      text = TemplateStreamBytes(textStream);
    }
    const auto templateLoad = [](const std::string& bytes) {
      return [&bytes] {
        TComponent form(nullptr);
        auto* report = new TrpReport(&form);
        report->SetName("Report1");
        TMemoryStream stream;
        TemplateLoadBytes(stream, bytes);
        const double start = ThreadCpuSeconds();
        report->Template()->LoadFromStream(&stream);
        return (ThreadCpuSeconds() - start) * 1000;
      };
    };
    std::printf("load %s\nbinary load (%zu bytes)\n", LoadAverage().c_str(), binary.size());
    RunAlternatingSides(kTemplateRounds, "template", templateLoad(binary), "ReadComponent", [&binary] {
      TComponent form(nullptr);
      auto* report = new TrpReport(&form);
      TMemoryStream stream;
      TemplateLoadBytes(stream, binary);
      const double start = ThreadCpuSeconds();
      stream.ReadComponent(report);
      return (ThreadCpuSeconds() - start) * 1000;
    });
    std::printf("text load (%zu bytes)\n", text.size());
    RunAlternatingSides(kTemplateRounds, "template", templateLoad(text), "ObjectTextToBinary+ReadComponent", [&text] {
      TComponent form(nullptr);
      auto* report = new TrpReport(&form);
      TMemoryStream stream, converted;
      TemplateLoadBytes(stream, text);
      const double start = ThreadCpuSeconds();
      ObjectTextToBinary(&stream, &converted);
      converted.SetPosition(0);
      converted.ReadComponent(report);
      return (ThreadCpuSeconds() - start) * 1000;
    });
    std::printf("save\n");
    TComponent form(nullptr);
    TrpReport* report = TemplateBenchReport(&form);
    RunAlternatingSides(kTemplateRounds, "SaveToStream", [report] {
      TMemoryStream stream;
      const double start = ThreadCpuSeconds();
      report->Template()->SaveToStream(&stream);
      return (ThreadCpuSeconds() - start) * 1000;
    }, "WriteComponent", [report] {
      TMemoryStream stream;
      const double start = ThreadCpuSeconds();
      stream.WriteComponent(report);
      return (ThreadCpuSeconds() - start) * 1000;
    });
    FinalizeUnits();
  }
}

BENCHMARK(BM_TemplateAgainstStreaming)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
