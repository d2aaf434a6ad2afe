// The string grid's wide-text editor control (edUniEdit): a TZavUniEdit working for one
// TProStringGrid, its owner (another owner raises EInvalidCast).  It shows the cell's wide text,
// so a "|\" cell keeps characters code page 874 lacks through the edit.
//
// Focus gain puts the caret at the end unless the grid's EditSelectAll is set.  Leaving it keeps
// its text in the grid's KeptWideText, hides it into the cell and leaves a single space as its own
// text.  Return and Tab never reach the text; Tab with goTabs, Return, Escape and the arrows Up
// and Down leave through the grid (Escape first shows KeptWideText again).
#pragma once

#include "grid/zav_uni.h"

class TProStringGrid;

class TGridUniEdit : public TZavUniEdit {
  PR_CLASS(TGridUniEdit, TZavUniEdit)

 public:
  explicit TGridUniEdit(TComponent* AOwner);

  // The step by which the grid prepares the control before it places and shows it.
  void RecreateWindow() { RecreateWndIfAllocated(); }

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void DoEnter() override;
  void DoExit() override;
  void WndProc(TMessage& Message) override;

 private:
  TProStringGrid* grid_;
};
