// Coherence points of NAME.DAT and NAME.IX on a network mount (see cache_coherence.h).
#include "suite/isam/io/cache_coherence.h"

#include "platform/core/runtime/win_errors.h"
#include "suite/isam/io/isam_file.h"
#include "suite/isam/io/network_mode.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"
#include "suite/isam/locks/lock_table.h"
#include "suite/isam/io/net_access.h"
#include "suite/isam/io/test_point.h"

namespace {
bool Coherent(const IsamFileBlock& fb) {
  return fb.networkMount && fb.net && !fb.net->stationLess && IsamNetworkMode();
}

// Takes and releases the station's coherence byte of `file`: the client's lock and unlock points.
bool Probe(IsamFileBlock& fb, IsamFile& file) {
  const Int64 offset = NetInfo::PresenceBase - fb.net->station;
  if (const DWORD e = IsamLockTable().Lock(file.Handle(), offset, 1, LockTable::ProbeLimit); e != ERROR_SUCCESS)
    return IsamLockFailed(e, isam_error::SystemFailure);
  const DWORD e = IsamLockTable().Unlock(file.Handle(), offset, 1);
  return e == ERROR_SUCCESS || IsamLockFailed(e, isam_error::SystemFailure);
}
}  // namespace

bool CoherenceAfterLock(IsamFileBlock& fb) {
  if (!Coherent(fb)) return true;
  return Probe(fb, fb.data) && (fb.keyCount == 0 || Probe(fb, fb.index));
}

bool CoherenceBeforeUnlock(IsamFileBlock& fb, bool index) {
  if (!Coherent(fb) || fb.readOnly) return true;
  return fb.data.Commit(true) && (!index || fb.keyCount == 0 || fb.index.Commit(true));
}

bool ServerCommitOrder(const IsamFileBlock& fb) {
  return Coherent(fb) && !fb.saveMode && !fb.readOnly && !IsamTestPlainCommitOrder();
}

bool CommitOpenFlagSet(IsamFileBlock& fb) { return !ServerCommitOrder(fb) || fb.data.Commit(true); }

bool CommitChangeBeforeOpenFlagCleared(IsamFileBlock& fb) {
  const bool index = fb.keyCount > 0;
  if (ServerCommitOrder(fb))
    return fb.dialog.Commit(true) && (!index || fb.index.Commit(true)) && fb.data.Commit(true);
  // A flush on this machine's disk, whose OpenFlag 1 was not committed when the change began: it
  // reaches the disk with the change's records and data header, before anything of the others.
  return fb.data.Commit(true) && fb.dialog.Commit(true) && (!index || fb.index.Commit(true));
}
