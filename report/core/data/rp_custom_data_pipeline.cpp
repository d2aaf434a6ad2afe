/*
 * Manages the fields of a data pipeline and, when it is linked, positions it on the records whose
 * keys match the master's current one. Default fields are built on first use and found through a
 * hash index that child changes discard. InitLinkState resets the cached keys, IndexLinkKeys sorts
 * the records by key, and LinkFirst, LinkLast and LinkMoveBy move inside the matching range,
 * remembered by master record number. The same key order carries marks of the records asked for
 * and printed, from which the messages on unmatched or doubly printed records are made.
 */
#include "report/core/data/rp_custom_data_pipeline.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/format.h"
#include "platform/core/strings/text_hash.h"
#include "platform/core/variant/variant.h"
#include "platform/os/locale/collation.h"
#include "report/core/data/rp_field.h"
#include "report/core/data/rp_key_compare.h"
#include "report/core/data/rp_master_field_link.h"
#include "report/core/types/rp_types.h"
#include "report/core/types/rp_utils.h"
#include "report/core/utilities/rp_name_utils.h"

PR_PUBLISH(TrpCustomDataPipeline) {
  p.Property("MasterFieldLinks", &TrpCustomDataPipeline::MasterFieldLinks).Stored(false);
}

namespace {

constexpr char kAddLinkWithoutMaster[] = "TrpCustomDataPipeline.AddLink: Unable to create link, MasterDataPipeline is nil";

Integer CustomPipelineSign(Integer Value) { return Value < 0 ? -1 : (Value > 0 ? 1 : 0); }

// A pipeline as messages name it: its UserName, else its Name.
std::string ShownName(const TrpDataPipeline* Pipeline) {
  return Pipeline->GetUserName().empty() ? Pipeline->Name() : Pipeline->GetUserName();
}

}  // namespace

TrpCustomDataPipeline::TrpCustomDataPipeline(TComponent* AOwner) : TrpDataPipeline(AOwner) {
  SetOrderedChildren(true);
}

TrpCustomDataPipeline::~TrpCustomDataPipeline() {
  // Comes before the links go: each freed link leaves through RemoveChild, which resets the link
  // state, and ResetLinkState must then see csDestroying and leave the record order alone. The
  // loop ends because every link takes itself out of links_.
  Destroying();
  while (!links_.empty()) FreeObject(links_.back());
}

// --- fields -------------------------------------------------------------------------------------

void TrpCustomDataPipeline::BuildFieldsWhenDirty() {
  if (fieldsDirty_) CreateDefaultFields();
}

void TrpCustomDataPipeline::SetAutoCreateFields(bool Value) {
  if (Value == autoCreateFields_) return;
  // Switching on replaces the present fields at once. Switching off keeps them, since
  // CreateDefaultFields returns while the flag is off. During loading the dirty mark stays as it
  // was, and no field is built.
  autoCreateFields_ = Value;
  if (!IsReadingLoadingOrDestroying()) {
    fieldsDirty_ = true;
    currentField_ = nullptr;
  }
  if (Value) CreateDefaultFields();
}

Integer TrpCustomDataPipeline::GetFieldCount() {
  BuildFieldsWhenDirty();
  return static_cast<Integer>(Fields().size());
}

TrpField* TrpCustomDataPipeline::GetField(Integer Index) {
  BuildFieldsWhenDirty();
  const std::vector<TrpField*>& fields = Fields();
  if (Index < 0 || Index >= static_cast<Integer>(fields.size()))
    throw EListError(Format(classes_text::kListIndexError, {Index}));
  return fields[static_cast<std::size_t>(Index)];
}

bool TrpCustomDataPipeline::GetFieldNames(std::vector<std::string>& List) {
  BuildFieldsWhenDirty();
  List.clear();
  for (Integer i = 0; i < ChildCount(); ++i)
    if (auto* field = dynamic_cast<TrpField*>(Children(i))) List.push_back(field->FieldName());
  return !List.empty();
}

bool TrpCustomDataPipeline::GetFieldAliases(std::vector<std::string>& List) {
  BuildFieldsWhenDirty();
  List.clear();
  for (Integer i = 0; i < ChildCount(); ++i)
    if (auto* field = dynamic_cast<TrpField*>(Children(i))) List.push_back(field->FieldAlias());
  return !List.empty();
}

bool TrpCustomDataPipeline::FindField(const std::string& FieldName) {
  // Remembers the last field found, so that asking one field for its type, size and width searches
  // once. The test here is exact; a name in other case merely goes through the lookup again, which
  // ignores case. RemoveChild and FreeFields clear the pointer, or it would outlive its field.
  if (currentField_ == nullptr || currentField_->FieldName() != FieldName) currentField_ = GetFieldForName(FieldName);
  return currentField_ != nullptr;
}

TAlignment TrpCustomDataPipeline::GetFieldAlignment(const std::string& FieldName) {
  return FindField(FieldName) ? currentField_->Alignment() : taLeftJustify;
}

TrpDataType TrpCustomDataPipeline::GetFieldDataType(const std::string& FieldName) {
  return FindField(FieldName) ? currentField_->DataType() : dtNotKnown;
}

Integer TrpCustomDataPipeline::GetFieldDisplayWidth(const std::string& FieldName) {
  return FindField(FieldName) ? currentField_->DisplayWidth() : 0;
}

Integer TrpCustomDataPipeline::GetFieldSize(const std::string& FieldName) {
  return FindField(FieldName) ? currentField_->FieldLength() : 0;
}

