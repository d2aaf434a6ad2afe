#include "app/forms/main_form.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string_view>

#include "app/records/employee_import.h"
#include "app/records/import_row_shapes.h"
#include "app/records/import_row_text.h"
#include "app/records/import_texts.h"
#include "app/forms/import_file_text.h"
#include "app/forms/open_company_form.h"
#include "app/startup/payroll_start.h"
#include "controls/foundation/controls/kx_button.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/edit_controls/button_edit/kx_button_edit.h"
#include "controls/edit_controls/label/kx_label.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/folders/folders.h"
#include "platform/os/files/output_file.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/dialogs/open_dialog.h"
#include "platform/ui/forms/screen.h"
#include "suite/settings/cfg_settings.h"
#include "suite/settings/configuration.h"
#include "suite/runtime/program_end.h"
#include "suite/runtime/user_interface.h"

// The form image, embedded by the build from main_form.form.
#include "TFORM1.res.inc"

PR_PUBLISH(TForm1) {
  p.Field("Label1", &TForm1::Label1);
  p.Field("Label3", &TForm1::Label3);
  p.Field("kxButton1", &TForm1::kxButton1);
  p.Field("kxButton2", &TForm1::kxButton2);
  p.Field("kxLabel2", &TForm1::kxLabel2);
  p.Field("Inp_2", &TForm1::Inp_2);
  p.Field("ProStringGrid1", &TForm1::ProStringGrid1);
  p.Field("kxLookAndFeelController1", &TForm1::kxLookAndFeelController1);
  p.Field("OpenDialog1", &TForm1::OpenDialog1);
  p.Method("FormCreate", &TForm1::FormCreate);
  p.Method("FormShow", &TForm1::FormShow);
  p.Method("FormClose", &TForm1::FormClose);
  p.Method("kxButtonEdit1PropertiesButtonClick", &TForm1::kxButtonEdit1PropertiesButtonClick);
  p.Method("Inp_2PropertiesChange", &TForm1::Inp_2PropertiesChange);
  p.Method("kxButton1Click", &TForm1::kxButton1Click);
  p.Method("kxButton2Click", &TForm1::kxButton2Click);
}

namespace {

// The import grid's rows as the employee import reads them, with the quotes its load read as
// ordinary characters because they would have joined rows.
class TGridImportRows final : public TImportRows {
 public:
  TGridImportRows(TProStringGrid* Grid, const std::vector<TJoiningQuote>& Joining) : grid_(Grid), joining_(Joining) {}
  Integer RowCount() const override { return grid_->RowCount(); }
  std::string_view Cell(Integer Col, Integer Row) const override {
    ReadCell(Col, Row, text_);
    return text_;
  }
  void ReadCell(Integer Col, Integer Row, std::string& Text) const override {
    if (Col < grid_->ColCount()) grid_->ReadCellText(Col, Row, Text);
    else Text.clear();
  }
  Integer FieldCount(Integer Row) const override { return grid_->LoadedFieldCount(Row); }
  Integer FirstLine(Integer Row) const override { return grid_->LoadedLine(Row); }
  std::vector<TJoiningQuote> JoiningQuotes() const override { return joining_; }

 private:
  TProStringGrid* grid_;
  const std::vector<TJoiningQuote>& joining_;
  mutable std::string text_;   // the cell Cell read last, kept in room that is reused
};

// The grid's quoted fields that hold the delimiter after a line end, as the import judges them.
std::vector<TQuotedFieldLines> QuotedFieldsOf(const TProStringGrid& Grid) {
  std::vector<TQuotedFieldLines> fields;
  for (const TProStringGrid::TQuotedLines& field : Grid.QuotedDelimiterFields())
    fields.push_back({field.Line, field.LineFields, field.Line != Grid.UnclosedQuoteLine()});
  return fields;
}

// The most loads of one file: each one after the first reads the quotes the loads before found
// joining rows as ordinary characters (one that opened a chain of ditto marks may uncover another).
constexpr Integer kMostLoads = 8;

// True when the loaded file holds no text at all: no bytes, or only line breaks, blanks and
// delimiters.
bool HoldsNoText(TProStringGrid* Grid) {
  for (Integer row = 0; row < Grid->RowCount(); ++row)
    for (Integer col = 0; col < Grid->ColCount(); ++col) {
      const std::string cell = Grid->Cells(col, row);
      if (cell.find_first_not_of(" \t") != std::string::npos) return false;
    }
  return true;
}

}  // namespace

