// TControlList; see control_list.h.
#include "grid/string_grid/data/control_list.h"

#include <utility>

#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TCellControl)
PR_IMPLEMENT_CLASS(TControlList)

Integer TControlList::AddControl(std::unique_ptr<TCellControl> Entry) {
  entries_.push_back(std::move(Entry));
  return Count() - 1;
}

// Later entries move down one index, so a loop that deletes runs from the last entry; Index must
// be below Count().
void TControlList::DeleteControl(Integer Index) { entries_.erase(entries_.begin() + Index); }
