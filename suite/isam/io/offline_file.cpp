// Direct reads of a record file's files for the offline tools.
#include "suite/isam/io/offline_file.h"

#include "suite/isam/locks/lock_table.h"

OfflineFile::OfflineFile(const std::string& name) {
  error_ = IsamCurrentEnv().Open(name, IsamAccess::Read, true, file_);
  if (error_ == ERROR_SUCCESS) error_ = file_->Size(size_);
}

OfflineFile::~OfflineFile() {
  // Tests the pointer, not IsOpen(): when the open succeeds but the size query fails, error_ is
  // set while file_ still needs closing.
  if (file_) file_->Close();
}

bool OfflineFile::Read(Int64 offset, void* buffer, DWORD n) {
  readError_ = error_;
  if (!IsOpen()) return false;
  readError_ = ERROR_HANDLE_EOF;
  // Subtracting n keeps a huge offset from overflowing, and an n larger than the file gives a
  // negative limit. With size_ 100 and n 21, offset 79 passes and 80 fails.
  if (offset < 0 || offset > size_ - n) return false;
  DWORD done = 0;
  readError_ = file_->ReadAt(offset, buffer, n, done);
  if (readError_ == ERROR_SUCCESS && done != n) readError_ = ERROR_HANDLE_EOF;
  return readError_ == ERROR_SUCCESS;
}

bool OfflineFile::ReadAll(std::vector<Byte>& bytes) {
  readError_ = error_;
  if (!IsOpen()) return false;
  readError_ = ERROR_FILE_TOO_LARGE;
  // Read takes a DWORD count, so the cast below would truncate a larger size.
  if (size_ > static_cast<Int64>(bytes.max_size()) || size_ > 0xFFFFFFFF) return false;
  bytes.assign(static_cast<size_t>(size_), 0);
  return Read(0, bytes.data(), static_cast<DWORD>(size_));
}

bool OfflineFile::SizeChanged() const {
  Int64 now = 0;
  // A failing size query counts as a change; a file that never opened does not.
  return IsOpen() && (file_->Size(now) != ERROR_SUCCESS || now != size_);
}

bool ReadDataHeader(const std::string& dataFile, DataHeader& header) {
  Byte bytes[isam_format::DataHeaderSize];
  // The temporary closes the file once this condition is evaluated; on failure header stays
  // untouched.
  if (!OfflineFile(dataFile).Read(0, bytes, sizeof bytes)) return false;
  header = DataHeader::Decode(bytes);
  return true;
}

DWORD OfflineFile::LockWaiting(Int64 offset, Int64 length, Integer limit) {
  return IsOpen() ? LockWithRetry(file_.get(), offset, length, limit) : error_;
}
