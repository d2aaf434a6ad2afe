// An offline consistency check of a record file, reading its files directly (not through the
// engine's caches): the data header and free chain, every key's header, B-tree and free-page chain,
// and the dialog file (station area or unfinished journal).
//
// Problems are damage (a broken chain, keys out of order, a wrong count, an under-filled page, an
// entry naming a record not in use, pages neither in the tree nor free, a station area cut short)
// and changes cut short (a record that some keys list and others do not, a record in use that no
// key lists: every file this system makes gives each record every key, and a file that opens as
// sound lists every record in use under every key); each names what mends it, where something
// does (the caller may name the mends its own way: IsamCheckMends).  Notes are legitimate states
// worth knowing (a whole station area, records of a layout the caller cannot read).
//
// The files are read as one state: under the opening lock of the dialog file, which keeps every
// station's change and open out (and a reindex); a file that stations keep changing past the wait
// for that lock is not judged, and neither is one whose size changed while it was read.
//
// Where the caller can read the records' keys (a deriver), the layout is judged record by record
// (record_keys.h): in a file whose records are in the deriver's form, each entry's text is compared
// with its record's, so that an index that is not the file's (another file's of the same layout, an
// older copy) is a problem, and a record out of the form is one too; a file whose records are of
// another layout gets a note saying so, once.
#pragma once

#include <string>
#include <vector>

#include "suite/isam/check/record_keys.h"

struct IsamCheckReport {
  std::vector<std::string> problems;
  std::vector<std::string> notes;
  bool recordsRead = false;   // the deriver read the keys of every record in use
  // Why the files were not judged ("" when they were): stations changing them throughout the
  // check's wait for their lock, or while they were read.  No problem or note is given then.
  std::string unjudged;
  bool Judged() const { return unjudged.empty(); }
  bool Ok() const { return Judged() && problems.empty(); }
};

// What the problems name as their mends, said after each in parentheses.
struct IsamCheckMends {
  std::string reindex = "isam reindex mends it";   // damage the reindex rebuilds away
  std::string keyTable = "isam reindex with the key table, LEN:DUP..., mends it";
  // Records in use that no key lists, in a file whose records the deriver cannot read: the reindex
  // of the program that wrote them reads their keys.
  std::string unlistedUnread = "the reindex of the program that wrote the records mends it";
  std::string journal = "isam repair undoes it";
  std::string stationArea = "isam --net repair rebuilds it";
};

// `name` is the Fileblock name (without extension, "data;index" allowed); `derive` may be empty.
IsamCheckReport IsamCheckFile(const std::string& name, const IsamKeyDeriver& derive = {},
                              const IsamCheckMends& mends = {});
