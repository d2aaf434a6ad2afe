// Test stand-ins for what the report library's higher layers bring to reports: bands of the ten
// kinds with the kinds' ranks and flags (group bands with the group band role), a memo with tab
// stops, a sub-report owning a child report, a pipeline with records, an engine that only holds
// its state, and a designer.  KindsReportTest puts a TrpReport on a form, with an A4 page of 10 mm
// margins (printable width 190000), the band kinds in the band-class table and the fake engine as
// the page engine.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/lists/string_list.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_group_band_role.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/objects/rp_designer.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_idle_engine.h"
#include "report/core/reports/rp_report.h"
#include "report_test_classes.h"

namespace reporttest {

// A band of one kind: rank "%8d" of the kind's number, the kind's flag.
class TKindBand : public TrpBand {
  PR_CLASS(TKindBand, TrpBand)

 public:
  explicit TKindBand(TComponent* AOwner) : TrpBand(AOwner) {}
  void Generate() override {}
  std::string GetDefaultCaption() const override { return ClassName(); }
  std::string GetRank() const override;
  Word GetBandKindFlag() const override { return 0; }

 protected:
  virtual Integer RankNumber() const = 0;
};

#define REPORTTEST_KIND_BAND(Name, Rank, Flag)               \
  class Name : public TKindBand {                            \
    PR_CLASS(Name, TKindBand)                                \
                                                             \
   public:                                                   \
    explicit Name(TComponent* AOwner) : TKindBand(AOwner) {} \
    Word GetBandKindFlag() const override { return Flag; }   \
                                                             \
   protected:                                                \
    Integer RankNumber() const override { return Rank; }     \
  };

REPORTTEST_KIND_BAND(TKindHeaderBand, 2, 4)
REPORTTEST_KIND_BAND(TKindFooterBand, 8, 8)
REPORTTEST_KIND_BAND(TKindTitleBand, 1, 1)
REPORTTEST_KIND_BAND(TKindSummaryBand, 9, 2)
REPORTTEST_KIND_BAND(TKindColumnHeaderBand, 3, 16)
REPORTTEST_KIND_BAND(TKindColumnFooterBand, 7, 32)
REPORTTEST_KIND_BAND(TKindDetailBand, 5, 256)
REPORTTEST_KIND_BAND(TKindPageStyle, 10, 4)

// Group bands: their group is their streaming parent; they carry the break flag.
class TKindGroupBand : public TrpBand, public IrpGroupBand {
  PR_CLASS(TKindGroupBand, TrpBand)

 public:
  explicit TKindGroupBand(TComponent* AOwner) : TrpBand(AOwner) {}
  void Generate() override {}
  std::string GetDefaultCaption() const override { return ClassName(); }
  TrpGroup* Group() const;
  TComponent* GetParentComponent() const override { return Group(); }
  bool BreakFlag() const override { return breakFlag_; }
  void SetBreakFlag(bool Value) override { breakFlag_ = Value; }
  bool Overflowing() const override { return false; }
  bool PartlyGenerated() const override { return false; }
  void UpdateCaption() override { ++captionUpdates; }
  Integer captionUpdates = 0;

 private:
  bool breakFlag_ = false;
};

class TKindGroupHeaderBand : public TKindGroupBand {
  PR_CLASS(TKindGroupHeaderBand, TKindGroupBand)

 public:
  explicit TKindGroupHeaderBand(TComponent* AOwner) : TKindGroupBand(AOwner) {}
  std::string GetRank() const override;
  Word GetBandKindFlag() const override { return 64; }
  void SetParentComponent(TComponent* Value) override;
};

class TKindGroupFooterBand : public TKindGroupBand {
  PR_CLASS(TKindGroupFooterBand, TKindGroupBand)

 public:
  explicit TKindGroupFooterBand(TComponent* AOwner) : TKindGroupBand(AOwner) {}
  std::string GetRank() const override;
  Word GetBandKindFlag() const override { return 128; }
  void SetParentComponent(TComponent* Value) override;
};

// A label: a text under the report library's class name.
class TrpLabel : public TTestText {
  PR_CLASS(TrpLabel, TTestText)

 public:
  explicit TrpLabel(TComponent* AOwner) : TTestText(AOwner) {}
};

// A memo: tab stop positions published.
class TKindMemo : public TTestComponent, public IrpMemoComponent {
  PR_CLASS(TKindMemo, TTestComponent)

