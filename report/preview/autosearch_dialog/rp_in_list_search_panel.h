// TrpInListSearchPanel: a criterion matched against a list of values: the edit takes one value at a
// time, checked in the criterion's type, and "Add to list" / "Remove from list" build the list the
// expression keeps as comma text.
#pragma once

#include "report/preview/autosearch_dialog/rp_simple_search_panel.h"

class TButton;
class TListBox;

class TrpInListSearchPanel : public TrpSimpleSearchPanel {
  PR_CLASS(TrpInListSearchPanel, TrpSimpleSearchPanel)

 public:
  using TrpSimpleSearchPanel::TrpSimpleSearchPanel;

  void DisableSearchControls() override;
  void EnableSearchControls() override;
  bool IsInSearchControls(Integer X, Integer Y) override;
  Integer GetPanelWidth() override;
  void CreateControls() override;
  // The list as comma text and the show-all flag; fails only for a mandatory criterion without
  // values.
  bool CheckValues(TrpSearchPanelValues& Values) override;

  // Appends the edit's valid, non-empty value unless the list holds it in any case, selects it,
  // and empties and focuses the edit.
  void AddToListClick(TObject* Sender);
  // Deletes the selected value; the selection stays at its index, or the last item past the end.
  void RemoveFromListClick(TObject* Sender);

  TListBox* ListBox() const { return listBox_; }
  TButton* AddButton() const { return addButton_; }
  TButton* RemoveButton() const { return removeButton_; }

 protected:
  // Never while the list holds values: they, not the empty edit, are the criterion's.
  bool ShowAllWhenEmptied() const override;

 private:
  TButton* NewButton(Integer Top, Integer Message);
  bool ValidateList();

  TButton* addButton_ = nullptr;
  TButton* removeButton_ = nullptr;
  TListBox* listBox_ = nullptr;
};
