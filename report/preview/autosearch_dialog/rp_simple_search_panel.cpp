/*
 * Handles a criterion typed into one edit and serves as the base of the between and in-list
 * panels. CreateControls places the edit after the operator's words and hooks its key events.
 * EditKeyDown keeps the text from before a key and EditKeyUp compares it with the text after,
 * which is how typing drives the show-all box. CheckValues validates through ValidateEdit and
 * fills Values without touching the criterion.
 */
#include "report/preview/autosearch_dialog/rp_simple_search_panel.h"

#include <utility>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/user/input/virtual_keys.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/types/rp_messages.h"
#include "report/preview/autosearch_dialog/rp_search_marker.h"
#include "report/preview/autosearch_dialog/rp_search_value_check.h"

PR_IMPLEMENT_CLASS(TrpSimpleSearchPanel)

namespace {

// Keys held with others: their presses and releases type nothing.
bool IsModifierKey(Word Key) {
  switch (Key) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_LSHIFT: case VK_RSHIFT: case VK_LCONTROL:
    case VK_RCONTROL: case VK_LMENU: case VK_RMENU: case VK_LWIN: case VK_RWIN: return true;
    default: return false;
  }
}

}  // namespace

// Both edges are included, so a point exactly on the right or bottom edge still counts as inside.
bool TrpSimpleSearchPanel::InsideControl(const TControl* Control, Integer X, Integer Y) {
  return X >= Control->Left() && X <= RightOf(Control) && Y >= Control->Top() && Y <= BottomOf(Control);
}

void TrpSimpleSearchPanel::CreateControls() {
  TrpAutoSearchPanel::CreateControls();
  edit_ = new TEdit(this);
  edit_->SetParent(this);
  edit_->SetText(Field()->SearchExpression());
  edit_->SetBounds(RightOf(OperatorLabel()) + 5, 26, 273, edit_->Height());
  edit_->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) { EditKeyDown(Sender, Key, Shift); };
  edit_->OnKeyUp = [this](TObject* Sender, Word& Key, TShiftState Shift) { EditKeyUp(Sender, Key, Shift); };
  // A key held while focus leaves is released elsewhere. Dropping its text here keeps it from
  // being compared with a later key's release.
  edit_->OnExit = [this](TObject*) { textBeforeKey_.reset(); };
  ErrorLabel()->SetLeft(edit_->Left() + 4);
  ErrorLabel()->SetTop(8);
  ShowAllCheckBox()->SetBounds(edit_->Left(), BottomOf(edit_) + 5, edit_->Width(), ShowAllCheckBox()->Height());
  const TrpSearchOperatorType searchOperator = Field()->SearchOperator();
  if (searchOperator == soBlank || searchOperator == soNotBlank) {
    // The edit is only hidden, not left out: the layout below and the other methods still use it.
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
  // Leaves the focus alone when "show all values" has disabled the edit or the operator has hidden
  // it.
  if (!edit_->Visible() || !edit_->Enabled()) return;
  FocusIfPossible(edit_);
  edit_->SelectAll();
}

void TrpSimpleSearchPanel::ShowAllValuesClick(TObject* Sender) {
  TrpAutoSearchPanel::ShowAllValuesClick(Sender);
  FocusEdit();
}

TWinControl* TrpSimpleSearchPanel::KeysControl() {
  return edit_->Visible() && edit_->Enabled() ? edit_ : TrpAutoSearchPanel::KeysControl();
}

void TrpSimpleSearchPanel::SetFocus() {
  if (!CanFocus()) return;
  TWinControl* target = KeysControl();
  // Tested before the null check because only the edit wants its text selected. KeysControl
  // returns it only when it is visible and enabled, so FocusEdit will not turn it down.
  if (target == edit_) return FocusEdit();
  if (target != nullptr) return target->SetFocus();
  if (TCustomForm* form = GetParentForm(this)) form->SelectNext(this, true, true);
}

// Auto-repeat sends several presses for one release: the text before the first counts.
void TrpSimpleSearchPanel::EditKeyDown(TObject* /*Sender*/, Word& Key, TShiftState /*Shift*/) {
  if (!IsModifierKey(Key) && !textBeforeKey_) textBeforeKey_ = edit_->Text();
}

void TrpSimpleSearchPanel::EditKeyUp(TObject* /*Sender*/, Word& Key, TShiftState /*Shift*/) {
  if (IsModifierKey(Key)) return;
  // Taken and cleared before the tests below, so the next press records afresh even when this
  // release changes nothing. Holding "a" in an empty edit records "" once, and the release
  // compares it with "aaa". If two keys overlap, the first release settles both and the second
  // finds nothing.
  const std::optional<std::string> before = std::exchange(textBeforeKey_, std::nullopt);
  const std::string text = edit_->Text();
  // The box is hidden for a mandatory criterion, and keys must not tick it there.
  if (!ShowAllCheckBox()->Visible() || !before || *before == text) return;
  if (text.empty() && !ShowAllWhenEmptied()) return;
  ShowAllCheckBox()->SetChecked(text.empty());
}

bool TrpSimpleSearchPanel::ValidateEdit(TEdit* Edit) {
  std::string errorText;
  const std::string text = Edit->Text();
  // An empty text passes ValidateSearchValue, so a mandatory criterion has to be tested for it
  // first.
  if (Field()->Mandatory() && text.empty()) errorText = LoadMessageText(61);
  else ValidateSearchValue(text, Field()->DataType(), errorText);
  ShowError(errorText, Edit);
  return errorText.empty();
}

bool TrpSimpleSearchPanel::CheckValues(TrpSearchPanelValues& Values) {
  // A ticked box skips the check, so the text handed over below may then be one that does not fit
  // the data type.
  if (!ShowAllChecked() && !ValidateEdit(edit_)) return false;
  Values.SearchExpression = edit_->Text();
  Values.ShowAllValues = ShowAllChecked();
  return true;
}
