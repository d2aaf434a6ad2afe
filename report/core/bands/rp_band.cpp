/*
 * Holds the printable objects of one section of a report and passes the report's calls on to them.
 * The list objects_ gives the stacking order, with the last object in front; saves_ and variables_
 * list some of the same objects in orders of their own. Lengths are kept in thousandths of a
 * millimetre and converted to the current units on access. Most setters finish by signalling a
 * change and resetting the report's print state, but hold back while a stream is read. After
 * reading, ReadState restores the two side orders, and ConvertVersion brings the values of older
 * templates up to date.
 */
#include "report/core/bands/rp_band.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/components/interface.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "platform/ui/forms/timer.h"
#include "report/core/objects/rp_link_version.h"
#include "report/core/bands/rp_band_object_names.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/bands/rp_component.h"
#include "report/core/bands/rp_group_band_role.h"
#include "report/core/objects/rp_placement.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/bands/rp_stretchable.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_report_routines.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/types/rp_reader_utils.h"
#include "report/core/types/rp_units.h"

PR_PUBLISH(TrpBand) {
  p.Property("AfterGenerate", &TrpBand::AfterGenerate);
  p.Property("AfterPrint", &TrpBand::AfterPrint);
  p.Property("BeforeGenerate", &TrpBand::BeforeGenerate);
  p.Property("BeforePrint", &TrpBand::BeforePrint);
  // The height is streamed as "mmHeight" by DefineProperties, so this property is never written,
  // yet it can still be read from a stream that holds it.
  p.Property("Height", &TrpBand::Height, &TrpBand::SetHeight).Stored(false);
  // Templates keep a band that grows with its stretching objects.
  p.Property("PrintHeight", &TrpBand::PrintHeight, &TrpBand::SetPrintHeight).Default(phStatic);
  p.Property("Save", &TrpBand::Save, &TrpBand::SetSave).Default(false);
  p.Property("Visible", &TrpBand::Visible, &TrpBand::SetVisible).Default(true);
}

namespace {

constexpr Integer kBandVertical = 1;

Integer IndexIn(const std::vector<TrpComponent*>& list, const TrpComponent* component) {
  const auto it = std::find(list.begin(), list.end(), component);
  return it == list.end() ? -1 : static_cast<Integer>(it - list.begin());
}

// An index outside the list appends: in a list of 3, both -1 and 5 insert at position 3.
void InsertIn(std::vector<TrpComponent*>& list, Integer index, TrpComponent* component) {
  if (index < 0 || index > static_cast<Integer>(list.size())) index = static_cast<Integer>(list.size());
  list.insert(list.begin() + index, component);
}

// Copies a published property of one object to a published property of another, through the
// property tables; nothing when either lacks it or their kinds differ.
void CopyPublishedProperty(TObject* from, const char* fromName, TObject* to, const char* toName) {
  const TPropInfo* source = GetPropInfo(from, fromName);
  const TPropInfo* target = GetPropInfo(to, toName);
  if (source == nullptr || target == nullptr || !target->Writable || source->Kind() != target->Kind()) return;
  switch (source->Kind()) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet:
    case tkInt64: SetOrdProp(to, target, GetOrdProp(from, source)); break;
    case tkFloat: SetFloatProp(to, target, GetFloatProp(from, source)); break;
    case tkString:
    case tkLString: SetStrProp(to, target, GetStrProp(from, source)); break;
    case tkWString: SetWideStrProp(to, target, GetWideStrProp(from, source)); break;
    case tkClass: SetObjectProp(to, target, GetObjectProp(from, source)); break;
    case tkMethod:
      // A handler is carried over only when both events take the same parameters; otherwise it
      // would be called with arguments it does not expect.
      if (*source->PropType->Signature == *target->PropType->Signature)
        SetMethodProp(to, target, GetMethodProp(from, source));
      break;
    default: break;
  }
}

}  // namespace

TrpBand::TrpBand(TComponent* AOwner) : TrpCacheable(AOwner) {}

// This work waits until the object is fully built, since a call made in the constructor cannot
// reach the override of a derived class.
void TrpBand::AfterConstruction() {
  TrpCacheable::AfterConstruction();
  printMode_ = GetDefaultPrintMode();
  RememberBounds();
}

