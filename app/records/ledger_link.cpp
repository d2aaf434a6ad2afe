#include "app/records/ledger_link.h"

#include "app/company_files/file_can_be_opened.h"
#include "platform/os/files/file_node.h"

IsamFileBlock* LedgerFile = nullptr;
bool LedgerOpen = false;

namespace {

constexpr size_t kFolderLimit = 80;

// GLFILE01's files, each of which must be there as a regular file.
constexpr const char* kLedgerFileExtensions[] = {".DAT", ".IX", ".DIA"};
// What a mend of GLFILE01 cut short leaves beside it (saved copies, a reindex's mark and part
// copies): the ledger program's to finish, so the link stays off while any is there.
constexpr const char* kMendExtensions[] = {".SAV", ".IX~", ".RMK", ".RDX", ".RIX"};

bool RegularFileOpens(const std::string& name) {
  return FileNodeOf(name) == TFileNode::Regular && FileCanBeOpened(name);
}

bool LedgerFilesAsTheyShouldBe(const std::string& folder, const std::string& workingName) {
  if (!RegularFileOpens(folder + "\\GLINFO.DAT") || !RegularFileOpens(folder + "\\GLPCK.DAT")) return false;
  for (const char* extension : kLedgerFileExtensions)
    if (!RegularFileOpens(workingName + extension)) return false;
  for (const char* extension : kMendExtensions)
    if (FileNodeOf(workingName + extension) != TFileNode::Missing) return false;
  return true;
}

}  // namespace

bool OpenLedgerLink(const std::string& folderText) {
  const std::string folder = folderText.substr(0, kFolderLimit);
  if (folder.empty()) return false;
  const std::string workingName = folder + "\\GLFILE01";
  return LedgerFilesAsTheyShouldBe(folder, workingName) && OpenLedgerFile(workingName);
}

bool OpenLedgerFile(const std::string& workingName) {
  IsamOpenFileBlock(LedgerFile, workingName, true, false, false, true);
  if (LedgerFile != nullptr && IsamRecordLength(LedgerFile) != kLedgerRecordSize) IsamCloseFileBlock(LedgerFile);
  if (LedgerFile == nullptr) IsamClearStatus();
  return LedgerFile != nullptr;
}

void CloseLedgerFile() {
  if (LedgerFile != nullptr) IsamCloseFileBlock(LedgerFile);
  LedgerFile = nullptr;
  LedgerOpen = false;
}
