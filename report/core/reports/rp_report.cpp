/*
 * Runs a banded report from the print call to finished pages, and makes child reports act as parts
 * of the report around them. Print first settles parameters and search criteria; a page request
 * then passes through DoOnPageRequest to the engine, whose callbacks save and restore its state in
 * the page cache. A bit in the engine's state tells a new generation from one under way and
 * decides when the outline and the sub-reports start afresh. Search criteria live in a list of
 * their own, which AddChild, RemoveChild and Notify keep in step. Child reports hand resets,
 * status and engine flags upwards.
 */
#include "report/core/reports/rp_report.h"

#include <algorithm>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/pictures/icon.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/format.h"
#include "report/core/objects/rp_link_version.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/bands/rp_band.h"
#include "report/core/cache/rp_cache_manager.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/objects/rp_placement.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/parameters/rp_parameter.h"
#include "report/core/bands/rp_component.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_report_rtti.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/hooks/rp_report_classes.h"
#include "report/core/settings/rp_background_print_settings.h"
#include "report/core/settings/rp_email_settings.h"
#include "report/core/settings/rp_outline_report_settings.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/core/settings/rp_preview_form_settings.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/core/templates/rp_report_template.h"
#include "report/core/types/rp_messages.h"

namespace {

// The producer's output settings and events, which a report's template keeps.
void PublishProducerSettings(TPublisher<TrpReport>& p) {
  using R = TrpReport;
  // Events are published by their member pointer, values by a getter and a setter, so a value
  // assigned through a property meets the setter's own rules: SetDeviceType, for one, ignores a
  // name without a device class outside reading and loading.
  p.Property("AfterPrint", &R::AfterPrint);
  p.Property("AllowPrintToArchive", &R::AllowPrintToArchive, &R::SetAllowPrintToArchive).Default(false);
  p.Property("AllowPrintToFile", &R::AllowPrintToFile, &R::SetAllowPrintToFile).Default(false);
  p.Property("ArchiveFileName", &R::ArchiveFileName, &R::SetArchiveFileName);
  p.Property("BackgroundPrintSettings", &R::BackgroundPrintSettings, &R::SetBackgroundPrintSettings);
  p.Property("BeforePrint", &R::BeforePrint);
  p.Property("DeviceType", &R::DeviceType, &R::SetDeviceType);
  p.Property("EmailSettings", &R::EmailSettings, &R::SetEmailSettings);
  p.Property("Icon", &R::Icon, &R::SetIcon);
  p.Property("Language", &R::Language, &R::SetLanguage).Default(lgDefault);
  p.Property("ModalCancelDialog", &R::ModalCancelDialog, &R::SetModalCancelDialog).Default(true);
  p.Property("ModalPreview", &R::ModalPreview, &R::SetModalPreview).Default(true);
  p.Property("OnAssignPreviewFormSettings", &R::OnAssignPreviewFormSettings);
  p.Property("OnCancel", &R::OnCancel);
  p.Property("OnCancelDialogClose", &R::OnCancelDialogClose);
  p.Property("OnCancelDialogCreate", &R::OnCancelDialogCreate);
  p.Property("OnPageRequest", &R::OnPageRequest);
  p.Property("OnPreviewFormClose", &R::OnPreviewFormClose);
  p.Property("OnPreviewFormCreate", &R::OnPreviewFormCreate);
  p.Property("OnPrintDialogClose", &R::OnPrintDialogClose);
  p.Property("OnPrintDialogCreate", &R::OnPrintDialogCreate);
  p.Property("PDFSettings", &R::PDFSettings, &R::SetPDFSettings);
  p.Property("PreviewFormSettings", &R::PreviewFormSettings, &R::SetPreviewFormSettings);
  p.Property("SavePrinterSetup", &R::SavePrinterSetup, &R::SetSavePrinterSetup).Default(false);
  p.Property("ShowAutoSearchDialog", &R::ShowAutoSearchDialog, &R::SetShowAutoSearchDialog).Default(false);
  p.Property("ShowCancelDialog", &R::ShowCancelDialog, &R::SetShowCancelDialog).Default(true);
  p.Property("ShowPrintDialog", &R::ShowPrintDialog, &R::SetShowPrintDialog).Default(true);
  p.Property("TextFileName", &R::TextFileName, &R::SetTextFileName);
  p.Property("TextFileType", &R::TextFileType, &R::SetTextFileType).Default(ftComma);
  p.Property("TextSearchSettings", &R::TextSearchSettings, &R::SetTextSearchSettings);
}

}  // namespace

PR_PUBLISH(TrpReport) {
  PublishProducerSettings(p);
  p.Property("AfterAutoSearchDialogCreate", &TrpReport::AfterAutoSearchDialogCreate);
  p.Property("AfterOpenDataPipelines", &TrpReport::AfterOpenDataPipelines);
  p.Property("BeforeAutoSearchDialogCreate", &TrpReport::BeforeAutoSearchDialogCreate);
  p.Property("BeforeOpenDataPipelines", &TrpReport::BeforeOpenDataPipelines);
  p.Property("CachePages", &TrpReport::CachePages, &TrpReport::SetCachePages).Default(false);
  p.Property("OnAutoSearchDialogClose", &TrpReport::OnAutoSearchDialogClose);
  p.Property("OnGetAutoSearchValues", &TrpReport::OnGetAutoSearchValues);
  p.Property("OnInitializeParameters", &TrpReport::OnInitializeParameters);
  p.Property("OnOutlineNodeCreate", &TrpReport::OnOutlineNodeCreate);
  p.Property("OutlineSettings", &TrpReport::OutlineSettings, &TrpReport::SetOutlineSettings);
  // Published, but with Stored(false) it stays out of the saved report.
  p.Property("ParametersEditor", &TrpReport::ParametersEditor, &TrpReport::SetParametersEditor).Stored(false);
}

