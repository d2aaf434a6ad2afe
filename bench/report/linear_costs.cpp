// Costs that must grow with their size and not with its square, each at a size N and at a larger
// one, the sides alternating round by round: side A the larger, side B the smaller.  Linear work
// gives a ratio near the sizes' ratio; the ratio asked for is given with each.
//
//   template  a text template of N labels on one detail band (5,000 / 20,000), read by the report
//             template's LoadFromStream into a report on a form of its own, as rtm reads one: the
//             text converted, the components read and named, their user names given, Loaded;
//             processor milliseconds of the calling thread; asked: under 5;
//   fields    `rptext FILE --fields N` (10,000 / 40,000) over a comma file of 5 records of N fields,
//             a whole process as a user runs it (start, every field of every record read by name,
//             the output written to /dev/null): processor milliseconds of the process, from wait4;
//             asked: under 5;
//   word      TrpPlainText.WordWrap of one unbroken word of N bytes (32 KB / 128 KB) into a 60 mm
//             column as tall as the word needs, in the components' default font; processor
//             milliseconds of the calling thread; asked: under 5;
//   pages     `rtm print --device PDF` of a report of one line a record, 33 records a page, over N
//             records (100,000 / 1,000,000: 3,031 / 30,304 pages; the outline on), a whole process:
//             processor milliseconds of the process per 100 pages; asked: within 1.3 (a page costs
//             the same at page 30,000 as at page 3,000);
//   ending    a form holding a report, a text pipeline and N fields of it (10,000 / 100,000), the
//             report having looked a name up among the form's components, freed: processor
//             milliseconds of the calling thread for the freeing alone; asked: within 12 (linear:
//             10);
//   module    `rtm info W.dfm` of a data module of a text pipeline with N fields (10,000 / 100,000)
//             given as the template, a whole process: refused ("Invalid Template Format"), as its
//             first object is no report; processor milliseconds of the process a 1,000 fields; asked:
//             within 1.3 (the fields are converted from the text form and never read: before, they
//             were read and then freed one by one, each told to all the others);
//   failed    a text template of N labels (5,000 / 20,000) with an end too many, read by the report
//             template's LoadFromStream as in template and refused after everything was read:
//             processor milliseconds of the calling thread, the freeing of what was read included;
//             asked: under 5;
//   depth     `rtm print --device PDF` of sub-reports nested D deep (16, 32 and 64: a sub-report
//             in the title band of the child report of the one above, a label at the bottom) in the
//             detail band of a report over 1,000 records, a whole process, the depths rotating
//             round by round: processor milliseconds of the process, and per record and level;
//             asked: 64 levels within 5 times 16 (linear: 4, less the fixed part).
// Each round makes its inputs outside the time taken.
// Run: linear_costs [ROUNDS [RPTEXT [template|fields|word|pages|ending|module|failed|depth]]],
// defaults 3, the rptext beside this build's (../../tools/rptext from the program's folder), all
// eight; rtm is the one beside RPTEXT.  The input files are written to a private temporary folder,
// removed at the end.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "bench/support/child_run.h"
#include "platform/classes/components/component.h"
#include "platform/classes/lists/string_list.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/graphics/font.h"
#include "report/core/bands/rp_band.h"
#include "report/core/data/rp_field.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/report_core_units.h"
#include "report/core/reports/rp_report.h"
#include "report/core/templates/rp_report_template.h"
#include "report/core/types/rp_units.h"
#include "report/text/rp_plain_text.h"
#include "report/text/rp_text_rtti.h"

