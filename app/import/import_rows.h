// The rows of a loaded import file as the employee import reads them: row 0 is the title row, the
// data rows are 1 .. RowCount - 1; columns are counted from 0 (c0 .. c25 are read, further ones
// only counted).  The main form gives them over its grid; tests give tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/runtime/types.h"

// A quoted field that ran over line ends with a delimiter on a later line (a lone quote typed as a
// ditto mark, or a text typed over lines): the line (counted from 1) it opened on, how many fields
// each of its lines, the first and the last included, holds read as a record of its own, whether a
// quote closed it before the file's end, and whether text follows that quote before the next
// delimiter (the quote opened a text of its own).
struct TQuotedFieldLines {
  Integer Line = 0;
  std::vector<Integer> LineFields;
  bool Closed = true;
  bool TextAfterClose = false;
  Integer Col = 0;   // the field's place in its row
};

// A quote that would have joined whole rows of the file into one cell (a lone quote typed as a
// ditto mark, a name's stray opening quote), read as an ordinary character instead: the line it
// stands on and the last line the cell it opened would have held (counted from 1); or one that no
// quote closed before the file's end (Closed false, LastLine its own line).
struct TJoiningQuote {
  Integer Line = 0, LastLine = 0;
  bool Closed = true;
};

class TImportRows {
 public:
  virtual ~TImportRows() = default;
  virtual Integer RowCount() const = 0;
  // The cell's text ("" for a cell beyond the row's fields), valid until the next Cell call on
  // these rows: the import reads each cell where it uses it, without a copy.
  virtual std::string_view Cell(Integer Col, Integer Row) const = 0;
  // The cell's text written into Text, whose room is reused (a row read once into rooms of its own).
  virtual void ReadCell(Integer Col, Integer Row, std::string& Text) const { Text.assign(Cell(Col, Row)); }
  // How many fields the row's line held in the file, an empty last field included.
  virtual Integer FieldCount(Integer Row) const = 0;
  // The line of the file (counted from 1) the row began on; rows and lines differ only where a
  // quoted field runs over lines.
  virtual Integer FirstLine(Integer Row) const { return Row + 1; }
  // The quotes the load read as ordinary characters because they would have joined rows, in the
  // file's order (none for rows no file gave).
  virtual std::vector<TJoiningQuote> JoiningQuotes() const { return {}; }
  // Whether the quotes of the cell (column, row) are its text's own: the file quoted its field and
  // wrote them doubled inside ("O""Brien", """" for a lone quote), where a quote in a field not
  // quoted may be a stray one.  None are for rows no file gave.
  virtual bool QuotedQuotes(Integer /*Col*/, Integer /*Row*/) const { return false; }
};

// The columns an import file needs; among them the dates (c19 the birth date) and the two amounts
// (c24 the salary).
inline constexpr Integer kImportColumns = 26;
inline constexpr Integer kDateCols[] = {19, 20, 21, 22};
inline constexpr Integer kSalaryCol = 24, kSecondAmountCol = 25;
// The cells every employee's row holds and a summary, signature or note line under the table does
// not: the ID card (c15), the birth date (c19) and the start date (c20).
inline constexpr Integer kEmployeeMarkCols[] = {15, 19, 20};
