/*
 * Works out which detail columns a folder shows and fetches an item's texts for them. Build and
 * LoadDetails try the same sources in the same order: the folder's own IShellFolder2, then a
 * separate IShellDetails, then built-in columns with values taken from the file itself. The two
 * must stay in step, because texts are matched to columns by position. ColumnId links them: Build
 * stores the source's column number, and LoadDetails asks for the text by it.
 */
#include "controls/shell/items/kx_shell_details.h"

#include <sys/stat.h>

#include "controls/shell/items/kx_shell_item_info.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/dates/date_text.h"
#include "platform/shims/shell/shell_type_names.h"

namespace {

constexpr DWORD kDetailsOnByDefault = 0x10, kDetailsHidden = 0x100;
constexpr IID kIidShellFolder2{0x93F2F68C, 0x1D1B, 0x11D3, {0xA3, 0x0E, 0x00, 0xC0, 0x4F, 0x79, 0xAB, 0xD1}};
// Seconds from 1601 to 1970, and FILETIME units (100 ns) a second.
constexpr std::int64_t kDetailsEpochSeconds = 11644473600LL, kDetailsTicksPerSecond = 10000000LL;

TAlignment DetailsAlignment(int format) {
  switch (format) {
    case 1: return taRightJustify;
    case 2: return taCenter;
    default: return taLeftJustify;
  }
}

void AddShellColumn(TkxShellDetails& details, SHELLDETAILS& column, int charWidth, int columnId) {
  TkxDetailItem& item = details.Add();
  item.Caption = Utf16ToCp874(StrRetToText(column.str, nullptr));
  // The source gives widths in characters: 20 characters at 7 pixels make 140.
  item.Width = column.cxChar * charWidth;
  item.Alignment = DetailsAlignment(column.fmt);
  // The source's own number and not the position in the list, as columns left out by Build make
  // gaps between the two.
  item.ColumnId = columnId;
}

}  // namespace

TkxDetailItem& TkxShellDetails::Add() { return items_.emplace_back(); }

void TkxShellDetails::Build(int charWidth, IShellFolder* folder, bool fileSystem) {
  Clear();
  if (auto* folder2 = dynamic_cast<IShellFolder2*>(folder)) {
    SHELLDETAILS column{};
    for (UINT i = 0; folder2->GetDetailsOf(nullptr, i, &column) == S_OK; ++i) {
      DWORD state = 0;
      // A column stays when its state cannot be read. Otherwise it needs the default bit and must
      // not be hidden: 0x10 stays, 0 and 0x110 are left out.
      if (SUCCEEDED(folder2->GetDefaultColumnState(i, &state)) &&
          ((state & kDetailsOnByDefault) == 0 || (state & kDetailsHidden) != 0)) {
        StrRetToText(column.str, nullptr);   // a column left out still gives its caption's memory back
        continue;
      }
      AddShellColumn(*this, column, charWidth, int(i));
    }
    // A folder with this interface has the last word: even if it names no column, the defaults
    // below are not used.
    return;
  }
  TInterfacePtr<IShellDetails> source;
  if (SUCCEEDED(ShellDetailsSource(folder, nullptr, source)) && source) {
    SHELLDETAILS column{};
    for (UINT i = 0; source->GetDetailsOf(nullptr, i, &column) == S_OK; ++i) AddShellColumn(*this, column, charWidth, int(i));
    return;
  }
  const struct {
    const char* caption;
    int chars;
    TAlignment alignment;
  } defaults[] = {{"Name", 25, taLeftJustify}, {"Size", 10, taRightJustify}, {"Type", 10, taLeftJustify},
                  {"Modified", 14, taLeftJustify}};
  // Outside the file system only Name is shown, as size, type and time come from a file. At 7
  // pixels a character Name is 25 * 7 = 175 wide.
  for (int i = 0; i < (fileSystem ? 4 : 1); ++i) Add() = {defaults[i].caption, defaults[i].chars * charWidth, defaults[i].alignment, i};
}

std::string FormatKilobyteSize(std::uint64_t kilobytes) {
  const std::string digits = std::to_string(kilobytes);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A space goes in wherever the number of digits still to come is a multiple of three: 1234567
    // becomes "1 234 567".
    if (i != 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  // Nine digits and two spaces. Shorter numbers are padded on the left to this length, so 1234567
  // gets two leading spaces; longer ones are kept whole.
  constexpr std::size_t kNineDigitsGrouped = 11;
  if (grouped.size() < kNineDigitsGrouped) grouped.insert(0, kNineDigitsGrouped - grouped.size(), ' ');
  return grouped + " KB";
}

std::string FileTypeNameFromRegistry(std::string_view fileName) { return shell::TypeName(fileName, false); }

void TkxShellItemInfo::LoadDetails(HWND, IShellFolder* folder, const TkxShellDetails& details) {
  details_->Clear();
  const auto fromColumns = [&](auto* source) {
    for (int i = 0; i < details.Count(); ++i) {
      // Column 0 gets no text here, so with it first in the list, the text of column i stands at i
      // - 1.
      if (details.Items(i).ColumnId == 0) continue;
      SHELLDETAILS column{};
      // A column that gives no answer still adds an empty text; otherwise the later ones would
      // slip under the wrong heading.
      details_->Add(source->GetDetailsOf(pidl_, UINT(details.Items(i).ColumnId), &column) == S_OK
                        ? Utf16ToCp874(StrRetToText(column.str, pidl_))
                        : std::string());
    }
  };
  if (auto* folder2 = dynamic_cast<IShellFolder2*>(folder)) return fromColumns(folder2);
  TInterfacePtr<IShellDetails> source;
  if (SUCCEEDED(ShellDetailsSource(folder, pidl_, source)) && source) return fromColumns(source.get());
  if (!Fields().IsFileSystem) return;
  const std::string path = Utf16ToUtf8(PidlDisplayText(fullPidl_, true));
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return;
  // Rounds up to whole kilobytes: 1 byte gives 1, 1025 bytes give 2, and an empty file gives 0.
  // Size, type and time are added in the order of Build's default columns.
  details_->Add(FormatKilobyteSize((std::uint64_t(status.st_size) + 1023) / 1024));
  details_->Add(FileTypeNameFromRegistry(path.substr(path.find_last_of('/') + 1)));
  // Moves the file's time from the 1970 epoch to the 1601 one and scales it to 100 ns units; time
  // 0 becomes 116444736000000000.
  const std::int64_t ticks = (std::int64_t(status.st_mtime) + kDetailsEpochSeconds) * kDetailsTicksPerSecond;
  const FILETIME written{DWORD(ticks & 0xFFFFFFFF), DWORD(std::uint64_t(ticks) >> 32)};
  const TDateTime when = ShellFileTimeToDateTime(written);
  std::string text;
  // A time outside the DOS range has no date to show.
  if (when != -1) DateTimeToString(text, "", when);
  // Added even when empty, so a file that could be read has all three texts.
  details_->Add(text);
}
