// The string grid's wide-text editor controls: TGridUniEdit (edUniEdit), TGridUniEditBtn
// (edUniEditBtn) and TGridUniMemo (edUniMemo), each working for one TProStringGrid, its owner
// (another owner raises EInvalidCast).  They show the cell's wide text, so a "|\" cell keeps
// characters code page 874 lacks through the edit.
//
// Shared (TGridWideEditor): focus gain puts the caret at the end unless the grid's EditSelectAll
// is set.  Leaving keeps the text in the grid's KeptWideText, hides the edit into the cell and
// leaves a single space as the control's own text.  Return, and Tab with goTabs, are claimed from
// the form.  A grid key fires OnKeyDown first; a validated key hands the wide text to the grid's
// validation (stored into the cell first where said below); a refusal shows the cell's wide text
// again with the caret at its end and the key goes no further.  Escape shows the cell's wide text.
// Then Tab with goTabs moves to the next tab stop, any other key leaves through the grid's
// LeaveEditControl.
//
// - TGridUniEdit: grid keys Return, Escape, Up, Down and Tab with goTabs (Ctrl up); Tab, Return,
//   Up and Down validated as they stand; Return and Tab are never typed.
// - TGridUniEditBtn: as TGridUniEdit, but the text is stored first and shown again from the cell
//   once accepted.
// - TGridUniMemo: grid keys Tab and Escape (Up and Down move inside the memo, Return types a line
//   break); Tab validated with the text stored first; Tab is never typed and always claimed from the
//   form (so that without goTabs it still leaves through LeaveEditControl).  Its exit keeps the
//   grid's edit started, so leaving the cell validates.
#pragma once

#include "grid/controls/zav_uni.h"
#include "grid/controls/zav_uni_edit_btn.h"
#include "grid/controls/zav_uni_memo.h"

class TProStringGrid;

// Control is the wide control extended (TZavUniEdit, TZavUniEditBtn, TZavUniMemo); the members are
// defined and instantiated in grid_uni_edit.cpp.  The grid keys are those of the one-line editors
// unless overridden; StoreFirst says whether they store the text into the cell before validating
// it (and show the accepted cell text again).
template <class Control>
class TGridWideEditor : public Control {
 public:
  TGridWideEditor(TComponent* AOwner, bool StoreFirst);

  // The step by which the grid prepares the control before it places and shows it.
  void RecreateWindow() { this->RecreateWndIfAllocated(); }

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void DoEnter() override;
  void DoExit() override;
  void WndProc(TMessage& Message) override;

  virtual bool IsGridKey(Word Key) const;
  // Answers a grid key (OnKeyDown has let it through); Key is 0 afterwards unless the key was
  // refused.
  virtual void GridKey(Word& Key, TShiftState Shift);
  // True for the memo: leaving by the focus keeps the grid's edit started.
  virtual bool KeepsEditStarted() const { return false; }
  // Validates the control's wide text (stored into the cell first with StoreFirst; with Reload an
  // accepted text is shown again from the cell).  A refusal shows the cell's text again, caret at
  // the end, repainted: false.
  bool ValidateText(bool StoreFirst, bool Reload);
  // Escape shows the cell's text; then Tab with goTabs moves on, anything else leaves the editor.
  void Leave(Word& Key, TShiftState Shift);
  // The wide text of the current cell (real column).
  std::u16string CellText() const;
  TProStringGrid* Grid() const { return grid_; }

 private:
  TProStringGrid* grid_;
  bool storeFirst_;
};

class TGridUniEdit : public TGridWideEditor<TZavUniEdit> {
  PR_CLASS(TGridUniEdit, TZavUniEdit)

 public:
  explicit TGridUniEdit(TComponent* AOwner) : TGridWideEditor(AOwner, false) {}
};

class TGridUniEditBtn : public TGridWideEditor<TZavUniEditBtn> {
  PR_CLASS(TGridUniEditBtn, TZavUniEditBtn)

 public:
  explicit TGridUniEditBtn(TComponent* AOwner) : TGridWideEditor(AOwner, true) {}
};

class TGridUniMemo : public TGridWideEditor<TZavUniMemo> {
  PR_CLASS(TGridUniMemo, TZavUniMemo)

 public:
  explicit TGridUniMemo(TComponent* AOwner) : TGridWideEditor(AOwner, true) {}

 protected:
  bool IsGridKey(Word Key) const override;
  void GridKey(Word& Key, TShiftState Shift) override;
  bool KeepsEditStarted() const override { return true; }
  void KeyPress(char& Key) override;
  void WndProc(TMessage& Message) override;
};
