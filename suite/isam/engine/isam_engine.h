// The record-file engine's public operations.  Every operation reports through IsamLastOK and
// IsamErrorCode (isam_status.h) and never raises; a Fileblock stays open and usable after an
// operation error.  All calls come from one thread.
//
// Key texts are length-prefixed 8-bit (code page 874) texts, passed here as std::string holding the
// characters; the engine uses at most their first 100 characters.
#pragma once

#include <string>
#include <vector>

#include "platform/core/runtime/types.h"
#include "suite/isam/status/isam_status.h"

struct IsamFileBlock;

// One key of a record file being created.
struct KeyTableEntry {
  Byte KeyLength = 0;   // maximum key length L, 1..100
  Byte AllowDups = 0;   // 1 when equal texts may occur (ordered by record reference)
};

// mode 0: single station; mode 2: network (byte-range locks and the station area).  Returns the
// number of page buffers allocated.
Integer IsamInit(Byte netMode, Integer pageBuffers);
// Closes every open Fileblock and stops the engine.  A program that ends normally (a return from
// main, exit) with the engine still started gets the same at its end.
void IsamExit();

void IsamCreateFileBlock(const std::string& name, Integer recordLength, Word keyCount,
                         const KeyTableEntry* keys);
void IsamOpenFileBlock(IsamFileBlock*& fb, const std::string& name, bool readOnly, bool stationLess,
                       bool saveMode, bool network);
void IsamCloseFileBlock(IsamFileBlock*& fb);
// Undoes the save-mode change cut short that the dialog file of `name` holds (`held`: it held one),
// before anything else of the file is judged: OpenFlag 1, counts its files cannot hold or an index
// cut short, which an open refuses first, do not keep it from being undone.  Only the record
// length, the key count and the key headers' page sizes must be sound; the journal's own checks
// judge the rest.  The files are opened without sharing (the open's error while a station has
// them).  True when there was no journal or it was undone (the dialog file then holds one byte);
// false with the status otherwise (10180: the journal fails the undo's checks, or a read or write
// of the undo failed, IsamSystemError then holding the system's error).
bool IsamUndoSaveJournal(const std::string& name, bool& held);
// Whether the dialog file of `name` holds a save-mode journal, whole or damaged, as an open in save
// mode judges it (read without any lock: a live network station's change under the Fileblock lock
// shows one too).  Nothing is written.
bool IsamHoldsSaveJournal(const std::string& name);
void IsamFlushFileBlock(IsamFileBlock* fb);

void IsamReadRecord(IsamFileBlock* fb, Integer ref, void* buffer, bool locked);
void IsamWriteRecord(IsamFileBlock* fb, Integer ref, const void* buffer, bool locked);
void IsamAddRecord(IsamFileBlock* fb, Integer& ref, const void* buffer);
void IsamFreeRecord(IsamFileBlock* fb, Integer ref);

void IsamFindKey(IsamFileBlock* fb, Integer keyNo, Integer& ref, const std::string& key);
void IsamInsertKey(IsamFileBlock* fb, Integer keyNo, Integer ref, const std::string& key);
void IsamRemoveKey(IsamFileBlock* fb, Integer keyNo, Integer ref, const std::string& key);
// Steps to the entry after the key's search path (or after (key, ref) when the path is not valid);
// returns its text and reference.  10250 past the last entry.
void IsamNextKey(IsamFileBlock* fb, Integer keyNo, Integer& ref, std::string& key);
// Positions the key's search path before its first entry.
void IsamClearKey(IsamFileBlock* fb, Integer keyNo);
// Reads every page of every key's tree from its root, one at a time, and refuses a tree that no
// sound file holds with 10010 (IsamErrorDetail names the key, the page and what is wrong: a page
// without entries while the data file holds records in use, a child out of range, a page linked
// twice, leaves at different depths): a damaged page is otherwise met only by the operations whose
// search passes it.  A key whose tree holds another number of entries than the data file's records
// in use is refused the same way ("key 2: 11 entries for the 10 records in use"): every file this
// system makes gives each record every key once, so such a key names a record twice (a stale entry
// left by a deletion, the record since reused), names a free one, or misses one.  Changes nothing.
void IsamCheckKeyPages(IsamFileBlock* fb);

void IsamLockFileBlock(IsamFileBlock* fb);
void IsamUnlockFileBlock(IsamFileBlock* fb);
bool IsamFileBlockLocked(IsamFileBlock* fb);
void IsamLockRecord(IsamFileBlock* fb, Integer ref);
void IsamUnlockRecord(IsamFileBlock* fb, Integer ref);

// Facts about an open Fileblock (tools and tests).
Integer IsamRecordLength(IsamFileBlock* fb);
Integer IsamKeyCount(IsamFileBlock* fb);
Integer IsamKeyLength(IsamFileBlock* fb, Integer keyNo);
// The key table: each key's maximum length and duplicates flag, in key order (empty when fb is
// nullptr).
std::vector<KeyTableEntry> IsamKeyTable(IsamFileBlock* fb);
Integer IsamUsedRecords(IsamFileBlock* fb);
// The records the data file holds, in use or free (1..this are its record numbers), as its header
// counts them when last read (under the Fileblock lock: now).
Integer IsamAllocatedRecords(IsamFileBlock* fb);
// The station number drawn at open (0 without one).
Word IsamStationNumber(IsamFileBlock* fb);
