/*
 * Hands the detail band's generation to a band engine and keeps the band's link to its data
 * pipeline. InitObjects frees the old engine and creates a new one, whose state GenerationState
 * lends to the custom band's getters and setters. Generate enters the engine, and the step
 * overrides go to it as well; without an engine the steps run the inherited code, while Generate
 * and EndOfPage do nothing. The pipeline comes in by name when the band is read, becomes a pointer
 * in ResolvePipelineReferences and is let go in Notify when it is removed.
 */
#include "report/core/bands/rp_detail_band.h"

#include <cstring>

#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/data/rp_data_pipeline_list.h"
#include "report/core/bands/rp_component.h"
#include "report/core/data/rp_pipeline_name.h"
#include "report/core/objects/rp_placement.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_report.h"
#include "report/core/bands/rp_band_engine.h"
#include "report/core/hooks/rp_report_classes.h"
#include "report/core/types/rp_reader_utils.h"

PR_PUBLISH(TrpDetailBand) {
  // These defaults have to agree with the field initialisers in the header, since a value equal to
  // its default is one a stream may leave out.
  p.Property("BandsPerRecord", &TrpDetailBand::BandsPerRecord, &TrpDetailBand::SetBandsPerRecord).Default(1);
  p.Property("ColumnTraversal", &TrpDetailBand::ColumnTraversal, &TrpDetailBand::SetColumnTraversal)
      .Default(ctTopToBottom);
}

namespace {

// The first byte after the kCustomBandRecordSize bytes of the custom band; with the 4 bytes of an
// Integer it gives the 24 set in the constructor.
constexpr std::size_t kDetailBandEngineValueOffset = 20;
constexpr Word kDetailBandTemplateLoading = 128;

}  // namespace

TrpDetailBand::TrpDetailBand(TComponent* AOwner) : TrpBasicBand(AOwner) {
  SetCaptionIndex(189);
  SetCacheRecordSize(24);
}

TrpDetailBand::~TrpDetailBand() {
  // Done here and not left to the unique_ptr member, which would destroy the engine without
  // RemoveNotify.
  FreeBandEngine();
  if (dataPipeline_ != nullptr && Report() != nullptr) Report()->DumpCaches();
}

void TrpDetailBand::FreeBandEngine() {
  if (bandEngine_ == nullptr) return;
  // Taken out first: the band reads as having no engine while the engine goes.
  const std::unique_ptr<TrpBandEngine, TObjectDeleter> engine = std::move(bandEngine_);
  // The link is cut before the local pointer destroys the engine at the end of the scope.
  RemoveNotify(engine.get());
}

// The address holds only until the next FreeBandEngine, so it is fetched anew for each access and
// not kept.
TrpBandState* TrpDetailBand::GenerationState() {
  return bandEngine_ != nullptr ? &bandEngine_->State() : nullptr;
}

void TrpDetailBand::InitObjects() {
  FreeBandEngine();
  // With fewer than two columns a ctLeftToRight band still gets the vertical engine class.
  const bool leftToRight =
      columnTraversal_ == ctLeftToRight && Report() != nullptr && Report()->Columns() >= 2;
  const TClass engineClass = leftToRight ? HorizontalBandEngineClass() : VerticalBandEngineClass();
  if (engineClass != nullptr) {
    bandEngine_.reset(CreateInstance<TrpBandEngine>(engineClass, nullptr));
    // From here on, a kNotifyRemove from the engine reaches Notify, which gives up the pointer.
    AddNotify(bandEngine_.get());
    bandEngine_->SetBand(this);
    bandEngine_->OnBeforePrint = [this](TObject*) { DoBeforePrint(); };
    bandEngine_->OnAfterPrint = [this](TObject*) { DoAfterPrint(); };
    bandEngine_->OnBeforeGenerate = [this](TObject*) { DoBeforeGenerate(); };
    bandEngine_->OnAfterGenerate = [this](TObject*) { DoAfterGenerate(); };
  }
  // The engine has to be in place by now: without it GenerationState is nil and the setters drop
  // what they are given. Init follows once the inherited part is done.
  TrpBasicBand::InitObjects();
  if (bandEngine_ != nullptr) bandEngine_->Init();
}

void TrpDetailBand::Generate() {
  // The inherited Generate is not called from here. GenerateBand offers that loop to the engine by
  // its qualified name, as a virtual call would come back to this method and recurse.
  if (bandEngine_ != nullptr) bandEngine_->Generate();
}

void TrpDetailBand::EndOfPage() {
  if (bandEngine_ != nullptr) bandEngine_->EndPage();
}

// In this and the following steps either the engine's method or the inherited one runs, not both.
// An engine that wants the inherited step has to reach it by class name, since the virtual call
// leads back to the engine.
void TrpDetailBand::ApplyPrintPosition() {
  if (bandEngine_ != nullptr) bandEngine_->ApplyPrintPosition();
  else TrpBasicBand::ApplyPrintPosition();
}