// The objects are freed while report_ is still set, so that RemoveObject can take each out of the
// report's ObjectNames. The loop ends only because every freed object removes itself from
// objects_.
TrpBand::~TrpBand() {
  Destroying();
  DesignNotify(1140, 0, this);
  // Each object leaves the lists as it goes (TrpComponent::SetBand(nil)).
  while (!objects_.empty()) FreeObject(objects_.back());
  // A freed band never stays in its report's list.
  SetReport(nullptr);
}

bool TrpBand::IsReading() const { return ComponentState().Contains(csReading); }

bool TrpBand::IsReadingOrLoading() const { return IsReading() || ComponentState().Contains(csLoading); }

// A band without a report has a printable width of 0, so SetReport calls this again once the
// report is known.
void TrpBand::RememberBounds() { prevRect_ = TrpBounds{0, 0, GetPrintableWidth(), mmHeight_}; }

// --- events ------------------------------------------------------------------------------------

void TrpBand::DoAfterGenerate() {
  // Here and in the three routines below the assigned handler runs first, then the listeners are
  // told, so they see the band as the handler left it.
  AfterGenerate(this);
  SendEventNotify(this, kEventBandAfterGenerate, nullptr);
}

void TrpBand::DoAfterPrint() {
  AfterPrint(this);
  SendEventNotify(this, kEventBandAfterPrint, nullptr);
}

void TrpBand::DoBeforeGenerate() {
  BeforeGenerate(this);
  SendEventNotify(this, kEventBandBeforeGenerate, nullptr);
}

void TrpBand::DoBeforePrint() {
  BeforePrint(this);
  SendEventNotify(this, kEventBandBeforePrint, nullptr);
}

// --- report ------------------------------------------------------------------------------------

void TrpBand::SetReport(TrpCustomReport* Value) {
  // The old report lets go of the band while report_ still points to it; only then does the link
  // change.
  if (report_ != nullptr) report_->RemoveBand(this);
  report_ = Value;
  ReportLinksChanged();
  if (Value == nullptr) return;
  SetCaption(GetDefaultCaption());
  SetUnits(Value->Units());
  Value->AddBand(this);
  // The band takes over the passed-down state of its new report, and IncludeState or ExcludeState
  // carries it on to the band's objects.
  if (Value->HasState(kStatePassedDown)) IncludeState(kStatePassedDown);
  else ExcludeState(kStatePassedDown);
  // Anchors apply against the size the band has in its report, not against no size at all.
  RememberBounds();
}

TComponent* TrpBand::GetParentComponent() const { return report_; }

void TrpBand::SetParentComponent(TComponent* Value) {
  // A parent that is not a report, nil included, is ignored and leaves the present report in
  // place.
  if (auto* report = dynamic_cast<TrpCustomReport*>(Value)) SetReport(report);
}

Integer TrpBand::Index() const { return report_ != nullptr ? report_->IndexOfBand(this) : -1; }

Integer TrpBand::GetPrintableWidth() const {
  if (report_ == nullptr) return 0;
  // A band that prints in columns is as wide as one column, but only when the report has more than
  // one; otherwise it spans the printable width of the page.
  if (PrintsInColumns() && report_->Columns() > 1) return report_->mmColumnWidth();
  return report_->PrinterSetup()->PageDef()->GetPrintableWidth();
}

TObject* TrpBand::GetPrinter() const { return report_ != nullptr ? report_->GetPrinter() : GetGlobalPrinter(); }

Integer TrpBand::GetLanguageIndex() const { return report_ != nullptr ? report_->LanguageIndex() : 0; }

bool TrpBand::IsPrinting() const {
  // The printing flag is asked of the main report, which need not be the report the band stands
  // in.
  const TrpCustomReport* main = report_ != nullptr ? report_->GetMainReport() : nullptr;
  return main != nullptr && main->Printing();
}

void TrpBand::ResetReport() {
  if (report_ != nullptr) report_->ResetPrintState();
}

bool TrpBand::GeneratingNewPage() const {
  const TrpCustomReport* main = report_ != nullptr ? report_->GetMainReport() : nullptr;
  // With no main report the answer is true, and the engine is not consulted.
  return main == nullptr || main->Engine()->IsGeneratingNewPage();
}

TrpDataPipeline* TrpBand::GetDataPipeline() const { return report_ != nullptr ? report_->DataPipeline() : nullptr; }

