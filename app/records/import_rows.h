// The rows of a loaded import file as the employee import reads them: row 0 is the title row, the
// data rows are 1 .. RowCount - 1; columns are counted from 0 (c0 .. c25 are read, further ones
// only counted).  The main form gives them over its grid; tests give tables.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/runtime/types.h"

// A quoted field that ran over line ends with a delimiter on a later line (a lone quote typed as a
// ditto mark, or a text typed over lines): the line (counted from 1) it opened on, and how many
// fields each of its lines, the first and the last included, holds read as a record of its own.
struct TQuotedFieldLines {
  Integer Line = 0;
  std::vector<Integer> LineFields;
};

class TImportRows {
 public:
  virtual ~TImportRows() = default;
  virtual Integer RowCount() const = 0;
  // The cell's text ("" for a cell beyond the row's fields), valid until the next Cell call on
  // these rows: the import reads each cell where it uses it, without a copy.
  virtual std::string_view Cell(Integer Col, Integer Row) const = 0;
  // How many fields the row's line held in the file, an empty last field included.
  virtual Integer FieldCount(Integer Row) const = 0;
  // Every such quoted field of the file, in the file's order (none for rows no file gave).
  virtual std::vector<TQuotedFieldLines> QuotedFields() const { return {}; }
};

// The columns an import file needs; among them the dates (c19 the birth date) and the two amounts
// (c24 the salary).
inline constexpr Integer kImportColumns = 26;
inline constexpr Integer kDateCols[] = {19, 20, 21, 22};
inline constexpr Integer kSalaryCol = 24, kSecondAmountCol = 25;
