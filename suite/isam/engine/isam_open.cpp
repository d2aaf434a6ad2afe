// Opening, flushing and closing a Fileblock.
#include <algorithm>
#include <utility>

#include "platform/core/runtime/win_errors.h"
#include "suite/isam/engine/engine_state.h"
#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/pages/le_bytes.h"
#include "suite/isam/io/journal_undo.h"
#include "suite/isam/io/net_access.h"
#include "suite/isam/pages/page_pool.h"
#include "suite/isam/io/save_journal.h"
#include "suite/isam/io/section_io.h"
#include "suite/isam/io/write_ahead.h"
#include "suite/isam/locks/lock_table.h"

namespace {
enum class DialogState { Absent, Clean, Valid, NeedsRepair };

struct OpenRequest {
  bool readOnly, stationLess, saveMode, network, netMode, dialogNeeded;
  // A station of network mode: it draws a station number and takes the stations' locks.
  bool Station() const { return netMode && !stationLess; }
};

// Opens the dialog file, creating it with one byte when it is missing and needed.  Stations that
// race to create it create it once: the others find it existing and open it.
bool OpenDialog(IsamFileBlock& fb, const std::string& name, const OpenRequest& rq, bool& created) {
  created = false;
  if (fb.dialog.OpenExisting(name, rq.readOnly, rq.netMode)) return true;
  if (IsamErrorCode != isam_error::FileNotFound) return false;
  IsamClearStatus();
  if (!rq.dialogNeeded) return true;
  if (rq.readOnly) return IsamFail(isam_error::DialogUnusable);
  return IsamOpenOrCreateDialog(fb.dialog, name, rq.netMode, created);
}

bool OpenDataAndIndex(IsamFileBlock& fb, const IsamFileNames& names, const OpenRequest& rq) {
  // Transfers in the data header (every network lock reads OpenFlag, every change writes it and
  // the header) and of index pages may go through a mapping of the file rather than a system call
  // each; on a network mount no client would revalidate the mapping's pages (cache_coherence.h).
  const Int64 headerSpan = fb.networkMount ? 0 : isam_format::DataHeaderSize;
  const Int64 indexSpan = fb.networkMount ? 0 : kIsamWholeFile;
  if (!fb.data.OpenExisting(names.data, rq.readOnly, rq.netMode, headerSpan)) return false;
  DataHeader dh;
  Int64 dataSize = 0;
  if (!ReadDataHeader(fb, dh) || !fb.data.Size(dataSize)) return false;
  if (const Integer check = CheckDataHeader(dh, dataSize); check != 0) return IsamFail(check);
  fb.keyCount = dh.keyCount;
  fb.sections.assign(static_cast<size_t>(dh.keyCount) + 1, FileSectionInfo{});
  LoadDataSection(fb.Data(), dh);
  if (dh.keyCount >= 1) {
    if (!fb.index.OpenExisting(names.index, rq.readOnly, rq.netMode, indexSpan)) {
      if (IsamErrorCode != isam_error::TooManyOpenFiles && IsamErrorCode != isam_error::IndexOpenFailed)
        IsamForceError(isam_error::RebuildNeeded);
      return false;
    }
    if (!LoadKeySections(fb, true)) return false;
    Int64 indexSize = 0;
    if (!fb.index.Size(indexSize)) return false;
    if (!IndexHoldsPages(fb.slotsInUse, fb.slotSize, indexSize)) return IsamFail(isam_error::RebuildNeeded);
  }
  return dh.openFlag != 1 || IsamFail(isam_error::RebuildNeeded);
}

DialogState JudgeDialog(IsamFileBlock& fb, bool created, const OpenRequest& rq, Int64& size) {
  size = 0;
  if (!fb.dialog.IsOpen()) return DialogState::Absent;
  if (created) return DialogState::Clean;
  if (!fb.dialog.Size(size)) return DialogState::NeedsRepair;
  if (size == 1) return DialogState::Clean;
  Byte head[3];
  if (size < 3 || !fb.dialog.ReadAt(0, head, 3)) {
    IsamClearStatus();
    return DialogState::NeedsRepair;
  }
  const Int64 m = StationSlotSize(fb.keyCount);
  const Int64 j = (size - 3) / m;
  const bool shape = (size - 3) % m == 0 && (rq.netMode ? j > 1 : j == 1);
  return GetWordLE(head + 1) == NetInfo::ValidWord && shape ? DialogState::Valid : DialogState::NeedsRepair;
}

bool Open(IsamFileBlock& fb, const std::string& name, const OpenRequest& rq, bool& createdDialog,
          bool& openingLock) {
  const IsamFileNames names = MakeIsamFileNames(name);
  // Before anything is created: a station-less open takes no locks and needs none.
  if (!rq.stationLess && !IsamCheckLockReach(names.data, rq.netMode)) return false;
  fb.networkMount = rq.Station() && IsamCurrentEnv().ReachedByOtherMachines(names.data);
  // A record lock takes the 4 bytes at n x R of the data file (R >= 21, checked at open), station
  // locks lie from offset 3 of the dialog file and presence and coherence bytes in the last 65,535
  // bytes below 2^31: no lock ever touches the data header behind record 0's first word (OpenFlag
  // included), the dialog file's first 3 bytes, which each lock and change reads or writes, nor
  // the index file's pages.
  fb.data.SetNeverLocked(4, isam_format::DataHeaderSize - 4);
  fb.dialog.SetNeverLocked(0, NetInfo::AreaStart);
  fb.index.SetNeverLocked(0, NetInfo::ProbeOffset);
  if (!OpenDialog(fb, names.dialog, rq, createdDialog)) return false;
  if (rq.Station()) {
    if (!NetTakeOpeningLock(fb)) return false;
    openingLock = true;
  }
  if (!OpenDataAndIndex(fb, names, rq)) return false;
  fb.readOnly = rq.readOnly;
  fb.saveMode = rq.saveMode;
  if (rq.saveMode) fb.journal = std::make_unique<SaveJournal>(fb);
  Int64 size = 0;
  const DialogState state = JudgeDialog(fb, createdDialog, rq, size);
  const bool fresh = state == DialogState::Clean || state == DialogState::NeedsRepair;
  // A network station puts a dialog file that holds no valid station area right as every lock of the
  // file does, whoever else has the file open: a writer under the Fileblock lock once it has opened
  // (below), a reader by reading on where there is nothing to undo (its reads reload every header
  // until a writer rebuilds the area).  A journal a station left when it died (the opening lock
  // shows that no live station holds the Fileblock lock) is undone so by the next writer to open,
  // never a refusal that shuts every new station out while one other merely has the file open.
  const bool station = rq.Station();
  if (rq.readOnly && fresh && (rq.dialogNeeded || size > 1) && !(station && UndoJournal(fb))) {
    if (!station) IsamFail(isam_error::DialogUnusable);
    return false;
  }
  if (rq.network) {
    fb.net = std::make_unique<NetInfo>();
    NetInfo& net = *fb.net;
    net.stationLess = rq.stationLess;
    net.slotSize = StationSlotSize(fb.keyCount);
    net.stationCount = static_cast<Word>(IsamEngine().stationCount);
    net.areaLength = net.slotSize * (net.stationCount + 1);
    if (station && !NetDrawStation(fb)) return false;
  }
  if (!station && state == DialogState::NeedsRepair && !UndoJournal(fb)) return false;
  if (!station && rq.network && fresh && fb.dialog.IsOpen() && !rq.readOnly) {
    if (!NetWriteFreshArea(fb)) return false;
    if (rq.saveMode && !IsamNetworkMode() && !fb.dialog.Commit(false)) return false;
  }
  if (openingLock) {
    openingLock = false;
    if (!NetReleaseOpeningLock(fb)) return false;
  }
  if (station && fresh && !rq.readOnly && !(NetLockFileBlock(fb) && NetUnlockFileBlock(fb))) return false;
  if (!rq.dialogNeeded && fb.dialog.IsOpen()) {
    fb.dialog.Close();
    if (!rq.readOnly) IsamCurrentEnv().Delete(names.dialog);
  }
  return true;
}

// The refusals a station meets while a reindex holds the file: its files held without sharing for a
// moment (10140), every presence byte under the probe (10306), the old data file marked refused
// (10010), the dialog file the reindex made (one byte: 10440 for a reader outside network mode),
// the opening lock that the reindex holds to its end (10355, once the wait for it is over).
bool MayBeAReindex(Integer code) {
  return code == isam_error::SystemFailure || code == isam_error::NoStationNumber ||
         code == isam_error::RebuildNeeded || code == isam_error::DialogUnusable ||
         code == isam_error::OpeningLockFailed;
}

// One attempt: the open Fileblock, or nullptr with its files closed again (and a dialog file it
// made removed).
IsamFileBlock* OpenOnce(const std::string& name, const OpenRequest& rq) {
  auto block = std::make_unique<IsamFileBlock>();
  bool createdDialog = false, openingLock = false;
  if (Open(*block, name, rq, createdDialog, openingLock)) {
    block->validity = IsamFileBlock::ValidMark;
    return IsamEngine().open.emplace_back(std::move(block)).get();
  }
  if (block->net) IsamReplaceError(isam_error::SystemFailure, isam_error::OpeningLockFailed);
  const std::string dialogName = block->dialog.Name();
  IsamPagePool().DropAll(block.get());
  block->dialog.Close();   // closing releases the opening lock and the presence byte
  block->index.Close();
  block->data.Close();
  if (createdDialog) IsamCurrentEnv().Delete(dialogName);
  return nullptr;
}

auto OpenEntryOf(IsamFileBlock* fb) {
  auto& open = IsamEngine().open;
  return std::find_if(open.begin(), open.end(), [fb](const auto& block) { return block.get() == fb; });
}

bool Listed(IsamFileBlock* fb) { return fb && OpenEntryOf(fb) != IsamEngine().open.end(); }

// A single station's flush: the dirty pages and headers written, the data file committed with
// OpenFlag 0.  A change that reached the index too is committed in an order that a power cut
// between the two files' commits cannot break: OpenFlag 1 reaches the disk with the records and the
// data header first, then the index, then OpenFlag 0.  In between the file is refused (10010), never
// accepted on disk with a record its index does not hold, or an index naming records not there.
bool FlushSingleStation(IsamFileBlock& fb) {
  if (fb.modified && !WriteDirtyPagesAndKeyHeaders(fb, false)) return false;
  const bool bothFiles = fb.modified && fb.keyCount > 0 && fb.index.Unsynced();
  if (bothFiles && !(WriteDataHeader(fb, 1) && fb.data.Commit(false) && fb.index.Commit(false))) return false;
  return WriteDataHeader(fb, 0) && fb.data.Commit(false);
}
}  // namespace

