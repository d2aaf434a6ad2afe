/*
 * Turns a pipeline field's value into printed text and decides, each time the space is calculated,
 * whether the text shows or is held back as a repeat. GetTextValue reads and formats the field;
 * UpdatePriorValue compares the result with the last one and records the page where the value
 * first appeared. CalcSpaceUsed decides from that state, so it judges by the previous comparison
 * and makes a new one at its end. Init must run first, since it clears the state and subscribes to
 * the engine's events. The same state is cached per page, so that a page generated again makes the
 * same decisions.
 */
#include "report/core/printables/rp_font.h"
#include "report/core/printables/rp_printable_publishing.h"
#include "report/text/rp_db_text.h"

#include <cstring>

#include "platform/classes/type_info/publisher.h"
#include "report/core/data/rp_custom_data_pipeline.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/formats/rp_display_format.h"
#include "report/core/pages/rp_border.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_group.h"
#include "report/output/draw_commands/rp_draw_variable.h"

PR_PUBLISH(TrpDBText) {
  PublishPlacementSettings(p);
  p.Property("Alignment", &TrpDBText::Alignment, &TrpDBText::SetAlignment).Default(taLeftJustify);
  p.Property("Angle", &TrpDBText::Angle, &TrpDBText::SetAngle).Default(0);
  p.Property("AutoSize", &TrpDBText::AutoSize, &TrpDBText::SetAutoSize).Default(false);
  p.Property("BlankWhenZero", &TrpDBText::BlankWhenZero, &TrpDBText::SetBlankWhenZero).Default(false);
  p.Property("Border", &TrpDBText::Border, &TrpDBText::SetBorder);
  p.Property("CharWrap", &TrpDBText::CharWrap, &TrpDBText::SetCharWrap).Default(false);
  p.Property("Color", &TrpDBText::Color, &TrpDBText::SetColor).Default(TColor(0xFFFFFF));
  p.Property("DataField", &TrpDBText::DataField, &TrpDBText::SetDataField);
  p.Property("DataPipeline", &TrpDBText::DataPipeline, &TrpDBText::SetDataPipeline).Stored(false);
  p.Property("DisplayFormat", &TrpDBText::DisplayFormatProperty, &TrpDBText::SetDisplayFormat);
  p.Property("Font", &TrpDBText::Font, &TrpDBText::SetFont);
  p.Property("OnFormat", &TrpDBText::OnFormat);
  p.Property("ReprintOnSubsequent", &TrpDBText::ReprintOnSubsequent, &TrpDBText::SetReprintOnSubsequent)
      .Default(false);
  p.Property("SuppressRepeatedValues", &TrpDBText::SuppressRepeatedValues, &TrpDBText::SetSuppressRepeatedValues)
      .Default(false);
  p.Property("TextAlignment", &TrpDBText::TextAlignment, &TrpDBText::SetTextAlignment).Default(taLeftJustified);
  p.Property("Transparent", &TrpDBText::Transparent, &TrpDBText::SetTransparent).Default(false);
  p.Property("Save", &TrpDBText::Save, &TrpDBText::SetSave).Default(false);
  p.Property("SaveLength", &TrpDBText::SaveLength, &TrpDBText::SetSaveLength).Default(0);
  // The default of -1 is what GetSaveOrder returns for a text without a band.
  p.Property("SaveOrder", &TrpDBText::GetSaveOrder, &TrpDBText::SetSaveOrder).Default(-1);
  p.Property("Visible", &TrpDBText::Visible, &TrpDBText::SetVisible).Default(true);
  p.Property("WordWrap", &TrpDBText::WordWrap, &TrpDBText::SetWordWrap).Default(false);
  p.Property("Left", &TrpDBText::Left, &TrpDBText::SetLeft).Stored(false);
  p.Property("Top", &TrpDBText::Top, &TrpDBText::SetTop).Stored(false);
  p.Property("Width", &TrpDBText::Width, &TrpDBText::SetWidth).Stored(false);
  p.Property("Height", &TrpDBText::Height, &TrpDBText::SetHeight).Stored(false);
}

namespace {

// The variant types BlankWhenZero tests: the small and long integers, the floats, currency and
// date, and the short, byte, word, long word and 64-bit integers.
bool IsNumericVariant(const Variant& Value) {
  const TVarType type = Value.VarType();
  // Two ranges are needed because the types between them, such as varOleStr and varBoolean, are
  // not numbers. varEmpty and varNull lie below the first range, so a null never counts as a zero.
  return (type >= varSmallint && type <= varDate) || (type >= 0x0010 && type <= varInt64);
}

}  // namespace

TrpDBText::TrpDBText(TComponent* AOwner) : TrpCustomText(AOwner) {
  SetAutoSizeDirect(false);
  // Must match the buffers in SaveToCache and RestoreFromCache, which replace the base's one-byte
  // record.
  SetCacheRecordSize(kDBTextRecordSize);
  // These two bits belong to the events that EventNotify turns into RecordTraversed and Rollback.
  EventMask().set(kEventRecordTraversed);
  EventMask().set(kEventDynamicBandUnfinished);
}

