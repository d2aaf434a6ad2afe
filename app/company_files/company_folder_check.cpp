/*
 * Turns a typed text into a full path, judges the folder it names and, for the dialogs, acts on
 * the verdict. JudgeCompanyFolder only looks and answers; ValidateCompanyFolder calls it and adds
 * the boxes and the creation. The start folder comes in as an argument each time, so nothing here
 * is remembered between calls.
 */
#include "app/company_files/company_folder_check.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/folders/folders.h"
#include "platform/os/folders/user_dirs.h"
#include "platform/os/paths/full_folder_path.h"
#include "platform/os/paths/path.h"
#include "suite/runtime/user_interface.h"

namespace {

// Whether the nearest part of a missing Folder that exists, walking up, is no folder (a file, a
// device, a link that leads nowhere): then no folder can be made there.
bool BlockedByFile(const std::string& Folder) {
  // Ends at the nearest part that is a folder, or at a part that is its own parent, as a root is;
  // without that test a missing root would loop forever. With a file "/data/a.txt", the folder
  // "/data/a.txt/x" does not exist, its parent does but is no folder, so the answer is true.
  for (std::string part = Folder; !part.empty() && !DirectoryExists(part);) {
    if (EntryExists(part)) return true;
    std::string parent = ExtractFileDir(part);
    if (parent == part) break;
    part = std::move(parent);
  }
  return false;
}

}  // namespace

std::string CompanyFolderOfText(const std::string& Text, const std::string& StartFolder) {
  if (Text.empty()) return {};
  // Tested before the absolute forms, or "~/x" would be taken as a name below the start folder.
  if (Text.front() == '~') {
    if (Text.size() > 1 && !IsPathSeparator(Text[1])) return {};
    return FullPathOf(ProgramPathOfNative(HomeFolder()) + PathDelim + Text.substr(1));
  }
  const bool absolute = IsPathSeparator(Text.front()) || StartsWithDrive(Text);
  return FullPathOf(absolute ? Text : StartFolder + PathDelim + Text);
}

TFolderVerdict JudgeCompanyFolder(const std::string& Folder, const std::string& StartFolder) {
  // Must come before the next test, which would offer a folder below a file for creation.
  if (Folder.empty() || BlockedByFile(Folder)) return TFolderVerdict::Wrong;
  if (!DirectoryExists(Folder)) return FullPathOf(Folder).empty() ? TFolderVerdict::Wrong : TFolderVerdict::Missing;
  const std::string full = FullFolderPath(Folder);
  if (full.empty() || !CanEnterFolder(Folder)) return TFolderVerdict::Wrong;
  const std::vector<std::string> drives = DriveRootFolders();
  // Only an exact match is reserved: with the start folder "/prog", "/prog" is wrong while
  // "/prog/DATA" can be accepted.
  const bool reserved = full == "/" || full == FullFolderPath(StartFolder) ||
                        std::find(drives.begin(), drives.end(), full) != drives.end();
  return reserved ? TFolderVerdict::Wrong : TFolderVerdict::Accepted;
}

bool ValidateCompanyFolder(const std::string& Folder, const std::string& StartFolder) {
  switch (JudgeCompanyFolder(Folder, StartFolder)) {
    case TFolderVerdict::Accepted: return true;
    case TFolderVerdict::Wrong: ShowWrongFolderBox(); return false;
    case TFolderVerdict::Missing: break;
  }
  // Not empty here, since the verdict Missing is given only when FullPathOf finds a path. The
  // question and the creation use this one string, so the user agrees to the path that is made.
  const std::string full = FullPathOf(Folder);
  const std::string question =
      std::string("ไม่พบไดเร็คทอรี่ที่กำหนด:\n"_cp874) + full + std::string("\nต้องการสร้างใหม่?"_cp874);
  if (!AskYesNo(QuestionDefaultYes, question)) return false;
  if (ForceDirectories(full)) return true;
  ShowErrorBox(std::string("ไม่สามารถสร้างไดเร็คทอรี่ที่กำหนดได้"_cp874));
  return false;
}

void ShowWrongFolderBox() { ShowErrorBox(std::string("กำหนดไดเร็คทอรี่ไม่ถูกต้อง"_cp874)); }
