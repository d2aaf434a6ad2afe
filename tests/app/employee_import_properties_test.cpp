// The employee import, property-based: a random office's employees (Thai and English names, codes,
// departments, amounts, dates) are written in a random mix of the habits offices save their files
// with (docs/payroll-tool.md), loaded as the main form loads a file (TImportFile) and imported into
// a company of their own, after last month's file where the case has one; every record is then read
// back from PRFILE01.DAT.
//
// The generator knows each row's ambiguities: what it planted (a "45.000", a ditto mark, an
// identifier too long or in E notation, a split amount, a stray or joining quote, a repeat, a row
// without an employee's marks) and, by the import's rules written down apart from the import
// (import_date_model.h, SplitShape, UsualWidth), what its dates and amounts leave open.  The model
// then says of every row what MUST happen: stored with exactly its values (every byte of the
// record), named for one of its reasons at the column that reason names (a line "แถวที่ N คอลัมน์
// C: ..."), or counted on file; a row it cannot decide MAY be named, for one of its reasons, and
// is otherwise stored with exactly its values.  Every other row with text (a heading, a totals or
// summary line, a signature, a note under the table) must be named and a blank one must not; the
// report's counts are the records added, the rows on file and the texts cut.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/import/employee_import.h"
#include "app/import/import_file.h"
#include "app/record_layouts/employee_record.h"
#include "app/record_layouts/record_fields.h"
#include "grid/string_grid/pro_grid_unit.h"
#include "grid/string_grid/pro_string_grid.h"
#include "import_date_model.h"
#include "payroll_fixture.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/extended80/extended80.h"
#include "platform/core/runtime/units.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"

namespace {

using namespace employee_record;

std::string Thai(std::string_view Cp874) { return std::string(Cp874); }

// A number in [From, To), alike at every size of a case (RapidCheck's ranges grow with the size:
// early cases would pick the first values only); shrinks towards From.
int Pick(int From, int To) { return *rc::gen::resize(rc::kNominalSize, rc::gen::inRange(From, To)); }
// True once in N (shrinks towards false).
bool OnceIn(int N) { return Pick(0, N) == N - 1; }
template <class T>
const T& OneOf(const std::vector<T>& Items) {
  return Items[std::size_t(Pick(0, int(Items.size())))];
}

// ---- Dates ----

int DayNumber(ModelDate D) {
  const int y = D.month <= 2 ? D.year - 1 : D.year, era = y / 400, yoe = y - era * 400;
  const int doy = (153 * (D.month + (D.month > 2 ? -3 : 9)) + 2) / 5 + D.day - 1;
  return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}
ModelDate FromDayNumber(int N) {
  const int era = N / 146097, doe = N - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
  const int month = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, doy - (153 * mp + 2) / 5 + 1};
}
ModelDate Between(ModelDate From, ModelDate To) { return FromDayNumber(Pick(DayNumber(From), DayNumber(To) + 1)); }
// The day Years whole years after D are complete: 29 February's are on 1 March in other years.
ModelDate YearsOn(ModelDate D, int Years) {
  const ModelDate on = AddYears(D, Years);
  return on.day > DaysIn(on.year, on.month) ? ModelDate{on.year, 3, 1} : on;
}

// The last day a year ahead of D.
ModelDate Ahead(ModelDate D) { return AddDays(YearsOn(D, 1), -1); }

// The runs' dates: the payroll fixture's, one where 1930 is a working life, a 29 February, and a
// first of January.
const std::vector<ModelDate> kRunDates{{2026, 12, 10}, {2005, 6, 15}, {2028, 2, 29}, {2013, 1, 1}};
// The stored dates' years (Buddhist 2500-2599).
constexpr ModelDate kFirstStorable{1957, 1, 1}, kLastStorable{2056, 12, 31};

// ---- One employee as the file means it ----

struct Employee {
  std::string code, thaiName, address2, address3, address4, englishName, position;
  int choice6 = 1, department = 1;
  std::array<int, 6> small{};   // c9 .. c14 as typed
  std::array<std::string, 4> ids;   // c15 .. c18
  std::optional<ModelDate> birth, start, third, end;   // c19, c20 (none: the run's date), c21, c22
  bool flag = false;
  long long salary = 0, allowance = 0;   // in satang
  bool life = true;   // its dates are a life a payroll holds, written so that the file tells it
};

const std::vector<std::string>& ThaiFirstNames() {
  static const std::vector<std::string> names{
      Thai("สมชาย"_cp874), Thai("สมหญิง"_cp874), Thai("ประเสริฐ"_cp874), Thai("วิไลวรรณ"_cp874),
      Thai("ธนากร"_cp874), Thai("กมลวรรณ"_cp874), Thai("อนุชา"_cp874),   Thai("รัตนา"_cp874),
      Thai("ชัยวัฒน์"_cp874), Thai("นภาพร"_cp874), Thai("ศิริพร"_cp874),  Thai("วีระ"_cp874)};
  return names;
}
const std::vector<std::string>& ThaiLastNames() {
  static const std::vector<std::string> names{
      Thai("ใจดี"_cp874),   Thai("รักงาน"_cp874), Thai("มั่นคง"_cp874), Thai("ศรีสุข"_cp874),  Thai("แก้วมณี"_cp874),
      Thai("ทองดี"_cp874), Thai("บุญมา"_cp874),  Thai("เพชรงาม"_cp874), Thai("สายทอง"_cp874), Thai("อินทร์แก้ว"_cp874)};
  return names;
}
const std::vector<std::string> kEnglishNames{"Somchai Jaidee", "Somying Rakngan", "Prasert Mankong", "O\"Brien Wira",
                                             "Thanakorn Kaewmanee", "Anucha Boonma", "Napaporn Inkaew", "Wira Saithong"};
const std::vector<std::string>& Addresses() {
  static const std::vector<std::string> addresses{
      Thai("101 ถนนสุขุมวิท"_cp874), Thai("99/1 หมู่ 4"_cp874), Thai("แขวงคลองเตย เขตคลองเตย"_cp874),
      Thai("กรุงเทพฯ 10110"_cp874), Thai("ต.บางพูด อ.ปากเกร็ด"_cp874), Thai("อาคาร \"จอ 12\""_cp874),
      Thai("1234/56 หมู่ 4 ต.บางพูด อ.ปากเกร็ด ถนนพระราม 9"_cp874)};   // the last 46 characters
  return addresses;
}
const std::vector<std::string>& Positions() {
  static const std::vector<std::string> positions{
      Thai("ผู้จัดการฝ่ายขาย"_cp874), Thai("พนักงานขาย"_cp874), Thai("นักบัญชี"_cp874), Thai("วิศวกร"_cp874),
      Thai("เลขานุการ"_cp874), Thai("ผู้ช่วยผู้จัดการฝ่ายบัญชีและการเงิน"_cp874)};   // the last 35
  return positions;
}

// A birth date: anywhere a working life allows, at the age bounds (80 years, 80 years and a day, a
// day short of 81), in the years the two-digit windows turn on (29/30, 99/00, 69/70, 92 and the
// Buddhist 2499/2500), on 29 February; or Young: less than 15 years before the run's date.
ModelDate AnyBirth(ModelDate Run, bool Young) {
  const ModelDate oldest = AddDays(AddYears(Run, -81), 1), youngest = AddYears(Run, -15);
  if (Young) return Between(AddDays(youngest, 1), Run);
  switch (Pick(0, 3)) {
    case 0: return OneOf(std::vector<ModelDate>{AddYears(Run, -80), AddDays(AddYears(Run, -80), -1), oldest});
    case 1: {
      std::vector<int> years;   // the century lines' years this run's working lives reach
      for (const int year : {1930, 1949, 1956, 1957, 1969, 1970, 1992, 1999, 2000})
        if (year > oldest.year && year < youngest.year) years.push_back(year);
      if (years.empty()) break;
      const int year = years.front() == 1930 && OnceIn(2) ? 1930 : OneOf(years);
      const int month = Pick(1, 13);
      const ModelDate d = OnceIn(3) && DaysIn(year, 2) == 29 ? ModelDate{year, 2, 29}
                                                              : ModelDate{year, month, Pick(1, DaysIn(year, month) + 1)};
      if (d >= oldest && d <= youngest) return d;
      break;
    }
    default: break;
  }
  return Between(oldest, youngest);
}