void TForm1::FormCreate(TObject*) {
  bool chosen = false;
  {
    std::unique_ptr<TForm_OpenCompany, TObjectDeleter> dialog(NewObject<TForm_OpenCompany>(Application));
    dialog->AskAlways = true;
    dialog->OpensFolder = HoldsPayrollFiles;
    chosen = dialog->RunCompanyChoice();
  }
  if (!chosen) {
    RequestProgramEnd(0);
    return;
  }
  SetCaption(SelectedCompanyFolder);
  // A start that cannot go on has shown its box and asked for the program's end.
  StartPayrollCompany(SelectedCompanyFolder);
}

void TForm1::FormShow(TObject*) {
  if (Inp_2->CanFocus()) Inp_2->SetFocus();
}

void TForm1::FormClose(TObject*, TCloseAction&) { ClosePayrollCompany(); }

void TForm1::kxButtonEdit1PropertiesButtonClick(TObject*, Integer) {
  OpenDialogInFolderLastTaken();
  if (!OpenDialog1->Execute()) return;
  RememberImportFolder(ExtractFileDir(OpenDialog1->FileName()));
  Inp_2->SetText(OpenDialog1->FileName());
  TakeImportFile();
}

void TForm1::Inp_2PropertiesChange(TObject*) { kxButton1->SetEnabled(FileExists(Inp_2->Text())); }

bool TForm1::TakeImportFile() {
  takenFile_.clear();
  std::string fault = LoadImportFile();
  if (fault.empty()) fault = ImportFileFault();
  if (fault.empty()) {
    takenFile_ = Inp_2->Text();
    kxButton1->SetEnabled(true);
    kxButton1->SetFocus();
    return true;
  }
  ShowErrorBox(fault);
  kxButton1->SetEnabled(false);
  Inp_2->SetText("");
  Inp_2->SetFocus();
  return false;
}

void TForm1::OpenDialogInFolderLastTaken() {
  const std::string& folder = CfgSettings.PrImportDir;
  if (!folder.empty() && DirectoryExists(folder)) OpenDialog1->SetInitialDir(folder);
}

void TForm1::RememberImportFolder(const std::string& Folder) {
  if (Folder.empty() || Folder == CfgSettings.PrImportDir) return;
  CfgSettings.PrImportDir = Folder;
  RewriteCfgFile([&Folder](std::vector<std::string>& lines) { SetCfgLine(lines, "PRIMPORT_DIR", Folder); });
}

bool TForm1::ImportFileAccepted() {
  const TGridImportRows rows(ProStringGrid1, joiningQuotes_);
  return rows.FieldCount(0) >= kImportColumns && IsTitleRow(TRowText(rows, 0));
}

void TForm1::ChooseDelimiterByTitles(TObject*, const std::string& FirstRecord, char& Delimiter) {
  titleRowFault_.clear();
  Integer widest = 0;
  std::vector<TMissingTitle> missing;
  for (const char candidate : TProStringGrid::DelimiterCandidates()) {
    // The columns the import reads are enough: a file read as one line (CR-only line ends) is
    // not split whole ten times.
    const std::vector<std::string> fields =
        TProStringGrid::DelimitedFields(FirstRecord, candidate, true, kImportColumns);
    const auto width = static_cast<Integer>(fields.size());
    widest = std::max(widest, width);
    if (width < kImportColumns) continue;
    std::vector<TMissingTitle> lacking;
    for (const TImportTitle& title : ImportTitles())
      if (const std::string& cell = fields[std::size_t(title.Col)]; !IsPieceOfTitle(cell, title.Title))
        lacking.push_back({title.Col, title.Title, cell});
    if (lacking.empty()) {
      Delimiter = candidate;
      return;
    }
    if (missing.empty()) missing = std::move(lacking);   // the first candidate wide enough is named
  }
  titleRowFault_ = missing.empty() ? TitleRowWidthText(widest) : TitleRowTitlesText(missing);
}

std::string TForm1::ImportFileFault() {
  const std::string failure = "Can not load file.";
  if (const std::string fault = ImportFileTextFault(*ProStringGrid1, Inp_2->Text()); !fault.empty())
    return failure + " " + fault;
  if (const Integer line = ProStringGrid1->UnclosedQuoteLine(); line != 0)
    return failure + " The quoted field opened on line " + std::to_string(line) + " is never closed.";
  if (ImportFileAccepted()) return {};
  if (HoldsNoText(ProStringGrid1)) return failure + " The file is empty: it holds no titles and no employees.";
  if (!titleRowFault_.empty()) return failure + " " + titleRowFault_;
  return failure;
}

