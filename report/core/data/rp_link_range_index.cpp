/*
 * Remembers a begin and an end per master record number in two parallel vectors, with a hash map
 * from the number to its position in them. Lookups go through IndexOf, and the setters create an
 * entry on first use. Entries are only appended until Clear empties all three containers together,
 * so positions stay valid in between.
 */
#include "report/core/data/rp_link_range_index.h"


void TrpLinkRangeIndex::Clear() {
  keys_.clear();
  ranges_.clear();
  firstPositions_.clear();
}

Integer TrpLinkRangeIndex::IndexOf(Integer MasterRecNo) const {
  const auto it = firstPositions_.find(MasterRecNo);
  return it == firstPositions_.end() ? -1 : static_cast<Integer>(it->second);
}

TrpLinkRange* TrpLinkRangeIndex::Add(Integer MasterRecNo) {
  // The size before the push is the new entry's position, so this must come first. For a number
  // already present emplace changes nothing, and lookups keep finding the earlier entry.
  firstPositions_.emplace(MasterRecNo, keys_.size());
  keys_.push_back(MasterRecNo);
  ranges_.emplace_back();
  // The pointer is good only until the next Add, which may move the vector's storage.
  return &ranges_.back();
}

TrpLinkRange* TrpLinkRangeIndex::Find(Integer MasterRecNo) {
  const Integer index = IndexOf(MasterRecNo);
  return index < 0 ? nullptr : &ranges_[static_cast<std::size_t>(index)];
}

TrpLinkRange* TrpLinkRangeIndex::FindOrAdd(Integer MasterRecNo) {
  TrpLinkRange* range = Find(MasterRecNo);
  return range != nullptr ? range : Add(MasterRecNo);
}

bool TrpLinkRangeIndex::GetBegin(Integer MasterRecNo, Integer& RecNo) const {
  const Integer index = IndexOf(MasterRecNo);
  // Any negative begin answers false, both unknown and the empty mark, and leaves RecNo as it was.
  // IsEmpty tells the two apart.
  if (index < 0 || ranges_[static_cast<std::size_t>(index)].BeginRecordNo < 0) return false;
  RecNo = ranges_[static_cast<std::size_t>(index)].BeginRecordNo;
  return true;
}

bool TrpLinkRangeIndex::GetEnd(Integer MasterRecNo, Integer& RecNo) const {
  const Integer index = IndexOf(MasterRecNo);
  if (index < 0 || ranges_[static_cast<std::size_t>(index)].EndRecordNo < 0) return false;
  RecNo = ranges_[static_cast<std::size_t>(index)].EndRecordNo;
  return true;
}

void TrpLinkRangeIndex::SetBegin(Integer MasterRecNo, Integer RecNo) {
  TrpLinkRange* range = FindOrAdd(MasterRecNo);
  // A negative master number still gets an entry, but its range is left unchanged.
  if (MasterRecNo >= 0) range->BeginRecordNo = RecNo;
}

void TrpLinkRangeIndex::SetEnd(Integer MasterRecNo, Integer RecNo) {
  TrpLinkRange* range = FindOrAdd(MasterRecNo);
  if (MasterRecNo >= 0) range->EndRecordNo = RecNo;
}

void TrpLinkRangeIndex::MarkEmpty(Integer MasterRecNo) {
  TrpLinkRange* range = FindOrAdd(MasterRecNo);
  range->BeginRecordNo = range->EndRecordNo = kEmptyMark;
}

bool TrpLinkRangeIndex::IsEmpty(Integer MasterRecNo) const {
  const Integer index = IndexOf(MasterRecNo);
  if (index < 0) return false;
  const TrpLinkRange& range = ranges_[static_cast<std::size_t>(index)];
  // Both ends must carry the mark, so setting either one afterwards ends the empty state.
  return range.BeginRecordNo == kEmptyMark && range.EndRecordNo == kEmptyMark;
}
