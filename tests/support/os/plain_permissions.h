// Root reads and enters every folder whatever its mode, so a test of a folder the process may not
// read would see nothing refused.  For a ScopedPlainPermissions' life the calling thread checks
// permissions as an ordinary user does: root's CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH leave its
// effective set and come back at the end (capabilities belong to a thread; other users' threads
// have none to drop, and nothing changes for them).
#pragma once

class ScopedPlainPermissions {
 public:
  ScopedPlainPermissions();
  ~ScopedPlainPermissions();
  ScopedPlainPermissions(const ScopedPlainPermissions&) = delete;
  ScopedPlainPermissions& operator=(const ScopedPlainPermissions&) = delete;

 private:
  unsigned effective_ = 0;   // the low word of the effective set as it was
  bool dropped_ = false;
};
