/*
 * Runs each editor on copies of a row's columns and stores them back only when it answers true.
 */
#include "app/forms/company_row_dialogs.h"

#include "app/company_files/company_list.h"
#include "app/forms/open_company_edit_form.h"
#include "app/forms/open_company_report_template_form.h"

bool EditCompanyRow(TCompanyList& List, Integer Row) {
  std::string name = List.Row(Row).Name;
  // May be a suggestion for a row without a folder; it enters the row only on OK.
  std::string folder = List.FolderToEdit(Row);
  if (!TForm_OpenCompany_Edit::Execute(name, folder, &List, Row)) return false;
  List.Row(Row).Name = name;
  List.Row(Row).Folder = folder;
  List.SetChanged(true);
  return true;
}

bool EditCompanyTemplateRow(TCompanyList& List, Integer Row) {
  std::string folder = List.Row(Row).Template;
  if (!TForm_OpenCompany_ReportTemplate::Execute(folder)) return false;
  List.Row(Row).Template = folder;
  List.SetChanged(true);
  return true;
}