void TrpBand::GetSubReports(std::vector<TrpComponent*>& List) const {
  // List is added to, not cleared, so a caller can gather the subreports of several bands in one
  // list.
  for (TrpComponent* object : objects_)
    if (dynamic_cast<IrpSubReportComponent*>(object) != nullptr) List.push_back(object);
}

// --- objects -----------------------------------------------------------------------------------

Integer TrpBand::IndexOfObject(const TrpComponent* Component) const { return IndexIn(objects_, Component); }

// Index is written only when the name is found; on false it keeps the caller's value.
bool TrpBand::FindObjectByName(const std::string& Name, Integer& Index) const {
  const auto it = std::find_if(objects_.begin(), objects_.end(), [&](TrpComponent* c) { return c->Name() == Name; });
  if (it == objects_.end()) return false;
  Index = static_cast<Integer>(it - objects_.begin());
  return true;
}

// Lists the component, gives it the band's owner and enters it in the side lists its kind calls
// for. While a stream is being read the work ends there, and the automatic print height, user name
// and notifications are left out.
void TrpBand::AddObject(TrpComponent* Component) {
  if (Component == nullptr) return;
  objects_.push_back(Component);
  if (Component->Owner() != Owner()) Component->ChangeOwner(Owner());
  if (report_ != nullptr) report_->ObjectNames()->ObjectJoined(Component);
  // A text whose Save is not yet set when it joins is missed here; RestoreSaveOrder adds it after
  // reading.
  if (const auto* text = Supports<IrpTextComponent>(Component); text != nullptr && text->Save()) saves_.push_back(Component);
  if (Supports<IrpVariableComponent>(Component) != nullptr) variables_.push_back(Component);
  if (IsReadingOrLoading()) return;
  // A static band could not grow with a stretching object, so such an object turns it dynamic. A
  // print height that is already something other than static is kept.
  if (const auto* stretchable = dynamic_cast<TrpStretchable*>(Component);
      stretchable != nullptr && stretchable->Stretch() && printHeight_ == phStatic)
    SetPrintHeight(phDynamic);
  // A name is generated only for a component that has none and only within a report, where it has
  // to be unique.
  if (Component->GetUserName().empty() && report_ != nullptr)
    Component->SetUserName(report_->GetUniqueUserName(Component));
  ResetReport();
  SendEventNotify(Component, kEventObjectAdded, nullptr);
  DesignNotify(1151, 0, Component);
}

// The base() of a reverse iterator points one element past the match, hence the std::next before
// it. With the match at index 2 of 3, last.base() is the end of the list, while
// std::next(last).base() is index 2.
void TrpBand::RemoveObject(TrpComponent* Component) {
  if (Component == nullptr) return;
  // By identity in every list: a component being freed can no longer say what it was.  From the
  // end: a band frees its objects last first.
  if (const auto last = std::find(objects_.rbegin(), objects_.rend(), Component); last != objects_.rend())
    objects_.erase(std::next(last).base());
  if (report_ != nullptr) report_->ObjectNames()->ObjectLeft(Component);
  std::erase(saves_, Component);
  std::erase(variables_, Component);
  ResetReport();
  SendEventNotify(Component, kEventObjectRemoved, nullptr);
  DesignNotify(1152, 0, Component);
}

// ToIndex is the position after the move. Moving index 0 to 2 in A, B, C, D first leaves B, C, D
// and then gives B, C, A, D.
void TrpBand::MoveObject(Integer FromIndex, Integer ToIndex) {
  // A FromIndex out of range raises an exception here, before anything is changed. Past this line
  // the list has at least one object, so the limits of the clamp are valid.
  TrpComponent* moved = objects_.at(static_cast<std::size_t>(FromIndex));
  ToIndex = std::clamp(ToIndex, 0, ObjectCount() - 1);
  objects_.erase(objects_.begin() + FromIndex);
  objects_.insert(objects_.begin() + ToIndex, moved);
  if (!HasState(kStateDesign) || IsPrinting()) return;
  // Every object from the lowest changed position to the end is announced as brought to front, in
  // list order, so that a listener repeating these steps arrives at the same stacking. Moving 3 to
  // 1 among five objects announces 1, 2, 3 and 4.
  for (Integer i = std::min(FromIndex, ToIndex); i < ObjectCount(); ++i)
    objects_[static_cast<std::size_t>(i)]->SendEventNotify(objects_[static_cast<std::size_t>(i)], kEventBroughtToFront, nullptr);
  DesignNotify(1153, 0, objects_[static_cast<std::size_t>(ToIndex)]);
}

