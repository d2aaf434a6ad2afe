/*
 * Lets the user choose the company to work with and leaves the choice in three globals that
 * outlive the dialog. RunCompanyChoice first tries the remembered company without showing anything
 * and opens the dialog only if that fails. The rows live in list_, and the grid is a copy of them:
 * each edit, move, insertion or removal changes list_ first and then redraws through ShowList.
 * Edits mark the list as changed, and FormClose saves it. Both ways of choosing test that the
 * folder exists before they set the globals.
 */
#include "app/forms/open_company_form.h"

#include "app/forms/company_row_dialogs.h"
#include "app/forms/program_environment.h"
#include "controls/edit_controls/check_box/kx_check_box.h"
#include "controls/edit_controls/group_box/kx_group_box.h"
#include "controls/foundation/controls/kx_button.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/folders/folders.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/menus/menu.h"
#include "suite/runtime/user_interface.h"
#include "suite/settings/cfg_settings.h"
#include "suite/settings/company_settings.h"

// The form image, embedded by the build from open_company_form.form.
#include "TFORM_OPENCOMPANY.res.inc"

// TryAutoSelect and SelectCurrentRow set these three together, from one row, so they describe the
// same company.
std::string SelectedCompanyFolder;
std::string SelectedCompanyName;
std::string SelectedTemplateFolder;

// These names tie the form image's components and events to the members; a handler renamed in one
// place has to be renamed in the other.
PR_PUBLISH(TForm_OpenCompany) {
  p.Field("kxGroupBox1", &TForm_OpenCompany::kxGroupBox1);
  p.Field("Grid1", &TForm_OpenCompany::Grid1);
  p.Field("kxCheckBox1", &TForm_OpenCompany::kxCheckBox1);
  p.Field("Btn_Select", &TForm_OpenCompany::Btn_Select);
  p.Field("Btn_Select_OK", &TForm_OpenCompany::Btn_Select_OK);
  p.Field("Btn_Edit", &TForm_OpenCompany::Btn_Edit);
  p.Field("Btn_Exit", &TForm_OpenCompany::Btn_Exit);
  p.Field("PopupMenu1", &TForm_OpenCompany::PopupMenu1);
  p.Field("N9", &TForm_OpenCompany::N9);
  p.Field("N4", &TForm_OpenCompany::N4);
  p.Field("N5", &TForm_OpenCompany::N5);
  p.Field("N3", &TForm_OpenCompany::N3);
  p.Field("N2", &TForm_OpenCompany::N2);
  p.Field("N6", &TForm_OpenCompany::N6);
  p.Field("N1", &TForm_OpenCompany::N1);
  p.Field("N7", &TForm_OpenCompany::N7);
  p.Field("N8", &TForm_OpenCompany::N8);
  p.Field("ReportTemplate1", &TForm_OpenCompany::ReportTemplate1);
  p.Field("F101", &TForm_OpenCompany::F101);
  p.Field("ESC1", &TForm_OpenCompany::ESC1);
  p.Method("FormCreate", &TForm_OpenCompany::FormCreate);
  p.Method("FormShow", &TForm_OpenCompany::FormShow);
  p.Method("FormClose", &TForm_OpenCompany::FormClose);
  p.Method("FormKeyPress", &TForm_OpenCompany::FormKeyPress);
  p.Method("Btn_SelectClick", &TForm_OpenCompany::Btn_SelectClick);
  p.Method("Btn_EditClick", &TForm_OpenCompany::Btn_EditClick);
  p.Method("Btn_ExitClick", &TForm_OpenCompany::Btn_ExitClick);
  p.Method("N1Click", &TForm_OpenCompany::N1Click);
  p.Method("N2Click", &TForm_OpenCompany::N2Click);
  p.Method("N3Click", &TForm_OpenCompany::N3Click);
  p.Method("N5Click", &TForm_OpenCompany::N5Click);
  p.Method("N7Click", &TForm_OpenCompany::N7Click);
  p.Method("ReportTemplate1Click", &TForm_OpenCompany::ReportTemplate1Click);
  p.Method("PopupMenu1Popup", &TForm_OpenCompany::PopupMenu1Popup);
  p.Method("kxCheckBox1Click", &TForm_OpenCompany::kxCheckBox1Click);
  p.Method("Grid1GetAlignment", &TForm_OpenCompany::Grid1GetAlignment);
  p.Method("Grid1GetCellColor", &TForm_OpenCompany::Grid1GetCellColor);
  p.Method("Grid1RowChanging", &TForm_OpenCompany::Grid1RowChanging);
  p.Method("Grid1DblClickCell", &TForm_OpenCompany::Grid1DblClickCell);
  p.Method("Grid1IsFixedCell", &TForm_OpenCompany::Grid1IsFixedCell);
  p.Method("Grid1ColumnSize", &TForm_OpenCompany::Grid1ColumnSize);
}

