// TrpLinkRangeIndex: what a detail pipeline learnt, per master record number, of where its
// matching records begin and end (record numbers of the detail; -1 unknown; -99 for both: the
// master record has no detail records).  A second visit of a master record moves straight there.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/core/runtime/types.h"

struct TrpLinkRange {
  Integer BeginRecordNo = -1;
  Integer EndRecordNo = -1;
};

class TrpLinkRangeIndex {
 public:
  void Clear();
  Integer Count() const { return static_cast<Integer>(keys_.size()); }
  Integer IndexOf(Integer MasterRecNo) const;
  TrpLinkRange* Add(Integer MasterRecNo);
  TrpLinkRange* FindOrAdd(Integer MasterRecNo);
  TrpLinkRange* Find(Integer MasterRecNo);
  bool GetBegin(Integer MasterRecNo, Integer& RecNo) const;
  bool GetEnd(Integer MasterRecNo, Integer& RecNo) const;
  void SetBegin(Integer MasterRecNo, Integer RecNo);
  void SetEnd(Integer MasterRecNo, Integer RecNo);
  void MarkEmpty(Integer MasterRecNo);
  bool IsEmpty(Integer MasterRecNo) const;

 private:
  static constexpr Integer kEmptyMark = -99;
  std::vector<Integer> keys_;
  std::vector<TrpLinkRange> ranges_;
  // The first position of each key, so that lookups stay constant-time over long masters.
  std::unordered_map<Integer, std::size_t> firstPositions_;
};
