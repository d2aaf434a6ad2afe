// One registry root kept in a text file (registry_tree.h), shared by threads and processes.
//
// Readers never lock: a writer replaces the file atomically (a new file, flushed to the disk,
// renamed over the old one), so a reader sees the old tree or the new one, never a mixture.  A
// symbolic link in the file's place leads to the file that is replaced (the link stays); a file
// with the read-only attribute is never replaced (ERROR_ACCESS_DENIED), whoever the process runs as.
//
// Changes are kept in the process until Flush writes them, all at once: the writer takes the
// settings files' save lock (save_lock.h: an flock on "<file>.lock" beside the file the rename
// replaces, links followed, waited for without a bound), re-reads the file under it and, when
// another process replaced it meanwhile, runs the kept changes again on what that process wrote,
// so no process's change is lost, also when several names link to one file.  The process sees its
// kept changes at once (the tree it reads is the file's with them); other processes see them once
// they are written.  A change that two processes both keep ends as the one written last.
// A failed write leaves the file as it was and drops the changes it carried: the process sees the
// file again, and their batch (RegistryBatch) tells every writer that joined it.
// The kept changes belong to the process that made them: a process made by fork without exec finds
// its parent's in its copy of the memory and forgets them unwritten (they are the parent's to
// write, and the parent may have written them, or newer values over them, since), reading the file
// as it is.  Once StopKeeping ran (the process is ending), every change is written at once.
// The parsed tree is cached while the file is unchanged (same inode, size and modification time).
// A file that is not in the registry's text form is reported (ERROR_BADDB) and never replaced.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/system/registry_tree.h"

// The changes kept together until one write carries them out, and how that write ended.
struct RegistryBatch {
  bool written = false;             // the write was made (or failed)
  DWORD result = ERROR_SUCCESS;     // its outcome
};

class RegistryFile {
 public:
  // A change of the tree: sets `changed` when it changed something.  It answers an error only
  // before it changed anything, and it may run again on another tree (the one another process
  // wrote), so it holds copies of what it needs, never references to a caller's data.
  using Change = std::function<DWORD(RegistryKey& root, bool& changed)>;

  explicit RegistryFile(std::string nativePath);

  // Runs `read` on the tree the process sees; a missing file is an empty tree.
  DWORD Read(const std::function<DWORD(const RegistryKey& root)>& read);
  // Runs `change` on the tree the process sees and keeps it for the next write when it changed
  // something; `batch` (when given) then names the batch it joined.  After StopKeeping the change
  // is written before Keep returns, and the write's failure is Keep's.
  DWORD Keep(Change change, std::shared_ptr<RegistryBatch>* batch);
  // Writes every kept change in one replacement of the file: ERROR_SUCCESS when none is kept.
  DWORD Flush();
  // The outcome of the write that carries `batch`, writing the kept changes first when it is
  // still kept; ERROR_SUCCESS for none.
  DWORD FlushBatch(const std::shared_ptr<RegistryBatch>& batch);
  // Writes every kept change, and every later change at once: for the end of the process, when no
  // close or flush may come any more.
  DWORD StopKeeping();

 private:
  struct Identity {
    bool exists = false;
    UInt64 device = 0, inode = 0, size = 0;
    Int64 seconds = 0, nanoseconds = 0;
    bool operator==(const Identity&) const = default;
  };
  static Identity IdentityOf(const struct stat& st);

  // In a process made by fork, forgets the parent's kept changes and the tree they were made on.
  void LeaveParentsChanges();
  // Reads the file again when another process replaced it, and runs the kept changes on it.
  DWORD Refresh();
  // Forgets the tree and reads the file as it is (after a failed write).
  void Reload();
  // Flush's work, under the mutex.
  DWORD FlushKept();
  DWORD WriteKept();
  DWORD Store(const RegistryKey& root);

  const std::string path_;
  std::mutex mutex_;   // guards everything below and serialises this process's writers
  unsigned generation_;   // the fork generation (registry_file.cpp) of the process kept_ belongs to
  bool keeping_ = true;
  bool loaded_ = false;
  Identity identity_;
  RegistryKey tree_;                       // the file's tree with the kept changes made
  std::vector<Change> kept_;               // the changes not yet written, in the order made
  std::shared_ptr<RegistryBatch> batch_ = std::make_shared<RegistryBatch>();   // the one they join
};
