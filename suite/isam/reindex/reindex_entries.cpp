// Gathering the reindex's entries and keeping records whole.
#include "suite/isam/reindex/reindex_entries.h"

#include <algorithm>
#include <map>
#include <set>

#include "suite/isam/check/key_coverage.h"
#include "suite/isam/pages/isam_page.h"
#include "suite/isam/reindex/stored_key_tree.h"

void DerivedEntries(const RecordKeyTexts& texts, size_t keyCount, KeyEntries& out) {
  out.assign(keyCount, {});
  for (size_t ref = 1; ref < texts.byRecord.size(); ++ref) {
    const auto& keys = texts.byRecord[ref];
    if (!keys) continue;
    for (size_t k = 0; k < keyCount; ++k)
      out[k].push_back({(*keys)[k].substr(0, isam_format::MaxKeyLength), static_cast<Integer>(ref)});
  }
}

void EntriesOf(const KeyEntries& from, const std::vector<Integer>& refs, KeyEntries& out) {
  for (size_t k = 0; k < from.size() && k < out.size(); ++k)
    for (const ReindexEntry& e : from[k])
      if (std::binary_search(refs.begin(), refs.end(), e.ref)) out[k].push_back(e);
}

namespace {
// Takes the entries of one key's old tree that name records in use.
void SurvivingKeyEntries(const std::vector<Byte>& ix, Integer slotSize, const SurvivingKey& key,
                         const ReindexKeyShape& shape, const ReindexRecords& records, std::vector<ReindexEntry>& out) {
  VisitStoredEntries(ix, slotSize, key.header, key.areaOffset, shape.maxKeyLength, shape.entriesPerPage,
                     [&](const IsamPage& page, int i) {
                       const Integer ref = page.Ref(i);
                       if (ref < 1 || static_cast<size_t>(ref) >= records.inUse.size() ||
                           !records.inUse[static_cast<size_t>(ref)])
                         return;
                       const Byte* text = page.Text(i);
                       out.push_back({std::string(reinterpret_cast<const char*>(text + 1), text[0]), ref});
                     });
}

using Reasons = std::map<Integer, std::vector<std::string>>;   // record -> what kept it from a key

// The records the old index listed under one key, and under which texts.
struct ListedBefore {
  std::set<std::pair<std::string, Integer>> entries;
  std::set<Integer> refs;
  explicit ListedBefore(const std::vector<ReindexEntry>* old) {
    if (old == nullptr) return;
    for (const ReindexEntry& e : *old) {
      entries.insert({e.text, e.ref});
      refs.insert(e.ref);
    }
  }
};

// A key without duplicates holds each text once.  Of the records that compete for one, the one the
// old index listed under it keeps it (the change that wrote another was refused there, or cut short
// before it was acknowledged); where it listed none of them, the lowest record number.  `entries`
// are in key order.  A record the old index shows refused by the key (another listed under the text,
// the record itself under none) goes to `refused`.
void KeepOneRecordPerText(int key, const ListedBefore& listed, std::vector<ReindexEntry>& entries, Reasons& why,
                          std::set<Integer>& refused) {
  std::vector<ReindexEntry> kept;
  for (size_t i = 0, j = 0; i < entries.size(); i = j) {
    for (j = i + 1; j < entries.size() && entries[j].text == entries[i].text;) ++j;
    const auto first = entries.begin() + static_cast<long>(i), end = entries.begin() + static_cast<long>(j);
    const auto keeper =
        std::find_if(first, end, [&](const ReindexEntry& e) { return listed.entries.contains({e.text, e.ref}); });
    const ReindexEntry& k = keeper != end ? *keeper : *first;
    for (auto e = first; e != end; ++e) {
      if (e->ref == k.ref) continue;
      why[e->ref].push_back("record " + std::to_string(k.ref) + " holds its key " + std::to_string(key) + " text already");
      if (keeper != end && !listed.refs.contains(e->ref)) refused.insert(e->ref);
    }
    kept.push_back(k);
  }
  entries = std::move(kept);
}
// A key names each record under one text, its own.  A record the gathered entries name under several
// (the old index kept a stale entry beside its own: a deletion cut short, or one that removed the
// entries by the texts another layout gives) has texts from the old index, which cannot tell which is
// its own: the key lists it under none, so that the record is left to the reindex that reads its
// keys from it.  `entries` are in key order.
void DropRecordsOfSeveralTexts(int key, std::vector<ReindexEntry>& entries, Reasons& why) {
  std::map<Integer, Integer> texts;
  for (const ReindexEntry& e : entries) ++texts[e.ref];
  for (const auto& [ref, n] : texts)
    if (n > 1)
      why[ref].push_back("the old index names it under " + std::to_string(n) + " key " + std::to_string(key) +
                         " texts and cannot tell which is its own");
  std::erase_if(entries, [&](const ReindexEntry& e) { return texts[e.ref] > 1; });
}
}  // namespace

