// rtm convert IN OUT [--text|--binary] [--offset N] loads the report template IN into a new
// report and saves it to OUT, in the form asked (default: the form found).
// rtm info IN [--offset N] prints "form=binary" or "form=text", " offset=" and the offset found,
// then one line per band in report order: "band CLASS GROUP OBJECTS" (GROUP the index of the
// band's group, -1 for a band of no group).
// N is the template's Offset before loading and again before saving (default 0).  No dialog shows:
// a reader error ends the load.  Errors: the message on standard error, exit status 1.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/component.h"
#include "platform/core/exceptions.h"
#include "platform/core/int_text.h"
#include "platform/core/units.h"
#include "platform/ui/application.h"
#include "report/core/bands/rp_band.h"
#include "report/core/report_core_units.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report.h"
#include "report/core/seams/rp_dialog_registry.h"
#include "report/core/templates/rp_report_template.h"
#include "report/core/templates/rp_template_dialogs.h"

namespace {

constexpr char kUsage[] =
    "usage: rtm convert IN OUT [--text|--binary] [--offset N]\n"
    "       rtm info IN [--offset N]";

struct TRtmOptions {
  std::string command;
  std::vector<std::string> files;
  std::optional<TrpFormatType> format;
  Integer offset = 0;
};

[[noreturn]] void RtmUsageError(const std::string& Message) { throw Exception(Message + "\n" + kUsage); }

TRtmOptions RtmParse(int argc, char** argv) {
  TRtmOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--text") {
      options.format = ftASCII;
    } else if (arg == "--binary") {
      options.format = ftBinary;
    } else if (arg == "--offset") {
      if (i + 1 >= argc) RtmUsageError("--offset needs a value");
      options.offset = StrToInt(argv[++i]);
    } else if (arg.starts_with("--")) {
      RtmUsageError("unknown option " + std::string(arg));
    } else if (options.command.empty()) {
      options.command = arg;
    } else {
      options.files.emplace_back(arg);
    }
  }
  const std::size_t files = options.command == "convert" ? 2 : options.command == "info" ? 1 : 0;
  if (files == 0) RtmUsageError("a command is needed: convert or info");
  if (options.files.size() != files) RtmUsageError("wrong number of files");
  if (options.command == "info" && options.format) RtmUsageError("info takes no form");
  return options;
}

Integer RtmGroupIndex(const TrpCustomReport& Report, const TrpBand* Band) {
  for (Integer i = 0; i < Report.GroupCount(); ++i)
    if (Report.Groups(i)->HeaderBand() == Band || Report.Groups(i)->FooterBand() == Band) return i;
  return -1;
}

void RtmRun(const TRtmOptions& Options) {
  TComponent owner(nullptr);
  auto* report = new TrpReport(&owner);
  report->SetName("Report");
  TrpReportTemplate* reportTemplate = report->Template();
  reportTemplate->SetOffset(Options.offset);
  reportTemplate->SetFileName(Options.files[0]);
  reportTemplate->LoadFromFile();
  if (Options.command == "info") {
    std::printf("form=%s offset=%d\n", reportTemplate->Format() == ftASCII ? "text" : "binary",
                reportTemplate->Offset());
    for (Integer i = 0; i < report->BandCount(); ++i) {
      const TrpBand* band = report->Bands(i);
      std::printf("band %s %d %d\n", band->ClassName().c_str(), RtmGroupIndex(*report, band), band->ObjectCount());
    }
    return;
  }
  if (Options.format) reportTemplate->SetFormat(*Options.format);
  reportTemplate->SetOffset(Options.offset);
  reportTemplate->SetFileName(Options.files[1]);
  reportTemplate->SaveToFile();
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  InitializeUnits({FormsUnit});
  InitializeUnits(ReportCoreUnits());
  // No dialog: a reader error ends the load.
  UnregisterDialogClass(TrpCustomTemplateErrorDialog::StaticClass());
  try {
    RtmRun(RtmParse(argc, argv));
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", e.Message().c_str());
    status = 1;
  }
  FinalizeUnits();
  return status;
}