void TForm1::EmptyGrid() {
  // Clear keeps the column count, and loading only grows it: without cutting it a narrow file would
  // pass the column check after a wide one.  Cleared first, every row is let go by the cut instead
  // of moved (which needs memory as large as the rows, none of it left after a load ran out).
  ProStringGrid1->Clear();
  ProStringGrid1->SetColCount(ProStringGrid1->FixedCols() + 1);
}

std::string TForm1::LoadImportFile() {
  joiningQuotes_.clear();
  std::vector<Integer> plainLines;
  for (Integer load = 1;; ++load) {
    if (std::string fault = LoadImportFileOnce(plainLines); !fault.empty()) return fault;
    const TJoinedQuotes joined = JoinedQuotes(QuotedFieldsOf(*ProStringGrid1));
    if (joined.Joining.empty()) return {};
    if (load == kMostLoads) return "Can not load file. " + DittoMarkText(joined.Joining.front().Line);
    joiningQuotes_.insert(joiningQuotes_.end(), joined.Joining.begin(), joined.Joining.end());
    plainLines.insert(plainLines.end(), joined.PlainLines.begin(), joined.PlainLines.end());
  }
}

std::string TForm1::LoadImportFileOnce(const std::vector<Integer>& PlainLines) {
  EmptyGrid();
  // The delimiter is the one that gives the title row its columns and titles (else the grid's
  // detection, and the file is refused naming what the title row lacks); text after a closing
  // quote stays in its cell.
  ProStringGrid1->SetKeepTextAfterQuote(true);
  ProStringGrid1->SetPlainQuoteLines(PlainLines);
  ProStringGrid1->OnChooseDelimiter.Bind(this, &TForm1::ChooseDelimiterByTitles);
  titleRowFault_ = TitleRowWidthText(0);
  try {
    ProStringGrid1->LoadCSVFile(Inp_2->Text(), -1);
  } catch (const std::bad_alloc&) {
    // The rows loaded before memory ran out are let go at once: the box, and whatever the user
    // does next, need memory too.
    EmptyGrid();
    ProStringGrid1->SetRowCount(ProStringGrid1->FixedRows() + 1);
    return "Can not load file. " + std::string(OutOfMemoryText());
  } catch (...) {
    // The file in the grid is no longer the one named: nothing may be imported from it.
    kxButton1->SetEnabled(false);
    Inp_2->SetText("");
    throw;
  }
  return {};
}

void TForm1::kxButton1Click(TObject*) {
  if (Inp_2->Text() != takenFile_ && !TakeImportFile()) return;
  const TImportReport report = RunImport();
  if (!ProgramEndRequested()) ShowCompletion(report);
  // An import a request to end the program cut short did not do its work: the program says so
  // with its exit status too.
  if (report.FirstRowNotRead != 0) RequestProgramEnd(1);
  Close();
}

void TForm1::ShowCompletion(const TImportReport& Report) {
  const std::string listFile = CompletionNeedsListFile(Report) ? WriteLeftOutList(Report) : "";
  ShowMessageKind(Report.Complete() ? MessageKindInformation : MessageKindWarning, CompletionText(Report, listFile));
}

std::string TForm1::WriteLeftOutList(const TImportReport& Report) {
  const std::string path = ChangeFileExt(ExpandFileName(Inp_2->Text()), ".left-out.txt");
  try {
    // Import files often lie in folders others may write: the list is a new file or replaces a
    // regular one, never written through a link or into a FIFO or a device of that name.
    WriteWholeFile(path, LeftOutListText(Report), {}, TOutputName::AsNamed, TOutputTargets::RegularFile);
    return path;
  } catch (const Exception&) {
    return {};   // the box names every row itself
  }
}

TImportReport TForm1::RunImport() {
  ShowWait();
  Screen->SetCursor(crHourGlass);
  const std::string folder = GetCurrentDir();
  auto restore = [&] {
    SetCurrentDir(folder);
    CloseWait();
    Screen->SetCursor(crDefault);
  };
  const ScopeExit restoreAtEnd([&] { restore(); });
  // A termination signal during the import ends it when the current row is done; the program
  // then ends as Exit ends it, the completion text on standard error (payroll_user_interface.h).
  return ImportAllRows(TGridImportRows(ProStringGrid1, joiningQuotes_), [] { return Application->EndingOnRequest(); });
}

void TForm1::kxButton2Click(TObject*) { Close(); }
