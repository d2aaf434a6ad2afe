/*
 * Presents a text file as a data pipeline by passing positioning and field reads on to a
 * TrpFileDataStream that the pipeline owns. Settings are kept here, and their setters report each
 * change through DataChanged. Moves go to the reader first and then to the base class or the
 * event. Field reads answer an empty value when there are no records, and otherwise run inside a
 * wrapper that gives conversion failures one form of error. The end of the code registers the data
 * classes and their scripting counterparts as one unit.
 */
#include "report/core/data/rp_text_pipeline.h"

#include <string>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "report/core/data/rp_data_pipeline_rtti.h"
#include "report/core/data/rp_field.h"
#include "report/core/data/rp_master_field_link.h"
#include "report/core/data/rp_text_values.h"
#include "report/core/scripting/sc_rtti_registry.h"

// The strings are the published names and need not match the C++ ones: UserName reads through
// GetUserName.
PR_PUBLISH(TrpTextPipeline) {
  p.Property("BooleanTrue", &TrpTextPipeline::BooleanTrue, &TrpTextPipeline::SetBooleanTrue);
  p.Property("BooleanFalse", &TrpTextPipeline::BooleanFalse, &TrpTextPipeline::SetBooleanFalse);
  p.Property("CustomDelimiter", &TrpTextPipeline::CustomDelimiter, &TrpTextPipeline::SetCustomDelimiter)
      .Default(',');
  // Writing a property that has a setter runs it, so assigning FileName here also triggers
  // DataChanged and Change.
  p.Property("FileName", &TrpTextPipeline::FileName, &TrpTextPipeline::SetFileName);
  p.Property("FileType", &TrpTextPipeline::FileType, &TrpTextPipeline::SetFileType).Default(ftComma);
  // The reference itself is not stored; streams name a master pipeline by its component name.
  p.Property("MasterDataPipeline", &TrpTextPipeline::MasterDataPipeline, &TrpTextPipeline::SetMasterDataPipeline)
      .Stored(false);
  p.Property("MoveBy", &TrpTextPipeline::MoveBy, &TrpTextPipeline::SetMoveBy).Default(1);
  p.Property("RangeEnd", &TrpTextPipeline::RangeEnd, &TrpTextPipeline::SetRangeEnd).Default(reLastRecord);
  p.Property("RangeEndCount", &TrpTextPipeline::RangeEndCount, &TrpTextPipeline::SetRangeEndCount).Default(0);
  p.Property("RangeBegin", &TrpTextPipeline::RangeBegin, &TrpTextPipeline::SetRangeBegin).Default(rbFirstRecord);
  p.Property("SkipWhenNoRecords", &TrpTextPipeline::SkipWhenNoRecords, &TrpTextPipeline::SetSkipWhenNoRecords)
      .Default(true);
  p.Property("UserName", &TrpTextPipeline::GetUserName, &TrpTextPipeline::SetUserName);
  p.Property("Visible", &TrpTextPipeline::Visible, &TrpTextPipeline::SetVisible).Default(true);
  // The events from here on are bound to their members directly, so assigning a handler does not
  // report a data change.
  p.Property("AfterClose", &TrpTextPipeline::AfterClose);
  p.Property("AfterOpen", &TrpTextPipeline::AfterOpen);
  p.Property("BeforeClose", &TrpTextPipeline::BeforeClose);
  p.Property("BeforeOpen", &TrpTextPipeline::BeforeOpen);
  p.Property("OnDataChange", &TrpTextPipeline::OnDataChange);
  p.Property("OnFirst", &TrpTextPipeline::OnFirst);
  p.Property("OnGotoBookmark", &TrpTextPipeline::OnGotoBookmark);
  p.Property("OnLast", &TrpTextPipeline::OnLast);
  p.Property("OnMasterRecordPositionChange", &TrpTextPipeline::OnMasterRecordPositionChange);
  p.Property("OnNext", &TrpTextPipeline::OnNext);
  p.Property("OnPrior", &TrpTextPipeline::OnPrior);
  p.Property("OnRecordPositionChange", &TrpTextPipeline::OnRecordPositionChange);
  p.Property("OnTraversal", &TrpTextPipeline::OnTraversal);
}