// A start: at 14 years and 364 days (not a working life), 15 years, 15 years and a day, in the
// years the windows turn on, a year ahead at most, or anywhere a working life allows.
std::optional<ModelDate> AnyStart(ModelDate Birth, ModelDate Run, bool& Life) {
  const ModelDate earliest = std::max(YearsOn(Birth, 15), kFirstStorable), latest = Ahead(Run);
  if (earliest > latest) return std::nullopt;
  if (OnceIn(4) && YearsOn(Birth, 15) >= kFirstStorable && Birth.day != 29) {
    const int days = Pick(-1, 2);
    const ModelDate start = AddDays(YearsOn(Birth, 15), days);
    if (start <= latest) {
      Life = days >= 0;
      return start;
    }
  }
  if (OnceIn(3)) {
    const int year = OneOf(std::vector<int>{1957, 1969, 1970, 1999, 2000, 2012, Run.year, Run.year + 1});
    const ModelDate start = std::clamp(ModelDate{year, Pick(1, 13), Pick(1, 29)}, earliest, latest);
    return start;
  }
  return Between(earliest, std::min(Run, latest) >= earliest ? std::min(Run, latest) : latest);
}

Employee AnyEmployee(int Index, ModelDate Run) {
  Employee e;
  e.code = std::string(1, "EASK"[Pick(0, 4)]) + std::to_string(100 + Index);
  e.thaiName = OneOf(ThaiFirstNames()) + " " + OneOf(ThaiLastNames());
  e.englishName = OneOf(kEnglishNames);
  e.address2 = *rc::gen::arbitrary<bool>() ? OneOf(Addresses()) : std::string();
  e.address3 = *rc::gen::arbitrary<bool>() ? OneOf(Addresses()) : std::string();
  e.address4 = OnceIn(4) ? OneOf(Addresses()) : std::string();
  e.position = OneOf(Positions());
  e.choice6 = Pick(1, 3);
  e.department = Pick(1, 61);
  for (int& value : e.small) value = OnceIn(8) ? Pick(251, 256) : Pick(0, 4);
  e.ids = {std::to_string(3101700000000LL + Index), "123-4-5678" + std::to_string(Index % 10) + "-0",
           "CARD" + std::to_string(1000 + Index), "SSO" + std::to_string(500000 + Index)};
  if (OnceIn(12)) e.ids[3] += "-0000-0000-0000";   // 24 characters: stored cut
  const bool young = OnceIn(25);
  e.birth = AnyBirth(Run, young);
  e.life = !young;
  if (!young && !OnceIn(5)) e.start = AnyStart(*e.birth, Run, e.life);
  if (e.start && OnceIn(4)) e.third = Between(*e.start, std::min(YearsOn(*e.start, 3), Ahead(Run)));
  if (e.start && OnceIn(3))
    e.end = OnceIn(4) ? ModelDate{OneOf(std::vector<int>{2029, 2030, 2056}), 12, 31}
                      : Between(*e.start, std::min(YearsOn(*e.start, 10), kLastStorable));
  e.flag = *rc::gen::arbitrary<bool>();
  e.salary = OnceIn(15) ? Pick(1000000, 3000001) * 100LL : (Pick(300, 150001) * 4LL + Pick(0, 4)) * 25;
  e.allowance = OnceIn(4) ? 0 : Pick(1, 3001) * 100LL * (OnceIn(8) ? -1 : 1);
  return e;
}

// ---- How the file writes it ----

std::string ThaiDigits(const std::string& Text) {
  std::string out;
  for (const char c : Text) out += c >= '0' && c <= '9' ? char(0xF0 + (c - '0')) : c;
  return out;
}

enum class Era { Buddhist, Gregorian };

// A date as a row writes it: two-digit years where its era's window reads them back (the Buddhist
// hundred years ending the year after the run's, Gregorian 1930-2029), else four digits.
WrittenDate Written(const std::optional<ModelDate>& D, Era In, bool TwoDigits, bool MonthFirst, ModelDate Run) {
  WrittenDate w;
  if (!D) return w;
  w.present = true;
  w.meant = *D;
  w.first = MonthFirst ? D->month : D->day;
  w.second = MonthFirst ? D->day : D->month;
  const int year = In == Era::Buddhist ? D->year + 543 : D->year;
  const int top = Run.year + 544;
  w.twoDigits = TwoDigits && (In == Era::Buddhist ? year > top - 100 && year <= top : year >= 1930 && year <= 2029);
  w.year = w.twoDigits ? year % 100 : year;
  return w;
}

std::string DateText(const WrittenDate& W, bool Padded, bool ThaiDigitsToo) {
  if (!W.present) return {};
  char text[40];
  std::snprintf(text, sizeof text, Padded ? "%02d/%02d/" : "%d/%d/", W.first, W.second);
  char year[16];
  std::snprintf(year, sizeof year, W.twoDigits ? "%02d" : "%d", W.year);
  const std::string written = std::string(text) + year;
  return ThaiDigitsToo ? ThaiDigits(written) : written;
}

// The amounts' habits of a file.
struct AmountHabits {
  bool tails = false, thousands = false, wholeMark = false, thaiDigits = false;
  int currency = 0;   // 0 none, 1 "฿" before, 2 " บาท" after, 3 " THB" after
};

std::string Grouped(long long Whole) {
  std::string text = std::to_string(Whole);
  for (int at = int(text.size()) - 3; at > 0; at -= 3) text.insert(std::size_t(at), ",");
  return text;
}

// An amount in satang as the cell holds it (the field's quotes aside).
std::string AmountText(long long Satang, const AmountHabits& H) {
  const long long magnitude = Satang < 0 ? -Satang : Satang;
  std::string number = H.thousands ? Grouped(magnitude / 100) : std::to_string(magnitude / 100);
  char cents[8];
  std::snprintf(cents, sizeof cents, ".%02lld", magnitude % 100);
  if (magnitude % 100 != 0 || (H.tails && !H.wholeMark) || Satang < 0) number += cents;
  else if (H.wholeMark) number += ".-";
  if (H.thaiDigits) number = ThaiDigits(number);
  if (Satang < 0) {
    switch (Pick(0, 5)) {
      case 0: return "-" + number;
      case 1: return "(" + number + ")";
      case 2: return Thai("฿ ("_cp874) + number + ")";
      case 3: return "(" + number + Thai(") บาท"_cp874);
      default: return Thai("-฿"_cp874) + number;
    }
  }
  switch (H.currency) {
    case 1: return Thai("฿"_cp874) + number;
    case 2: return number + Thai(" บาท"_cp874);
    case 3: return number + " THB";
    default: return number;
  }
}

