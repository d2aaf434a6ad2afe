/*
 * Fills the row's reused cell strings and its field count.
 */
#include "app/import/import_row_text.h"

void TRowText::Read(Integer Row) {
  row_ = Row;
  fields_ = rows_.FieldCount(Row);
  for (Integer col = 0; col < kImportColumns; ++col) rows_.ReadCell(col, Row, cells_[std::size_t(col)]);
}