void TrpBand::BringObjectToFront(TrpComponent* Component) {
  // Nil is never in the list, so this test also keeps it from being used below.
  if (IndexOfObject(Component) < 0) return;
  std::erase(objects_, Component);
  objects_.push_back(Component);
  Component->SendEventNotify(Component, kEventBroughtToFront, nullptr);
  DesignNotify(1153, 0, Component);
  ResetReport();
}

void TrpBand::SendObjectToBack(TrpComponent* Component) {
  if (IndexOfObject(Component) < 0) return;
  std::erase(objects_, Component);
  // The start of the list is the back of the stack.
  objects_.insert(objects_.begin(), Component);
  Component->SendEventNotify(Component, kEventSentToBack, nullptr);
  DesignNotify(1153, 0, Component);
  ResetReport();
}

// Adding to either side list does not look for the component first, so the caller must see to it
// that it is listed once. Removal takes out every entry of the component, and a component that is
// not listed is no error.
Integer TrpBand::IndexOfSave(const TrpComponent* Component) const { return IndexIn(saves_, Component); }
void TrpBand::AddSave(TrpComponent* Component) { saves_.push_back(Component); }
void TrpBand::InsertSave(Integer Index, TrpComponent* Component) { InsertIn(saves_, Index, Component); }
void TrpBand::RemoveSave(TrpComponent* Component) { std::erase(saves_, Component); }
Integer TrpBand::IndexOfVariable(const TrpComponent* Component) const { return IndexIn(variables_, Component); }
void TrpBand::AddVariable(TrpComponent* Component) { variables_.push_back(Component); }
void TrpBand::InsertVariable(Integer Index, TrpComponent* Component) { InsertIn(variables_, Index, Component); }
void TrpBand::RemoveVariable(TrpComponent* Component) { std::erase(variables_, Component); }

// --- passed to every object --------------------------------------------------------------------

void TrpBand::ResetLookAhead() {
  // This loop and the similar ones below walk objects_ itself, so the called method must not add
  // objects to the band or remove them. ChangeOwner and ConvertVersion walk a copy instead.
  for (TrpComponent* object : objects_) object->ResetLookAhead();
}

void TrpBand::ReplaceDataPipeline(TrpDataPipeline* NewPipeline, const std::string& OldUserName) {
  for (TrpComponent* object : objects_) object->ReplaceDataPipeline(NewPipeline, OldUserName);
}

void TrpBand::InitObjects() {
  for (TrpComponent* object : objects_) object->Init();
}

void TrpBand::LanguageChanged() {
  // The default caption depends on the language, so it is fetched anew and replaces the present
  // one.
  SetCaption(GetDefaultCaption());
  for (TrpComponent* object : objects_) object->LanguageChanged();
}

void TrpBand::StartOfPage() {
  for (TrpComponent* object : objects_) object->StartOfPage();
}

void TrpBand::AlignObjects() {
  SendEventNotify(this, kEventBandAlign, nullptr);
  for (TrpComponent* object : objects_) object->ApplyAnchors();
  // The new bounds are remembered only after every object has applied its anchors; done earlier,
  // the old size would be lost and there would be no change to apply.
  RememberBounds();
}

void TrpBand::ResolvePipelineReferences(TrpDataPipelineList* PipelineList) {
  // A data-aware component that names no pipeline follows the band's (the report's, or the detail
  // band's own), as one placed on the band in the designer does.
  TrpDataPipeline* own = GetDataPipeline();
  for (TrpComponent* object : objects_) {
    object->ResolvePipelineReferences(PipelineList);
    // An object that names a pipeline is left alone even when the name was not resolved, so its
    // reference is not silently turned to another pipeline.
    if (own != nullptr && object->IsDataAware() && object->ParentDataPipeline() && object->DataPipeline() == nullptr &&
        object->DataPipelineName().empty())
      object->SetDataPipeline(own);
  }
}

void TrpBand::StartOfReport() {
  for (TrpComponent* object : objects_) object->StartOfReport();
}

void TrpBand::StartOfPass() {
  for (TrpComponent* object : objects_) object->StartOfPass();
}

