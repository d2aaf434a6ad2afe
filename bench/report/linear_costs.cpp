// Three costs that must grow with their size and not with its square, each at a size N and at 4N,
// the two sides alternating round by round: side A the larger, side B the smaller.  Linear work
// gives a ratio near 4; the ratio asked for is under 5.
//
//   template  a text template of N labels on one detail band (5,000 / 20,000), read by the report
//             template's LoadFromStream into a report on a form of its own, as rtm reads one: the
//             text converted, the components read and named, their user names given, Loaded;
//             processor milliseconds of the calling thread;
//   fields    `rptext FILE --fields N` (10,000 / 40,000) over a comma file of 5 records of N fields,
//             a whole process as a user runs it (start, every field of every record read by name,
//             the output written to /dev/null): processor milliseconds of the process, from wait4;
//   word      TrpPlainText.WordWrap of one unbroken word of N bytes (32 KB / 128 KB) into a 60 mm
//             column as tall as the word needs, in the components' default font; processor
//             milliseconds of the calling thread.
// Each round makes its inputs outside the time taken.
// Run: linear_costs [ROUNDS [RPTEXT [template|fields|word]]], defaults 3, the rptext beside this
// build's (../../tools/rptext from the program's folder), all three.  The comma files are written to
// a private temporary folder, removed at the end.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/support/bench_figures.h"
#include "bench/support/child_run.h"
#include "platform/classes/components/component.h"
#include "platform/classes/lists/string_list.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/graphics/font.h"
#include "report/core/bands/rp_band.h"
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

double TemplateMs(const std::string& Text) {
  TComponent form(nullptr);
  auto* report = new TrpReport(&form);
  report->SetName("Report1");
  TMemoryStream stream;
  stream.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
  stream.SetPosition(0);
  const double start = ThreadCpuSeconds();
  report->Template()->LoadFromStream(&stream);
  const double ms = (ThreadCpuSeconds() - start) * 1000;
  if (report->GetBand(btDetail, 0)->ObjectCount() == 0) std::printf("nothing read\n");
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

void Compare(int Rounds, const char* What, const std::string& Large, const std::string& Small,
             const std::function<double()>& LargeSide, const std::function<double()>& SmallSide) {
  std::printf("%s: %s against %s\n", What, Large.c_str(), Small.c_str());
  RunAlternatingSides(Rounds, Large.c_str(), LargeSide, Small.c_str(), SmallSide);
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "linear_costs [ROUNDS [RPTEXT [template|fields|word]]]";
  const int rounds = PositiveArgument(argc, argv, 1, 3, usage);
  const std::string rptext = std::filesystem::absolute(
      argc > 2 && *argv[2] != '\0' ? argv[2] : std::filesystem::path(argv[0]).parent_path() / "../../tools/rptext");
  const std::string only = argc > 3 ? argv[3] : "";
  InitializeUnits(ReportCoreUnits());
  InitializeUnits(ReportComponentsUnits());
  std::printf("load %s\n", LoadAverage().c_str());
  if (only.empty() || only == "template") {
    const std::string small = LabelTemplate(5000), large = LabelTemplate(20000);
    Compare(rounds, "template read", "20,000 labels", "5,000 labels", [&] { return TemplateMs(large); },
            [&] { return TemplateMs(small); });
  }
  if (only.empty() || only == "fields") {
    std::string pattern = std::filesystem::temp_directory_path() / "linear_costs.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("linear_costs: a temporary folder");
      return 1;
    }
    const std::filesystem::path folder = pattern;
    const std::string small = FieldsFile(10000, folder / "10000.csv");
    const std::string large = FieldsFile(40000, folder / "40000.csv");
    Compare(rounds, "rptext --fields", "40,000 fields", "10,000 fields",
            [&] { return FieldsMs(rptext, 40000, large); }, [&] { return FieldsMs(rptext, 10000, small); });
    std::filesystem::remove_all(folder);
  }
  if (only.empty() || only == "word") {
    Compare(rounds, "word wrap", "128 KB word", "32 KB word", [] { return WordMs(128 * 1024); },
            [] { return WordMs(32 * 1024); });
  }
  FinalizeUnits();
  return 0;
}
