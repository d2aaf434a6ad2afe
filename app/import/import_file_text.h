// The text of a loaded import file, as the import must have it to read every line and every
// character the file holds: judged from every cell of the grid and from what the grid's load
// passed over.  The reason a file fails, for the load-failure box after "Can not load file. ", is
// the first of these:
//
// 1. Its code.  Each cell with a byte above 0x7F is UTF-8 (well-formed, and every character it
//    encodes one of code page 874's, so that a pair of Thai letters that happens to form a UTF-8
//    sequence is not taken for one) or code page 874 (every byte a character of the code page).
//    - A file that begins with a UTF-16 byte-order mark is UTF-16, which the grid cannot read.
//    - A byte code page 874 lacks but a Western code page has (ü 0xFC) counts as code page text:
//      the import names the cell as a Western code page's (western_text.h).
//    - A cell in neither code, a NUL byte in the title row (which a text file's titles never
//      hold, and UTF-16 puts beside every Latin letter, digit and delimiter), or a control byte
//      no text holds (0x01-0x08, 0x0B, 0x0C, 0x0E-0x19, 0x1B-0x1F: UTF-16 puts 0x0E beside every
//      Thai letter) is no text: the file is binary, or UTF-16 without its mark.  The row is named.
//    - The cells' code is the first such cell's (a UTF-8 byte-order mark says UTF-8 by itself); a
//      row holding a cell of the other code is named with the row whose code the file took, as a
//      mixed file (UTF-8 rows under titles in the code page) would be stored half garbled.  A UTF-8
//      mark before code page text (an editor that added it) is named as such, with the row.
//    - A UTF-8 cell with a character code page 874 lacks (an emoji, a thin space, a full-width
//      digit) is refused naming its row and the character (U+...): the import could store it in
//      no way.  (Well-formed UTF-8 that is also code page 874 text counts so in a UTF-8 file.)
//    - A file wholly in UTF-8 is refused naming the code page it must be in, and a command that
//      converts it beside itself with its byte-order mark, which iconv alone stops at, dropped
//      first: sed '1s/^\xEF\xBB\xBF//' 'FILE' | iconv -f UTF-8 -t CP874 > 'FILE.cp874.csv'.
// 2. Its lines (the grid's LoneCRLine and CtrlZLine): a CR alone that parts two lines, which the
//    grid reads as one row (the second employee's cells land in columns the import ignores), and
//    a Ctrl-Z that ends the text with more of the file after it.  The line is named.
//
// Rows and lines are counted from 1, the title row being row 1, as a spreadsheet and an editor
// show them; they differ only where a quoted field runs over lines.
#pragma once

#include <string>
#include <string_view>

class TProStringGrid;

// The reason the loaded file cannot be imported for its text, or "" when it can; FileName (code page
// 874) is the file the grid loaded, which a conversion command names.
std::string ImportFileTextFault(TProStringGrid& Grid, std::string_view FileName);
// The shell command that converts a file wholly in UTF-8, with or without its byte-order mark,
// into code page 874 beside it: "<name>.cp874<extension>".
std::string Utf8ConversionCommand(std::string_view FileName);