namespace {

constexpr Integer kReportMessageDescription = 374;
constexpr Integer kReportMessageNoPipeline = 1134;
// The bit in the engine's state that marks a generation as begun. RunAutoSearch, PrintToDevices
// and DoOnPageRequest test it, and while it is set they leave the pages and the outline made so
// far alone.
constexpr Word kReportEngineInitialised = 1;
// Versions of older streams.
constexpr Integer kReportVersionOrientation = 1270;
// ConvertFromVersion compares with less-than: a stream of version 6099 has its outline switched
// off, one of version 6100 keeps its stored setting.
constexpr Integer kReportVersionOutline = 6100;

// An event name the stream holds, bound to the event PropName of Instance: the stream root's
// published method of that name, else the one the reader's OnFindMethod answers; a name neither
// knows leaves the event as it was, so that an old template still loads.
void ReadRootMethod(TReader* Reader, TObject* Instance, const char* PropName) {
  // Read before anything is looked up, so that the reader moves past the value even when no method
  // is found.
  const std::string name = Reader->ReadIdent();
  TComponent* root = Reader->Root();
  const TMethodEntry* method = root != nullptr ? FindMethodEntry(root->ClassType(), name) : nullptr;
  bool error = method == nullptr;
  // Asked even when the root has the method, so the handler can put another in its place.
  if (Reader->OnFindMethod) Reader->OnFindMethod(Reader, name, method, error);
  // The root goes in as the object the method is called on, also when the handler supplied the
  // method.
  if (method != nullptr) SetMethodProp(Instance, GetPropInfo(Instance, PropName), method, root);
}

}  // namespace

PR_IMPLEMENT_CLASS(TrpChildReport)

TrpReport::TrpReport(TComponent* AOwner)
    : TrpBandedReport(AOwner), outlineSettings_(std::make_unique<TrpOutlineReportSettings>(this)) {
  pageCache_ = new TrpCacheManager(this);
  AddCacheManager(pageCache_);
  TrpCustomEngine* engine = Engine();
  // The engine's count of pages is the number of cached ones.
  engine->OnPageCountRequest = [this](TrpCustomEngine*, Integer& Count) { Count = pageCache_->CachePageCount(); };
  engine->OnSaveCache = [this](TrpCustomEngine* e) { pageCache_->SavePage(e->AbsolutePageNo()); };
  // State is saved under the number of the page just made and restored from the page before: to
  // make page 5 again the engine takes up what was saved under 4.
  engine->OnRestoreCache = [this](TrpCustomEngine* e) { pageCache_->RestorePage(e->AbsolutePageNo() - 1); };
  engine->OnClearCache = [this](TrpCustomEngine*) { pageCache_->Reset(); };
  // The engine's events arrive in EventNotify, which passes the opening of the data pipelines on
  // to this report's own events; the two mask bits below belong to them.
  engine->AddEventNotify(this);
  EventMask().set(static_cast<std::size_t>(kEventBeforeOpenDataPipelines));
  EventMask().set(static_cast<std::size_t>(kEventAfterOpenDataPipelines));
}

TrpReport::~TrpReport() {
  // DestroyingNotify ends the request (event 71) for the report and its child reports.
  Destroying();
  DestroyingNotify();
  while (!autoSearchFields_.empty()) FreeObject(autoSearchFields_.back());
  // The outline listens to the report and its bands: it goes while they are whole.
  outline_.reset();
  // The engine's callbacks reach the page cache, which goes first.
  TrpCustomEngine* engine = Engine();
  engine->OnPageCountRequest = nullptr;
  engine->OnSaveCache = engine->OnRestoreCache = engine->OnClearCache = nullptr;
}

void TrpReport::DefineProperties(TFiler* Filer) {
  TrpBandedReport::DefineProperties(Filer);
  // Read only: older streams spaced the detail rows with it.
  Filer->DefineProperty(
      "RowSpacing", [this](TReader* r) { rowSpacing_ = SingleFromFloatValue(r->ReadFloat()); }, nullptr, false);
  // Read only: what older streams held.
  Filer->DefineProperty(
      "AllowPrintCancel", [](TReader* r) { r->ReadBoolean(); }, nullptr, false);
  Filer->DefineProperty(
      "DataSource", [this](TReader* r) { dataSourceName_ = r->ReadIdent(); }, nullptr, false);
  Filer->DefineProperty(
      "OnPrintingComplete", [this](TReader* r) { oldPrintingCompleteName_ = r->ReadIdent(); }, nullptr, false);
  // Kept aside as 1 for landscape and 0 for anything else, because ConvertFromVersion applies it
  // to the printer setup once the version is known to be old enough.
  Filer->DefineProperty(
      "Orientation", [this](TReader* r) { oldOrientation_ = SameText(r->ReadIdent(), "poLandscape") ? 1 : 0; },
      nullptr, false);
  Filer->DefineProperty(
      "NoDataPages", [this](TReader* r) { SetPageLimit(r->ReadInteger()); }, nullptr, false);
  // The value is still read, though dropped: left in the stream, it would be taken for the next
  // property.
  Filer->DefineProperty(
      "PreviewPages", [](TReader* r) { r->ReadInteger(); }, nullptr, false);
  Filer->DefineProperty(
      "SuppressFormFeed", [](TReader* r) { r->ReadBoolean(); }, nullptr, false);
  Filer->DefineProperty(
      "Viewer", [](TReader* r) { r->ReadIdent(); }, nullptr, false);
  // The event's name before the auto-search dialog gained an event after its creation.
  Filer->DefineProperty(
      "OnAutoSearchDialogCreate",
      [this](TReader* r) { ReadRootMethod(r, this, "BeforeAutoSearchDialogCreate"); }, nullptr, false);
}

