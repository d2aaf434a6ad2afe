// TrpDrawLine: one line, or two parallel lines, along an edge of the command's rectangle.  Weight
// is the thickness the line component gave (points); devices draw with Pen.
#pragma once

#include <memory>

#include "report/core/pages/rp_draw_command.h"

class TPen;

class TrpDrawLine : public TrpDrawCommand {
  PR_CLASS(TrpDrawLine, TrpDrawCommand)

 public:
  explicit TrpDrawLine(TComponent* AOwner);
  ~TrpDrawLine() override;
  void Assign(TPersistent* Source) override;
  // The base's, then edge, style and the pen's colour, style and width (not Weight).
  bool IsEqual(const TrpDrawCommand* Other) const override;

  TrpLinePositionType LinePosition() const { return linePosition_; }
  void SetLinePosition(TrpLinePositionType Value) { linePosition_ = Value; }
  TrpLineStyleType LineStyle() const { return lineStyle_; }
  void SetLineStyle(TrpLineStyleType Value) { lineStyle_ = Value; }
  TPen* Pen() const { return pen_.get(); }
  void SetPen(TPen* Value);   // copies
  float Weight() const { return weight_; }
  void SetWeight(float Value) { weight_ = Value; }

 private:
  TrpLinePositionType linePosition_ = lpTop;
  TrpLineStyleType lineStyle_ = lsSingle;
  std::unique_ptr<TPen> pen_;
  float weight_ = 0;
};
