// TControlEdit and TControlCombo: the borderless masked edit a string grid opens over an EDIT,
// PASSWORD or MASK form control of a markup cell, and the combo box it opens over a COMBO control
// (the grid's StartControlEdit).  Their grid is their parent when that is a TProStringGrid.  Both
// claim Tab (the edit not Return) from the form's dialog keys; Return and Tab end the control edit
// through the grid (the value is written into the cell's markup), Tab then moves on to the cell's
// next form control.  Leaving either ends the control edit too.
#pragma once

#include "grid/string_grid/editing/grid_combo_editor.h"
#include "platform/ui/edit/mask_edit.h"

class TProStringGrid;

class TControlEdit : public TMaskEdit {
  PR_CLASS(TControlEdit, TMaskEdit)

 public:
  explicit TControlEdit(TComponent* AOwner);

  void WndProc(TMessage& Message) override;

 protected:
  void DoExit() override;
  void KeyPress(char& Key) override;

 private:
  TProStringGrid* Grid() const;
};

class TControlCombo : public TPSGComboBox {
  PR_CLASS(TControlCombo, TPSGComboBox)

 public:
  explicit TControlCombo(TComponent* AOwner);

  void WndProc(TMessage& Message) override;

 protected:
  void DoExit() override;
  void KeyPress(char& Key) override;

 private:
  TProStringGrid* Grid() const;
};
