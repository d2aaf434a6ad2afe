// The public lock operations of network mode.
#include "suite/isam/engine/engine_state.h"
#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/io/net_access.h"
#include "suite/isam/io/write_ahead.h"

// Without network state the lock takes nothing, but in save mode its span is still one change.
void IsamLockFileBlock(IsamFileBlock* fb) {
  if (IsamEnter(fb, 0)) {
    if (fb->net) NetLockFileBlock(*fb);
    else SaveChangeBegin(*fb);
  }
  IsamLeave(fb);
}

void IsamUnlockFileBlock(IsamFileBlock* fb) {
  if (IsamEnter(fb, 0)) {
    if (fb->net) NetUnlockFileBlock(*fb);
    else SaveChangeEnd(*fb);
  }
  IsamLeave(fb);
}

bool IsamFileBlockLocked(IsamFileBlock* fb) {
  return IsamEnter(fb, 0) && NetHoldsFileBlockLock(*fb);
}

void IsamLockRecord(IsamFileBlock* fb, Integer ref) {
  if (IsamEnter(fb, 0) && fb->net) NetLockRecord(*fb, ref);
  IsamLeave(fb);
}

void IsamUnlockRecord(IsamFileBlock* fb, Integer ref) {
  if (IsamEnter(fb, 0) && fb->net) NetUnlockRecord(*fb, ref);
  IsamLeave(fb);
}

Word IsamStationNumber(IsamFileBlock* fb) { return fb && fb->net ? fb->net->station : 0; }
