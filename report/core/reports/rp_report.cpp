#include "report/core/reports/rp_report.h"

#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/property_table.h"
#include "platform/classes/reader.h"
#include "platform/classes/publisher.h"
#include "platform/core/format.h"
#include "report/core/bands/rp_band.h"
#include "report/core/objects/rp_cache_manager.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/parameters/rp_parameter.h"
#include "report/core/printables/rp_component.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/seams/rp_printer_setup.h"
#include "report/core/seams/rp_report_classes.h"
#include "report/core/settings/rp_outline_report_settings.h"

PR_PUBLISH(TrpReport) {
  p.Property("CachePages", &TrpReport::CachePages, &TrpReport::SetCachePages).Default(false);
  p.Property("OutlineSettings", &TrpReport::OutlineSettings, &TrpReport::SetOutlineSettings);
}

PR_IMPLEMENT_CLASS(TrpChildReport)

TrpReport::TrpReport(TComponent* AOwner)
    : TrpCustomReport(AOwner), outlineSettings_(std::make_unique<TrpOutlineReportSettings>(this)) {
  pageCache_ = new TrpCacheManager(this);
  AddCacheManager(pageCache_);
  TrpCustomEngine* engine = Engine();
  engine->OnPageCountRequest = [this](TrpCustomEngine*, Integer& Count) { Count = pageCache_->CachePageCount(); };
  engine->OnSaveCache = [this](TrpCustomEngine* e) { pageCache_->SavePage(e->AbsolutePageNo()); };
  engine->OnRestoreCache = [this](TrpCustomEngine* e) { pageCache_->RestorePage(e->AbsolutePageNo() - 1); };
  engine->OnClearCache = [this](TrpCustomEngine*) { pageCache_->Reset(); };
}

TrpReport::~TrpReport() {
  Destroying();
  DestroyingNotify();
  // The engine's callbacks reach the page cache, which goes first.
  TrpCustomEngine* engine = Engine();
  engine->OnPageCountRequest = nullptr;
  engine->OnSaveCache = engine->OnRestoreCache = engine->OnClearCache = nullptr;
}

void TrpReport::DefineProperties(TFiler* Filer) {
  TrpCustomReport::DefineProperties(Filer);
  // Read only: older streams spaced the detail rows with it.
  Filer->DefineProperty(
      "RowSpacing", [this](TReader* r) { rowSpacing_ = SingleFromFloatValue(r->ReadFloat()); }, nullptr, false);
}

TrpCustomReport* TrpReport::GetMainReport() const {
  if (ParentReport() != nullptr) return ParentReport()->GetMainReport();
  return const_cast<TrpReport*>(this);
}

void TrpReport::ResetFromPage(Integer PageNo) {
  pageCache_->Truncate(PageNo - 1);
  Engine()->SetPageCount(PageNo);
}

void TrpReport::SetOutlineSettings(TrpOutlineReportSettings* Value) {
  if (Value != nullptr) outlineSettings_->Assign(Value);
}

const std::vector<TrpRelative*>& TrpReport::GetChildParticipants() {
  participants_.clear();
  GetOutlineChildren(participants_);
  return participants_;
}

void TrpReport::ForEachReport(Integer Action) {
  std::vector<TrpComponent*> subReports;
  GetAllSubReports(subReports);
  if (Action == 0) Engine()->Reset();
  for (TrpComponent* subReport : subReports) {
    auto* role = dynamic_cast<IrpSubReportComponent*>(subReport);
    if (Action == 0) dynamic_cast<TrpCustomReport*>(role->ChildReport())->Engine()->Reset();
    else if (Action == 1 || Action == 2) role->SetExpandAll(Action == 1);
  }
}

bool TrpReport::StreamsExtraObject(TComponent* Object) const {
  if (HasState(kStateDesign)) return true;
  const auto* role = dynamic_cast<const IrpDesignTimeExtraObject*>(Object);
  return role == nullptr || !role->StreamedOnlyAtDesignTime();
}

TrpParameterList* TrpReport::Parameters() {
  if (parameters_ == nullptr) {
    auto* list = new TrpParameterList(Owner());
    list->SetParent(this);
    list->SetName(GetUniqueName(list));
  }
  return parameters_;
}

