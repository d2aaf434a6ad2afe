// TrpCustomVariable: a text component whose text is a value it computes, of a data type it names.
// TrpVariable: a typed value that is reset and calculated at moments of report generation the
// designer chooses (CalcType, ResetType), and that event handlers and scripts change.
//
// A variable hears the moments as a listener of the object that announces them (its CalcComponent
// and ResetComponent): the report's engine for traversals (35), the report for page and column
// starts and ends (21, 17, 19, 15) and, as this engine announces them through its report, the
// report's start and first-pass end (13, 14); a pipeline or a group the designer chose for the
// others.  Listeners of one announcer are called band by band in rank order, within a band in
// calculation order.  A variable calculating on traversal in the page footer band also hears 139
// (the detail band moved to the next page): the record goes back out of the total and, with
// ResetType vePageEnd, starts the next page's total.
//
// A page or column total among variables (calculating on traversal in a page or column header or
// footer band, resetting at the page's or the column's end) calculates a record where the detail
// band first prints one of the record's values (kEventRecordOnPage) instead of where it is read, as
// the data-bound totals do, so a record moved to the next page or column moves into that total.  In columns filled
// left to right such a variable in a column band keeps a value a column.
//
// Value record, 56 bytes: 0 DrawComponent and 1 ResetOnCompute (cache record only), 2 boolean,
// 3 char, 8 currency (int64, 1/10,000), 16 integer (int32), 24 date-time (double, days), 32 double,
// 40 extended (80-bit), 52 single; 4-7, 20-23 and 50-51 reserved (0).  The cache record uses byte 4:
// a page or column total has not calculated the record read yet; a variable kept per column adds
// each column's value record after its own.  The string values, the one held then each column's,
// are the cache record's text.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/classes/components/event.h"
#include "platform/core/numbers/currency.h"
#include "platform/core/extended80/extended80.h"
#include "platform/core/variant/variant.h"
#include "report/components/calc/rp_column_values.h"
#include "report/text/rp_custom_text.h"
#include "report/core/printables/rp_component_roles.h"

class TrpDataPipelineList;
class TrpLookAheadList;

using TrpVarCalcEvent = Event<void(TObject* Sender, Variant& Value)>;

inline constexpr Integer kVariableRecordSize = 56;
inline constexpr Integer kEventVariableCalc = 33;
inline constexpr Integer kEventVariableReset = 34;
// The engine went back to a page before the one it generated last.
inline constexpr Integer kEventEngineWentBack = 141;
using TrpVariableRecord = std::array<Byte, kVariableRecordSize>;

class TrpCustomVariable : public TrpCustomText {
  PR_CLASS(TrpCustomVariable, TrpCustomText)

 public:
  explicit TrpCustomVariable(TComponent* AOwner) : TrpCustomText(AOwner) {}
  virtual TrpDataType GetDataType() const = 0;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;
};

class TrpVariable : public TrpCustomVariable, public IrpVariableComponent {
  PR_CLASS(TrpVariable, TrpCustomVariable)

 public:
  explicit TrpVariable(TComponent* AOwner);
  ~TrpVariable() override;

  // The value goes back to record B (before the last calculation); record A keeps it.
  virtual void Rollback();
  virtual void SaveValues(TrpVariableRecord& Record) const;
  virtual void RestoreValues(const TrpVariableRecord& Record);

  // Typed access: reading gives the field whatever DataType is; writing stores the field and
  // makes DataType its type (dtDateTime for the date and time forms).
  bool AsBoolean() const { return boolean_; }
  void SetAsBoolean(bool Value);
  char AsChar() const { return char_; }
  void SetAsChar(char Value);
  Currency AsCurrency() const { return currency_; }
  void SetAsCurrency(Currency Value);
  TDateTime AsDateTime() const { return dateTime_; }
  void SetAsDateTime(TDateTime Value);
  double AsDouble() const { return double_; }
  void SetAsDouble(double Value);
  const Extended80& AsExtended() const { return extended_; }
  void SetAsExtended(const Extended80& Value);
  Integer AsInteger() const { return integer_; }
  void SetAsInteger(Integer Value);
  float AsSingle() const { return single_; }
  void SetAsSingle(float Value);
  const std::string& AsString() const { return string_; }
  void SetAsString(const std::string& Value);
  // The value of DataType as a variant (numbers but currency as double, a char as a string, a
  // date-time as a date).
  Variant GetValue() const;
  // Converts Value to DataType: an empty or null variant (for dtChar an empty text) is ignored; a
  // value the conversion refuses (EVariantError) leaves the value as it was.
  void SetValue(const Variant& Value);

