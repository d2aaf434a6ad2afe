#include "app/import/import_row_shapes.h"

#include <algorithm>
#include <string_view>

#include "app/import/import_cell_text.h"
#include "app/import/import_texts.h"
#include "platform/core/strings/ansi_strings.h"

// kTotalsWords, the words a totals row writes in c0 or c1, and kCountUnits, the units of a count
// (Latin letters upper-cased, compared without case): the build's code page 874 of the table
// app/import/totals-words.txt.
#include "import_totals_words.inc"

namespace {

// Whether field Col of the row's line holds more than blanks (c0 .. c25 as the row was read, a
// later field from the rows).
bool FieldHoldsText(const TRowText& Row, Integer Col) {
  return !TrimCellBlanks(Col < kImportColumns ? Row[Col] : Row.Rows().Cell(Col, Row.Row())).empty();
}

// Whether a field of the row's line from FirstCol on holds more than blanks.
bool HoldsTextFrom(const TRowText& Row, Integer FirstCol) {
  for (Integer col = FirstCol; col < Row.Fields(); ++col)
    if (FieldHoldsText(Row, col)) return true;
  return false;
}

// Whether the cell holds a quote without its partner: an odd number of quotes.
bool HoldsOddQuotes(std::string_view Cell) { return std::count(Cell.begin(), Cell.end(), '"') % 2 == 1; }

// Whether a line of that many fields, read alone, is a row: as wide as a row the import reads (a
// row lacking only c25 counts).
bool IsRowWide(Integer Fields) { return Fields >= kImportColumns - 1; }

// Whether the text is one digit or more and nothing else.
bool IsDigits(std::string_view Text) {
  return !Text.empty() && std::all_of(Text.begin(), Text.end(), IsDecimalDigit);
}

// Whether Text is three digits, then nothing, or a tail of a point and digits or of ".-"
// ("000", "500.00", "000.-").
bool IsThousandsGroup(std::string_view Text) {
  return Text.size() >= 3 && IsDigits(Text.substr(0, 3)) &&
         (Text.size() == 3 || (Text[3] == '.' && (IsDigits(Text.substr(4)) || Text.substr(4) == "-")));
}

// Whether Text holds only what the amount grammar sets aside around an amount's figure: blanks,
// brackets, the baht sign and the word "บาท"; with Sign a "-" or "+" too, with Unit the Latin
// letters of a unit word ("THB", "baht") too.
bool OnlyAmountMarks(std::string_view Text, bool Sign, bool Unit) {
  for (std::size_t i = 0; i < Text.size();) {
    if (const std::size_t mark = CurrencyMarkLength(Text.substr(i)); mark != 0) {
      i += mark;
      continue;
    }
    const char c = Text[i++];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!IsCellBlank(c) && c != '(' && c != ')' && !(Sign && (c == '-' || c == '+')) && !(Unit && letter)) return false;
  }
  return true;
}

// The figure of a cell (unwrapped, digits ASCII) an unquoted comma may have split off the start of
// an amount (Start: c24, marks and a sign before its digits and nothing after them: "฿45", "(45",
// "-45") or off its end (c25: nothing before its digits, marks or a unit word after them, ".-"
// being the figure's own: "000.00 THB", "000 บาท", "000.00)", "000.-"): the text from its first
// digit to its last (OnlyAmountMarks); "" for any other text.
std::string_view SplitFigure(std::string_view Text, bool Start) {
  const std::size_t first = std::find_if(Text.begin(), Text.end(), IsDecimalDigit) - Text.begin();
  if (first == Text.size()) return {};
  std::size_t end = Text.size() - (std::find_if(Text.rbegin(), Text.rend(), IsDecimalDigit) - Text.rbegin());
  if (!Start && Text.substr(end).starts_with(".-")) end += 2;
  const std::string_view before = Text.substr(0, first), after = Text.substr(end);
  if (Start ? !OnlyAmountMarks(before, true, false) || !after.empty() : !before.empty() || !OnlyAmountMarks(after, false, true))
    return {};
  return Text.substr(first, end - first);
}


