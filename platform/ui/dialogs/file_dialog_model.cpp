/*
 * Holds the rules of the file dialogs apart from their window: parsing filters and typed names,
 * listing a folder, completing names and judging a choice. Filter text becomes pairs of
 * description and masks; Masks picks the pattern in force, and Files applies it to the current
 * folder. SetFolder stores a folder only after checking that it can be listed, and Folders, Files
 * and FullName all start from that stored folder. CheckFileChoice works on a finished full name
 * and only reports a verdict, leaving messages and questions to the caller.
 */
#include "platform/ui/dialogs/file_dialog_model.h"

#include "platform/core/runtime/win_errors.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/os/folders/file_mask.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/folders/find_files.h"
#include "platform/os/folders/folders.h"

namespace {

// The pieces of Text between separators (the last one too, even when empty).
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  // The pieces are views into the caller's text, which must outlive them. Splitting a|b| at '|'
  // gives a, b and an empty piece; an empty text gives one empty piece.
  std::vector<std::string_view> pieces;
  for (;;) {
    const std::size_t end = text.find(separator);
    pieces.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

// "*.txt; *.csv" -> "*.txt;*.csv": the mask matcher takes every character as part of a mask.
std::string TrimMasks(std::string_view masks) {
  std::string out;
  for (std::string_view mask : SplitAt(masks, ';')) {
    const std::string trimmed = Trim(mask);
    // Empty masks are dropped, so text of only blanks and semicolons gives an empty result, which
    // callers treat as no masks at all.
    if (trimmed.empty()) continue;
    if (!out.empty()) out.push_back(';');
    out += trimmed;
  }
  return out;
}

// A leading slash of either kind or a ':' in second place, as in C:\data, keeps the name from
// being joined to the current folder.
bool IsAbsolute(std::string_view name) {
  return !name.empty() && (name[0] == '/' || name[0] == '\\' || (name.size() >= 2 && name[1] == ':'));
}

// The entries of Folder with the attributes asked for, as FindFirst lists them.
template <class Take>
void ForEachEntry(const std::string& folder, Integer attributes, Take take) {
  TSearchRec rec;
  // Any non-zero result ends the walk, so a folder that can't be read looks the same as an empty
  // one here. SetFolder rules that case out with FolderReadError before it stores a folder.
  for (Integer result = FindFirst(IncludeTrailingPathDelimiter(folder) + "*", attributes, rec); result == 0;
       result = FindNext(rec))
    take(rec);
  FindClose(rec);
}

}  // namespace

std::vector<TFileFilterEntry> ParseFileFilter(std::string_view Filter) {
  std::vector<TFileFilterEntry> entries;
  const std::vector<std::string_view> pieces = SplitAt(Filter, '|');
  // Pieces are taken in pairs, and a description left without a partner is ignored.
  // Text|*.txt|All| gives one entry, because the masks of All are empty; filter indexes count only
  // the entries kept.
  for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
    std::string masks = TrimMasks(pieces[i + 1]);
    if (!masks.empty()) entries.push_back({std::string(pieces[i]), std::move(masks)});
  }
  return entries;
}

