#include "report/text/rp_number_fill.h"

#include <algorithm>
#include <string>

#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/text/number_text.h"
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

Integer FillMarkWidth(TrpMeasuringCanvas& Measuring) {
  return std::max(FillTextWidth(Measuring, std::string_view(&kNumberFillMark, 1)), 1);
}

// The number a wrapped box that holds Text up to Resume cuts: one that its held lines end inside
// (Held of its bytes held), or the first one of the part left out on the paragraph the lines stop
// in (Held 0: whatever words come before it, an amount of the paragraph left out is hidden, never
// lost without a word; later paragraphs are lines the box drops, as a memo's list).  First is where
// it begins.
bool CutNumberAt(std::string_view Text, std::size_t Resume, std::size_t& First, std::size_t& Held) {
  for (const auto& [first, end] : gdi::NumberSpans(Cp874ToUtf16(Text))) {   // one unit a byte
    if (end <= Resume) continue;
    First = first;
    Held = first < Resume ? Resume - first : 0;
    // The held lines end a paragraph, or one ends before the number.
    std::size_t back = Resume;
    while (back > 0 && Text[back - 1] == ' ') --back;
    const bool paragraphEnds = back > 0 && (Text[back - 1] == '\r' || Text[back - 1] == '\n');
    return Held > 0 || (!paragraphEnds && Text.substr(Resume, first - Resume).find_first_of("\r\n") == std::string_view::npos);
  }
  return false;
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
  return NumberFillMarkOf(std::max((Room - kNumberEdgeAllowance) / FillMarkWidth(Measuring), 1));
}

std::string CutNumberText(TrpMeasuringCanvas& Measuring, std::string_view Text, Integer Room, TAlignment Alignment) {
  TrpNumberFill fill;
  const auto width = [&](std::string_view Part) { return FillTextWidth(Measuring, Part); };
  if (!FillCutNumber(Text, Room - kNumberEdgeAllowance, FillMarkWidth(Measuring), Alignment, width, fill)) return {};
  return NumberFillText(fill);
}

bool FillWrappedCutNumber(TrpMeasuringCanvas& Measuring, std::string_view Text, int Resume, Integer Room,
                          TStrings* Lines) {
  if (Resume < 0 || static_cast<std::size_t>(Resume) >= Text.size()) return false;
  if (IsNumberText(Text)) {
    Lines->Clear();
    Lines->Add(NumberFillMark(Measuring, Room));
    return true;
  }
  std::size_t first = 0, held = 0;
  if (Lines->Count() == 0 || !CutNumberAt(Text, static_cast<std::size_t>(Resume), first, held)) return false;
  const Integer index = Lines->Count() - 1;
  const std::string last = Lines->Strings(index);
  const std::string_view heldPart = Text.substr(first, held);
  std::string before;
  // A number left out after other words stands apart from the last line's words.
  const bool apart = first > static_cast<std::size_t>(Resume) || (first > 0 && Text[first - 1] == ' ');
  if (held == 0) before = last + (apart ? " " : "");
  else if (last.size() >= held && std::string_view(last).substr(last.size() - held) == heldPart)
    before = last.substr(0, last.size() - held);
  const Integer marks = (Room - kNumberEdgeAllowance - FillTextWidth(Measuring, before)) / FillMarkWidth(Measuring);
  const bool beside = marks >= 1 && (held == 0 || !before.empty() || last == heldPart);
  Lines->SetStrings(index, beside ? before + NumberFillMarkOf(marks) : NumberFillMark(Measuring, Room));
  return true;
}

void TellHiddenNumber(TrpComponent* Component, const std::string& Value) {
  TrpCustomReport* main = Component->GetMainReport();
  if (main == nullptr || main->Engine() == nullptr) return;
  main->TellHiddenNumber(Component, main->Engine()->AbsolutePageNo(), Value);
}
