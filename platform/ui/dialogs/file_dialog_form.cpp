/*
 * Builds the controls of the open and save dialogs and turns clicks and typed text into calls on
 * the model, which does the listing and the checking. The constructor sets up the model, then the
 * controls, then the first folder, and fills the lists last, since each step reads what the one
 * before it left. Afterwards a change of folder, type or typed pattern goes to model_ first and
 * Refresh then copies the model's state into the controls. OkClick decides what the typed text
 * means; only Accept writes chosen_, and mrOk is set only after it succeeds.
 */
#include "platform/ui/dialogs/file_dialog_form.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/folders/folders.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/list_box.h"
#include "platform/ui/dialogs/message_box.h"

PR_IMPLEMENT_CLASS(TFileDialogForm)

namespace {

// The form is both owner and parent of the new control, so callers keep plain pointers and don't
// delete them.
template <class T>
T* AddControl(TForm* form, const char* name, Integer left, Integer top, Integer width, Integer height) {
  auto* control = new T(form);
  control->SetName(name);
  control->SetParent(form);
  control->SetBounds(left, top, width, height);
  return control;
}

void AddLabel(TForm* form, const char* name, const char* caption, Integer left, Integer top, TWinControl* focus) {
  auto* label = AddControl<TLabel>(form, name, left, top, 160, 16);
  label->SetCaption(caption);
  label->SetFocusControl(focus);
}

// Replaces the whole content, so item indexes and selections from before a refresh no longer
// apply.
void Fill(TListBox* list, const std::vector<std::string>& names) {
  list->Items()->BeginUpdate();
  list->Items()->Clear();
  for (const std::string& name : names) list->Items()->Add(name);
  list->Items()->EndUpdate();
}

// Path shortened with "..." in place of whole leading folders to fit Width pixels of Canvas's font.
std::string FittedPath(TCanvas* canvas, const std::string& path, Integer width) {
  std::string buffer = path + std::string(4, '\0');  // room for the ellipsis and the end mark
  // DT_CALCRECT measures without painting and DT_MODIFYSTRING writes the shortened text back into
  // buffer, so the rectangle matters only for its width. DT_NOPREFIX keeps an '&' in a folder name
  // from being read as an accelerator mark.
  TRect rect{0, 0, width, 0};
  DrawTextExA(canvas->Handle(), buffer.data(), int(path.size()), &rect,
              DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS | DT_MODIFYSTRING | DT_CALCRECT, nullptr);
  // Going through c_str() ends the result at the first null character and drops the unused
  // padding, which returning buffer itself would keep.
  return buffer.c_str();
}

// The text of the file-name box for the selected names: one as it is, several quoted.
std::string NamesText(const std::vector<std::string>& names) {
  // A single name needs no quotes even with blanks in it, because SplitFileNames takes unquoted
  // text as one name. For a.txt and b.txt the result is "a.txt" "b.txt", which SplitFileNames
  // takes apart again.
  if (names.size() == 1) return names.front();
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "\"" : " \"") + name + "\"";
  return text;
}

}  // namespace

TFileDialogForm::TFileDialogForm(TComponent* AOwner, const TFileDialogRequest& Request)
    : TForm(AOwner, CreateNewTag{}), defaultExt_(Request.DefaultExt), options_(Request.Options),
      saving_(Request.Saving) {
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetCaption(Request.Title);
  SetClientWidth(424);
  SetClientHeight(262);
  // The filter has to be set before its index: SetFilterIndex checks the value against the parsed
  // list and falls back to 1 while that list is empty.
  model_.SetFilter(Request.Filter);
  model_.SetFilterIndex(Request.FilterIndex);
  model_.ShowHidden = options_.Contains(ofForceShowHidden);
  BuildControls();
  StartFolder(Request);
  Refresh();
}