namespace {

// Starting widths in pixels; FormShow replaces the name column's with the saved one, if there is
// one.
constexpr Integer kNameWidth = 335;
constexpr Integer kFolderWidth = 324;

// The hourglass for a scope.
class THourGlass {
 public:
  THourGlass() { Screen->SetCursor(crHourGlass); }
  // Sets the default cursor, not the one shown before, so these scopes should not be nested.
  // SelectCurrentRow opens its own only after the one in CheckFolderExists has ended.
  ~THourGlass() { Screen->SetCursor(crDefault); }
};

}  // namespace

// The current directory is put back after the automatic attempt, because FormShow records it as
// the folder to return to on closing. The final test makes an empty folder count as no choice,
// even after mrOk.
bool TForm_OpenCompany::RunCompanyChoice() {
  const std::string folder = GetCurrentDir();
  const bool automatic = TryAutoSelect();
  SetCurrentDir(folder);
  const bool chosen = automatic || ShowModal() == mrOk;
  return chosen && !SelectedCompanyFolder.empty();
}

// A false result means the dialog has to be shown; a missing list is not reported here, since
// FormShow does that.
bool TForm_OpenCompany::TryAutoSelect() {
  if (!list_.EnsureCompanyList()) return false;
  LoadCompanyList();
  // The check box holds the saved setting only after LoadCompanyList has run, so this test cannot
  // come earlier. The list is loaded even when AskAlways rules out an automatic choice.
  if (list_.CompanyCount() == 0 || AskAlways || !kxCheckBox1->Checked()) return false;
  const TCompanyRow& row = list_.Row(CurrentRow());
  // A remembered folder that is gone shows the error box, and then the dialog opens for another
  // choice.
  if (!CheckFolderExists(row.Folder)) return false;
  SelectedCompanyFolder = row.Folder;
  SelectedCompanyName = row.Name;
  SelectedTemplateFolder = row.Template;
  return true;
}

bool TForm_OpenCompany::CheckFolderExists(const std::string& Folder) {
  THourGlass hourGlass;
  if (DirectoryExists(Folder)) return true;
  // The second line names the folder, so the user knows which one is gone.
  ShowErrorBox(std::string("ไม่พบไดเร็คทอรี่ หรือกำหนดไม่ถูกต้อง"_cp874) + "\n" + Folder);
  return false;
}

// The grid is disabled while the editor is open, which costs it the focus; that is why the focus
// is given back at the end. The row is read once at the start, so the editor and the buttons refer
// to the same one.
void TForm_OpenCompany::EditCompany() {
  const Integer row = CurrentRow();
  Grid1->SetEnabled(false);
  const bool edited = EditCompanyRow(list_, row);
  Grid1->SetEnabled(true);
  if (edited) ShowList();
  EnableSelectButtons(row);
  if (Grid1->CanFocus()) Grid1->SetFocus();
}

