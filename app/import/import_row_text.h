// One row of an import file read once: the texts of its cells c0 .. c25, each in a room of its own
// that the next row reuses, so that every rule and grammar of the import reads the row without
// asking the file's rows again (cells past c25, which only the width rule looks at, are read from
// the rows).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/import/import_rows.h"

class TRowText {
 public:
  TRowText(const TImportRows& Rows, Integer Row) : rows_(Rows) { Read(Row); }
  TRowText(const TRowText&) = delete;
  TRowText& operator=(const TRowText&) = delete;

  // Reads row Row (counted from 0, the title row 0) into the rooms.
  void Read(Integer Row);
  Integer Row() const { return row_; }
  // How many fields the row's line held, an empty last field included.
  Integer Fields() const { return fields_; }
  // The text of c0 .. c25 ("" for a cell past the row's fields).
  std::string_view operator[](Integer Col) const { return cells_[std::size_t(Col)]; }
  const TImportRows& Rows() const { return rows_; }

 private:
  const TImportRows& rows_;
  Integer row_ = 0;
  Integer fields_ = 0;
  std::array<std::string, kImportColumns> cells_;
};
