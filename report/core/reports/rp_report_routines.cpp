/*
 * Works on a report together with the child reports its sub-reports hold: which engine moves a
 * data pipeline, and how an event reaches all the engines. EnclosingReportSteps climbs the
 * ParentReport links, ReportSteps uses it to rule out a pipeline an outer report moves, and
 * ReportStepping asks ReportSteps of the reports ReportTree lists. The other routines stand alone:
 * they create components, test shift chains, read numbers out of user names and fix memo tab
 * stops. No state is kept between calls.
 */
#include "report/core/reports/rp_report_routines.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/classes/components/component.h"
#include "platform/classes/components/interface.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/bands/rp_band.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/objects/rp_designer.h"
#include "report/core/bands/rp_component.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/bands/rp_stretchable.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/types/rp_utils.h"

bool EnclosingReportSteps(const TrpCustomReport* Report, const TrpDataPipeline* Pipeline) {
  if (Pipeline == nullptr) return false;
  // The nearest enclosing report that uses Pipeline decides; those farther out are no longer
  // asked.
  for (const TrpCustomReport* held = Report; held->ParentReport() != nullptr; held = held->ParentReport()) {
    const TrpCustomReport* parent = held->ParentReport();
    const TrpBand* detail = parent->GetBand(btDetail, 0);
    if (Pipeline != parent->DataPipeline() && (detail == nullptr || Pipeline != detail->GetDataPipeline())) continue;
    // The band of the sub-report tells whether the parent is amid its records. A child whose
    // Parent is no TrpComponent counts as stepped by the parent.
    const auto* subReport = dynamic_cast<const TrpComponent*>(held->Parent());
    return subReport == nullptr || (subReport->BandType() != btTitle && subReport->BandType() != btSummary);
  }
  return false;
}

// With a main report and its child both on one pipeline and the sub-report in the detail band,
// this is true for the main report and false for the child. With the sub-report in the title band
// it is true for both.
bool ReportSteps(const TrpCustomReport* Report, const TrpDataPipeline* Pipeline) {
  if (Report == nullptr || Pipeline == nullptr) return false;
  const TrpBand* detail = Report->GetBand(btDetail, 0);
  const bool own = Pipeline == Report->DataPipeline() || (detail != nullptr && Pipeline == detail->GetDataPipeline());
  return own && !EnclosingReportSteps(Report, Pipeline);
}

namespace {

// Report and the child reports of every sub-report below it, in the order of their sub-reports,
// depth first.
std::vector<TrpCustomReport*> ReportTree(TrpCustomReport* Report) {
  std::vector<TrpComponent*> subReports;
  Report->GetAllSubReports(subReports);
  std::vector<TrpCustomReport*> reports{Report};
  // The casts drop entries without a child report, so no null follows Report in the result.
  for (TrpComponent* subReport : subReports)
    if (const auto* role = dynamic_cast<const IrpSubReportComponent*>(subReport))
      if (auto* child = dynamic_cast<TrpCustomReport*>(role->ChildReport())) reports.push_back(child);
  return reports;
}

}  // namespace

TrpCustomReport* ReportStepping(TrpCustomReport* Report, const TrpDataPipeline* Pipeline) {
  if (Report == nullptr || Pipeline == nullptr) return nullptr;
  for (TrpCustomReport* report : ReportTree(Report))
    if (ReportSteps(report, Pipeline)) return report;
  return nullptr;
}

void AnnounceKeepTogether(TrpCustomReport* Report, TrpCommunicator* Sender, Integer EventID) {
  if (Report == nullptr) return;
  for (TrpCustomReport* report : ReportTree(Report))
    if (TrpCustomEngine* engine = report->Engine()) engine->SendEventNotify(Sender, EventID, nullptr);
}

TComponent* CreateReportComponent(TComponent* Report, TClass ComponentClass) {
  auto* report = dynamic_cast<TrpCommunicator*>(Report);
  if (report == nullptr || ComponentClass == nullptr || !ComponentClass->InheritsFrom(TComponent::StaticClass()))
    return nullptr;
  const auto* custom = dynamic_cast<TrpCustomReport*>(Report);
  // A custom report without ReportDesigner is not asked for its form designer; any other
  // communicator is.
  TrpFormDesigner* designer =
      custom != nullptr && custom->ReportDesigner() == nullptr ? nullptr : report->GetFormDesigner();
  TComponent* component = nullptr;
  if (designer != nullptr) {
    component = designer->CreateComponent(ComponentClass, nullptr, -1, -1, -1, -1);
    if (component == nullptr) return nullptr;
    component->SetName(report->GetUniqueName(component));
  } else {
    // The smart pointer frees the component if naming it throws. It is released only after
    // InsertComponent, when the owner has taken the component in.
    std::unique_ptr<TComponent, TObjectDeleter> made(CreateInstance<TComponent>(ComponentClass, nullptr));
    made->SetName(report->GetUniqueName(made.get()));
    TComponent* owner = Report->Owner() != nullptr ? Report->Owner() : Report;
    owner->InsertComponent(made.get());
    component = made.release();
  }
  if (auto* communicator = dynamic_cast<TrpCommunicator*>(component))
    communicator->SetUserName(report->GetUniqueUserName(component));
  return component;
}

bool CanShiftRelativeTo(const TrpComponent* Component, const TrpStretchable* Target) {
  if (Target == nullptr) return true;
  if (Supports<IrpRegionComponent>(const_cast<TrpComponent*>(Component)) != nullptr) {
    // Climbing through the regions catches nesting at any depth: with Target in region A and A in
    // region B, neither A nor B may shift relative to Target.
    for (const TrpComponent* region = Target->Region(); region != nullptr; region = region->Region())
      if (region == Component) return false;
  }
  // A chain read from a stream may already loop without passing Component: each link is
  // visited once.
  std::vector<const TrpStretchable*> visited;
  for (const TrpStretchable* link = Target; link != nullptr; link = link->ShiftRelativeTo()) {
    // If A shifts relative to B and B to C, then C may not take A as its target: the walk from A
    // reaches C.
    if (link == Component) return false;
    if (std::find(visited.begin(), visited.end(), link) != visited.end()) return false;
    visited.push_back(link);
  }
  return true;
}

bool ExtractUserNameNumber(const std::string& Prefix, TObject* Communicator, Integer& Number) {
  const auto* communicator = dynamic_cast<TrpCommunicator*>(Communicator);
  if (communicator == nullptr) return false;
  const std::string name = communicator->GetUserName();
  if (name.compare(0, Prefix.size(), Prefix) != 0) return false;
  // With Prefix "Label", "Label12" gives 12 and true, "Label0" and "LabelX" give 0 and false. The
  // matched prefix proves the name long enough for substr.
  Number = StrToIntDef(std::string_view(name).substr(Prefix.size()), 0);
  return Number > 0;
}

void FixMemoTabStops(TObject* Report) {
  auto* report = dynamic_cast<TrpCustomReport*>(Report);
  if (report == nullptr) return;
  for (Integer b = 0; b < report->BandCount(); ++b) {
    TrpBand* band = report->Bands(b);
    for (Integer i = 0; i < band->ObjectCount(); ++i) {
      auto* memo = dynamic_cast<IrpMemoComponent*>(band->Objects(i));
      if (memo != nullptr && memo->TabStopPositions()->Count() > 0) FixDecimalPoints(memo->TabStopPositions());
    }
  }
}