void TForm_OpenCompany::FormCreate(TObject*) {
  Grid1->SetColWidths(0, kNameWidth);
  Grid1->SetColWidths(1, kFolderWidth);
  // Column 2 carries the template folder but is kept at zero width; Grid1ColumnSize refuses to let
  // the user widen it.
  Grid1->SetColWidths(2, 0);
}

void TForm_OpenCompany::FormShow(TObject*) {
  // Paired with the PopScreenContext call in FormClose.
  PushScreenContext(std::string("FILE_เลือกแฟ้มข้อมูลกิจการ"_cp874));
  ApplyGridBandColors(Grid1);
  Grid1->SetColWidths(2, 0);
  // FormClose returns to this folder, whatever the work in the dialog did to the current
  // directory.
  shownFolder_ = GetCurrentDir();
  list_.SetChanged(false);
  if (list_.EnsureCompanyList()) {
    LoadCompanyList();
    // An empty or newly made list leads straight into the editor on row 1, so the user need not
    // find the command first. The new-list mark is cleared afterwards, or the editor would open
    // again at the next show.
    if (list_.CompanyCount() == 0 || list_.NewList()) {
      SetCurrentRow(1);
      EditCompany();
      list_.ClearNewList();
    }
    // Exactly one of the two select buttons is visible, depending on ConfirmMode; both are still
    // enabled and disabled together.
    Btn_Select->SetVisible(!ConfirmMode);
    Btn_Select_OK->SetVisible(ConfirmMode);
    EnableSelectButtons(CurrentRow());
    if (Grid1->CanFocus()) SetActiveControl(Grid1);
  } else {
    ShowErrorBox(std::string("ไม่พบแฟ้ม USERDRV.INI"_cp874));
  }
  // 0 means no width has been saved, and the starting width of 335 stays.
  if (CfgSettings.OpenCompanyColPosition != 0) Grid1->SetColWidths(0, CfgSettings.OpenCompanyColPosition);
  PrepareForm(this);
}

// The modal result is not looked at here, so changes to the list and the column width are saved
// after Exit as well as after a choice.
void TForm_OpenCompany::FormClose(TObject*, TCloseAction&) {
  PopScreenContext();
  // A list that cannot be saved is told once and never keeps the dialog open: the choice stands.
  if (list_.Changed()) TellCompanyListSave(list_.SaveCompanyList());
  // After a choice SelectCurrentRow may already have stored this width; the two are then equal and
  // the settings are not written a second time.
  if (Grid1->ColWidths(0) != CfgSettings.OpenCompanyColPosition) {
    CfgSettings.OpenCompanyColPosition = Grid1->ColWidths(0);
    SaveCompanySettings();
  }
  SetCurrentDir(shownFolder_);
}

// 27 is Escape. Clearing Key keeps the character from being processed further.
void TForm_OpenCompany::FormKeyPress(TObject*, char& Key) {
  if (Key != 27) return;
  Key = 0;
  Btn_ExitClick(this);
}

void TForm_OpenCompany::Btn_SelectClick(TObject*) { SelectCurrentRow(); }

void TForm_OpenCompany::Btn_EditClick(TObject*) { EditCompany(); }

void TForm_OpenCompany::Btn_ExitClick(TObject*) { SetModalResult(mrCancel); }

// MoveUp returns the row where the company now stands, and AfterRowMove selects it, so repeated
// moves carry the same company along.
void TForm_OpenCompany::N1Click(TObject*) { AfterRowMove(list_.MoveUp(CurrentRow())); }

void TForm_OpenCompany::N7Click(TObject*) { AfterRowMove(list_.MoveDown(CurrentRow())); }