TrpCustomBand* TrpDetailBand::FinishGenerate() {
  if (bandEngine_ == nullptr) return TrpBasicBand::FinishGenerate();
  bandEngine_->AfterLoop();
  return this;
}

void TrpDetailBand::EndGenerationPass() {
  if (bandEngine_ != nullptr) bandEngine_->EndCycle();
  else TrpBasicBand::EndGenerationPass();
}

void TrpDetailBand::AfterObjectsGenerated() {
  if (bandEngine_ != nullptr) bandEngine_->AfterGenerate();
  else TrpBasicBand::AfterObjectsGenerated();
}

void TrpDetailBand::CheckPrintConditions() {
  if (bandEngine_ != nullptr) bandEngine_->BeforeLoop();
  else TrpBasicBand::CheckPrintConditions();
}

void TrpDetailBand::BeforeObjectsGenerated() {
  if (bandEngine_ != nullptr) bandEngine_->BeforeGenerate();
  else TrpBasicBand::BeforeObjectsGenerated();
}

void TrpDetailBand::StartGenerationPass() {
  if (bandEngine_ != nullptr) bandEngine_->BeforePrint();
  else TrpBasicBand::StartGenerationPass();
}

void TrpDetailBand::CalcPrintPosition() {
  if (bandEngine_ != nullptr) bandEngine_->ComputeSpace();
  else TrpBasicBand::CalcPrintPosition();
}

void TrpDetailBand::BeforePrintObjects(TrpPage* Page) {
  if (bandEngine_ != nullptr) bandEngine_->BeforeDraw(Page);
  else TrpBasicBand::BeforePrintObjects(Page);
}

void TrpDetailBand::UpdateEnginePosition() {
  if (bandEngine_ != nullptr) bandEngine_->Advance();
  else TrpBasicBand::UpdateEnginePosition();
}

void TrpDetailBand::ResetReportPrintState() {
  if (Report() != nullptr) Report()->ResetPrintState();
}

void TrpDetailBand::SetBandsPerRecord(Integer Value) {
  bandsPerRecord_ = Value < 1 ? 1 : Value;
  ResetReportPrintState();
}

void TrpDetailBand::SetColumnTraversal(TrpColumnTraversalType Value) {
  columnTraversal_ = Value;
  ResetReportPrintState();
}

// DataPipeline() answers only the band's own link, which may be nil; this one falls back on the
// inherited answer.
TrpDataPipeline* TrpDetailBand::GetDataPipeline() const {
  return dataPipeline_ != nullptr ? dataPipeline_ : TrpBasicBand::GetDataPipeline();
}

void TrpDetailBand::SetDataPipeline(TrpDataPipeline* Value) {
  if (Report() != nullptr && Value != nullptr && Value == Report()->DataPipeline()) return;
  TrpDataPipeline* old = dataPipeline_;
  if (old != nullptr) RemoveNotify(old);
  dataPipeline_ = Value;
  if (Value != nullptr) AddNotify(Value);
  // The pointer is already set, so Notify recognises the sender and resets the report's print
  // state, also while reading. With nil it returns before that.
  Notify(Value, kNotifyDataLinkChanged);
  // During loading the name taken from the stream and the objects' own links stay as they were
  // read.
  if (IsReadingOrLoading() || HasState(kDetailBandTemplateLoading)) return;
  dataPipelineName_ = StreamedPipelineName(Value, std::string());
  ResetReportPrintState();
  for (Integer i = 0; i < ObjectCount(); ++i) {
    TrpComponent* object = Objects(i);
    if (!object->IsDataAware() || !object->ParentDataPipeline()) continue;
    // An object follows if it used the old pipeline, or if it has none and the new one can serve
    // its field. Going from A to B, an unlinked object with field "Total" follows only if B has
    // "Total"; going from nil to B, the first test already takes each unlinked object.
    const bool follows = object->DataPipeline() == old ||
                         (object->DataPipeline() == nullptr &&
                          (object->DataField().empty() || (Value != nullptr && Value->IndexOfFieldName(object->DataField()) >= 0)));
    if (follows) object->SetDataPipeline(Value);
  }
}

void TrpDetailBand::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpBasicBand::Notify(Sender, Operation);
  if (Sender == nullptr) return;
  if (Operation == kNotifyRemove && Sender == bandEngine_.get()) {
    // The engine is being destroyed elsewhere: release only forgets it, where reset would delete
    // it a second time.
    bandEngine_.release();
    return;
  }
  if (Sender != dataPipeline_) return;
  if (Operation == kNotifyRemove) {
    if (Report() != nullptr) Report()->DumpCaches();
    dataPipeline_ = nullptr;
    dataPipelineName_.clear();
  }
  if (Operation == kNotifyRemove || Operation == kNotifyDataLinkChanged) ResetReportPrintState();
}

