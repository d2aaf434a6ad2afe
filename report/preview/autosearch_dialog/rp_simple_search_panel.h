// TrpSimpleSearchPanel: a criterion whose value is one text, typed into an edit (hidden for the
// blank / not-blank operators, which take no value).  A key that changes the edit's text sets
// "show all values": typing into it unticks the box, emptying it ticks the box and disables the
// edit.  A key that leaves the text as it was (Backspace in an empty box, a modifier's release
// after Shift+Tab) changes nothing, and a panel may refuse the tick (ShowAllWhenEmptied).
#pragma once

#include <optional>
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
  // The edit when it can take the keys, else the panel's first control that can (the show-all box
  // while it is ticked).
  TWinControl* KeysControl() override;
  // Gives the keys straight to KeysControl (the edit with its text selected), else to the form's
  // control after the panel: the panel itself never has them, so a reader hears one focus move.
  void SetFocus() override;

  TEdit* Edit() const { return edit_; }

 protected:
  // Checks Edit's text (message 61 when the criterion is mandatory and the text empty) and shows
  // the error beside Edit; the error text stays where it stands.
  bool ValidateEdit(TEdit* Edit);
  // Focuses the edit with its text selected when it is visible and enabled.
  void FocusEdit();
  static bool InsideControl(const TControl* Control, Integer X, Integer Y);
  // Whether a key that empties the edit ticks "show all values" (the in-list panel's values are
  // in its list, not in the edit).
  virtual bool ShowAllWhenEmptied() const { return true; }

 private:
  void EditKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void EditKeyUp(TObject* Sender, Word& Key, TShiftState Shift);

  TEdit* edit_ = nullptr;
  // The edit's text when the key now held went down in it; none between keys and while the edit
  // has not got the keys (a key pressed elsewhere, released in the edit, finds none).
  std::optional<std::string> textBeforeKey_;
};