// An unused row is removed without a question. The reference into the list is used only before
// RemoveRow, as the row's content may change there.
void TForm_OpenCompany::N2Click(TObject*) {
  const Integer row = CurrentRow();
  // The question names the company (its folder when it has no name) on its first line, so the row
  // meant is the row deleted; the question itself stays last.
  const TCompanyRow& company = list_.Row(row);
  if (company.Used() &&
      !AskYesNoDefaultYes((company.Name.empty() ? company.Folder : company.Name) + "\n" + std::string("คุณต้องการลบ?"_cp874)))
    return;
  list_.RemoveRow(row);
  ShowList();
  // The buttons now depend on whatever the list holds at this row number after the removal.
  EnableSelectButtons(row);
}

void TForm_OpenCompany::N3Click(TObject*) {
  // A used last row would be pushed out of the list: nothing moves, the user hears why not.
  if (!list_.InsertRow(CurrentRow())) {
    CurrentSuiteUserInterface().Beep();
    return;
  }
  ShowList();
  EnableSelectButtons(CurrentRow());
}

void TForm_OpenCompany::N5Click(TObject*) { EditCompany(); }

void TForm_OpenCompany::ReportTemplate1Click(TObject*) {
  Grid1->SetEnabled(false);
  const bool chosen = EditCompanyTemplateRow(list_, CurrentRow());
  Grid1->SetEnabled(true);
  if (chosen) ShowList();
  // Disabling the grid took the focus from it: the grid the dialog was opened from gets it back.
  if (Grid1->CanFocus()) Grid1->SetFocus();
}

// Runs before the menu appears and adapts it to the current row: a template can be chosen only for
// a row with a folder, and the tick shows that one is set. The delete caption has dots just when
// N2Click will ask first.
void TForm_OpenCompany::PopupMenu1Popup(TObject*) {
  const TCompanyRow& row = list_.Row(CurrentRow());
  N9->SetEnabled(!row.Folder.empty());
  ReportTemplate1->SetEnabled(!row.Folder.empty());
  ReportTemplate1->SetChecked(!row.Template.empty());
  N2->SetCaption(row.Used() ? std::string("ลบ..."_cp874) : std::string("ลบ"_cp874));
}

// The mark makes FormClose save the list even if no row was edited.
void TForm_OpenCompany::kxCheckBox1Click(TObject*) { list_.SetChanged(true); }

void TForm_OpenCompany::Grid1GetAlignment(TObject*, Integer ARow, Integer, TAlignment& HAlign, TVAlignment&) {
  if (ARow == 0) HAlign = taCenter;
}

void TForm_OpenCompany::Grid1GetCellColor(TObject*, Integer ARow, Integer, TGridDrawState, TBrush*, TFont* AFont) {
  // RememberedRow is 0 when no row is remembered, so without the first test the heading row would
  // turn bold.
  if (ARow != 0 && ARow == list_.RememberedRow()) AFont->SetStyle(AFont->Style() + TFontStyles{fsBold});
}

// Uses the row being entered, because the grid's own Row may still be the one being left.
void TForm_OpenCompany::Grid1RowChanging(TObject*, Integer, Integer NewRow, bool&) { EnableSelectButtons(NewRow); }

void TForm_OpenCompany::Grid1DblClickCell(TObject*, Integer ARow, Integer) {
  // Row 0 is the heading; a double click there must not choose the current company.
  if (ARow != 0) SelectCurrentRow();
}

void TForm_OpenCompany::Grid1IsFixedCell(TObject*, Integer ARow, Integer, bool& IsFixed) { IsFixed = ARow == 0; }

void TForm_OpenCompany::Grid1ColumnSize(TObject*, Integer ACol, bool& Allow) { Allow = ACol != 2; }

// Keeps the result within 1 to kRows, so it can index the list directly: a grid row of 0 gives 1,
// and one past the end gives kRows.
Integer TForm_OpenCompany::CurrentRow() const {
  const Integer row = Grid1->Row();
  return row < 1 ? 1 : row > TCompanyList::kRows ? TCompanyList::kRows : row;
}

void TForm_OpenCompany::SetCurrentRow(Integer Row) { Grid1->SetRow(Row); }

