// TPSGCustomCombo / TPSGComboBox: the grid library's combo box (the class library's combo box with
// the flat look of flat_combo.h: a drop-down button 14 to 32 pixels wide, a settable dropped-list
// width, the flat, etched and focus-border switches).  The string grid's combo editor, TGridCombo,
// derives from it (grid_combo_editor.h).
#pragma once

#include <string>

#include "grid/controls/flat_combo.h"
#include "platform/ui/standard_controls/combo_box.h"

class TPSGCustomCombo : public TFlatCombo<TCustomComboBox> {
  PR_CLASS(TPSGCustomCombo, TCustomComboBox)

 public:
  explicit TPSGCustomCombo(TComponent* AOwner);

  // "1.2.0.1" (writing it does nothing).
  std::string Version() const;
  void SetVersion(const std::string&) {}
};

class TPSGComboBox : public TPSGCustomCombo {
  PR_CLASS(TPSGComboBox, TPSGCustomCombo)

 public:
  using TPSGCustomCombo::TPSGCustomCombo;
};
