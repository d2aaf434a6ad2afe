/*
 * Reads and rewrites files of fixed-size records, retrying while another program holds them.
 * ReadTypedRecords also notes the file's full record count and its stray bytes. HoldsExactly and
 * ReportCutTypedFile work from those figures without opening the file again.
 */
#include "app/records/typed_records.h"

#include "platform/os/classic_files/classic_io.h"
#include "platform/os/classic_files/typed_file.h"
#include "platform/os/classic_files/whole_file.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/files/file_ops.h"
#include "suite/runtime/user_interface.h"
#include "suite/texts/money_text.h"
#include "suite/settings/locked_open.h"
#include "suite/wrapper/read_only_reset.h"

Integer ReadTypedRecords(const std::string& path, Integer recordSize, Integer maxRecords, TypedRecords& out) {
  out = {};
  TypedFile file;
  AssignFile(file, path);
  // IOResult is taken inside the try, so each attempt is judged by its own result.
  const Integer opened = OpenRetryingWhileLocked(
      [&] {
        ResetReadOnly(file, recordSize);
        return IOResult();
      },
      kHeldFileRetries, kHeldFilePauseMs);
  if (opened != 0) return opened;
  out.fileRecords = FileSize(file);
  // With records of 87 bytes, a file of 1300 bytes has 14 whole records (1218 bytes) and 82 stray
  // bytes. Without a stamp the count stays 0.
  if (FileStamp stamp; GetFileStamp(path, stamp)) out.strayBytes = stamp.size % recordSize;
  const auto size = static_cast<size_t>(recordSize);
  for (Integer n = 0; n < maxRecords && !Eof(file); ++n) {
    // The buffer grows by one record before each read, which then fills that new tail.
    out.bytes.resize(out.bytes.size() + size);
    Read(file, out.bytes.data() + out.bytes.size() - size);
  }
  CloseFile(file);
  return IOResult();
}

Integer RewriteTypedRecords(const std::string& path, Integer recordSize, const std::vector<Byte>& bytes) {
  // An incomplete record at the end of the buffer is dropped, so the file written holds whole
  // records only.
  const std::size_t whole = bytes.size() - bytes.size() % static_cast<std::size_t>(recordSize);
  const std::string_view records(reinterpret_cast<const char*>(bytes.data()), whole);
  return OpenRetryingWhileLocked([&] { return RewriteWholeFile(path, records); }, kHeldFileRetries, kHeldFilePauseMs);
}

// The size test catches records beyond the read limit: 61 records on file with 60 read differ from
// 60 slots even when the bytes read match. Stray bytes are not looked at, so callers check
// strayBytes first.
bool HoldsExactly(const TypedRecords& stored, Integer recordSize, const std::vector<Byte>& bytes) {
  return stored.fileRecords * recordSize == static_cast<Int64>(bytes.size()) && stored.bytes == bytes;
}

void ReportCutTypedFile(const std::string& path, Integer recordSize, const TypedRecords& stored,
                        const std::string& withoutRecords) {
  const auto bytes = [](Int64 n) { return FormatWholeAmount(0, static_cast<double>(n)) + " byte(s)"; };
  const std::string goesOnWith =
      stored.fileRecords == 0
          ? withoutRecords
          : std::string("ข้อมูล "_cp874) + FormatWholeAmount(0, static_cast<double>(stored.fileRecords)) +
                std::string(" รายการที่อ่านได้ครบ"_cp874);
  ShowMessageKind(MessageKindWarning,
                  std::string("แฟ้ม "_cp874) + path + std::string(" มีขนาด "_cp874) +
                      bytes(stored.fileRecords * recordSize + stored.strayBytes) +
                      std::string(" ซึ่งไม่ใช่ข้อมูลครบรายการละ "_cp874) + bytes(recordSize) +
                      std::string(" (แฟ้มอาจถูกตัดขาด เช่น คัดลอกมาไม่ครบ): โปรแกรมจะทำงานต่อด้วย"_cp874) + goesOnWith +
                      std::string(" และจะไม่บันทึกทับแฟ้มนี้ ควรนำแฟ้มนี้จากข้อมูลสำรอง (backup) มาใช้"_cp874));
}