  bool BlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool Value);
  // The position in the band's variables list, -1 without band.
  Integer GetCalcOrder() const;
  void SetCalcOrder(Integer Value);
  void MoveCalcOrder(Integer Value);
  TrpCommunicator* CalcComponent() const { return calcComponent_; }
  void SetCalcComponent(TrpCommunicator* Value);
  TrpCommunicator* ResetComponent() const { return resetComponent_; }
  void SetResetComponent(TrpCommunicator* Value);
  // What the CalcComponent and ResetComponent properties stream: nil unless the kind needs a
  // chosen component, and a pipeline travels by name instead.
  TrpCommunicator* StreamedCalcComponent() const;
  TrpCommunicator* StreamedResetComponent() const;
  bool IsCalcComponentStored() const;
  bool IsResetComponentStored() const;
  const std::string& CalcDataPipelineName() const { return calcDataPipelineName_; }
  const std::string& ResetDataPipelineName() const { return resetDataPipelineName_; }
  TrpVarEventType CalcType() const { return calcType_; }
  void SetCalcType(TrpVarEventType Value);
  TrpVarEventType ResetType() const { return resetType_; }
  void SetResetType(TrpVarEventType Value);
  TrpDataType DataType() const { return dataType_; }
  void SetDataType(TrpDataType Value);
  bool LookAhead() const { return lookAhead_; }
  void SetLookAhead(bool Value);
  bool LookAheadActive() const;
  TrpLookAheadList* LookAheadList() const { return lookAheadList_.get(); }
  std::string GetLookAheadKey() const;
  Integer GetTraversalCount() const;
  bool CarryPending() const { return carryPending_; }
  // The value records: A (including the calculation last rolled back), B (before the last
  // calculation) and the one the next cache write stores.
  const TrpVariableRecord& RecordA() const { return recordA_; }
  const TrpVariableRecord& RecordB() const { return recordB_; }
  const TrpVariableRecord& CacheRecord() const { return cacheRecord_; }
  void UpdateEventMask();

  TNotifyEvent OldOnCalc;
  TrpVarCalcEvent OnCalc;
  TrpVarCalcEvent OnReset;

  // IrpVariableComponent: the order a stream stored, which the band applies after loading.
  Integer CalcOrder() const override { return storedCalcOrder_; }
  void SetCalcOrderPosition(Integer Index) override { MoveCalcOrder(Index); }

  TrpDataType GetDataType() const override { return dataType_; }
  void SetUserName(const std::string& Value) override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;
  std::string GetEventNotifySortKey() const override;
  void SaveToCache(Integer Page) override;
  void RestoreFromCache(Integer Page) override;
  std::string GetDefaultPropHint() override;
  std::string GetDescription() override { return GetUserName(); }
  void Generate() override;
  void StartOfPage() override;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;
  void Reset() override;
  void Compute() override;
  void ResetLookAhead() override;
  void GetDefaultPropValues(TStrings* Strings) override;
  void Init() override;
  void ResolvePipelineReferences(TrpDataPipelineList* PipelineList) override;
  void SetText(const std::string& Value) override;
  void StartOfReport() override;
  std::string GetTextValue() const override;
  void SetDisplayFormat(const std::string& Value) override;

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  // Runs the handler (when assigned, else for a calculation OldOnCalc) and then the script event
  // (parameter "Value") on a working value; a changed value or type is stored.
  void RunValueHandlers(TrpVarCalcEvent& Handler, Integer EventID);
  void DoCalc();
  void DoReset();
  // On page or column ends the page's cache record is written again after the step.
  void RewritePageEndCache(TrpVarEventType Type);
  void CarryLastCalc();
  void ClearValues();
  // Calculating on traversal, in a page or column header or footer band, resetting at the page's or
  // the column's end: the variable calculates each record where it prints.
  bool CountsWhereRecordsPrint() const;
  // At a pass of the detail band (kEventRecordOnPage): the record counts in it, where the band first
  // prints one of the record's values (a data-aware component that is no total).
  bool RecordValuesLaidOut() const;
  // Such a variable in a column band of a report whose columns fill left to right.
  bool CountsPerColumn() const;
  // The reset moment came: a variable kept per column resets the column it ends, or every column.
  void ResetAtMoment();
  // The values and string of the column the band report is in become the ones held (when kept per
  // column), those held before kept as their column's.
  void SelectColumn();
  void ClearColumnValues();
  std::size_t ColumnsInCacheRecord() const;
  void ValueChanged();
  void SetDataTypeDirect(TrpDataType Value) { dataType_ = Value; }
  // Moves this variable's subscription from Old to New (the other side's component keeps it).
  void Resubscribe(TrpCommunicator* Old, TrpCommunicator* New);
  // The announcer of Type: the engine, the band's report, or Chosen.
  TrpCommunicator* AnnouncerOf(TrpVarEventType Type, TrpCommunicator* Chosen) const;
  TrpCommunicator* StreamedComponent(TrpVarEventType Type, TrpCommunicator* Component) const;

  bool boolean_ = false;
  Integer storedCalcOrder_ = -1;
  TrpCommunicator* calcComponent_ = nullptr;
  std::string calcDataPipelineName_;
  TrpVarEventType calcType_ = veTraversal;
  Integer calcEventCode_ = 35;
  char char_ = 0;
  Currency currency_;
  TrpDataType dataType_ = dtString;
  TDateTime dateTime_ = 0;
  double double_ = 0;
  Extended80 extended_{};
  bool savedToCache_ = false;
  bool lookAhead_ = false;
  std::unique_ptr<TrpLookAheadList> lookAheadList_;
  Integer integer_ = 0;
  TrpCommunicator* resetComponent_ = nullptr;
  std::string resetDataPipelineName_;
  TrpVarEventType resetType_ = veReportEnd;
  Integer resetEventCode_ = 14;
  bool carryPending_ = false;
  float single_ = 0;
  std::string string_;
  bool blankWhenZero_ = false;
  TrpVariableRecord recordA_{};
  TrpVariableRecord recordB_{};
  TrpVariableRecord cacheRecord_{};
  // A page or column total: the record read is not calculated yet.
  bool recordUncounted_ = false;
  // Per column (CountsPerColumn, sized at the start of the report): the other columns' values.
  struct ColumnValue {
    TrpVariableRecord values{};
    std::string text;
  };
  TrpColumnValues<ColumnValue> columnValues_;
};
