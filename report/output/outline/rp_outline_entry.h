// TrpOutlineEntry: a frozen copy of an outline entry and the entries below it, as a page carries
// it.  Entries never change once made, so pages share them: the copy a page gets at its end reuses
// every entry of the previous page's copy whose part of the tree did not change since, and a page
// costs the entries that changed, not the whole tree (rp_outline_node.h keeps the reuse).
//
// An outline draw command turns its entries into TrpOutlineNode components only when someone asks
// for nodes (the outline viewer, a stream writing the page into an archive), so what viewers and
// archives see is the tree of nodes as before.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/core/types/rp_types.h"
#include "report/output/outline/rp_outline_node.h"

struct TrpOutlineEntry;
using TrpOutlineEntryPtr = std::shared_ptr<const TrpOutlineEntry>;

struct TrpOutlineEntry {
  std::string Caption;
  TrpOutlineNodeType NodeType = ntOther;
  Integer PageReference = 0;
  std::vector<TrpOutlineEntryPtr> Children;
};

// The nodes of Entry's tree, Entry's node the root (nil for nil).
TrpOutlineNodePtr OutlineNodesOf(const TrpOutlineEntry* Entry);
// The entries of Node's tree as it stands, every node kept (active or not); nil for nil.
TrpOutlineEntryPtr OutlineEntriesOf(const TrpOutlineNode* Node);
// Same caption, page, kind and number of children, and the children equal pairwise in order; two
// nils are equal, and shared entries are equal at once.
bool OutlineEntriesEqual(const TrpOutlineEntry* A, const TrpOutlineEntry* B);
