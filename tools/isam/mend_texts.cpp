// The mends isam names, with the payroll tool's key table for its files.
#include "tools/isam/mend_texts.h"

#include "platform/core/strings/ansi_strings.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/paths/path.h"
#include "suite/isam/io/offline_file.h"
#include "suite/isam/pages/isam_format.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/wrapper/reindex_offer.h"
#include "suite/wrapper/saved_copy_recovery.h"

namespace {
std::string Reindex(const std::string& name) { return "isam reindex " + NativeSpellingOf(name); }

// The reindex under the file's key table: the payroll tool's own for its files (`tool`, given after
// the name as the tool's reindex gives it), else the one the user gives.
std::string ReindexWithTable(const std::string& name, const PayrollRecordFile* tool) {
  if (tool == nullptr) return Reindex(name) + " LEN:DUP...";
  return Reindex(name) + KeyTableText(static_cast<Word>(tool->keys.size()), tool->keys.data());
}

// Before the command, for the payroll tool's files whose keys its reindex reads: that reindex, which
// gives the index its key table too.
std::string ToolsYesOr(const PayrollRecordFile* tool) {
  return tool != nullptr && tool->builder != nullptr
             ? "answer Yes at the payroll tool's next start in the company's folder, or "
             : "";
}

// Why the open refused the file `name` with 10010: OpenFlag 1 is a change a program left
// unfinished; otherwise the files do not hold what their headers count (a data file cut short, an
// index file shorter than its pages, a count out of range), which no program ending says.
std::string WhyOpenRefused(const std::string& name) {
  DataHeader header;
  if (ReadDataHeader(MakeIsamFileNames(name).data, header) && header.openFlag == 1)
    return "a program ended in the middle of a change";
  return "the files do not hold what their headers count (isam check " + NativeSpellingOf(name) + " names it)";
}

// What became of the key headers of the index of `name`, which a reindex needs the key table for.
std::string KeyHeadersLost(const std::string& name) {
  const std::string index = MakeIsamFileNames(name).index;
  return FileExists(index) ? "the key headers of " + NativeSpellingOf(ExtractFileName(index)) + " cannot be read"
                           : "the index file " + NativeSpellingOf(ExtractFileName(index)) + " is missing";
}
}  // namespace

const PayrollRecordFile* PayrollFileNamed(const std::string& name, Integer recordLength) {
  // Named as the suite looks for the file's copies.
  const std::string own = UpperCase(ExtractFileName(RecoveryBaseName(name)));
  for (const PayrollRecordFile& f : kPayrollRecordFiles)
    if (own == f.name && recordLength == f.recordLength) return &f;
  return nullptr;
}

const PayrollRecordFile* PayrollToolFile(const std::string& name) {
  DataHeader header;
  return ReadDataHeader(MakeIsamFileNames(name).data, header) ? PayrollFileNamed(name, header.recordLength) : nullptr;
}

std::string RefusalMend(const std::string& name, Integer code, bool opening) {
  if (opening && IsamIndexKeyHeadersLost(name, code)) {
    const PayrollRecordFile* tool = PayrollToolFile(name);
    return KeyHeadersLost(name) + "; " + ToolsYesOr(tool) + ReindexWithTable(name, tool) +
           " rebuilds it under the file's own key table" + (tool != nullptr ? "" : " (one LEN:DUP a key)");
  }
  switch (code) {
    case isam_error::RebuildNeeded:
      return opening ? WhyOpenRefused(name) + "; " + Reindex(name) + " rebuilds the index"
                     : "the index is damaged; " + Reindex(name) + " rebuilds it";
    case isam_error::FreeChainDamaged: return "a free chain of the file is damaged; " + Reindex(name) + " rebuilds it";
    case isam_error::PageSizeMismatch:
    case isam_error::KeyLengthOutOfRange:
    case isam_error::TooManyEntriesPerPage:
      return "a key header of the index is damaged; " + ReindexWithTable(name, PayrollToolFile(name)) +
             " rebuilds the index under the key table given";
    case isam_error::UndoFailed:
      return "the dialog file holds a save-mode journal that cannot be undone; " + Reindex(name) +
             " keeps it under a name of its own and rebuilds the files";
    default:
      return "";
  }
}

std::string UnlistedMend(const std::string& name, IsamReindexMend mend) {
  if (mend == IsamReindexMend::KeyTable)
    return ReindexWithTable(name, PayrollToolFile(name)) + " with the file's own key table lists them";
  return "the reindex of the program that wrote the records lists them";
}

IsamCheckMends CheckMends(const std::string& name) {
  IsamCheckMends mends;
  if (const PayrollRecordFile* tool = PayrollToolFile(name))
    mends.keyTable = ToolsYesOr(tool) + ReindexWithTable(name, tool) + " mends it";
  return mends;
}

std::string OtherLayoutMend(const std::string& name) {
  return "the reindex of the program that wrote them, or " + Reindex(name) +
         " (from the entries the index still holds; it leaves the file refused where they miss a record), mends"
         " the file";
}