void TrpBand::RenameDataField(TrpDataPipeline* Pipeline, const std::string& OldName, const std::string& NewName) {
  for (TrpComponent* object : objects_) object->RenameDataField(Pipeline, OldName, NewName);
}

void TrpBand::SetUnits(TrpUnitType Value) {
  // Only the units in which lengths are given and taken change; the stored thousandths of a
  // millimetre stay as they are.
  units_ = Value;
  for (TrpComponent* object : objects_) object->SetUnits(Value);
}

// --- settings ----------------------------------------------------------------------------------

void TrpBand::SetCaption(const std::string& Value) {
  caption_ = Value;
  if (HasState(kStateDesign)) SendEventNotify(this, kEventBandCaption, nullptr);
}

void TrpBand::SetPrintHeight(TrpPrintHeightType Value) {
  if (Value == printHeight_) return;
  printHeight_ = Value;
  Change();
  ResetReport();
}

// A value being read is only stored: signalling a change or resetting the report waits for edits
// made after reading.
void TrpBand::SetSave(bool Value) {
  save_ = Value;
  if (IsReading()) return;
  Change();
  ResetReport();
}

void TrpBand::SetVisible(bool Value) {
  visible_ = Value;
  if (IsReading()) return;
  Change();
  ResetReport();
}

void TrpBand::SetPrintCount(Integer Value) {
  printCount_ = Value;
  // Any count but 0 forces print mode 3; setting 0 brings back the default mode of the band's
  // class.
  printMode_ = Value != 0 ? 3 : GetDefaultPrintMode();
  if (IsReading()) return;
  Change();
  ResetReport();
}

float TrpBand::Height() const {
  // The printer is looked up only for printer pixels, the one unit here that depends on a device.
  // The other length properties do the same.
  return FromMMThousandths(mmHeight_, units_, kBandVertical, units_ == utPrinterPixels ? GetPrinter() : nullptr);
}

void TrpBand::SetHeight(float Value) {
  if (IsReading()) {
    // As read: old streams held screen pixels here, which ConvertVersion corrects.
    mmHeight_ = TrpHReaderUtils::CheckedInteger(Value);
    return;
  }
  SetHeightMM(ToMMThousandths(Value, units_, kBandVertical, units_ == utPrinterPixels ? GetPrinter() : nullptr));
}

void TrpBand::SetHeightMM(Integer Value) {
  // Listeners may veto the change (event 119, "IsValid"); the band realigns and resets either way.
  bool isValid = true;
  {
    // Listeners receive a copy of the wanted height. Only IsValid is read back, so changing
    // NewHeight has no effect on the height stored.
    Integer newHeight = Value;
    TscParamList params;
    params.SetValuePointer(params.AddParam("NewHeight", sdtInteger), &newHeight);
    params.SetValuePointer(params.AddParam("IsValid", sdtBoolean, nullptr, {}, false, true), &isValid);
    SendEventNotify(this, kEventBandHeightChanging, &params);
  }
  if (isValid) {
    PropertyChanging("Height");
    Integer oldHeight = mmHeight_;
    // A negative height is stored as 0: -500 gives an empty band, not an error.
    mmHeight_ = std::max(Value, 0);
    TscParamList params;
    // By now mmHeight_ holds the new height, so the old one travels with the event.
    params.SetValuePointer(params.AddParam("OldHeight", sdtInteger), &oldHeight);
    SendEventNotify(this, kEventBandHeightChanged, &params);
  }
  AlignObjects();
  ResetReport();
  Change();
}

float TrpBand::BottomOffset() const {
  return FromMMThousandths(mmBottomOffset_, units_, kBandVertical, units_ == utPrinterPixels ? GetPrinter() : nullptr);
}

void TrpBand::SetBottomOffset(float Value) {
  // Unlike the height, the bottom offset and the print position are stored without asking
  // listeners and without realigning the objects.
  mmBottomOffset_ = ToMMThousandths(Value, units_, kBandVertical, units_ == utPrinterPixels ? GetPrinter() : nullptr);
  Change();
  ResetReport();
}

float TrpBand::PrintPosition() const {
  return FromMMThousandths(mmPrintPosition_, units_, kBandVertical, units_ == utPrinterPixels ? GetPrinter() : nullptr);
}

void TrpBand::SetPrintPosition(float Value) {
  mmPrintPosition_ = ToMMThousandths(Value, units_, kBandVertical, units_ == utPrinterPixels ? GetPrinter() : nullptr);
  Change();
  ResetReport();
}