void IsamOpenFileBlock(IsamFileBlock*& fb, const std::string& name, bool readOnly, bool stationLess,
                       bool saveMode, bool network) {
  fb = nullptr;
  if (!IsamEnter(nullptr, 0, true)) return;
  OpenRequest rq{};
  rq.stationLess = stationLess;
  rq.readOnly = readOnly || stationLess;
  rq.saveMode = saveMode && !rq.readOnly;
  rq.network = network;
  rq.netMode = network && IsamNetworkMode();
  rq.dialogNeeded = network ? !stationLess : rq.saveMode;
  // A station that meets a running reindex is told so as a lock conflict (class 2, which callers
  // retry for a bounded time); with the network argument it first waits for the reindex's end as
  // long as for the opening lock (a wait for the opening lock itself counts as that wait).  A
  // refusal that a reindex could have caused, where no reindex holds the file by the time the
  // station looks, opens once more before it is reported: the reindex may have ended in between
  // (it had set OpenFlag in the old data file, or held a file for a moment), and the file is sound.
  // (Stations used to be told 10140 or 10010, with no word of it, and 10010 even then.)
  // A network reader that meets the journal of a station that died (10430: it may not undo it)
  // waits as long as for the opening lock for the next writer's open or lock to undo it.
  const std::string dialogName = MakeIsamFileNames(name).dialog;
  bool onceMore = true;
  for (Integer waited = 0;; waited += LockTable::Step) {
    IsamClearStatus();
    fb = OpenOnce(name, rq);
    const Integer code = IsamErrorCode;
    const bool journalLeft = !fb && code == isam_error::RepairReadOnly && rq.Station();
    if (journalLeft && waited + LockTable::Step < LockTable::FileBlockLimit) {
      IsamCurrentEnv().Sleep(LockTable::Step);
      continue;
    }
    if (fb || !MayBeAReindex(code)) return;
    // The opening lock waited for already (not a file held for a moment that became 10355).
    const bool lockWaited = code == isam_error::OpeningLockFailed && IsamSystemError != ERROR_SHARING_VIOLATION;
    if (!NetReindexHolds(dialogName)) {
      if (lockWaited || !std::exchange(onceMore, false)) return;
      continue;
    }
    if (!network || lockWaited || waited >= LockTable::FileBlockLimit) break;
    IsamCurrentEnv().Sleep(LockTable::Step);
  }
  IsamClearStatus();
  IsamFail(isam_error::OpeningLockFailed,
           "a reindex holds the file: it rebuilds the index; try again when it has ended");
}

