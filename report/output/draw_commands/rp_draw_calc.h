// TrpDrawCalc: the text of the older calculation component; its page-count kinds recompute their
// text from the page.
#pragma once

#include "report/output/draw_commands/rp_draw_text.h"

class TrpDrawCalc : public TrpDrawText {
  PR_CLASS(TrpDrawCalc, TrpDrawText)

 public:
  explicit TrpDrawCalc(TComponent* AOwner) : TrpDrawText(AOwner) {}
  void Assign(TPersistent* Source) override;
  bool IsLookAhead() const override { return true; }
  bool IsLookAheadPending() override;

  TrpCalcType CalcType() const { return calcType_; }
  void SetCalcType(TrpCalcType Value) { calcType_ = Value; }

 private:
  TrpCalcType calcType_ = ctDate;
};