void TrpReport::ConvertFromVersion(Integer Version) {
  TrpBandedReport::ConvertFromVersion(Version);
  // Below 1270 the orientation comes from the old property alone; a value other than 1 gives
  // portrait, whatever the printer setup held.
  if (Version < kReportVersionOrientation)
    PrinterSetup()->SetOrientation(oldOrientation_ == 1 ? poLandscape : poPortrait);
  if (Version < kReportVersionOutline) outlineSettings_->SetEnabled(false);
}

void TrpReport::Loaded() {
  TrpBandedReport::Loaded();
  // SetLanguage skips this call during reading and loading, so it is made up for once here, when
  // the whole report is present.
  LanguageChanged();
}

void TrpReport::SetLanguage(TrpLanguageType Value) {
  // Kept for comparison after the base call, which may refuse the new language: asked for a
  // language the resource manager cannot select, the report still has the old one and no change is
  // announced.
  const TrpLanguageType old = Language();
  TrpBandedReport::SetLanguage(Value);
  const TComponentState state = ComponentState();
  if (state.Contains(csReading) || state.Contains(csLoading) || Language() == old) return;
  LanguageChanged();
}

void TrpReport::SetCachePages(bool Value) {
  // Ignored during a run, since PrintToDevices hands the value to the publisher when a generation
  // starts.
  if (Printing() || Value == cachePages_) return;
  cachePages_ = Value;
  SetModified(true);
  ResetPrintState();
}

void TrpReport::FireReportNotify(TNotifyEvent& Handler, Integer EventID) {
  // The report's own handler runs before the listeners.
  Handler(this);
  SendEventNotify(this, EventID, nullptr);
}

// --- the print flow -------------------------------------------------------------------------------

void TrpReport::Print() {
  // The order matters: a cancel while parameters are set means that no search dialog appears, and
  // a refusal at either step leaves the base print flow unstarted.
  if (!InitializeParameters() || !RunAutoSearch()) return;
  TrpBandedReport::Print();
}

bool TrpReport::InitializeParameters() {
  BeginRequestNotify();
  // One variable serves the handler and the listeners. The handler runs first, so a listener finds
  // its answer in aCancel and can still change it.
  bool cancel = false;
  OnInitializeParameters(this, cancel);
  // The parameter list is built only when somebody listens.
  if (HasEventNotify(kEventReportInitializeParameters)) {
    TscParamList params;
    params.AddParam("aCancel", sdtBoolean, nullptr, "", false, true);
    // Passes the address, not a copy, so that what a listener writes to aCancel ends up in cancel.
    params.SetValuePointer(0, &cancel);
    SendEventNotify(this, kEventReportInitializeParameters, &params);
  }
  return !cancel;
}

// Answers whether printing may go on, so true also stands for "no dialog was needed". The event
// before creation is sent in every case, even with the dialog switched off, which lets a handler
// fill in or change criteria first.
bool TrpReport::DisplayAutoSearchDialog() {
  DoBeforeAutoSearchDialogCreate();
  if (!ShowAutoSearchDialog()) return true;
  // A program without the preview library's forms shows no dialog: as with the dialog off.
  const TClass formClass = GetDialogClass(TrpCustomAutoSearchDialog::StaticClass());
  if (formClass == nullptr) return true;
  autoSearchDialog_.reset(CreateInstance<TrpCustomAutoSearchDialog>(formClass, Application));
  autoSearchDialog_->SetReport(this);
  autoSearchDialog_->SetLanguageIndex(LanguageIndex());
  // Sent before the criteria are counted, so ones that a handler adds here still bring up the
  // dialog.
  DoAfterAutoSearchDialogCreate();
  bool accepted = true;
  const bool hasFields = !autoSearchFields_.empty();
  // Without criteria the dialog is created and announced but not shown, and the answer stays true.
  if (hasFields) {
    autoSearchDialog_->SetAutoSearchFields(std::vector<TComponent*>(autoSearchFields_.begin(), autoSearchFields_.end()));
    autoSearchDialog_->OnFormClose = [this](TObject*) { AutoSearchDialogClosed(); };
    autoSearchDialog_->Init();
    accepted = autoSearchDialog_->ShowModal() == mrOk;
    // Cancel changes nothing: the pages made stay, and no new values are announced.
    if (accepted) {
      ResetPrintState();
      // New values make the pages so far out of date: the print state and the engine go back to
      // the start, and the next request generates again.
      Engine()->Reset();
      // Inside RunAutoSearch the announcement is left to that method, which would otherwise make
      // it a second time.
      if (!inAutoSearchRun_) DoOnGetAutoSearchValues();
    }
  }
  // During a run with criteria the dialog outlives this method, so that handlers of the values
  // event can still reach it; RunAutoSearch frees it afterwards.
  if (!(inAutoSearchRun_ && hasFields)) autoSearchDialog_.reset();
  return accepted;
}

bool TrpReport::RunAutoSearch() {
  inAutoSearchRun_ = true;
  bool answer = false;
  // Runs on every way out, exceptions included; a flag left set would make a later direct call of
  // DisplayAutoSearchDialog keep its dialog and announce no values.
  const ScopeExit closeDialog([&] {
    autoSearchDialog_.reset();
    inAutoSearchRun_ = false;
  });
  answer = DisplayAutoSearchDialog();
  // The values are announced once for a new generation. With the dialog off and a generation
  // already begun, the bit is set and the existing pages stand, so handlers are not asked again.
  if (answer && !(Engine()->State() & kReportEngineInitialised) && !autoSearchFields_.empty())
    DoOnGetAutoSearchValues();
  return answer;
}

