// TrpDataPipeline: the base through which report objects read data.  Every operation here is the
// answer of a pipeline without data: no fields, no records, nothing stored; the data pipelines of
// the report library override them.  A pipeline is no streamed child of a report object (HasParent
// False) and streams its design position.  Its listeners hear of record-position changes (37).
#pragma once

#include <string>

#include "platform/classes/event.h"
#include "platform/core/variant.h"
#include "report/core/objects/rp_relative.h"
#include "report/core/types/rp_types.h"

class TStream;
class TrpField;

class TrpDataPipeline : public TrpRelative {
  PR_CLASS(TrpDataPipeline, TrpRelative)

 public:
  explicit TrpDataPipeline(TComponent* AOwner);

  bool Active() const { return GetActive(); }
  virtual bool GetActive() const { return active_; }
  // Fires BeforeOpen, opens, fires AfterOpen.
  void Open();

  // The field whose name equals Name ignoring case; nil when none or while the pipeline is closed.
  virtual TrpField* GetFieldForName(const std::string& /*Name*/) { return nullptr; }
  virtual Integer IndexOfField(const std::string& /*FieldName*/) { return -1; }
  // The field's display name; the name itself when the pipeline has none.
  virtual std::string GetFieldAlias(const std::string& FieldName) { return FieldName; }
  virtual TrpDataType GetFieldDataType(const std::string& /*FieldName*/) { return dtNotKnown; }
  virtual bool ExcludesFieldAtDesignTime(const std::string& /*FieldName*/) { return false; }
  virtual std::string GetFieldAsString(const std::string& /*FieldName*/) { return {}; }
  virtual Variant GetFieldValue(const std::string& /*FieldName*/) { return Variant(); }

  virtual void First() {}
  virtual void Next() {}
  // Both ends at once: the pipeline has no records.
  virtual bool GetBOF() { return true; }
  virtual bool GetEOF() { return true; }
  // Positions on the first record whose field equals Value; false when there is none.
  virtual bool Locate(const std::string& /*FieldName*/, const Variant& /*Value*/) { return false; }
  virtual void Edit() {}
  virtual void Insert() {}
  virtual void Post() {}
  virtual void SetFieldValue(const std::string& /*FieldName*/, const Variant& /*Value*/) {}
  virtual void ReadFieldToStream(const std::string& /*FieldName*/, TStream* /*Stream*/) {}
  virtual void WriteFieldFromStream(const std::string& /*FieldName*/, TStream* /*Stream*/) {}

  bool HasParent() const override { return false; }
  bool StreamsDesignInfo() const override { return true; }

  TNotifyEvent BeforeOpen;
  TNotifyEvent AfterOpen;

 protected:
  // Opens the data; here only the flag.
  virtual void SetActive(bool Value) { active_ = Value; }

 private:
  bool active_ = false;
};
