#include "report/preview/autosearch_dialog/rp_auto_search_dialog.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/panel.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/autosearch/rp_auto_search_groups.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/types/rp_messages.h"
#include "report/preview/autosearch_dialog/rp_auto_search_panel.h"
#include "report/preview/autosearch_dialog/rp_search_marker.h"
#include "report/preview/dialogs/rp_dialog_controls.h"

PR_IMPLEMENT_CLASS(TrpAutoSearchDialog)

namespace {

// The narrowest client width, and the width the form first tries before fitting its content.
constexpr Integer kMinimumClientWidth = 438;
constexpr Integer kTrialClientWidth = 1000;

}  // namespace

TrpAutoSearchDialog::TrpAutoSearchDialog(TComponent* AOwner)
    : TrpCustomAutoSearchDialog(AOwner), groups_(std::make_unique<TrpAutoSearchGroups>(nullptr)) {
  SetCaption("Search");
  SetBounds(Left(), Top(), 532, 500);
  SetPosition(poScreenCenter);
  Font()->SetName("MS Sans Serif");
  Font()->SetHeight(-11);
  SetColor(clBtnFace);
  CreateFormControls();
  OnFormActivate = [this](TObject* Sender) { FormActivate(Sender); };
}

TrpAutoSearchDialog::~TrpAutoSearchDialog() { FormDestroy(); }

// The panels die with the form (their owner); the notebook clears the criteria's references to
// them first.
void TrpAutoSearchDialog::FormDestroy() { notebook_.reset(); }

void TrpAutoSearchDialog::CreateFormControls() {
  pnlBottom_ = new TPanel(this);
  pnlBottom_->SetName("pnlBottom");
  // Naming a panel captions it with its name: the form's panels show no text.
  pnlBottom_->SetCaption("");
  pnlBottom_->SetParent(this);
  pnlBottom_->SetAlign(alBottom);
  pnlBottom_->SetHeight(42);
  pnlBottom_->SetBevelOuter(bvNone);
  shpMandatory_ = new TrpSearchMarker(this);
  shpMandatory_->SetName("shpMandatory");
  shpMandatory_->SetParent(pnlBottom_);
  shpMandatory_->SetBounds(12, 15, 5, 7);
  lblMandatory_ = new TLabel(this);
  lblMandatory_->SetName("lblMandatory");
  lblMandatory_->SetParent(pnlBottom_);
  lblMandatory_->SetBounds(21, 15, lblMandatory_->Width(), lblMandatory_->Height());
  lblMandatory_->SetCaption("indicates that this search value is required.");
  pnlButtons_ = new TPanel(this);
  pnlButtons_->SetName("pnlButtons");
  pnlButtons_->SetCaption("");
  pnlButtons_->SetParent(pnlBottom_);
  pnlButtons_->SetAlign(alRight);
  pnlButtons_->SetWidth(172);
  pnlButtons_->SetBevelOuter(bvNone);
  btnOK_ = NewDialogButton(this, "btnOK", pnlButtons_, Bounds(5, 12, 75, 23), "OK", mrNone);
  btnOK_->SetDefault(true);
  btnOK_->SetAnchors({akTop, akRight});
  btnOK_->OnClick = [this](TObject* Sender) { btnOKClick(Sender); };
  btnCancel_ = NewDialogButton(this, "btnCancel", pnlButtons_, Bounds(87, 12, 75, 23), "Cancel", mrCancel);
  btnCancel_->SetCancel(true);
}

void TrpAutoSearchDialog::SetAutoSearchGroups(TrpAutoSearchGroups* Groups) { groups_->Assign(Groups); }

void TrpAutoSearchDialog::SetAutoSearchFields(const std::vector<TComponent*>& List) {
  TrpCustomAutoSearchDialog::SetAutoSearchFields(List);
  std::vector<TrpAutoSearchField*> fields;
  for (TComponent* component : List) fields.push_back(static_cast<TrpAutoSearchField*>(component));
  groups_->BuildGroups(fields);
}

void TrpAutoSearchDialog::Init() {
  if (notebook_ == nullptr) {
    notebook_ = std::make_unique<TrpAutoSearchNotebook>(this);
    notebook_->OnGetPanelClass = [this](TObject* Sender, TrpAutoSearchField* Field, TClass& PanelClass) {
      GetPanelClass(Sender, Field, PanelClass);
    };
    notebook_->OnPanelCreated = [this](TObject* Sender, TrpAutoSearchField* Field, TrpAutoSearchPanel* Panel) {
      PanelCreated(Sender, Field, Panel);
    };
    notebook_->Groups = GetAutoSearchGroups();
    auto* communicator = dynamic_cast<TrpCommunicator*>(Report());
    notebook_->AllowTabMoves = communicator != nullptr && communicator->HasState(kStateDesign);
    notebook_->Build();
    shpMandatory_->SetVisible(notebook_->HasMandatory);
    lblMandatory_->SetVisible(notebook_->HasMandatory);
    GiveKeysToFirstPanel();
  }
  SizeForm();
}

// The first panel's control has the keys as the form opens: the form gives them to no other
// control first, so a reader hears that one control (not OK, then the panel, then the control).
void TrpAutoSearchDialog::GiveKeysToFirstPanel() {
  TrpAutoSearchPanel* panel = notebook_->FirstPanel();
  TWinControl* control = panel != nullptr ? panel->KeysControl() : nullptr;
  if (control != nullptr && control->CanFocus()) SetActiveControl(control);
}

void TrpAutoSearchDialog::SizeForm() {
  // The criteria take the height the bottom panel leaves (the buttons' panel, aligned inside it,
  // had not taken its full height yet when the form is sized: the criteria lost a row to a vertical
  // bar that showed as a black band beside them).
  if (ClientHeight() - pnlBottom_->Height() > notebook_->RequiredHeight)
    SetClientHeight(pnlBottom_->Height() + notebook_->RequiredHeight);
  SetClientWidth(kTrialClientWidth);
  if (ClientWidth() > notebook_->RequiredWidth)
    SetClientWidth(std::max(notebook_->RequiredWidth, kMinimumClientWidth));
}

void TrpAutoSearchDialog::GetPanelClass(TObject* /*Sender*/, TrpAutoSearchField* /*Field*/, TClass& /*PanelClass*/) {}

void TrpAutoSearchDialog::PanelCreated(TObject* /*Sender*/, TrpAutoSearchField* /*Field*/,
                                       TrpAutoSearchPanel* /*Panel*/) {}

void TrpAutoSearchDialog::btnOKClick(TObject* /*Sender*/) {
  if (notebook_ != nullptr && notebook_->ValidateAll()) SetModalResult(mrOk);
}

void TrpAutoSearchDialog::FormActivate(TObject* /*Sender*/) {
  if (notebook_ != nullptr) notebook_->FocusFirstPanel();
}

void TrpAutoSearchDialog::LanguageChanged() {
  SetCaption(LoadMessageText(65));
  lblMandatory_->SetCaption(LoadMessageText(66));
  btnOK_->SetCaption(LoadMessageText(17));
  btnCancel_->SetCaption(LoadMessageText(5));
}

const Unit rpAutoSearchDialogUnit = {
    "rpAutoSearchDialog",
    [] { RegisterDialogClass(TrpCustomAutoSearchDialog::StaticClass(), TrpAutoSearchDialog::StaticClass()); },
    [] { UnregisterDialogClass(TrpCustomAutoSearchDialog::StaticClass()); }};
