// TrpDBText: the value of one field of a data pipeline printed as text, formatted by its
// DisplayFormat or an OnFormat handler, optionally blank for zero, and optionally suppressed while
// the value repeats the one before (printed once more at the top of each later page with
// ReprintOnSubsequent).
//
// It follows the report engine's events: 35 (a record was traversed: compute the value), 139 (a
// dynamic band did not finish on its page: roll back) and its reset group's 27 (the group broke:
// reset).  The engine is that of the report whose records it follows (RecordReport): its band's.
// Per generated page it keeps the 12-byte record (byte 0 DrawComponent, 1 AlreadyPrinted, 4-7
// FirstPage, 8 PriorValueSame, 9 ResetOnCompute) and, as the record's text, the prior value, so
// that a page generated again shows and hides exactly the values of its first generation.
#pragma once

#include <string>

#include "platform/core/variant/variant.h"
#include "report/text/rp_custom_text.h"

inline constexpr Integer kEventRecordTraversed = 35;
inline constexpr Integer kEventDynamicBandUnfinished = 139;
inline constexpr Integer kDBTextRecordSize = 12;

class TrpDBText : public TrpCustomText {
  PR_CLASS(TrpDBText, TrpCustomText)

 public:
  explicit TrpDBText(TComponent* AOwner);

  // Restores what a computation changed when its band is generated again (nothing here).
  virtual void Rollback() {}

  // 0 without pipeline or field; a pipeline error stops printing ("Cannot generate report.") and is
  // swallowed otherwise.
  void GetFieldValue(Variant& Value);
  // The value as shown; a value the pipeline cannot convert stops printing as GetFieldValue does
  // (never a blank in its place), and is blank otherwise.
  std::string GetTextValue() const override;
  // The current text becomes the prior value unless it repeats it.
  void UpdatePriorValue();

  bool AlreadyPrinted() const { return alreadyPrinted_; }
  bool BlankWhenZero() const { return blankWhenZero_; }
  void SetBlankWhenZero(bool Value);
  const std::string& CurrentValue() const { return currentValue_; }
  Integer FirstPage() const { return firstPage_; }
  const std::string& PriorValue() const { return priorValue_; }
  bool PriorValueSame() const { return priorValueSame_; }
  bool ReprintOnSubsequent() const { return reprintOnSubsequent_; }
  void SetReprintOnSubsequent(bool Value);
  bool SuppressRepeatedValues() const { return suppressRepeatedValues_; }
  void SetSuppressRepeatedValues(bool Value);
  const std::string& DisplayFormatProperty() const { return DisplayFormat(); }

  bool IsDataAware() const override { return true; }
  bool ResetOnInit() const override { return true; }
  std::string GetDescription() override;
  void SetDataField(const std::string& Value) override;
  void SetDisplayFormat(const std::string& Value) override;
  void SetUserName(const std::string& Value) override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;
  void Init() override;
  void Reset() override;
  void Compute() override;
  void StartOfPage() override;
  void CalcSpaceUsed() override;
  void SaveToCache(Integer Page) override;
  void RestoreFromCache(Integer Page) override;

 protected:
  // Event 35, a record was read: computes the value (a total that counts where the record prints
  // waits for that).
  virtual void RecordTraversed() { Compute(); }
  // The report whose engine announces the records followed: the band's (a child report's engine
  // announces the child's).
  virtual TrpCustomReport* RecordReport() const { return GetBandReport(); }
  // RecordReport as this run's Init found it (nil before the first run).
  TrpCustomReport* ReportFollowed() const { return reportFollowed_; }
  // Bytes 0-9 of a cache record (the rest as they are), the prior value as Page's record text;
  // a descendant with a longer record lays its own fields after them.
  void StoreTextCacheFields(Integer Page, Byte* Record);
  void LoadTextCacheFields(Integer Page, const Byte* Record);

 private:
  void ClearPrintState();
  // The pipeline is at its first record.
  bool AtFirstRecord() const;

  bool alreadyPrinted_ = false;
  bool blankWhenZero_ = false;
  std::string currentValue_;
  Integer firstPage_ = -1;
  std::string priorValue_;
  bool priorValueSame_ = false;
  bool reprintOnSubsequent_ = false;
  bool suppressRepeatedValues_ = false;
  // The report whose records are followed, and its engine listened to (nil before the first run).
  TrpCustomReport* reportFollowed_ = nullptr;
  TrpCommunicator* recordAnnouncer_ = nullptr;
};
