/*
 * Provides the part shared by the panels of all criteria: a check box for showing all values, a
 * sentence made of three labels, and an error text with its marker. A panel needs its parent and
 * field before CreateControls, and most other methods need the controls made there. Checking and
 * writing are separate steps, joined by a values record, so that a caller can check many panels
 * before any criterion changes. The check box decides whether the sentence is enabled, and a click
 * on the disabled search controls can turn it off again.
 */
#include "report/preview/autosearch_dialog/rp_auto_search_panel.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/format.h"
#include "platform/ui/common_controls/tab_sheet.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/user/input/cursor.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/types/rp_messages.h"
#include "report/preview/autosearch_dialog/rp_search_marker.h"

PR_IMPLEMENT_CLASS(TrpAutoSearchPanel)

namespace {

// Colours are stored as blue, green, red from the high byte down, so 0xFF0000 is blue and 0x0000FF
// is red.
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kRed = 0x0000FF;
constexpr Integer kSentenceTop = 29;

}  // namespace

TrpAutoSearchPanel::TrpAutoSearchPanel(TComponent* AOwner) : TPanel(AOwner) { SetParentFont(false); }

Integer TrpAutoSearchPanel::RightOf(const TControl* Control) { return Control->Left() + Control->Width(); }
Integer TrpAutoSearchPanel::BottomOf(const TControl* Control) { return Control->Top() + Control->Height(); }

// A hidden or disabled control cannot take the focus, so it is passed over.
void TrpAutoSearchPanel::FocusIfPossible(TWinControl* Control) {
  if (Control->CanFocus()) Control->SetFocus();
}

// First within its own container, so each tab page has a first panel of its own.
bool TrpAutoSearchPanel::IsFirstPanel() const { return Parent() != nullptr && Parent()->Controls(0) == this; }

// The box is hidden for a mandatory criterion, which therefore never counts as showing all values.
bool TrpAutoSearchPanel::ShowAllChecked() const {
  return showAllCheckBox_->Visible() && showAllCheckBox_->Checked();
}

TLabel* TrpAutoSearchPanel::NewLabel(Integer Left, const std::string& Caption) {
  auto* label = new TLabel(this);
  label->SetParent(this);
  label->SetTransparent(false);
  label->SetLeft(Left);
  label->SetTop(kSentenceTop);
  label->SetCaption(Caption);
  return label;
}

void TrpAutoSearchPanel::CreateControls() {
  showAllCheckBox_ = new TCheckBox(this);
  showAllCheckBox_->SetParent(this);
  showAllCheckBox_->SetBounds(8, 5, Width(), showAllCheckBox_->Height());
  showAllCheckBox_->SetCaption(Format(ConvertMessagePlaceholders(LoadMessageText(1033)), {field_->FieldAlias()}));
  showAllCheckBox_->SetVisible(!field_->Mandatory());
  if (showAllCheckBox_->Visible()) {
    // Set before the handler is attached, so that this cannot run UpdateControlStates while the
    // labels do not exist yet.
    showAllCheckBox_->SetChecked(field_->ShowAllValues());
    showAllCheckBox_->OnClick = [this](TObject* Sender) { ShowAllValuesClick(Sender); };
  }
  const bool first = IsFirstPanel();
  field_->SetIsFirst(first);
  captionLabel_ = NewLabel(8, LoadMessageText(first ? 54 : 55));
  // Each label starts 5 after the one before: a caption at 8 with width 60 puts the alias at 73.
  aliasLabel_ = NewLabel(RightOf(captionLabel_) + 5, field_->FieldAlias());
  aliasLabel_->Font()->SetColor(kBlue);
  operatorLabel_ = NewLabel(RightOf(aliasLabel_) + 5, field_->GetOperatorDescription());
  errorMarker_ = new TrpSearchMarker(this);
  errorMarker_->SetParent(this);
  errorMarker_->SetColor(kRed);
  errorMarker_->Hide();
  errorLabel_ = new TLabel(this);
  errorLabel_->SetParent(this);
  errorLabel_->SetTransparent(false);
  errorLabel_->Font()->SetColor(kRed);
  errorLabel_->Hide();
  mandatoryMarker_ = new TrpSearchMarker(this);
  mandatoryMarker_->SetParent(this);
  // On a tab page the panels stand flat.
  if (Parent() != nullptr && dynamic_cast<TTabSheet*>(Parent()->Parent()) != nullptr) SetBevelOuter(bvNone);
}