// Writes all the rows, the unused ones too, so that a removed or moved company leaves no old text
// behind. List row n is grid row n, with the heading in row 0.
void TForm_OpenCompany::ShowList() {
  for (Integer row = 1; row <= TCompanyList::kRows; ++row) {
    const TCompanyRow& company = list_.Row(row);
    Grid1->SetCells(0, row, company.Name);
    Grid1->SetCells(1, row, company.Folder);
    Grid1->SetCells(2, row, company.Template);
  }
}

// Replaces the rows in memory with the saved ones, then brings the grid, the selected row and the
// check box into line with them. With no remembered row the selection stays where it is.
void TForm_OpenCompany::LoadCompanyList() {
  list_.Load();
  ShowList();
  if (list_.RememberedRow() != 0) SetCurrentRow(list_.RememberedRow());
  kxCheckBox1->SetChecked(list_.AutoSelect());
  // Setting the check box is no edit of the list.
  list_.SetChanged(false);
}

void TForm_OpenCompany::EnableSelectButtons(Integer Row) {
  // The range is tested first because the grid's event passes its row unclamped, and list_.Row
  // must not be asked for a row outside the list.
  const bool hasFolder = Row >= 1 && Row <= TCompanyList::kRows && !list_.Row(Row).Folder.empty();
  Btn_Select->SetEnabled(hasFolder);
  Btn_Select_OK->SetEnabled(hasFolder);
}

// Every way of choosing in the dialog ends here. The dialog closes only if the row has a folder
// that exists; otherwise it stays open for another try.
void TForm_OpenCompany::SelectCurrentRow() {
  const Integer row = CurrentRow();
  const TCompanyRow company = list_.Row(row);
  if (company.Folder.empty()) {
    // Creating the entry does not choose it: the dialog stays open and the user selects the row
    // afterwards.
    if (AskYesNoDefaultYes(std::string("ยังไม่ได้กำหนด. ต้องการสร้างใหม่?"_cp874))) EditCompany();
    return;
  }
  if (!CheckFolderExists(company.Folder)) return;
  THourGlass hourGlass;
  SelectedCompanyFolder = company.Folder;
  SelectedCompanyName = company.Name;
  SelectedTemplateFolder = company.Template;
  // A folder the program cannot open is this run's choice only: the start tells why it ends.
  if (OpensFolder && !OpensFolder(company.Folder)) {
    SetModalResult(mrOk);
    return;
  }
  TCfgSettings& remembered = CfgSettings;
  // Must be worked out before the assignments below, which overwrite the old values it compares
  // with. Choosing the same company again with the width and check box unchanged writes nothing;
  // dragging the name column from 335 to 400 is enough to save.
  const bool saveNeeded = !SameText(company.Folder, remembered.OpenCompanyDir) ||
                          !SameText(company.Name, remembered.OpenCompanyCompany) ||
                          Grid1->ColWidths(0) != remembered.OpenCompanyColPosition ||
                          kxCheckBox1->Checked() != remembered.OpenCompanySelect;
  remembered.OpenCompanySelect = kxCheckBox1->Checked();
  remembered.OpenCompanyDir = company.Folder;
  remembered.OpenCompanyCompany = company.Name;
  remembered.OpenCompanyColPosition = Grid1->ColWidths(0);
  if (saveNeeded) SaveCompanySettings();
  // Choosing another row than the remembered one marks the list, so FormClose saves it; choosing
  // the same row again adds no write.
  if (row != list_.RememberedRow()) list_.SetChanged(true);
  SetModalResult(mrOk);
}

// The grid is redrawn before the selection moves: a company moved up from row 3 appears in row 2,
// and row 2 is then selected and decides the buttons.
void TForm_OpenCompany::AfterRowMove(Integer NewRow) {
  ShowList();
  SetCurrentRow(NewRow);
  EnableSelectButtons(NewRow);
}
