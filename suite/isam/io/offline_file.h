// One file of a record file read directly, not through the engine, by the offline check and the
// dump: opened for reading with sharing, its real size learnt once, and reads that never go past
// its end.  What the file's headers claim never decides how much is read or allocated.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/runtime/win_errors.h"
#include "suite/isam/env/isam_env.h"
#include "suite/isam/pages/isam_format.h"

class OfflineFile {
 public:
  explicit OfflineFile(const std::string& name);
  ~OfflineFile();
  OfflineFile(const OfflineFile&) = delete;
  OfflineFile& operator=(const OfflineFile&) = delete;

  bool IsOpen() const { return error_ == ERROR_SUCCESS; }
  Int64 Size() const { return size_; }
  // n bytes at offset; false when they do not lie inside the file or cannot be read.
  bool Read(Int64 offset, void* buffer, DWORD n);
  // The whole file.
  bool ReadAll(std::vector<Byte>& bytes);
  // Why the last Read or ReadAll failed: the system's error, ERROR_HANDLE_EOF for bytes beyond the
  // file's end (as its size was at the open), ERROR_FILE_TOO_LARGE for a file too large to read
  // whole.
  DWORD ReadError() const { return readError_; }
  // Whether the file's size now differs from its size at the open: another program changed it
  // (a read of the whole file may then have come short, or missed its end).
  bool SizeChanged() const;
  // Takes a lock on [offset, offset + length), trying every LockTable::Step ms until `limit` ms are
  // spent (a read handle takes it shared: it keeps out only the locks of writers); held until the
  // file is closed.  The system error of the last attempt.
  DWORD LockWaiting(Int64 offset, Int64 length, Integer limit);

 private:
  std::unique_ptr<IsamIoFile> file_;
  DWORD error_ = 0;   // the system error of the open (ERROR_SUCCESS: open)
  DWORD readError_ = ERROR_SUCCESS;
  Int64 size_ = 0;
};

// The data header that the data file `dataFile` holds, read directly; false where the file cannot
// be opened or is shorter than a header.
bool ReadDataHeader(const std::string& dataFile, DataHeader& header);
