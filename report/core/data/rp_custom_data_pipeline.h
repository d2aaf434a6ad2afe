// TrpCustomDataPipeline: a data pipeline that describes its data by TrpField children (one per
// column, kept in their stored order) and ties itself to a master by TrpMasterFieldLink objects
// (kept in Links, not among the children, and streamed after the fields).
//
// Link positioning: the detail reads its data in the order of its link keys, whatever order the
// file holds (TrpLinkKeyIndex, made in one pass over the detail when it is first positioned after
// it opens; the descendant reads its records in that order).  For each master record it finds the
// first (or last) record of the master's key by a binary search and steps through the records of
// that key; its range index remembers where they began and ended, so a second visit moves there at
// once.  Key values are read again only when a record number changed (or is 0).
//
// Key comparison: one rule for the sort and the search.  A link where either field is a number
// compares both keys as numbers (a text key read by the variant rule for a text against a number);
// a text key that reads as no number matches nothing, sorts after the numbers and is told.
//
// What is told (TellRecord): once the master has gone through all of its records (ReadWhole), or
// at the start of a traversal over a master whose data holds none, the records whose key no master
// record asked for would print under none, once a key index; a record a report prints under a
// second master record (DoOnTraversal) prints under both, told then; a master record whose key
// reads as no number where the link compares numbers is told on the master.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/runtime/exceptions.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/data/rp_link_key_index.h"

class TrpCustomDataPipeline : public TrpDataPipeline {
  PR_CLASS(TrpCustomDataPipeline, TrpDataPipeline)

 public:
  explicit TrpCustomDataPipeline(TComponent* AOwner);
  ~TrpCustomDataPipeline() override;

  // --- fields ------------------------------------------------------------------------------------
  bool GetAutoCreateFields() const override { return autoCreateFields_; }
  void SetAutoCreateFields(bool Value) override;
  TrpField* GetCurrentField() const override { return currentField_; }
  bool IsCreatingFields() const override { return creatingFields_; }
  bool FieldsDirty() const { return fieldsDirty_; }
  Integer GetFieldCount() override;
  TrpField* GetField(Integer Index) override;
  bool GetFieldNames(std::vector<std::string>& List) override;
  bool GetFieldAliases(std::vector<std::string>& List) override;
  TAlignment GetFieldAlignment(const std::string& FieldName) override;
  TrpDataType GetFieldDataType(const std::string& FieldName) override;
  Integer GetFieldDisplayWidth(const std::string& FieldName) override;
  Integer GetFieldSize(const std::string& FieldName) override;
  std::string GetFieldAlias(const std::string& FieldName) override;
  std::string GetFieldName(const std::string& FieldAlias) override;
  TrpField* GetFieldForAlias(const std::string& Alias) override;
  TrpField* GetFieldForName(const std::string& Name) override;
  Integer IndexOfFieldName(const std::string& Name) override;
  Integer IndexOfField(TrpField* Field) const override;
  // True when a field named FieldName exists; it becomes CurrentField.
  bool FindField(const std::string& FieldName);
  Integer AddField(TrpField* Field);
  Integer InsertField(Integer Index, TrpField* Field);
  Integer RemoveField(TrpField* Field);
  // EInvalidPropertyError "DataType not supported by <class>" for a type the pipeline refuses.
  Integer CreateField(const std::string& FieldName, TrpDataType DataType, Integer Length);
  void CreateDefaultFields();
  void FreeFields();

  // --- links -------------------------------------------------------------------------------------
  Integer GetLinkCount() const override { return static_cast<Integer>(links_.size()); }
  TrpMasterFieldLink* GetLink(Integer Index) const override;
  // EDataError when Master is nil or would make a cycle of masters.
  TrpMasterFieldLink* AddLink(TrpDataPipeline* Master, const std::string& MasterFieldAlias,
                              const std::string& DetailFieldAlias) override;
  bool IsLinked() const override { return MasterDataPipeline() != nullptr && !links_.empty(); }
  void FreeLinks() override;
  Integer GetLinkCompareResult() override;
  Integer CompareLinkValues();
  void LinkFirst() override;
  void LinkLast() override;
  void LinkMoveBy(Integer Count) override;
  bool LinkBeginReached() override;
  bool LinkEndReached() override;
  void InitLinkState() override;
  void ResetLinkState() override;
  const TrpLinkRangeIndex* LinkRangeIndex() const { return linkRangeIndex_.get(); }