namespace {

// As EqualText compares names.
std::uint32_t FieldNameHash(std::string_view Name) { return static_cast<std::uint32_t>(TextHash(Name)); }

// The first slot to probe for Hash in a table of Size (a power of 2) slots: the hash spread by the
// golden ratio, so that names differing in their last letters (Field1, Field2) fall far apart.
std::size_t FieldSlotOf(std::uint32_t Hash, std::size_t Size) {
  // The upper half of the product is the well-mixed one, and the mask brings it into the table:
  // with Size 8 the slot is 0 to 7. The mask works only for a power of 2.
  return static_cast<std::size_t>((static_cast<std::uint64_t>(Hash) * 0x9E3779B97F4A7C15ull) >> 32) & (Size - 1);
}

}  // namespace

TrpCustomDataPipeline::TFoundField TrpCustomDataPipeline::FindFieldByName(const std::string& Name) {
  if (!fieldsIndexed_) IndexFieldNames();
  const std::uint32_t hash = FieldNameHash(Name);
  const std::size_t mask = fieldSlots_.size() - 1;
  // Probes slot after slot, wrapping at the table's end. An empty slot proves the name absent, and
  // IndexFieldNames leaves some empty, so the loop always ends. Comparing the hashes first spares
  // most of the text comparisons.
  for (std::size_t at = FieldSlotOf(hash, fieldSlots_.size());; at = (at + 1) & mask) {
    const TFieldSlot& slot = fieldSlots_[at];
    if (slot.field == nullptr) return {nullptr, -1};
    if (slot.hash == hash && EqualText(slot.field->FieldName(), Name)) return {slot.field, slot.index};
  }
}

void TrpCustomDataPipeline::IndexFieldNames() {
  // Every field in one pass, in child order, the first of a name winning; at least half the slots
  // stay empty, so a probe ends soon.
  fields_.clear();
  for (Integer i = 0; i < ChildCount(); ++i)
    if (auto* field = dynamic_cast<TrpField*>(Children(i))) fields_.push_back(field);
  // With 3 fields the size must reach 2 x 3 + 2 = 8, so it doubles from 2 to 4 to 8. Without
  // fields it stays 2, both slots empty, and a lookup still ends.
  std::size_t size = 2;
  while (size < 2 * fields_.size() + 2) size *= 2;
  fieldSlots_.assign(size, TFieldSlot{});
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    TrpField* field = fields_[i];
    const std::uint32_t hash = FieldNameHash(field->FieldName());
    std::size_t at = FieldSlotOf(hash, size);
    while (fieldSlots_[at].field != nullptr &&
           !(fieldSlots_[at].hash == hash && EqualText(fieldSlots_[at].field->FieldName(), field->FieldName())))
      at = (at + 1) & (size - 1);
    // A later field of the same name finds the slot taken and is left out of the table. It stays
    // in fields_, so it still counts in GetFieldCount and in the indexes of the fields behind it.
    if (fieldSlots_[at].field == nullptr) fieldSlots_[at] = {field, static_cast<Integer>(i), hash};
  }
  fieldsIndexed_ = true;
}

// The index holds plain field pointers and hashes of their names, so it is dropped whenever a
// child comes or goes or Change is called. The next lookup builds it anew.
void TrpCustomDataPipeline::ForgetFieldNames() {
  fieldsIndexed_ = false;
  fields_.clear();
  fieldSlots_.clear();
}

const std::vector<TrpField*>& TrpCustomDataPipeline::Fields() {
  if (!fieldsIndexed_) IndexFieldNames();
  return fields_;
}

TrpField* TrpCustomDataPipeline::GetFieldForName(const std::string& Name) {
  BuildFieldsWhenDirty();
  // While CreateDefaultFields runs, the set of fields is incomplete: a lookup then finds nothing
  // instead of indexing half of them.
  return creatingFields_ ? nullptr : FindFieldByName(Name).field;
}

TrpField* TrpCustomDataPipeline::GetFieldForAlias(const std::string& Alias) {
  BuildFieldsWhenDirty();
  for (Integer i = 0; i < ChildCount(); ++i) {
    auto* field = dynamic_cast<TrpField*>(Children(i));
    if (field != nullptr && EqualText(field->FieldAlias(), Alias)) return field;
  }
  return nullptr;
}

std::string TrpCustomDataPipeline::GetFieldAlias(const std::string& FieldName) {
  // An inactive pipeline isn't made to build its fields for this: CreateDefaultFields gives each
  // field its name as alias, so the name is the answer.
  if (!GetActive() && autoCreateFields_) return FieldName;
  const TrpField* field = GetFieldForName(FieldName);
  return field != nullptr ? field->FieldAlias() : FieldName;
}

std::string TrpCustomDataPipeline::GetFieldName(const std::string& FieldAlias) {
  const TrpField* field = GetFieldForAlias(FieldAlias);
  return field != nullptr ? field->FieldName() : std::string();
}

Integer TrpCustomDataPipeline::IndexOfFieldName(const std::string& Name) {
  BuildFieldsWhenDirty();
  return creatingFields_ ? -1 : FindFieldByName(Name).index;
}

Integer TrpCustomDataPipeline::IndexOfField(TrpField* Field) const {
  // Among the fields: a child of another kind (a link, or one code made a child) is no column.
  Integer index = 0;
  for (Integer i = 0; i < ChildCount(); ++i) {
    const auto* field = dynamic_cast<const TrpField*>(Children(i));
    // A null Field equals the failed cast of a child that is no field; the test of field turns
    // that match into -1.
    if (field == Field) return field != nullptr ? index : -1;
    if (field != nullptr) ++index;
  }
  return -1;
}

