// TrpAutoSearchPanel: one auto-search criterion on the auto-search dialog: a sentence ("Show all
// data where the" / "and the", the field's alias in blue, the operator's words), the show-all
// check box (hidden for a mandatory criterion), a red marker and text for a wrong value and a black
// marker for a value that must be entered.  The panels of the operators add their own controls
// (simple, between, in-list).
//
// A panel checks its entries without touching the criterion (CheckValues) and writes what it
// checked only when asked (WriteValues): the dialog writes nothing until every panel passed, so a
// refused OK followed by Cancel leaves every criterion as it was.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/standard_controls/panel.h"

class TCheckBox;
class TLabel;
class TrpAutoSearchField;
class TrpSearchMarker;

// What a panel writes into its criterion once the dialog accepts the entries.
struct TrpSearchPanelValues {
  std::optional<std::string> SearchExpression;
  std::optional<bool> ShowAllValues;
};

class TrpAutoSearchPanel : public TPanel {
  PR_CLASS(TrpAutoSearchPanel, TPanel)

 public:
  explicit TrpAutoSearchPanel(TComponent* AOwner);

  TrpAutoSearchField* Field() const { return field_; }
  void SetField(TrpAutoSearchField* Field) { field_ = Field; }

  // Virtual operations added, in the order of the class's slots.
  // Disable / enable the controls that give the value (here the sentence's three labels).
  virtual void DisableSearchControls();
  virtual void EnableSearchControls();
  // Whether the panel's client point (X, Y) lies on a control that gives the value.
  virtual bool IsInSearchControls(Integer X, Integer Y) = 0;
  virtual void ShowAllValuesClick(TObject* Sender);
  virtual Integer GetPanelHeight() { return Height(); }
  virtual Integer GetPanelWidth() { return Width(); }
  // Makes the panel's controls for its criterion (SetField first) and sizes the panel.
  virtual void CreateControls();
  // Disables the value's controls while "show all values" is ticked, enables them otherwise.
  virtual void UpdateControlStates();
  // The check box last in tab order.
  virtual void ArrangeTabOrder();
  // Checks the entries, then writes what passed (a panel that fails may still write part, as its
  // operator's rules say); answers whether the entries are valid.
  virtual bool ApplyValues();
  // Checks the entries and shows what is wrong beside them, writing nothing; Values receives what
  // ApplyValues would write.
  virtual bool CheckValues(TrpSearchPanelValues& Values);

  // The control that takes the keys when the panel is given them: its first tab stop; none when no
  // control of it can take them.
  virtual TWinControl* KeysControl();

  // Writes Values into the criterion (expression first, then the show-all flag).
  void WriteValues(const TrpSearchPanelValues& Values);
  // Whether the panel is the first control of its parent.
  bool IsFirstPanel() const;
  bool ShowAllChecked() const;

  TCheckBox* ShowAllCheckBox() const { return showAllCheckBox_; }
  TLabel* CaptionLabel() const { return captionLabel_; }
  TLabel* AliasLabel() const { return aliasLabel_; }
  TLabel* OperatorLabel() const { return operatorLabel_; }
  TrpSearchMarker* ErrorMarker() const { return errorMarker_; }
  TLabel* ErrorLabel() const { return errorLabel_; }
  TrpSearchMarker* MandatoryMarker() const { return mandatoryMarker_; }

 protected:
  void Click() override;
  // A click on the disabled value controls unticks "show all values" again.
  void PanelClick(TObject* Sender);
  // Shows ErrorText in the error label (where it stands) and the red marker 3 pixels right of
  // Control, level with its top; hides both for an empty ErrorText.
  void ShowError(const std::string& ErrorText, const TControl* Control);
  // Gives Control the focus when it can take it (a hidden form's controls cannot).
  static void FocusIfPossible(TWinControl* Control);
  // Right and bottom edges of a control.
  static Integer RightOf(const TControl* Control);
  static Integer BottomOf(const TControl* Control);

 private:
  TLabel* NewLabel(Integer Left, const std::string& Caption);

  TrpAutoSearchField* field_ = nullptr;
  TCheckBox* showAllCheckBox_ = nullptr;
  TLabel* captionLabel_ = nullptr;
  TLabel* aliasLabel_ = nullptr;
  TLabel* operatorLabel_ = nullptr;
  TrpSearchMarker* errorMarker_ = nullptr;
  TLabel* errorLabel_ = nullptr;
  TrpSearchMarker* mandatoryMarker_ = nullptr;
};