Integer TrpBand::spHeight() const {
  // The fraction is cut off, not rounded: 25.9 pixels are reported as 25.
  return TruncToInteger(FromMMThousandths(mmHeight_, utScreenPixels, kBandVertical, nullptr));
}

void TrpBand::SetspHeight(Integer Value) {
  SetHeightMM(ToMMThousandths(static_cast<float>(Value), utScreenPixels, kBandVertical, nullptr));
}

Integer TrpBand::spWidth() const {
  return TruncToInteger(FromMMThousandths(GetPrintableWidth(), utScreenPixels, 0, nullptr));
}

Integer TrpBand::spTop() {
  // A designer places bands; it answers through event 121.
  if (!HasState(kStateDesign)) return 0;
  // A listener answers by writing through the parameter into this variable; when none does, the
  // top is 0.
  Integer value = 0;
  TscParamList params;
  params.SetValuePointer(params.AddParam("Value", sdtInteger, nullptr, {}, false, true), &value);
  SendEventNotify(this, kEventBandTop, &params);
  return value;
}

void TrpBand::SetspTop(Integer Value) {
  // The band stores no top of its own, so outside the designer the value is dropped.
  if (!HasState(kStateDesign)) return;
  TscParamList params;
  params.SetValuePointer(params.AddParam("Value", sdtInteger), &Value);
  SendEventNotify(this, kEventBandTopChanged, &params);
}

Integer TrpBand::mmTop() {
  if (!HasState(kStateDesign)) return 0;
  // This goes through spTop, so each call sends the event that asks for the position.
  return ToMMThousandths(static_cast<float>(spTop()), utScreenPixels, kBandVertical, nullptr);
}

// --- communicator overrides --------------------------------------------------------------------

void TrpBand::Change() {
  // At design time only: while a report prints, the change signal stops at its bands.
  if (report_ != nullptr && !IsPrinting() && HasState(kStateDesign)) TrpCacheable::Change();
}

void TrpBand::ChangeOwner(TComponent* NewOwner) {
  if (NewOwner == Owner()) return;
  TrpCacheable::ChangeOwner(NewOwner);
  // The copy keeps the walk valid should the list change while an object changes owner.
  for (TrpComponent* object : std::vector<TrpComponent*>(objects_)) object->ChangeOwner(NewOwner);
}

void TrpBand::IncludeState(Word Bits) {
  TrpCacheable::IncludeState(Bits);
  for (TrpComponent* object : objects_) object->IncludeState(Bits);
}

void TrpBand::ExcludeState(Word Bits) {
  // The objects come first here and last in IncludeState, so the band holds the bits for as long
  // as it is passing them to or taking them from its objects.
  for (TrpComponent* object : objects_) object->ExcludeState(Bits);
  TrpCacheable::ExcludeState(Bits);
}

void TrpBand::GetChildren(TGetChildProc Proc, TComponent* /*Root*/) {
  // Objects inside a region are streamed by their region.
  for (TrpComponent* object : objects_)
    if (object->GetParent() == this) Proc(object);
}

void TrpBand::Loaded() {
  // Reading stores the height directly, without realigning. Remembering it now keeps the first
  // later alignment from taking the loaded height for a resize.
  RememberBounds();
  TrpCacheable::Loaded();
}

// --- streaming ---------------------------------------------------------------------------------

void TrpBand::ReadState(TReader* Reader) {
  // A band stands in a report; a group band's place is its group's to judge.
  if (report_ == nullptr && dynamic_cast<IrpGroupBand*>(this) == nullptr && IsReportObject(Reader->Parent()))
    RefuseMisplaced(this, Reader->Parent());
  TrpCacheable::ReadState(Reader);
  // Both orders can be restored only after the inherited reading, when the objects have joined the
  // band and hold the order numbers they were saved with.
  RestoreSaveOrder();
  RestoreVariableOrder();
}