 public:
  explicit TKindMemo(TComponent* AOwner) : TTestComponent(AOwner) {}
  TStrings* TabStopPositions() override { return &tabStops_; }
  TStrings* GetTabStops() const { return const_cast<TStringList*>(&tabStops_); }
  void SetTabStops(TStrings* Value) { tabStops_.Assign(Value); }

 private:
  TStringList tabStops_;
};

// A sub-report owning its child report, which it frees with itself.
class TTestSubReport : public TTestComponent, public IrpSubReportComponent {
  PR_CLASS(TTestSubReport, TTestComponent)

 public:
  explicit TTestSubReport(TComponent* AOwner);
  TComponent* ChildReport() const override { return child_; }
  std::string SubReportCaption() const override { return Caption(); }
  bool ParentPrinterSetup() const override { return parentPrinterSetup_; }
  void SetParentPrinterSetup(bool Value) override { parentPrinterSetup_ = Value; }
  void SetReport(TComponent* ChildReport) override { child_ = dynamic_cast<TrpChildReport*>(ChildReport); }
  void SetExpandAll(bool Value) override { expandAll = Value; }
  bool PrintsAsSection() const override { return false; }
  Integer Count() const override { return 0; }
  bool expandAll = false;

 private:
  TrpChildReport* child_;
  bool parentPrinterSetup_ = true;
};

// An extra object of a report that a main report streams only while designed.
class TDesignTimeExtra : public TrpCommunicator, public IrpDesignTimeExtraObject {
  PR_CLASS(TDesignTimeExtra, TrpCommunicator)

 public:
  explicit TDesignTimeExtra(TComponent* AOwner) : TrpCommunicator(AOwner) {}
  bool StreamedOnlyAtDesignTime() const override { return true; }
};

// A pipeline over a list of values of one field "Name"; Next past the last record leaves it at
// its end.
class TListPipeline : public TrpDataPipeline {
  PR_CLASS(TListPipeline, TrpDataPipeline)

 public:
  explicit TListPipeline(TComponent* AOwner) : TrpDataPipeline(AOwner) {}
  std::vector<std::string> Values;
  std::size_t Position = 0;
  bool IsDataBOF() override { return Values.empty() || Position == 0; }
  bool IsDataEOF() override { return Values.empty() || Position + 1 >= Values.size(); }
  Integer IndexOfFieldName(const std::string& Name) override { return Name == "Name" ? 0 : -1; }
  std::string GetFieldAsString(const std::string& Name) override;

 protected:
  Integer MoveRecordsBy(Integer Count) override {
    Position += static_cast<std::size_t>(Count);
    return Count;
  }
};

// An engine that generates nothing and keeps what the tests set and what it is told.
class TFakeEngine : public TrpIdleEngine {
  PR_CLASS(TFakeEngine, TrpIdleEngine)

 public:
  explicit TFakeEngine(TComponent* Report) : TrpIdleEngine(Report) {}
  void PageLimitReached() override { ++pageLimitReached; }
  void RestorePipelinePositions() override { ++pipelinesRestored; }
  Integer pageLimitReached = 0;
  Integer pipelinesRestored = 0;
};

// A designer whose form designer counts changes and creates components owned by its form.
class TTestDesigner : public TrpDesigner, public TrpFormDesigner {
 public:
  explicit TTestDesigner(TComponent* Form) : form_(Form) {}
  TrpFormDesigner* FormDesigner() override { return this; }
  TComponent* CreateComponent(TClass ComponentClass, TComponent* Parent, Integer Left, Integer Top, Integer Width,
                              Integer Height) override;
  void Modified() override { ++modified; }
  Integer created = 0;
  Integer modified = 0;

 private:
  TComponent* form_;
};

class KindsReportTest : public uitest::UiTest {
 protected:
  KindsReportTest();
  ~KindsReportTest() override;
  TFakeEngine* Engine() const;
  // A group of the report with its two bands.
  TrpGroup* NewGroup();
  // A component of the form, on the band given.
  template <class T = TTestComponent>
  T* NewComponent(TrpBand* band, const std::string& name = {}) {
    auto* component = new T(form_);
    if (!name.empty()) component->SetName(name);
    component->SetBand(band);
    return component;
  }
  template <class T>
  T* NewBand() {
    auto* band = new T(form_);
    band->SetReport(report_);
    return band;
  }
  TTestForm* form_;
  TrpReport* report_;

 private:
  std::map<TrpBandType, TClass> previousBandClasses_;
  TClass previousEngine_;
};

}  // namespace reporttest
