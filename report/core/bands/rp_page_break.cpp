/*
 * Ends a band's page at a chosen point in two rounds that share OverFlow: CalcSpaceUsed stops the
 * band and sets the flag, then clears it on the next round so the band can go on. The unit record
 * at the end registers and unregisters the component.
 */
#include "report/core/bands/rp_page_break.h"

#include "platform/classes/type_info/publisher.h"
#include "report/core/bands/rp_custom_band.h"
#include "report/core/printables/rp_component_registry.h"

PR_PUBLISH(TrpPageBreak) {
  p.Property("ShiftRelativeTo", &TrpPageBreak::ShiftRelativeTo, &TrpPageBreak::SetShiftRelativeTo);
  p.Property("Top", &TrpPageBreak::Top, &TrpPageBreak::SetTop).Stored(false);
  p.Property("Visible", &TrpPageBreak::Visible, &TrpPageBreak::SetVisible).Default(true);
}

namespace {

constexpr Integer kPageBreakDesignHeight = 13;
constexpr Integer kPageBreakToolbarPosition = 2;
constexpr Integer kPageBreakHintMessage = 1151;

}  // namespace

TrpPageBreak::TrpPageBreak(TComponent* AOwner) : TrpStretchable(AOwner) {
  SetParentWidth(true);
  SetspHeight(kPageBreakDesignHeight);
  SetStretch(false);
}

void TrpPageBreak::Generate() {
  // Cleared before the base runs, so that a break hidden while pending is not carried on.
  if (!Visible() && OverFlow()) SetOverFlow(false);
  TrpStretchable::Generate();
}

void TrpPageBreak::CalcSpaceUsed() {
  SetSpaceUsed(1);
  // OverFlow tells the rounds apart: false at the break, true on the one after. Without this
  // return the band would break again each time.
  if (OverFlow()) {
    SetOverFlow(false);
    return;
  }
  if (auto* band = dynamic_cast<TrpCustomBand*>(Band())) {
    band->SetOutOfSpace(true);
    band->SetGenerationComplete(true);
  }
  SetOverFlow(true);
}

void TrpPageBreak::SetShiftRelativeTo(TrpStretchable* Value) {
  TrpStretchable::SetShiftRelativeTo(Value);
  SetStretch(Value != nullptr);
}

namespace {

void InitializePageBreak() {
  RegisterReportComponent(TrpPageBreak::StaticClass(), "Advanced Components", kPageBreakToolbarPosition,
                          kPageBreakHintMessage, {}, 0);
}
void FinalizePageBreak() { UnregisterReportComponent(TrpPageBreak::StaticClass()); }

}  // namespace

const Unit rpPageBreakUnit = {"rpPageBreak", InitializePageBreak, FinalizePageBreak};
