#include "app/company_files/company_list.h"

#include <algorithm>
#include <vector>

#include "platform/core/runtime/win_errors.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/os/classic_files/classic_io.h"
#include "platform/os/classic_files/text_file.h"
#include "platform/os/classic_files/whole_file.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/folders/folders.h"
#include "platform/os/paths/full_folder_path.h"
#include "platform/os/paths/path.h"
#include "suite/runtime/save_failure.h"
#include "suite/settings/cfg_settings.h"
#include "suite/settings/configuration.h"
#include "suite/settings/locked_open.h"
#include "suite/settings/suite_folders.h"

namespace {

constexpr const char* kListName = "USERDRV.INI";
constexpr const char* kSeedName = "USERDRV.DEF";

// The lines of a text file (none when it cannot be read).
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  TextFile file;
  AssignFile(file, path);
  Reset(file);
  std::string line;
  while (IOResult() == 0 && !Eof(file)) {
    ReadLn(file, line);
    lines.push_back(line);
  }
  CloseFile(file);
  IOResult();
  return lines;
}

// The list's bytes; the classic result (a file another station is replacing is waited for, as the
// payroll's files are).
Integer ReadList(const std::string& path, std::string& bytes) {
  return OpenRetryingWhileLocked([&] { return LoadWholeFile(path, bytes); }, kHeldFileRetries, kHeldFilePauseMs);
}

// Makes `bytes` the whole list; the classic result.
Integer WriteList(const std::string& path, const std::string& bytes) {
  return OpenRetryingWhileLocked([&] { return RewriteWholeFile(path, bytes); }, kHeldFileRetries, kHeldFilePauseMs);
}

// The data folder a first company gets: the current folder's DATAFILE subfolder.
std::string DefaultDataFolder() { return GetCurrentDir() + PathDelim + "DATAFILE"; }

// The row a line of the file gives: empty without ";".
TCompanyRow ParseRow(const std::string& line) {
  TCompanyRow row;
  row.Line = line;
  const std::string text = ShownText(line);
  const std::size_t semicolon = text.find(';');
  if (semicolon == std::string::npos) return row;
  row.Name = text.substr(0, semicolon);
  const std::string rest = text.substr(semicolon + 1);
  const std::size_t bar = rest.find('|');
  row.Folder = rest.substr(0, bar);
  if (bar != std::string::npos) row.Template = rest.substr(bar + 1);
  return row;
}

bool SameColumns(const TCompanyRow& a, const TCompanyRow& b) {
  return a.Name == b.Name && a.Folder == b.Folder && a.Template == b.Template;
}

// The line of a row: the line it was read from while its columns are those of that line.
std::string WrittenLine(const TCompanyRow& row) {
  if (SameColumns(row, ParseRow(row.Line))) return row.Line;
  if (!row.Used()) return {};
  return row.Name + ";" + row.Folder + (row.Template.empty() ? "" : "|" + row.Template);
}

// A line that the dialog shows as an empty row but that holds something.
bool ShownEmpty(const std::string& line) { return !line.empty() && !ParseRow(line).Used(); }

// The lines of `read`'s rows (as many as `written`, the lines the rows write now) shown as empty
// rows that no row holds any more.
std::vector<std::string> DisplacedLines(const std::vector<std::string>& written, const TCompanyListText& read) {
  std::vector<std::string> held;
  for (const std::string& line : written)
    if (ShownEmpty(line)) held.push_back(line);
  std::vector<std::string> displaced;
  for (std::size_t r = 0; r < written.size(); ++r) {
    const std::string& line = read.Line(r);
    if (!ShownEmpty(line)) continue;
    if (const auto kept = std::find(held.begin(), held.end(), line); kept != held.end()) held.erase(kept);
    else displaced.push_back(line);
  }
  return displaced;
}

}  // namespace

std::string TCompanyList::FileName() { return ProgramFolder + PathDelim + kListName; }

bool TCompanyList::EnsureCompanyList() {
  SetCurrentDir(ProgramFolder);
  if (FileExists(kListName)) return true;
  TCompanyListText seed;
  if (FileExists(kSeedName)) {
    for (const std::string& folder : ReadLines(kSeedName))
      if (!folder.empty()) seed.Lines.push_back(";" + folder);
  } else {
    seed.Lines.push_back(";" + DefaultDataFolder());
    newList_ = true;
  }
  WriteList(kListName, seed.Join());
  return FileExists(kListName);
}

void TCompanyList::Load() {
  SetCurrentDir(ProgramFolder);
  if (!FileExists(kListName)) return;
  LoadConfiguration();
  rows_ = {};
  rememberedRow_ = 0;
  std::string bytes;
  ReadList(kListName, bytes);  // a list that cannot be read shows empty; its save will fail
  read_ = TCompanyListText::Split(bytes);
  for (Integer i = 1; i <= kRows; ++i) {
    Row(i) = ParseRow(read_.Line(std::size_t(i - 1)));
    if (Row(i).Line.find(';') == std::string::npos) continue;   // an empty row, CRs or not
    if (SameText(Row(i).Name, CfgSettings.OpenCompanyCompany) && SameText(Row(i).Folder, CfgSettings.OpenCompanyDir))
      rememberedRow_ = i;
  }
}

