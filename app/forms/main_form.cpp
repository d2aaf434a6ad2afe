#include "app/forms/main_form.h"

#include <memory>

#include "app/import/import_file.h"
#include "app/import/employee_import.h"
#include "app/import/import_texts.h"
#include "app/forms/open_company_form.h"
#include "app/forms/payroll_user_interface.h"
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
#include "suite/wrapper/lock_retry.h"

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
  if (!importFile_) importFile_ = std::make_unique<TImportFile>(ProStringGrid1);
  std::string fault;
  try {
    fault = importFile_->Load(Inp_2->Text());
  } catch (...) {
    // The file in the grid is no longer the one named: nothing may be imported from it.
    kxButton1->SetEnabled(false);
    Inp_2->SetText("");
    throw;
  }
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

void TForm1::kxButton1Click(TObject*) {
  if (Inp_2->Text() != takenFile_ && !TakeImportFile()) return;
  const TImportReport report = RunImport();
  // An import cut short (a request to end the program, No to the lock question, a fatal report)
  // did not do its work: it says what it did and did not, and the exit status says so too.
  const bool cut = report.FirstRowNotRead != 0;
  if (cut || !ProgramEndRequested()) ShowCompletion(report);
  if (cut) RequestProgramEnd(1);
  Close();
}

void TForm1::ShowCompletion(const TImportReport& Report) {
  const std::string listFile = CompletionNeedsListFile(Report) ? WriteLeftOutList(Report) : "";
  const std::string text = CompletionText(Report, listFile);
  // Cut short, or asked to end as it finished (a termination signal, the window manager's close
  // after the last row): the program ends as it was asked, and no box waits for an answer.
  if (Report.FirstRowNotRead != 0 || Application->WorkEndAsked()) ShowOnStandardError(text);
  else ShowMessageKind(Report.Complete() ? MessageKindInformation : MessageKindWarning, text);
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
  // A request to end the program during the import (a termination signal, the display's quit,
  // the window manager's close of this window) ends it when the row under way is done, or stops
  // that row's lock retries as No would; the program then ends as Exit ends it.
  const auto endAsked = [] { return Application->WorkEndAsked(); };
  LockRetryEndAsked = endAsked;
  const ScopeExit restoreAtEnd([&] {
    LockRetryEndAsked = nullptr;
    SetCurrentDir(folder);
    CloseWait();
    Screen->SetCursor(crDefault);
  });
  return ImportAllRows(importFile_->Rows(), endAsked);
}

void TForm1::kxButton2Click(TObject*) { Close(); }