void IsamFlushFileBlock(IsamFileBlock* fb) {
  if (!IsamEnter(fb, 0)) return;
  if (fb->saveMode || fb->readOnly) return;
  const bool network = fb->net && IsamNetworkMode();
  if (network) {
    if (!fb->net->fileBlockLocked) return;
    if (fb->modified && !NetPublish(*fb, true)) return;
    if (!fb->data.Commit(true)) return;
    if (fb->modified && !fb->dialog.Commit(true)) return;
  } else if (!FlushSingleStation(*fb)) {
    return;
  }
  if (fb->keyCount > 0 && fb->modified && !fb->index.Commit(network)) return;
  fb->modified = false;
}

void IsamCloseFileBlock(IsamFileBlock*& fb) {
  IsamClearStatus();
  if (!IsamEngine().started) {
    IsamFail(isam_error::NotStarted);
    return;
  }
  if (!Listed(fb)) {
    IsamFail(isam_error::NotOpen);
    return;
  }
  // The first failure decides the number: unreleased locks keep theirs, a lost file server its
  // own (the files on the server are as the station's last commit left them), anything else is 10160.
  bool anyFailure = false;
  auto failed = [&anyFailure](Integer code) {
    if (!anyFailure) IsamForceError(IsamSystemError == ERROR_NETNAME_DELETED ? isam_error::ServerNotReachable : code);
    anyFailure = true;
  };
  const bool network = fb->net && IsamNetworkMode();
  // A change still under way in save mode (the Fileblock lock never released) is committed.
  if (!SaveChangeEnd(*fb)) failed(isam_error::CloseFailed);
  if (network) {
    if (!NetUnlockAllRecords(*fb)) failed(isam_error::CloseRecordLocked);
    if (!NetUnlockFileBlock(*fb)) failed(isam_error::CloseFileBlockLocked);
  } else if (!fb->saveMode && !fb->readOnly) {
    if (fb->net && !NetUnlockFileBlock(*fb)) failed(isam_error::CloseFailed);
    if (!WriteDirtyPagesAndKeyHeaders(*fb, true) || !WriteDataHeader(*fb, 0)) failed(isam_error::CloseFailed);
  }
  if (fb->net && !NetReleaseStation(*fb)) failed(isam_error::CloseFailed);
  IsamPagePool().DropAll(fb);
  const bool closed = fb->dialog.Close() & fb->index.Close() & fb->data.Close();
  if (!closed) failed(isam_error::CloseFailed);
  fb->validity = 0;
  IsamEngine().open.erase(OpenEntryOf(fb));   // frees the Fileblock
  fb = nullptr;
}
