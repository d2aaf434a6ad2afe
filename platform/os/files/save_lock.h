// The exclusive lock a save of a shared settings file holds from its re-read of the file to the
// rename of the new one, so that two programs saving the same file at once each keep the other's
// change (a save re-reads the file and writes its own keys onto what it read).
//
// The lock is an flock on a companion file, "<file>.lock" beside the file (the registry files'
// writers take theirs through this class too): each save replaces the file by a rename, so a lock
// on the file itself would go with the old one.  The file is the one the rename replaces: the name
// resolved as every open resolves it and symbolic links followed, so that two users' settings files
// linked to one shared file take one lock beside it (a lock beside each link let two overlapping
// saves lose one's key).  The companion is made when missing and then given to every user who may
// write the file, whatever the umask (read for everyone, write for the group and the others where
// the file lets them write; the file's group where the process may give it), holds no bytes and
// stays; it is opened for reading only, so a companion another user made serves every user who may
// read it.  A companion that is not a regular file (a FIFO, whose open would wait for a writer, a
// device, a link) is refused at once with ERROR_ACCESS_DENIED.  The lock belongs to this object's
// open file: another object, in this process or another, waits for it; it is released when the
// object goes (or its process ends).  A try never waits: the caller decides how often to try again
// (the settings saves: a bounded retry on the platform clock, then they say so).  Lock waits in the
// system for the holder instead, for a writer that has nobody to tell of a held file (the registry
// store, whose holders keep the lock only for a read-modify-write and never wait on anything else
// under it).
//
// The save calls AfterReread between its re-read and its write; a test installs a hook there
// (SetAfterRereadHook) to hold one save while another starts, so that the two overlap for sure.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"

class SaveLock {
 public:
  // `path`: the settings file (a program path: code page 874, native or Windows form).
  explicit SaveLock(std::string_view path);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  // One try, never waiting: ERROR_SUCCESS once this object holds the lock (also when it held it
  // already); ERROR_SHARING_VIOLATION while another holds it; else why the companion file cannot
  // be made or locked (ERROR_PATH_NOT_FOUND for a missing folder, ERROR_ACCESS_DENIED, also for a
  // companion that is no regular file, ...).
  DWORD TryLock();
  // Waits until this object holds the lock: ERROR_SUCCESS, or why the companion file cannot be made
  // or locked, as TryLock tells it (a companion that is no regular file is refused at once).
  DWORD Lock();
  bool Held() const { return held_; }
  // Runs the test hook, when one is installed, with the native path of the file the save replaces.
  void AfterReread() const;

 private:
  DWORD OpenCompanion();
  DWORD Take(int operation);   // flock's operation: LOCK_EX, with LOCK_NB for a try

  std::string native_;   // the file the save replaces, links followed (native; "" when it does not resolve)
  DWORD resolveError_ = 0;
  int fd_ = -1;
  bool held_ = false;
};

// Installs the hook every save runs between its re-read and its write (an empty function removes
// it).  For tests.
void SetAfterRereadHook(std::function<void(const std::string& nativePath)> hook);
