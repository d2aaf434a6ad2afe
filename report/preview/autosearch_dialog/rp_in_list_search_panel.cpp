/*
 * Turns the simple panel's edit into the entry box for a list of values. The list box, not the
 * edit, holds the criterion: CreateControls fills it from the expression's comma text, the two
 * buttons change it, and CheckValues reads it back as comma text. Text still in the edit at that
 * point is neither checked nor taken. Until CheckValues is called, the buttons change only the
 * controls.
 */
#include "report/preview/autosearch_dialog/rp_in_list_search_panel.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/list_box.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/types/rp_messages.h"
#include "report/preview/autosearch_dialog/rp_search_marker.h"

PR_IMPLEMENT_CLASS(TrpInListSearchPanel)

TButton* TrpInListSearchPanel::NewButton(Integer Top, Integer Message) {
  auto* button = new TButton(this);
  button->SetParent(this);
  button->SetCaption(LoadMessageText(Message));
  button->SetBounds(RightOf(Edit()) + 15, Top, 95, 25);
  return button;
}

void TrpInListSearchPanel::CreateControls() {
  // The simple panel's controls must exist first, since the code below moves them and places the
  // buttons and the list from them.
  TrpSimpleSearchPanel::CreateControls();
  TEdit* edit = Edit();
  edit->SetBounds(8, 53, 200, edit->Height());
  // The simple panel loaded the whole expression here; it belongs in the list, so the edit starts
  // empty.
  edit->SetText("");
  ErrorLabel()->SetLeft(edit->Left() + 4);
  ErrorLabel()->SetTop(BottomOf(edit) + 4);
  ErrorMarker()->SetLeft(RightOf(edit) + 5);
  ErrorMarker()->SetTop(edit->Top());
  OperatorLabel()->SetCaption(OperatorLabel()->Caption() + ":");
  addButton_ = NewButton(53, 63);
  addButton_->OnClick = [this](TObject* Sender) { AddToListClick(Sender); };
  removeButton_ = NewButton(85, 64);
  removeButton_->OnClick = [this](TObject* Sender) { RemoveFromListClick(Sender); };
  listBox_ = new TListBox(this);
  listBox_->SetParent(this);
  // Starts right of whichever reaches further, the buttons or the sentence. The edit ends at 208
  // and the buttons span 223 to 318, so the list begins at 328 unless the operator's words run
  // past 318.
  listBox_->SetBounds(std::max(RightOf(addButton_), RightOf(OperatorLabel())) + 10, 26, 200, 131);
  listBox_->Items()->SetCommaText(Field()->SearchExpression());
  MandatoryMarker()->SetLeft(RightOf(listBox_) + 3);
  MandatoryMarker()->SetTop(listBox_->Top());
  SetHeight(183);
  SetWidth(RightOf(listBox_) + 5);
  const Integer width = std::max(ShowAllCheckBox()->Width(), listBox_->Width());
  ShowAllCheckBox()->SetBounds(listBox_->Left(), BottomOf(listBox_) + 5, width, ShowAllCheckBox()->Height());
  listBox_->SetWidth(width);
}

void TrpInListSearchPanel::DisableSearchControls() {
  TrpSimpleSearchPanel::DisableSearchControls();
  for (TWinControl* control : {static_cast<TWinControl*>(addButton_), static_cast<TWinControl*>(removeButton_),
                               static_cast<TWinControl*>(listBox_)})
    control->SetEnabled(false);
}

void TrpInListSearchPanel::EnableSearchControls() {
  TrpSimpleSearchPanel::EnableSearchControls();
  for (TWinControl* control : {static_cast<TWinControl*>(addButton_), static_cast<TWinControl*>(removeButton_),
                               static_cast<TWinControl*>(listBox_)})
    control->SetEnabled(true);
}

// The edit and the list count as giving the value; the two buttons do not, although they are
// disabled along with them.
bool TrpInListSearchPanel::IsInSearchControls(Integer X, Integer Y) {
  return TrpSimpleSearchPanel::IsInSearchControls(X, Y) || InsideControl(listBox_, X, Y);
}

// Asked by the simple panel's EditKeyUp when a key has emptied the edit.
bool TrpInListSearchPanel::ShowAllWhenEmptied() const { return listBox_->Items()->Count() == 0; }

Integer TrpInListSearchPanel::GetPanelWidth() { return RightOf(listBox_) + 20; }

void TrpInListSearchPanel::AddToListClick(TObject* /*Sender*/) {
  TEdit* edit = Edit();
  // A value that fails stays in the edit, with its error shown, so that the user can correct it.
  if (!ValidateEdit(edit)) return;
  const std::string text = edit->Text();
  // A duplicate is not added and leaves the selection alone, but the edit is still emptied and
  // focused.
  if (!text.empty() && listBox_->Items()->IndexOf(text) < 0) {
    listBox_->SetItemIndex(listBox_->Items()->Add(text));
  }
  edit->SetText("");
  FocusIfPossible(edit);
}

void TrpInListSearchPanel::RemoveFromListClick(TObject* /*Sender*/) {
  const Integer index = listBox_->ItemIndex();
  if (index < 0) return;
  listBox_->Items()->Delete(index);
  // Deleting index 2 of three items leaves two, and min(2, 1) selects the new last one. Deleting
  // the only item gives min(0, -1) = -1, which means no selection.
  listBox_->SetItemIndex(std::min(index, listBox_->Items()->Count() - 1));
  FocusIfPossible(listBox_);
}

bool TrpInListSearchPanel::ValidateList() {
  const bool missing = Field()->Mandatory() && listBox_->Items()->Count() == 0;
  if (missing) {
    ErrorLabel()->SetLeft(listBox_->Left());
    ErrorLabel()->SetTop(BottomOf(listBox_) + 4);
  }
  // Called on success too, with an empty text, to take away an earlier error.
  ShowError(missing ? LoadMessageText(61) : std::string(), listBox_);
  return !missing;
}

bool TrpInListSearchPanel::CheckValues(TrpSearchPanelValues& Values) {
  // Comes before the show-all flag is read, so a mandatory criterion with an empty list fails
  // whatever the box says and leaves Values untouched.
  if (!ValidateList()) return false;
  const std::string expression = listBox_->Items()->CommaText();
  const bool showAll = ShowAllChecked();
  Values.SearchExpression = expression;
  Values.ShowAllValues = showAll;
  return !Field()->Mandatory() || !expression.empty() || showAll;
}
