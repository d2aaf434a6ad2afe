#include "app/records/employee_import.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "app/records/employee_keys.h"
#include "app/records/employee_record.h"
#include "app/records/import_texts.h"
#include "app/records/payroll_record_files.h"
#include "app/records/record_fields.h"
#include "grid/foundation/text/cell_text_kinds.h"
#include "grid/foundation/text/grid_text_routines.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/extended80/extended80.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/window_classes/edit/edit_units.h"
#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"
#include "suite/runtime/program_end.h"
#include "suite/texts/buddhist_date.h"
#include "suite/texts/number_text.h"
#include "suite/texts/text_routines.h"
#include "suite/wrapper/data_file.h"
#include "suite/wrapper/fatal_error.h"
#include "suite/wrapper/reindex_offer.h"

namespace {

using namespace employee_record;

constexpr Integer kEmployeeKeyCount = 5;
constexpr Integer kFirstDateCol = 19;
constexpr Integer kDateCols[] = {19, 20, 21, 22};
constexpr Integer kBirthDateCol = 19;

bool HasDigit(std::string_view text) { return std::any_of(text.begin(), text.end(), IsDecimalDigit); }

// Code page 874's Thai digits ๐ .. ๙.
constexpr unsigned char kThaiZero = 0xF0, kThaiNine = 0xF9;
bool IsThaiDigit(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= kThaiZero && b <= kThaiNine;
}

// The text with its Thai digits written as ASCII digits (a view into Text when it has none, else
// into Room).
std::string_view AsciiDigits(std::string_view Text, std::string& Room) {
  if (std::none_of(Text.begin(), Text.end(), IsThaiDigit)) return Text;
  Room.assign(Text);
  for (char& c : Room)
    if (IsThaiDigit(c)) c = static_cast<char>('0' + (static_cast<unsigned char>(c) - kThaiZero));
  return Room;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A letter a number cannot begin with: Latin, or a Thai character other than a digit (0xA1 ..
// 0xEE: consonants, vowels, marks, "฿").
bool IsLetter(char c) {
  const auto b = static_cast<unsigned char>(c);
  return IsAsciiLetter(c) || (b >= 0xA1 && b <= 0xEE);
}

// What a text column holds as a blank: a line break's CR or LF, a tab.
bool IsBreakOrTab(char c) { return c == '\r' || c == '\n' || c == '\t'; }

// The blanks folded in the names and the position: a blank, a line break, a tab, a no-break space.
bool IsNameBlank(char c) { return c == ' ' || IsBreakOrTab(c) || static_cast<unsigned char>(c) == 0xA0; }

// The bytes a code is trimmed of: blanks and control characters, as Trim cuts them, and the
// no-break space 0xA0 that a pasted web page leaves.
bool IsCodeBlank(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b <= 0x20 || b == 0xA0;
}

std::string_view TrimCodeBlanks(std::string_view Text) {
  while (!Text.empty() && IsCodeBlank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && IsCodeBlank(Text.back())) Text.remove_suffix(1);
  return Text;
}

std::string_view TrimBlanks(std::string_view Text) {
  while (!Text.empty() && static_cast<unsigned char>(Text.front()) <= 0x20) Text.remove_prefix(1);
  while (!Text.empty() && static_cast<unsigned char>(Text.back()) <= 0x20) Text.remove_suffix(1);
  return Text;
}

// A cell of a code or text column as a spreadsheet means it: a whole cell ="..." (an exporter's
// way of keeping "0012" text) is its inner text, doubled quotes made one; a leading apostrophe
// (a spreadsheet's mark for text) is dropped.  A view into Cell, or into Room.
std::string_view SpreadsheetText(std::string_view Cell, std::string& Room) {
  if (Cell.size() >= 3 && Cell.starts_with("=\"") && Cell.back() == '"') {
    const std::string_view inner = Cell.substr(2, Cell.size() - 3);
    if (inner.find('"') == std::string_view::npos) return inner;
    Room = UndoubleChar('"', inner);
    return Room;
  }
  if (!Cell.empty() && Cell.front() == '\'') Cell.remove_prefix(1);
  return Cell;
}

// The cell as a spreadsheet means it (SpreadsheetText), without the blanks around it and around
// its inner text.  A view into Cell, or into Room.
std::string_view TrimmedSpreadsheetText(std::string_view Cell, std::string& Room) {
  return TrimCodeBlanks(SpreadsheetText(TrimCodeBlanks(Cell), Room));
}

// A row's employee code: c0 read as a code column is, without the blanks around it (a line of one
// blank, tab, NUL byte or no-break space is no code; " E001" and ="E001" are E001), for the
// search and the record alike.
std::string EmployeeCodeOf(std::string_view Cell) {
  std::string room;
  return std::string(TrimmedSpreadsheetText(Cell, room));
}

// Whether a Thai vowel or tone mark stands right after a Latin letter: a Western code page's
// accented letter read as code page 874 ("José": its 0xE9 is a tone mark here).
bool HasMarkAfterLatinLetter(std::string_view Text) {
  for (std::size_t i = 1; i < Text.size(); ++i)
    if (static_cast<unsigned char>(Text[i]) >= 0x80 && IsAsciiLetter(Text[i - 1]) &&
        edit::IsThaiMark(static_cast<unsigned char>(Text[i])))
      return true;
  return false;
}

// Whether a name needs its blanks folded: a blank at either end, a line break, tab or no-break
// space, or two blanks in a row.
bool NeedsFolding(std::string_view Text) {
  if (Text.empty()) return false;
  if (IsNameBlank(Text.front()) || IsNameBlank(Text.back())) return true;
  for (std::size_t i = 1; i < Text.size(); ++i)
    if (IsNameBlank(Text[i]) && (Text[i] != ' ' || Text[i - 1] == ' ')) return true;
  return false;
}

// Whether the text is the word, Latin letters compared without case.
bool IsWord(std::string_view Text, std::string_view Word) {
  return Text.size() == Word.size() && std::equal(Text.begin(), Text.end(), Word.begin(), [](char a, char b) {
           return (IsAsciiLetter(a) ? char(a & ~0x20) : a) == b;
         });
}

// Whether every comma of the text stands between groups of digits the way thousands are
// written: in a run of digits and commas that does not follow a decimal point, the first group
// has one to three digits and every later group exactly three ("1,234,567.50"; not "45000,50",
// "1,5", "1.000,50" or ",5").
bool CommasPartThousands(std::string_view Text) {
  const auto inRun = [](char c) { return IsDecimalDigit(c) || c == ','; };
  for (std::size_t i = 0; i < Text.size();) {
    if (!inRun(Text[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < Text.size() && inRun(Text[i])) ++i;
    const std::string_view run = Text.substr(start, i - start);
    if (run.find(',') == std::string_view::npos) continue;
    if (start > 0 && Text[start - 1] == '.') return false;
    std::size_t groupStart = 0;
    for (std::size_t k = 0; k <= run.size(); ++k) {
      if (k < run.size() && run[k] != ',') continue;
      const std::size_t length = k - groupStart;
      if (groupStart == 0 ? length < 1 || length > 3 : length != 3) return false;
      groupStart = k + 1;
    }
  }
  return true;
}

// A spreadsheet's error value: "#" ... "!" or "?" ("#DIV/0!", "#NAME?"), or "#N/A".
bool IsErrorValue(std::string_view Text) {
  return Text.size() >= 2 && Text.front() == '#' && (Text.back() == '!' || Text.back() == '?' || Text == "#N/A");
}

// Code page 874's en and em dashes, which a spreadsheet's number format or a word processor may
// put where a minus belongs.
bool IsOtherDash(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b == 0x96 || b == 0x97;
}

constexpr std::string_view kBahtSign = "฿"_cp874;
constexpr std::string_view kBahtWord = "บาท"_cp874;

// The text without the baht sign, the word "บาท" and blanks: what stands beside them.
std::string WithoutCurrency(std::string_view Text) {
  std::string rest;
  for (std::size_t i = 0; i < Text.size();) {
    if (Text.substr(i).starts_with(kBahtSign)) {
      i += kBahtSign.size();
    } else if (Text.substr(i).starts_with(kBahtWord)) {
      i += kBahtWord.size();
    } else {
      if (!IsCodeBlank(Text[i])) rest += Text[i];
      ++i;
    }
  }
  return rest;
}

// A date as the file writes it: two numbers of one or two digits and a year of two or four, each
// parted by "/".
struct TDateParts {
  Integer First = 0, Second = 0, Year = 0;
  bool FourDigitYear = false;
};

// The number of a part of a date of 1 .. MaxDigits digits; nothing for any other text.
std::optional<Integer> DatePart(std::string_view Part, std::size_t MaxDigits) {
  if (Part.empty() || Part.size() > MaxDigits || !std::all_of(Part.begin(), Part.end(), IsDecimalDigit))
    return std::nullopt;
  Integer value = 0;
  for (const char c : Part) value = value * 10 + (c - '0');
  return value;
}

// d/m/yy or d/m/yyyy (digits already ASCII, blanks trimmed); nothing for any other text.
std::optional<TDateParts> ReadDateParts(std::string_view Text) {
  const std::size_t first = Text.find('/');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = Text.find('/', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto a = DatePart(Text.substr(0, first), 2);
  const auto b = DatePart(Text.substr(first + 1, second - first - 1), 2);
  const std::string_view yearText = Text.substr(second + 1);
  if (yearText.size() != 2 && yearText.size() != 4) return std::nullopt;
  const auto year = DatePart(yearText, 4);
  if (!a || !b || !year) return std::nullopt;
  return TDateParts{*a, *b, *year, yearText.size() == 4};
}

// A four-digit year from 1000 on: below 2400 Gregorian.
constexpr Integer kFirstBuddhistYear = 2400;
bool IsGregorianYear(const TDateParts& Date) { return Date.FourDigitYear && Date.Year >= 1000 && Date.Year < kFirstBuddhistYear; }
bool IsBuddhistYear(const TDateParts& Date) { return Date.FourDigitYear && Date.Year >= kFirstBuddhistYear; }

// A date that can only be month first: a second number above 12 (and a day's), a first that is a
// month, and a four-digit Gregorian year, as a system set to write the month first exports it.
bool ShowsMonthFirst(const TDateParts& Date) {
  return IsGregorianYear(Date) && Date.First >= 1 && Date.First <= 12 && Date.Second > 12 && Date.Second <= 31;
}

// Whether the two numbers could each be the month, and differ: day first and month first give two
// dates.
bool CannotTellDayFromMonth(const TDateParts& Date) {
  return Date.First <= 12 && Date.Second <= 12 && Date.First != Date.Second;
}

// A date of the file: day, month and Buddhist-era year.
struct TFileDate {
  Integer Day = 0, Month = 0, Year = 0;
};

std::string TwoDigits(Integer n) { return {char('0' + n / 10 % 10), char('0' + n % 10)}; }

// The form of c19, "dd/mm/yyyy".
std::string FullYearDate(const TFileDate& Date) {
  return TwoDigits(Date.Day) + "/" + TwoDigits(Date.Month) + "/" + std::to_string(Date.Year);
}

// The form of c20 .. c22, "yymmdd".
std::string PackedDate(const TFileDate& Date) {
  return TwoDigits(Date.Year % 100) + TwoDigits(Date.Month) + TwoDigits(Date.Day);
}

bool IsAfterToday(const TFileDate& Date) {
  const TTodayParts today = TodayParts();
  const auto key = [](Integer y, Integer m, Integer d) { return (y * 100 + m) * 100 + d; };
  return key(Date.Year - 543, Date.Month, Date.Day) > key(today.Year, today.Month, today.Day);
}

// The cells of one data row, read once each; a cell's view lasts until the next is read.  The
// first cell that cannot be read is kept as the row's fault.
class TRowCells {
 public:
  TRowCells(const TImportRows& rows, Integer row, const TImportDates& dates) : rows_(rows), row_(row), dates_(dates) {}
  const std::string& Fault() const { return fault_; }

  // The cell; one holding a NUL byte (a copy cut off and padded with them) is the row's fault.
  std::string_view operator[](Integer col) {
    const std::string_view cell = rows_.Cell(col, row_);
    if (cell.find('\0') != std::string_view::npos && fault_.empty()) fault_ = NulByteText(row_, col);
    return cell;
  }

  // The cell with its Thai digits written as ASCII digits (a view into the cell when it has none).
  std::string_view Digits(Integer col) { return AsciiDigits((*this)[col], digits_); }

  // The integer of c6 .. c14: an empty cell is 0; one with no digit or beginning with a letter is
  // no number (the fault kept).
  Integer Number(Integer col) {
    const std::string_view text = Digits(col);
    const Integer value = ParseIntegerText(text);
    const std::string_view trimmed = TrimCodeBlanks(text);
    if (!trimmed.empty() && (!HasDigit(trimmed) || IsLetter(trimmed.front()))) Failed(col, NotANumberText());
    return value;
  }
  Byte LowByte(Integer col) { return static_cast<Byte>(Number(col) & 0xFF); }

  // c23's yes (1) or no (0), in the words a spreadsheet or a person writes them.
  Byte YesOrNo(Integer col) {
    static constexpr std::string_view kYes[] = {"Y", "YES", "TRUE", "1", "ใช่"_cp874, "จริง"_cp874};
    static constexpr std::string_view kNo[] = {"", "N", "NO", "FALSE", "0", "ไม่"_cp874, "ไม่ใช่"_cp874, "เท็จ"_cp874};
    const std::string_view word = TrimCodeBlanks((*this)[col]);
    const auto is = [word](std::string_view w) { return IsWord(word, w); };
    if (std::any_of(std::begin(kYes), std::end(kYes), is)) return 1;
    if (std::none_of(std::begin(kNo), std::end(kNo), is)) Failed(col, NotYesOrNoText());
    return 0;
  }

  // The cell's amount by the grid's number rules; 0 and the fault kept when it is none.  The grid
  // reads a number up to the first character that cannot belong to it and drops the rest: right
  // for text after the amount ("45,000.00 THB"), but an amount whose digits go on after that
  // character ("45 000", "4a5") would be read by its first digits, so such a cell is no amount.
  // Before that: brackets around the number wherever a baht sign or unit stands make it negative
  // ("฿ (1,500.00)", "(1,500.00) บาท"), ".-" after the digits is whole baht, and the accounting
  // zero "฿ -" is 0.
  double Amount(Integer col) {
    const std::string_view text = TrimCodeBlanks(Digits(col));
    if (IsErrorValue(text)) return Failed(col, ErrorValueText());
    const std::size_t firstDigit = std::find_if(text.begin(), text.end(), IsDecimalDigit) - text.begin();
    if (std::any_of(text.begin(), text.begin() + std::ptrdiff_t(firstDigit), IsOtherDash))
      return Failed(col, OtherDashText());
    if (!CommasPartThousands(text)) return Failed(col, CommaNotThousandsText());
    if (firstDigit == text.size()) {
      if (!text.empty() && WithoutCurrency(text) == "-") return 0;
      return Read(col, text);
    }
    const std::size_t lastDigit = text.size() - 1 - (std::find_if(text.rbegin(), text.rend(), IsDecimalDigit) - text.rbegin());
    const std::size_t open = text.substr(0, firstDigit).find('(');
    const std::size_t close = text.find(')', lastDigit);
    std::string_view number = text;
    if (open != std::string_view::npos && close != std::string_view::npos) {
      amount_.assign("-");
      amount_.append(text.substr(0, open)).append(text.substr(open + 1, close - open - 1)).append(text.substr(close + 1));
      number = amount_;
    }
    if (number.ends_with(".-") && number.size() > 2 && IsDecimalDigit(number[number.size() - 3])) number.remove_suffix(2);
    return Read(col, number);
  }

  // The date of a non-empty cell of c19 .. c22; nothing for an empty one, or when it is no date or
  // cannot be told (the fault kept).  Packed: the field holds "yymmdd", whose years are 2500 .. 2599.
  std::optional<TFileDate> Date(Integer col, bool Packed) {
    const std::string_view text = TrimBlanks(Digits(col));
    if (text.empty()) return std::nullopt;
    const std::optional<TDateParts> parts = ReadDateParts(text);
    if (!parts) return DateFailed(col, NotADateText());
    TFileDate date{parts->First, parts->Second, parts->Year};
    if (const TImportDates::TMonthFirst& monthFirst = dates_.MonthFirst[std::size_t(col - kFirstDateCol)];
        monthFirst.Row != 0) {
      if (ShowsMonthFirst(*parts)) std::swap(date.Day, date.Month);
      else if (CannotTellDayFromMonth(*parts)) return DateFailed(col, MonthFirstText(monthFirst.Row, monthFirst.Cell));
    }
    if (!parts->FourDigitYear) {
      switch (dates_.TwoDigitEra) {
        case TImportDates::TEra::Buddhist: date.Year += 2500; break;
        case TImportDates::TEra::Gregorian: date.Year += (date.Year < 30 ? 2000 : 1900) + 543; break;
        case TImportDates::TEra::Both: return DateFailed(col, TwoDigitYearEraText());
      }
    } else if (date.Year < 1000) {
      return DateFailed(col, NotADateText());
    } else if (date.Year < kFirstBuddhistYear) {
      date.Year += 543;
    }
    if (date.Month < 1 || date.Month > 12 ||
        date.Day < 1 || date.Day > DaysInAMonth(static_cast<Word>(date.Year - 543), static_cast<Word>(date.Month)))
      return DateFailed(col, NotADateText());
    if (Packed && (date.Year < 2500 || date.Year > 2599)) return DateFailed(col, YearNotStorableText());
    if (col == kBirthDateCol && IsAfterToday(date)) return DateFailed(col, BirthDateAfterTodayText());
    return date;
  }

  // The code or text cell as a spreadsheet means it (SpreadsheetText), a Thai mark after a Latin
  // letter named.
  std::string_view Spelled(Integer col) { return Checked(col, SpreadsheetText((*this)[col], spelled_)); }
  // The row's code as the search took it (EmployeeCodeOf), checked as a text is.
  std::string Code() {
    const std::string code = EmployeeCodeOf((*this)[0]);
    Checked(0, code);
    return code;
  }

  // A name or the position as the field of Width holds it: blanks folded and trimmed, cut before
  // a base character.
  std::string_view Name(Integer col, Integer Width) {
    const std::string_view cell = Spelled(col);
    if (!NeedsFolding(cell)) return CutBeforeBase(cell, Width);
    text_.clear();
    bool blank = false;
    for (const char c : cell) {
      if (IsNameBlank(c)) {
        blank = true;
        continue;
      }
      if (blank && !text_.empty()) text_ += ' ';
      blank = false;
      text_ += c;
    }
    return CutBeforeBase(text_, Width);
  }

  // A text of c15 .. c18 as the field of Width holds it: line breaks and tabs one blank each, cut
  // before a base character.
  std::string_view Text(Integer col, Integer Width) {
    const std::string_view cell = Spelled(col);
    if (std::none_of(cell.begin(), cell.end(), IsBreakOrTab)) return CutBeforeBase(cell, Width);
    text_.clear();
    for (std::size_t i = 0; i < cell.size(); ++i) {
      const char c = cell[i];
      if (c == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') continue;   // CR LF: one blank, at the LF
      text_ += IsBreakOrTab(c) ? ' ' : c;
    }
    return CutBeforeBase(text_, Width);
  }

 private:
  double Failed(Integer col, std::string_view Reason) {
    if (fault_.empty()) fault_ = CellFaultText(row_, col, Reason, rows_.Cell(col, row_));
    return 0;
  }
  std::string_view Checked(Integer col, std::string_view Text) {
    if (HasMarkAfterLatinLetter(Text)) Failed(col, LatinLetterMarkText());
    return Text;
  }
  std::optional<TFileDate> DateFailed(Integer col, std::string_view Reason) {
    Failed(col, Reason);
    return std::nullopt;
  }
  double Read(Integer col, std::string_view Text) {
    if (HasDigit(TextAfterNumber(Text))) return Failed(col, NotAnAmountText());
    try {
      return TProStringGrid::ReadFloat(std::string(Text));
    } catch (const Exception&) {
      return Failed(col, NotAnAmountText());
    }
  }

  const TImportRows& rows_;
  Integer row_;
  const TImportDates& dates_;
  std::string fault_;
  std::string digits_;    // Digits' room, reused
  std::string text_;      // Name's and Text's room, reused
  std::string spelled_;   // Spelled's room, reused
  std::string amount_;    // Amount's room, reused
};

void SetText(Byte* record, TextField field, std::string_view text) {
  SetFieldText(record, field.offset, field.width, text);
}

// c9, c10, c12: 251..254 become 1.   c11: 252..254 become 3.   c13, c14: 252..255 become 0.
Byte SmallChoice(Byte v) { return v >= 251 && v <= 254 ? 1 : v; }
Byte ThreeChoice(Byte v) { return v >= 252 && v <= 254 ? 3 : v; }
Byte ZeroChoice(Byte v) { return v >= 252 ? 0 : v; }

// Two digits: "01" .. "60".
std::string DepartmentText(Byte v) {
  if (v < 1 || v > 60) v = 1;
  return TwoDigits(v);
}

void SetAmount(Byte* record, Integer offset, double value) { SetFieldFloat(record, offset, DoubleToExtended80(value)); }

// Whether any cell of the row but c0 holds more than blanks.
bool HoldsData(const TImportRows& Rows, Integer Row) {
  for (Integer col = 1; col < kImportColumns; ++col)
    if (!TrimBlanks(Rows.Cell(col, Row)).empty()) return true;
  return false;
}

// Whether the row names someone: c1 or c5 holds more than blanks (as its text is read).
bool HoldsName(const TImportRows& Rows, Integer Row) {
  std::string room;
  for (const Integer col : {1, 5})
    if (!TrimmedSpreadsheetText(Rows.Cell(col, Row), room).empty()) return true;
  return false;
}

// Whether the row's line held more fields than the title row's.  An exporter's trailing
// delimiters (empty fields after the titles' and c25, in a row as wide as most of the file's
// rows) do not count; the same empty fields in a row wider than its neighbours are a cell moved by
// an unquoted comma.
bool IsWideRow(const TImportRows& Rows, Integer Row, const TImportRun& Run) {
  const Integer fields = Rows.FieldCount(Row);
  if (fields <= Run.TitleFields) return false;
  if (fields != Run.UsualFields) return true;
  for (Integer col = std::max(Run.TitleFields, kImportColumns); col < fields; ++col)
    if (!TrimBlanks(Rows.Cell(col, Row)).empty()) return true;
  return false;
}

// How many fields more than half of the data rows' lines held; the title row's when no count is
// held by so many.
Integer UsualFieldCount(const TImportRows& Rows) {
  std::unordered_map<Integer, Integer> rows;
  for (Integer row = 1; row < Rows.RowCount(); ++row)
    if (const Integer count = ++rows[Rows.FieldCount(row)]; 2 * count > Rows.RowCount() - 1) return Rows.FieldCount(row);
  return Rows.FieldCount(0);
}

}  // namespace

TImportDates ReadImportDates(const TImportRows& Rows) {
  TImportDates dates;
  bool gregorian = false, buddhist = false;
  std::string room;
  for (Integer row = 1; row < Rows.RowCount(); ++row)
    for (const Integer col : kDateCols) {
      const std::optional<TDateParts> parts = ReadDateParts(TrimBlanks(AsciiDigits(Rows.Cell(col, row), room)));
      if (!parts) continue;
      gregorian = gregorian || IsGregorianYear(*parts);
      buddhist = buddhist || IsBuddhistYear(*parts);
      TImportDates::TMonthFirst& monthFirst = dates.MonthFirst[std::size_t(col - kFirstDateCol)];
      if (monthFirst.Row == 0 && ShowsMonthFirst(*parts)) monthFirst = {row, std::string(TrimBlanks(Rows.Cell(col, row)))};
    }
  dates.TwoDigitEra = gregorian && buddhist ? TImportDates::TEra::Both
                      : gregorian           ? TImportDates::TEra::Gregorian
                                            : TImportDates::TEra::Buddhist;
  return dates;
}

TImportRun::TImportRun(const TImportRows& Rows)
    : Dates(ReadImportDates(Rows)), TitleFields(Rows.FieldCount(0)), UsualFields(UsualFieldCount(Rows)) {}

const std::array<TImportTitle, 3>& ImportTitles() {
  static constexpr std::array<TImportTitle, 3> kTitles{
      {{0, "รหัสพนักงาน"_cp874}, {5, "ชื่อภาษาอังกฤษ"_cp874}, {8, "ตำแหน่ง"_cp874}}};
  return kTitles;
}

bool IsPieceOfTitle(std::string_view Cell, std::string_view Title) {
  Cell = TrimBlanks(Cell);
  return !Cell.empty() && Title.find(Cell) != std::string_view::npos;
}

bool IsTitleRow(const TImportRows& Rows, Integer Row) {
  return std::all_of(ImportTitles().begin(), ImportTitles().end(),
                     [&](const TImportTitle& t) { return IsPieceOfTitle(Rows.Cell(t.Col, Row), t.Title); });
}

std::string CutText(std::string_view Text, Integer N) {
  return std::string(Text.substr(0, static_cast<std::size_t>(std::max(N, 0))));
}

std::string_view CutBeforeBase(std::string_view Text, Integer N) {
  std::size_t cut = static_cast<std::size_t>(std::max(N, 0));
  if (Text.size() <= cut) return Text;
  // Back to the base character the marks after the cut belong to: a cluster is never split.
  return Text.substr(0, static_cast<std::size_t>(edit::ClusterStart(Text, static_cast<int>(cut))));
}

std::string RowToEmployee(const TImportRows& Rows, Integer Row, EmployeeRecord& Record, const TImportDates& Dates) {
  TRowCells c(Rows, Row, Dates);
  Record.fill(0);
  Byte* const r = Record.data();
  SetText(r, EmployeeCode, UpCaseAscii(c.Code()));
  const std::array<TextField, 5> names{ThaiName, Col2Text, Col3Text, Col4Text, EnglishName};
  for (Integer col = 1; col <= 5; ++col) SetText(r, names[col - 1], c.Name(col, names[col - 1].width));
  r[Col6Choice] = c.Number(6) == 2 ? 2 : 1;
  SetText(r, DepartmentCode, DepartmentText(c.LowByte(7)));
  SetText(r, Position, c.Name(8, Position.width));
  r[Col9Byte] = SmallChoice(c.LowByte(9));
  r[Col10Byte] = SmallChoice(c.LowByte(10));
  r[Col11Byte] = ThreeChoice(c.LowByte(11));
  r[Col12Byte] = SmallChoice(c.LowByte(12));
  r[Col13Byte] = ZeroChoice(c.LowByte(13));
  r[Col14Byte] = ZeroChoice(c.LowByte(14));
  const std::array<TextField, 4> texts{Col15Text, Col16Text, Col17Text, Col18Text};
  for (Integer col = 15; col <= 18; ++col) SetText(r, texts[col - 15], c.Text(col, texts[col - 15].width));
  const std::array<TextField, 4> dates{Col19Date, Col20Date, Col21Date, Col22Date};
  for (const Integer col : kDateCols) {
    const bool packed = col != kBirthDateCol;
    const std::optional<TFileDate> date = c.Date(col, packed);
    if (date) SetText(r, dates[col - kFirstDateCol], packed ? PackedDate(*date) : FullYearDate(*date));
    // The run's date only for a row without a date of its own (the clock is read only then).
    else if (col == 20 && TrimBlanks(c[20]).empty())
      SetText(r, Col20Date, PackDateText(BuddhistToday()).value_or(std::string()));
  }
  r[Col23Flag] = c.YesOrNo(23);
  SetAmount(r, Col24Amount, c.Amount(24));
  SetAmount(r, Col25Amount, c.Amount(25));
  return c.Fault();
}

namespace {

// The file-block lock over one row's search and add: taken first, released by the add, or here
// for a row that is not added (its code found, the program to end, a cell it cannot read).
class TRowLock {
 public:
  TRowLock() { LockDataFile(EmployeeFile); }
  ~TRowLock() {
    if (IsamFileBlockLocked(EmployeeFile)) UnlockDataFile(EmployeeFile);
  }
  TRowLock(const TRowLock&) = delete;
  TRowLock& operator=(const TRowLock&) = delete;
};

// A search or add that met a damaged file (10010: a damaged key page, a change another station left
// unfinished) ends the import there, with the report that names the mend (the reindex offered at the
// next start, or isam reindex), rather than going on over it: a row is never added past a page no
// sound file holds, nor left out in silence beside it.
bool MetDamage() {
  if (IsamLastOK || IsamErrorCode != isam_error::RebuildNeeded) return false;
  const std::string detail = IsamErrorDetail;
  IsamFatalErrorText(isam_error::RebuildNeeded,
                     (detail.empty() ? "" : "PRFILE01: " + detail + "\n") + ReindexCommandText("PRFILE01", true));
  return true;
}

bool OnFile(std::string_view Code) {
  Integer ref = 0;
  FindDataKey(EmployeeFile, 1, ref, Code);
  return DataFileCallOK;
}

}  // namespace

namespace {

void LeaveOut(TImportReport& Report, Integer Row, std::string Line) {
  Report.LeftOut.push_back(std::move(Line));
  Report.LeftOutRows.push_back(Row);
}

// The line naming why the row is left out before its code is searched, or "" when it is not.
std::string RowShapeFault(const TImportRows& Rows, Integer Row, const TImportRun& Run, const std::string& Code) {
  if (IsTitleRow(Rows, Row)) return TitleRowText(Row);
  if (IsWideRow(Rows, Row, Run)) return WideRowText(Row, Rows.FieldCount(Row), Run.TitleFields);
  if (const Integer fields = Rows.FieldCount(Row); fields < kImportColumns)
    return NarrowRowText(Row, fields, kImportColumns);
  if (Integer(Code.size()) > EmployeeCode.width) return LongCodeText(Row, Code, EmployeeCode.width);
  if (!HoldsName(Rows, Row)) return NoNameText(Row, Code);
  return {};
}

}  // namespace

void ImportRow(const TImportRows& Rows, Integer Row, TImportRun& Run) {
  TImportReport& report = Run.Report;
  const std::string code = EmployeeCodeOf(Rows.Cell(0, Row));
  if (code.empty()) {
    if (HoldsData(Rows, Row)) LeaveOut(report, Row, NoCodeText(Row));
    return;
  }
  if (std::string fault = RowShapeFault(Rows, Row, Run, code); !fault.empty())
    return LeaveOut(report, Row, std::move(fault));
  const std::string stored = UpCaseAscii(code);
  if (const auto added = Run.AddedCodes.find(stored); added != Run.AddedCodes.end())
    return LeaveOut(report, Row, RepeatedCodeText(Row, stored, added->second));
  {
    // The search and the add under one file-block lock: the station's view of the file is brought
    // up to date once for both, and no other station can add the code in between.
    const TRowLock lock;
    if (ProgramEndRequested()) return;
    const bool found = OnFile(code);
    if (ProgramEndRequested() || (!found && MetDamage())) return;
    if (found) {
      ++report.OnFile;
      return;
    }
    EmployeeRecord record;
    if (std::string fault = RowToEmployee(Rows, Row, record, Run.Dates); !fault.empty())
      return LeaveOut(report, Row, std::move(fault));
    Integer ref = 0;
    AddDataRecord(EmployeeFile, BuildEmployeeKey, kEmployeeKeyCount, ref, record.data());
    if (DataFileCallOK) {
      ++report.Added;
      Run.AddedCodes.emplace(stored, Row);
      return;
    }
    if (!ProgramEndRequested() && MetDamage()) return;
  }
  const Integer error = IsamErrorCode;
  if (ProgramEndRequested()) return;
  if (OnFile(stored)) ++report.OnFile;
  else if (!ProgramEndRequested()) LeaveOut(report, Row, NotAddedText(Row, stored, error));
}

TImportReport ImportAllRows(const TImportRows& Rows, const std::function<bool()>& EndAsked) {
  TImportRun run(Rows);
  run.AddedCodes.reserve(static_cast<std::size_t>(std::max<Integer>(Rows.RowCount() - 1, 0)));
  for (Integer row = 1; row < Rows.RowCount() && !ProgramEndRequested() && !(EndAsked && EndAsked()); ++row)
    ImportRow(Rows, row, run);
  return std::move(run.Report);
}
