// rtm convert IN OUT [--text|--binary] [--offset N] loads the report template IN into a new
// report and saves it to OUT, in the form asked (default: the form found).
// rtm info IN [--offset N] prints "form=binary" or "form=text", " offset=" and the offset found,
// then one line per band in report order: "band CLASS GROUP OBJECTS" (GROUP the index of the
// band's group, -1 for a band of no group).
// rtm pages IN [--data PIPELINE]... [--pages LIST] [--again LIST] generates the report of the
// template IN without any dialog and writes the page dump (rp_page_dump.h) of every page it outputs
// to standard output.  Each PIPELINE, a component stream (either form) of one data pipeline with
// its fields, is read into the root first, so that the report's pipeline references resolve.
// LIST is a page list ("1,3,5-7"); without --pages every page is output.  --again asks for the
// pages of its list once more afterwards, as a preview paging back does, and dumps them after a
// line "again".  A report that makes no page writes nothing.
// N is the template's Offset before loading and again before saving (default 0).  No dialog shows:
// a reader error ends the load.  Errors: the message on standard error, exit status 1.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/class_registry.h"
#include "platform/classes/component.h"
#include "platform/classes/memory_stream.h"
#include "platform/classes/object_text.h"
#include "platform/classes/publisher.h"
#include "platform/classes/reader.h"
#include "platform/classes/stream.h"
#include "platform/classes/tstrings.h"
#include "platform/core/exceptions.h"
#include "platform/core/int_text.h"
#include "platform/core/units.h"
#include "platform/ui/application.h"
#include "report/components/barcode/rp_barcode_units.h"
#include "report/components/barcode2d/rp_2d_draw_command.h"
#include "report/components/richtext/rp_rich_text_rtti.h"
#include "report/components/text/rp_text_rtti.h"
#include "report/core/bands/rp_band.h"
#include "report/core/report_core_units.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report.h"
#include "report/core/seams/rp_device.h"
#include "report/core/seams/rp_dialog_registry.h"
#include "report/core/seams/rp_page.h"
#include "report/core/seams/rp_page_request.h"
#include "report/core/templates/rp_report_template.h"
#include "report/core/templates/rp_template_dialogs.h"
#include "report/core/utilities/rp_text_utils.h"
#include "report/output/devices/rp_file_devices_unit.h"
#include "report/output/engine/rp_band_engines.h"
#include "report/output/pages/rp_page_dump.h"
#include "report/output/pages/rp_pages_units.h"

// Writes the page dump of every page it outputs to standard output.
class TRtmDumpDevice : public TrpDevice {
  PR_CLASS(TRtmDumpDevice, TrpDevice)

 public:
  explicit TRtmDumpDevice(TComponent* AOwner) : TrpDevice(AOwner) {}
  void ReceivePage(TrpPage* Page) override {
    TrpDevice::ReceivePage(Page);
    if (!JobRunning() || JobCancelled() || !PageWanted() || DiscardPage()) return;
    const std::string dump = PageDumpText(Page);
    std::fwrite(dump.data(), 1, dump.size(), stdout);
  }
};

PR_IMPLEMENT_CLASS(TRtmDumpDevice)