// Whether Text (digits ASCII) is only a count: digits, commas among them, then nothing or a unit
// after blanks or none ("10", "1,200 คน", "5 persons", "2 ท่าน").
bool IsCount(std::string_view Text) {
  std::size_t end = 0;
  while (end < Text.size() && (IsDecimalDigit(Text[end]) || (end > 0 && Text[end] == ','))) ++end;
  if (end == 0 || Text[end - 1] == ',') return false;
  const std::string_view unit = TrimCellBlanks(Text.substr(end));
  return unit.empty() || std::any_of(std::begin(kCountUnits), std::end(kCountUnits),
                                     [unit](std::string_view u) { return IsWord(unit, u); });
}

// Whether Text (unwrapped, digits ASCII) labels a totals row: a totals word alone, followed by
// ":", or followed by a blank and only a count.
bool IsTotalsLabel(std::string_view Text) {
  for (const std::string_view word : kTotalsWords) {
    if (Text.size() < word.size() || !IsWord(Text.substr(0, word.size()), word)) continue;
    const std::string_view rest = Text.substr(word.size());
    const std::string_view after = TrimCellBlanks(rest);
    if (after.empty() || after.front() == ':' || (IsCellBlank(rest.front()) && IsCount(after))) return true;
  }
  return false;
}

// Whether the character is a ditto mark: a quote, or one of code page 874's typographic quotes “ ”,
// which a word processor's autocorrection types.
bool IsDittoChar(char c) { return c == '"' || c == '\x93' || c == '\x94'; }

// Whether the cell, the blanks around it aside, is a ditto mark alone.  Most cells begin with their
// text, which no ditto mark alone does: their first byte decides.
bool IsDittoMark(std::string_view Cell) {
  if (Cell.empty() || (!IsCellBlank(Cell.front()) && !IsDittoChar(Cell.front()))) return false;
  const std::string_view text = TrimCellBlanks(Cell);
  return text.size() == 1 && IsDittoChar(text.front());
}

// Whether the cell of column Col, unwrapped, begins as an amount does: a digit (Thai digits too), a
// sign or a baht sign.
bool BeginsAsAnAmount(std::string_view Cell, Integer Col) {
  std::string room;
  const std::string_view text = UnwrappedCell(Cell, Col, room);
  if (text.empty()) return false;
  const char first = text.front();
  return IsDecimalDigit(first) || IsThaiDigit(first) || first == '+' || first == '-' ||
         text.starts_with("฿"_cp874);
}

// The column of the row's cell that holds a quote read as an ordinary character: a cell that
// begins with a quote and holds an odd number of them; -1 when none does.
Integer QuoteColumn(const TRowText& Row) {
  for (Integer col = 0; col < kImportColumns; ++col) {
    const std::string_view cell = TrimCellBlanks(Row[col]);
    if (cell.starts_with('"') && HoldsOddQuotes(cell)) return col;
  }
  return -1;
}

}  // namespace

TJoinedQuotes JoinedQuotes(const std::vector<TQuotedFieldLines>& Fields, Integer UnclosedLine) {
  TJoinedQuotes joined;
  if (UnclosedLine != 0) {
    joined.Joining.push_back({UnclosedLine, UnclosedLine, false});
    joined.PlainLines.push_back(UnclosedLine);
  }
  for (const TQuotedFieldLines& field : Fields) {
    const std::vector<Integer>& lines = field.LineFields;
    if (!field.Closed || lines.size() < 2) continue;
    // Its first line a row though the field opened among the row's cells: the field took the row's
    // later cells (a name's stray opening quote, closed by a note under the table).
    const bool tookTheRow = IsRowWide(lines.front()) && field.Col < kImportColumns - 1;
    const bool firstAndLast = IsRowWide(lines.front()) && IsRowWide(lines.back());
    if (!tookTheRow && !firstAndLast && !field.TextAfterClose && std::none_of(lines.begin() + 1, lines.end() - 1, IsRowWide))
      continue;
    const Integer last = field.Line + Integer(lines.size()) - 1;
    joined.Joining.push_back({field.Line, last});
    joined.PlainLines.push_back(field.Line);
    if (IsRowWide(lines.back())) joined.PlainLines.push_back(last);
  }
  return joined;
}

