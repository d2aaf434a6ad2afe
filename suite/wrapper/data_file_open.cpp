// OpenDataFile: recovery check, open, create once when missing, fatal reports.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "suite/settings/company_settings.h"
#include "suite/wrapper/data_file.h"
#include "suite/wrapper/fatal_error.h"
#include "suite/wrapper/lock_retry.h"
#include "suite/isam/env/isam_env.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/io/offline_file.h"
#include "suite/isam/pages/isam_format.h"
#include "suite/isam/reindex/isam_reindex.h"
#include "suite/isam/reindex/records_beyond_end.h"
#include "suite/isam/status/isam_status.h"
#include "suite/texts/number_text.h"
#include "suite/runtime/program_end.h"
#include "suite/wrapper/reindex_offer.h"
#include "suite/wrapper/saved_copy_recovery.h"
#include "suite/runtime/user_interface.h"

namespace {

void AnnounceOpen(const std::string& name) {
  const std::string_view opening = "กำลังเปิดแฟ้มข้อมูล "_cp874;
  ShowProgressText(std::string(opening) + (name.starts_with('~') ? std::string("Temporary File") : name + ".DAT"));
}

// A record length the wrapper's callers cannot hold: the error box, then the end of the program.
void RefuseRecordLength(const std::string& name, Integer length) {
  ShowErrorBox(name + ": Record size too big.! " + "(Size = " + IntToText(length) + ", Max = " +
               IntToText(kMaxDataRecordLength) + ")");
  RequestProgramEnd(1);
}

// A file whose records are not those of the caller (another program's file under the same name):
// reading one into the caller's buffer would run past it.
void RefuseStoredLength(IsamFileBlock*& fb, const std::string& name, Integer length) {
  const Integer stored = IsamRecordLength(fb);
  IsamCloseFileBlock(fb);
  ClearCompanyAutoSelect();
  ShowErrorBox(name + ": Record size mismatch.! " + "(Size = " + IntToText(length) + ", File = " +
               IntToText(stored) + ")");
  ShowErrorBox(CannotOpenFileText(name));
  RequestProgramEnd(1);
}

// Whether the folder refuses a new file.  It is asked with a name no station opens (the data
// file's with "~" after it, removed again at once): a station racing to make one of the record
// file's own files never meets the probe, nor loses its file to the probe's removal.
bool FolderRefusesNewFiles(IsamEnv& env, const std::string& probe) {
  std::unique_ptr<IsamIoFile> file;
  const DWORD error = env.CreateNew(probe, file);
  if (error == ERROR_SUCCESS) {
    file->Close();
    env.Delete(probe);
  }
  return error == ERROR_ACCESS_DENIED;
}

// Whether the engine's undefined failure (10140) is the system refusing to let it write one of the
// record file's files (a read-only file, or a read-only folder in which a missing one cannot be
// made): the engine keeps no system error, so its environment is asked again, for writing each of
// the data, index and station files that is there and, when one is missing, for a new file in
// their folder.
bool AccessDenied(Integer code, const std::string& name) {
  if (code != isam_error::SystemFailure) return false;
  IsamEnv& env = IsamCurrentEnv();
  const IsamFileNames names = MakeIsamFileNames(name);
  bool missing = false;
  for (const std::string* path : {&names.data, &names.index, &names.dialog}) {
    std::unique_ptr<IsamIoFile> file;
    const DWORD error = env.Open(*path, IsamAccess::ReadWrite, true, file);
    if (error == ERROR_ACCESS_DENIED) return true;
    missing = missing || error == ERROR_FILE_NOT_FOUND;
  }
  return missing && FolderRefusesNewFiles(env, names.data + "~");
}

// A failure the engine can explain (a mount whose locks stay on this machine) gets the reason
// under the caller's text; one the system refused for lack of access the suite's own "access
// denied" box.
void FailOpen(Integer code, const std::string& name, const std::string& text) {
  ClearCompanyAutoSelect();
  if (AccessDenied(code, name)) return FileFatalErrorText(ERROR_ACCESS_DENIED, text);
  IsamFatalErrorText(code, IsamErrorDetail.empty() ? text : text + "\n" + IsamErrorDetail);
}

// What a reindex mends in a file whose open was refused with `code`, if anything: a change cut short
// (10010); an index without its key headers, where the caller's key builder reads every record's keys
// (its key table gives the headers back); a save-mode journal that cannot be undone (10180), which
// the reindex keeps aside before it rebuilds the files.
// A data file shorter than the records its header counts is named as such whatever the index (a
// copy cut off often lost its index too), with what lies beyond its end and the advice to restore
// a backup.
std::optional<ReindexRefusal> ReindexMends(const std::string& name, Integer code, bool fromRecords) {
  if (code == isam_error::UndoFailed) return ReindexRefusal{code, ReindexCause::JournalLost};
  const bool indexLost = fromRecords && IsamIndexKeyHeadersLost(name, code);
  if (!indexLost && code != isam_error::RebuildNeeded) return std::nullopt;
  const std::optional<RecordsBeyondEnd> beyond = IsamRecordsBeyondEnd(name);
  const ReindexCause cause = beyond && beyond->Short() ? ReindexCause::DataFileShort
                             : indexLost              ? ReindexCause::IndexLost
                                                      : ReindexCause::ChangeCutShort;
  return ReindexRefusal{code, cause, indexLost};
}

// The report of a refused open: the caller's text, and for a data file cut inside its header (no
// record, not even the header, left whole) what that means: only a backup restores it.
std::string OpenRefusedText(const std::string& name) {
  const OfflineFile data(MakeIsamFileNames(name).data);
  if (!data.IsOpen() || data.Size() >= isam_format::DataHeaderSize) return CannotOpenFileText(name);
  return CannotOpenFileText(name) + "\n" + std::string("แฟ้ม "_cp874) + name + std::string(".DAT มีขนาดเพียง "_cp874) +
         IntToText(static_cast<Integer>(data.Size())) + std::string(" byte(s) สั้นกว่าส่วนหัวของแฟ้ม ("_cp874) +
         IntToText(isam_format::DataHeaderSize) +
         std::string(" byte(s)) แฟ้มถูกตัดขาดจนไม่เหลือส่วนที่อ่านได้ การสร้างดัชนีใหม่ (reindex) แก้ไขไม่ได้:"
                     " ต้องนำแฟ้ม "_cp874) + name + std::string(".DAT และ "_cp874) + name +
         std::string(".IX จากข้อมูลสำรอง (backup) มาใช้แทนเท่านั้น"_cp874);
}

// Whether the key pages of a file just opened have the shape of a sound file's (IsamCheckKeyPages),
// where the caller's key builder reads every record's keys (the reindex it would offer lists every
// record).  A damaged page is refused at the open, before any work goes on over it: the file is
// closed again, the refusal (10010, its detail naming the page) kept for the offer.  A check that
// could not look (another station holding the file's lock past the read's wait) judges nothing:
// the file stays open as the open left it, and the pages are read, and judged, as work meets them.
bool KeyPagesSound(IsamFileBlock*& fb, KeyBuilder builder) {
  if (builder == nullptr) return true;
  IsamCheckKeyPages(fb);
  if (IsamLastOK) return true;
  const Integer code = IsamErrorCode;
  if (code != isam_error::RebuildNeeded) {
    IsamClearStatus();
    return true;
  }
  const std::string detail = IsamErrorDetail;
  IsamCloseFileBlock(fb);
  fb = nullptr;
  IsamClearStatus();
  IsamFail(code, detail);
  return false;
}

}  // namespace