void TrpReport::PrintToDevices() {
  TrpDesigner* designer = ReportDesigner();
  // The object argument is only a flag here, 1 at the start and null at the end. It is no real
  // object, so a receiver may test it but not use it.
  if (designer != nullptr) DesignNotify(1141, 5050, reinterpret_cast<TObject*>(1));
  const ScopeExit endDesignNotify([&] {
    if (designer != nullptr) DesignNotify(1141, 5050, nullptr);
  });
  // Only a new generation that has not been stopped sets up the publisher and resets the engines,
  // this report's and those of its sub-reports; printing pages already made keeps them.
  if (!(Engine()->State() & kReportEngineInitialised) && !Engine()->StopFlag()) {
    Publisher()->SetCachePages(cachePages_);
    ForEachReport(0);
  }
  TrpBandedReport::PrintToDevices();
}

void TrpReport::DoOnPageRequest(TObject* Sender, TrpPageRequest* aPageRequest) {
  TrpBandedReport::DoOnPageRequest(Sender, aPageRequest);
  TrpCustomEngine* engine = Engine();
  // A new generation starts a new outline (GetOutline initialises the one it creates).
  if (!(engine->State() & kReportEngineInitialised)) {
    if (outline_ != nullptr) outline_->Initialize();
    else GetOutline();
  }
  // Marks the run for as long as the engine works, so setters that test Printing and the reset of
  // the print state do nothing in the meantime. Each way out below has to clear it again.
  SetPrinting(true);
  try {
    TrpPage* page = engine->GetPage();
    // Compared before the page receives the report's setup; one line later the two would match and
    // a change of paper would go unnoticed.
    const bool samePaper = page->PrinterSetup()->IsSamePaper(PrinterSetup());
    page->SetPrinterSetup(PrinterSetup());
    page->SetReport(this);
    if (!samePaper) {
      // Pages laid out for the old paper are thrown away, and the engine starts over before it
      // handles this request.
      Publisher()->ClearPages();
      engine->Reset();
    }
    engine->ProcessPageRequest(aPageRequest);
  } catch (...) {
    // The flag goes first: while it is set, ResetPrintState does nothing.
    SetPrinting(false);
    engine->Reset();
    throw;
  }
  SetPrinting(false);
  // A cancelled run leaves the stop flag up; the reset lets the next request begin anew instead of
  // going on from the middle.
  if (engine->StopFlag()) engine->Reset();
  if (engine->DonePrinting() && engine->AbsolutePageCount() == 0 && NoDataBehaviors().Contains(ndBlankPage)) Cancel();
}

void TrpReport::ResetPrintState() {
  TrpBandedReport::ResetPrintState();
  // The outline describes the pages of the run being discarded. GetOutline makes a new one when it
  // is next asked for.
  if (!Printing()) outline_.reset();
}

void TrpReport::EndPage() {
  TrpBandedReport::EndPage();
  // While the report prints as a sub-report this is skipped, so the end of its part of a page adds
  // no outline of its own.
  if (!PrintingAsSubReport()) AddOutlineDrawCommand();
}

// Creates the outline on first use and keeps it until ResetPrintState or the destructor drops it.
// The answer is null while OutlineClass gives no class, so callers have to test it.
TrpCustomOutline* TrpReport::GetOutline() {
  if (outline_ == nullptr && OutlineClass() != nullptr) {
    outline_.reset(CreateInstance<TrpCustomOutline>(OutlineClass(), this));
    outline_->SetReport(this);
    outline_->OnOutlineNodeCreate = [this](TObject* Sender, TrpOutlineNode* Node, bool& Accept) {
      DoOutlineNodeCreate(Sender, Node, Accept);
    };
    outline_->Initialize();
  }
  return outline_.get();
}

void TrpReport::AddOutlineDrawCommand() {
  // Uses the field rather than GetOutline: ending a page does not create an outline that nobody
  // has asked for.
  if (outlineSettings_->Enabled() && outline_ != nullptr) outline_->AddOutlineDrawCommand();
}

void TrpReport::DoOutlineNodeCreate(TObject* NodeCreator, TrpOutlineNode* Node, bool& Accept) {
  // NodeObject belongs to the outline, so without one the listeners are passed over and only the
  // handler is asked.
  if (HasEventNotify(kEventOutlineNodeCreate) && outline_ != nullptr) {
    TscParamList params;
    params.SetObjectPointer(params.AddParam("NodeCreator", sdtObject, TObject::StaticClass()), NodeCreator);
    params.SetObjectPointer(params.AddParam("Node", sdtObject, TObject::StaticClass()), outline_->NodeObject(Node));
    params.SetValuePointer(params.AddParam("Accept", sdtBoolean, nullptr, {}, false, true), &Accept);
    SendEventNotify(this, kEventOutlineNodeCreate, &params);
  }
  // Comes after the listeners and shares Accept with them, so the handler has the last word on
  // whether the node is taken.
  OnOutlineNodeCreate(NodeCreator, Node, Accept);
}

void TrpReport::PublishPage() {
  if (Publisher() != nullptr) Publisher()->ReceivePage(Engine()->GetPage());
}

void TrpReport::Cancel() {
  TrpBandedReport::Cancel();
  // The child report now printing has to stop as well; the test against this keeps the call from
  // repeating itself.
  if (activeChildReport_ != nullptr && activeChildReport_ != this) activeChildReport_->Cancel();
  // Work under way is not broken off here. DoOnPageRequest sees the flag once the engine returns,
  // and resets the engine.
  Engine()->SetStopFlag(true);
}

