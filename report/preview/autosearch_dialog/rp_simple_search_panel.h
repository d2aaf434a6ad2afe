// TrpSimpleSearchPanel: a criterion whose value is one text, typed into an edit (hidden for the
// blank / not-blank operators, which take no value).  Typing into the edit unticks "show all
// values"; emptying it ticks the box and disables the edit.
#pragma once

#include <string>

#include "report/preview/autosearch_dialog/rp_auto_search_panel.h"

class TEdit;

class TrpSimpleSearchPanel : public TrpAutoSearchPanel {
  PR_CLASS(TrpSimpleSearchPanel, TrpAutoSearchPanel)

 public:
  using TrpAutoSearchPanel::TrpAutoSearchPanel;

  void DisableSearchControls() override;
  void EnableSearchControls() override;
  bool IsInSearchControls(Integer X, Integer Y) override;
  void ShowAllValuesClick(TObject* Sender) override;
  Integer GetPanelWidth() override;
  void CreateControls() override;
  // The edit's text is written even while "show all values" is ticked; nothing when it fails.
  bool CheckValues(TrpSearchPanelValues& Values) override;
  // Focuses the panel, then the edit with its text selected when it can take the focus.
  void SetFocus() override;

  TEdit* Edit() const { return edit_; }

 protected:
  // Checks Edit's text (message 61 when the criterion is mandatory and the text empty) and shows
  // the error beside Edit; the error text stays where it stands.
  bool ValidateEdit(TEdit* Edit);
  // Focuses the edit with its text selected when it is visible and enabled.
  void FocusEdit();
  static bool InsideControl(const TControl* Control, Integer X, Integer Y);

 private:
  void EditKeyUp(TObject* Sender, Word& Key, TShiftState Shift);

  TEdit* edit_ = nullptr;
};
