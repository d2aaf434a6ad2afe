// Builds one key's B-tree, bottom up, from all its entries in key order (the reindex's index).
//
// Pages are filled level by level: the entries are spread evenly over the fewest leaves that hold
// them, one entry between two neighbouring leaves going up as their separator; the separators are
// spread over the next level the same way, until one page (the root) holds what is left.  So every
// leaf lies at the same depth, every page but the root holds between E div 2 and E entries, and the
// tree is one the engine's insertions and deletions go on working on (format-record-file.md).
#pragma once

#include <string>
#include <vector>

#include "platform/core/runtime/types.h"

// One entry of a key: its text (the characters, at most L of them) and its record.
struct ReindexEntry {
  std::string text;
  Integer ref = 0;
};

// The key order of format-record-file.md: the texts byte by byte as unsigned numbers, a prefix
// first; equal texts by record number (the order of an index with duplicates).
bool KeyOrderBefore(const ReindexEntry& a, const ReindexEntry& b);

struct BuiltKeyTree {
  std::vector<std::vector<Byte>> pages;   // page p (from 1) in its disk form, 6 + n x (L + 9) bytes
  Integer root = 0;                       // 0 for a key without entries
};

// `entries` in key order; L and E of the key (E at least 2).
BuiltKeyTree BuildKeyTree(const std::vector<ReindexEntry>& entries, Integer maxKeyLength, Integer entriesPerPage);