void TrpAutoSearchPanel::DisableSearchControls() {
  for (TLabel* label : {captionLabel_, aliasLabel_, operatorLabel_}) label->SetEnabled(false);
}

void TrpAutoSearchPanel::EnableSearchControls() {
  for (TLabel* label : {captionLabel_, aliasLabel_, operatorLabel_}) label->SetEnabled(true);
}

void TrpAutoSearchPanel::ShowAllValuesClick(TObject* /*Sender*/) { UpdateControlStates(); }

void TrpAutoSearchPanel::UpdateControlStates() {
  if (ShowAllChecked()) DisableSearchControls();
  else EnableSearchControls();
}

// ControlCount lies past the last position, which moves the check box behind the panel's other tab
// stops; hence the call after CreateControls.
void TrpAutoSearchPanel::ArrangeTabOrder() { showAllCheckBox_->SetTabOrder(ControlCount()); }

// The base has nothing to check: it passes and leaves the values unset, so WriteValues then
// changes nothing.
bool TrpAutoSearchPanel::CheckValues(TrpSearchPanelValues& /*Values*/) { return true; }

// Writes whatever CheckValues filled in, even when it returns false, unlike the notebook's check,
// which writes only if every panel passed.
bool TrpAutoSearchPanel::ApplyValues() {
  TrpSearchPanelValues values;
  const bool valid = CheckValues(values);
  WriteValues(values);
  return valid;
}

// Starting from null finds the first tab stop in tab order, nested controls included.
TWinControl* TrpAutoSearchPanel::KeysControl() { return FindNextControl(nullptr, true, true, false); }

// An unset value leaves the criterion's own as it is.
void TrpAutoSearchPanel::WriteValues(const TrpSearchPanelValues& Values) {
  if (Values.SearchExpression) field_->SetSearchExpression(*Values.SearchExpression);
  if (Values.ShowAllValues) field_->SetShowAllValues(*Values.ShowAllValues);
}

// An empty text clears the error, and Control is not used then. Otherwise Control must lie
// directly on this panel, as the marker is placed in the same coordinates: a control at 100 with
// width 80 puts it at 183.
void TrpAutoSearchPanel::ShowError(const std::string& ErrorText, const TControl* Control) {
  if (ErrorText.empty()) {
    errorLabel_->Hide();
    errorMarker_->Hide();
    return;
  }
  errorLabel_->SetCaption(ErrorText);
  errorMarker_->SetLeft(RightOf(Control) + 3);
  errorMarker_->SetTop(Control->Top());
  errorLabel_->Show();
  errorMarker_->BringToFront();
  errorMarker_->Show();
}

void TrpAutoSearchPanel::Click() {
  TPanel::Click();
  PanelClick(this);
}

// Windows hands clicks on a disabled child window to its parent, so a click on a disabled search
// control arrives here. The click carries no position, so the cursor's is read and converted from
// screen to panel coordinates. If it lies in the search controls, show-all is switched off.
void TrpAutoSearchPanel::PanelClick(TObject* /*Sender*/) {
  if (!ShowAllChecked()) return;
  TPoint cursor{};
  GetCursorPos(&cursor);
  const TPoint point = ScreenToClient(cursor);
  if (IsInSearchControls(point.X, point.Y)) showAllCheckBox_->SetChecked(false);
}