namespace {

// A report of Labels labels on its detail band, in the text form.
std::string LabelTemplate(int Labels) {
  std::string text = "object Report1: TrpReport\r\n  object Detail1: TrpDetailBand\r\n    mmHeight = 200000\r\n";
  for (int i = 1; i <= Labels; ++i) {
    const std::string n = std::to_string(i);
    text += "    object Label" + n + ": TrpLabel\r\n      Caption = 'Label " + n + "'\r\n      mmLeft = " +
            std::to_string(i % 150 * 1000) + "\r\n      mmTop = " + std::to_string(i % 190 * 1000) +
            "\r\n      mmWidth = 20000\r\n      mmHeight = 4000\r\n    end\r\n";
  }
  return text + "  end\r\nend\r\n";
}

// Text read by a report's template on a form of its own: processor milliseconds of the calling
// thread.  Refused: the read must fail (and its report stay empty), else it must succeed.
double TemplateMs(const std::string& Text, bool Refused = false) {
  TComponent form(nullptr);
  auto* report = new TrpReport(&form);
  report->SetName("Report1");
  TMemoryStream stream;
  stream.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
  stream.SetPosition(0);
  bool failed = false;
  const double start = ThreadCpuSeconds();
  try {
    report->Template()->LoadFromStream(&stream);
  } catch (const Exception&) {
    failed = true;
  }
  const double ms = (ThreadCpuSeconds() - start) * 1000;
  const TrpBand* detail = report->GetBand(btDetail, 0);
  if (failed != Refused || (detail == nullptr || detail->ObjectCount() == 0) != Refused)
    std::printf(Refused ? "the read was not refused\n" : "nothing read\n");
  return ms;
}

// A comma file of 5 records of Fields fields.
std::string FieldsFile(int Fields, const std::string& Path) {
  std::ofstream out(Path, std::ios::binary);
  for (int record = 0; record < 5; ++record) {
    for (int field = 0; field < Fields; ++field) out << (field > 0 ? "," : "") << "v" << field % 1000;
    out << "\n";
  }
  return Path;
}

// `rptext Path --fields Fields` run in Path's folder, its output to /dev/null; exits when it fails.
double FieldsMs(const std::string& Rptext, int Fields, const std::filesystem::path& Path) {
  const std::string count = std::to_string(Fields);
  const std::filesystem::path errors = Path.parent_path() / "rptext-errors.txt";
  const ChildRun run =
      RunChild({Rptext, Path, "--fields", count, "--encoding", "cp874"}, Path.parent_path(), errors, {}, "/dev/null");
  if (run.exitStatus != 0) {
    std::fprintf(stderr, "%s %s --fields %s failed (status %d; %s)\n", Rptext.c_str(), Path.c_str(), count.c_str(),
                 run.exitStatus, errors.c_str());
    std::exit(1);
  }
  return run.cpuSeconds * 1000;
}

double WordMs(std::size_t Bytes) {
  const std::string word(Bytes, 'x');
  TFont font;
  font.SetName("MS Sans Serif");
  font.SetSize(8);
  TStringList lines;
  int position = 0;
  const double start = ThreadCpuSeconds();
  TrpPlainText::WordWrap(word, TRect{0, 0, 60000, 100000000}, taLeftJustified, false, &font, false, 0, nullptr,
                         nullptr, position, &lines);
  const double ms = (ThreadCpuSeconds() - start) * 1000;
  if (position < static_cast<int>(Bytes)) std::printf("word not wrapped whole: %d of %zu\n", position, Bytes);
  return ms;
}

// `Rtm print Template --data Pipeline --device PDF --out FOLDER/out.pdf` run in Folder: processor
// milliseconds of the process; exits when it fails.
double RtmPrintMs(const std::string& Rtm, const std::filesystem::path& Folder, const std::string& Template,
                  const std::string& Pipeline) {
  const std::filesystem::path errors = Folder / "rtm-errors.txt";
  const ChildRun run = RunChild({Rtm, "print", Template, "--data", Pipeline, "--device", "PDF", "--out", "out.pdf"},
                                Folder, errors);
  if (run.exitStatus != 0) {
    std::fprintf(stderr, "%s print %s failed (status %d; %s)\n", Rtm.c_str(), Template.c_str(), run.exitStatus,
                 errors.c_str());
    std::exit(1);
  }
  return run.cpuSeconds * 1000;
}

void WriteFile(const std::filesystem::path& Path, const std::string& Text) {
  std::ofstream(Path, std::ios::binary) << Text;
}

// A text pipeline "Data" over File, its one field F1 of up to 20 bytes.
std::string OneFieldPipeline(const std::string& File) {
  return "object Data: TrpTextPipeline\n  FileName = '" + File +
         "'\n  UserName = 'Data'\n  object DataF1: TrpField\n    FieldName = 'F1'\n    FieldLength = 20\n"
         "    DisplayWidth = 20\n  end\nend\n";
}

// The head of a report over the pipeline Data on A4 with 10 mm margins, up to its detail band of
// Height thousandths of a millimetre; the caller ends the band and the report.
std::string ReportHead(int Height) {
  return "object Report1: TrpReport\n  Version = '10.09'\n  AutoStop = False\n  DataPipelineName = 'Data'\n"
         "  PrinterSetup.PaperName = 'A4'\n  PrinterSetup.mmPaperHeight = 297000\n"
         "  PrinterSetup.mmPaperWidth = 210000\n  PrinterSetup.mmMarginBottom = 10000\n"
         "  PrinterSetup.mmMarginLeft = 10000\n  PrinterSetup.mmMarginRight = 10000\n"
         "  PrinterSetup.mmMarginTop = 10000\n  object Detail1: TrpDetailBand\n    mmHeight = " +
         std::to_string(Height) + "\n";
}

// One line a record of Records records (8.3 mm a line: 33 in the 277 mm of the page): the report,
// its pipeline and data in Folder.
void WritePagesReport(const std::filesystem::path& Folder, int Records) {
  std::ofstream data(Folder / "lines.csv", std::ios::binary);
  for (int i = 0; i < Records; ++i) data << "Name " << i << "\r\n";
  WriteFile(Folder / "lines.dfm", OneFieldPipeline("lines.csv"));
  WriteFile(Folder / "lines.rtm", ReportHead(8300) +
                                      "    object Name1: TrpDBText\n      DataField = 'F1'\n"
                                      "      DataPipelineName = 'Data'\n      mmLeft = 5000\n      mmTop = 1000\n"
                                      "      mmWidth = 60000\n      mmHeight = 5000\n    end\n  end\nend\n");
}

// The report's processor milliseconds a 100 pages, over the records Folder's files hold.
double PagesMs(const std::string& Rtm, const std::filesystem::path& Folder, int Records) {
  const int pages = (Records + 32) / 33;
  return RtmPrintMs(Rtm, Folder, "lines.rtm", "lines.dfm") * 100 / pages;
}

// A sub-report at Depth, its child report and that one's title band holding the level below; a
// label at the bottom.
std::string NestedLevel(int Depth, const std::string& Indent) {
  if (Depth == 0)
    return Indent + "object Label0: TrpLabel\n" + Indent + "  Caption = 'x'\n" + Indent + "  mmWidth = 10000\n" +
           Indent + "  mmHeight = 1000\n" + Indent + "end\n";
  const std::string n = std::to_string(Depth);
  return Indent + "object Sub" + n + ": TrpSubReport\n" + Indent + "  mmWidth = 10000\n" + Indent +
         "  mmHeight = 1000\n" + Indent + "  object Child" + n + ": TrpChildReport\n" + Indent + "    object Title" +
         n + ": TrpTitleBand\n" + Indent + "      mmHeight = 1000\n" + NestedLevel(Depth - 1, Indent + "      ") +
         Indent + "    end\n" + Indent + "  end\n" + Indent + "end\n";
}

// Sub-reports nested Depth deep in the detail band of a report over 1,000 records, in Folder.
std::string WriteNestedReport(const std::filesystem::path& Folder, int Depth) {
  const std::string name = "nested" + std::to_string(Depth) + ".rtm";
  WriteFile(Folder / name, ReportHead(2000) + NestedLevel(Depth, "    ") + "  end\nend\n");
  return name;
}

// A data module of a text pipeline of Fields fields, in the text form, at Path.
std::string ModuleFile(int Fields, const std::filesystem::path& Path) {
  std::ofstream out(Path, std::ios::binary);
  out << "object Data: TrpTextPipeline\n  FileName = 'data.csv'\n";
  for (int i = 0; i < Fields; ++i)
    out << "  object DataF" << i << ": TrpField\n    FieldName = 'F" << i << "'\n    FieldLength = 10\n  end\n";
  out << "end\n";
  return Path;
}

// `Rtm info Module` run in Module's folder: processor milliseconds of the process a 1,000 fields;
// exits when rtm does not refuse the module as a template.
double ModuleMsPerThousandFields(const std::string& Rtm, int Fields, const std::filesystem::path& Module) {
  const std::filesystem::path errors = Module.parent_path() / "rtm-module-errors.txt";
  const ChildRun run = RunChild({Rtm, "info", Module}, Module.parent_path(), errors);
  std::ifstream said(errors);
  const std::string message((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
  if (run.exitStatus != 1 || message.find("Invalid Template Format") == std::string::npos) {
    std::fprintf(stderr, "%s info %s: status %d, %s\n", Rtm.c_str(), Module.c_str(), run.exitStatus, message.c_str());
    std::exit(1);
  }
  return run.cpuSeconds * 1000 / (Fields / 1000.0);
}

// A form holding a report, a text pipeline and Fields fields of it, the report having walked the
// form's components once (as a template's names are checked): processor milliseconds of freeing it.
double EndingMs(int Fields) {
  auto form = std::make_unique<TComponent>(nullptr);
  auto* report = new TrpReport(form.get());
  auto* pipeline = new TrpTextPipeline(form.get());
  pipeline->SetUserName("Data");
  for (int i = 0; i < Fields; ++i) {
    auto* field = new TrpField(form.get());
    field->SetFieldName("F" + std::to_string(i));
    field->SetParent(pipeline);
  }
  if (report->FindUserName("Data") != pipeline) std::printf("the pipeline not found\n");
  const double start = ThreadCpuSeconds();
  form.reset();
  return (ThreadCpuSeconds() - start) * 1000;
}

// Every depth's run in each round, the order rotating; the medians, and a record's cost a level.
void DepthSweep(int Rounds, const std::string& Rtm, const std::filesystem::path& Folder) {
  const std::vector<int> depths = {16, 32, 64};
  std::vector<std::string> templates;
  for (int depth : depths) templates.push_back(WriteNestedReport(Folder, depth));
  std::ofstream data(Folder / "records.csv", std::ios::binary);
  for (int i = 0; i < 1000; ++i) data << "R" << i << "\r\n";
  data.close();
  WriteFile(Folder / "records.dfm", OneFieldPipeline("records.csv"));
  std::vector<std::vector<double>> ms(depths.size());
  std::printf("nested sub-reports over 1,000 records: depths 16, 32, 64\n");
  for (int round = 0; round < Rounds; ++round) {
    for (std::size_t k = 0; k < depths.size(); ++k) {
      const std::size_t i = (k + static_cast<std::size_t>(round)) % depths.size();
      ms[i].push_back(RtmPrintMs(Rtm, Folder, templates[i], "records.dfm"));
      std::printf("round %d: depth %d %.1f ms\n", round + 1, depths[i], ms[i].back());
    }
  }
  for (std::size_t i = 0; i < depths.size(); ++i) {
    std::printf("depth %d", depths[i]);
    PrintSpread(ms[i], "%.1f");
    std::printf(" ms, %.2f us a record and level\n", Median(ms[i]) * 1000 / (1000.0 * depths[i]));
  }
  std::printf("depth 64 / depth 16: ratio %.2f\n", Median(ms[2]) / Median(ms[0]));
}

void Compare(int Rounds, const char* What, const std::string& Large, const std::string& Small,
             const std::function<double()>& LargeSide, const std::function<double()>& SmallSide) {
  std::printf("%s: %s against %s\n", What, Large.c_str(), Small.c_str());
  RunAlternatingSides(Rounds, Large.c_str(), LargeSide, Small.c_str(), SmallSide);
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "linear_costs [ROUNDS [RPTEXT [template|fields|word|pages|ending|module|failed|depth]]]";
  const int rounds = PositiveArgument(argc, argv, 1, 3, usage);
  const std::string rptext = std::filesystem::absolute(
      argc > 2 && *argv[2] != '\0' ? argv[2] : std::filesystem::path(argv[0]).parent_path() / "../../tools/rptext");
  const std::string rtm = std::filesystem::path(rptext).parent_path() / "rtm";
  const std::string only = argc > 3 ? argv[3] : "";
  InitializeUnits(ReportCoreUnits());
  InitializeUnits(ReportComponentsUnits());
  std::printf("load %s\n", LoadAverage().c_str());
  if (only.empty() || only == "template") {
    const std::string small = LabelTemplate(5000), large = LabelTemplate(20000);
    Compare(rounds, "template read", "20,000 labels", "5,000 labels", [&] { return TemplateMs(large); },
            [&] { return TemplateMs(small); });
  }
  std::string pattern = std::filesystem::temp_directory_path() / "linear_costs.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("linear_costs: a temporary folder");
    return 1;
  }
  const std::filesystem::path folder = pattern;
  if (only.empty() || only == "fields") {
    const std::string small = FieldsFile(10000, folder / "10000.csv");
    const std::string large = FieldsFile(40000, folder / "40000.csv");
    Compare(rounds, "rptext --fields", "40,000 fields", "10,000 fields",
            [&] { return FieldsMs(rptext, 40000, large); }, [&] { return FieldsMs(rptext, 10000, small); });
  }
  if (only.empty() || only == "word") {
    Compare(rounds, "word wrap", "128 KB word", "32 KB word", [] { return WordMs(128 * 1024); },
            [] { return WordMs(32 * 1024); });
  }
  if (only.empty() || only == "pages") {
    const std::filesystem::path small = folder / "100000", large = folder / "1000000";
    std::filesystem::create_directory(small);
    std::filesystem::create_directory(large);
    WritePagesReport(small, 100000);
    WritePagesReport(large, 1000000);
    Compare(rounds, "rtm print, processor ms a 100 pages", "1,000,000 records", "100,000 records",
            [&] { return PagesMs(rtm, large, 1000000); }, [&] { return PagesMs(rtm, small, 100000); });
  }
  if (only.empty() || only == "ending") {
    Compare(rounds, "a form's end", "100,000 fields", "10,000 fields", [] { return EndingMs(100000); },
            [] { return EndingMs(10000); });
  }
  if (only.empty() || only == "module") {
    const std::string small = ModuleFile(10000, folder / "module10000.dfm");
    const std::string large = ModuleFile(100000, folder / "module100000.dfm");
    Compare(rounds, "rtm info of a data module, processor ms a 1,000 fields", "100,000 fields", "10,000 fields",
            [&] { return ModuleMsPerThousandFields(rtm, 100000, large); },
            [&] { return ModuleMsPerThousandFields(rtm, 10000, small); });
  }
  if (only.empty() || only == "failed") {
    const std::string small = LabelTemplate(5000) + "end\r\n", large = LabelTemplate(20000) + "end\r\n";
    Compare(rounds, "template refused after its read", "20,000 labels", "5,000 labels",
            [&] { return TemplateMs(large, true); }, [&] { return TemplateMs(small, true); });
  }
  if (only.empty() || only == "depth") DepthSweep(rounds, rtm, folder);
  std::filesystem::remove_all(folder);
  FinalizeUnits();
  return 0;
}