namespace {

constexpr char kUsage[] =
    "usage: rtm convert IN OUT [--text|--binary] [--offset N]\n"
    "       rtm info IN [--offset N]\n"
    "       rtm pages IN [--data PIPELINE]... [--pages LIST] [--again LIST] [--offset N]";

struct TRtmOptions {
  std::string command;
  std::vector<std::string> files;
  std::optional<TrpFormatType> format;
  Integer offset = 0;
  std::vector<std::string> pipelines;
  std::optional<std::string> pages;
  std::optional<std::string> again;
};

[[noreturn]] void RtmUsageError(const std::string& Message) { throw Exception(Message + "\n" + kUsage); }

std::string RtmValue(int argc, char** argv, int& i) {
  if (i + 1 >= argc) RtmUsageError(std::string(argv[i]) + " needs a value");
  return argv[++i];
}

TRtmOptions RtmParse(int argc, char** argv) {
  TRtmOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--text") {
      options.format = ftASCII;
    } else if (arg == "--binary") {
      options.format = ftBinary;
    } else if (arg == "--offset") {
      options.offset = StrToInt(RtmValue(argc, argv, i));
    } else if (arg == "--data") {
      options.pipelines.push_back(RtmValue(argc, argv, i));
    } else if (arg == "--pages") {
      options.pages = RtmValue(argc, argv, i);
    } else if (arg == "--again") {
      options.again = RtmValue(argc, argv, i);
    } else if (arg.starts_with("--")) {
      RtmUsageError("unknown option " + std::string(arg));
    } else if (options.command.empty()) {
      options.command = arg;
    } else {
      options.files.emplace_back(arg);
    }
  }
  const std::size_t files = options.command == "convert"                              ? 2
                            : options.command == "info" || options.command == "pages" ? 1
                                                                                      : 0;
  if (files == 0) RtmUsageError("a command is needed: convert, info or pages");
  if (options.files.size() != files) RtmUsageError("wrong number of files");
  if (options.command != "convert" && options.format) RtmUsageError(options.command + " takes no form");
  const bool pageOptions = !options.pipelines.empty() || options.pages || options.again;
  if (options.command != "pages" && pageOptions) RtmUsageError(options.command + " takes no data or pages");
  return options;
}

Integer RtmGroupIndex(const TrpCustomReport& Report, const TrpBand* Band) {
  for (Integer i = 0; i < Report.GroupCount(); ++i)
    if (Report.Groups(i)->HeaderBand() == Band || Report.Groups(i)->FooterBand() == Band) return i;
  return -1;
}

// Reads the component stream of FileName (binary or text form) into Root.
void RtmReadInto(TComponent* Root, const std::string& FileName) {
  TMemoryStream raw;
  raw.LoadFromFile(FileName);
  TMemoryStream binary;
  char signature[4] = {};
  if (raw.Size() >= 4) raw.ReadBuffer(signature, 4);
  raw.SetPosition(0);
  if (std::string_view(signature, 4) == "TPF0") {
    binary.CopyFrom(&raw, raw.Size());
  } else {
    ObjectTextToBinary(&raw, &binary);
  }
  // The component list ends with an empty entry.
  const char endOfList = 0;
  binary.WriteBuffer(&endOfList, 1);
  binary.SetPosition(0);
  TReader reader(&binary, 1024);
  reader.ReadComponents(Root, nullptr, [](TComponent*) {});
}

void RtmSetPageList(TrpPageRequest& Request, const std::string& List) {
  Request.SetPageSetting(psPageList);
  ParsePageList(List, Request.PageList(), true);
}

void RtmPages(TrpReport* Report, const TRtmOptions& Options) {
  TRtmDumpDevice device(nullptr);
  TrpPageRequest request;
  request.SetPageSetting(psAll);
  if (Options.pages) RtmSetPageList(request, *Options.pages);
  device.SetPageRequest(&request);
  device.SetPublisher(Report->Publisher());
  device.RequestPages();
  if (Options.again) {
    std::fputs("again\n", stdout);
    TrpPageRequest again;
    RtmSetPageList(again, *Options.again);
    device.SetPageRequest(&again);
    device.RequestPages();
  }
  device.SetPublisher(nullptr);
}

void RtmRun(const TRtmOptions& Options) {
  TComponent owner(nullptr);
  for (const std::string& pipeline : Options.pipelines) RtmReadInto(&owner, pipeline);
  auto* report = new TrpReport(&owner);
  report->SetName("Report");
  TrpReportTemplate* reportTemplate = report->Template();
  reportTemplate->SetOffset(Options.offset);
  reportTemplate->SetFileName(Options.files[0]);
  reportTemplate->LoadFromFile();
  if (Options.command == "pages") {
    RtmPages(report, Options);
    return;
  }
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
  InitializeUnits(ReportPagesUnits());
  InitializeUnits({rpEngineUnit, rpFilDevUnit});
  InitializeUnits(ReportComponentsUnits());
  InitializeUnits({rpBarCodeDrawUnit});
  InitializeUnits(Barcode2DUnits());
  InitializeUnits(RichTextUnits());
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