void SurvivingEntries(const std::vector<Byte>& ix, Integer slotSize, const std::vector<SurvivingKey>& keys,
                      const std::vector<ReindexKeyShape>& shapes, const ReindexRecords& records, KeyEntries& out) {
  out.assign(keys.size(), {});
  for (size_t k = 0; k < keys.size(); ++k) SurvivingKeyEntries(ix, slotSize, keys[k], shapes[k], records, out[k]);
}

KeptRecords KeepWholeRecords(const std::vector<ReindexKeyShape>& shapes, const ReindexRecords& records,
                             const KeyEntries& listedBefore, const RecordKeyTexts& fromRecords, bool ownKeys,
                             KeyEntries& keys, std::vector<std::string>& notRestored) {
  Reasons why;
  std::set<Integer> refused;   // records the old index shows a key refused
  std::map<Integer, std::vector<int>> listedBy;
  for (size_t k = 0; k < keys.size(); ++k) {
    const int key = static_cast<int>(k + 1);
    const ReindexKeyShape& shape = shapes[k];
    const ListedBefore listed(listedBefore.size() > k ? &listedBefore[k] : nullptr);
    auto& entries = keys[k];
    std::erase_if(entries, [&](const ReindexEntry& e) {
      const bool tooLong = static_cast<Integer>(e.text.size()) > shape.maxKeyLength;
      if (!tooLong) return false;
      why[e.ref].push_back("its key " + std::to_string(key) + " text is longer than " +
                           std::to_string(shape.maxKeyLength));
      if (!listed.refs.contains(e.ref)) refused.insert(e.ref);
      return true;
    });
    std::sort(entries.begin(), entries.end(), KeyOrderBefore);
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const ReindexEntry& a, const ReindexEntry& b) { return a.ref == b.ref && a.text == b.text; }),
                  entries.end());
    DropRecordsOfSeveralTexts(key, entries, why);
    if (!shape.duplicates) KeepOneRecordPerText(key, listed, entries, why, refused);
    for (const ReindexEntry& e : entries)
      if (auto& by = listedBy[e.ref]; by.empty() || by.back() != key) by.push_back(key);
  }
  KeptRecords kept;
  const auto keyCount = static_cast<int>(keys.size());
  if (keyCount == 0) return kept;
  std::set<Integer> leftOut;
  for (size_t ref = 1; ref < records.inUse.size(); ++ref) {
    if (!records.inUse[ref]) continue;
    const auto n = static_cast<Integer>(ref);
    const std::vector<int>& by = listedBy[n];
    if (static_cast<int>(by.size()) == keyCount) continue;
    std::string line = "record " + std::to_string(n) + ": ";
    if (by.empty()) {
      line += "no key lists it";
    } else {
      line += "key " + KeyList(by) + " listed it, key " + KeyList(KeysNotListing(by, keyCount)) +
              " did not; no key lists it now";
      leftOut.insert(n);
    }
    for (const std::string& w : why[n]) line += " (" + w + ")";
    const bool refusedAddition = ownKeys && fromRecords.Of(n) != nullptr && refused.contains(n);
    if (refusedAddition) {
      kept.freed.push_back(n);
      leftOut.insert(n);
      notRestored.push_back(line + "; an addition the key refused, ended before it freed the record: freed, its bytes"
                                   " kept in the data file");
    } else {
      kept.unlisted.push_back(n);
      notRestored.push_back(line + "; the record is kept in the data file");
    }
  }
  for (auto& entries : keys)
    std::erase_if(entries, [&](const ReindexEntry& e) { return leftOut.contains(e.ref); });
  return kept;
}
