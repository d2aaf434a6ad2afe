// TrpDrawVar: the text of a system variable (date, time, document name, page numbers).  Page
// numbers are look-ahead values: the page's numbers, known only later, recompute the text.
#pragma once

#include "report/output/draw_commands/rp_draw_text.h"

class TrpDrawVar : public TrpDrawText {
  PR_CLASS(TrpDrawVar, TrpDrawText)

 public:
  explicit TrpDrawVar(TComponent* AOwner) : TrpDrawText(AOwner) {}
  void Assign(TPersistent* Source) override;
  // Two dates or times are equal wherever they are; other kinds compare as texts of one VarType.
  bool IsEqual(const TrpDrawCommand* Other) const override;
  bool IsLookAhead() const override;
  // Recomputes a page-number text from the page (through the creating component's display format
  // for vtPageCount and vtPageNo when it has one).
  bool IsLookAheadPending() override;

  TrpVarType VarType() const { return varType_; }
  void SetVarType(TrpVarType Value) { varType_ = Value; }

 private:
  TrpVarType varType_ = vtDate;
};