std::vector<std::string> SplitFileNames(std::string_view Text) {
  const std::string text = Trim(Text);
  // Text that doesn't start with a quote is one name, blanks included: my file.txt is not split.
  if (text.empty() || text.front() != '"') return text.empty() ? std::vector<std::string>{} : std::vector{text};
  std::vector<std::string> names;
  // "a.txt" "b.txt" splits into an empty piece, a.txt, a blank, b.txt and an empty piece, so
  // indexes 1 and 3 hold the names. A missing closing quote still yields the last name.
  const std::vector<std::string_view> pieces = SplitAt(text, '"');
  // Quoted names are the odd pieces; what lies between them is blank.
  for (std::size_t i = 1; i < pieces.size(); i += 2) {
    std::string name = Trim(pieces[i]);
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

bool HasWildcards(std::string_view Name) { return Name.find_first_of("*?") != std::string_view::npos; }

DWORD FolderReadError(std::string_view Path) {
  TSearchRec rec;
  const Integer result = FindFirst(IncludeTrailingPathDelimiter(Path) + "*", faDirectory | faHidden, rec);
  FindClose(rec);
  // A search that finds nothing means an empty but readable folder, so that code counts as
  // success; other codes are passed on.
  return result == 0 || result == Integer(ERROR_FILE_NOT_FOUND) ? 0 : DWORD(result);
}

TFileChoiceCheck CheckFileChoice(const std::string& FullName, TOpenOptions Options, bool Saving) {
  // Requiring the file implies requiring its folder, so a missing folder is reported as such and
  // not as a missing file.
  const bool pathMustExist = Options.Contains(ofPathMustExist) || Options.Contains(ofFileMustExist);
  if (pathMustExist && !DirectoryExists(ExtractFileDir(FullName))) return TFileChoiceCheck::PathMissing;
  const bool exists = FileExists(FullName);
  // This test stands before the create prompt: with both options set, a missing file is refused
  // without a question.
  if (!exists && Options.Contains(ofFileMustExist)) return TFileChoiceCheck::FileMissing;
  if (!exists && Options.Contains(ofCreatePrompt)) return TFileChoiceCheck::AskCreate;
  if (exists && Saving && Options.Contains(ofOverwritePrompt)) return TFileChoiceCheck::AskOverwrite;
  return TFileChoiceCheck::Accept;
}

void TFileDialogModel::SetFilter(std::string_view Filter) {
  filters_ = ParseFileFilter(Filter);
  typedMasks_.clear();
}

void TFileDialogModel::SetFilterIndex(Integer Value) {
  // Valid values run from 1 to the number of filters; with two filters, 0 and 3 both become 1.
  filterIndex_ = Value >= 1 && Value <= Integer(filters_.size()) ? Value : 1;
  typedMasks_.clear();
}

// A pattern that trims to nothing puts the chosen filter back in force.
void TFileDialogModel::SetTypedMasks(std::string_view Masks) { typedMasks_ = TrimMasks(Masks); }

std::string TFileDialogModel::Masks() const {
  if (!typedMasks_.empty()) return typedMasks_;
  if (filters_.empty()) return "*.*";
  // SetFilter may shorten the list without touching the index, so the upper bound is checked
  // again: index 3 with two filters uses the first.
  const Integer index = filterIndex_ <= Integer(filters_.size()) ? filterIndex_ : 1;
  return filters_[std::size_t(index - 1)].Masks;
}

bool TFileDialogModel::SetFolder(std::string_view Path) {
  const std::string full = ExpandFileName(Path);
  if (!DirectoryExists(full) || FolderReadError(full) != 0) return false;
  folder_ = ExcludeTrailingPathDelimiter(full);
  return true;
}

std::vector<std::string> TFileDialogModel::Folders() const {
  std::vector<std::string> names;
  // At the root the parent is the folder itself, so there is no way up to offer.
  if (ExtractFileDir(folder_) != folder_) names.push_back("..");
  ForEachEntry(folder_, faDirectory | (ShowHidden ? faHidden : 0), [&names](const TSearchRec& rec) {
    // The attributes passed to the search widen it but don't exclude ordinary files, so
    // directories are picked out here. The entry ".." is skipped because it was already added in
    // front.
    if ((rec.Attr & faDirectory) != 0 && rec.Name != "." && rec.Name != "..") names.push_back(rec.Name);
  });
  return names;
}

std::vector<std::string> TFileDialogModel::Files() const {
  std::vector<std::string> names;
  const std::string masks = Masks();
  ForEachEntry(folder_, ShowHidden ? faHidden : 0, [&](const TSearchRec& rec) {
    if ((rec.Attr & faDirectory) == 0 && MatchesFileMask(rec.Name, masks)) names.push_back(rec.Name);
  });
  return names;
}

std::string TFileDialogModel::FullName(std::string_view Name, std::string_view DefaultExt) const {
  const std::string name = Trim(Name);
  // The name is expanded before its ending is looked at, so "." and ".." are resolved by then and
  // don't pass for names with a dot. In /data with the default .txt, report becomes
  // /data/report.txt, report.csv stays as it is, and "report." becomes /data/report.
  std::string full = ExpandFileName(IsAbsolute(name) ? name : IncludeTrailingPathDelimiter(folder_) + name);
  const std::string fileName = ExtractFileName(full);
  std::string_view extension = DefaultExt;
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  if (!fileName.empty() && fileName.back() == '.')
    full.pop_back();
  else if (!fileName.empty() && ExtractFileExt(fileName).empty() && !extension.empty())
    full += "." + std::string(extension);
  return full;
}
