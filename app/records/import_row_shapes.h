// The rules that judge a row of an import file by its shape before its cells are read: what its
// line held (its fields beside the file's usual width, the quoted fields that ran over lines), an
// amount an unquoted comma may have split, and a totals row.  Each answers "" (or 0) for a row it
// leaves alone, else the line naming it (import_texts.h); employee_import.h applies them in order.
// Rows are counted from 0, the title row being row 0; the lines of the file from 1.
#pragma once

#include <string>

#include "app/records/import_conventions.h"
#include "app/records/import_rows.h"

// The line of the file where the first quoted field opened that swallowed rows, 0 when none did: a
// field whose first and last lines, read each as a record of its own, both hold as many fields as
// a row the import reads (25 or more), whatever the file's usual width and whatever the lines
// between hold (more rows, blank lines, a heading): a lone quote typed as a ditto mark, closed by
// the next one rows lower, or a name's stray opening quote.  A text typed over lines in one cell
// opens on a line of fewer fields (the row's cells before it), so an address whose second line
// carries a comma and the rest of its row loads as one cell.
Integer DittoMarkLine(const TImportRows& Rows);

// The line naming a row wider than the file's rows, or "".  A row is wider when its line held more
// fields than the file's usual width or the 26 the import reads, whichever is more, and one of the
// fields past them holds something (an unquoted comma moved its later cells), whatever the title
// row holds; no wider, it still is when it holds text past both the title row's fields and c25 (an
// unquoted comma in the same column of every row).  Empty fields past the width (a delimiter an
// exporter or an editor ended the row with) are no evidence.
std::string WideRowFault(const TImportRows& Rows, Integer Row, const TImportConventions& File);
// The line naming a row whose line held more fields than the width above only by empty ones, or
// "": such a row is read, but when it is left out for a cell a comma may have moved (no name, a
// cell that cannot be read) it is named for its width, the likelier cause (c25 was empty).
std::string WiderByEmptyFieldsText(const TImportRows& Rows, Integer Row, const TImportConventions& File);
// The line naming an amount an unquoted comma may have split over c24 and c25, or "": c24 one to
// three digits without a decimal tail beside c25 three digits (a tail "." and digits, or ".-",
// allowed) that are "000", or that stand in a row wider than the file's usual width by a field
// that holds something, or that have a digit tail in a file whose c24 cells mostly have one.
std::string SplitAmountFault(const TImportRows& Rows, Integer Row, const TImportConventions& File);
// The line naming a row narrower than the 26 columns the import reads, or "".  A row that lacks
// only c25 is read with c25 empty when most of the file's rows lack it too, or when it is not the
// file's last row with text (a copy cut off ends there).
std::string NarrowRowFault(const TImportRows& Rows, Integer Row, const TImportConventions& File);
// Whether the row names someone: c1 or c5 holds more than blanks (as its text is read).
bool HoldsName(const TImportRows& Rows, Integer Row);
// The line naming a totals row, or "": c0 or c1 is a totals word ("รวม", "ยอดรวม", "ทั้งหมด",
// "จำนวน", "Total", "Sub-total", "Subtotal", "SUM"; Latin letters in any case) alone, followed by
// ":", or followed by a blank and only a count; or c1 is only a count (digits, commas among them,
// with or without "คน", "ราย" or "persons").  A word followed by letters, or by digits without a
// blank ("รวมพล", "Total Nguyen", "TOTAL8"), is a name or a code.
std::string TotalsRowFault(const TImportRows& Rows, Integer Row);