Integer TrpCustomDataPipeline::AddField(TrpField* Field) {
  AddChild(Field);
  // The place among all the base's children, which may include some that are no fields;
  // IndexOfField counts fields alone.
  return IndexOfChild(Field);
}

Integer TrpCustomDataPipeline::InsertField(Integer Index, TrpField* Field) {
  InsertChild(Index, Field);
  return IndexOfChild(Field);
}

Integer TrpCustomDataPipeline::RemoveField(TrpField* Field) {
  const Integer index = IndexOfChild(Field);
  RemoveChild(Field);
  return index;
}

Integer TrpCustomDataPipeline::CreateField(const std::string& FieldName, TrpDataType DataType, Integer Length) {
  // Raised before anything is allocated or added, so a refused type leaves the pipeline unchanged.
  if (!IsSupportedDataType(DataType)) RaiseDataTypeNotSupported(this);
  auto* field = new TrpField(GetChildOwner());
  field->SetParent(this);
  field->SetName(GetChildOwner() == this ? field->GetUniqueName(field) : GetUniqueName(field));
  field->SetFieldName(FieldName);
  field->SetDataType(DataType);
  field->SetFieldLength(Length);
  field->SetDisplayWidth(Length);
  field->SetAlignment(DataType == dtInteger || DataType == dtDouble || DataType == dtLongint ? taRightJustify
                                                                                               : taLeftJustify);
  return IndexOfChild(field);
}

void TrpCustomDataPipeline::CreateDefaultFields() {
  if (creatingFields_ || !autoCreateFields_ || !fieldsDirty_ || IsReadingLoadingOrDestroying()) return;
  // Blocks re-entry: the name and type lookups below can come back through BuildFieldsWhenDirty,
  // which would start a second build inside this one.
  creatingFields_ = true;
  FreeFields();
  std::vector<std::string> names;
  GetFieldNames(names);
  // FreeFields has just set the dirty mark again, so a source that gives no names yet is asked
  // once more at the next access.
  if (names.empty()) {
    creatingFields_ = false;
    return;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const TrpDataType dataType = GetFieldDataType(name);
    if (!IsSupportedDataType(dataType)) {
      // Lowered before raising; left up, it would make every later lookup by name answer nothing
      // and stop any further build.
      creatingFields_ = false;
      RaiseDataTypeNotSupported(this);
    }
    auto* field = new TrpField(GetChildOwner());
    field->SetName(GetChildOwner() == this ? field->GetUniqueName(field) : GetUniqueName(field));
    field->SetFieldName(name);
    field->SetFieldLength(GetFieldSize(name));
    field->SetDisplayWidth(GetFieldDisplayWidth(name));
    field->SetDataType(dataType);
    field->SetAlignment(dataType == dtInteger || dataType == dtDouble || dataType == dtLongint ? taRightJustify
                                                                                               : taLeftJustify);
    field->SetParent(this);
    field->SetPosition(static_cast<Integer>(i));
    field->SetFieldAlias(name);
    // Fields of the BLOB, memo, graphic and unknown types can't be searched or sorted on.
    field->Searchable = field->Sortable =
        dataType != dtBLOB && dataType != dtMemo && dataType != dtGraphic && dataType != dtNotKnown;
  }
  // Both marks change before DataChanged, so that code it reaches finds the finished fields and
  // starts no further build.
  fieldsDirty_ = false;
  creatingFields_ = false;
  DataChanged();
}

// Frees the base's children from the last to the first, of whatever kind. Links are held in
// links_, outside that list, and stay. Each child must take itself out when freed, or the loop
// would not end.
void TrpCustomDataPipeline::FreeFields() {
  while (ChildCount() > 0) FreeObject(Children(ChildCount() - 1));
  if (!IsReadingLoadingOrDestroying()) {
    fieldsDirty_ = true;
    currentField_ = nullptr;
  }
}

// --- relations ----------------------------------------------------------------------------------

void TrpCustomDataPipeline::Change() {
  ForgetFieldNames();
  TrpDataPipeline::Change();
}

void TrpCustomDataPipeline::AdoptChild(TrpRelative* Child) {
  ForgetFieldNames();
  // Without a child owner the pipeline's own owner serves; with neither, the child keeps the owner
  // it has.
  TComponent* owner = GetChildOwner() != nullptr ? GetChildOwner() : Owner();
  if (owner != nullptr && Child->Owner() != owner) Child->ChangeOwner(owner);
}

void TrpCustomDataPipeline::AddChild(TrpRelative* Child) {
  AdoptChild(Child);
  if (auto* link = dynamic_cast<TrpMasterFieldLink*>(Child)) {
    links_.push_back(link);
    // A new link changes the key, so the cached key values, the learnt ranges and the sorted order
    // no longer fit.
    ResetLinkState();
  } else {
    TrpDataPipeline::AddChild(Child);
  }
  DataChanged();
}

void TrpCustomDataPipeline::InsertChild(Integer Index, TrpRelative* Child) {
  AdoptChild(Child);
  if (auto* link = dynamic_cast<TrpMasterFieldLink*>(Child)) {
    // Index counts among the links here and is clamped: with 2 links, 5 inserts at the end and -1
    // at the front.
    links_.insert(links_.begin() + std::clamp<Integer>(Index, 0, GetLinkCount()), link);
    ResetLinkState();
  } else {
    TrpDataPipeline::InsertChild(Index, Child);
  }
  DataChanged();
}

