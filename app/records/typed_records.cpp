#include "app/records/typed_records.h"

#include "platform/os/classic_files/classic_io.h"
#include "platform/os/classic_files/typed_file.h"
#include "platform/os/classic_files/whole_file.h"
#include "suite/settings/locked_open.h"
#include "suite/wrapper/read_only_reset.h"

Integer ReadTypedRecords(const std::string& path, Integer recordSize, Integer maxRecords, TypedRecords& out) {
  out = {};
  TypedFile file;
  AssignFile(file, path);
  const Integer opened = OpenRetryingWhileLocked(
      [&] {
        ResetReadOnly(file, recordSize);
        return IOResult();
      },
      kHeldFileRetries, kHeldFilePauseMs);
  if (opened != 0) return opened;
  out.fileRecords = FileSize(file);
  const auto size = static_cast<size_t>(recordSize);
  for (Integer n = 0; n < maxRecords && !Eof(file); ++n) {
    out.bytes.resize(out.bytes.size() + size);
    Read(file, out.bytes.data() + out.bytes.size() - size);
  }
  CloseFile(file);
  return IOResult();
}

Integer RewriteTypedRecords(const std::string& path, Integer recordSize, const std::vector<Byte>& bytes) {
  const std::size_t whole = bytes.size() - bytes.size() % static_cast<std::size_t>(recordSize);
  const std::string_view records(reinterpret_cast<const char*>(bytes.data()), whole);
  return OpenRetryingWhileLocked([&] { return RewriteWholeFile(path, records); }, kHeldFileRetries, kHeldFilePauseMs);
}

bool HoldsExactly(const TypedRecords& stored, Integer recordSize, const std::vector<Byte>& bytes) {
  return stored.fileRecords * recordSize == static_cast<Int64>(bytes.size()) && stored.bytes == bytes;
}
