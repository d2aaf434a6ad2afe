// A 200-page report printed to the PDF device in the background beside the same print in the
// foreground.  The report: a header and one 5 mm line per name of a text pipeline over 11000
// names (55 lines a page).  Side A queues the print with the background print manager (the
// request with the report's template, the copy made from a new instance of the owner's class and
// loaded from that template, its print on the worker thread at the lowest priority) and takes the
// interface thread's messages until the queue is empty; side B prints the report itself on this
// thread.  Both write the same file.  Figures: milliseconds of wall time a print (the worker's
// time is not the calling thread's), the ratio (a plain program, so that the two sides alternate
// round by round).  With the argument "normal" the workers run at normal priority instead, which
// shows what the lowest priority costs on a loaded machine apart from the copy's own work.
#include <cstdio>
#include <memory>
#include <string>

#include "bench/support/bench_figures.h"
#include "platform/classes/components/component.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/units.h"
#include "platform/os/files/file_ops.h"
#include "platform/ui/forms/application.h"
#include "platform/user/messages/message_loop.h"
#include "report/text/rp_text_rtti.h"
#include "report/core/report_core_units.h"
#include "report/core/reports/rp_report.h"
#include "report/core/settings/rp_background_print_settings.h"
#include "report/core/templates/rp_report_template.h"
#include "report/delivery/background/rp_background_print_manager.h"
#include "report/output/file_devices/rp_file_devices_unit.h"
#include "report/output/engine/rp_band_engines.h"
#include "report/output/draw_commands/rp_pages_units.h"
#include "report/devices/pdf/rp_pdf_units.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

constexpr int kNames = 11000;
constexpr int kRounds = 16;

constexpr char kTemplate[] = R"(object Report: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipelineName = 'Data'
  object Header1: TrpHeaderBand
    mmHeight = 10000
    object Label1: TrpLabel
      Caption = 'Employees'
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 40000
      mmHeight = 5000
    end
  end
  object Detail1: TrpDetailBand
    mmHeight = 5000
    object DBText1: TrpDBText
      DataField = 'Name'
      DataPipelineName = 'Data'
      mmLeft = 5000
      mmTop = 500
      mmWidth = 80000
      mmHeight = 4000
    end
  end
end
)";

std::string gPipelineText;

// The owner of the report: its pipeline and the report "Report".
class TBenchOwner : public TComponent {
  PR_CLASS(TBenchOwner, TComponent)

 public:
  explicit TBenchOwner(TComponent* AOwner) : TComponent(AOwner) {
    uitest::ReadComponentListText(gPipelineText, this);
    (new TrpReport(this))->SetName("Report");
  }
};

PR_IMPLEMENT_CLASS(TBenchOwner)

}  // namespace

int main(int argc, char** argv) {
  const bool normalPriority = argc > 1 && std::string(argv[1]) == "normal";
  InitializeUnits({FormsUnit});
  InitializeUnits(ReportCoreUnits());
  InitializeUnits(ReportPagesUnits());
  InitializeUnits({rpEngineUnit, rpFilDevUnit});
  InitializeUnits(ReportComponentsUnits());
  InitializeUnits(ReportPDFUnits());
  InitializeUnits({rpBackgroundPrintUnit});
  {
    TempFolder folder;
    std::string names;
    for (int i = 1; i <= kNames; ++i) names += "Employee " + std::to_string(i) + "\r\n";
    WriteRawFile(folder / "names.csv", names);
    gPipelineText = "object Data: TrpTextPipeline\n  FileName = '" + folder / "names.csv" +
                    "'\n  UserName = 'Data'\n  object DataField1: TrpField\n    FieldName = 'Name'\n"
                    "    FieldLength = 40\n    DisplayWidth = 40\n  end\nend\n";
    std::unique_ptr<TBenchOwner, TObjectDeleter> owner(CreateInstance<TBenchOwner>(TBenchOwner::StaticClass(), nullptr));
    auto* report = static_cast<TrpReport*>(owner->FindComponent("Report"));
    TMemoryStream text;
    text.WriteBuffer(kTemplate, Integer(sizeof kTemplate - 1));
    report->Template()->LoadFromStream(&text);
    report->SetShowPrintDialog(false);
    report->SetShowCancelDialog(false);
    report->SetDeviceType("PDF");
    const std::string pdf = folder / "report.pdf";
    report->SetTextFileName(pdf);

    TrpBackgroundPrintManager* manager = BackgroundPrintManager();
    if (normalPriority) manager->SetThreadPriority(tpNormal);
    bool empty = false;
    std::string failure;
    manager->OnQueueEmpty = [&empty](TObject*) { empty = true; };
    manager->OnRequestFailed = [&failure](TObject*, Exception* E) { failure = E->Message(); };
    const auto background = [&] {
      const double start = NowSeconds();
      report->BackgroundPrintSettings()->SetEnabled(true);
      report->BackgroundPrintSettings()->SetActive(true);
      empty = false;
      report->Print();
      while (!empty) {
        Application->ProcessMessages();
        if (!empty) WaitMessage();
      }
      return SecondsSince(start) * 1000;
    };
    const auto foreground = [&] {
      const double start = NowSeconds();
      report->BackgroundPrintSettings()->SetActive(false);
      // Generated afresh, as the copy is, not replayed from the page cache.
      report->ResetPrintState();
      report->Print();
      return SecondsSince(start) * 1000;
    };
    std::printf("%d names, PDF device, workers at %s priority; load %s\n", kNames,
                normalPriority ? "normal" : "the lowest", LoadAverage().c_str());
    RunAlternatingSides(kRounds, "background", background, "foreground", foreground);
    if (!failure.empty()) std::printf("a background job failed: %s\n", failure.c_str());
    std::printf("file: %d pages, %lld bytes\n", report->AbsolutePageCount(),
                static_cast<long long>(ReadRawFile(pdf).size()));
    manager->OnQueueEmpty = nullptr;
    manager->OnRequestFailed = nullptr;
  }
  FinalizeUnits();
  return 0;
}