Integer TrpCustomDataPipeline::IndexOfLink(const TrpRelative* Child) const {
  // By address: a link leaving from its destructor no longer casts to a link.
  const auto it = std::find(links_.begin(), links_.end(), Child);
  return it == links_.end() ? -1 : static_cast<Integer>(it - links_.begin());
}

Integer TrpCustomDataPipeline::IndexOfChild(TrpRelative* Child) const {
  const Integer link = IndexOfLink(Child);
  // Links and other children are numbered apart, so a link and a field may both answer 0.
  return link >= 0 ? link : TrpDataPipeline::IndexOfChild(Child);
}

void TrpCustomDataPipeline::RemoveChild(TrpRelative* Child) {
  ForgetFieldNames();
  // The child may be on its way to destruction, so the remembered field is dropped before anything
  // else can ask for it.
  if (Child == currentField_) currentField_ = nullptr;
  if (const Integer link = IndexOfLink(Child); link >= 0) {
    links_.erase(links_.begin() + link);
    ResetLinkState();
  } else if (TrpDataPipeline::IndexOfChild(Child) >= 0) {
    TrpDataPipeline::RemoveChild(Child);
  } else {
    // A child in neither list changed nothing, so DataChanged is not called.
    return;
  }
  DataChanged();
}

void TrpCustomDataPipeline::GetChildrenExtra(TGetChildProc Proc, TComponent* /*Root*/) {
  // The base's child list doesn't hold the links, so a walk over the children gets them here.
  for (TrpMasterFieldLink* link : links_) Proc(link);
}

std::string TrpCustomDataPipeline::GetUniqueName(TComponent* Component) {
  // The stored names of fields and links read "<pipeline>pp<kind><n>" (TextPipeline1ppField3).
  return GetUniqueComponentName(Owner() != nullptr ? Owner() : this, Name() + "pp" + ClassNameAfterPrefix(Component),
                                Component);
}

// --- links --------------------------------------------------------------------------------------

TrpMasterFieldLink* TrpCustomDataPipeline::GetLink(Integer Index) const {
  return links_.at(static_cast<std::size_t>(Index));
}

TrpMasterFieldLink* TrpCustomDataPipeline::AddLink(TrpDataPipeline* Master, const std::string& MasterFieldAlias,
                                                   const std::string& DetailFieldAlias) {
  if (Master == nullptr) throw EDataError(kAddLinkWithoutMaster);
  SetMasterDataPipeline(Master);
  // Asked again because the assignment may not have taken the master; a link without it would have
  // nothing to compare with.
  if (MasterDataPipeline() != Master) throw EDataError(kAddLinkWithoutMaster);
  auto* link = new TrpMasterFieldLink(nullptr);
  link->SetName(GetUniqueName(link));
  link->SetParent(this);
  // The arguments are aliases, while a link stores field names. An alias this pipeline doesn't
  // know gives an empty name.
  link->DetailFieldName = GetFieldName(DetailFieldAlias);
  link->MasterFieldName = Master->GetFieldName(MasterFieldAlias);
  return link;
}

void TrpCustomDataPipeline::FreeLinks() {
  const TComponentState state = ComponentState();
  // While the component is being read the links stay, since they may be the very ones just loaded.
  if (state.Contains(csReading) || state.Contains(csLoading)) return;
  while (!links_.empty()) FreeObject(links_.back());
  ResetLinkState();
}

void TrpCustomDataPipeline::InitLinkState() {
  // Off during the reset, so that going to the first record doesn't set off positioning by the
  // link; it is switched on again on both paths, linked or not.
  SetLinkPositioningEnabled(false);
  if (IsLinked()) {
    // Must come before any key is read, because ReadKeyValues converts by these flags.
    TakeNumberLinks();
    if (GetActive()) GotoFirstRecord();
    SetRecordNoDirect(0);
    SetNoDetailRecords(false);
    // No record has the number -1, so the next ReadLinkKeys that gets past its checks reads both
    // sides afresh.
    lastDetailRecNo_ = lastMasterRecNo_ = -1;
    // One value a link: ReadLinkKeys takes an empty vector, and CompareLinkValues one of another
    // size than links_, as a sign that the keys aren't ready.
    detailKeyValues_.assign(links_.size(), Null());
    masterKeyValues_.assign(links_.size(), Null());
    if (linkRangeIndex_ == nullptr) linkRangeIndex_ = std::make_unique<TrpLinkRangeIndex>();
    linkRangeIndex_->Clear();
  }
  SetLinkPositioningEnabled(true);
  // A master whose data holds no record never moves: every record of the detail is without one.
  TrpDataPipeline* master = MasterDataPipeline();
  if (IsLinked() && GetActive() && master->GetActive() && master->IsDataBOF() && master->IsDataEOF())
    TellRecordsWithoutMaster();
}

void TrpCustomDataPipeline::ResetLinkState() {
  TrpDataPipeline::ResetLinkState();
  // The cache and the key order belong to the links they were built for, linked or not any more
  // (a descendant being destroyed has no record order left to clear).
  lastDetailRecNo_ = lastMasterRecNo_ = -1;
  detailKeyValues_.clear();
  masterKeyValues_.clear();
  linkRangeIndex_.reset();
  linkKeyIndex_.reset();
  if (!ComponentState().Contains(csDestroying)) ClearRecordOrder();
}