  // --- relations ---------------------------------------------------------------------------------
  void AddChild(TrpRelative* Child) override;
  void InsertChild(Integer Index, TrpRelative* Child) override;
  Integer IndexOfChild(TrpRelative* Child) const override;
  void RemoveChild(TrpRelative* Child) override;
  void GetChildrenExtra(TGetChildProc Proc, TComponent* Root) override;
  std::string GetUniqueName(TComponent* Component) override;
  // A field or one of its names changed.
  void Change() override;
  void DoOnTraversal() override;

  // Not stored; nothing reads it.
  std::string MasterFieldLinks;

 protected:
  void DoOnMasterRecordPositionChange() override;
  // The descendant reads its records in the order of Bookmarks (each record's, every one once)
  // from its next GotoFirstRecord on, until ClearRecordOrder or its data closes.
  virtual void SetRecordOrder(const std::vector<Integer>& Bookmarks) = 0;
  virtual void ClearRecordOrder() = 0;
  virtual bool HasRecordOrder() const = 0;

 private:
  void BuildFieldsWhenDirty();
  void AdoptChild(TrpRelative* Child);
  Integer IndexOfLink(const TrpRelative* Child) const;
  Integer KeyCompare(const TrpMasterFieldLink* Link, bool Numbers, const Variant& Detail, const Variant& Master);
  // Reads the links' key values of Pipeline's current record (the master's or this one's); a text
  // key of a link that compares numbers becomes its number, or stays a text when it reads as none.
  void ReadKeyValues(TrpDataPipeline* Pipeline, std::vector<Variant>& Values, bool Master) const;
  // Which links compare numbers (either field a number), taken as the links' state starts.
  void TakeNumberLinks();
  // The first link comparing numbers whose key among Keys reads as no number; -1 for none.
  Integer KeyWithoutNumber(const Variant* Keys) const;
  // The links' comparison of two rows of key values (one per link): negative, 0 or positive.
  Integer CompareKeys(const Variant* Detail, const Variant* Master);
  // Refreshes the key values of the detail's and the master's current records where their record
  // numbers moved, and the comparison of the two; false when they cannot be compared (either
  // closed, the links not set up, the master's links reset).
  bool ReadLinkKeys();
  // One pass over the data in its own order, then the records in key order from the first on.
  void IndexLinkKeys();
  // The place in key order of the master's first (or last) detail record; -1 when it has none.
  Integer FindMasterRows(bool First);
  // Whether the master stands in its own traversal (a linked master stepping past its rows onto
  // another key's record does not): only then does it ask for rows.
  bool MasterAsks();
  // Marks the key of the record at Place as asked for, when the master asks.
  void NoteAsked(Integer Place);
  // Whether a key of the master's current record reads as no number where its link compares
  // numbers (it matches nothing); told on the master when it asks.
  bool MasterKeyReadsAsNoNumber();
  void TellMasterKeyWithoutNumber(Integer Link);
  // Tells the records no master asked for (the master went through all of its records, or holds
  // none), once a key index.
  void TellRecordsWithoutMaster();
  // 'Code "E9"', or 'Code "E9" and Year "2026"', for the keys of the record at Place in key order.
  std::string KeysText(Integer Place) const;
  // Steps Count records and answers the link comparison there.
  Integer StepAndCompare(Integer Count);
  void FinishLinkPositioning(Integer Result, bool AnnounceWhenEmpty);

  bool autoCreateFields_ = true;
  bool creatingFields_ = false;
  TrpField* currentField_ = nullptr;
  bool fieldsDirty_ = true;
  std::vector<TrpMasterFieldLink*> links_;
  std::unique_ptr<TrpLinkKeyIndex> linkKeyIndex_;
  std::vector<bool> numberLinks_;    // a link a place: it compares numbers
  bool withoutMasterTold_ = false;   // of the current key index
  // The fields by name, letter case aside: an open-addressing table of the first field of each name
  // with its index among the fields and its name's hash, made in one pass with the list of fields
  // when a name or a field is first asked after a child was added, removed, moved or changed.
  // Reports ask for the same names on every record, and a pipeline of N fields asks for all N.
  struct TFoundField {
    TrpField* field;
    Integer index;
  };
  struct TFieldSlot {
    TrpField* field = nullptr;   // nil: an empty slot
    Integer index = -1;
    std::uint32_t hash = 0;
  };
  std::vector<TFieldSlot> fieldSlots_;
  // The fields among the children, in their order: the index of a field here is its column.
  std::vector<TrpField*> fields_;
  bool fieldsIndexed_ = false;   // fields_ and fieldSlots_ are made
  TFoundField FindFieldByName(const std::string& Name);
  void IndexFieldNames();
  void ForgetFieldNames();
  const std::vector<TrpField*>& Fields();
};

// Raised for pipeline data that cannot be read or linked.
PR_DECLARE_EXCEPTION(EDataError, Exception);
