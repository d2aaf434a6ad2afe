// reportdata IMPORT_FILE DATA_FILE [--encoding utf-8|cp874]: writes DATA_FILE, the report tool's
// data file (rtm's text pipeline), from IMPORT_FILE, the payroll tool's import file, loaded and
// judged as the import loads and judges it (report_data.h: the rows that are no employees left
// out, every amount as the number the import reads).  scripts/report-data-from-import.sh runs it
// under its own name, which the messages and the usage then give.
//
// Standard error tells each row left out, and each row written that an import would leave out,
// with its line and the import's own words, in the locale's character set or the one --encoding
// names (output_encoding.h); the file names as given (command_line_path.h).  DATA_FILE is written
// whole or not at all (output_file.h: a temporary file beside it renamed over it; a link's file, a
// FIFO or a device written into).  Exit status: 0 written; 1 not written: the import refuses the
// file (its reason), an amount has no number (each named), or DATA_FILE cannot be written;
// 2 wrong arguments, an IMPORT_FILE that cannot be read, or a DATA_FILE that is IMPORT_FILE (by
// another name or a link too): nothing written.  --help prints the usage on standard output.
#include <cstdio>
#include <string>
#include <vector>

#include "app/import/import_file.h"
#include "grid/string_grid/pro_grid_unit.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/units.h"
#include "platform/os/files/output_file.h"
#include "platform/os/locale/output_encoding.h"
#include "platform/os/paths/command_line_path.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "tools/reportdata/report_data.h"

namespace {

std::string program = "reportdata";   // the name the program was started by

std::string Usage() { return "usage: " + program + " IMPORT_FILE DATA_FILE [--encoding utf-8|cp874]\n"; }

// One line on standard error: "PROGRAM: TEXT" as the user reads it.
void Say(const std::string& Text) { std::fprintf(stderr, "%s\n", CommandLineMessage(program + ": " + Text).c_str()); }

// Loads the import file into a grid on a form that is never shown, as the payroll tool's main form
// does, and writes the data file: the exit status.
int Convert(const std::string& Import, const std::string& Data) {
  try {
    const std::string paths[] = {Import};
    RefuseOutputOverInputs(Data, Data, paths);
  } catch (const EOutputError& e) {
    Say(e.Message() + ": nothing was written");
    return 2;
  }
  TForm* form = NewObject<TForm>(Application, TCustomForm::CreateNewTag{});
  auto* grid = new TProStringGrid(form);
  grid->SetParent(form);
  TImportFile file(grid);
  std::string refusal;
  try {
    refusal = file.Load(Import);
  } catch (const Exception& e) {
    Say("cannot read " + Import + ": " + e.Message());
    return 2;
  }
  if (!refusal.empty()) {
    Say(Import + ": " + refusal + "  " + Data + " was not written.");
    return 1;
  }
  const TReportData data = MakeReportData(file.Rows());
  for (const std::string& told : data.Told) Say(told);
  if (data.Unreadable > 0) {
    Say(Data + " was not written: " + std::to_string(data.Unreadable) +
        (data.Unreadable == 1 ? " amount has" : " amounts have") +
        " no number the import reads (above); write each as a number, as the import reads amounts");
    return 1;
  }
  try {
    WriteWholeFile(Data, data.Bytes, Data);
  } catch (const Exception& e) {
    Say(e.Message());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 0) {
    const std::string started = argv[0];
    program = started.substr(started.find_last_of('/') + 1);
  }
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  if (const std::string refused = TakeEncodingOption(argc, argv); !refused.empty()) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), refused.c_str(), Usage().c_str());
    return 2;
  }
  // An option this program does not know is wrong usage, not a file name ("./--x" names such a file).
  if (argc != 3 || std::string(argv[1]).starts_with("--") || std::string(argv[2]).starts_with("--")) {
    std::fputs(Usage().c_str(), stderr);
    return 2;
  }
  std::string import, data;
  try {
    import = CommandLinePath(argv[1]);
    data = CommandLinePath(argv[2]);
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), e.Message().c_str(), Usage().c_str());
    return 2;
  }
  InitializeUnits({FormsUnit, ProGridUnit});
  const int status = Convert(import, data);
  FinalizeUnits();
  return status;
}
