// Keeping the client caches of a network mount coherent for a Fileblock that several machines
// change ("network, locks shared", deploying-on-a-file-server.md).
//
// A machine's client caches every file's data (and its size) and reconciles that cache with the
// server only at the points the protocol names: open and close, and taking and releasing a
// byte-range lock on that file (NFS 4: flush before a lock or unlock, drop what changed on the
// server after a lock; SMB: the same through leases).  The Fileblock and read locks are taken on
// NAME.DIA, so they reconcile that file alone; NAME.DAT and NAME.IX get their own points here:
//   - after the Fileblock lock or a read lock is taken, before anything of the files is read, the
//     station takes and releases its coherence byte of NAME.DAT and of NAME.IX (1 byte at
//     2,147,483,647 - s, s its station number; no station reads or locks those offsets
//     otherwise, and each station has its own, so the probe never waits): the client drops its
//     copy of each file if the server's changed since, and keeps it otherwise;
//   - before the Fileblock lock or a record lock is released, what the station wrote to NAME.DAT
//     and NAME.IX is committed (fdatasync): written through to the server, where the next
//     station's client finds it after its own lock.
// Which cached headers and index pages of the engine's own page pool another station changed is
// told by the station area (net_access.h): a station re-reads only the sections flagged there,
// and nothing when no other station changed the file.
//
// A machine can be lost (power, cable, a crashed client) with writes still in its client's cache,
// which it sends to the server in any order and at any time before a commit.  So outside save mode
// a change on such a mount commits in this order, and a lost machine leaves either the whole change
// on the server or OpenFlag 1, which every station refuses (10010) until the file is repaired:
//   1. at the change's first write, OpenFlag 1 is written and NAME.DAT committed, before any page
//      or record of the change can reach the server;
//   2. at the release (or a flush) the station area, the pages and the headers (OpenFlag still 1)
//      are written, and NAME.DIA, NAME.IX and NAME.DAT committed: the other stations' flags first,
//      so that no station can find the change whole without being told to reload what it cached;
//   3. then OpenFlag 0 is written and NAME.DAT committed once more (CoherenceBeforeUnlock).
// That is two or three commits more per held Fileblock lock (NAME.DIA only when a slot changed)
// than a local file's order, which commits nothing before the release and clears OpenFlag with the
// header's last write.
//
// Only a Fileblock in network mode on such a mount does any of this (IsamFileBlock::networkMount);
// a local file keeps its path untouched, and its index stays mapped (mapped_io_file.h), which a
// network mount must not do: a mapping's pages are revalidated by no client.
#pragma once

#include "suite/isam/io/file_block.h"

// After taking the Fileblock lock or a read lock: the client caches of NAME.DAT and NAME.IX are
// revalidated.  False with the status set when a probe fails.
bool CoherenceAfterLock(IsamFileBlock& fb);
// Whether a change of this Fileblock takes the file server's commit order (steps 1-3 above).
bool ServerCommitOrder(const IsamFileBlock& fb);
// Step 1: OpenFlag 1 has just been written; on a network mount NAME.DAT is committed.
bool CommitOpenFlagSet(IsamFileBlock& fb);
// Step 2: the change is written (OpenFlag still 1); NAME.DIA, NAME.IX and NAME.DAT are committed.
// A flush on a local disk takes steps 2 and 3 too, against a power cut (whose lost writes are those
// a lost machine's client held back): there OpenFlag 1 was not committed at the change's first
// write, so NAME.DAT is committed first, with it, then NAME.DIA and NAME.IX.
bool CommitChangeBeforeOpenFlagCleared(IsamFileBlock& fb);
// Before releasing the Fileblock lock or a record lock: what this station wrote to NAME.DAT (and,
// with `index`, NAME.IX) is on the server.  False with the status set when a commit fails.
bool CoherenceBeforeUnlock(IsamFileBlock& fb, bool index);