void TrpReport::Transfer(TObject* Source) {
  auto* source = dynamic_cast<TrpReport*>(Source);
  // An empty parameter list stays with the source: it is no child while the children move.
  TrpParameterList* emptyList =
      source != nullptr && source->parameters_ != nullptr && source->parameters_->Count() == 0 ? source->parameters_
                                                                                              : nullptr;
  if (emptyList != nullptr) emptyList->SetParent(nullptr);
  // This report's list is kept out of the transfer too; a list coming from the source replaces it.
  TrpParameterList* ownList = source != nullptr ? parameters_ : nullptr;
  // Taken out before the base moves the children. What follows depends on whether a list arrives
  // from the source: AddChild then fills parameters_.
  if (ownList != nullptr) ownList->SetParent(nullptr);
  TrpBandedReport::Transfer(Source);
  // The source gets its empty list back, so that a transfer does not strip it of one it already
  // had.
  if (emptyList != nullptr) emptyList->SetParent(source);
  if (ownList != nullptr) {
    // Nothing arrived, so the old list returns; otherwise the new one stands and the old one is
    // freed. The report thus ends with one list at most.
    if (parameters_ == nullptr) ownList->SetParent(this);
    else FreeObject(ownList);
  }
  if (source == nullptr) return;
  TransferAutoSearchFields(source);
  // Saved page states belong to the old layout and cannot be restored into the new one.
  pageCache_->Reset();
  cachePages_ = source->cachePages_;
  SetShowAutoSearchDialog(source->ShowAutoSearchDialog());
  OnSubReportTemplateLoaded = source->OnSubReportTemplateLoaded;
  dataSourceName_ = source->dataSourceName_;
  outlineSettings_->Assign(source->outlineSettings_.get());
  // A list that came from the source may still belong to the source's owner, and would be
  // destroyed along with it.
  if (parameters_ != nullptr && parameters_->Owner() != Owner()) parameters_->ChangeOwner(Owner());
}

void TrpReport::StartOfReport() {
  std::vector<TrpDataPipeline*> pipelines;
  GetDataPipelines(pipelines);
  // Each pipeline gets the full list, so all of them have to be collected before the first is
  // prepared.
  for (TrpDataPipeline* pipeline : pipelines) pipeline->InitTraversal(pipelines);
  TrpBandedReport::StartOfReport();
  // After the base has started, an open main pipeline goes back to its first record; a closed or
  // missing one is left alone.
  if (TrpDataPipeline* pipeline = DataPipeline(); pipeline != nullptr && pipeline->Active()) {
    pipeline->ExcludeTraversalState(0xFF);
    pipeline->First();
  }
}

void TrpReport::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpBandedReport::EventNotify(Sender, EventID, Params);
  // The test on Sender keeps the report from answering an event that it sent itself, which would
  // go round in a circle.
  if (EventID == kEventGetAutoSearchValues && Sender != this) DoOnGetAutoSearchValues();
  else if (EventID == kEventBeforeAutoSearchDialogCreate && Sender != this) DoBeforeAutoSearchDialogCreate();
  else if (Sender == Engine() && EventID == kEventBeforeOpenDataPipelines) DoBeforeOpenDataPipelines();
  else if (Sender == Engine() && EventID == kEventAfterOpenDataPipelines) DoAfterOpenDataPipelines();
}

void TrpReport::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpBandedReport::Notify(Sender, Operation);
  if (Operation != kNotifyRemove) return;
  // Drops the pointer to a criterion that is going away. The destructor's loop, which frees the
  // last entry until none is left, counts on freed criteria leaving the list.
  if (auto* field = dynamic_cast<TrpAutoSearchField*>(Sender)) std::erase(autoSearchFields_, field);
  if (Sender == parameters_) parameters_ = nullptr;
}

void TrpReport::ChangeOwner(TComponent* NewOwner) {
  if (NewOwner == Owner()) return;
  TrpBandedReport::ChangeOwner(NewOwner);
  // The list belongs to the report's owner, not to the report, so it has to move along.
  if (parameters_ != nullptr) parameters_->ChangeOwner(NewOwner);
}

std::string TrpReport::GetDescription() const {
  const std::string name =
      DataPipeline() != nullptr ? DataPipeline()->GetUserName() : LoadMessageText(kReportMessageNoPipeline);
  return LoadMessageText(kReportMessageDescription) + ": " + name;
}

std::string TrpReport::GetStatus() const { return Publisher() != nullptr ? Publisher()->GetStatus() : std::string(); }

void TrpReport::SetStatus(const std::string& Value) {
  if (Publisher() != nullptr) Publisher()->SetStatus(Value);
}

// --- auto-search criteria --------------------------------------------------------------------------

TrpAutoSearchField* TrpReport::GetAutoSearchField(Integer Index) const {
  // A bad index throws std::out_of_range; a negative one turns into a huge unsigned number and
  // fails the same way.
  return autoSearchFields_.at(static_cast<std::size_t>(Index));
}

// Makes a named criterion that is not yet in the report. The callers fill in the field's origin
// and then set the parent, which brings it into the list through AddChild.
TrpAutoSearchField* TrpReport::NewAutoSearchField(TrpSearchOperatorType Operator, const std::string& Expression,
                                                  bool Mandatory) {
  // Owned like the parameter list, by the report's owner, so that its name is unique there.
  auto* field = new TrpAutoSearchField(Owner() != nullptr ? Owner() : this);
  field->SetName(GetUniqueName(field));
  field->SetSearchOperator(Operator);
  field->SetSearchExpression(Expression);
  field->SetMandatory(Mandatory);
  return field;
}

