// TrpCustomReport: the banded report without output specifics.  Here are the parts its bands,
// groups and components use: the band list kept sorted by band rank, the group list (outermost
// first), the page engine, the report's data pipeline, columns, units and designer, the resets of
// the print state, and the user names of the objects of the report.  Templates, column settings,
// report events, the page cache and the stored form join it with the rest of the report.
//
// Invariants: a band is in the band list iff its Report is this report; a group is in the group
// list iff its Report is this report; the band list is in the order of the bands' GetRank texts
// (letter case ignored).  Bands and groups take the report's owner when they join.
#pragma once

#include <string>
#include <vector>

#include "report/core/reports/rp_producer.h"
#include "report/core/types/rp_types.h"

class TrpBand;
class TrpCustomEngine;
class TrpDataPipeline;
class TrpDesigner;
class TrpGroup;

inline constexpr Integer kEventBandAdded = 123;
inline constexpr Integer kEventBandRemoved = 124;

class TrpCustomReport : public TrpProducer {
  PR_CLASS(TrpCustomReport, TrpProducer)

 public:
  // The report's engine is made from the page-engine class (rp_report_classes.h), a
  // TrpIdleEngine when there is none.
  explicit TrpCustomReport(TComponent* AOwner);
  ~TrpCustomReport() override;

  // The outermost report of a sub-report chain (the report itself when it is no sub-report).
  virtual TrpCustomReport* GetMainReport() const = 0;

  Integer BandCount() const { return static_cast<Integer>(bands_.size()); }
  TrpBand* Bands(Integer Index) const { return bands_.at(static_cast<std::size_t>(Index)); }
  Integer IndexOfBand(const TrpBand* Band) const;
  Integer GroupCount() const { return static_cast<Integer>(groups_.size()); }
  TrpGroup* Groups(Integer Index) const { return groups_.at(static_cast<std::size_t>(Index)); }
  Integer IndexOfGroup(const TrpGroup* Group) const;
  // Called by the band's and the group's SetReport.
  void AddBand(TrpBand* Band);
  void RemoveBand(TrpBand* Band);
  void SortBands();
  void AddGroup(TrpGroup* Group);
  void RemoveGroup(TrpGroup* Group);

  TrpCustomEngine* Engine() const { return engine_; }
  TrpDataPipeline* DataPipeline() const { return dataPipeline_; }
  // Stores the report's pipeline, linked both ways so that a freed pipeline is forgotten.
  void SetDataPipeline(TrpDataPipeline* Value);
  // Never below 1.
  Integer Columns() const { return columns_; }
  Integer mmColumnWidth() const { return mmColumnWidth_; }
  TrpUnitType Units() const { return units_; }
  // Every band (and through it every object) and group takes the unit.
  void SetUnits(TrpUnitType Value);
  // The design environment's designer of the report; nil at run time.
  TrpDesigner* ReportDesigner() const { return reportDesigner_; }
  void SetReportDesigner(TrpDesigner* Value);

  // The producer's reset, then, unless the report is read or loaded or resets are held back, the
  // engine's.
  void ResetPrintState() override;
  std::string GetUserName() const override { return "Report"; }
  // The report, then each band and its objects, then the groups; else a communicator of the owner
  // that is no band, component or group.
  TComponent* FindUserName(const std::string& Name) override;
  // A band keeps its own; any other object gets its class name without "Trp" and the lowest
  // number not used by another object of its class in the report's bands.
  std::string GetUniqueUserName(TComponent* Component) override;
  // The report's, then every band's, every group's and the engine's.
  void IncludeState(Word Bits) override;
  void ExcludeState(Word Bits) override;
  using TrpProducer::IncludeState;
  using TrpProducer::ExcludeState;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;

 private:
  bool IsGroupBand(const TrpBand* Band) const;

  std::vector<TrpBand*> bands_;
  std::vector<TrpGroup*> groups_;
  Integer columns_ = 1;
  Integer mmColumnWidth_ = 0;
  TrpDataPipeline* dataPipeline_ = nullptr;
  TrpCustomEngine* engine_ = nullptr;
  TrpUnitType units_ = utInches;
  TrpDesigner* reportDesigner_ = nullptr;
};
