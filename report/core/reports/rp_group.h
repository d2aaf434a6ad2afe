// TrpGroup: a group of a report's detail records that breaks when a break value changes.  Here are
// the parts the report core's bands and components use: the report the group belongs to, its two
// bands, its number in the report and its units; break values, keep-together, page numbering and
// the outline join it with the report.
//
// Invariants: the group is in its report's group list iff its Report is that report, and then both
// its bands belong to the report too.  The group owns its bands and frees them with itself; it is
// linked with them, so a band freed on its own is forgotten.
#pragma once

#include "report/core/objects/rp_cacheable.h"
#include "report/core/types/rp_types.h"

class TrpBand;
class TrpCustomReport;

class TrpGroup : public TrpCacheable {
  PR_CLASS(TrpGroup, TrpCacheable)

 public:
  explicit TrpGroup(TComponent* AOwner);
  ~TrpGroup() override;

  TrpCustomReport* Report() const { return report_; }
  // Leaves the current report (with both bands) and joins Value (with both bands).
  void SetReport(TrpCustomReport* Value);
  TrpBand* HeaderBand() const { return headerBand_; }
  TrpBand* FooterBand() const { return footerBand_; }
  // With a report, the old band leaves it and the new one joins it.
  void SetHeaderBand(TrpBand* Value);
  void SetFooterBand(TrpBand* Value);
  // The group's place in its report's group list (0 is the outermost), -1 without report.
  Integer GroupNo() const;
  Integer Index() const { return GroupNo(); }
  TrpUnitType Units() const { return units_; }
  void SetUnits(TrpUnitType Value) { units_ = Value; }

  // A band freed on its own is forgotten.
  void Notify(TrpCommunicator* Sender, Byte Operation) override;

 private:
  void SetBand(TrpBand*& Field, TrpBand* Value);

  TrpCustomReport* report_ = nullptr;
  TrpBand* headerBand_ = nullptr;
  TrpBand* footerBand_ = nullptr;
  TrpUnitType units_ = utInches;
};
