// Undoing a save-mode change cut short before anything else of the file is judged.
//
// An open outside network mode undoes the journal only once it has accepted the files: OpenFlag 1,
// counts the files cannot hold, an index cut short refuse the file first (10010), and a reindex or
// repair that went through the open then rebuilt the file around the half-done change.  Here the
// files are opened for the undo alone: the data header's record length and key count and every
// key's page size and E (which locate the journal's records and their places) are all that must be
// sound; the journal's own checks (journal_undo.h) judge the rest, and the Fileblock is closed
// again writing nothing but what the undo restores.  A network station's open that refused the
// files so beside a dead station's journal undoes it the same way through the files it opened for
// sharing (IsamUndoBeforeJudging, isam_open.cpp), and judges them again.
#include "suite/isam/engine/engine_state.h"
#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/io/journal_undo.h"
#include "suite/isam/io/net_access.h"
#include "suite/isam/io/offline_file.h"
#include "suite/isam/io/save_journal.h"
#include "suite/isam/io/section_io.h"
#include "suite/isam/pages/le_bytes.h"
#include "suite/isam/pages/page_pool.h"
#include "suite/isam/status/isam_errors.h"

namespace {
// Whether the dialog file holds a save-mode journal, whole or damaged, as an open in save mode
// judges it: anything but one byte, a station area (its word the end tag) or a damaged area of a
// whole area's size.
bool HoldsJournal(const IsamFileNames& names) {
  Byte head[3];
  DataHeader data;
  OfflineFile dialog(names.dialog);
  const Int64 size = dialog.IsOpen() ? dialog.Size() : 0;
  const bool read = size >= 3 && dialog.Read(0, head, 3) && ReadDataHeader(names.data, data);
  if (!read) return false;
  const Word w = GetWordLE(head + 1);
  if (w == SaveJournal::EndTag) return false;
  const bool known = w == SaveJournal::HeaderTag || w == SaveJournal::RecordTag ||
                     (w >= 1 && w <= isam_format::EntriesPerPage);
  return known || !IsWholeStationAreaSize(size, data.keyCount);
}

// The layout the journal's records are read and placed by: the data header's record length and key
// count, every key's header as stored with its L and area offset.  The counts are taken as stored:
// the journal's images are checked against them.
bool LoadLayout(IsamFileBlock& fb, const IsamFileNames& names, bool shared) {
  DataHeader dh;
  if (!ReadDataHeader(fb, dh)) return false;
  if (dh.keyCount > isam_format::MaxKeys) return IsamFail(isam_error::TooManyKeysHeader);
  if (dh.recordLength < isam_format::MinRecordLength) return IsamFail(isam_error::RecordTooShort);
  if (dh.keyCount > 0 && !fb.index.OpenExisting(names.index, false, shared)) return false;
  fb.keyCount = dh.keyCount;
  fb.sections.assign(static_cast<size_t>(dh.keyCount) + 1, FileSectionInfo{});
  LoadDataSection(fb.Data(), dh);
  return LoadKeySections(fb, false);
}

bool Undo(IsamFileBlock& fb, const IsamFileNames& names) {
  return fb.dialog.OpenExisting(names.dialog, false, false) && fb.data.OpenExisting(names.data, false, false) &&
         IsamUndoBeforeJudging(fb, names, false);
}
}  // namespace

bool IsamUndoBeforeJudging(IsamFileBlock& fb, const IsamFileNames& names, bool shared) {
  return LoadLayout(fb, names, shared) && UndoJournal(fb);
}

bool IsamHoldsSaveJournal(const std::string& name) { return HoldsJournal(MakeIsamFileNames(name)); }

bool IsamUndoSaveJournal(const std::string& name, bool& held) {
  held = false;
  if (!IsamEnter(nullptr, 0, true)) return false;
  const IsamFileNames names = MakeIsamFileNames(name);
  held = HoldsJournal(names);
  IsamClearStatus();
  if (!held) return true;
  IsamFileBlock fb;
  const bool undone = Undo(fb, names);
  IsamPagePool().DropAll(&fb);
  fb.dialog.Close();
  fb.index.Close();
  fb.data.Close();
  return undone;
}
