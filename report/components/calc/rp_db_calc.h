// TrpDBCalc: a running count, sum, minimum, maximum or average of one data field over the records
// traversed since its last reset, printed as text.
//
// It follows the data-bound text's events (35 accumulate, 139 roll back, its ResetGroup's break
// resets it).  Without a ResetGroup a total in a page header or footer band resets as each page
// starts (report event 21), one in a column header or footer band as each column starts (19).
// With LookAhead in a two-pass report, the texts it reaches are kept per look-ahead key in the
// first pass: a total printed before its final value is known (in a group or page header) is
// updated on its cached page and printed final in the second pass.
//
// A total over a pipeline that its band's report does not step, but a child report below it does (a
// detail pipeline a child lists), follows that child's engine: it sums every record the child reads,
// and a page or column total counts each where the child prints it; rows that something kept together
// reads again where it went back (144, 145) count once.  Over a detail pipeline no such
// report steps (its records move with their master, never one by one) it counts nothing, and the
// template check refuses it (CheckReferences).
//
// In a report whose columns fill left to right, a column header or footer total keeps a count and
// value per column (the columns of a row take turns), so each column's footer prints the records
// printed in that column on the page; a page start clears every column.
//
// Cache record, 32 bytes: 0-9 those of the data-bound text, 10 a page or column total has not counted
// the record read yet, 16-23 Count, 24-31 Value (doubles);
// a total kept per column adds each column's Count and Value (16 bytes a column, from byte 32).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/components/event.h"
#include "report/components/calc/rp_column_values.h"
#include "report/text/rp_db_text.h"

class TrpLookAheadList;

inline constexpr Integer kDBCalcRecordSize = 32;
// The scripting events of a total: after each accumulation, at the first value after a reset.
inline constexpr Integer kEventCalcDone = 33;
inline constexpr Integer kEventGroupBreakCalc = 68;

class TrpDBCalc : public TrpDBText {
  PR_CLASS(TrpDBCalc, TrpDBText)

 public:
  explicit TrpDBCalc(TComponent* AOwner);
  ~TrpDBCalc() override;

  TrpDBCalcType DBCalcType() const { return dbCalcType_; }
  void SetDBCalcType(TrpDBCalcType Value);
  bool LookAhead() const { return lookAhead_; }
  void SetLookAhead(bool Value);
  // The main report runs two passes and LookAhead is on.
  bool LookAheadActive() const;
  TrpLookAheadList* LookAheadList() const { return lookAheadList_.get(); }
  double Count() const { return totals_.count; }
  void SetCount(double Value) { totals_.count = Value; }
  double Value() const { return totals_.value; }
  void SetValue(double Value) { totals_.value = Value; }
  bool CacheSaved() const { return cacheSaved_; }

  // The field's value as a number: Null and non-numeric values 0, dates their day number.
  double GetNumericValue();
  double Accumulate(double X) const;
  // "<prefix>%8d|%8d": the report key of a child report, the reset key and the column key.
  std::string GetLookAheadKey() const;
  Integer GetTraversalCount() const;
  void UpdateLookAhead();
  // The text recorded for Key in this run, "0" when none.
  std::string GetLookAheadValue(const std::string& Key);

  TNotifyEvent OnCalc;
  TNotifyEvent OnGroupBreak;

  bool IsCalcComponent() const override { return true; }
  std::string GetTextValue() const override;
  std::string GetDescription() override;
  void SetBand(TrpBand* Value) override;
  void Rollback() override;
  void Init() override;
  void Reset() override;
  void Compute() override;
  void Generate() override;
  void StartOfReport() override;
  void ResetLookAhead() override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;
  void SaveToCache(Integer Page) override;
  void RestoreFromCache(Integer Page) override;
  void CheckReferences(TrpReferenceProblems& Problems) override;

 protected:
  void RecordTraversed() override;
  // The band's report when it steps the pipeline summed (or the total has none, or a report
  // enclosing it steps it), else the first child report below it that steps it; nil for a detail
  // pipeline none of them steps.
  TrpCustomReport* RecordReport() const override;

 private:
  // The type name, "(", the field's display name (or "*" for a count, "?" otherwise) and ")".
  std::string DesignCaption() const;
  bool InPageBands() const;
  // The records followed are a child report's rows (this run's RecordReport is below the band's
  // report).
  bool FollowsChildRows() const;
  bool InColumnBands() const;
  // A page or column total (no ResetGroup): it counts each record where the value it sums prints
  // (kEventRecordOnPage), not where the record was read, so an amount that moves to the next page or
  // column moves into its total, and a column's reset comes before its first record.  Where the
  // detail band prints no such value, the record counts where the band first prints.
  bool CountsWhereRecordsPrint() const;
  // At a pass of the detail band (kEventRecordOnPage): the record counts in it, where the value
  // summed prints (rp_record_on_page.h).
  bool SummedValueLaidOut() const;
  // A column total in a report whose detail band fills two or more columns left to right.
  bool CountsPerColumn() const;
  // Makes the band report's current column the one whose totals totals_ holds, keeping those of the
  // column held before (nothing when the total is not kept per column).
  void SelectColumn();
  // One set of totals a column, when CountsPerColumn, else none; no column held.
  void ClearColumnTotals();
  // Events 144 and 145 from Sender, kept together: keeps the totals as it saves its state, goes back
  // to them when it went back (Undone).
  void KeepTogetherAnnounced(const TrpCommunicator* Sender, bool Undone);
  // The columns whose totals the cache record has room for.
  std::size_t ColumnsInCacheRecord() const;

  TrpDBCalcType dbCalcType_ = dcSum;
  // A page or column total: the record read is not counted yet.
  bool recordUncounted_ = false;
  bool cacheSaved_ = false;
  bool lookAhead_ = false;
  std::unique_ptr<TrpLookAheadList> lookAheadList_;
  // Value and Count, before the last accumulation, and as last stored for the cache.
  struct Totals {
    double value = 0, count = 0, previousValue = 0, previousCount = 0, cachedValue = 0, cachedCount = 0;
  };
  Totals totals_;
  // Per column (CountsPerColumn, sized at the start of the report): the other columns' totals.
  TrpColumnValues<Totals> columnTotals_;
  // Following a child report's rows: the totals held as something kept together saved the state it
  // may go back to, by sender (a sub-report, region or group; one kept together may hold another).
  struct Kept {
    const TrpCommunicator* sender = nullptr;
    Totals totals;
    bool recordUncounted = false;
    // A minimum or maximum starts again from the next value.
    bool resetOnCompute = false;
  };
  std::vector<Kept> keptTogether_;
  // The texts recorded for look-ahead in this run: a child's rows order their texts by it, the last
  // recorded for a key standing (its pipeline's traversal count starts again with each master).
  Integer lookAheadOrder_ = 0;
  // The report whose page or column starts reset the total (nil: none).
  TrpCommunicator* resetAnnouncer_ = nullptr;
};

// The look-ahead key's parts, shared by the totals and the variables: Prefix + "%8d|%8d".
std::string MakeLookAheadKey(const std::string& Prefix, Integer ResetKey, Integer ColumnKey);
// A child report's key for look-ahead: empty for a main report.
std::string LookAheadReportKey(const TrpComponent* Component);
