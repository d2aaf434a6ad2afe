// The detail columns of a folder (TkxShellDetails) and the texts that fill an item's columns.
//
// A folder offering IShellFolder2 gives its columns that are on by default and not hidden;
// otherwise a details interface gives every column; otherwise the default columns: "Name", and
// for a file-system folder "Size", "Type" and "Modified".  This desktop's folders offer neither
// interface, so its views show the default columns and the file-system texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/shell/kx_shell_common.h"
#include "platform/ui/controls/control_types.h"

struct TkxDetailItem {
  std::string Caption;
  int Width = 0;   // pixels
  TAlignment Alignment = taLeftJustify;
  int ColumnId = 0;   // the folder's column number
};

class TkxShellDetails {
 public:
  TkxDetailItem& Add();
  void Clear() { items_.clear(); }
  int Count() const { return int(items_.size()); }
  const TkxDetailItem& Items(int index) const { return items_[std::size_t(index)]; }
  // The folder's columns, widths by `charWidth` pixels a character.
  void Build(int charWidth, IShellFolder* folder, bool fileSystem);

 private:
  std::vector<TkxDetailItem> items_;
};

// A size in kilobytes right-aligned in nine digit positions grouped by threes, then " KB"
// ("        12 KB" is 14 characters); a count of more than nine digits widens the field.
std::string FormatKilobyteSize(std::uint64_t kilobytes);
// The type name of a file name; empty when its type is not known.
std::string FileTypeNameFromRegistry(std::string_view fileName);
