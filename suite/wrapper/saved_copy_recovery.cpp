#include "suite/wrapper/saved_copy_recovery.h"

#include <vector>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/folders/file_names.h"
#include "suite/isam/reindex/saved_copies.h"
#include "suite/isam/status/isam_status.h"
#include "suite/texts/money_text.h"
#include "suite/runtime/program_end.h"
#include "suite/wrapper/fatal_error.h"
#include "suite/runtime/user_interface.h"

namespace {

constexpr Integer kBaseNameLength = 12;

std::string SizeText(Int64 size) { return FormatWholeAmount(0, static_cast<double>(size)) + " byte(s)"; }

// The copies a question or a warning is about: the data copy with the index copy (Yes puts both in
// place), or the index copy alone.
struct AskedCopies {
  std::vector<std::string> names, copySizes, currentSizes;
  bool equalSizes = true;

  void Add(const std::string& name, Int64 copy, Int64 current) {
    names.push_back(name);
    copySizes.push_back(SizeText(copy));
    currentSizes.push_back(SizeText(current));
    equalSizes = equalSizes && copy == current;
  }
};

std::string Joined(const std::vector<std::string>& texts, const std::string& between) {
  std::string joined;
  for (const std::string& t : texts) joined += (joined.empty() ? "" : between) + t;
  return joined;
}

// The copies present from the data copy on (`withData`) or the index copy alone, with the sizes of
// the files they replace (0 for a file that is missing).
AskedCopies CopiesAsked(const std::string& name, const SavedCopies& found, bool withData) {
  AskedCopies asked;
  if (withData && found.savedData) asked.Add(name + ".SAV", *found.savedData, found.data.value_or(0));
  if (found.savedIndex) asked.Add(name + ".IX~", *found.savedIndex, found.index.value_or(0));
  return asked;
}

RestoreAdvice AdviceFor(const SavedCopies& found, const AskedCopies& asked) {
  if (found.FromAReindex()) return RestoreAdvice::ReindexCopies;
  return asked.equalSizes ? RestoreAdvice::EqualSizes : RestoreAdvice::CompareSizes;
}

// What a refusal leaves: the file stays closed until the user chooses, and what to do with each
// copy present.  A data copy whose data file is missing holds the file's records: it must not go.
std::string StaysClosedText(const std::string& name, const SavedCopies& found, const AskedCopies& asked) {
  const std::string copies = Joined(asked.names, std::string(" และ "_cp874));
  std::string text = std::string("แฟ้มข้อมูล "_cp874) + name +
                     std::string(" ยังไม่ถูกเปิด บริษัทนี้จึงยังคงปิดอยู่ และโปรแกรมจะปิดลง เพราะการแก้ไขแฟ้มข้อมูลยังไม่เสร็จ: แฟ้ม "_cp874) +
                     copies + std::string(" ยังคงอยู่."_cp874);
  for (const std::string& copy : asked.names) {
    const std::string replaced = copy.substr(0, copy.size() - 4) + (copy.ends_with(".SAV") ? ".DAT" : ".IX");
    text += "\n- " + copy + std::string(": เมื่อเปิดโปรแกรมครั้งต่อไป ให้ตอบ Yes เพื่อใช้แฟ้มนี้แทน "_cp874) + replaced;
  }
  if (found.FromAReindex())
    text += std::string("\nแนะนำให้ตอบ Yes: แฟ้มเหล่านี้สร้างขึ้นครบแล้วโดยการสร้างดัชนีใหม่ (reindex) และใหม่กว่าแฟ้มข้อมูลเดิม"_cp874);
  if (found.savedData && !found.data)
    return text + std::string("\nแฟ้ม "_cp874) + name + std::string(".DAT ไม่มีอยู่: ข้อมูลของแฟ้มนี้อยู่ในแฟ้ม "_cp874) +
           name + std::string(".SAV เท่านั้น อย่าลบแฟ้มนี้ ให้ตอบ Yes เมื่อเปิดโปรแกรมครั้งต่อไป"_cp874);
  return text + std::string("\nหรือลบแฟ้ม "_cp874) + copies +
         std::string(" ออกพร้อมกันทุกแฟ้ม เพื่อใช้แฟ้มข้อมูลเดิมต่อไป (ควรสำรองข้อมูลก่อน)"_cp874);
}

SavedCopyNames NamesOf(const std::string& name) {
  const std::string base = RecoveryBaseName(name);
  return SavedCopyNames::For(base, base);
}

// The copies beside `name`, looked for under the opening lock (saved_copies.h): a reindex that holds
// the file past the wait is reported as an open of `name` that failed (10355, with the reason; the
// program is to end), and nothing is touched: false then.
bool FindLocked(const std::string& name, CopiesLock& lock, SavedCopies& found) {
  IsamClearStatus();
  if (FindSavedCopiesLocked(NamesOf(name), lock, found)) return true;
  IsamFatalErrorText(IsamErrorCode, CannotOpenFileText(name) + "\n" + IsamErrorDetail);
  return false;
}

// Puts the copies beside `name` in place (saved_copies.h's rule: the index copy first, then the
// data copy; copies a mark vouches for with the dialog file cut first, a data copy of theirs
// without its index copy refused), as they are now, under the opening lock.  A rename that fails
// is reported as an open of `name` that failed (fatal_error.h: the program is to end) and stops
// the recovery: false then.  The lock goes before the box: stations opening the file meanwhile
// would wait for it and be told that a reindex holds the file.
bool RecoverSavedFiles(const std::string& name, CopiesLock& lock) {
  const SavedCopyNames names = NamesOf(name);
  SavedCopies found;
  if (!FindLocked(name, lock, found)) return false;
  const DWORD e = PutSavedCopiesInPlace(names, found, found.Vouched());
  lock.Release();
  if (e == ERROR_SUCCESS) return true;
  FileFatalErrorText(static_cast<Integer>(e), CannotOpenFileText(name));
  return false;
}

// Copies a reindex's mark vouches for go in place without a question; about others the user
// decides, with the sizes in view (the lock is not held while the user thinks: stations would wait
// for it); a refusal says what it leaves and asks the program to end.
bool Recover(const std::string& name, const SavedCopies& found, bool withData, CopiesLock& lock) {
  if (found.Vouched()) return RecoverSavedFiles(name, lock);
  lock.Release();
  const AskedCopies asked = CopiesAsked(name, found, withData);
  if (CurrentSuiteUserInterface().AskRestoreCopy(Joined(asked.names, ", "), Joined(asked.copySizes, ", "),
                                                 Joined(asked.currentSizes, ", "), AdviceFor(found, asked)))
    return RecoverSavedFiles(name, lock);
  ShowMessageKind(MessageKindWarning, StaysClosedText(name, found, asked));
  RequestProgramEnd(1);
  return false;
}

}  // namespace

std::string RecoveryBaseName(const std::string& name) {
  return ExtractFilePath(name) + Copy(ExtractFileName(name), 1, kBaseNameLength);
}

bool RecoverSaveCopy(const std::string& name) {
  CopiesLock lock;
  SavedCopies found;
  if (!FindLocked(name, lock, found)) return false;
  return !found.savedData || Recover(name, found, true, lock);
}

bool RecoverIndexCopy(const std::string& name) {
  const SavedCopyNames names = NamesOf(name);
  CopiesLock lock;
  SavedCopies found;
  if (!FindLocked(name, lock, found)) return false;
  if (!found.savedIndex) {
    RemoveStaleReindexMark(names, found);
    return true;
  }
  return Recover(name, found, false, lock);
}