// The result is 0, not null, when there is no pipeline, no field name or a failed read. Data and
// conversion errors cancel the run and end here; other exceptions pass on to the caller.
void TrpDBText::GetFieldValue(Variant& Value) {
  Value = Variant(0);
  if (DataPipeline() == nullptr || DataField().empty()) return;
  try {
    Value = DataPipeline()->GetFieldValue(DataField());
  } catch (const Exception& error) {
    if (dynamic_cast<const EDataError*>(&error) == nullptr && dynamic_cast<const EConvertError*>(&error) == nullptr)
      throw;
    Value = Variant(0);
    CancelRun(error);
  }
}

std::string TrpDBText::GetTextValue() const {
  auto* self = const_cast<TrpDBText*>(this);
  if (!self->IsDataLinkValid()) {
    if (IsPrinting()) return {};
    if (DataField().empty()) return GetUserName();
    return DataPipeline() != nullptr ? DataPipeline()->GetFieldAlias(DataField()) : DataField();
  }
  TrpDataPipeline* pipeline = DataPipeline();
  TrpDataType dataType = dtString;
  try {
    dataType = pipeline->GetFieldDataType(DataField());
  } catch (const Exception&) {
    dataType = dtString;
  }
  // With an OnFormat handler the value is formatted with an empty format, and the handler receives
  // DisplayFormat itself as a parameter to apply.
  const std::string format = OnFormat ? std::string() : DisplayFormat();
  Variant value;
  try {
    value = pipeline->GetFieldValue(DataField());
  } catch (const Exception& error) {
    if (dynamic_cast<const EDataError*>(&error) == nullptr && dynamic_cast<const EConvertError*>(&error) == nullptr &&
        dynamic_cast<const EVariantError*>(&error) == nullptr)
      throw;
    // A variant error only blanks the text; data and conversion errors also cancel the run.
    if (dynamic_cast<const EVariantError*>(&error) == nullptr) self->CancelRun(error);
    return {};
  }
  // The test is on the raw value, before formatting: 0.004 is not zero and still prints, even
  // under a format that rounds it to 0.00. This and the next two returns also skip OnFormat.
  if (blankWhenZero_ && IsNumericVariant(value) && value.AsDouble() == 0) return {};
  if (value.VarType() == varString && value.AsString().empty()) return {};
  if (value.IsNull() && (dataType == dtDate || dataType == dtDateTime)) return {};
  std::string text;
  try {
    text = FormatDisplayValue(format, dataType, value);
  } catch (const EVariantError&) {
    return {};
  }
  self->OnFormat(self, DisplayFormat(), dataType, value, text);
  return text;
}

void TrpDBText::SetBlankWhenZero(bool Value) {
  if (Value == blankWhenZero_) return;
  blankWhenZero_ = Value;
  Change();
}

void TrpDBText::SetReprintOnSubsequent(bool Value) {
  if (Value == reprintOnSubsequent_) return;
  reprintOnSubsequent_ = Value;
  ResetReport();
  Change();
}

void TrpDBText::SetSuppressRepeatedValues(bool Value) {
  if (Value == suppressRepeatedValues_) return;
  suppressRepeatedValues_ = Value;
  ResetReport();
  Change();
}

std::string TrpDBText::GetDescription() {
  return DataField().empty() ? GetUserName() : GetUserName() + ": " + DataField();
}

void TrpDBText::SetDataField(const std::string& Value) {
  TrpCustomText::SetDataField(Value);
  // Sent to the text itself, so that the caption is refreshed under the conditions Notify checks.
  Notify(DataPipeline(), kNotifyDataLinkChanged);
  Change();
}

void TrpDBText::SetDisplayFormat(const std::string& Value) {
  TrpCustomText::SetDisplayFormat(Value);
  SetCaption(GetText());
}

void TrpDBText::SetUserName(const std::string& Value) {
  TrpCustomText::SetUserName(Value);
  // A text with no field shows its user name, so a new name can change the caption.
  if (!IsReadingOrLoading()) SetCaption(GetText());
}

void TrpDBText::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpCustomText::Notify(Sender, Operation);
  // Comes before the early returns below, so that a removed engine is forgotten even while this
  // text is being destroyed; otherwise the next Init would call RemoveEventNotify on it.
  if (Operation == kNotifyRemove && Sender != nullptr && Sender == recordAnnouncer_) {
    recordAnnouncer_ = nullptr;
    reportFollowed_ = nullptr;
  }
  if (ComponentState().Contains(csDestroying)) return;
  if (Operation != kNotifyRemove && Operation != kNotifyDataLinkChanged) return;
  if (Sender != nullptr && dynamic_cast<TrpDrawVariable*>(Sender->Owner()) != nullptr) return;
  if (DesignState() && !IsPrinting()) SetCaption(GetText());
}

void TrpDBText::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpCustomText::EventNotify(Sender, EventID, Params);
  // Breaks of groups other than the reset group are ignored, and the null test keeps a missing
  // sender from matching an unset ResetGroup.
  if (EventID == kEventAfterGroupBreak && Sender != nullptr && Sender == ResetGroup()) Reset();
  else if (EventID == kEventRecordTraversed) RecordTraversed();
  else if (EventID == kEventDynamicBandUnfinished) Rollback();
}