TrpAutoSearchField* TrpReport::CreateAutoSearchCriteria(const std::string& DataPipelineName,
                                                        const std::string& FieldName, TrpSearchOperatorType Operator,
                                                        const std::string& Expression, bool Mandatory) {
  TrpAutoSearchField* field = NewAutoSearchField(Operator, Expression, Mandatory);
  field->SetDataPipelineName(DataPipelineName);
  field->SetFieldName(FieldName);
  field->SetParent(this);
  // Sent after the parent is set, so listeners find the criterion complete and already in the
  // report.
  if (HasEventNotify(kEventAutoSearchCriteriaCreated)) {
    TscParamList params;
    params.SetObjectPointer(params.AddParam("aAutoSearchField", sdtObject, TrpAutoSearchField::StaticClass()), field);
    SendEventNotify(this, kEventAutoSearchCriteriaCreated, &params);
  }
  return field;
}

// Describes the field by table, alias and data type instead of by pipeline, and sends no event for
// the new criterion.
TrpAutoSearchField* TrpReport::CreateAutoSearchField(const std::string& TableName, const std::string& FieldName,
                                                     const std::string& FieldAlias, TrpDataType DataType,
                                                     TrpSearchOperatorType Operator, const std::string& Expression,
                                                     bool Mandatory) {
  TrpAutoSearchField* field = NewAutoSearchField(Operator, Expression, Mandatory);
  field->SetTableName(TableName);
  field->SetFieldName(FieldName);
  field->SetFieldAlias(FieldAlias);
  field->SetDataType(DataType);
  field->SetParent(this);
  return field;
}

TrpAutoSearchField* TrpReport::AutoSearchCriteriaByName(const std::string& DataPipelineName,
                                                        const std::string& FieldName) const {
  // Both names are compared without regard to case, and of two criteria on the same field the
  // earlier one is found.
  for (TrpAutoSearchField* field : autoSearchFields_)
    if (SameText(field->DataPipelineName(), DataPipelineName) && SameText(field->FieldName(), FieldName)) return field;
  return nullptr;
}

std::string TrpReport::GetAutoSearchDescription() const {
  std::string text;
  for (std::size_t i = 0; i < autoSearchFields_.size(); ++i) {
    // The mark has to be set before the description is asked for, and anew on each call, as
    // criteria may have moved since.
    autoSearchFields_[i]->SetIsFirst(i == 0);
    if (i > 0) text += " ";
    text += autoSearchFields_[i]->GetDescription();
  }
  return text;
}

void TrpReport::GetAutoSearchDescriptionLines(TStrings* Lines) const {
  Lines->Clear();
  for (TrpAutoSearchField* field : autoSearchFields_) {
    // Stays true until a line has been added, so a skipped criterion does not use up the first
    // place: with expressions "", "A" and "B", the second criterion is marked first.
    field->SetIsFirst(Lines->Count() == 0);
    if (!field->SearchExpression().empty()) Lines->Add(field->GetDescription());
  }
}

void TrpReport::AddAutoSearchField(TrpAutoSearchField* Field, Integer Index) {
  // Adding the same criterion twice changes nothing, neither its place nor the print state.
  if (std::find(autoSearchFields_.begin(), autoSearchFields_.end(), Field) != autoSearchFields_.end()) return;
  AddNotify(Field);
  const std::size_t at = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(Index, 0)), 0, autoSearchFields_.size());
  // A negative index appends and one past the end is cut to the end: with three criteria, -1 and 7
  // both give position 3, while 1 gives 1.
  autoSearchFields_.insert(autoSearchFields_.begin() + static_cast<std::ptrdiff_t>(Index < 0 ? autoSearchFields_.size() : at), Field);
  ResetPrintState();
}

TrpCustomReport* TrpReport::GetMainReport() const {
  if (ParentReport() != nullptr) return ParentReport()->GetMainReport();
  return const_cast<TrpReport*>(this);
}

void TrpReport::ResetFromPage(Integer PageNo) {
  // For page 5 the cache is cut at 4 and the engine's page count is set to 5.
  pageCache_->Truncate(PageNo - 1);
  Engine()->SetPageCount(PageNo);
}

void TrpReport::SetOutlineSettings(TrpOutlineReportSettings* Value) {
  if (Value != nullptr) outlineSettings_->Assign(Value);
}

const std::vector<TrpRelative*>& TrpReport::GetChildParticipants() {
  // The vector is a member that is refilled on each call, so an answer held from an earlier call
  // changes with the next one.
  participants_.clear();
  GetOutlineChildren(participants_);
  return participants_;
}

void TrpReport::ForEachReport(Integer Action) {
  std::vector<TrpComponent*> subReports;
  GetAllSubReports(subReports);
  // Action 0 resets the engines of this report and its sub-reports, 1 expands the sub-reports and
  // 2 collapses them; another number does nothing.
  if (Action == 0) Engine()->Reset();
  for (TrpComponent* subReport : subReports) {
    auto* role = dynamic_cast<IrpSubReportComponent*>(subReport);
    if (Action == 0) dynamic_cast<TrpCustomReport*>(role->ChildReport())->Engine()->Reset();
    else if (Action == 1 || Action == 2) role->SetExpandAll(Action == 1);
  }
}

bool TrpReport::StreamsExtraObject(TComponent* Object) const {
  // In the designer every object is written; elsewhere those that declare themselves design-time
  // only are left out.
  if (HasState(kStateDesign)) return true;
  const auto* role = dynamic_cast<const IrpDesignTimeExtraObject*>(Object);
  return role == nullptr || !role->StreamedOnlyAtDesignTime();
}