void TFileDialogForm::BuildControls() {
  fileNameEdit_ = AddControl<TEdit>(this, "FileNameEdit", 8, 24, 160, 21);
  fileList_ = AddControl<TListBox>(this, "FileList", 8, 50, 160, 140);
  fileList_->SetMultiSelect(options_.Contains(ofAllowMultiSelect));
  fileList_->OnClick = [this](TObject*) { FileListClick(); };
  fileList_->OnDblClick = [this](TObject*) { OkClick(); };
  fileList_->SetAccessibleName("Files");   // no label of its own: the name box's is above it
  typeList_ = AddControl<TListBox>(this, "TypeList", 8, 214, 160, 40);
  typeList_->OnClick = [this](TObject*) { TypeListClick(); };
  folderLabel_ = AddControl<TLabel>(this, "FolderLabel", 180, 28, 150, 16);
  // Folder names may contain '&', which must show as it is and not underline the next letter.
  folderLabel_->SetShowAccelChar(false);
  folderList_ = AddControl<TListBox>(this, "FolderList", 180, 50, 150, 140);
  folderList_->OnDblClick = [this](TObject*) { OkClick(); };
  // The labels come after the controls because each one is given the control that its accelerator
  // key focuses, and that pointer must already be set.
  AddLabel(this, "FileNameLabel", "File &name:", 8, 8, fileNameEdit_);
  AddLabel(this, "TypeLabel", "List files of &type:", 8, 198, typeList_);
  AddLabel(this, "FolderListLabel", "&Folders:", 180, 8, folderList_);

  auto* ok = AddControl<TButton>(this, "OKButton", 340, 24, 75, 25);
  ok->SetCaption("OK");
  ok->SetDefault(true);
  ok->OnClick = [this](TObject*) { OkClick(); };
  auto* cancel = AddControl<TButton>(this, "CancelButton", 340, 56, 75, 25);
  cancel->SetCaption("Cancel");
  cancel->SetCancel(true);
  // Cancel needs no click handler: its modal result ends the dialog, and chosen_ stays as it was.
  cancel->SetModalResult(mrCancel);
  readOnlyCheck_ = AddControl<TCheckBox>(this, "ReadOnlyCheck", 340, 100, 80, 17);
  readOnlyCheck_->SetCaption("&Read only");
  readOnlyCheck_->SetChecked(options_.Contains(ofReadOnly));
  readOnlyCheck_->SetVisible(!options_.Contains(ofHideReadOnly));

  for (const TFileFilterEntry& entry : model_.Filters()) typeList_->Items()->Add(entry.Description);
  // The model counts filters from 1 and the list box counts items from 0.
  if (!model_.Filters().empty()) typeList_->SetItemIndex(model_.FilterIndex() - 1);
  SetActiveControl(fileNameEdit_);
}

// The first folder shown: InitialDir, else the folder of FileName, else the current folder.
void TFileDialogForm::StartFolder(const TFileDialogRequest& Request) {
  const std::string fileFolder = ExtractFileDir(Request.FileName);
  // The order of the tests is the order of preference: SetFolder leaves the model unchanged when
  // it fails, so the next candidate can simply be tried.
  const bool started = (!Request.InitialDir.empty() && model_.SetFolder(Request.InitialDir)) ||
                       (!fileFolder.empty() && model_.SetFolder(fileFolder));
  if (!started) model_.SetFolder(GetCurrentDir());
  // When no requested folder could be opened, the name keeps its path, so the user still sees the
  // full name that was asked for.
  fileNameEdit_->SetText(fileFolder.empty() || !started ? Request.FileName : ExtractFileName(Request.FileName));
}

void TFileDialogForm::Refresh() {
  // The bitmap is there only to lend a canvas for measuring. It gets the form's font so that the
  // measured width agrees with the label's text.
  TBitmap probe;
  probe.SetSize(1, 1);
  probe.Canvas()->SetFont(Font());
  folderLabel_->SetCaption(FittedPath(probe.Canvas(), model_.Folder(), folderLabel_->Width()));
  Fill(fileList_, model_.Files());
  Fill(folderList_, model_.Folders());
}

bool TFileDialogForm::ReadOnlyChecked() const { return readOnlyCheck_->Checked(); }

