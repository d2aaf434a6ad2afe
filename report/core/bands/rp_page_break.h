// TrpPageBreak: an invisible component that breaks the page inside a band: the band's objects
// generated after it print on the next page.  Shifting relative to a stretchable, it breaks the
// page right below that component's printed content.  It draws nothing and never lies in a region.
#pragma once

#include "platform/core/runtime/units.h"
#include "report/core/bands/rp_stretchable.h"

class TrpPageBreak : public TrpStretchable {
  PR_CLASS(TrpPageBreak, TrpStretchable)

 public:
  explicit TrpPageBreak(TComponent* AOwner);

  // An invisible page break drops a break still pending (OverFlow).
  void Generate() override;
  // At the break point the band ends on this page (OutOfSpace, GenerationComplete) and the page
  // break completes on the next one; it uses one thousandth so that it counts as printed.
  void CalcSpaceUsed() override;
  void SetRegion(TrpComponent* /*Value*/) override {}
  // Stretch follows whether a target is set.
  void SetShiftRelativeTo(TrpStretchable* Value) override;
  bool HasFillColor() const override { return false; }
  bool HasLineColor() const override { return false; }
};

// Registers TrpPageBreak as a report component ("Advanced Components", position 2) at start-up
// and unregisters it at exit; after the component registry's unit.
extern const Unit rpPageBreakUnit;