void TrpDBText::ClearPrintState() {
  alreadyPrinted_ = false;
  // -1 means that no value has been recorded yet; StartOfPage tests for it.
  firstPage_ = -1;
  priorValue_.clear();
  priorValueSame_ = false;
}

void TrpDBText::Init() {
  TrpCustomText::Init();
  ClearPrintState();
  reportFollowed_ = RecordReport();
  TrpCommunicator* engine = reportFollowed_ != nullptr ? reportFollowed_->Engine() : nullptr;
  // The old engine is unsubscribed only when a different one takes its place.
  if (recordAnnouncer_ != engine && recordAnnouncer_ != nullptr) recordAnnouncer_->RemoveEventNotify(this);
  recordAnnouncer_ = engine;
  if (engine != nullptr) engine->AddEventNotify(this);
}

void TrpDBText::Reset() {
  TrpCustomText::Reset();
  ClearPrintState();
}

void TrpDBText::Compute() {
  UpdatePriorValue();
  // Cleared after the update, because UpdatePriorValue reads this flag to treat the value as new
  // even if it is equal.
  SetResetOnCompute(false);
}

void TrpDBText::UpdatePriorValue() {
  currentValue_ = GetText();
  const TrpCustomReport* report = GetMainReport();
  // For the values A, A, B the first A and B count as new and set firstPage_, while the second A
  // only sets priorValueSame_ and keeps the first one's page.
  if (ResetOnCompute() || priorValue_ != currentValue_) {
    priorValue_ = currentValue_;
    priorValueSame_ = false;
    firstPage_ = report != nullptr ? report->AbsolutePageNo() : 0;
  } else {
    priorValueSame_ = true;
  }
}

bool TrpDBText::AtFirstRecord() const {
  TrpDataPipeline* pipeline = DataPipeline();
  return pipeline != nullptr && pipeline->GetBOF();
}

void TrpDBText::CalcSpaceUsed() {
  TrpCustomText::CalcSpaceUsed();
  bool print = false;
  // At the pipeline's first record a value not yet printed shows even when it compares as a
  // repeat.
  if (!priorValueSame_ || (AtFirstRecord() && !alreadyPrinted_)) {
    print = true;
    alreadyPrinted_ = false;
  } else if (suppressRepeatedValues_) {
    const TrpCustomReport* report = GetMainReport();
    const Integer page = report != nullptr ? report->AbsolutePageNo() : 0;
    // With reprinting on, a value first seen on page 3 stays hidden for its repeats there; on page
    // 4, 3 < 4 holds and StartOfPage has cleared alreadyPrinted_, so it prints once more.
    print = reprintOnSubsequent_ && firstPage_ < page && !alreadyPrinted_;
  } else {
    print = DrawComponent();
  }
  if (print) {
    alreadyPrinted_ = true;
  } else {
    // A suppressed text must take no room either, so the space the base calculated is dropped.
    SetSpaceUsed(0);
    SetDrawComponent(false);
  }
  // Runs after the decision, so that a further call with the same value finds a repeat.
  UpdatePriorValue();
}

void TrpDBText::StartOfPage() {
  TrpCustomText::StartOfPage();
  // Clears the flag when reprinting is on, which allows one reprint on the new page, and sets it
  // when reprinting is off.
  if (firstPage_ != -1) alreadyPrinted_ = !reprintOnSubsequent_;
}

// LoadTextCacheFields reads the same offsets, so both must change together. The prior value varies
// in length and is therefore written apart from the fixed-size record.
void TrpDBText::StoreTextCacheFields(Integer Page, Byte* Record) {
  Record[0] = DrawComponent() ? 1 : 0;
  Record[1] = alreadyPrinted_ ? 1 : 0;
  std::memcpy(Record + 4, &firstPage_, sizeof(firstPage_));
  Record[8] = priorValueSame_ ? 1 : 0;
  Record[9] = ResetOnCompute() ? 1 : 0;
  WriteCacheText(Page, priorValue_);
}

void TrpDBText::LoadTextCacheFields(Integer Page, const Byte* Record) {
  SetDrawComponent(Record[0] != 0);
  alreadyPrinted_ = Record[1] != 0;
  std::memcpy(&firstPage_, Record + 4, sizeof(firstPage_));
  priorValueSame_ = Record[8] != 0;
  SetResetOnCompute(Record[9] != 0);
  // The value the page was saved with, not a text standing for "repeated": a page generated again
  // equals its first generation, and a real value that reads "Ignore" is just a value.
  priorValue_.clear();
  ReadCacheText(Page, priorValue_);
}

void TrpDBText::SaveToCache(Integer Page) {
  // Zeroed because bytes 2 and 3 of the record are never assigned.
  Byte record[kDBTextRecordSize] = {};
  StoreTextCacheFields(Page, record);
  WriteCacheRecord(Page, record);
}

void TrpDBText::RestoreFromCache(Integer Page) {
  Byte record[kDBTextRecordSize] = {};
  ReadCacheRecord(Page, record);
  LoadTextCacheFields(Page, record);
}
