// What the reindex lists under each key: the entries of the records in use, gathered from the
// records themselves (their keys derived from their bytes) or from the entries that survive in the
// old index file, then made whole: each record in use under every key or under none.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "suite/isam/check/record_keys.h"
#include "suite/isam/pages/isam_format.h"
#include "suite/isam/reindex/key_tree_builder.h"

// One key of the file being reindexed, as its header (or the caller's key table) describes it.
struct ReindexKeyShape {
  Integer maxKeyLength = 0;   // L
  Integer entriesPerPage = isam_format::EntriesPerPage;
  bool duplicates = false;
  // The same L and duplicates flag (the page capacity aside).
  bool SameKey(const ReindexKeyShape& other) const {
    return maxKeyLength == other.maxKeyLength && duplicates == other.duplicates;
  }
};

// The data file as the reindex reads it.
struct ReindexRecords {
  const std::vector<Byte>& dat;
  Integer recordLength;
  std::vector<bool> inUse;   // by record number (0, the header, never)
  const Byte* Record(Integer ref) const { return dat.data() + static_cast<size_t>(ref) * static_cast<size_t>(recordLength); }
};

// Where the old index file's entries of one key lie.
struct SurvivingKey {
  KeyHeader header;            // as stored, checked
  Integer areaOffset = 0;      // A(k)
};

using KeyEntries = std::vector<std::vector<ReindexEntry>>;   // by key (0 for key 1)

// Each key's entries of the records whose keys `texts` holds (a text above 100 characters cut to
// 100), into `out` (one list per key).
void DerivedEntries(const RecordKeyTexts& texts, size_t keyCount, KeyEntries& out);
// Appends to `out` the entries of `from` that name one of `refs` (ascending).
void EntriesOf(const KeyEntries& from, const std::vector<Integer>& refs, KeyEntries& out);
// The entries of records in use that the old index file still holds, read page by page from each
// key's root (each page once; pages outside the file are passed over, and so are an entry whose
// text length is above L and a page whose count is above E, with the pages below it: what a
// damaged page holds is never kept under a cut text), into `out`.  `slotSize` and the keys' places are those of the old file.
void SurvivingEntries(const std::vector<Byte>& ix, Integer slotSize, const std::vector<SurvivingKey>& keys,
                      const std::vector<ReindexKeyShape>& shapes, const ReindexRecords& records, KeyEntries& out);
// What became of the records in use that a key could not list.
struct KeptRecords {
  std::vector<Integer> unlisted;   // in use and listed by no key now (kept in the data file)
  std::vector<Integer> freed;      // freed: no key of the file's own could hold them
};

// Sorts each key's entries in key order and drops repeats; then keeps each record in use under
// every key or under none.  What could not be kept goes to `notRestored`, one line per record: a
// text longer than its key's L, a second record with a text a key without duplicates holds already
// (of records competing for one text, the one `listedBefore` lists under it keeps it, else the
// lowest number), a record some keys list and others do not.  `listedBefore` holds the surviving
// entries of the old index by key, or nothing where it was not read.  A record whose texts were
// read from it (`fromRecords` holds them) and that a key of the file's own key table (`ownKeys`)
// cannot hold, where the old index shows that key refused it (its text too long, or another record's under a
// key without duplicates that the old index lists under the text, and the record itself listed
// under none of that key's texts), was an addition that key refused (10125, 10230) and that ended
// before it freed the record: it is freed, as that addition would have freed it, its bytes kept.
// Every other record left out stays in use, listed by no key (a reader whose texts the old index
// does not bear out, one that misjudged the records' layout, frees nothing).
KeptRecords KeepWholeRecords(const std::vector<ReindexKeyShape>& shapes, const ReindexRecords& records,
                             const KeyEntries& listedBefore, const RecordKeyTexts& fromRecords, bool ownKeys,
                             KeyEntries& keys, std::vector<std::string>& notRestored);
