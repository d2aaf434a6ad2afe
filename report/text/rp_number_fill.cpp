#include "report/text/rp_number_fill.h"

#include <algorithm>

#include "platform/ui/graphics/canvas.h"
#include "report/core/bands/rp_component.h"
#include "report/core/pages/rp_border.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/text/rp_measuring_canvas.h"

namespace {

constexpr Integer kFillHorizontal = 0;

Integer FillTextWidth(TrpMeasuringCanvas& Measuring, std::string_view Text) {
  return ToMMThousandths(static_cast<float>(Measuring.Canvas()->TextWidth(std::string(Text))), Measuring.Unit(),
                         kFillHorizontal, Measuring.Printer());
}

}  // namespace

Integer NumberRoom(const TRect& Rect, const TrpBorder* Border) {
  Integer room = Rect.Right - Rect.Left;
  if (Border->Visible()) {
    const TrpBorderPositions sides = Border->BorderPositions();
    room -= ((sides.Contains(bpLeft) ? 1 : 0) + (sides.Contains(bpRight) ? 1 : 0)) * Border->GetMMWeight();
  }
  return room;
}

bool NumberFits(TrpMeasuringCanvas& Measuring, std::string_view Text, Integer Room) {
  return FillTextWidth(Measuring, Text) + kNumberEdgeAllowance <= Room;
}

std::string NumberFillMark(TrpMeasuringCanvas& Measuring, Integer Room) {
  const Integer mark = std::max(FillTextWidth(Measuring, std::string_view(&kNumberFillMark, 1)), 1);
  return NumberFillMarkOf(std::max((Room - kNumberEdgeAllowance) / mark, 1));
}

void TellHiddenNumber(TrpComponent* Component, const std::string& Value) {
  TrpCustomReport* main = Component->GetMainReport();
  if (main == nullptr || main->Engine() == nullptr) return;
  main->TellHiddenNumber(Component, main->Engine()->AbsolutePageNo(), Value);
}