void TrpCustomDataPipeline::ReadKeyValues(TrpDataPipeline* Pipeline, std::vector<Variant>& Values,
                                          bool Master) const {
  // A pipeline flagged NoRecords answers null values: read with the flags cleared.
  const Byte saved = Pipeline->TraversalState();
  // All flags are lifted for the reading and the same ones put back below, so the caller sees no
  // change of state.
  Pipeline->ExcludeTraversalState(saved);
  for (std::size_t i = 0; i < links_.size() && i < Values.size(); ++i) {
    Values[i] = Pipeline->GetFieldValue(Master ? links_[i]->MasterFieldName : links_[i]->DetailFieldName);
    double number = 0;
    // In a number link a text key becomes a number, so the text 007 matches the number 7. A text
    // that doesn't convert stays text, which is how KeyWithoutNumber recognizes it later.
    if (i < numberLinks_.size() && numberLinks_[i] && VarIsStr(Values[i]) &&
        TryStrToFloat(Values[i].AsString(), number))
      Values[i] = Variant(number);
  }
  Pipeline->IncludeTraversalState(saved);
}

void TrpCustomDataPipeline::TakeNumberLinks() {
  TrpDataPipeline* master = MasterDataPipeline();
  numberLinks_.assign(links_.size(), false);
  for (std::size_t i = 0; i < links_.size(); ++i)
    numberLinks_[i] = IsNumberDataType(GetFieldDataType(links_[i]->DetailFieldName)) ||
                      (master != nullptr && IsNumberDataType(master->GetFieldDataType(links_[i]->MasterFieldName)));
}

Integer TrpCustomDataPipeline::KeyWithoutNumber(const Variant* Keys) const {
  // Keys holds one value a link. For a text link and a number link with keys A and x1, the answer
  // is 1: A is text where text belongs, x1 is one that failed to convert.
  for (std::size_t i = 0; i < numberLinks_.size(); ++i)
    if (numberLinks_[i] && VarIsStr(Keys[i])) return static_cast<Integer>(i);
  return -1;
}

// 0 means equal keys, but also keys that can't be read, such as those of an inactive master;
// callers treat both as a match.
Integer TrpCustomDataPipeline::GetLinkCompareResult() { return ReadLinkKeys() ? lastCompareResult_ : 0; }

bool TrpCustomDataPipeline::ReadLinkKeys() {
  TrpDataPipeline* master = MasterDataPipeline();
  if (!GetActive() || master == nullptr || !master->GetActive() || detailKeyValues_.empty() ||
      master->RecordNo() == -1)
    return false;
  bool refreshed = false;
  // Keys are read again only after a move, and for record 0 each time. If neither side was read,
  // the last comparison still holds and is not repeated.
  if (RecordNo() != lastDetailRecNo_ || RecordNo() == 0) {
    lastDetailRecNo_ = RecordNo();
    ReadKeyValues(this, detailKeyValues_, false);
    refreshed = true;
  }
  if (master->RecordNo() != lastMasterRecNo_ || master->RecordNo() == 0) {
    lastMasterRecNo_ = master->RecordNo();
    ReadKeyValues(master, masterKeyValues_, true);
    refreshed = true;
  }
  if (refreshed) lastCompareResult_ = CompareLinkValues();
  return true;
}

Integer TrpCustomDataPipeline::KeyCompare(const TrpMasterFieldLink* Link, bool Numbers, const Variant& Detail,
                                          const Variant& Master) {
  // Two nulls are equal, and a null sorts before any value: null against 5 gives -1, 5 against
  // null gives 1.
  if (Detail.IsNull() || Master.IsNull()) return Detail.IsNull() == Master.IsNull() ? 0 : (Detail.IsNull() ? -1 : 1);
  if (Numbers) {
    // Read as numbers (ReadKeyValues): a text left is a key that reads as none.  Those sort after
    // the numbers, among themselves by their bytes, so that the sort stays a total order.
    const bool detailText = VarIsStr(Detail), masterText = VarIsStr(Master);
    if (detailText || masterText)
      return detailText != masterText ? (detailText ? 1 : -1) : CompareStr(Detail.AsString(), Master.AsString());
    const TVariantRelationship order = VarCompareValue(Detail, Master);
    return order == vrEqual ? 0 : (order == vrGreaterThan ? 1 : -1);
  }
  // Two of the collation types compare GUIDs by their parts, each in its own order. GUID keys
  // under any other type go through the general rules below.
  if (GetFieldDataType(Link->DetailFieldName) == dtGUID &&
      (Link->GuidCollationType == gcMSSQLServer || Link->GuidCollationType == gcGuid)) {
    const TGUID d = StringToGUID(VarToStr(Detail));
    const TGUID m = StringToGUID(VarToStr(Master));
    return Link->GuidCollationType == gcGuid ? CompareGUIDWords(d, m) : CompareGUIDNodes(d, m);
  }
  const bool bothText = Detail.VarType() == Master.VarType() && VarIsStr(Detail);
  // Values of different types, or of one type that is no text, are compared by value; collation
  // and case matter only to two texts of the same type.
  if (!bothText) {
    switch (VarCompareValue(Detail, Master)) {
      case vrEqual: return 0;
      case vrGreaterThan: return 1;
      default: return -1;
    }
  }
  // Decided before IsCaseSensitive is looked at, so that setting has no effect under ctVariant.
  if (Link->CollationType == ctVariant) return CompareVariantsNullFirst(Detail, Master);
  const bool wide = Detail.VarType() == varOleStr;
  if (Link->IsCaseSensitive) {
    if (Link->CollationType == ctASCII) return CompareStr(Detail.AsString(), Master.AsString());
    return wide ? WideCompareStr(Detail.AsWideString(), Master.AsWideString())
                : AnsiCompareStr(Detail.AsString(), Master.AsString());
  }
  // Ignores the case of ASCII letters only; the comparisons below follow the locale.
  if (Link->CollationType == ctASCII) return CompareText(Detail.AsString(), Master.AsString());
  return wide ? WideCompareText(Detail.AsWideString(), Master.AsWideString())
              : AnsiCompareText(Detail.AsString(), Master.AsString());
}