TrpParameterList* TrpReport::Parameters() {
  if (parameters_ == nullptr) {
    auto* list = new TrpParameterList(Owner());
    // This is what sets parameters_: the new parent passes the list to AddChild, which stores the
    // pointer.
    list->SetParent(this);
    list->SetName(GetUniqueName(list));
  }
  return parameters_;
}

void TrpReport::FreeParameters() { FreeObject(parameters_); }

void TrpReport::AddChild(TrpRelative* Child) {
  if (auto* field = dynamic_cast<TrpAutoSearchField*>(Child)) {
    // Criteria stop here and do not reach the base's children; -1 puts them at the end.
    AddAutoSearchField(field, -1);
    return;
  }
  if (auto* list = dynamic_cast<TrpParameterList*>(Child)) {
    // A second list pushes out the first, which is freed, while adding the same list again keeps
    // it. Unlike the criteria, the list also goes on to the base.
    if (parameters_ != nullptr && parameters_ != list) FreeObject(parameters_);
    parameters_ = list;
  }
  TrpBandedReport::AddChild(Child);
}

void TrpReport::InsertChild(Integer Index, TrpRelative* Child) {
  if (auto* field = dynamic_cast<TrpAutoSearchField*>(Child)) {
    AddAutoSearchField(field, Index);
    return;
  }
  TrpBandedReport::InsertChild(Index, Child);
}

Integer TrpReport::IndexOfChild(TrpRelative* Child) const {
  // A criterion's index counts among the criteria alone, so it can equal the index of a band or of
  // the parameter list, which answers 0.
  if (auto it = std::find(autoSearchFields_.begin(), autoSearchFields_.end(), Child); it != autoSearchFields_.end())
    return static_cast<Integer>(it - autoSearchFields_.begin());
  if (Child != nullptr && Child == parameters_) return 0;
  return TrpBandedReport::IndexOfChild(Child);
}

void TrpReport::RemoveChild(TrpRelative* Child) {
  if (auto it = std::find(autoSearchFields_.begin(), autoSearchFields_.end(), Child); it != autoSearchFields_.end()) {
    // Ends the watch that AddAutoSearchField began; removal, like adding, makes the printed state
    // out of date.
    RemoveNotify(Child);
    autoSearchFields_.erase(it);
    ResetPrintState();
    return;
  }
  if (Child == parameters_) parameters_ = nullptr;
  TrpBandedReport::RemoveChild(Child);
}

void TrpReport::GetChildren(TGetChildProc Proc, TComponent* Root) {
  TrpBandedReport::GetChildren(Proc, Root);
  if (parameters_ != nullptr) Proc(parameters_);
  // Walks a copy, because Proc may remove or move criteria while the loop runs.
  for (TrpAutoSearchField* field : std::vector<TrpAutoSearchField*>(autoSearchFields_)) Proc(field);
}

// The criteria are content like the children: the ones read from a template move here with the
// bands, and this report's own go (a template loaded replaces them, a failed load brings them back).
void TrpReport::TransferAutoSearchFields(TrpReport* Source) {
  // Freeing a criterion takes it out of autoSearchFields_, so the loop needs a copy; the next one
  // does too, since a new parent takes the criterion from the source's list.
  for (TrpAutoSearchField* field : std::vector<TrpAutoSearchField*>(autoSearchFields_)) FreeObject(field);
  for (TrpAutoSearchField* field : std::vector<TrpAutoSearchField*>(Source->autoSearchFields_)) {
    field->SetParent(this);
    // Only criteria that belonged to the source's owner change hands; one owned by something else
    // stays there.
    if (field->Owner() == Source->Owner()) field->ChangeOwner(Owner());
  }
}

TClass TrpReport::GetNodeCreatorClass() { return OutlineReportNodeCreatorClass(); }
TrpOutlineSettings* TrpReport::GetOutlineSettings() { return outlineSettings_.get(); }

TrpCustomReport* TrpChildReport::GetMainReport() const {
  const UInt64 version = ReportLinksVersion();
  // The answer, null included, is kept with the links version it was found under. Code that
  // changes the chain of parents therefore has to call ReportLinksChanged, as SetParent does, or a
  // stale report is returned.
  if (mainReportVersion_ == version) return mainReport_;
  mainReport_ = FindMainReport();
  mainReportVersion_ = version;
  return mainReport_;
}

TrpCustomReport* TrpChildReport::FindMainReport() const {
  // Climbs from the sub-report component to its band, to that band's report, and on through that
  // report's own search. A gap on the way gives null, so callers have to test for it.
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
  // Each level adds its count in eight places and a bar, the innermost first: a count of 3 becomes
  // seven spaces, a 3 and a bar, followed by the keys of the reports around it.
  Key += Format("%8d", {role->Count()}) + "|";
  if (TrpBand* band = subReport->Band(); band != nullptr && band->Report() != nullptr) band->Report()->GetReportKey(Key);
}

void TrpChildReport::ResetPrintState() {
  // The print state that counts is the main report's, so the base is not called; a child without a
  // main report does nothing.
  if (TrpCustomReport* main = GetMainReport(); main != nullptr && main != this) main->ResetPrintState();
}

std::string TrpChildReport::GetUniqueUserName(TComponent* Component) {
  TrpCustomReport* main = GetMainReport();
  // Sub-reports need names that are unique in the whole main report; other components only within
  // this child.
  if (main != nullptr && main != this && dynamic_cast<IrpSubReportComponent*>(Component) != nullptr)
    return main->GetUniqueUserName(Component);
  return TrpBandedReport::GetUniqueUserName(Component);
}

