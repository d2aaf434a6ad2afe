// The mends isam names, the payroll tool's reindex first for its files.
#include "tools/isam/mend_texts.h"

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/folders/file_names.h"
#include "suite/isam/io/offline_file.h"
#include "suite/isam/pages/isam_format.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/wrapper/saved_copy_recovery.h"

namespace {
// The payroll tool's files whose keys its reindex reads from the records, by name and record length.
struct ToolFile {
  const char* name;
  Integer recordLength;
};
constexpr ToolFile kPayrollToolFiles[] = {{"PRFILE01", 2567}, {"PRFILE03", 705}};

const char* kToolsReindex =
    "answer Yes at the payroll tool's next start in the company's folder (its reindex reads every employee's keys"
    " from the records)";

std::string Reindex(const std::string& name) { return "isam reindex " + Cp874ToUtf8(name); }

// What became of the key headers of the index of `name`, which a reindex needs the key table for.
std::string KeyHeadersLost(const std::string& name) {
  const std::string index = MakeIsamFileNames(name).index;
  return FileExists(index) ? "the key headers of " + Cp874ToUtf8(ExtractFileName(index)) + " cannot be read"
                           : "the index file " + Cp874ToUtf8(ExtractFileName(index)) + " is missing";
}
}  // namespace

bool IsPayrollToolFile(const std::string& name) {
  // Named as the suite looks for the file's copies.
  const std::string own = UpperCase(ExtractFileName(RecoveryBaseName(name)));
  Byte header[isam_format::DataHeaderSize];
  if (!OfflineFile(MakeIsamFileNames(name).data).Read(0, header, sizeof header)) return false;
  const Integer length = DataHeader::Decode(header).recordLength;
  for (const ToolFile& f : kPayrollToolFiles)
    if (own == f.name && length == f.recordLength) return true;
  return false;
}

std::string RefusalMend(const std::string& name, Integer code, bool opening) {
  const bool tool = IsPayrollToolFile(name);
  // isam's reindex of a payroll file leaves it refused where the old entries miss an employee.
  const std::string then = tool ? " (where it cannot list an employee it leaves the file refused for the payroll"
                                  " tool's reindex: then " + std::string(kToolsReindex) + ")"
                                : "";
  if (opening && IsamIndexKeyHeadersLost(name, code))
    return KeyHeadersLost(name) + "; " + (tool ? std::string(kToolsReindex) + ", or " : std::string()) + Reindex(name) +
           " LEN:DUP... rebuilds it under the file's own key table (one LEN:DUP a key)";
  switch (code) {
    case isam_error::RebuildNeeded:
      if (opening && tool)
        return "a program ended in the middle of a change; " + std::string(kToolsReindex) + ", or " + Reindex(name) +
               " rebuilds the index from the entries it still holds";
      return opening ? "a program ended in the middle of a change; " + Reindex(name) + " rebuilds the index" + then
                     : "the index is damaged; " + Reindex(name) + " rebuilds it" + then;
    case isam_error::FreeChainDamaged:
      return "a free chain of the file is damaged; " + Reindex(name) + " rebuilds it" + then;
    case isam_error::PageSizeMismatch:
    case isam_error::KeyLengthOutOfRange:
    case isam_error::TooManyEntriesPerPage:
      return "a key header of the index is damaged; " + Reindex(name) +
             " LEN:DUP... rebuilds the index under the key table given" + then;
    case isam_error::UndoFailed:
      return "the dialog file holds a save-mode journal that cannot be undone; " + Reindex(name) +
             " keeps it under a name of its own and rebuilds the files" + then;
    default:
      return "";
  }
}

std::string UnlistedMend(const std::string& name, IsamReindexMend mend) {
  if (mend == IsamReindexMend::KeyTable) return Reindex(name) + " LEN:DUP... with the file's own key table lists them";
  if (IsPayrollToolFile(name)) return std::string(kToolsReindex) + " lists them";
  return "the reindex of the program that wrote the records lists them";
}

IsamCheckMends CheckMends(const std::string& name) {
  IsamCheckMends mends;
  if (!IsPayrollToolFile(name)) return mends;
  // The tool offers its reindex only for a file refused with 10010: isam's reindex leaves the file
  // so where it cannot list an employee.
  const std::string tools = "the payroll tool's reindex mends it: " + Reindex(name) +
                            " first where the file opens (it leaves the file refused where it cannot list an"
                            " employee), then " + kToolsReindex;
  mends.reindex = tools;
  mends.unlistedUnread = tools;
  // The tool's reindex gives an index without its key headers its own key table.
  mends.keyTable = std::string(kToolsReindex) + ", or " + Reindex(name) + " with the key table, LEN:DUP..., mends it";
  return mends;
}

std::string OtherLayoutMend(const std::string& name) {
  if (IsPayrollToolFile(name))
    return Reindex(name) + " rebuilds the index from the entries it still holds and leaves the file refused where"
                           " they miss an employee; then " + kToolsReindex;
  return "the reindex of the program that wrote them, or " + Reindex(name) +
         " (from the entries the index still holds; it leaves the file refused where they miss a record), mends"
         " the file";
}