Integer TrpCustomDataPipeline::CompareLinkValues() {
  TrpDataPipeline* master = MasterDataPipeline();
  if (!GetActive() || master == nullptr || !master->GetActive() || detailKeyValues_.size() != links_.size() ||
      masterKeyValues_.size() != links_.size())
    return 0;
  return CompareKeys(detailKeyValues_.data(), masterKeyValues_.data());
}

Integer TrpCustomDataPipeline::CompareKeys(const Variant* Detail, const Variant* Master) {
  // The first link that differs decides. Negative means the detail record sorts before the
  // master's key, positive behind it. If the first link is equal and the second, descending, has
  // detail 3 against master 5, -1 turns into 1. IndexLinkKeys sorts by this same function, so the
  // order and the matching can't disagree.
  for (std::size_t i = 0; i < links_.size(); ++i) {
    const bool numbers = i < numberLinks_.size() && numberLinks_[i];
    const Integer result = CustomPipelineSign(KeyCompare(links_[i], numbers, Detail[i], Master[i]));
    if (result != 0) return links_[i]->DetailSortOrder == soDescending ? -result : result;
  }
  return 0;
}

void TrpCustomDataPipeline::IndexLinkKeys() {
  // Positioning is off meanwhile: the walk sends no record-position events to the details of this
  // detail.  The records' places in key order are their record numbers from here on.
  assert(!LinkPositioningEnabled());
  // The old order goes first, so that the walk below runs through the data's own order.
  ClearRecordOrder();
  auto index = std::make_unique<TrpLinkKeyIndex>(
      links_.size(), [this](const Variant* A, const Variant* B) { return CompareKeys(A, B); });
  std::vector<Variant> keys(links_.size());
  GotoFirstRecord();
  // Ends as soon as a step moves by less than one record; data without records adds nothing.
  for (bool more = !IsDataEOF(); more; more = MoveRecordsBy(1) == 1) {
    ReadKeyValues(this, keys, false);
    index->Add(GetBookmark(), keys);
  }
  SetRecordOrder(index->Sort());
  linkKeyIndex_ = std::move(index);
  withoutMasterTold_ = false;
  GotoFirstRecord();
  SetRecordNoDirect(0);
  // Record numbers now count in key order. The detail keys cached under an old number, and the
  // ranges learnt with old numbers, would point to other records, so both are dropped.
  lastDetailRecNo_ = -1;
  if (linkRangeIndex_ != nullptr) linkRangeIndex_->Clear();
}

Integer TrpCustomDataPipeline::FindMasterRows(bool First) {
  if (!GetActive()) return -1;
  // The order is built at the first request and kept until the links or the record order are
  // reset. It has to precede ReadLinkKeys, because IndexLinkKeys moves the detail and forgets its
  // cached record number.
  if (linkKeyIndex_ == nullptr || !HasRecordOrder()) IndexLinkKeys();
  if (!ReadLinkKeys() || MasterKeyReadsAsNoNumber()) return -1;
  const Integer place = First ? linkKeyIndex_->FirstOf(masterKeyValues_.data(), RecordNo())
                              : linkKeyIndex_->LastOf(masterKeyValues_.data(), RecordNo());
  // Finding the rows is what counts as asking for them; what stays unmarked is reported by
  // TellRecordsWithoutMaster.
  if (place >= 0) NoteAsked(place);
  return place;
}

bool TrpCustomDataPipeline::MasterAsks() {
  // A linked master stepping on past its own rows stands on a record its traversal does not print,
  // and so does one whose own master does (a row under a record of no master prints nowhere).
  TrpDataPipeline* master = MasterDataPipeline();
  if (!master->IsLinked()) return true;
  auto* linked = dynamic_cast<TrpCustomDataPipeline*>(master);
  // Climbs the chain of masters: with A over B over C, a question from B to C counts only if B's
  // record matches A's and, should A be linked too, A's record is itself asked for.
  return master->GetLinkCompareResult() == 0 && (linked == nullptr || linked->MasterAsks());
}

void TrpCustomDataPipeline::NoteAsked(Integer Place) {
  if (linkKeyIndex_ != nullptr && MasterAsks()) linkKeyIndex_->MarkAsked(Place);
}

void TrpCustomDataPipeline::DoOnTraversal() {
  TrpDataPipeline::DoOnTraversal();
  // A report prints the current record under the master's: told once printed under a second one
  // (its key comes twice in the master, or twice under a link that ignores case).
  if (!IsLinked() || linkKeyIndex_ == nullptr || !HasRecordOrder() || NoDetailRecords() || !MasterAsks()) return;
  // In key order the record number is the place in linkKeyIndex_; numbers outside it, as before
  // the first record, have no marks.
  const Integer place = RecordNo();
  if (place < 0 || place >= linkKeyIndex_->Count()) return;
  TrpDataPipeline* master = MasterDataPipeline();
  const Integer under = master->GetBookmark();
  const Integer first = linkKeyIndex_->MarkPrinted(place, under);
  if (first < 0) return;
  // The message is passed as a function, so its names and keys are looked up only if TellRecord
  // calls it.
  TellRecord(TrpLinkFinding::UnderTwoMasters, linkKeyIndex_->BookmarkAt(place), [&] {
    return KeysText(place) + " matches two records of " + ShownName(master) + " (" + master->GetDataSourceName() +
           ", " + master->RecordName(first) + " and " + master->RecordName(under) +
           "), so the record prints under both, and a total over both counts it twice";
  });
}

