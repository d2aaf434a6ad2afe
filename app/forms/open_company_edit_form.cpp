/*
 * Edits one company's name and folder in a modal form and hands them back only when both pass the
 * checks. Execute fills the fields before the form is shown; FormShow then decides whether this is
 * a new entry and sets shown_, from which point the change handlers react. For a new entry the
 * folder is proposed from the name until the user picks another. OK runs the name check, the
 * folder check and the question about a shared folder in that order, and the first refusal keeps
 * the form open.
 */
#include "app/forms/open_company_edit_form.h"

#include <memory>

#include "app/company_files/company_folder_check.h"
#include "app/company_files/company_list.h"
#include "app/forms/company_folder_field.h"
#include "app/forms/program_environment.h"
#include "controls/editors/text_edit/kx_text_edit.h"
#include "controls/foundation/controls/kx_button.h"
#include "controls/shell/combo/kx_shell_combo_box.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/folders/folders.h"
#include "platform/os/paths/path.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/user/input/virtual_keys.h"
#include "suite/runtime/user_interface.h"

// The form image, embedded by the build from open_company_edit_form.form.
#include "TFORM_OPENCOMPANY_EDIT.res.inc"

// The folder drop-down's two events are not published here; FormShow attaches them and the
// destructor takes them off.
PR_PUBLISH(TForm_OpenCompany_Edit) {
  p.Field("Label1", &TForm_OpenCompany_Edit::Label1);
  p.Field("Label2", &TForm_OpenCompany_Edit::Label2);
  p.Field("Edit1", &TForm_OpenCompany_Edit::Edit1);
  p.Field("Edit2", &TForm_OpenCompany_Edit::Edit2);
  p.Field("kxButton1", &TForm_OpenCompany_Edit::kxButton1);
  p.Field("Btn_Cancel", &TForm_OpenCompany_Edit::Btn_Cancel);
  p.Field("PopupMenu1", &TForm_OpenCompany_Edit::PopupMenu1);
  p.Field("F101", &TForm_OpenCompany_Edit::F101);
  p.Field("MenuItem11", &TForm_OpenCompany_Edit::MenuItem11);
  p.Method("FormShow", &TForm_OpenCompany_Edit::FormShow);
  p.Method("FormKeyDown", &TForm_OpenCompany_Edit::FormKeyDown);
  p.Method("Edit1Enter", &TForm_OpenCompany_Edit::Edit1Enter);
  p.Method("Edit1PropertiesChange", &TForm_OpenCompany_Edit::Edit1PropertiesChange);
  p.Method("Edit2PropertiesChange", &TForm_OpenCompany_Edit::Edit2PropertiesChange);
  p.Method("Btn_SaveClick", &TForm_OpenCompany_Edit::Btn_SaveClick);
  p.Method("Btn_CancelClick", &TForm_OpenCompany_Edit::Btn_CancelClick);
}

// Works byte by byte: "A/B: Co" becomes "AB Co". A name made only of dropped characters gives an
// empty string.
std::string FolderSafeName(const std::string& Text) {
  std::string safe;
  for (const char c : Text)
    if (std::string_view("\"*/:;<>?\\|").find(c) == std::string_view::npos) safe.push_back(c);
  return safe;
}

// The drop-down handlers capture this form, so they must not run once it is being destroyed. Edit2
// is null when the form never received its controls.
TForm_OpenCompany_Edit::~TForm_OpenCompany_Edit() {
  if (Edit2 == nullptr) return;
  Edit2->Properties()->OnPopup = nullptr;
  Edit2->Properties()->OnClosePopup = nullptr;
}

// Name and Folder are written only after mrOk. List is kept as a plain pointer, not owned, and has
// to stay alive until the call returns.
bool TForm_OpenCompany_Edit::Execute(std::string& Name, std::string& Folder, const TCompanyList* List, Integer Row) {
  std::unique_ptr<TForm_OpenCompany_Edit, TObjectDeleter> form(NewObject<TForm_OpenCompany_Edit>(nullptr));
  form->list_ = List;
  form->row_ = Row;
  form->Edit1->SetText(Name);
  form->Edit2->SetText(Folder);
  if (form->ShowModal() != mrOk) return false;
  Name = form->Edit1->Text();
  Folder = form->Edit2->Text();
  return true;
}

void TForm_OpenCompany_Edit::FormShow(TObject*) {
  // Remembered once, so a relative folder typed later is resolved against the same place even if
  // the current directory changes meanwhile.
  startFolder_ = GetCurrentDir();
  TakeTypedFoldersUnder(Edit2, startFolder_);
  Edit2->Properties()->OnPopup = [this](TObject* Sender) { Edit2PropertiesPopup(Sender); };
  Edit2->Properties()->OnClosePopup = [this](TObject* Sender, Byte Reason) { Edit2PropertiesClosePopup(Sender, Reason); };
  // With "/pay" current, an entry opened with "/pay" is new, while "/pay/abc" is an existing one.
  // The comparison must come before the field is emptied below.
  newEntry_ = folderFollowsName_ = Edit2->Text() == startFolder_;
  if (newEntry_) {
    Edit2->SetText("");
    Edit2->SetEnabled(false);
    kxButton1->SetEnabled(false);
  }
  SetActiveControl(Edit1);
  PrepareForm(this);
  // Set last: the emptying of Edit2 above would otherwise count as a change and enable OK.
  shown_ = true;
}

