// TrpBetweenSearchPanel: a criterion between two values ("<first> and <second>"), kept as the comma
// text of the two; with only one value given the expression is empty.
#pragma once

#include "report/preview/autosearch_dialog/rp_simple_search_panel.h"

class TrpBetweenSearchPanel : public TrpSimpleSearchPanel {
  PR_CLASS(TrpBetweenSearchPanel, TrpSimpleSearchPanel)

 public:
  using TrpSimpleSearchPanel::TrpSimpleSearchPanel;

  void DisableSearchControls() override;
  void EnableSearchControls() override;
  bool IsInSearchControls(Integer X, Integer Y) override;
  Integer GetPanelWidth() override;
  void CreateControls() override;
  // The show-all flag first: when ticked nothing else is checked; else both edits, the error text
  // moved under the edit that failed.
  bool CheckValues(TrpSearchPanelValues& Values) override;

  TEdit* SecondEdit() const { return secondEdit_; }
  TLabel* AndLabel() const { return andLabel_; }
  TrpSearchMarker* SecondMandatoryMarker() const { return secondMandatoryMarker_; }

 private:
  bool ValidateEditAt(TEdit* Edit);

  TLabel* andLabel_ = nullptr;
  TEdit* secondEdit_ = nullptr;
  TrpSearchMarker* secondMandatoryMarker_ = nullptr;
};