bool TrpCustomDataPipeline::MasterKeyReadsAsNoNumber() {
  const Integer link = ReadLinkKeys() ? KeyWithoutNumber(masterKeyValues_.data()) : -1;
  // Telling depends on MasterAsks, the answer doesn't: a key that is no number matches nothing,
  // even where the master's record isn't printed.
  if (link >= 0 && MasterAsks()) TellMasterKeyWithoutNumber(link);
  return link >= 0;
}

void TrpCustomDataPipeline::TellMasterKeyWithoutNumber(Integer Link) {
  TrpDataPipeline* master = MasterDataPipeline();
  const TrpMasterFieldLink* link = links_[static_cast<std::size_t>(Link)];
  // Reported on the master at its current record, because the value at fault stands there; a bad
  // detail key is reported on this pipeline instead.
  master->TellRecord(TrpLinkFinding::KeyNoNumber, master->GetBookmark(), [&] {
    return link->MasterFieldName + " \"" + VarToStr(masterKeyValues_[static_cast<std::size_t>(Link)]) +
           "\" reads as no number, and the link of " + ShownName(this) + " compares it with " + link->DetailFieldName +
           ", a number, so no record of " + ShownName(this) + " prints under it";
  });
}

std::string TrpCustomDataPipeline::KeysText(Integer Place) const {
  const Variant* keys = linkKeyIndex_->KeysAt(Place);
  std::string text;
  // For two links the text reads like Customer "12" and Line "3".
  for (std::size_t i = 0; i < links_.size(); ++i)
    text += (i == 0 ? "" : " and ") + links_[i]->DetailFieldName + " \"" + VarToStr(keys[i]) + "\"";
  return text;
}

void TrpCustomDataPipeline::TellRecordsWithoutMaster() {
  if (withoutMasterTold_) return;
  // A master without records positioned none of its detail's: the key order is made here.
  if (linkKeyIndex_ == nullptr || !HasRecordOrder()) {
    // IndexLinkKeys requires positioning to be off and leaves the switch to its caller.
    SetLinkPositioningEnabled(false);
    IndexLinkKeys();
    SetLinkPositioningEnabled(true);
  }
  // Set only after the order exists, since IndexLinkKeys clears it. From then on the records are
  // told once for each key order.
  withoutMasterTold_ = true;
  // In the data's own order.
  std::vector<Integer> places = linkKeyIndex_->Unasked();
  // Unasked answers places in key order; comparing their bookmarks brings them back into the order
  // of the data.
  std::sort(places.begin(), places.end(), [this](Integer A, Integer B) {
    return CompareBookmarks(linkKeyIndex_->BookmarkAt(A), linkKeyIndex_->BookmarkAt(B)) < 0;
  });
  for (const Integer place : places) {
    const Integer link = KeyWithoutNumber(linkKeyIndex_->KeysAt(place));
    // No failed conversion: the key is sound but no master record asked for it. Otherwise the
    // message names the first link whose key is no number, as that alone keeps the record from
    // matching.
    if (link < 0) {
      TellRecord(TrpLinkFinding::WithoutMaster, linkKeyIndex_->BookmarkAt(place), [&] {
        return KeysText(place) + " matches no record of " + ShownName(MasterDataPipeline()) +
               " the report went through, so the record is not printed";
      });
      continue;
    }
    const TrpMasterFieldLink* key = links_[static_cast<std::size_t>(link)];
    TellRecord(TrpLinkFinding::KeyNoNumber, linkKeyIndex_->BookmarkAt(place), [&] {
      return key->DetailFieldName + " \"" + VarToStr(linkKeyIndex_->KeysAt(place)[link]) +
             "\" reads as no number, and the link compares it with " + key->MasterFieldName + " of " +
             ShownName(MasterDataPipeline()) + ", a number, so the record is not printed";
    });
  }
}

Integer TrpCustomDataPipeline::StepAndCompare(Integer Count) {
  // Count is the wanted place less the current one: from record 4 to 7 it is 3. Comparing
  // afterwards confirms that the record reached really matches.
  MoveRecords(Count);
  return GetLinkCompareResult();
}

void TrpCustomDataPipeline::FinishLinkPositioning(Integer Result, bool AnnounceWhenEmpty) {
  // Any result but 0 leaves the detail without records, and so does a master that has none itself,
  // whatever the result.
  SetNoDetailRecords(Result != 0 || MasterDataPipeline()->HasTraversalState(NoRecords));
  if (NoDetailRecords()) UpdateState();
  // Switched on before the announcement, so that whatever answers the event can position this
  // pipeline again.
  SetLinkPositioningEnabled(true);
  if (AnnounceWhenEmpty || !NoDetailRecords()) DoOnRecordPositionChange();
}