// Sorts the texts by their saved order, using one slot per object. Orders of 2, 0 and 1 for A, B
// and C fill the slots as B, C, A, and positions 0, 1 and 2 are then set in that sequence. When
// two texts claim one order, the later in objects_ takes the slot.
void TrpBand::RestoreSaveOrder() {
  if (objects_.empty()) return;
  std::vector<TrpComponent*> slots(objects_.size(), nullptr);
  for (TrpComponent* object : objects_) {
    const IrpTextComponent* text = Supports<IrpTextComponent>(object);
    if (text == nullptr) continue;
    const Integer order = text->SaveOrder();
    // An order outside the slots is skipped, and with it the step that adds the text to the save
    // list.
    if (order < 0 || order >= ObjectCount()) continue;
    // The save list holds the texts that take part in text export, each once.
    if (text->Save() && IndexOfSave(object) < 0) saves_.push_back(object);
    slots[static_cast<std::size_t>(order)] = object;
  }
  for (std::size_t slot = 0; slot < slots.size(); ++slot)
    if (slots[slot] != nullptr) Supports<IrpTextComponent>(slots[slot])->SetSaveOrderPosition(static_cast<Integer>(slot));
}

// Works as RestoreSaveOrder does, but with one slot per variable: with 3 variables, orders 0 to 2
// count and any other is ignored.
void TrpBand::RestoreVariableOrder() {
  if (variables_.empty()) return;
  std::vector<TrpComponent*> slots(variables_.size(), nullptr);
  for (TrpComponent* object : variables_) {
    // The interface is used without a test, so everything in variables_ must support it. AddObject
    // lists only such components, and callers of AddVariable must do the same.
    const Integer order = Supports<IrpVariableComponent>(object)->CalcOrder();
    if (order >= 0 && order < VariableCount()) slots[static_cast<std::size_t>(order)] = object;
  }
  for (std::size_t slot = 0; slot < slots.size(); ++slot)
    if (slots[slot] != nullptr)
      Supports<IrpVariableComponent>(slots[slot])->SetCalcOrderPosition(static_cast<Integer>(slot));
}

void TrpBand::DefineProperties(TFiler* Filer) {
  TrpCacheable::DefineProperties(Filer);
  const auto* ancestor = dynamic_cast<const TrpBand*>(Filer->Ancestor());
  // When the filer's ancestor is not a band there is no value to compare with, and nil is passed.
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmBottomOffset", mmBottomOffset_, ancestor != nullptr ? &ancestor->mmBottomOffset_ : nullptr);
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmHeight", mmHeight_, ancestor != nullptr ? &ancestor->mmHeight_ : nullptr);
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmPrintPosition", mmPrintPosition_, ancestor != nullptr ? &ancestor->mmPrintPosition_ : nullptr);
  // Read only: what older streams held.
  Filer->DefineProperty("OnPrint", [this](TReader* r) { legacyEventName_ = r->ReadIdent(); }, nullptr, false);
  // The value is read and dropped: it has to be taken from the reader so that reading can go on
  // with the next property.
  Filer->DefineProperty("OnSaveLineEnd", [](TReader* r) { r->ReadIdent(); }, nullptr, false);
  Filer->DefineProperty("OnSaveLineStart", [](TReader* r) { r->ReadIdent(); }, nullptr, false);
  Filer->DefineProperty("Left", [](TReader* r) { r->ReadInteger(); }, nullptr, false);
  Filer->DefineProperty("Top", [](TReader* r) { r->ReadInteger(); }, nullptr, false);
}

// --- older streams -----------------------------------------------------------------------------

void TrpBand::ConvertVersion(Integer Version) {
  // Each step has its own version limit, so a stream of version 1200 goes through all of them, in
  // this order. The name read from "OnPrint" becomes the BeforePrint handler only if the owner has
  // a method of that name with the same parameters.
  if (Version < 1270 && report_ != nullptr && report_->Owner() != nullptr && !legacyEventName_.empty()) {
    // The "OnPrint" of an old stream named a method of the report's owner.
    TComponent* owner = report_->Owner();
    const TMethodEntry* method = FindMethodEntry(owner->ClassType(), legacyEventName_);
    const TPropInfo* beforePrint = GetPropInfo(this, "BeforePrint");
    if (method != nullptr && *method->Signature == *beforePrint->PropType->Signature)
      SetMethodProp(this, beforePrint, method, owner);
  }
  if (Version < 2097 && report_ != nullptr)
    mmHeight_ = ToMMThousandths(static_cast<float>(mmHeight_), utScreenPixels, kBandVertical, nullptr);
  // The objects are converted after the band's own height and before the bottom offset is worked
  // out, which needs both in thousandths of a millimetre.
  for (TrpComponent* object : std::vector<TrpComponent*>(objects_)) object->ConvertVersion(Version);
  if (Version < 3000 && report_ != nullptr && printHeight_ == phDynamic) {
    Integer lowest = 0;
    for (const TrpComponent* object : objects_) lowest = std::max(lowest, object->mmTop() + object->mmHeight());
    // The offset is the space below the lowest object: a height of 20000 with the lowest edge at
    // 18000 gives 2000. With no object reaching below the band's top, the stored offset is kept.
    if (lowest != 0) mmBottomOffset_ = mmHeight_ - lowest;
  }
  if (Version < 3999) {
    // The replacement waits until the whole report is read and converted.
    if (legacyCalcTimer_ == nullptr) {
      // The band owns the timer, so it does not outlive the band that its handler refers to. It is
      // made once, and a later conversion only enables it again.
      legacyCalcTimer_ = new TTimer(this);
      TNotifyEvent handler;
      handler = [this](TObject*) { LegacyCalcTimerFired(); };
      legacyCalcTimer_->SetOnTimer(handler);
    }
    legacyCalcTimer_->SetEnabled(true);
  }
}

