#include "report/core/reports/rp_custom_report.h"

#include <algorithm>
#include <set>

#include "platform/classes/publisher.h"
#include "platform/core/ansi_strings.h"
#include "platform/core/int_text.h"
#include "platform/os/collation.h"
#include "report/core/bands/rp_band.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/objects/rp_designer.h"
#include "report/core/printables/rp_component.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_idle_engine.h"
#include "report/core/reports/rp_report_routines.h"
#include "report/core/seams/rp_report_classes.h"

PR_IMPLEMENT_CLASS(TrpCustomReport)

TrpCustomReport::TrpCustomReport(TComponent* AOwner) : TrpProducer(AOwner) {
  const TClass engineClass =
      PageEngineClass() != nullptr ? PageEngineClass() : TrpIdleEngine::StaticClass();
  engine_ = CreateInstance<TrpCustomEngine>(engineClass, this);
}

TrpCustomReport::~TrpCustomReport() {
  Destroying();
  if (dataPipeline_ != nullptr) RemoveNotify(dataPipeline_);
  // Bands leave the list as they go; a group's bands go with their group.
  for (Integer i = BandCount() - 1; i >= 0; --i) {
    if (i >= BandCount()) continue;
    TrpBand* band = bands_[static_cast<std::size_t>(i)];
    if (IsGroupBand(band)) band->SetReport(nullptr);
    else FreeObject(band);
  }
  bands_.clear();
  while (!groups_.empty()) FreeObject(groups_.back());
}

bool TrpCustomReport::IsGroupBand(const TrpBand* Band) const {
  return std::any_of(groups_.begin(), groups_.end(),
                     [Band](const TrpGroup* g) { return g->HeaderBand() == Band || g->FooterBand() == Band; });
}

Integer TrpCustomReport::IndexOfBand(const TrpBand* Band) const {
  const auto it = std::find(bands_.begin(), bands_.end(), Band);
  return it == bands_.end() ? -1 : static_cast<Integer>(it - bands_.begin());
}

Integer TrpCustomReport::IndexOfGroup(const TrpGroup* Group) const {
  const auto it = std::find(groups_.begin(), groups_.end(), Group);
  return it == groups_.end() ? -1 : static_cast<Integer>(it - groups_.begin());
}

void TrpCustomReport::AddBand(TrpBand* Band) {
  bands_.push_back(Band);
  if (Owner() != nullptr && Band->Owner() != Owner()) Band->ChangeOwner(Owner());
  SortBands();
  SendEventNotify(Band, kEventBandAdded, nullptr);
  ResetPrintState();
}

void TrpCustomReport::RemoveBand(TrpBand* Band) {
  if (IndexOfBand(Band) < 0) return;
  std::erase(bands_, Band);
  SortBands();
  SendEventNotify(Band, kEventBandRemoved, nullptr);
  ResetPrintState();
}

void TrpCustomReport::SortBands() {
  ResetPrintState();
  std::vector<std::pair<std::string, TrpBand*>> ranked;
  ranked.reserve(bands_.size());
  for (TrpBand* band : bands_) ranked.emplace_back(band->GetRank(), band);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return AnsiCompareText(a.first, b.first) < 0; });
  for (std::size_t i = 0; i < ranked.size(); ++i) bands_[i] = ranked[i].second;
}

void TrpCustomReport::AddGroup(TrpGroup* Group) {
  groups_.push_back(Group);
  if (Owner() != nullptr && Group->Owner() != Owner()) Group->ChangeOwner(Owner());
  ResetPrintState();
}

void TrpCustomReport::RemoveGroup(TrpGroup* Group) {
  if (IndexOfGroup(Group) < 0) return;
  std::erase(groups_, Group);
  SortBands();
  for (TrpGroup* group : groups_) {
    DesignNotify(1153, 0, group->HeaderBand());
    DesignNotify(1153, 0, group->FooterBand());
  }
  ResetPrintState();
}

void TrpCustomReport::SetDataPipeline(TrpDataPipeline* Value) {
  if (Value == dataPipeline_) return;
  if (dataPipeline_ != nullptr) RemoveNotify(dataPipeline_);
  dataPipeline_ = Value;
  if (Value != nullptr) AddNotify(Value);
  ResetPrintState();
}

void TrpCustomReport::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpProducer::Notify(Sender, Operation);
  if (Operation == kNotifyRemove && Sender != nullptr && Sender == dataPipeline_) {
    dataPipeline_ = nullptr;
    ResetPrintState();
  }
}

void TrpCustomReport::SetUnits(TrpUnitType Value) {
  units_ = Value;
  for (TrpGroup* group : groups_) group->SetUnits(Value);
  for (TrpBand* band : bands_) band->SetUnits(Value);
}

void TrpCustomReport::SetReportDesigner(TrpDesigner* Value) {
  reportDesigner_ = Value;
  SetDesigner(Value);
}

void TrpCustomReport::ResetPrintState() {
  TrpProducer::ResetPrintState();
  const TComponentState state = ComponentState();
  if (state.Contains(csReading) || state.Contains(csLoading) || ResetSuppressed()) return;
  engine_->Reset();
}

TComponent* TrpCustomReport::FindUserName(const std::string& Name) {
  const auto matches = [&](TrpCommunicator* c) { return SameText(c->GetUserName(), Name); };
  if (matches(this)) return this;
  for (TrpBand* band : bands_) {
    if (matches(band)) return band;
    for (Integer i = 0; i < band->ObjectCount(); ++i)
      if (matches(band->Objects(i))) return band->Objects(i);
  }
  for (TrpGroup* group : groups_)
    if (matches(group)) return group;
  if (Owner() == nullptr) return nullptr;
  for (Integer i = 0; i < Owner()->ComponentCount(); ++i) {
    auto* other = dynamic_cast<TrpCommunicator*>(Owner()->Components(i));
    if (other == nullptr || dynamic_cast<TrpBand*>(other) != nullptr || dynamic_cast<TrpComponent*>(other) != nullptr ||
        dynamic_cast<TrpGroup*>(other) != nullptr)
      continue;
    if (matches(other)) return other;
  }
  return nullptr;
}

std::string TrpCustomReport::GetUniqueUserName(TComponent* Component) {
  if (auto* band = dynamic_cast<TrpBand*>(Component)) return band->GetUserName();
  const std::string& cls = Component->ClassName();
  const std::string base = cls.size() > 3 ? cls.substr(3) : std::string();
  std::set<Integer> used;
  for (TrpBand* band : bands_) {
    for (Integer i = 0; i < band->ObjectCount(); ++i) {
      TrpComponent* object = band->Objects(i);
      Integer n = 0;
      if (object != Component && object->ClassType() == Component->ClassType() &&
          ExtractUserNameNumber(base, object, n))
        used.insert(n);
    }
  }
  Integer n = 1;
  while (used.contains(n)) ++n;
  return base + IntToStr(n);
}

void TrpCustomReport::IncludeState(Word Bits) {
  TrpProducer::IncludeState(Bits);
  for (TrpBand* band : bands_) band->IncludeState(Bits);
  for (TrpGroup* group : groups_) group->IncludeState(Bits);
  engine_->IncludeState(Bits);
}

void TrpCustomReport::ExcludeState(Word Bits) {
  TrpProducer::ExcludeState(Bits);
  for (TrpBand* band : bands_) band->ExcludeState(Bits);
  for (TrpGroup* group : groups_) group->ExcludeState(Bits);
  engine_->ExcludeState(Bits);
}