void OpenDataFile(IsamFileBlock*& fb, const std::string& name, Integer recordLength, Word keyCount,
                  const KeyTableEntry* keys, KeyBuilder builder) {
  DataFileCallOK = false;
  if (recordLength > kMaxDataRecordLength) return RefuseRecordLength(name, recordLength);
  if (!RecoverSaveCopy(name) || !RecoverIndexCopy(name)) return;
  bool created = false, reindexed = false;
  for (;;) {
    AnnounceOpen(name);
    IsamOpenFileBlock(fb, name, false, false, SaveModeSwitch, true);
    const bool opened = IsamLastOK;
    // Another station's lock (the opening lock held past its wait, a reindex holding the file) is
    // retried as every conflict is; No to the question ends the program without a further box.
    if (!opened && IsamErrorClass() == isam_class::Conflict) {
      if (LockRetryQuestion(true)) continue;
      return;
    }
    if (opened && KeyPagesSound(fb, builder)) break;
    const Integer code = IsamErrorCode;
    // A damaged key page is a damaged index: its cause as the question names it.
    const std::optional<ReindexRefusal> refusal =
        opened && code == isam_error::RebuildNeeded ? ReindexRefusal{code, ReindexCause::IndexLost, true}
                                                    : ReindexMends(name, code, builder != nullptr);
    const bool indexLost = refusal && refusal->indexLost;
    if (refusal && !reindexed) {
      switch (OfferReindex(name, *refusal, keyCount, keys, builder)) {
        case ReindexOutcome::Reindexed: reindexed = true; continue;
        case ReindexOutcome::Declined:
          return FailOpen(code, name, CannotOpenFileText(name) + "\n" +
                                          ReindexCommandText(name, builder != nullptr,
                                                             indexLost ? KeyTableText(keyCount, keys) : ""));
        case ReindexOutcome::Failed: return FailOpen(IsamErrorCode, name, CannotReindexText(name));
      }
    }
    if (code != isam_error::FileNotFound || created) return FailOpen(code, name, OpenRefusedText(name));
    IsamCreateFileBlock(name, recordLength, keyCount, keys);
    if (!IsamLastOK) return FailOpen(IsamErrorCode, name, CannotCreateFileText(name));
    created = true;
  }
  if (IsamRecordLength(fb) != recordLength) return RefuseStoredLength(fb, name, recordLength);
  DataFileCallOK = true;
}
