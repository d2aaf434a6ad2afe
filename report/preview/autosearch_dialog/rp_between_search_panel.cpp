/*
 * Shows a criterion that has two bounds by adding an "and" label and a second edit to the simple
 * panel's single one. CreateControls splits the criterion's comma text over the two edits, and
 * CheckValues joins them again into the Values it is handed. The other overrides use the added
 * controls without a null test, so CreateControls has to run first.
 */
#include "report/preview/autosearch_dialog/rp_between_search_panel.h"

#include <memory>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/standard_controls/label.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/types/rp_messages.h"
#include "report/preview/autosearch_dialog/rp_search_marker.h"

PR_IMPLEMENT_CLASS(TrpBetweenSearchPanel)

namespace {

constexpr Integer kEditWidth = 150;

}  // namespace

void TrpBetweenSearchPanel::CreateControls() {
  // The simple panel lays itself out around an edit 273 wide. This one is narrowed to 150, so what
  // was placed from its right edge is placed again below.
  TrpSimpleSearchPanel::CreateControls();
  TEdit* first = Edit();
  first->SetWidth(kEditWidth);
  andLabel_ = new TLabel(this);
  andLabel_->SetParent(this);
  andLabel_->SetCaption(LoadMessageText(62));
  andLabel_->SetLeft(RightOf(first) + 10);
  andLabel_->SetTop(29);
  secondEdit_ = new TEdit(this);
  secondEdit_->SetParent(this);
  secondEdit_->SetBounds(RightOf(andLabel_) + 10, 26, kEditWidth, secondEdit_->Height());
  ErrorLabel()->SetTop(8);
  TStringList values;
  values.SetCommaText(Field()->SearchExpression());
  // The simple panel has already put the whole expression in this edit. For "10,20" it is replaced
  // by "10" and the second edit gets "20"; an empty expression clears it, and parts after the
  // second are ignored.
  first->SetText(values.Count() > 0 ? values.Strings(0) : std::string());
  if (values.Count() > 1) secondEdit_->SetText(values.Strings(1));
  ErrorMarker()->SetLeft(RightOf(secondEdit_) + 5);
  secondMandatoryMarker_ = new TrpSearchMarker(this);
  secondMandatoryMarker_->SetParent(this);
  secondMandatoryMarker_->SetVisible(Field()->Mandatory());
  MandatoryMarker()->SetBounds(RightOf(first) + 3, first->Top(), 5, 7);
  secondMandatoryMarker_->SetBounds(RightOf(secondEdit_) + 3, secondEdit_->Top(), 5, 7);
  // The show-all caption spans both edits: one edit's width cut its field's name short.
  ShowAllCheckBox()->SetWidth(RightOf(secondEdit_) - first->Left());
  SetWidth(RightOf(secondEdit_) + 5);
}

void TrpBetweenSearchPanel::DisableSearchControls() {
  TrpSimpleSearchPanel::DisableSearchControls();
  andLabel_->SetEnabled(false);
  secondEdit_->SetEnabled(false);
}

void TrpBetweenSearchPanel::EnableSearchControls() {
  TrpSimpleSearchPanel::EnableSearchControls();
  andLabel_->SetEnabled(true);
  secondEdit_->SetEnabled(true);
}

bool TrpBetweenSearchPanel::IsInSearchControls(Integer X, Integer Y) {
  return TrpSimpleSearchPanel::IsInSearchControls(X, Y) || InsideControl(secondEdit_, X, Y);
}

Integer TrpBetweenSearchPanel::GetPanelWidth() { return RightOf(secondEdit_) + 20; }

bool TrpBetweenSearchPanel::ValidateEditAt(TEdit* Edit) {
  if (ValidateEdit(Edit)) return true;
  ErrorLabel()->SetLeft(Edit->Left() + 4);
  return false;
}

bool TrpBetweenSearchPanel::CheckValues(TrpSearchPanelValues& Values) {
  // When the box is ticked, SearchExpression stays unset, unlike in the simple panel, which hands
  // over its text as well.
  Values.ShowAllValues = ShowAllChecked();
  if (*Values.ShowAllValues) return true;
  // Stops at the first edit that fails, so that checking a valid second edit cannot hide the first
  // one's message.
  if (!ValidateEditAt(Edit()) || !ValidateEditAt(secondEdit_)) return false;
  const std::string first = Edit()->Text();
  const std::string second = secondEdit_->Text();
  // Only an optional criterion gets here with an empty edit, as ValidateEdit refuses one on a
  // mandatory criterion. "10" with nothing beside it gives an empty expression.
  if (first.empty() || second.empty()) {
    Values.SearchExpression = std::string();
  } else {
    TStringList values;
    values.Add(first);
    values.Add(second);
    Values.SearchExpression = values.CommaText();
  }
  return true;
}