void TrpReport::FreeParameters() { delete parameters_; }

void TrpReport::AddChild(TrpRelative* Child) {
  if (auto* list = dynamic_cast<TrpParameterList*>(Child)) {
    if (parameters_ != nullptr && parameters_ != list) delete parameters_;
    parameters_ = list;
  }
  TrpCustomReport::AddChild(Child);
}

void TrpReport::RemoveChild(TrpRelative* Child) {
  if (Child == parameters_) parameters_ = nullptr;
  TrpCustomReport::RemoveChild(Child);
}

void TrpReport::GetChildren(TGetChildProc Proc, TComponent* Root) {
  TrpCustomReport::GetChildren(Proc, Root);
  if (parameters_ != nullptr) Proc(parameters_);
}

TClass TrpReport::GetNodeCreatorClass() { return OutlineReportNodeCreatorClass(); }
TrpOutlineSettings* TrpReport::GetOutlineSettings() { return outlineSettings_.get(); }

TrpCustomReport* TrpChildReport::GetMainReport() const {
  auto* subReport = dynamic_cast<TrpComponent*>(Parent());
  if (subReport == nullptr || dynamic_cast<IrpSubReportComponent*>(subReport) == nullptr) return nullptr;
  TrpBand* band = subReport->Band();
  if (band == nullptr || band->Report() == nullptr) return nullptr;
  return band->Report()->GetMainReport();
}

void TrpChildReport::GetReportKey(std::string& Key) const {
  auto* subReport = dynamic_cast<TrpComponent*>(Parent());
  auto* role = dynamic_cast<IrpSubReportComponent*>(subReport);
  if (role == nullptr) return;
  Key += Format("%8d", {role->Count()}) + "|";
  if (TrpBand* band = subReport->Band(); band != nullptr && band->Report() != nullptr) band->Report()->GetReportKey(Key);
}

void TrpChildReport::ResetPrintState() {
  TrpCustomReport::ResetPrintState();
  if (TrpCustomReport* main = GetMainReport(); main != nullptr && main != this) main->ResetPrintState();
}

void TrpChildReport::SetParent(TrpRelative* Value) {
  TrpRelative* previous = Parent();
  if (Value == previous) return;
  TrpCustomReport::SetParent(Value);
  if (auto* old = dynamic_cast<IrpSubReportComponent*>(previous); old != nullptr && old->ChildReport() == this)
    old->SetReport(nullptr);
  if (auto* role = dynamic_cast<IrpSubReportComponent*>(Value); role != nullptr && role->ChildReport() != this)
    role->SetReport(this);
}

void TrpChildReport::PageDefChanged() {
  TrpCustomReport::PageDefChanged();
  ReleaseParentPrinterSetup();
}

void TrpChildReport::PrinterSetupChanged() {
  TrpCustomReport::PrinterSetupChanged();
  ReleaseParentPrinterSetup();
}

void TrpChildReport::ReleaseParentPrinterSetup() {
  auto* role = dynamic_cast<IrpSubReportComponent*>(Parent());
  if (role == nullptr || !role->ParentPrinterSetup()) return;
  const TrpBand* band = dynamic_cast<TrpComponent*>(Parent())->Band();
  if (band == nullptr || band->Report() == nullptr) return;
  if (!PrinterSetup()->IsEqual(band->Report()->PrinterSetup())) role->SetParentPrinterSetup(false);
}

void TrpChildReport::AddEngineState(Word Flags) {
  TrpCustomReport::AddEngineState(Flags);
  if (ParentReport() != nullptr) ParentReport()->AddEngineState(Flags);
}

void TrpChildReport::RemoveEngineState(Word Flags) {
  TrpCustomReport::RemoveEngineState(Flags);
  if (ParentReport() != nullptr) ParentReport()->RemoveEngineState(Flags);
}

namespace {

void InitializeReports() { RegisterClasses({TrpChildReport::StaticClass(), TrpReport::StaticClass()}); }
void FinalizeReports() { UnRegisterClasses({TrpChildReport::StaticClass(), TrpReport::StaticClass()}); }

}  // namespace

const Unit rpReportUnit = {"rpReport", InitializeReports, FinalizeReports};