std::vector<TJoinedRows> RowsOfJoiningQuotes(const TImportRows& Rows) {
  std::vector<TJoinedRows> joined;
  // The row whose lines hold the line: the last row that begins on it or before it.
  const auto rowOf = [&](Integer Line) {
    Integer low = 0, high = Rows.RowCount();   // rows [0, low) begin on Line or before
    while (low < high) {
      const Integer mid = low + (high - low) / 2;
      const Integer first = Rows.FirstLine(mid);
      if (first != 0 && first <= Line) low = mid + 1;
      else high = mid;
    }
    return std::max<Integer>(low - 1, 0);
  };
  for (const TJoiningQuote& quote : Rows.JoiningQuotes()) {
    const Integer first = rowOf(quote.Line);
    joined.push_back({first, rowOf(quote.LastLine), first, quote});
  }
  return joined;
}

std::string JoinedRowFault(const TRowText& Row, const TJoinedRows& Joined) {
  if (std::string ditto = DittoMarkFault(Row); !ditto.empty()) return ditto;
  if (Row.Row() != Joined.QuoteRow)
    return JoinedRowText(Row.Row(), Joined.QuoteRow, Joined.Quote.Line, Joined.Quote.LastLine);
  const Integer col = QuoteColumn(Row);
  const std::string_view cell = col < 0 ? "" : Row[col];
  if (!Joined.Quote.Closed) return UnclosedQuoteText(Row.Row(), col, Joined.Quote.Line, cell);
  return JoiningQuoteText(Row.Row(), col, Joined.Quote.Line, Joined.Quote.LastLine, cell);
}

bool FillsNamedNotes(const TRowText& Row, const TImportConventions& File) {
  const Integer width = File.WidthAllowed();
  return Row.Fields() == width + 1 && FieldHoldsText(Row, width) &&
         !TrimCellBlanks(Row.Rows().Cell(width, 0)).empty();
}

std::string NotesRowWidthText(const TRowText& Row, const TImportConventions& File) {
  return FillsNamedNotes(Row, File) ? WiderThanMostRowsText(Row.Row(), Row.Fields(), File.WidthAllowed()) : "";
}

std::string WideRowFault(const TRowText& Row, TImportConventions& File) {
  const Integer fields = Row.Fields(), width = File.WidthAllowed();
  if (FillsNamedNotes(Row, File)) {
    if (std::string split = SplitAmountFault(Row); !split.empty()) return split;   // judged first, as in any row
    return BeginsAsAnAmount(Row.Rows().Cell(width, Row.Row()), width) ? NotesRowWidthText(Row, File) : std::string();
  }
  if (fields > width) {
    if (HoldsTextFrom(Row, width)) return WiderThanTheFileText(Row.Row(), fields, width);
    // Wider only by empty fields: a cell moved past c25 shows where most rows leave the column
    // empty, or, in a column the rows fill (notes), where it begins as an amount does ("000" of an
    // unquoted "฿1,000" in c25).
    for (Integer col = kImportColumns; col < width; ++col)
      if (FieldHoldsText(Row, col) &&
          (File.MostRowsLeaveEmpty(col) || BeginsAsAnAmount(Row.Rows().Cell(col, Row.Row()), col)))
        return WiderThanTheFileText(Row.Row(), fields, width);
  }
  if (HoldsTextFrom(Row, std::max(File.TitleFields, kImportColumns))) return WideRowText(Row.Row(), fields, File.TitleFields);
  return {};
}