PR_IMPLEMENT_CLASS(TrpChildTextPipeline)

namespace {

// EDataError "Invalid Value: FIELD = 'TEXT'", the field's text as the file holds it (the field's
// name alone when even the text cannot be read).
[[noreturn]] void RaiseTextPipelineInvalidValue(const TrpFileDataStream& Reader, const std::string& FieldName) {
  std::string text;
  try {
    // This read can fail for the same reason as the one being reported, hence its own handler.
    text = Reader.GetString(FieldName);
  } catch (const Exception&) {
    throw EDataError(InvalidValueText(FieldName));
  }
  throw EDataError(InvalidValueText(FieldName, text));
}

// Runs Read, turning a failed conversion of the field into EDataError "Invalid Value: ...".
template <class F>
auto TextPipelineConverted(const TrpFileDataStream& Reader, const std::string& FieldName, F Read) -> decltype(Read()) {
  try {
    return Read();
  } catch (const EDataError&) {
    // Handlers are tried in order, so this one stands first: an EDataError already has its message
    // and must not be worded again.
    throw;
  } catch (const Exception&) {
    // Does not return, so the function needs no value on this path. A failed number read of QTY
    // holding abc ends as an EDataError naming both.
    RaiseTextPipelineInvalidValue(Reader, FieldName);
  }
}

}  // namespace

// The base part is complete when the reader receives this pointer, but the rest of the pipeline is
// still under construction.
TrpTextPipeline::TrpTextPipeline(TComponent* AOwner)
    : TrpCustomDataPipeline(AOwner), reader_(std::make_unique<TrpFileDataStream>(this)) {
  SetAutoCreateFields(false);
}

TrpTextPipeline::~TrpTextPipeline() {
  Destroying();
  // Closing in the body happens while the pipeline the reader was given still has all its members.
  reader_->Close();
}

void TrpTextPipeline::SetBooleanTrue(const std::string& Value) {
  // The value is stored before DataChanged, so whatever that call runs sees the new one. The
  // setters do not compare with the old value, so assigning the same one reports a change too.
  booleanTrue_ = Value;
  DataChanged();
}

void TrpTextPipeline::SetBooleanFalse(const std::string& Value) {
  booleanFalse_ = Value;
  DataChanged();
}

void TrpTextPipeline::SetCustomDelimiter(char Value) {
  customDelimiter_ = Value;
  DataChanged();
}

void TrpTextPipeline::SetFileName(const std::string& Value) {
  fileName_ = Value;
  DataChanged();
  // Of the setters here only this one also calls Change, after the data change has been reported.
  Change();
}

void TrpTextPipeline::SetFileType(TrpFileType Value) {
  fileType_ = Value;
  DataChanged();
}

// A closed or empty reader is at the beginning and at the end at once, so a loop up to the end
// stops before its first record. Opened is tested first, so a closed reader is not asked for its
// position.
bool TrpTextPipeline::IsDataBOF() { return !reader_->Opened() || reader_->IsEmpty() || reader_->AtBOF(); }

bool TrpTextPipeline::IsDataEOF() { return !reader_->Opened() || reader_->IsEmpty() || reader_->AtEOF(); }

void TrpTextPipeline::GotoFirstRecord() {
  // The reader moves before the base class runs, so code called from there finds it on the new
  // record. GotoLastRecord keeps the same order.
  reader_->Rewind();
  TrpCustomDataPipeline::GotoFirstRecord();
}

void TrpTextPipeline::GotoLastRecord() {
  reader_->GotoEnd();
  TrpCustomDataPipeline::GotoLastRecord();
}

