// An offline consistency check of a record file, reading its files directly (not through the
// engine's caches): the data header and free chain, every key's header, B-tree and free-page chain,
// and the dialog file (station area or unfinished journal).
//
// Problems are damage (a broken chain, keys out of order, a wrong count, an under-filled page, an
// entry naming a record not in use, pages neither in the tree nor free, a station area cut short)
// and changes cut short (a record that some keys list and others do not: every file this system
// makes gives each record every key); each names the command that mends it, where one does.  Notes
// are legitimate states worth knowing (records that no key lists: a record and its keys are added
// by separate calls; a whole station area).
//
// Where the caller can read the records' keys (a deriver that reads every record in use), each
// entry's text is compared with its record's, so that an index that is not the file's (another
// file's of the same layout, an older copy) is a problem, and so is a record in use that no key
// lists; a file whose records it cannot read gets a note saying so, once.
#pragma once

#include <string>
#include <vector>

#include "suite/isam/check/record_keys.h"

struct IsamCheckReport {
  std::vector<std::string> problems;
  std::vector<std::string> notes;
  bool recordsRead = false;   // the deriver read the keys of every record in use
  bool Ok() const { return problems.empty(); }
};

// `name` is the Fileblock name (without extension, "data;index" allowed); `derive` may be empty.
IsamCheckReport IsamCheckFile(const std::string& name, const IsamKeyDeriver& derive = {});
