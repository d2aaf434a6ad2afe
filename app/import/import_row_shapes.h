// The rules that judge a row of an import file by its shape before its cells are read: what its
// line held (its fields beside the file's usual width, the quotes that would have joined rows), an
// amount an unquoted comma may have split, and a totals row.  Each answers "" for a row it leaves
// alone, else the line naming it (import_texts.h); employee_import.h applies them in order.  Rows
// are counted from 0, the title row being row 0; the lines of the file from 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/import/import_conventions.h"
#include "app/import/import_row_text.h"
#include "app/import/import_rows.h"

// The quoted fields of a load that would join rows into one cell, and the lines whose quote the
// next load is to read as an ordinary character.  A closed field joins rows when one of its lines
// between the first and the last, read alone, is a row (25 fields or more: a stray quote typed
// before a name and closed by a quote rows lower, a ditto mark closed by a later row's quoted
// address), when its first line is one though the field opened before c24 (it took its row's later
// cells: a stray quote closed by a note under the table), or when its first and its last lines
// both are (a lone quote typed as a ditto mark,
// closed by the next one rows lower, also over a blank line or a heading), or when text follows
// the quote that closed it (that quote opened a text of its own: a ditto mark closed by the next
// row's quoted address); its first line's quote is then read as an ordinary character, and so is
// its last line's when that line is a row (the partner ditto mark).  A text typed over lines in one cell (an address whose second line carries
// a comma and the rest of its row) opens on a line of the row's first cells only and is read as
// one cell.  A quote no quote closes before the file's end (UnclosedLine, 0 for none: a lone quote
// without its partner, a stray one) would join every later line into one cell: it is read as an
// ordinary character too, and only its own row is named.
struct TJoinedQuotes {
  std::vector<TJoiningQuote> Joining;
  std::vector<Integer> PlainLines;
};
TJoinedQuotes JoinedQuotes(const std::vector<TQuotedFieldLines>& Fields, Integer UnclosedLine);

// The rows a quote that would have joined rows meets (its lines and the lines of the rows it
// stands in), each named in the import: the first and last rows (counted from 0) and the row of
// the quote itself.
struct TJoinedRows {
  Integer First = 0, Last = 0, QuoteRow = 0;
  TJoiningQuote Quote;
};
std::vector<TJoinedRows> RowsOfJoiningQuotes(const TImportRows& Rows);
// The line naming a row that Joined meets: a row with a cell that is only a ditto mark (the lone
// quote that opened the field, or its partner) as a ditto mark (DittoMarkFault); the quote's own row
// otherwise at the cell holding the quote, the others as rows that quote would have joined.
std::string JoinedRowFault(const TRowText& Row, const TJoinedRows& Joined);

// The line naming a row wider than the file's rows, or "".  A row is wider when its line held more
// fields than the file's usual width or the 26 the import reads, whichever is more (WidthAllowed),
// and one of the fields past them holds something (an unquoted comma moved its later cells),
// whatever the title row holds; or when its fields past that width are empty but it holds text in
// a column past c25 that most of the file's rows leave empty (a row ended with one delimiter more
// beside rows of an empty last field: its own last cell moved there), or one there that begins as
// an amount does (a comma in c25 moved its last digits into a notes column).  No wider, it still is
// when it holds text past both the title row's titles and c25 (an unquoted comma in the same column
// of every row; a trailing delimiter's empty field is no title).  A row that FillsNamedNotes is read
// unless its notes field begins as an amount does.
std::string WideRowFault(const TRowText& Row, TImportConventions& File);
// Whether the row's line held one field more than the width above, that field holding text, in a
// column the title row names (a notes column "หมายเหตุ" that only some rows fill).  Such a row is
// read (WideRowFault passes it) when that field does not begin as an amount does (a digit, a sign
// or a baht sign: a comma may have moved c25's amount there) and its c24 and c25 are amounts
// (NotesRowWidthText).
bool FillsNamedNotes(const TRowText& Row, const TImportConventions& File);
// The line naming a row that FillsNamedNotes whose c24 or c25 cannot be read as an amount: its
// cells may stand a column off, so it is named for its width; "" for any other row.
std::string NotesRowWidthText(const TRowText& Row, const TImportConventions& File);
// The line naming a row whose line held more fields than the width above only by empty ones, or
// "": such a row is read, but when it is left out for a cell a comma may have moved (no name, a
// cell that cannot be read) it is named for its width, the likelier cause (c25 was empty).
std::string WiderByEmptyFieldsText(const TRowText& Row, const TImportConventions& File);
// The line naming an amount an unquoted comma may have split over c24 and c25, or "", in any file:
// c24 one to three digits without a decimal tail beside c25 of exactly three digits, with a tail
// of a point and digits, or ".-", or none ("38" and "000", "45" and "500.00", a daily wage "350"
// beside its allowance "120": asked for as "350.00" or quoted), both read by the amount grammar: a
// baht sign, "บาท", brackets, blanks and a sign before c24's digits and a unit word after c25's set
// aside ("฿45" and "000.00", "45" and "000 บาท", "(45" and "000.00)").
std::string SplitAmountFault(const TRowText& Row);
// The line naming a row narrower than the 26 columns the import reads, or "".  A row that lacks
// only c25 is read with c25 empty when most of the file's rows lack it too, or when it is not the
// file's last row with text (a copy cut off ends there).
std::string NarrowRowFault(const TRowText& Row, const TImportConventions& File);
// The line naming a row with a cell of c0 .. c25 whose whole text is a ditto mark ("same as
// above": a quote, quoted as a spreadsheet writes it or not, or a typographic quote “ ”), or "".
std::string DittoMarkFault(const TRowText& Row);
// The line naming a row with a cell of c0 .. c25 that is only a ditto mark (DittoMarkFault), else
// one with a cell that holds a quote without its partner (an odd number of quotes: a stray quote,
// which may have paired with another quote of the file so that this cell holds a piece of a
// neighbouring row's cell), or "".  A field the file quoted, its quotes written doubled inside
// ("จอ 12""", "O""Brien"), holds its own quotes and passes.  The row's cells are walked once.
std::string QuoteFault(const TRowText& Row);
// Whether the row names someone: c1 or c5 holds more than blanks (as its text is read).
bool HoldsName(std::string_view C1, std::string_view C5);
bool HoldsName(const TRowText& Row);
// The line naming a row without an employee's marks, or "": its ID card, birth date and start date
// (kEmployeeMarkCols) are all empty, as they are in a summary, signature or note line under the
// table, where the file's rows hold all three (most of the rows that name someone hold all three:
// TImportConventions::MostRowsHoldMarks); whatever its c0 and c1 hold.
std::string NoEmployeeMarksFault(const TRowText& Row, TImportConventions& File);
// The line naming a totals row, or "": c0 or c1 is a totals or summary word of the table
// app/import/totals-words.txt ("รวม", "รวมสุทธิ", "สรุป", "Sub total"; Latin letters in any case)
// alone, followed by ":", or followed by a blank and only a count; or c1 is only a count (digits,
// commas among them, with or without a unit of the same table: "คน", "ท่าน", "persons").  A word
// followed by letters, or by digits without a blank ("รวมพล", "Total Nguyen", "TOTAL8"), is a name
// or a code.
std::string TotalsRowFault(const TRowText& Row);
// The column of a row's c0 and c1 that labels it a totals row as above (1 for a count alone in
// c1), or -1.
Integer TotalsLabelColumn(std::string_view C0, std::string_view C1);