std::string TrpTextPipeline::RecordName(Integer Bookmark) {
  // The line is counted in the file: closed, there is none to count in.
  if (!reader_->Opened()) return TrpCustomDataPipeline::RecordName(Bookmark);
  // The line is looked up from Bookmark, not from the current record, so other records can be
  // named too.
  return "line " + std::to_string(reader_->LineNumberAt(Bookmark));
}

void TrpTextPipeline::GotoBookmark(Integer Bookmark) {
  reader_->GotoBookmark(Bookmark);
  // Unlike the first and last moves, this one does not call the base method and raises the event
  // itself.
  DoOnGotoBookmark();
}

std::string TrpTextPipeline::GetFieldAsString(const std::string& FieldName) {
  // With no records the reader may have no current line to read, so an empty string is answered
  // without touching it.
  if (HasTraversalState(NoRecords)) return {};
  return TextPipelineConverted(*reader_, FieldName, [&] { return reader_->GetString(FieldName); });
}

double TrpTextPipeline::GetFieldAsDouble(const std::string& FieldName) {
  if (HasTraversalState(NoRecords)) return 0;
  return TextPipelineConverted(*reader_, FieldName, [&] { return reader_->GetFloat(FieldName); });
}

TGUID TrpTextPipeline::GetFieldAsGUID(const std::string& FieldName) {
  // The braces clear the structure, so the answer is the all-zero GUID.
  if (HasTraversalState(NoRecords)) return TGUID{};
  return TextPipelineConverted(*reader_, FieldName, [&] { return reader_->GetGUID(FieldName); });
}

Variant TrpTextPipeline::GetFieldValue(const std::string& FieldName) {
  // Unlike the typed getters, this one opens the pipeline on demand, and it does so before the
  // record state and the fields are examined.
  if (!GetActive()) Open();
  // An unknown field gives Null instead of an error. FindField must also run before
  // GetCurrentField below, which supplies the type of the field found.
  if (HasTraversalState(NoRecords) || !FindField(FieldName)) return Null();
  // The stated return type lets branches that build their values differently all yield a Variant.
  return TextPipelineConverted(*reader_, FieldName, [&]() -> Variant {
    switch (const TrpDataType type = GetCurrentField()->DataType()) {
      case dtBoolean: return Variant(reader_->IsTrue(FieldName));
      case dtString: return Variant(reader_->GetString(FieldName));
      // Types other than boolean and string are converted from the raw text by TextValue; if that
      // throws, the wrapper reports the field and its text.
      default: return TextValue(type, reader_->RawText(FieldName));
    }
  });
}

bool TrpTextPipeline::IsSupportedDataType(TrpDataType DataType) const {
  // The list is closed: a type added to the enumeration is refused until it is named here.
  switch (DataType) {
    case dtBoolean: case dtDate: case dtTime: case dtDateTime: case dtInteger: case dtDouble: case dtString:
    case dtLongint:
      return true;
    default:
      return false;
  }
}

namespace {

void InitializeDataClasses() {
  RegisterClass(TrpField::StaticClass());
  RegisterClass(TrpMasterFieldLink::StaticClass());
  RegisterClass(TrpTextPipeline::StaticClass());
  RegisterClass(TrpChildTextPipeline::StaticClass());
  RegisterRTTIClass(&TscTrpDataPipelineRTTI::Class());
  RegisterRTTIClass(&TscTrpFieldRTTI::Class());
}

// Undoes the registrations in exactly the reverse order; a class added above needs its counterpart
// at the mirrored place.
void FinalizeDataClasses() {
  UnregisterRTTIClass(&TscTrpFieldRTTI::Class());
  UnregisterRTTIClass(&TscTrpDataPipelineRTTI::Class());
  UnRegisterClass(TrpChildTextPipeline::StaticClass());
  UnRegisterClass(TrpTextPipeline::StaticClass());
  UnRegisterClass(TrpMasterFieldLink::StaticClass());
  UnRegisterClass(TrpField::StaticClass());
}

}  // namespace

// Only points to the two functions; defining it registers nothing until the first of them is
// called.
const Unit rpDataUnit = {"rpData", InitializeDataClasses, FinalizeDataClasses};