void TrpCustomDataPipeline::LinkFirst() {
  // A call arriving while another positioning is under way is dropped.
  if (!LinkPositioningEnabled()) return;
  SetLinkPositioningEnabled(false);
  TrpDataPipeline* master = MasterDataPipeline();
  Integer result = 0;
  if (!master->HasTraversalState(NoRecords)) {
    const Integer masterRecNo = master->RecordNo();
    Integer begin = 0;
    // Three cases: the start of this master record's range is known, the range is known to be
    // empty, or the rows are searched and the outcome is remembered. A master record visited again
    // therefore costs no second search.
    if (linkRangeIndex_ != nullptr && linkRangeIndex_->GetBegin(masterRecNo, begin)) {
      result = StepAndCompare(begin - RecordNo());
      // The master record that learnt the range may have stood outside its traversal.
      if (result == 0) NoteAsked(RecordNo());
    } else if (linkRangeIndex_ != nullptr && linkRangeIndex_->IsEmpty(masterRecNo)) {
      // Told when its record stands in the master's traversal, whoever learnt it was empty.
      MasterKeyReadsAsNoNumber();
      result = 1;
    } else {
      const Integer first = FindMasterRows(true);
      result = first < 0 ? 1 : StepAndCompare(first - RecordNo());
      if (linkRangeIndex_ != nullptr) {
        if (result != 0) linkRangeIndex_->MarkEmpty(masterRecNo);
        else linkRangeIndex_->SetBegin(masterRecNo, RecordNo());
      }
    }
  }
  // LinkFirst announces the move even when no record matches, so that this pipeline's own details
  // can empty themselves; LinkLast stays silent then.
  FinishLinkPositioning(result, true);
}

void TrpCustomDataPipeline::LinkLast() {
  SetLinkPositioningEnabled(false);
  TrpDataPipeline* master = MasterDataPipeline();
  Integer result = 0;
  if (!master->HasTraversalState(NoRecords)) {
    const Integer masterRecNo = master->RecordNo();
    Integer end = 0;
    // Ends are learnt apart from beginnings, so the end may be unknown here although LinkFirst has
    // found the beginning; an empty range is shared by both.
    if (linkRangeIndex_ != nullptr && linkRangeIndex_->GetEnd(masterRecNo, end)) {
      result = StepAndCompare(end - RecordNo());
      if (result == 0) NoteAsked(RecordNo());
    } else if (linkRangeIndex_ != nullptr && linkRangeIndex_->IsEmpty(masterRecNo)) {
      // Told when its record stands in the master's traversal, whoever learnt it was empty.
      MasterKeyReadsAsNoNumber();
      result = 1;
    } else {
      const Integer last = FindMasterRows(false);
      result = last < 0 ? 1 : StepAndCompare(last - RecordNo());
      if (linkRangeIndex_ != nullptr) {
        if (result != 0) linkRangeIndex_->MarkEmpty(masterRecNo);
        else linkRangeIndex_->SetEnd(masterRecNo, RecordNo());
      }
    }
  }
  FinishLinkPositioning(result, false);
}

void TrpCustomDataPipeline::LinkMoveBy(Integer Count) {
  const Integer steps = Count < 0 ? -Count : Count;
  // Steps one record at a time, so that the record where the range ends is noticed and remembered
  // on the way.
  for (Integer i = 0; i < steps; ++i) {
    const Integer masterRecNo = MasterDataPipeline()->RecordNo();
    if (Count > 0) {
      if (GetEOF()) return;
      MoveRecords(1);
      if (linkRangeIndex_ != nullptr && GetEOF())
        linkRangeIndex_->SetEnd(masterRecNo, IsDataEOF() ? RecordNo() : RecordNo() - 1);
    } else {
      if (GetBOF()) return;
      MoveRecords(-1);
      if (linkRangeIndex_ != nullptr && GetBOF())
        linkRangeIndex_->SetBegin(masterRecNo, IsDataBOF() ? RecordNo() : RecordNo() + 1);
    }
  }
}

bool TrpCustomDataPipeline::LinkBeginReached() {
  TrpDataPipeline* master = MasterDataPipeline();
  if (master->HasTraversalState(NoRecords)) return true;
  if (IsDataBOF() || NoDetailRecords()) return true;
  Integer begin = 0;
  // A known beginning decides by record numbers without reading keys: if it is 3, record 2 lies
  // before the range and record 3 does not. Otherwise a key sorting before the master's means the
  // range was left.
  if (linkRangeIndex_ != nullptr && linkRangeIndex_->GetBegin(master->RecordNo(), begin)) return RecordNo() < begin;
  return GetLinkCompareResult() < 0;
}

bool TrpCustomDataPipeline::LinkEndReached() {
  TrpDataPipeline* master = MasterDataPipeline();
  if (master->HasTraversalState(NoRecords)) return true;
  if (IsDataEOF() || NoDetailRecords()) return true;
  Integer end = 0;
  // Mirrors LinkBeginReached: a number beyond the known end, or else a key sorting behind the
  // master's, lies past the range.
  if (linkRangeIndex_ != nullptr && linkRangeIndex_->GetEnd(master->RecordNo(), end)) return RecordNo() > end;
  return GetLinkCompareResult() > 0;
}

void TrpCustomDataPipeline::DoOnMasterRecordPositionChange() {
  TrpDataPipeline::DoOnMasterRecordPositionChange();
  if (IsLinked() && GetActive()) {
    // Flags left from the previous master record, NoRecords among them, would hide the rows of the
    // new one.
    ExcludeTraversalState(TraversalState());
    SetNoDetailRecords(false);
    // Told before the detail's own details hear of its move, so that a master's records are told
    // before its detail's.
    if (MasterDataPipeline()->ReadWhole()) TellRecordsWithoutMaster();
    First();
  } else if (MasterDataPipeline() != nullptr && GetActive()) {
    // With a master but no working link there are no keys to follow, so the position stays and
    // only the state is brought up to date.
    UpdateState();
  }
}
