/*
 * Builds the search page of a dialog: one panel per search field, stacked in a scroll box, and
 * later checks and stores what the user entered. Build must run first, since it creates the panels
 * that measuring, validation and focus rely on. Each field holds pointers to its panel and to the
 * panel's parent, and validation reaches the panels through the fields.
 */
#include "report/preview/autosearch/rp_auto_search_notebook.h"

#include <algorithm>

#include "platform/ui/forms/form.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/autosearch/rp_auto_search_groups.h"
#include "report/preview/autosearch/rp_between_search_panel.h"
#include "report/preview/autosearch/rp_in_list_search_panel.h"
#include "report/preview/dialogs/rp_scroll_box.h"

TrpAutoSearchNotebook::~TrpAutoSearchNotebook() {
  // The fields are not freed here, so their pointers to the panel and scroll box are cleared
  // before the scroll box goes.
  if (Groups != nullptr) {
    for (Integer g = 0; g < Groups->GroupCount(); ++g) {
      TrpAutoSearchGroup* group = Groups->GetGroup(g);
      for (Integer f = 0; f < group->FieldCount(); ++f) {
        group->GetField(f)->SetSearchPanel(nullptr);
        group->GetField(f)->SetPanelParent(nullptr);
      }
    }
  }
  FreeObject(scrollBox_);
}

void TrpAutoSearchNotebook::Build() {
  CreateLayout();
  CalcSize();
}

void TrpAutoSearchNotebook::CreateLayout() {
  scrollBox_ = new TrpScrollBox(dialog_);
  scrollBox_->SetParent(dialog_);
  scrollBox_->SetAlign(alClient);
  scrollBox_->SetBorderStyle(bsNone);
  for (Integer g = 0; g < Groups->GroupCount(); ++g) CreatePanels(Groups->GetGroup(g));
}

void TrpAutoSearchNotebook::CreatePanels(TrpAutoSearchGroup* Group) {
  for (Integer f = 0; f < Group->FieldCount(); ++f) {
    TrpAutoSearchField* field = Group->GetField(f);
    // The parent must be set first, because PlacePanel reads it back from the field.
    field->SetPanelParent(scrollBox_);
    PlacePanel(field, CreatePanel(field));
    if (field->Mandatory()) HasMandatory = true;
  }
}

TrpAutoSearchPanel* TrpAutoSearchNotebook::CreatePanel(TrpAutoSearchField* Field) {
  TClass panelClass = TrpSimpleSearchPanel::StaticClass();
  const TrpSearchOperatorType searchOperator = Field->SearchOperator();
  if (searchOperator == soBetween || searchOperator == soNotBetween) panelClass = TrpBetweenSearchPanel::StaticClass();
  else if (searchOperator == soInList || searchOperator == soNotInList) panelClass = TrpInListSearchPanel::StaticClass();
  // This event runs before the panel is made. OnPanelCreated follows once the field holds the
  // panel, but before the panel has its parent, field or controls.
  OnGetPanelClass(dialog_, Field, panelClass);
  auto* panel = CreateInstance<TrpAutoSearchPanel>(panelClass, dialog_);
  Field->SetSearchPanel(panel);
  OnPanelCreated(dialog_, Field, panel);
  return panel;
}

void TrpAutoSearchNotebook::PlacePanel(TrpAutoSearchField* Field, TrpAutoSearchPanel* Panel) {
  auto* container = static_cast<TWinControl*>(Field->PanelParent());
  Panel->SetParent(container);
  Panel->SetField(Field);
  Panel->CreateControls();
  Panel->ArrangeTabOrder();
  Panel->UpdateControlStates();
  const Integer count = container->ControlCount();
  if (count > 1) {
    // The new panel is already counted as the last control, so the one before it is at count - 2.
    // If that one has top 40 and height 30, the new panel starts at 70, and aligning it to the top
    // afterwards keeps it below.
    const TControl* previous = container->Controls(count - 2);
    Panel->SetLeft(0);
    Panel->SetTop(previous->Top() + previous->Height());
  }
  Panel->SetAlign(alTop);
}

void TrpAutoSearchNotebook::MeasureContainer(TWinControl* Container, Integer& Width, Integer& Height) {
  Width = 0;
  Height = 0;
  // Panels of 200 by 30 and 260 by 50 need 260 by 80. The cast requires that the container holds
  // nothing but search panels.
  for (Integer i = 0; i < Container->ControlCount(); ++i) {
    auto* panel = static_cast<TrpAutoSearchPanel*>(Container->Controls(i));
    Width = std::max(Width, panel->GetPanelWidth());
    Height += panel->GetPanelHeight();
  }
}

void TrpAutoSearchNotebook::CalcSize() { MeasureContainer(scrollBox_, RequiredWidth, RequiredHeight); }

bool TrpAutoSearchNotebook::ValidateGroup(TrpAutoSearchGroup* Group, std::vector<TrpAutoSearchPanel*>& Checked,
                                          std::vector<TrpSearchPanelValues>& Pending) {
  bool valid = true;
  for (Integer f = 0; f < Group->FieldCount(); ++f) {
    auto* panel = static_cast<TrpAutoSearchPanel*>(Group->GetField(f)->SearchPanel());
    TrpSearchPanelValues values;
    // A failed check does not end the loop, so each panel of the group gets to check its input.
    // Its values are still added, which keeps Checked and Pending in step.
    if (!panel->CheckValues(values)) valid = false;
    Checked.push_back(panel);
    Pending.push_back(values);
  }
  return valid;
}

bool TrpAutoSearchNotebook::ValidateAll() {
  std::vector<TrpAutoSearchPanel*> checked;
  std::vector<TrpSearchPanelValues> pending;
  bool valid = true;
  for (Integer g = 0; g < Groups->GroupCount(); ++g)
    if (!ValidateGroup(Groups->GetGroup(g), checked, pending)) valid = false;
  // Nothing is written until all groups have passed, so one bad value leaves each field as it was.
  if (!valid) return false;
  for (std::size_t i = 0; i < checked.size(); ++i) checked[i]->WriteValues(pending[i]);
  return true;
}

void TrpAutoSearchNotebook::FocusFirstPanel() {
  if (Groups->GroupCount() == 0 || scrollBox_->ControlCount() == 0) return;
  static_cast<TWinControl*>(scrollBox_->Controls(0))->SetFocus();
}