void TrpBand::LegacyCalcTimerFired() {
  // The timer stays (disabled) until the band goes: freeing it here would free the handler that
  // is running.
  legacyCalcTimer_->SetEnabled(false);
  ReplaceLegacyCalcs();
}

void TrpBand::ReplaceLegacyCalcs() {
  // The classes are looked up by their registered names. If "TrpCalc" is not registered, nothing
  // is replaced.
  const TClass calcClass = GetClass("TrpCalc");
  if (calcClass == nullptr || report_ == nullptr) return;
  // The calculations are collected first, because the loop below adds to objects_ and removes from
  // it.
  std::vector<TrpComponent*> calcs;
  for (TrpComponent* object : objects_)
    if (object->InheritsFrom(calcClass)) calcs.push_back(object);
  for (TrpComponent* calc : calcs) {
    const TPropInfo* calcTypeProp = GetPropInfo(calc, "CalcType");
    // A calculation without a "CalcType" property is treated as custom.
    const auto calcType = static_cast<TrpCalcType>(calcTypeProp != nullptr ? GetOrdProp(calc, calcTypeProp) : Int64{ctCustom});
    const bool custom = calcType == ctCustom;
    const TClass cls = GetClass(custom ? "TrpVariable" : "TrpSystemVariable");
    // When no replacement can be made, the calculation stays in the band as it was.
    if (cls == nullptr) continue;
    auto* replacement = dynamic_cast<TrpComponent*>(CreateReportComponent(report_, cls));
    if (replacement == nullptr) continue;
    if (custom) {
      // A custom calculation hands its value type to the variable, while any other kind is
      // translated into the matching kind of system variable.
      CopyPublishedProperty(calc, "CustomType", replacement, "DataType");
    } else if (const TPropInfo* varType = GetPropInfo(replacement, "VarType")) {
      SetOrdProp(replacement, varType, CalcTypeToVarType(calcType));
    }
    replacement->SetBand(this);
    // Properties that either side lacks are skipped by the copy routine, so one list serves both
    // kinds of replacement.
    for (const char* name : {"Top", "Left", "Width", "Height", "Alignment", "AutoSize", "Color", "DisplayFormat",
                             "Font", "Transparent", "Visible", "WordWrap"})
      CopyPublishedProperty(calc, name, replacement, name);
    // The old calculation handler goes to "OldOnCalc", not to "OnCalc", and only if the two events
    // take the same parameters.
    if (custom) CopyPublishedProperty(calc, "OnCalc", replacement, "OldOnCalc");
    // A system variable does not take over "OnFormat"; the other handlers are copied for both
    // kinds.
    for (const char* name : {"OnDrawCommandClick", "OnDrawCommandCreate", "OnFormat", "OnGetText", "OnPrint"})
      if (custom || std::string_view(name) != "OnFormat") CopyPublishedProperty(calc, name, replacement, name);
    // The replacement takes over the calculation's name and user name once the calculation is gone:
    // while both exist the user name is taken.
    const std::string name = calc->Name();
    // Both names are held as copies, since the calculation they come from is freed before they are
    // used.
    const std::string userName = calc->GetUserName();
    FreeObject(calc);
    replacement->SetName(name);
    replacement->SetUserName(userName);
  }
}