std::vector<std::string> TCompanyList::RowLines() const {
  std::vector<std::string> lines;
  for (const TCompanyRow& row : rows_) lines.push_back(WrittenLine(row));
  return lines;
}

TCompanyListSave TCompanyList::SaveCompanyList() {
  const std::vector<std::string> mine = RowLines();
  std::vector<bool> changed(mine.size());
  for (std::size_t r = 0; r < mine.size(); ++r) changed[r] = mine[r] != read_.Line(r);
  // A line no longer held leaves its row changed, so no changed row means nothing to write.
  if (std::find(changed.begin(), changed.end(), true) == changed.end()) return {};
  // The file as it is now: another station may have saved it since it was read.
  std::string bytes;
  const Integer result = ReadList(FileName(), bytes);
  if (result != 0 && result != static_cast<Integer>(ERROR_FILE_NOT_FOUND))
    return {TCompanyListSave::Failed, result};
  const TCompanyListText now = TCompanyListText::Split(bytes);
  TCompanyListText out;
  for (std::size_t r = 0; r < mine.size(); ++r) {
    if (changed[r] && now.Line(r) != read_.Line(r)) return {TCompanyListSave::ChangedElsewhere};
    out.Lines.push_back(changed[r] ? mine[r] : now.Line(r));
  }
  const std::vector<std::string> displaced = DisplacedLines(mine, read_);
  out.Lines.insert(out.Lines.end(), displaced.begin(), displaced.end());
  if (now.Lines.size() > mine.size()) out.Lines.insert(out.Lines.end(), now.Lines.begin() + kRows, now.Lines.end());
  out.AfterCtrlZ = now.AfterCtrlZ;
  const Integer written = WriteList(FileName(), out.Join());
  if (written != 0 && written != UnconfirmedSaveIOResult) return {TCompanyListSave::Failed, written};
  // The rows are now the file's, the other station's rows included, so a later save compares
  // with what it holds; so they are too when only the folder's sync failed (the file holds them).
  read_ = out;
  for (Integer i = 1; i <= kRows; ++i) Row(i) = ParseRow(read_.Line(std::size_t(i - 1)));
  if (written != 0) return {TCompanyListSave::Failed, written};
  return {TCompanyListSave::Written};
}

void TellCompanyListSave(const TCompanyListSave& Save) {
  if (Save.Outcome == TCompanyListSave::Failed) ReportSaveFailure(TCompanyList::FileName(), Save.Result);
  if (Save.Outcome == TCompanyListSave::ChangedElsewhere) ReportChangedElsewhere(TCompanyList::FileName());
}

Integer TCompanyList::CompanyCount() const {
  Integer count = 0;
  for (const TCompanyRow& row : rows_)
    if (!row.Folder.empty()) ++count;
  return count;
}

std::string TCompanyList::FolderToEdit(Integer Index) const {
  if (!Row(Index).Folder.empty()) return Row(Index).Folder;
  const auto withFolder =
      std::find_if(rows_.begin(), rows_.end(), [](const TCompanyRow& row) { return !row.Folder.empty(); });
  const bool onlyDemo = CompanyCount() == 1 && withFolder->Folder.find("DATADEMO") != std::string::npos;
  if (CompanyCount() == 0 || onlyDemo) return DefaultDataFolder();
  return GetCurrentDir();
}

Integer TCompanyList::RowNamingFolder(const std::string& Folder, Integer ExceptRow) const {
  // An existing folder by its one full path (links resolved), a missing one as it would be made.
  const auto identity = [](const std::string& folder) {
    const std::string full = FullFolderPath(folder);
    return full.empty() ? FullPathOf(folder) : full;
  };
  const std::string wanted = identity(Folder);
  if (wanted.empty()) return 0;
  for (Integer i = 1; i <= kRows; ++i)
    if (i != ExceptRow && !Row(i).Folder.empty() && identity(Row(i).Folder) == wanted) return i;
  return 0;
}

bool TCompanyList::AutoSelect() const { return rememberedRow_ != 0 && CfgSettings.OpenCompanySelect; }

void TCompanyList::RemoveRow(Integer Index) {
  for (Integer i = Index; i < kRows; ++i) Row(i) = Row(i + 1);
  Row(kRows) = {};
  // The remembered company moves up with its row, or is gone with it.
  if (rememberedRow_ == Index) rememberedRow_ = 0;
  else if (rememberedRow_ > Index) --rememberedRow_;
  changed_ = true;
}

bool TCompanyList::InsertRow(Integer Index) {
  if (Row(kRows).Used()) return false;
  for (Integer i = kRows; i > Index; --i) Row(i) = Row(i - 1);
  Row(Index) = {};
  if (rememberedRow_ >= Index) ++rememberedRow_;
  changed_ = true;
  return true;
}

Integer TCompanyList::MoveUp(Integer Index) {
  if (Index <= 1) return Index;
  Exchange(Index - 1, Index);
  return Index - 1;
}

Integer TCompanyList::MoveDown(Integer Index) {
  if (Index >= kRows) return Index;
  Exchange(Index, Index + 1);
  return Index + 1;
}

void TCompanyList::Exchange(Integer First, Integer Second) {
  changed_ = true;
  std::swap(Row(First), Row(Second));
  if (rememberedRow_ == First) rememberedRow_ = Second;
  else if (rememberedRow_ == Second) rememberedRow_ = First;
}