// A field quoted as a file must write it when it holds the delimiter, a quote or a line break.
std::string Field(const std::string& Text) {
  if (Text.find_first_of(",\"\r\n") == std::string::npos) return Text;
  std::string quoted = "\"";
  for (const char c : Text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// c24 and c25 may be one amount an unquoted comma split: the two cells by the amount grammar (the
// baht sign, "บาท", "THB", brackets and blanks set aside, Thai digits read): one to three digits
// beside exactly three, with a decimal tail or ".-" or none.  Open where a sign or c24's ".-" leaves
// the grammar's reading to the import.
enum class Shape { No, Split, Open };
Shape SplitShape(const std::string& Salary, const std::string& Second) {
  const auto core = [](std::string text) {
    for (const std::string& mark : {Thai("฿"_cp874), Thai("บาท"_cp874), std::string("THB"), std::string("("),
                                    std::string(")"), std::string(" ")})
      for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.erase(at, mark.size());
    for (char& c : text)
      if (static_cast<unsigned char>(c) >= 0xF0 && static_cast<unsigned char>(c) <= 0xF9) c = char('0' + (c - char(0xF0)));
    return text;
  };
  const auto digits = [](const std::string& text, std::size_t from, std::size_t count) {
    return text.size() >= from + count &&
           std::all_of(text.begin() + long(from), text.begin() + long(from + count), [](char c) { return c >= '0' && c <= '9'; });
  };
  std::string first = core(Salary), second = core(Second);
  const bool signed_ = first.find('-') == 0 || second.find('-') == 0;
  bool open = signed_;
  if (first.ends_with(".-")) {
    first.resize(first.size() - 2);
    open = true;
  }
  if (signed_) {
    if (first.starts_with("-")) first.erase(0, 1);
    if (second.starts_with("-")) second.erase(0, 1);
  }
  const bool firstShape = !first.empty() && first.size() <= 3 && digits(first, 0, first.size());
  const std::string tail = second.size() > 3 ? second.substr(3) : std::string();
  const bool secondShape = digits(second, 0, 3) &&
                           (tail.empty() || tail == ".-" || (tail[0] == '.' && digits(tail, 1, tail.size() - 1)));
  if (!firstShape || !secondShape) return Shape::No;
  return open ? Shape::Open : Shape::Split;
}

// ---- The file ----

enum class RowKind { Employee, Blank, Other };

// What the model says of a row: MUST be named (for one of Reasons), MAY be named (Reasons not
// empty), else stored; an on-file row whose cells equal the record on file is counted.
struct Expectation {
  bool must = false;
  std::vector<ModelReason> reasons;
  bool onFile = false;
  EmployeeRecord record{};
  std::vector<EmployeeRecord> alternatives;   // the other records the rules leave open
  int cut = 0;   // the texts cut to their fields when stored
};

struct FileRow {
  RowKind kind = RowKind::Other;
  int employee = -1;
  std::string text;   // the line(s), without the line end
  int fields = 0;     // the row's fields as loaded
  bool namedAnyway = true;   // an Other row: none of the texts under the table an employee row may be
  std::string tooLongCode;   // an Other row whose c0 is a totals word over 9 characters
  // An employee row.
  std::array<WrittenDate, 4> dates;
  std::string salary, second;   // c24, c25 as the cells hold them
  bool marks = true;            // c15, c19 or c20 holds something
  std::string note;             // c26 on a row of a file whose title row names it
  std::string code;             // c0 as the cell holds it
  bool secondSplit = false;     // c25 written with its thousands and no quotes
  Expectation expect;
};

ModelReason Reason(int Col, std::vector<std::string> Fragments = {}) { return {Col, std::move(Fragments), {}}; }
void Plant(Expectation& E, bool Must, ModelReason R) {
  E.must = E.must || Must;
  E.reasons.push_back(std::move(R));
}

// The record the import is to store for the employee, byte for byte, its dates as the model reads
// them (c20 none: the run's date).
EmployeeRecord ExpectedRecord(const Employee& E, const std::array<std::optional<ModelDate>, 4>& Dates, ModelDate Run);

std::string StoredText(const std::string& Text, int Width) {
  if (int(Text.size()) <= Width) return Text;
  const auto isMark = [](unsigned char b) { return b == 0xD1 || (b >= 0xD4 && b <= 0xDA) || (b >= 0xE7 && b <= 0xEE); };
  std::size_t cut = std::size_t(Width);
  while (cut > 0 && isMark(static_cast<unsigned char>(Text[cut]))) --cut;
  return Text.substr(0, cut);
}

std::string Packed(ModelDate D) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d%02d%02d", (D.year + 543) % 100, D.month, D.day);
  return text;
}

// c9 .. c14 as stored: 251-254 become 1 (c9, c10, c12); 252-254 become 3 (c11); 252-255 become 0
// (c13, c14).
int SmallByte(std::size_t Col, int Value) {
  if (Col == 2) return Value >= 252 && Value <= 254 ? 3 : Value;
  if (Col >= 4) return Value >= 252 ? 0 : Value;
  return Value >= 251 && Value <= 254 ? 1 : Value;
}

std::string UpperAscii(std::string Text) {
  for (char& c : Text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return Text;
}

EmployeeRecord ExpectedRecord(const Employee& E, const std::array<std::optional<ModelDate>, 4>& Dates, ModelDate Run) {
  EmployeeRecord r{};
  Byte* const b = r.data();
  SetFieldText(b, EmployeeCode.offset, EmployeeCode.width, UpperAscii(E.code));
  SetFieldText(b, ThaiName.offset, ThaiName.width, StoredText(E.thaiName, ThaiName.width));
  SetFieldText(b, Col2Text.offset, Col2Text.width, StoredText(E.address2, Col2Text.width));
  SetFieldText(b, Col3Text.offset, Col3Text.width, StoredText(E.address3, Col3Text.width));
  SetFieldText(b, Col4Text.offset, Col4Text.width, StoredText(E.address4, Col4Text.width));
  SetFieldText(b, EnglishName.offset, EnglishName.width, E.englishName);
  b[Col6Choice] = Byte(E.choice6);
  char department[16];
  std::snprintf(department, sizeof department, "%02d", E.department);
  SetFieldText(b, DepartmentCode.offset, DepartmentCode.width, department);
  SetFieldText(b, Position.offset, Position.width, StoredText(E.position, Position.width));
  const Integer smallFields[] = {Col9Byte, Col10Byte, Col11Byte, Col12Byte, Col13Byte, Col14Byte};
  for (std::size_t i = 0; i < 6; ++i) b[smallFields[i]] = Byte(SmallByte(i, E.small[i]));
  const TextField ids[] = {Col15Text, Col16Text, Col17Text, Col18Text};
  for (std::size_t i = 0; i < 4; ++i) SetFieldText(b, ids[i].offset, ids[i].width, StoredText(E.ids[i], 20));
  if (Dates[0]) {
    char birth[40];
    std::snprintf(birth, sizeof birth, "%02d/%02d/%d", Dates[0]->day, Dates[0]->month, Dates[0]->year + 543);
    SetFieldText(b, Col19Date.offset, Col19Date.width, birth);
  }
  SetFieldText(b, Col20Date.offset, Col20Date.width, Packed(Dates[1].value_or(Run)));
  if (Dates[2]) SetFieldText(b, Col21Date.offset, Col21Date.width, Packed(*Dates[2]));
  if (Dates[3]) SetFieldText(b, Col22Date.offset, Col22Date.width, Packed(*Dates[3]));
  b[Col23Flag] = E.flag ? 1 : 0;
  SetFieldFloat(b, Col24Amount, DoubleToExtended80(double(E.salary) / 100));
  SetFieldFloat(b, Col25Amount, DoubleToExtended80(double(E.allowance) / 100));
  return r;
}

int CutFields(const Employee& E) {
  return int(E.thaiName.size() > 40) + int(E.address2.size() > 40) + int(E.address3.size() > 40) +
         int(E.address4.size() > 40) + int(E.position.size() > 30) + int(E.ids[3].size() > 20);
}

// The fields of the record the import compares a row on file by, and the file's column of each.
struct ComparedField {
  int col;
  Integer offset, width;
};
const std::vector<ComparedField>& ComparedFields() {
  static const std::vector<ComparedField> fields{
      {1, ThaiName.offset, ThaiName.width + 1},     {2, Col2Text.offset, Col2Text.width + 1},
      {3, Col3Text.offset, Col3Text.width + 1},     {4, Col4Text.offset, Col4Text.width + 1},
      {5, EnglishName.offset, EnglishName.width + 1}, {6, Col6Choice, 1},
      {7, DepartmentCode.offset, DepartmentCode.width + 1}, {8, Position.offset, Position.width + 1},
      {9, Col9Byte, 1}, {10, Col10Byte, 1}, {11, Col11Byte, 1}, {12, Col12Byte, 1}, {13, Col13Byte, 1},
      {14, Col14Byte, 1}, {15, Col15Text.offset, Col15Text.width + 1}, {16, Col16Text.offset, Col16Text.width + 1},
      {17, Col17Text.offset, Col17Text.width + 1}, {18, Col18Text.offset, Col18Text.width + 1},
      {19, Col19Date.offset, Col19Date.width + 1}, {20, Col20Date.offset, Col20Date.width + 1},
      {21, Col21Date.offset, Col21Date.width + 1}, {22, Col22Date.offset, Col22Date.width + 1},
      {23, Col23Flag, 1}, {24, Col24Amount, 10}, {25, Col25Amount, 10}};
  return fields;
}

// The columns whose stored values differ ("an empty c20 matches any stored start").
std::vector<int> DifferingColumns(const EmployeeRecord& Row, const EmployeeRecord& OnFile, bool StartEmpty) {
  std::vector<int> cols;
  for (const ComparedField& f : ComparedFields())
    if (!(f.col == 20 && StartEmpty) &&
        !std::equal(Row.begin() + f.offset, Row.begin() + f.offset + f.width, OnFile.begin() + f.offset))
      cols.push_back(f.col);
  return cols;
}

std::string TitleLine(bool Wrapped, bool Notes, int Columns) {
  std::vector<std::string> titles{Wrapped ? Field(Thai("รหัส\r\nพนักงาน"_cp874)) : Thai("รหัสพนักงาน"_cp874),
                                  Thai("ชื่อ"_cp874)};
  for (int col = 2; col < Columns; ++col) titles.push_back("c" + std::to_string(col));
  titles[5] = Thai("ชื่อภาษาอังกฤษ"_cp874);
  titles[8] = Thai("ตำแหน่ง"_cp874);
  if (Notes) titles.push_back(Thai("หมายเหตุ"_cp874));
  std::string line;
  for (std::size_t i = 0; i < titles.size(); ++i) line += (i != 0 ? "," : "") + titles[i];
  return line;
}

// The lines an office writes under or between its employees: totals, summaries, subtotals,
// signatures, notes.  Each is no employee and must be named.  Marked: lines a file whose rows lack
// ID cards (where a row without c15, c19 and c20 is no evidence) still tells apart by their words
// or by having no name.
struct OtherLine {
  std::vector<std::string> cells;   // c0, c1, c2 and, in c24, the amount where it has one
  bool byWords;
  bool longTotalsWord = false;
};
std::vector<OtherLine> OtherLines(int Count, long long Sum) {
  const std::string sum = Field(Grouped(Sum / 100) + ".00");
  const std::string count = std::to_string(Count);
  const auto withSum = [&](std::vector<std::string> cells) {
    cells.resize(25);
    cells[24] = sum;
    return cells;
  };
  return {
      {withSum({Thai("รวมเงิน"_cp874), count + Thai(" ท่าน"_cp874)}), true},
      {withSum({Thai("สรุป"_cp874), Thai("พนักงานทั้งหมด "_cp874) + count + Thai(" คน"_cp874)}), true},
      {withSum({Thai("รวมสุทธิ"_cp874), "-"}), true},
      {{Thai("รวมแผนก"_cp874), Thai("ฝ่ายขาย"_cp874)}, true},
      {{"SALES", "Sub total " + count}, true},
      {{Thai("สรุปยอด"_cp874)}, true},
      {{Thai("ผู้ตรวจ"_cp874)}, true},
      {withSum({Thai("รวมทั้งสิ้น"_cp874), count + Thai(" คน"_cp874)}), true, true},
      {{Thai("ลงชื่อ"_cp874), "......", Thai("ผู้จัดทำ"_cp874)}, false},
      {{Thai("หมายเหตุ"_cp874), Thai("ข้อมูล ณ 30/11/2569"_cp874)}, false},
  };
}

// One case: last month's file (employees on file before) and this month's.
struct OfficeCase {
  ModelDate run;
  std::vector<Employee> employees;
  std::vector<FileRow> rows;   // row 0: the titles
  std::string bytes;
  std::vector<int> lastMonth;                // employees in last month's file
  std::map<int, Employee> lastMonthVersion;  // as last month's file wrote them, where they differ
  std::string lastMonthBytes;
};

// ---- Writing the file ----

class OfficeWriter {
 public:
  OfficeWriter(OfficeCase& Case) : c_(Case) {
    trailing_ = *rc::gen::arbitrary<bool>();
    noC25_ = OnceIn(10);
    notesAll_ = !noC25_ && OnceIn(4);
    notesSome_ = !noC25_ && !notesAll_ && !trailing_ && OnceIn(4);
    noIdCards_ = OnceIn(5);
    amounts_.tails = *rc::gen::arbitrary<bool>();
    amounts_.thousands = *rc::gen::arbitrary<bool>();
    amounts_.wholeMark = OnceIn(8);
    amounts_.thaiDigits = OnceIn(8);
    amounts_.currency = OnceIn(5) ? Pick(1, 4) : 0;
    padded_ = *rc::gen::arbitrary<bool>();
    thaiDates_ = OnceIn(8);
    fileEra_ = Pick(0, 2) == 0 ? Era::Buddhist : Era::Gregorian;
    fileTwoDigits_ = *rc::gen::arbitrary<bool>();
    mixedForms_ = OnceIn(3);
    monthFirstFile_ = OnceIn(8);
  }

  void Write() {
    const int count = Pick(1, 9);
    for (int i = 0; i < count; ++i) c_.employees.push_back(AnyEmployee(i, c_.run));
    if (noIdCards_)
      for (Employee& e : c_.employees) e.ids[0].clear();
    const bool wrapped = OnceIn(4);
    AddRow(RowKind::Other, -1, TitleLine(wrapped, notesAll_ || notesSome_, 26) + (trailing_ ? "," : ""), 0);
    std::set<int> dittos;
    if (count >= 2 && OnceIn(8))
      for (int k = Pick(1, 4); k > 0; --k) dittos.insert(Pick(0, count));
    const int stray = OnceIn(10) ? Pick(0, count) : -1;
    const int typo = OnceIn(6) ? Pick(0, count) : -1;
    for (int i = 0; i < count; ++i) {
      if (OnceIn(6)) AddRow(RowKind::Blank, -1, trailing_ ? "," : "", 0);
      if (OnceIn(10))
        AddOther({Thai("แผนก "_cp874) + std::to_string(c_.employees[std::size_t(i)].department)}, true, false);
      WriteEmployee(i, dittos.contains(i), i == stray, i == typo);
      if (OnceIn(12)) WriteRepeat(i);
    }
    long long sum = 0;
    for (const Employee& e : c_.employees) sum += e.salary;
    const std::vector<OtherLine> others = OtherLines(count, sum);
    for (int k = noIdCards_ ? Pick(1, 4) : Pick(0, 3); k > 0; --k) {
      const OtherLine& other = OneOf(others);
      if (other.byWords || !noIdCards_) AddOther(other.cells, other.byWords, other.longTotalsWord);
    }
    if (OnceIn(4)) AddRow(RowKind::Other, -1, Thai("หมายเหตุ: ข้อมูล ณ \"1/12/2569\""_cp874), 1);
    for (const FileRow& row : c_.rows) c_.bytes += row.text + "\r\n";
    if (OnceIn(6)) WriteLastMonth();
  }

  bool NoIdCards() const { return noIdCards_; }
  bool NotesSome() const { return notesSome_; }
  // The joining quotes planted: each row's index and the quote's byte in the file.
  const std::vector<std::pair<std::size_t, std::size_t>>& JoiningQuotes() const { return joining_; }

 private:
  void AddRow(RowKind Kind, int EmployeeIndex, std::string Text, int Fields) {
    FileRow row;
    row.kind = Kind;
    row.employee = EmployeeIndex;
    row.text = std::move(Text);
    row.fields = Fields;
    c_.rows.push_back(std::move(row));
  }
  // A line of cells: c0 .. c25 (c0 .. c24 where the file leaves c25 out), a note where the file has
  // a notes column, a trailing delimiter where the file writes one.
  std::string Line(std::vector<std::string> Cells, const std::string& Note, int& Fields) const {
    Cells.resize(noC25_ ? 25 : 26);
    if (notesAll_ || !Note.empty()) Cells.push_back(Note);
    std::string text;
    for (std::size_t i = 0; i < Cells.size(); ++i) text += (i != 0 ? "," : "") + Cells[i];
    Fields = int(Cells.size()) + (trailing_ ? 1 : 0);
    for (const std::string& cell : Cells)
      if (!cell.starts_with('"')) Fields += int(std::count(cell.begin(), cell.end(), ','));
    return text + (trailing_ ? "," : "");
  }
  void AddOther(std::vector<std::string> Cells, bool ByWords, bool LongTotalsWord) {
    int fields = 0;
    const std::string text = Line(std::move(Cells), notesAll_ ? Thai("ลาออก"_cp874) : std::string(), fields);
    AddRow(RowKind::Other, -1, text, fields);
    c_.rows.back().namedAnyway = ByWords;
    if (LongTotalsWord) c_.rows.back().tooLongCode = "x";
  }

  void WriteEmployee(int Index, bool Ditto, bool Stray, bool Typo) {
    Employee& e = c_.employees[std::size_t(Index)];
    FileRow row;
    row.kind = RowKind::Employee;
    row.employee = Index;
    Expectation& x = row.expect;
    // The row's dates: its era and digits, its order (month-first rows are Gregorian exports and
    // show it), or a typo: one date typed month first in a day-first Gregorian row.
    Era era = mixedForms_ ? (Pick(0, 2) == 0 ? Era::Buddhist : Era::Gregorian) : fileEra_;
    const bool twoDigits = mixedForms_ ? *rc::gen::arbitrary<bool>() : fileTwoDigits_;
    const bool monthFirst = (monthFirstFile_ || OnceIn(5)) && !Typo;
    if (monthFirst || Typo) era = Era::Gregorian;
    const bool typed = Typo && e.start && e.start->day >= 13 && e.birth->day <= 12 && e.birth->day != e.birth->month;
    const bool incomplete = OnceIn(30);
    if (incomplete) {
      e.ids[0].clear();
      e.birth.reset();
      e.start.reset();
      e.third.reset();
      e.end.reset();
    }
    row.dates = {Written(e.birth, era, twoDigits, monthFirst, c_.run), Written(e.start, era, twoDigits, monthFirst || typed, c_.run),
                 Written(e.third, era, twoDigits, monthFirst, c_.run), Written(e.end, era, twoDigits, monthFirst, c_.run)};
    // A typo, or a month-first row none of whose dates shows it: what the row means is a guess.
    if (typed || (monthFirst && !std::any_of(row.dates.begin(), row.dates.end(), [](const WrittenDate& w) {
                    return w.present && w.second > 12;
                  })))
      e.life = false;
    row.marks = !e.ids[0].empty() || e.birth || e.start;
    std::vector<std::string> cells(26);
    cells[0] = OnceIn(8) ? LowerCase(e.code) : e.code;
    if (OnceIn(40)) {
      cells[0] = "1.01E+05";
      Plant(x, true, Reason(0));
    }
    row.code = cells[0];
    // A nickname in quotes before the name, typed as a person types it or written as a program
    // writes it (its quotes doubled in a quoted cell): both mean the quotes.
    const bool nickname = OnceIn(10);
    if (nickname) e.thaiName = "\"" + Thai("ต้น"_cp874) + "\" " + e.thaiName;
    cells[1] = nickname && *rc::gen::arbitrary<bool>() ? e.thaiName : Field(e.thaiName);
    if (Stray) {
      cells[1] = std::string(1, kJoiningQuote) + e.thaiName;
      Plant(x, true, Reason(-1));
    }
    if (!e.address2.empty() && OnceIn(5)) {   // an address over two lines in one quoted cell, a comma on its second
      cells[2] = Field(e.address2 + "\r\n" + Thai("ต.บางพูด, อ.ปากเกร็ด"_cp874));
      e.address2 += " " + Thai("ต.บางพูด, อ.ปากเกร็ด"_cp874);
    } else {
      cells[2] = Field(e.address2);
    }
    cells[3] = Field(e.address3);
    if (Ditto) {
      cells[3] = std::string(1, kJoiningQuote);
      Plant(x, true, Reason(-1));
    } else if (OnceIn(20)) {
      cells[3] = "\"\"\"\"";   // a ditto mark as a spreadsheet writes it
      Plant(x, true, Reason(3));
    }
    cells[4] = Field(e.address4);
    cells[5] = Field(e.englishName);
    cells[6] = std::to_string(e.choice6);
    cells[7] = std::to_string(e.department);
    cells[8] = Field(e.position);
    for (std::size_t k = 0; k < 6; ++k) cells[9 + k] = std::to_string(e.small[k]);
    for (std::size_t k = 0; k < 4; ++k) cells[15 + k] = Field(e.ids[k]);
    PlantIdentifiers(cells, x);
    for (std::size_t k = 0; k < 4; ++k) cells[19 + k] = Field(DateText(row.dates[k], padded_, thaiDates_));
    cells[23] = e.flag ? OneOf(std::vector<std::string>{"Y", "Yes", "TRUE", "1", Thai("ใช่"_cp874)})
                       : OneOf(std::vector<std::string>{"N", "No", "0", Thai("ไม่"_cp874), ""});
    if (noC25_) e.allowance = 0;
    WriteAmounts(e, row, cells);
    if (notesSome_ && OnceIn(3))
      row.note = OneOf(std::vector<std::string>{Thai("ลาออก"_cp874), Thai("ย้ายแผนก"_cp874),
                                                Thai("ทดลองงาน 3 เดือน"_cp874), Thai("3 เดือน"_cp874)});
    int fields = 0;
    row.text = Line(cells, notesAll_ ? (OnceIn(2) ? Thai("ลาออก"_cp874) : std::string()) : row.note, fields);
    row.fields = fields;
    for (std::size_t at = row.text.find(kJoiningQuote); at != std::string::npos; at = row.text.find(kJoiningQuote)) {
      row.text[at] = '"';
      joining_.push_back({c_.rows.size(), at});
    }
    c_.rows.push_back(std::move(row));
  }

  // c15-c17 too long for their field of 20, or shortened by a spreadsheet to E notation: named.
  static void PlantIdentifiers(std::vector<std::string>& Cells, Expectation& X) {
    if (OnceIn(25)) {
      Cells[15] = "3101700000001234567890123";
      Plant(X, true, Reason(15));
    } else if (OnceIn(25)) {
      Cells[15] = "3.1017E+12";
      Plant(X, true, Reason(15));
    }
    if (OnceIn(40)) {
      Cells[16] = "123-4-56781-0-0000-12345";
      Plant(X, true, Reason(16));
    }
    if (OnceIn(40)) {
      Cells[17] = "CARD-0000-0000-0000-0001";
      Plant(X, true, Reason(17));
    }
  }

  void WriteAmounts(Employee& E, FileRow& Row, std::vector<std::string>& Cells) {
    Expectation& x = Row.expect;
    const bool pointThousands = OnceIn(12);
    if (pointThousands) E.salary = Pick(1, 1000) * 100000LL;
    AmountHabits habits = amounts_;
    Row.salary = AmountText(E.salary, habits);
    Row.second = E.allowance == 0 ? OneOf(std::vector<std::string>{"0", "0.00", "", "-", Thai("฿ -"_cp874)})
                                  : AmountText(E.allowance, habits);
    Cells[24] = Field(Row.salary);
    Cells[25] = Field(Row.second);
    if (pointThousands) {
      // A point that may part thousands ("45.000", "1.500.-"): 45 or 45,000.
      const long long whole = E.salary / 100;
      char text[32];
      std::snprintf(text, sizeof text, "%lld.%03lld%s", whole / 1000, whole % 1000, OnceIn(2) ? ".-" : "");
      Row.salary = Cells[24] = text;
      Plant(x, true, Reason(24, {Thai("จุดคั่นหลักพัน"_cp874)}));
    } else if (Row.salary.find(',') != std::string::npos && OnceIn(12)) {
      // Thousands typed without quotes: the comma splits the amount into two cells.
      Cells[24] = Row.salary;
      Plant(x, true, Reason(-1, {Thai("อาจเป็นจำนวนเงินเดียว"_cp874), Thai("มากกว่าแถว"_cp874)}));
      Row.salary = Row.salary.substr(0, Row.salary.find(','));
    } else if (Row.second.find(',') != std::string::npos && !notesSome_ && !notesAll_ && OnceIn(20)) {
      // (Under a notes column the title row names, a file of such rows alone would read the moved
      // digits as a note.)
      Cells[25] = Row.second;
      Row.secondSplit = true;
    }
  }

  // The employee's row again: the same or a rehire (an end date since), or with a raise; its code
  // typed in lower case now and then.
  void WriteRepeat(int Index) {
    FileRow again = c_.rows.back();
    if (again.kind != RowKind::Employee || !again.expect.reasons.empty()) return;
    c_.employees.push_back(c_.employees[std::size_t(Index)]);
    again.employee = int(c_.employees.size()) - 1;
    const std::string before = "," + Field(again.salary) + ",";
    const std::size_t at = again.text.find(before);
    if (OnceIn(2) && again.expect.reasons.empty() && at != std::string::npos && again.text.rfind(before) == at) {
      c_.employees.back().salary += 50000;   // a raise
      again.salary = AmountText(c_.employees.back().salary, amounts_);
      again.text.replace(at, before.size(), "," + Field(again.salary) + ",");
    }
    const std::size_t comma = again.text.find(',');
    if (OnceIn(3)) again.text = LowerCase(again.text.substr(0, comma)) + again.text.substr(comma);
    again.code = again.text.substr(0, comma);
    c_.rows.push_back(std::move(again));
  }

  // Last month's file: some of the employees as they were (or before a raise or a move), written
  // plainly, imported first.
  void WriteLastMonth() {
    std::string bytes = TitleLine(false, false, 26) + "\r\n";
    for (std::size_t i = 0; i < c_.rows.size(); ++i) {
      const FileRow& row = c_.rows[i];
      if (row.kind != RowKind::Employee || !row.expect.reasons.empty() || !OnceIn(2)) continue;
      const Employee& now = c_.employees[std::size_t(row.employee)];
      if (!now.life || !now.birth || now.ids[0].empty() || now.ids[3].size() > 20) continue;
      if (std::find(c_.lastMonth.begin(), c_.lastMonth.end(), row.employee) != c_.lastMonth.end()) continue;
      bool repeated = false;
      for (const FileRow& other : c_.rows)
        repeated = repeated || (other.kind == RowKind::Employee && other.employee != row.employee &&
                                UpperAscii(c_.employees[std::size_t(other.employee)].code) == UpperAscii(now.code));
      if (repeated) continue;
      Employee then = now;
      if (OnceIn(3) && then.salary > 200000) then.salary -= 100000;
      if (OnceIn(4)) then.department = then.department % 60 + 1;
      c_.lastMonth.push_back(row.employee);
      c_.lastMonthVersion[row.employee] = then;
      std::vector<std::string> cells(26);
      cells[0] = UpperAscii(then.code);
      cells[1] = Field(then.thaiName);
      cells[2] = Field(then.address2);
      cells[3] = Field(then.address3);
      cells[4] = Field(then.address4);
      cells[5] = Field(then.englishName);
      cells[6] = std::to_string(then.choice6);
      cells[7] = std::to_string(then.department);
      cells[8] = Field(then.position);
      for (std::size_t k = 0; k < 6; ++k) cells[9 + k] = std::to_string(then.small[k]);
      for (std::size_t k = 0; k < 4; ++k) cells[15 + k] = Field(then.ids[k]);
      const auto date = [&](const std::optional<ModelDate>& d) {
        return d ? DateText(Written(d, Era::Buddhist, false, false, c_.run), true, false) : std::string();
      };
      cells[19] = date(then.birth);
      cells[20] = date(then.start.value_or(c_.run));
      cells[21] = date(then.third);
      cells[22] = date(then.end);
      cells[23] = then.flag ? "Y" : "N";
      cells[24] = Field(AmountText(then.salary, AmountHabits{true, true}));
      cells[25] = Field(AmountText(then.allowance, AmountHabits{true, true}));
      for (std::size_t k = 0; k < cells.size(); ++k) bytes += (k != 0 ? "," : "") + cells[k];
      bytes += "\r\n";
    }
    c_.lastMonthBytes = bytes;
  }

  static std::string LowerCase(std::string Text) {
    for (char& c : Text)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return Text;
  }

  static constexpr char kJoiningQuote = '\x01';
  OfficeCase& c_;
  bool trailing_, noC25_, notesAll_, notesSome_, noIdCards_, padded_, thaiDates_, fileTwoDigits_, mixedForms_,
      monthFirstFile_;
  Era fileEra_;
  AmountHabits amounts_;
  std::vector<std::pair<std::size_t, std::size_t>> joining_;
};

}  // namespace

namespace {

// ---- What the import must do with each row ----

// The data rows' most common field count, blank rows and lines of fewer than 25 fields aside; a tie
// goes to 26 where it is among those tied, else to the smallest.
int UsualWidth(const OfficeCase& C) {
  std::map<int, int> counts;
  for (std::size_t i = 1; i < C.rows.size(); ++i)
    if (C.rows[i].kind != RowKind::Blank && C.rows[i].fields >= 25) ++counts[C.rows[i].fields];
  int best = 0, width = 26;
  for (const auto& [fields, count] : counts)
    if (count > best || (count == best && fields == 26)) best = count, width = fields;
  return width;
}

// Whether most rows of the file hold an ID card, a birth and a start date (c15, c19, c20): read over
// every data row with text, over the employees' rows, and over the rows holding any of the three;
// Open where these differ.
enum class Most { No, Yes, Open };
Most MostHoldMarks(const OfficeCase& C) {
  int all = 0, rows = 0, employees = 0, some = 0;
  for (std::size_t i = 1; i < C.rows.size(); ++i) {
    const FileRow& row = C.rows[i];
    if (row.kind == RowKind::Blank || (row.kind == RowKind::Other && row.fields <= 1)) continue;
    ++rows;
    if (row.kind != RowKind::Employee) continue;
    ++employees;
    some += int(row.marks);
    all += int(row.dates[0].present && row.dates[1].present && !C.employees[std::size_t(row.employee)].ids[0].empty());
  }
  const bool answers[] = {2 * all > rows, 2 * all > employees, 2 * all > some};
  if (std::all_of(std::begin(answers), std::end(answers), [](bool b) { return b; })) return Most::Yes;
  return std::none_of(std::begin(answers), std::end(answers), [](bool b) { return b; }) ? Most::No : Most::Open;
}

// The line each row begins on, counted from 1 (the title row's first line 1).
std::vector<Integer> FirstLines(const OfficeCase& C) {
  std::vector<Integer> lines;
  Integer line = 1;
  for (const FileRow& row : C.rows) {
    lines.push_back(line);
    line += 1 + Integer(std::count(row.text.begin(), row.text.end(), '\n'));
  }
  return lines;
}

// The rows a quote may join: from each joining quote's line to the line of the next quote of the
// file, which closes it; where that quote is a sound field's own, the rows after it may be read
// otherwise too (its partner then opens a field of its own), so every later row may be named.
void ModelJoiningQuotes(OfficeCase& C, const std::vector<std::pair<std::size_t, std::size_t>>& Quotes) {
  const std::vector<Integer> lines = FirstLines(C);
  std::vector<std::size_t> starts;
  std::size_t at = 0;
  for (const FileRow& row : C.rows) {
    starts.push_back(at);
    at += row.text.size() + 2;
  }
  std::size_t closed = 0;
  for (const auto& [index, offset] : Quotes) {
    const std::size_t quote = starts[index] + offset;
    if (quote < closed) continue;
    const std::size_t close = C.bytes.find('"', quote + 1);
    bool planted = false;
    for (const auto& [other, otherOffset] : Quotes) planted = planted || starts[other] + otherOffset == close;
    const Integer lastLine = close == std::string::npos ? lines[index]
                             : planted ? Integer(std::count(C.bytes.begin(), C.bytes.begin() + long(close), '\n')) + 1
                                       : Integer(1) << 30;
    for (std::size_t i = index + 1; i < C.rows.size(); ++i)
      if (C.rows[i].kind == RowKind::Employee && lines[i] <= lastLine) Plant(C.rows[i].expect, false, Reason(-1));
    closed = close == std::string::npos ? C.bytes.size() : close + 1;
  }
}

// Each employee row's expectation: its planted reasons, its dates and amounts by the rules, its
// width beside the file's, its marks, a repeat of a code stored before or a code on file.
void Model(OfficeCase& C, const OfficeWriter& Writer) {
  const int usual = UsualWidth(C);
  // (A quote that joins rows moves the cells the import reads the marks of.)
  const Most marks = Writer.JoiningQuotes().empty() ? MostHoldMarks(C) : Most::Open;
  ModelJoiningQuotes(C, Writer.JoiningQuotes());
  std::vector<std::array<WrittenDate, 4>> dates;
  std::vector<bool> asWritten;   // whether the import reads the row's cells as the row writes them
  for (const FileRow& row : C.rows) {
    dates.push_back(row.kind == RowKind::Employee ? row.dates : std::array<WrittenDate, 4>{});
    asWritten.push_back(row.kind != RowKind::Employee || row.expect.reasons.empty() ||
                        std::none_of(row.expect.reasons.begin(), row.expect.reasons.end(),
                                     [](const ModelReason& r) { return r.col == -1 && r.fragments.empty(); }));
  }
  const std::vector<DateOutcome> outcomes = ModelFileDates(dates, asWritten, C.run);
  std::size_t lastWithText = 0;
  for (std::size_t i = 1; i < C.rows.size(); ++i)
    if (C.rows[i].kind != RowKind::Blank) lastWithText = i;
  std::map<std::string, std::size_t> firstRow;   // code as stored: the first row that may store it
  for (std::size_t i = 0; i < C.rows.size(); ++i) {
    FileRow& row = C.rows[i];
    if (row.kind != RowKind::Employee) continue;
    Expectation& x = row.expect;
    const Employee& e = C.employees[std::size_t(row.employee)];
    const DateOutcome& d = outcomes[i];
    if (d.reasons.empty() && e.life && d.stored != std::array<std::optional<ModelDate>, 4>{e.birth, e.start, e.third, e.end})
      RC_FAIL("the model reads row " + std::to_string(i + 1) + " otherwise than it means: " + Cp874ToUtf8(row.text));
    for (const ModelReason& reason : d.reasons) Plant(x, d.mustName, reason);
    x.record = ExpectedRecord(e, d.stored, C.run);
    for (const auto& other : d.alternatives) x.alternatives.push_back(ExpectedRecord(e, other, C.run));
    x.cut = CutFields(e);
    if (const Shape shape = SplitShape(row.salary, row.second); shape != Shape::No)
      Plant(x, shape == Shape::Split, Reason(-1, {Thai("อาจเป็นจำนวนเงินเดียว"_cp874), Thai("มากกว่าแถว"_cp874)}));
    if (Writer.NotesSome() && row.fields == usual + 1) {
      const unsigned char first = row.note.empty() ? 0 : static_cast<unsigned char>(row.note[0]);
      if ((first >= '0' && first <= '9') || first == '-' || first == '+' || row.note.starts_with(Thai("฿"_cp874)))
        Plant(x, true, Reason(-1, {Thai("มากกว่าแถว"_cp874)}));
    }
    if (!row.marks && marks != Most::No) Plant(x, marks == Most::Yes, Reason(-1));
    // An unquoted comma in c25 makes the row wider than the file's rows, or puts text past the
    // title row's titles where every row is so written.
    if (row.secondSplit) Plant(x, true, Reason(-1, {Thai("มากกว่าแถว"_cp874)}));
    // A row lacking only c25 is read so where the file's rows lack it, or where it is not the last.
    if (row.fields == 25 && usual != 25 && i == lastWithText) Plant(x, true, Reason(-1, {Thai("มีเพียง"_cp874)}));
    // A row wider than the file's usual width only by empty fields is named for its width where a
    // cell of it cannot be read (a comma may have moved it).
    // (A quote that joins rows leaves the usual width open.)
    if (!x.reasons.empty() && row.fields > (Writer.JoiningQuotes().empty() ? std::max(usual, 26) : 26))
      Plant(x, false, Reason(-1, {Thai("มากกว่าแถว"_cp874)}));
    const std::string code = UpperAscii(row.code);
    const bool lastMonth = std::any_of(C.lastMonth.begin(), C.lastMonth.end(), [&](int k) {
      return UpperAscii(C.employees[std::size_t(k)].code) == code;
    });
    if (lastMonth) {
      x.onFile = true;
      const auto then = std::find_if(C.lastMonthVersion.begin(), C.lastMonthVersion.end(),
                                     [&](const auto& v) { return UpperAscii(v.second.code) == code; });
      const std::vector<int> differ =
          DifferingColumns(x.record, ExpectedRecord(then->second, {then->second.birth, then->second.start.value_or(C.run),
                                                                   then->second.third, then->second.end}, C.run),
                           !row.dates[1].present);
      if (!x.reasons.empty()) {
        x.must = false;
        x.reasons.push_back(Reason(-1));
      } else if (!differ.empty()) {
        x.onFile = false;
        Plant(x, true, {-1, {Thai("ต่างกัน"_cp874)}, differ});
      }
      continue;
    }
    const auto first = firstRow.find(code);
    if (first == firstRow.end()) {
      firstRow[code] = i;
      continue;
    }
    const Expectation& before = C.rows[first->second].expect;
    if (before.reasons.empty()) {
      Plant(x, true, {-1, {Thai("ซ้ำ"_cp874), Thai("ต่างกัน"_cp874)}, DifferingColumns(x.record, before.record, false)});
    } else if (before.must) {
      first->second = i;
    } else {
      Plant(x, false, Reason(-1, {Thai("ซ้ำ"_cp874), Thai("ต่างกัน"_cp874)}));
    }
  }
}

// ---- One import of a file into a company of its own ----

// A company folder beside the suite's folders for one case, started as the tool starts it on the
// case's run date, and a grid on a hidden form for the files.
class ImportCase : public PayrollFixture {
 public:
  explicit ImportCase(ModelDate Run) {
    SetUp();
    clock_.SetNow(EncodeDate(Word(Run.year), Word(Run.month), Word(Run.day)) + EncodeTime(10, 0, 0, 0));
    WriteBytes(company_ / "PRINFO.DAT", "");
    started_ = StartPayrollCompany(company_.string());
    InitializeUnits({ProGridUnit});
    form_ = NewObject<TForm>(Application, TCustomForm::CreateNewTag{});
    grid_ = new TProStringGrid(form_);
    grid_->SetParent(form_);
  }
  ~ImportCase() override {
    delete form_;
    TearDown();
  }
  void TestBody() override {}

  bool Started() const { return started_; }
  // Loads and imports a file; the refusal's text when the file is refused.  FirstLines: the line
  // each row the load made began on.
  std::string Import(const std::string& Bytes, TImportReport& Report, std::vector<Integer>& FirstLines) {
    const std::string path = (root_ / "office.csv").string();
    WriteBytes(path, Bytes);
    TImportFile file(grid_);
    if (std::string refusal = file.Load(path); !refusal.empty()) return refusal;
    for (Integer row = 0; row < file.Rows().RowCount(); ++row) FirstLines.push_back(file.Rows().FirstLine(row));
    Report = ImportAllRows(file.Rows());
    return {};
  }
  // The records in use of PRFILE01.DAT, after its header record, as its bytes hold them, by code.
  std::map<std::string, EmployeeRecord> Records() {
    ClosePayrollCompany();
    const std::string data = Company("PRFILE01.DAT");
    std::map<std::string, EmployeeRecord> records;
    for (std::size_t at = kSize; at + kSize <= data.size(); at += kSize) {
      EmployeeRecord record;
      std::copy_n(reinterpret_cast<const Byte*>(data.data() + at), kSize, record.begin());
      if ((record[0] | record[1] | record[2] | record[3]) == 0)
        records[GetFieldText(record.data(), EmployeeCode.offset, EmployeeCode.width)] = record;
    }
    return records;
  }

 private:
  bool started_ = false;
  TForm* form_ = nullptr;
  TProStringGrid* grid_ = nullptr;
};

// Where two records differ, field by field as the layout names them.
std::string Differences(const EmployeeRecord& Stored, const EmployeeRecord& Expected) {
  struct Named {
    const char* name;
    TextField field;
  };
  static const Named kTexts[] = {{"code", EmployeeCode}, {"c1", ThaiName},   {"c2", Col2Text},   {"c3", Col3Text},
                                 {"c4", Col4Text},       {"c5", EnglishName}, {"c7", DepartmentCode}, {"c8", Position},
                                 {"c15", Col15Text},     {"c16", Col16Text}, {"c17", Col17Text}, {"c18", Col18Text},
                                 {"c19", Col19Date},     {"c20", Col20Date}, {"c21", Col21Date}, {"c22", Col22Date}};
  std::string text;
  for (const Named& named : kTexts) {
    const std::string stored = GetFieldText(Stored.data(), named.field.offset, named.field.width);
    const std::string expected = GetFieldText(Expected.data(), named.field.offset, named.field.width);
    if (stored != expected)
      text += std::string(" ") + named.name + " " + Cp874ToUtf8(stored) + " for " + Cp874ToUtf8(expected);
  }
  for (const auto& [name, offset] : {std::pair{"c24", Col24Amount}, std::pair{"c25", Col25Amount}})
    if (Extended80ToDouble(GetFieldFloat(Stored.data(), offset)) != Extended80ToDouble(GetFieldFloat(Expected.data(), offset)))
      text += std::string(" ") + name + " " + std::to_string(Extended80ToDouble(GetFieldFloat(Stored.data(), offset))) +
              " for " + std::to_string(Extended80ToDouble(GetFieldFloat(Expected.data(), offset)));
  if (text.empty() && Stored != Expected) text = " a byte outside the text and amount fields";
  return text;
}

bool NamesColumn(const std::string& Line, int Col) {
  const std::string column = Thai("คอลัมน์ "_cp874) + std::to_string(Col + 1);
  for (std::size_t at = Line.find(column); at != std::string::npos; at = Line.find(column, at + 1))
    if (at + column.size() == Line.size() || !std::isdigit(static_cast<unsigned char>(Line[at + column.size()]))) return true;
  return false;
}

// Whether the line names the row (counted from 1) for the reason.
bool Names(const std::string& Line, Integer Row, const ModelReason& R) {
  const std::string head = Thai("แถวที่ "_cp874) + std::to_string(Row);
  if (!Line.starts_with(head) || (Line.size() > head.size() && std::isdigit(static_cast<unsigned char>(Line[head.size()]))))
    return false;
  if (R.col >= 0 && !Line.starts_with(head + Thai(" คอลัมน์ "_cp874) + std::to_string(R.col + 1) + ":")) return false;
  const bool fragment = R.fragments.empty() || std::any_of(R.fragments.begin(), R.fragments.end(), [&](const std::string& f) {
                          return Line.find(f) != std::string::npos;
                        });
  return fragment && std::all_of(R.cites.begin(), R.cites.end(), [&](int col) { return NamesColumn(Line, col); });
}

std::string Described(const std::vector<ModelReason>& Reasons) {
  std::string text;
  for (const ModelReason& r : Reasons) {
    text += " [column " + std::to_string(r.col + 1);
    for (const std::string& f : r.fragments) text += " \"" + Cp874ToUtf8(f) + "\"";
    for (const int col : r.cites) text += " cites " + std::to_string(col + 1);
    text += "]";
  }
  return text;
}

}  // namespace

RC_GTEST_PROP(EmployeeImportProperties, EveryRowIsStoredAsTheFileMeansItOrNamedForWhatItLeavesOpen, ()) {
  OfficeCase office;
  office.run = OneOf(kRunDates);
  OfficeWriter writer(office);
  writer.Write();
  Model(office, writer);
  RC_LOG() << "run " << office.run.year << "-" << office.run.month << "-" << office.run.day << "\n"
           << (office.lastMonthBytes.empty() ? "" : "last month:\n" + Cp874ToUtf8(office.lastMonthBytes) + "this month:\n")
           << Cp874ToUtf8(office.bytes);
  ImportCase company(office.run);
  RC_ASSERT(company.Started());
  TImportReport lastMonth, report;
  std::vector<Integer> lastLines, firstLines;
  if (!office.lastMonthBytes.empty()) {
    RC_ASSERT(Cp874ToUtf8(company.Import(office.lastMonthBytes, lastMonth, lastLines)) == std::string());
    RC_ASSERT(lastMonth.Added == Integer(office.lastMonth.size()));
  }
  RC_ASSERT(Cp874ToUtf8(company.Import(office.bytes, report, firstLines)) == std::string());
  std::map<std::string, EmployeeRecord> records = company.Records();
  RC_LOG() << "added " << report.Added << ", on file " << report.OnFile << "\n";
  for (const auto* list : {&report.LeftOut, &report.Differ})
    for (const std::string& line : *list) RC_LOG() << Cp874ToUtf8(line) << "\n";
  // Last month's records are as they were.
  for (const auto& [employee, then] : office.lastMonthVersion) {
    const std::string code = UpperAscii(then.code);
    RC_ASSERT(records.contains(code));
    const std::string differences =
        Differences(records[code], ExpectedRecord(then, {then.birth, then.start.value_or(office.run), then.third, then.end}, office.run));
    if (!differences.empty()) RC_FAIL(code + " on file changed:" + differences);
    records.erase(code);
  }
  std::map<Integer, std::vector<std::string>> lines;   // the report's lines by row
  for (std::size_t k = 0; k < report.LeftOut.size(); ++k) lines[report.LeftOutRows[k]].push_back(report.LeftOut[k]);
  // The rows stored already with other values, which the report lists apart.
  for (std::size_t k = 0; k < report.Differ.size(); ++k) lines[report.DifferRows[k]].push_back(report.Differ[k]);
  const std::vector<Integer> expectedLines = FirstLines(office);
  std::set<std::string> claimed, mayStore;
  Integer onFile = 0, cut = 0;
  for (std::size_t index = 1; index < office.rows.size(); ++index) {
    const FileRow& row = office.rows[index];
    const Integer last = expectedLines[index] + Integer(std::count(row.text.begin(), row.text.end(), '\n'));
    std::vector<std::pair<Integer, const std::string*>> named;   // the lines naming a row the file's row begins
    for (Integer g = 0; g < Integer(firstLines.size()); ++g)
      if (firstLines[std::size_t(g)] >= expectedLines[index] && firstLines[std::size_t(g)] <= last)
        for (const std::string& line : lines[g]) named.push_back({g + 1, &line});
    const std::string where = "row " + std::to_string(index + 1) + " (" + Cp874ToUtf8(row.text) + ")";
    if (row.kind == RowKind::Blank) {
      RC_ASSERT(named.empty());
      continue;
    }
    if (row.kind == RowKind::Other) {
      if (!named.empty() && !row.tooLongCode.empty() && named[0].second->find(Thai("ยาวเกิน"_cp874)) != std::string::npos)
        RC_FAIL(where + " named as a long code: " + Cp874ToUtf8(*named[0].second));
      if (named.empty() && row.namedAnyway) RC_FAIL(where + " is no employee and was not named");
      if (named.empty()) mayStore.insert(row.text.substr(0, row.text.find(',')));
      continue;
    }
    const Expectation& x = row.expect;
    if (!named.empty()) {
      const bool reasoned = std::any_of(named.begin(), named.end(), [&](const auto& n) {
        return std::any_of(x.reasons.begin(), x.reasons.end(), [&](const ModelReason& r) { return Names(*n.second, n.first, r); });
      });
      if (!reasoned)
        RC_FAIL(where + (x.reasons.empty() ? " must be stored; named: " : " named for another reason than" + Described(x.reasons) + ": ") +
                Cp874ToUtf8(*named[0].second));
      continue;
    }
    if (x.must) RC_FAIL(where + " stored or counted, not named for" + Described(x.reasons));
    if (x.onFile) {
      ++onFile;
      continue;
    }
    const std::string code = UpperAscii(row.code);
    if (!records.contains(code)) RC_FAIL(where + " neither stored nor named");
    if (!claimed.insert(code).second) RC_FAIL(where + " stored by another row too");
    const std::string differences = Differences(records[code], x.record);
    if (!differences.empty() && std::find(x.alternatives.begin(), x.alternatives.end(), records[code]) == x.alternatives.end())
      RC_FAIL(where + " stored with" + differences);
    cut += x.cut;
  }
  for (const auto& [code, record] : records)
    if (!claimed.contains(code) && !mayStore.contains(code)) RC_FAIL("a record no row means: " + Cp874ToUtf8(code));
  RC_ASSERT(report.OnFile == onFile);
  RC_ASSERT(report.Added == Integer(records.size()));
  RC_ASSERT(Integer(report.Cut.size()) == cut);
  RC_TAG(claimed.size() + std::size_t(onFile) == office.rows.size() - 1 - std::size_t(std::count_if(
                                                     office.rows.begin(), office.rows.end(),
                                                     [](const FileRow& r) { return r.kind != RowKind::Employee; }))
             ? "every employee row stored or on file"
             : "an employee row named");
}