void TrpDetailBand::ReadState(TReader* Reader) {
  // A report's records go through one detail band, the first of its list: a second is refused.
  if (Report() != nullptr && Report()->GetBand(btDetail, 0) != this)
    RefuseSecond(this, Report(), Report()->GetBand(btDetail, 0));
  dataPipelineName_ = TrpHReaderUtils::ReadIdentProperty(Reader, "DataPipeline");
  TrpBasicBand::ReadState(Reader);
}

void TrpDetailBand::ResolvePipelineReferences(TrpDataPipelineList* PipelineList) {
  // The band's own pipeline first: the components that name none follow it.
  if (dataPipeline_ == nullptr && !dataPipelineName_.empty() && PipelineList != nullptr) {
    // A name not found in the list is kept, so a later call can still resolve it.
    TrpDataPipeline* pipeline = PipelineList->FindByName(dataPipelineName_);
    // Naming the report's own pipeline, the band follows the report's: nothing to keep or write.
    if (pipeline != nullptr && Report() != nullptr && pipeline == Report()->DataPipeline()) dataPipelineName_.clear();
    else if (pipeline != nullptr) SetDataPipeline(pipeline);
  }
  TrpBasicBand::ResolvePipelineReferences(PipelineList);
}

void TrpDetailBand::ReplaceDataPipeline(TrpDataPipeline* NewPipeline, const std::string& OldUserName) {
  TrpBasicBand::ReplaceDataPipeline(NewPipeline, OldUserName);
  // Compared by user name and not by pointer. A band that follows the report's pipeline has no
  // link of its own and is left alone.
  if (dataPipeline_ != nullptr && dataPipeline_->GetUserName() == OldUserName) SetDataPipeline(NewPipeline);
}

void TrpDetailBand::SaveToCache(Integer Page) {
  // FillCacheRecord and TakeCacheRecord use the engine without testing it; this guard and the one
  // in RestoreFromCache keep them from running without one.
  if (bandEngine_ != nullptr) TrpBasicBand::SaveToCache(Page);
}

void TrpDetailBand::RestoreFromCache(Integer Page) {
  if (bandEngine_ != nullptr) TrpBasicBand::RestoreFromCache(Page);
}

void TrpDetailBand::FillCacheRecord(Byte* Record) const {
  TrpBasicBand::FillCacheRecord(Record);
  const Integer value = bandEngine_->RecordValue();
  std::memcpy(Record + kDetailBandEngineValueOffset, &value, sizeof(Integer));
}

void TrpDetailBand::TakeCacheRecord(const Byte* Record) {
  TrpBasicBand::TakeCacheRecord(Record);
  Integer value = 0;
  std::memcpy(&value, Record + kDetailBandEngineValueOffset, sizeof(Integer));
  bandEngine_->SetRecordValue(value);
}

void TrpDetailBand::ConvertVersion(Integer Version) {
  TrpBasicBand::ConvertVersion(Version);
  // RowSpacing belongs to TrpReport; for another report class the cast gives nil and the
  // BottomOffset stays.
  const auto* report = dynamic_cast<const TrpReport*>(Report());
  if (Version < 3000 && report != nullptr && report->RowSpacing() != 0) SetBottomOffset(report->RowSpacing());
}

void TrpDetailBand::DefineProperties(TFiler* Filer) {
  TrpBasicBand::DefineProperties(Filer);
  const auto* ancestor = dynamic_cast<const TrpDetailBand*>(Filer->Ancestor());
  const std::string name = StreamedPipelineName(dataPipeline_, dataPipelineName_);
  // Against an ancestor the test is for a difference, so an empty name counts as a change when the
  // ancestor has one.
  const bool store = ancestor == nullptr
                         ? !name.empty()
                         : StreamedPipelineName(ancestor->dataPipeline_, ancestor->dataPipelineName_) != name;
  Filer->DefineProperty(
      "DataPipeline", [this](TReader* r) { dataPipelineName_ = r->ReadIdent(); },
      [name](TWriter* w) { w->WriteIdent(name); }, store);
  // Read only: what older streams held.
  Filer->DefineProperty("DataSource", [this](TReader* r) { legacyDataSource_ = r->ReadIdent(); }, nullptr, false);
  // The value is discarded but must still be read, or the reader would carry on in the middle of
  // it.
  Filer->DefineProperty("NoRecordsAction", [](TReader* r) { r->ReadIdent(); }, nullptr, false);
  Filer->DefineProperty("SkipWhenNoRecords", [](TReader* r) { r->ReadBoolean(); }, nullptr, false);
}
