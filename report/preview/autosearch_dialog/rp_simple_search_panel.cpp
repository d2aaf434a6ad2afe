#include "report/preview/autosearch_dialog/rp_simple_search_panel.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/user/input/virtual_keys.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/types/rp_messages.h"
#include "report/preview/autosearch_dialog/rp_search_marker.h"
#include "report/preview/autosearch_dialog/rp_search_value_check.h"

PR_IMPLEMENT_CLASS(TrpSimpleSearchPanel)

bool TrpSimpleSearchPanel::InsideControl(const TControl* Control, Integer X, Integer Y) {
  return X >= Control->Left() && X <= RightOf(Control) && Y >= Control->Top() && Y <= BottomOf(Control);
}

void TrpSimpleSearchPanel::CreateControls() {
  TrpAutoSearchPanel::CreateControls();
  edit_ = new TEdit(this);
  edit_->SetParent(this);
  edit_->SetText(Field()->SearchExpression());
  edit_->SetBounds(RightOf(OperatorLabel()) + 5, 26, 273, edit_->Height());
  edit_->OnKeyUp = [this](TObject* Sender, Word& Key, TShiftState Shift) { EditKeyUp(Sender, Key, Shift); };
  ErrorLabel()->SetLeft(edit_->Left() + 4);
  ErrorLabel()->SetTop(8);
  ShowAllCheckBox()->SetBounds(edit_->Left(), BottomOf(edit_) + 5, edit_->Width(), ShowAllCheckBox()->Height());
  const TrpSearchOperatorType searchOperator = Field()->SearchOperator();
  if (searchOperator == soBlank || searchOperator == soNotBlank) {
    edit_->Hide();
    OperatorLabel()->SetCaption(OperatorLabel()->Caption() + ".");
  }
  MandatoryMarker()->SetVisible(Field()->Mandatory());
  MandatoryMarker()->SetLeft(RightOf(edit_) + 3);
  MandatoryMarker()->SetTop(edit_->Top());
  SetHeight(73);
  SetWidth(RightOf(edit_) + 5);
}

void TrpSimpleSearchPanel::DisableSearchControls() {
  TrpAutoSearchPanel::DisableSearchControls();
  edit_->SetEnabled(false);
}

void TrpSimpleSearchPanel::EnableSearchControls() {
  TrpAutoSearchPanel::EnableSearchControls();
  edit_->SetEnabled(true);
}

bool TrpSimpleSearchPanel::IsInSearchControls(Integer X, Integer Y) { return InsideControl(edit_, X, Y); }

Integer TrpSimpleSearchPanel::GetPanelWidth() {
  // Without a value the sentence ends at the operator's words.
  const TControl* last = edit_->Visible() ? static_cast<TControl*>(edit_) : OperatorLabel();
  return RightOf(last) + 20;
}

void TrpSimpleSearchPanel::FocusEdit() {
  if (!edit_->Visible() || !edit_->Enabled()) return;
  FocusIfPossible(edit_);
  edit_->SelectAll();
}

void TrpSimpleSearchPanel::ShowAllValuesClick(TObject* Sender) {
  TrpAutoSearchPanel::ShowAllValuesClick(Sender);
  FocusEdit();
}

void TrpSimpleSearchPanel::SetFocus() {
  if (CanFocus()) TrpAutoSearchPanel::SetFocus();
  FocusEdit();
}

void TrpSimpleSearchPanel::EditKeyUp(TObject* /*Sender*/, Word& Key, TShiftState /*Shift*/) {
  if (!ShowAllCheckBox()->Visible() || Key == VK_TAB) return;
  ShowAllCheckBox()->SetChecked(edit_->Text().empty());
}

bool TrpSimpleSearchPanel::ValidateEdit(TEdit* Edit) {
  std::string errorText;
  const std::string text = Edit->Text();
  if (Field()->Mandatory() && text.empty()) errorText = LoadMessageText(61);
  else ValidateSearchValue(text, Field()->DataType(), errorText);
  ShowError(errorText, Edit);
  return errorText.empty();
}

bool TrpSimpleSearchPanel::CheckValues(TrpSearchPanelValues& Values) {
  if (!ShowAllChecked() && !ValidateEdit(edit_)) return false;
  Values.SearchExpression = edit_->Text();
  Values.ShowAllValues = ShowAllChecked();
  return true;
}
