/*
 * Gives callers a buffer of exactly 60 records whatever the file's length, and merges changes into
 * the file's present content when writing back. Both reads go through ReadTypedRecords, whose
 * stray byte count decides whether a file may be rewritten.
 */
#include "app/records/slot_file.h"

#include "app/records/typed_records.h"
#include "platform/core/strings/cp874.h"
#include "suite/runtime/save_failure.h"
#include "suite/wrapper/fatal_error.h"

namespace {


size_t SlotBytes(Integer recordSize) { return static_cast<size_t>(kSlotCount) * static_cast<size_t>(recordSize); }

}  // namespace

Integer ReadSlotFile(const std::string& name, Integer recordSize, std::vector<Byte>& slots) {
  TypedRecords stored;
  const Integer result = ReadTypedRecords(name, recordSize, kSlotCount, stored);
  if (result == 0 && stored.strayBytes != 0)
    ReportCutTypedFile(name, recordSize, stored, std::string("รายการว่างทั้งหมด"_cp874));
  slots = std::move(stored.bytes);
  // Runs after a failed read too, so callers can index all 60 slots.
  slots.resize(SlotBytes(recordSize), 0);
  return result;
}

Integer WriteSlotFile(const std::string& name, Integer recordSize, const std::vector<Byte>& slots) {
  return RewriteTypedRecords(name, recordSize, slots);
}

bool RewriteSlotFileIfChanged(const std::string& name, Integer recordSize, const std::vector<Byte>& startSlots,
                              const std::function<void(std::vector<Byte>&)>& reapply) {
  TypedRecords stored;
  const Integer result = ReadTypedRecords(name, recordSize, kSlotCount, stored);
  if (result != 0 && result != kFileNotFoundResult) {
    FileFatalErrorText(result, CannotOpenFileText(name));
    return false;
  }
  if (result == 0 && stored.strayBytes != 0) return true;   // reported at start; left as it is
  std::vector<Byte> slots = result == 0 ? stored.bytes : startSlots;
  slots.resize(SlotBytes(recordSize), 0);
  reapply(slots);
  // The comparison is with the file as read, not with the padded slots: 14 records of 87 bytes are
  // 1218 bytes against 5220, so a short file is rewritten even if reapply changed nothing.
  if (result == 0 && HoldsExactly(stored, recordSize, slots)) return true;
  if (const Integer written = WriteSlotFile(name, recordSize, slots); written != 0) {
    FileFatalErrorText(written, SaveFailedFileText(name, written));
    return false;
  }
  return true;
}
