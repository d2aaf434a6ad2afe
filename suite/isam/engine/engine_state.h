// The engine-wide state (started flag, network mode, open Fileblocks) and the common entry and exit
// of every Fileblock operation.
//
// Invariants: while started the page pool holds at least 8 buffers; every open Fileblock is in
// `open` exactly once and carries the validity mark.
#pragma once

#include <memory>
#include <vector>

#include "suite/isam/io/file_block.h"
#include "suite/isam/io/network_mode.h"
#include "suite/isam/pages/isam_format.h"

struct IsamEngineState {
  bool started = false;
  Byte netMode = 0;         // 0 or 2
  Integer stationCount = 0; // 1,000 in network mode
  std::vector<std::unique_ptr<IsamFileBlock>> open;   // owned: freed when closed
};

IsamEngineState& IsamEngine();

// What an operation needs (checked by IsamEnter in this order).
namespace isam_need {
inline constexpr Integer FileBlockLock = 0x100;
inline constexpr Integer UpToDate = 0x200;
inline constexpr Integer KeyNumber = 0x400;
inline constexpr Integer Write = 0x800;
}  // namespace isam_need

// Clears the status and checks the engine, the Fileblock (nullptr with `noFileBlock` for create
// and open) and the needs; may take a temporary read lock.  False with the status set on failure.
bool IsamEnter(IsamFileBlock* fb, Integer needs, bool noFileBlock = false);
// Translates lock-caused failures and releases a temporary read lock.
void IsamLeave(IsamFileBlock* fb);
// Undoes the save-mode journal in the open dialog file of `fb` before anything else of the file is
// judged (IsamUndoSaveJournal): the data file open, the index file opened (for sharing with other
// stations where `shared`), the layout taken from the headers as stored.  The sections it leaves
// loaded are not judged: the caller closes the index and judges the files again.
bool IsamUndoBeforeJudging(IsamFileBlock& fb, const IsamFileNames& names, bool shared);
// Marks a Fileblock modified at a change; outside save mode OpenFlag 1 goes to disk at once unless
// it is there already, so that the disk holds 1 whenever it may hold a change not written back whole.
bool IsamMarkModified(IsamFileBlock& fb);
