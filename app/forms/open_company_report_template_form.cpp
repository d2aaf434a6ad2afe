/*
 * Runs the modal choice between the default templates and a folder of the company's own. Execute
 * builds the form, sets its controls from the caller's string and reads them back after OK.
 * Showing the form records the current folder in startFolder_, which the OK handler and
 * ValidateTemplateFolder then pass on with the folder, so FormShow has to run before either.
 */
#include "app/forms/open_company_report_template_form.h"

#include <memory>

#include "app/company_files/company_folder_check.h"
#include "app/forms/company_folder_field.h"
#include "app/forms/program_environment.h"
#include "controls/edit_controls/group_box/kx_group_box.h"
#include "controls/edit_controls/radio_button/kx_radio_button.h"
#include "controls/foundation/controls/kx_button.h"
#include "controls/shell/combo/kx_shell_combo_box.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/folders/folders.h"
#include "platform/os/paths/path.h"
#include "platform/ui/menus/menu.h"
#include "suite/settings/suite_folders.h"
#include "suite/runtime/user_interface.h"

// The form image, embedded by the build from open_company_report_template_form.form.
#include "TFORM_OPENCOMPANY_REPORTTEMPLATE.res.inc"

// The strings tie the form image's controls and events to these members, so each must stay as the
// image spells it.
PR_PUBLISH(TForm_OpenCompany_ReportTemplate) {
  p.Field("kxGroupBox1", &TForm_OpenCompany_ReportTemplate::kxGroupBox1);
  p.Field("kxRadioButton1", &TForm_OpenCompany_ReportTemplate::kxRadioButton1);
  p.Field("kxRadioButton2", &TForm_OpenCompany_ReportTemplate::kxRadioButton2);
  p.Field("Edit1", &TForm_OpenCompany_ReportTemplate::Edit1);
  p.Field("kxButton1", &TForm_OpenCompany_ReportTemplate::kxButton1);
  p.Field("Btn_Cancel", &TForm_OpenCompany_ReportTemplate::Btn_Cancel);
  p.Field("PopupMenu1", &TForm_OpenCompany_ReportTemplate::PopupMenu1);
  p.Field("F101", &TForm_OpenCompany_ReportTemplate::F101);
  p.Field("MenuItem11", &TForm_OpenCompany_ReportTemplate::MenuItem11);
  p.Method("FormShow", &TForm_OpenCompany_ReportTemplate::FormShow);
  p.Method("kxRadioButton1Click", &TForm_OpenCompany_ReportTemplate::kxRadioButton1Click);
  p.Method("kxButton1Click", &TForm_OpenCompany_ReportTemplate::kxButton1Click);
  p.Method("MenuItem11Click", &TForm_OpenCompany_ReportTemplate::MenuItem11Click);
}

// The last part runs from the separator before it to the last character that is not a separator:
// "C:\Data\_default\" gives "_DEFAULT" and matches, "_Default\Sub" gives "SUB" and does not. An
// empty path, or one of separators alone, gives false.
bool IsDefaultTemplateFolder(const std::string& Folder) {
  const std::size_t end = Folder.find_last_not_of("/\\");
  if (end == std::string::npos) return false;
  const std::size_t separator = Folder.find_last_of("/\\", end);
  const std::size_t start = separator == std::string::npos ? 0 : separator + 1;
  return UpperCase(Folder.substr(start, end + 1 - start)) == "_DEFAULT";
}

bool TForm_OpenCompany_ReportTemplate::Execute(std::string& Template) {
  std::unique_ptr<TForm_OpenCompany_ReportTemplate, TObjectDeleter> form(
      NewObject<TForm_OpenCompany_ReportTemplate>(nullptr));
  const bool own = !Template.empty();
  (own ? form->kxRadioButton2 : form->kxRadioButton1)->SetChecked(true);
  // Without a folder of its own the company sees the program's Template folder, disabled; it
  // becomes the starting text if kxRadioButton2 is then chosen.
  form->Edit1->SetText(own ? Template : ProgramFolder + PathDelim + "Template");
  form->Edit1->SetEnabled(own);
  if (form->ShowModal() != mrOk) return false;
  // The text left in Edit1 is dropped while kxRadioButton1 is checked.
  Template = form->kxRadioButton1->Checked() ? std::string() : form->Edit1->Text();
  return true;
}

void TForm_OpenCompany_ReportTemplate::FormShow(TObject*) {
  startFolder_ = GetCurrentDir();
  TakeTypedFoldersUnder(Edit1, startFolder_);
  if (kxRadioButton1->Checked()) SetActiveControl(kxGroupBox1);
  else SetActiveControl(Edit1);
  // PrepareForm handles waiting messages, so startFolder_ is set before a click handler can run
  // from here.
  PrepareForm(this);
}

void TForm_OpenCompany_ReportTemplate::kxRadioButton1Click(TObject*) {
  Edit1->SetEnabled(kxRadioButton2->Checked());
}

void TForm_OpenCompany_ReportTemplate::kxButton1Click(TObject*) {
  if (kxRadioButton1->Checked()) return SetModalResult(mrOk);
  const std::string folder = ShowFullFolder(Edit1, startFolder_);
  // A refused folder leaves the modal result unset, so the dialog stays open for another try.
  if (!ValidateTemplateFolder(folder)) return;
  Edit1->SetText(folder);   // a folder just made shows as the chooser shows every folder
  SetModalResult(mrOk);
}

void TForm_OpenCompany_ReportTemplate::MenuItem11Click(TObject*) { Close(); }

bool TForm_OpenCompany_ReportTemplate::ValidateTemplateFolder(const std::string& Folder) {
  if (IsDefaultTemplateFolder(Folder)) {
    ShowErrorBox(std::string("ไม่อนุญาตให้กำหนดชื่อ _Default"_cp874));
    return false;
  }
  return ValidateCompanyFolder(Folder, startFolder_);
}