std::string WiderByEmptyFieldsText(const TRowText& Row, const TImportConventions& File) {
  const Integer fields = Row.Fields(), width = File.WidthAllowed();
  if (fields <= width || HoldsTextFrom(Row, width)) return {};
  return WiderThanTheFileText(Row.Row(), fields, width);
}

std::string SplitAmountFault(const TRowText& Row) {
  std::string room, digits;
  // The amount's figure as its grammar reads it; the view lasts until the next amount is read.
  const auto figure = [&](Integer col) {
    return SplitFigure(AsciiDigits(UnwrappedCell(Row[col], col, room), digits), col == kSalaryCol);
  };
  const std::string_view salary = figure(kSalaryCol);
  if (!IsDigits(salary) || salary.size() > 3) return {};
  const std::string salaryDigits(salary);
  if (!IsThousandsGroup(figure(kSecondAmountCol))) return {};
  return SplitAmountText(Row.Row(), TrimCellBlanks(Row[kSalaryCol]), TrimCellBlanks(Row[kSecondAmountCol]),
                         salaryDigits);
}

std::string NarrowRowFault(const TRowText& Row, const TImportConventions& File) {
  const Integer fields = Row.Fields();
  if (fields >= kImportColumns) return {};
  if (fields == kImportColumns - 1 && (File.UsualFields == fields || Row.Row() != File.LastRow)) return {};
  return NarrowRowText(Row.Row(), fields, kImportColumns);
}

std::string DittoMarkFault(const TRowText& Row) {
  for (Integer col = 0; col < kImportColumns; ++col)
    if (IsDittoMark(Row[col])) return CellFaultText(Row.Row(), col, DittoMarkCellText(), Row[col]);
  return {};
}

std::string QuoteFault(const TRowText& Row) {
  Integer stray = -1;
  for (Integer col = 0; col < kImportColumns; ++col) {
    const std::string_view cell = Row[col];
    if (IsDittoMark(cell)) return CellFaultText(Row.Row(), col, DittoMarkCellText(), cell);
    if (stray < 0 && HoldsOddQuotes(cell) && !Row.Rows().QuotedQuotes(col, Row.Row())) stray = col;
  }
  return stray < 0 ? std::string() : CellFaultText(Row.Row(), stray, StrayQuoteText(), Row[stray]);
}

bool HoldsName(std::string_view C1, std::string_view C5) {
  std::string room;
  return !UnwrappedCell(C1, 1, room).empty() || !UnwrappedCell(C5, 5, room).empty();
}

bool HoldsName(const TRowText& Row) { return HoldsName(Row[1], Row[5]); }

std::string NoEmployeeMarksFault(const TRowText& Row, TImportConventions& File) {
  std::string room;
  const auto holds = [&](Integer Col) { return !UnwrappedCell(Row[Col], Col, room).empty(); };
  if (std::any_of(std::begin(kEmployeeMarkCols), std::end(kEmployeeMarkCols), holds) || !File.MostRowsHoldMarks())
    return {};
  return NoEmployeeMarksText(Row.Row(), TrimCellBlanks(Row[0]));
}

Integer TotalsLabelColumn(std::string_view C0, std::string_view C1) {
  std::string room, digits;
  for (const Integer col : {0, 1}) {
    const std::string_view text = AsciiDigits(UnwrappedCell(col == 0 ? C0 : C1, col, room), digits);
    if (IsTotalsLabel(text) || (col == 1 && IsCount(text))) return col;
  }
  return -1;
}

std::string TotalsRowFault(const TRowText& Row) {
  const Integer col = TotalsLabelColumn(Row[0], Row[1]);
  if (col < 0) return {};
  std::string room;
  return TotalsRowText(Row.Row(), UnwrappedCell(Row[col], col, room));
}