void TrpChildReport::Transfer(TObject* Source) {
  // While this is set SetParent does nothing, so the transfer cannot pull the child out of its
  // sub-report.
  transferring_ = true;
  const ScopeExit done([this] { transferring_ = false; });
  TrpBandedReport::Transfer(Source);
  // With this off, SetModified passes later changes on to the parent report.
  SetSaveAsTemplate(false);
  if (dynamic_cast<TrpChildReport*>(Source) != nullptr) ReleaseParentPrinterSetup();
}

void TrpChildReport::Cancel() {
  TrpBandedReport::Cancel();
  Engine()->SetStopFlag(true);
  // Climbs through nested child reports but stops below a TrpReport, whose own Cancel calls down
  // to its active child; going up to it could set the two calling each other.
  if (ParentReport() != nullptr && dynamic_cast<TrpReport*>(ParentReport()) == nullptr) ParentReport()->Cancel();
}

void TrpChildReport::SetModified(bool Value) {
  TrpBandedReport::SetModified(Value);
  // A child saved as its own template keeps its changes to itself; otherwise they are changes of
  // the report that stores it.
  if (!SaveAsTemplate() && ParentReport() != nullptr) ParentReport()->SetModified(Value);
}

std::string TrpChildReport::GetDescription() const {
  const auto* role = dynamic_cast<const IrpSubReportComponent*>(Parent());
  return role != nullptr ? role->SubReportCaption() : std::string();
}

std::string TrpChildReport::GetStatus() const {
  const auto* main = dynamic_cast<const TrpReport*>(GetMainReport());
  return main != nullptr ? main->GetStatus() : std::string();
}

void TrpChildReport::SetStatus(const std::string& Value) {
  if (auto* main = dynamic_cast<TrpReport*>(GetMainReport())) main->SetStatus(Value);
}

void TrpChildReport::SetParent(TrpRelative* Value) {
  // Remembered because the old sub-report has to be released after the base has switched parents.
  TrpRelative* previous = Parent();
  if (Value == previous || transferring_) return;
  // A sub-report keeps one child report: read, a second would push the first out of it.  It stays
  // out, and ReadState refuses it by the name the reader gives it after this.
  if (const auto* role = dynamic_cast<IrpSubReportComponent*>(Value);
      role != nullptr && ComponentState().Contains(csLoading) && role->ChildReport() != nullptr) {
    // Noted for ReadState, which runs the refusal before it reads the state.
    crowdedSubReport_ = Value;
    return;
  }
  TrpBandedReport::SetParent(Value);
  ReportLinksChanged();
  // Both ends of the link are kept in step: the old sub-report lets go of the child, then the new
  // one takes it. The tests on ChildReport skip a side that is already right, so the two setters
  // do not call each other without end.
  if (auto* old = dynamic_cast<IrpSubReportComponent*>(previous); old != nullptr && old->ChildReport() == this)
    old->SetReport(nullptr);
  if (auto* role = dynamic_cast<IrpSubReportComponent*>(Value); role != nullptr && role->ChildReport() != this)
    role->SetReport(this);
}

void TrpChildReport::ReadState(TReader* Reader) {
  if (crowdedSubReport_ != nullptr)
    RefuseSecond(this, crowdedSubReport_, dynamic_cast<IrpSubReportComponent*>(crowdedSubReport_)->ChildReport());
  TrpBandedReport::ReadState(Reader);
}

void TrpChildReport::PageDefChanged() {
  TrpBandedReport::PageDefChanged();
  ReleaseParentPrinterSetup();
}

void TrpChildReport::PrinterSetupChanged() {
  TrpBandedReport::PrinterSetupChanged();
  ReleaseParentPrinterSetup();
}

void TrpChildReport::ReleaseParentPrinterSetup() {
  auto* role = dynamic_cast<IrpSubReportComponent*>(Parent());
  if (role == nullptr || !role->ParentPrinterSetup()) return;
  const TrpBand* band = dynamic_cast<TrpComponent*>(Parent())->Band();
  if (band == nullptr || band->Report() == nullptr) return;
  // Once the child's setup differs from that of the report around it, the sub-report stops
  // following the parent's; while they are equal the setting stays on.
  if (!PrinterSetup()->IsEqual(band->Report()->PrinterSetup())) role->SetParentPrinterSetup(false);
}

void TrpChildReport::AddEngineState(Word Flags) {
  TrpBandedReport::AddEngineState(Flags);
  // The flags go up level by level, so the engines of all the reports around the child show them;
  // RemoveEngineState takes them off the same way.
  if (ParentReport() != nullptr) ParentReport()->AddEngineState(Flags);
}

void TrpChildReport::RemoveEngineState(Word Flags) {
  TrpBandedReport::RemoveEngineState(Flags);
  if (ParentReport() != nullptr) ParentReport()->RemoveEngineState(Flags);
}

namespace {

void InitializeReports() {
  RegisterClasses({TrpChildReport::StaticClass(), TrpReport::StaticClass(), TrpReportTemplate::StaticClass()});
  // The base report's description is registered before that of the report, and FinalizeReports
  // takes them out in the opposite order.
  RegisterRTTIClass(&TscTrpBandedReportRTTI::Class());
  RegisterRTTIClass(&TscTrpReportRTTI::Class());
}
void FinalizeReports() {
  UnregisterRTTIClass(&TscTrpReportRTTI::Class());
  UnregisterRTTIClass(&TscTrpBandedReportRTTI::Class());
  UnRegisterClasses({TrpChildReport::StaticClass(), TrpReport::StaticClass(), TrpReportTemplate::StaticClass()});
}

}  // namespace

const Unit rpReportUnit = {"rpReport", InitializeReports, FinalizeReports};
