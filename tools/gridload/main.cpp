// gridload FILE [MAXROWS] [--encoding utf-8|cp874]: loads a delimited file into a string grid of
// the default settings, as the payroll import does (Clear, then LoadCSVFile with MAXROWS or -1),
// under the headless display, and prints what the grid holds: "RowCount ColCount", then every cell
// row by row, empty ones too, as column "," row TAB text.  Texts are written in the locale's
// character set, or the one --encoding names (output_encoding.h): cp874 gives the cells' bytes as
// they are, except TAB, LF, CR and backslash (as \t, \n, \r and \\) and the other bytes below
// 0x20 and 0x7F (as \xHH, lower-case).  What the load passed over is noted on stderr, one line
// each, naming the file's line: a CR alone that parted two lines (they load as one row), a Ctrl-Z
// with more of the file after it (not loaded), a quoted field that never closes (it holds every
// later line).  Exit status: 0 loaded (notes or not); 1 the grid refused the file (its message
// alone on stderr); 2 wrong arguments (an unknown option among them: a file whose name starts with
// "--" is named "./--..."), the usage on stderr.  gridload --help prints the usage on stdout, exit
// status 0.
#include <cstdio>
#include <string>

#include "grid/string_grid/pro_string_grid.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/units.h"
#include "platform/os/locale/output_encoding.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"

namespace {

constexpr const char* kUsage = "usage: gridload FILE [MAXROWS] [--encoding utf-8|cp874]\n";

std::string Escaped(const std::string& Text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char ch : Text) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          out += "\\x";
          out += kHex[byte >> 4];
          out += kHex[byte & 0x0F];
        } else {
          out += ch;
        }
    }
  }
  return out;
}

void PrintGrid(TProStringGrid* Grid) {
  WriteOutputText(std::to_string(Grid->RowCount()) + " " + std::to_string(Grid->ColCount()) + "\n");
  for (Integer row = 0; row < Grid->RowCount(); ++row)
    for (Integer col = 0; col < Grid->ColCount(); ++col)
      WriteOutputText(std::to_string(col) + "," + std::to_string(row) + "\t" + Escaped(Grid->GetCellText(col, row)) +
                      "\n");
}

// "gridload: line N: WHAT" for what the load passed over.
void NoteSkippedText(TProStringGrid* Grid) {
  const struct {
    Integer line;
    const char* what;
  } notes[] = {
      {Grid->LoneCRLine(), "a CR alone parted two lines, which load as one row"},
      {Grid->CtrlZLine(), "a Ctrl-Z ended the text; the rest of the file is not loaded"},
      {Grid->UnclosedQuoteLine(), "a quoted field opened here never closes and holds every later line"},
  };
  for (const auto& note : notes)
    if (note.line != 0) std::fprintf(stderr, "gridload: line %d: %s\n", note.line, note.what);
}

int Load(const std::string& FileName, Integer MaxRows) {
  TForm* form = NewObject<TForm>(Application, TCustomForm::CreateNewTag{});
  auto* grid = new TProStringGrid(form);
  grid->SetParent(form);
  try {
    grid->Clear();
    grid->LoadCSVFile(FileName, MaxRows);
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", e.Message().c_str());
    return 1;
  }
  PrintGrid(grid);
  NoteSkippedText(grid);
  return 0;
}

}   // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  Integer maxRows = -1;
  if (const std::string refused = TakeEncodingOption(argc, argv); !refused.empty()) {
    std::fprintf(stderr, "gridload: %s\n%s", refused.c_str(), kUsage);
    return 2;
  }
  // An option this program does not know is wrong usage, not a file name ("./--x" names such a file).
  const bool unknownOption = argc >= 2 && std::string(argv[1]).starts_with("--");
  if (argc < 2 || argc > 3 || unknownOption || (argc == 3 && !TryStrToInt(argv[2], maxRows))) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  InitializeUnits({FormsUnit});
  const int status = Load(argv[1], maxRows);
  FinalizeUnits();
  return status;
}