void TFileDialogForm::OkClick() {
  // Enter arrives here through the default button, so focus tells whether the folder list or the
  // name box is meant. With the folder list focused the typed name is ignored, and without a
  // selected folder nothing happens.
  if (folderList_->Focused()) {
    if (folderList_->ItemIndex() >= 0) OpenFolder(folderList_->Items()->Strings(folderList_->ItemIndex()));
    return;
  }
  const std::string text = fileNameEdit_->Text();
  // Patterns are handled before names, so text with a wildcard never reaches the file checks; it
  // only changes what is listed.
  if (HasWildcards(text)) {
    model_.SetTypedMasks(text);
    Refresh();
    return;
  }
  const std::vector<std::string> names = SplitFileNames(text);
  if (names.empty()) return;
  // A single name is tried as a folder before it counts as a file, so typing the name of a
  // subfolder browses into it instead of closing the dialog.
  if (names.size() == 1 && OpenFolder(names.front())) {
    fileNameEdit_->SetText("");
    return;
  }
  if (names.size() > 1 && !options_.Contains(ofAllowMultiSelect)) return;
  if (Accept(names)) SetModalResult(mrOk);
}

bool TFileDialogForm::OpenFolder(const std::string& Name) {
  // The empty extension matters: with a default of txt, a folder typed as data would otherwise be
  // looked up as data.txt.
  if (!model_.SetFolder(model_.FullName(Name, ""))) return false;
  Refresh();
  return true;
}

bool TFileDialogForm::Accept(const std::vector<std::string>& Names) {
  // Names are collected in a local list and moved to chosen_ only when all have passed. If the
  // second of three is refused, the third is not checked and chosen_ keeps its former content.
  std::vector<std::string> chosen;
  for (const std::string& name : Names) {
    chosen.push_back(model_.FullName(name, defaultExt_));
    if (!Confirm(CheckFileChoice(chosen.back(), options_, saving_), chosen.back())) return false;
  }
  chosen_ = std::move(chosen);
  return true;
}

bool TFileDialogForm::Confirm(TFileChoiceCheck Check, const std::string& FullName) {
  const UINT warning = MB_ICONEXCLAMATION;
  switch (Check) {
    case TFileChoiceCheck::Accept: return true;
    case TFileChoiceCheck::PathMissing:
      MessageBoxA(Handle(), (FullName + "\nThis folder does not exist.\nCheck the folder name and try again.").c_str(),
                  Caption().c_str(), MB_OK | warning);
      return false;
    case TFileChoiceCheck::FileMissing:
      MessageBoxA(Handle(), (FullName + "\nThis file does not exist.\nCheck the file name and try again.").c_str(),
                  Caption().c_str(), MB_OK | warning);
      return false;
    case TFileChoiceCheck::AskCreate:
      // Only an explicit Yes accepts; any other answer, including closing the box, keeps the
      // dialog open.
      return MessageBoxA(Handle(), (FullName + "\nThis file does not exist.\nDo you want to create it?").c_str(),
                         Caption().c_str(), MB_YESNO | warning) == IDYES;
    case TFileChoiceCheck::AskOverwrite:
      return MessageBoxA(Handle(), (FullName + " already exists.\nDo you want to replace it?").c_str(),
                         Caption().c_str(), MB_YESNO | warning) == IDYES;
  }
  return false;
}

void TFileDialogForm::FileListClick() {
  std::vector<std::string> names;
  for (Integer i = 0; i < fileList_->Items()->Count(); ++i)
    if (fileList_->Selected(i)) names.push_back(fileList_->Items()->Strings(i));
  // With nothing selected the box keeps its text, so a typed name is not wiped.
  if (!names.empty()) fileNameEdit_->SetText(NamesText(names));
}

void TFileDialogForm::TypeListClick() {
  // With no item selected, ItemIndex is -1 and the model gets 0, which it turns into the first
  // filter. Choosing a type also discards a typed pattern.
  model_.SetFilterIndex(typeList_->ItemIndex() + 1);
  Refresh();
}
