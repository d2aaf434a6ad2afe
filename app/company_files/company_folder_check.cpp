#include "app/company_files/company_folder_check.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/folders/folders.h"
#include "platform/os/paths/full_folder_path.h"
#include "suite/runtime/user_interface.h"

namespace {

// Whether the nearest part of a missing Folder that exists, walking up, is no folder (a file, a
// device): then no folder can be made there.
bool BlockedByFile(const std::string& Folder) {
  for (std::string part = Folder; !part.empty() && !DirectoryExists(part);) {
    if (FileExists(part)) return true;
    std::string parent = ExtractFileDir(part);
    if (parent == part) break;
    part = std::move(parent);
  }
  return false;
}

}  // namespace

TFolderVerdict JudgeCompanyFolder(const std::string& Folder, const std::string& StartFolder) {
  if (Folder.empty() || BlockedByFile(Folder)) return TFolderVerdict::Wrong;
  if (!DirectoryExists(Folder)) return TFolderVerdict::Missing;
  const std::string full = FullFolderPath(Folder);
  if (full.empty() || !CanEnterFolder(Folder)) return TFolderVerdict::Wrong;
  const std::vector<std::string> drives = DriveRootFolders();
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
  if (!AskYesNo(QuestionDefaultYes, std::string("ไม่พบไดเร็คทอรี่ที่กำหนด. ต้องการสร้างใหม่?"_cp874))) return false;
  if (ForceDirectories(Folder)) return true;
  ShowErrorBox(std::string("ไม่สามารถสร้างไดเร็คทอรี่ที่กำหนดได้"_cp874));
  return false;
}

void ShowWrongFolderBox() { ShowErrorBox(std::string("กำหนดไดเร็คทอรี่ไม่ถูกต้อง"_cp874)); }
