// The save-mode undo journal of one Fileblock, kept in its dialog file (NAME.DIA).
//
// Format (from byte 1; byte 0 is reserved and written as 0):
//   header record: word 1000, word section (0 data file, k key k), 28-byte header image (section 0:
//     the 21-byte data header and 7 zero bytes), int32 free-chain value (the chain head after the
//     change took a record or page from it, else -2); 36 bytes.
//   page record:   word n (1..62), word key, 2 zero bytes, n entries in disk form, int32 page number,
//     int32 leftmost child; n * (L + 9) + 14 bytes.
//   record image:  word 3000, 2 zero bytes, int32 record number, the R bytes of the record; R + 8
//     bytes.  Only a change spanning the Fileblock lock that rewrites a record, or frees more than
//     one record, writes one (docs/format-record-journal.md).
//   end:           word 2000, or simply the end of the file.
// A dialog file of exactly one byte holds no unfinished change.
//
// What one journal covers, a change: one operation (add or free a record, insert or remove a key),
// or, while the Fileblock lock is held in save mode (BeginChange .. EndChange), every operation
// between taking and releasing it, so that a record and its keys are undone together.
//
// Invariants: within one change each page, each section header and each record is journaled at most
// once, before its first change, so every image is the before-image of the change and undo may
// restore them in any order; a record the change added is never imaged (undo releases it through
// the header); no change reaches the data or index file before the journal records covering it were
// written (and, in single-station mode and on a file server, committed).  Undo checks every record
// before it restores the first (journal_undo.h).
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "suite/isam/io/file_block.h"
#include "suite/isam/pages/page_pool.h"

class SaveJournal {
 public:
  static constexpr Word HeaderTag = 1000;
  static constexpr Word EndTag = 2000;
  static constexpr Word RecordTag = 3000;
  static constexpr Integer HeaderRecordSize = 36;
  static constexpr Integer RecordImageHead = 8;
  static constexpr Integer NoChainValue = -2;
  static constexpr Integer HeaderPseudoPage = -2;
  // The pseudo key under which records are noted as journaled (imaged, or added by the change).
  static constexpr Integer RecordPseudoKey = -1;

  explicit SaveJournal(IsamFileBlock& fb) : fb_(fb) {}

  // Starts a change that spans every operation until EndChange (the Fileblock lock's span).
  void BeginChange();
  // Starts an operation: outside a spanning change it is a change of its own.
  void BeginOperation();
  bool Active() const { return active_; }
  // True between BeginChange and EndChange.
  bool Spanning() const { return spanning_; }
  // Ends a spanning change: the journal stays as it is for the caller to commit and end.
  void StopSpanning() { spanning_ = false; }
  bool PageJournaled(Integer key, Integer pageNo) const;
  bool HeaderJournaled(Integer section) const;
  bool JournalPage(const PageBuffer& buffer);
  bool JournalHeader(Integer section, Integer chainValue);
  // A record about to be rewritten inside a spanning change: its image is journaled before the
  // write, whatever else the change did or will do (a rewrite may come before the keys that follow
  // it, and undo must find it).
  bool JournalRewrite(Integer ref);
  // A record about to be freed inside a spanning change: from the second free of a change on, the
  // freed records are imaged (one free is undone from the header alone).
  bool JournalFree(Integer ref);
  // A record the change added: never imaged.
  void NoteAdded(Integer ref) { journaled_.insert({RecordPseudoKey, ref}); }
  // The write-ahead barrier: makes the written journal records durable (single-station mode, and
  // a file on a network mount).
  bool Sync();
  // Ends the change: the journal is cut back to its first byte.
  bool End();
  // Rolls back the change recorded in the dialog file (also used at open) and ends it.
  bool Undo();

 private:
  using Image = std::vector<Byte>;   // a whole record image as journaled
  bool Append(const Byte* bytes, DWORD n);
  bool ReadImage(Integer ref, Image& image);
  bool AppendImage(const Image& image);
  bool NetworkFile() const;
  void Reset();

  IsamFileBlock& fb_;
  bool active_ = false;
  bool spanning_ = false;
  bool unsynced_ = false;
  Int64 end_ = 1;
  std::set<std::pair<Integer, Integer>> journaled_;   // (key or section, page), headers, records
  Integer frees_ = 0;         // records the change freed
  Integer firstFreed_ = 0;    // the first of them, imaged only when a second follows
};
