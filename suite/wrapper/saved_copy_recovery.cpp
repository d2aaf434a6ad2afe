#include "suite/wrapper/saved_copy_recovery.h"

#include <optional>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/classic_files/classic_io.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/files/os_error.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/classic_files/typed_file.h"
#include "suite/isam/reindex/reindex_mark.h"
#include "suite/texts/money_text.h"
#include "suite/runtime/program_end.h"
#include "suite/wrapper/fatal_error.h"
#include "suite/wrapper/read_only_reset.h"
#include "suite/runtime/user_interface.h"

namespace {

constexpr Integer kBaseNameLength = 12;

// The size in bytes of a file that opens for reading; nothing when it does not open.
std::optional<Int64> ReadableSize(const std::string& path) {
  TypedFile file;
  AssignFile(file, path);
  ResetReadOnly(file, 1);
  if (IOResult() != 0) return std::nullopt;
  const Int64 size = FileSize(file);
  CloseFile(file);
  IOResult();
  return size;
}

std::string SizeText(Int64 size) { return FormatWholeAmount(0, static_cast<double>(size)); }

// What a refusal leaves: the file stays closed until the user chooses, and how to choose.
std::string StaysClosedText(const std::string& name, const std::string& copyName) {
  return std::string("แฟ้มข้อมูล "_cp874) + name +
         std::string(" ยังไม่ถูกเปิด บริษัทนี้จึงยังคงปิดอยู่ และโปรแกรมจะปิดลง เพราะการแก้ไขแฟ้มข้อมูลยังไม่เสร็จ: แฟ้ม "_cp874) + copyName +
         std::string(" ยังคงอยู่. เมื่อเปิดโปรแกรมครั้งต่อไป ให้ตอบ Yes เพื่อใช้แฟ้มนี้แทนแฟ้มข้อมูลเดิม"
                     " หรือลบแฟ้ม "_cp874) + copyName +
         std::string(" ออกเพื่อใช้แฟ้มข้อมูลเดิมต่อไป (ควรสำรองข้อมูลก่อน)"_cp874);
}

// Asks about the copy; a refusal says what it leaves and asks the program to end.
bool AskAboutCopy(const std::string& name, const std::string& copyName, const std::string& copySize,
                  const std::string& currentSize) {
  if (CurrentSuiteUserInterface().AskRestoreCopy(copyName, copySize, currentSize)) return true;
  ShowMessageKind(MessageKindWarning, StaysClosedText(name, copyName));
  RequestProgramEnd(1);
  return false;
}

// True when the copies beside `base` are a reindex's own: its mark names each copy present by its
// size.  Such copies are sound and newer than the files in place, and need no question.
bool ReindexCopies(const std::string& base) {
  const auto mark = ReadReindexMark(ReindexMarkName(base));
  if (!mark) return false;
  const auto data = ReadableSize(base + ".SAV"), index = ReadableSize(base + ".IX~");
  return (data || index) && (!data || *data == mark->dataBytes) && (!index || *index == mark->indexBytes);
}

// Finishes a reindex cut short: its copies move into place as its last step would have moved them,
// then its mark goes.
bool FinishReindex(const std::string& base, const std::string& name) {
  if (!RecoverSavedFiles(base, name)) return false;
  if (!FileExists(base + ".SAV") && !FileExists(base + ".IX~")) DeleteFile(ReindexMarkName(base));
  return true;
}

// The copy `from` replaces the file `to` in one step: at no moment is the file missing (an open that
// found it missing would create an empty one); the rename is made durable (the folder synced) before
// the open goes on, so that a power cut cannot bring the old file back under records written since.
// A failure is reported as the open's (the program is to end) and stops the recovery.
bool PutCopyInPlace(const std::string& from, const std::string& to, const std::string& name) {
  if (ReplaceFile(from, to) && SyncFolderOf(to)) return true;
  FileFatalErrorText(static_cast<Integer>(GetLastError()), CannotOpenFileText(name));
  return false;
}

}  // namespace

std::string RecoveryBaseName(const std::string& name) {
  return ExtractFilePath(name) + Copy(ExtractFileName(name), 1, kBaseNameLength);
}

bool RecoverSaveCopy(const std::string& name) {
  const std::string base = RecoveryBaseName(name);
  const auto copy = ReadableSize(base + ".SAV");
  if (!copy) return true;
  const auto current = ReadableSize(base + ".DAT");
  if (!current) return true;
  if (ReindexCopies(base)) return FinishReindex(base, name);
  return AskAboutCopy(name, name + ".SAV", SizeText(*copy) + " byte(s)", SizeText(*current) + " byte(s)") &&
         RecoverSavedFiles(base, name);
}

bool RecoverIndexCopy(const std::string& name) {
  const std::string base = RecoveryBaseName(name);
  const auto copy = ReadableSize(base + ".IX~");
  if (!copy) return true;
  if (ReindexCopies(base)) return FinishReindex(base, name);
  const Int64 current = ReadableSize(base + ".IX").value_or(0);
  return AskAboutCopy(name, name + ".IX~", SizeText(*copy), SizeText(current)) &&
         PutCopyInPlace(base + ".IX~", base + ".IX", name);
}

bool RecoverSavedFiles(const std::string& base, const std::string& name) {
  // The index first: the old data file (OpenFlag 1 while a reindex made the copies) keeps the pair
  // refused until the data copy is in place, so a recovery cut short between the two leaves no
  // accepted mix of a new index and an old data file.
  if (FileExists(base + ".IX~") && !PutCopyInPlace(base + ".IX~", base + ".IX", name)) return false;
  return !(FileExists(base + ".SAV") && FileExists(base + ".DAT")) || PutCopyInPlace(base + ".SAV", base + ".DAT", name);
}