// Setting Key to 0 marks the key as handled, so it does not go on to the focused control.
void TForm_OpenCompany_Edit::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_ESCAPE) {
    Key = 0;
    Btn_CancelClick(this);
  } else if (Key == VK_F10) {
    Key = 0;
    Btn_SaveClick(this);
  }
}

void TForm_OpenCompany_Edit::Edit1Enter(TObject*) {
  // With "/pay" as start folder and "Abc" as name, the folder keeps following while it reads
  // "/pay/Abc"; "/data/x" stops it, and restoring "/pay/Abc" starts it again. An empty name
  // decides nothing.
  if (newEntry_ && !Edit1->Text().empty()) folderFollowsName_ = Edit2->Text() == FolderOfName();
}

void TForm_OpenCompany_Edit::Edit1PropertiesChange(TObject*) {
  if (!shown_) return;
  // An existing entry keeps its folder when its name changes.
  if (newEntry_ && folderFollowsName_) Edit2->SetText(FolderOfName());
  kxButton1->SetEnabled(true);
  Edit2->SetEnabled(true);
}

// A change of the folder alone enables OK as a change of the name does.
void TForm_OpenCompany_Edit::Edit2PropertiesChange(TObject*) {
  if (shown_) kxButton1->SetEnabled(true);
}

void TForm_OpenCompany_Edit::Edit2PropertiesPopup(TObject*) { okAtPopup_ = kxButton1->Enabled(); }

// Escape (reason 3) put the field back as it was when the drop-down opened: the nodes passed
// meanwhile changed nothing, so OK is as it was then too.
void TForm_OpenCompany_Edit::Edit2PropertiesClosePopup(TObject*, Byte Reason) {
  if (Reason == 3) kxButton1->SetEnabled(okAtPopup_);
}

void TForm_OpenCompany_Edit::Btn_SaveClick(TObject*) {
  const std::string name = Edit1->Text();
  // A company needs a name: a blank one would leave a row the list shows as a bare folder.
  const bool blank = Trim(name).empty();
  if (blank || name.find(';') != std::string::npos) {
    ShowErrorBox(blank ? std::string("กรุณาระบุชื่อกิจการ"_cp874) : std::string("ชื่อกิจการต้องไม่มีเครื่องหมาย \";\""_cp874));
    Edit1->SetFocus();
    return;
  }
  // The order matters: ValidateDataFolder may rewrite the field, and the shared-folder question
  // must be asked about that final text.
  if (ValidateDataFolder() && ConfirmSharedFolder(Edit2->Text())) {
    SetModalResult(mrOk);
    return;
  }
  // A new entry's folder field stays disabled until a name is typed.
  if (Edit2->CanFocus()) Edit2->SetFocus();
  else Edit1->SetFocus();
}

void TForm_OpenCompany_Edit::Btn_CancelClick(TObject*) { SetModalResult(mrCancel); }

// An empty folder or one with "|" is refused with its own box before the general check is called.
// The text is written back only after that check has passed.
bool TForm_OpenCompany_Edit::ValidateDataFolder() {
  const std::string folder = ShowFullFolder(Edit2, startFolder_);
  if (folder.empty() || folder.find('|') != std::string::npos) {
    ShowWrongFolderBox();
    return false;
  }
  if (!ValidateCompanyFolder(folder, startFolder_)) return false;
  Edit2->SetText(folder);   // a folder just made shows as the chooser shows every folder
  return true;
}

// Rows count from 1, so 0 stands for no other row. The row being edited is passed along so that it
// does not count as a duplicate of itself; without a list nothing is asked.
bool TForm_OpenCompany_Edit::ConfirmSharedFolder(const std::string& Folder) {
  const Integer other = list_ != nullptr ? list_->RowNamingFolder(Folder, row_) : 0;
  if (other == 0) return true;
  return AskYesNo(QuestionDefaultNo, std::string("ไดเร็คทอรี่นี้เป็นแฟ้มข้อมูลของกิจการแถวที่ "_cp874) +
                                         std::to_string(other) + " \"" + list_->Row(other).Name +
                                         std::string("\" อยู่แล้ว. ต้องการใช้ร่วมกัน?"_cp874));
}

// The root is handled apart to avoid a doubled delimiter: "/" with "Abc" gives "/Abc", and "/pay"
// gives "/pay/Abc".
std::string TForm_OpenCompany_Edit::FolderOfName() const {
  const std::string name = FolderSafeName(Edit1->Text());
  return startFolder_ == "/" ? "/" + name : startFolder_ + PathDelim + name;
}
