// The employee import, property-based: a random office's employees (Thai and English names, codes,
// departments, amounts, dates a payroll can hold) are written in a random mix of the habits offices
// save their files with (docs/payroll-tool.md), loaded as the main form loads a file (TImportFile)
// and imported into a company of their own; every record is then read back from PRFILE01.DAT.
//
// What must hold, whatever the habits: every employee is stored with exactly the values the file
// means, or its row is named; no record holds a value its employee did not have (every byte of a
// record is the model's); every other row with text (a heading, a totals row, a note under the
// table) is named and a blank one is not; each row is named once; the report's counts are the
// records added and the rows named; a text cut to its field is named with its row.  The model
// knows what each row means, never what the import will decide about it: a row the file leaves two
// readings of may be named, never stored otherwise.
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

#include "app/import/import_file.h"
#include "app/record_layouts/employee_record.h"
#include "app/record_layouts/record_fields.h"
#include "app/import/employee_import.h"
#include "grid/string_grid/pro_grid_unit.h"
#include "grid/string_grid/pro_string_grid.h"
#include "payroll_fixture.h"
#include "platform/core/extended80/extended80.h"
#include "platform/core/runtime/units.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"

namespace {

using namespace employee_record;

std::string Thai(const char8_t* utf8) { return Utf8ToCp874(std::string(reinterpret_cast<const char*>(utf8))); }

// A number in [From, To), alike at every size of a case (RapidCheck's ranges grow with the size:
// early cases would pick the first values only); shrinks towards From.
int Pick(int From, int To) { return *rc::gen::resize(rc::kNominalSize, rc::gen::inRange(From, To)); }
// True once in N (shrinks towards false).
bool OnceIn(int N) { return Pick(0, N) == N - 1; }

// ---- What a file means ----

struct GregorianDate {
  int year = 0, month = 0, day = 0;
};

int DaysOf(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The run's date of every case (the payroll fixture's clock): 10 December 2026.
constexpr GregorianDate kRunDate{2026, 12, 10};

// A date in the years given.
GregorianDate AnyDate(int fromYear, int toYear) {
  const int year = Pick(fromYear, toYear + 1);
  const int month = Pick(1, 13);
  return {year, month, Pick(1, DaysOf(year, month) + 1)};
}

// One employee as the file means it.
struct Employee {
  std::string code, thaiName, englishName, address, address3, position;
  int choice6 = 1, department = 1;
  std::array<int, 6> small{};   // c9 .. c14
  std::array<std::string, 4> ids;   // c15 .. c18
  GregorianDate birth;
  std::optional<GregorianDate> start, third, end;   // c20 (none: the run's date), c21, c22
  bool flag = false;
  long long salary = 0, allowance = 0;   // in satang
};

const std::vector<std::string>& ThaiFirstNames() {
  static const std::vector<std::string> names{Thai(u8"สมชาย"), Thai(u8"สมหญิง"), Thai(u8"ประเสริฐ"), Thai(u8"วิไลวรรณ"),
                                              Thai(u8"ธนากร"),  Thai(u8"กมลวรรณ"), Thai(u8"อนุชา"),    Thai(u8"รัตนา"),
                                              Thai(u8"ชัยวัฒน์"), Thai(u8"นภาพร"), Thai(u8"ศิริพร"),    Thai(u8"วีระ")};
  return names;
}
const std::vector<std::string>& ThaiLastNames() {
  static const std::vector<std::string> names{Thai(u8"ใจดี"),   Thai(u8"รักงาน"),   Thai(u8"มั่นคง"), Thai(u8"ศรีสุข"),
                                              Thai(u8"แก้วมณี"), Thai(u8"ทองดี"),   Thai(u8"บุญมา"),  Thai(u8"เพชรงาม"),
                                              Thai(u8"สายทอง"), Thai(u8"อินทร์แก้ว")};
  return names;
}
const std::vector<std::string> kEnglishNames{"Somchai Jaidee", "Somying Rakngan", "Prasert Mankong", "Wilaiwan Srisuk",
                                             "Thanakorn Kaewmanee", "Anucha Boonma", "Napaporn Inkaew", "Wira Saithong"};
const std::vector<std::string>& Addresses() {
  static const std::vector<std::string> addresses{Thai(u8"101 ถนนสุขุมวิท"), Thai(u8"99/1 หมู่ 4"),
                                                  Thai(u8"แขวงคลองเตย เขตคลองเตย"), Thai(u8"กรุงเทพฯ 10110"),
                                                  Thai(u8"ต.บางพูด อ.ปากเกร็ด"),
                                                  Thai(u8"1234/56 หมู่ 4 ต.บางพูด อ.ปากเกร็ด ถนนพระราม 9")};   // 46
  return addresses;
}
const std::vector<std::string>& Positions() {
  static const std::vector<std::string> positions{Thai(u8"ผู้จัดการฝ่ายขาย"), Thai(u8"พนักงานขาย"), Thai(u8"นักบัญชี"),
                                                  Thai(u8"วิศวกร"), Thai(u8"เลขานุการ"),
                                                  Thai(u8"ผู้ช่วยผู้จัดการฝ่ายบัญชีและการเงิน")};   // 35
  return positions;
}

template <class T>
const T& OneOf(const std::vector<T>& Items) {
  return Items[std::size_t(Pick(0, int(Items.size())))];
}

// An employee of the office: born 1950 to 2008 (at most 80 and at least 18 on the run's date),
// started at 16 or older and not after the run's date, an end date after the start.
Employee AnyEmployee(int Index) {
  Employee e;
  e.code = std::string(1, "EASK"[Pick(0, 4)]) + std::to_string(100 + Index);
  e.thaiName = OneOf(ThaiFirstNames()) + " " + OneOf(ThaiLastNames());
  e.englishName = OneOf(kEnglishNames);
  e.address = *rc::gen::arbitrary<bool>() ? OneOf(Addresses()) : std::string();
  e.address3 = *rc::gen::arbitrary<bool>() ? OneOf(Addresses()) : std::string();
  e.position = OneOf(Positions());
  e.choice6 = Pick(1, 3);
  e.department = Pick(1, 61);
  for (int& value : e.small) value = Pick(0, 4);
  e.ids = {std::to_string(3101700000000LL + Index), "123-4-5678" + std::to_string(Index % 10) + "-0",
           "CARD" + std::to_string(1000 + Index), "SSO" + std::to_string(500000 + Index)};
  e.birth = AnyDate(1950, 2008);
  if (!OnceIn(5)) {
    e.start = AnyDate(e.birth.year + 16, 2026);
    if (e.start->year == 2026 && e.start->month == 12) e.start->day = std::min(e.start->day, kRunDate.day);
  }
  const GregorianDate from = e.start.value_or(kRunDate);
  if (e.start && OnceIn(4)) e.third = AnyDate(from.year, std::min(from.year + 3, 2026));
  if (e.start && OnceIn(3)) e.end = AnyDate(from.year + 1, 2027);
  e.flag = *rc::gen::arbitrary<bool>();
  e.salary = (Pick(300, 150001) * 4LL + Pick(0, 4)) * 25;   // .00, .25, .50, .75
  e.allowance = OnceIn(4) ? 0 : Pick(1, 3001) * 100LL;
  return e;
}

// ---- How the file writes it ----

enum class YearForm { Buddhist4, Buddhist2, Gregorian4, Gregorian2 };

// A date as a row of a YearForm writes it: two-digit years only where one is read back to the same
// year in its era (Buddhist 2500 .. 2599, Gregorian 1930 .. 2029); else four digits.
std::string DateText(const GregorianDate& Date, YearForm Form, bool MonthFirst, bool Padded) {
  const bool buddhist = Form == YearForm::Buddhist4 || Form == YearForm::Buddhist2;
  const int year = buddhist ? Date.year + 543 : Date.year;
  const bool twoDigits = (Form == YearForm::Buddhist2 && year >= 2500 && year <= 2599) ||
                         (Form == YearForm::Gregorian2 && year >= 1930 && year <= 2029);
  char text[32];
  const int first = MonthFirst ? Date.month : Date.day, second = MonthFirst ? Date.day : Date.month;
  std::snprintf(text, sizeof text, Padded ? "%02d/%02d/" : "%d/%d/", first, second);
  char yearText[16];
  std::snprintf(yearText, sizeof yearText, twoDigits ? "%02d" : "%d", twoDigits ? year % 100 : year);
  return std::string(text) + yearText;
}

// An amount in satang as a file writes it: with its decimals or, when whole and Tails is off,
// without; "45,000.00" quoted where Thousands is on.
std::string AmountText(long long Satang, bool Tails, bool Thousands) {
  std::string whole = std::to_string(Satang / 100);
  if (Thousands)
    for (int at = int(whole.size()) - 3; at > 0; at -= 3) whole.insert(std::size_t(at), ",");
  char cents[24];
  std::snprintf(cents, sizeof cents, ".%02lld", Satang % 100);
  const std::string text = whole + (Satang % 100 != 0 || Tails ? cents : "");
  return Thousands && text.find(',') != std::string::npos ? "\"" + text + "\"" : text;
}

// A field quoted as a file must write it when it holds the delimiter, a quote or a line break.
std::string Field(const std::string& Text) {
  if (Text.find_first_of(",\"\r\n") == std::string::npos) return Text;
  std::string quoted = "\"";
  for (const char c : Text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// What a row of the file is.
enum class RowKind { Employee, Blank, Other };
struct Record {
  RowKind kind = RowKind::Other;
  int employee = -1;
  std::string text;   // the line(s), without the line end
};

// The stored form of a text of a field of Width: cut before a base character whose marks would not
// fit (code page 874's marks above and below a letter).
std::string StoredText(const std::string& Text, int Width) {
  if (int(Text.size()) <= Width) return Text;
  const auto isMark = [](unsigned char b) { return b == 0xD1 || (b >= 0xD4 && b <= 0xDA) || (b >= 0xE7 && b <= 0xEE); };
  std::size_t cut = std::size_t(Width);
  while (cut > 0 && isMark(static_cast<unsigned char>(Text[cut]))) --cut;
  return Text.substr(0, cut);
}

std::string Packed(const GregorianDate& Date) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d%02d%02d", (Date.year + 543) % 100, Date.month, Date.day);
  return text;
}

// The record the import is to store for the employee, byte for byte.
EmployeeRecord ExpectedRecord(const Employee& E) {
  EmployeeRecord r{};
  Byte* const b = r.data();
  SetFieldText(b, EmployeeCode.offset, EmployeeCode.width, E.code);
  SetFieldText(b, ThaiName.offset, ThaiName.width, StoredText(E.thaiName, ThaiName.width));
  SetFieldText(b, Col2Text.offset, Col2Text.width, StoredText(E.address, Col2Text.width));
  SetFieldText(b, Col3Text.offset, Col3Text.width, StoredText(E.address3, Col3Text.width));
  SetFieldText(b, EnglishName.offset, EnglishName.width, E.englishName);
  b[Col6Choice] = Byte(E.choice6);
  char department[16];
  std::snprintf(department, sizeof department, "%02d", E.department);
  SetFieldText(b, DepartmentCode.offset, DepartmentCode.width, department);
  SetFieldText(b, Position.offset, Position.width, StoredText(E.position, Position.width));
  const Integer smallFields[] = {Col9Byte, Col10Byte, Col11Byte, Col12Byte, Col13Byte, Col14Byte};
  for (std::size_t i = 0; i < 6; ++i) b[smallFields[i]] = Byte(E.small[i]);
  const TextField ids[] = {Col15Text, Col16Text, Col17Text, Col18Text};
  for (std::size_t i = 0; i < 4; ++i) SetFieldText(b, ids[i].offset, ids[i].width, E.ids[i]);
  char birth[40];
  std::snprintf(birth, sizeof birth, "%02d/%02d/%d", E.birth.day, E.birth.month, E.birth.year + 543);
  SetFieldText(b, Col19Date.offset, Col19Date.width, birth);
  SetFieldText(b, Col20Date.offset, Col20Date.width, Packed(E.start.value_or(kRunDate)));
  if (E.third) SetFieldText(b, Col21Date.offset, Col21Date.width, Packed(*E.third));
  if (E.end) SetFieldText(b, Col22Date.offset, Col22Date.width, Packed(*E.end));
  b[Col23Flag] = E.flag ? 1 : 0;
  SetFieldFloat(b, Col24Amount, DoubleToExtended80(double(E.salary) / 100));
  SetFieldFloat(b, Col25Amount, DoubleToExtended80(double(E.allowance) / 100));
  return r;
}

// The texts of the employee's fields that the record cuts (the report names each).
int CutFields(const Employee& E) {
  return int(E.thaiName.size() > 40) + int(E.address.size() > 40) + int(E.address3.size() > 40) +
         int(E.position.size() > 30);
}

// One file of employees and the habits it is written with.
struct OfficeFile {
  std::vector<Employee> employees;
  std::vector<Record> records;   // record 0: the titles
  std::string bytes;
};

std::string TitleLine(bool Wrapped, bool Notes) {
  std::vector<std::string> titles{Wrapped ? Field(Thai(u8"รหัส\r\nพนักงาน")) : Thai(u8"รหัสพนักงาน"), Thai(u8"ชื่อ")};
  for (int col = 2; col < 26; ++col) titles.push_back("c" + std::to_string(col));
  titles[5] = Thai(u8"ชื่อภาษาอังกฤษ");
  titles[8] = Thai(u8"ตำแหน่ง");
  if (Notes) titles.push_back(Thai(u8"หมายเหตุ"));
  std::string line;
  for (std::size_t i = 0; i < titles.size(); ++i) line += (i != 0 ? "," : "") + titles[i];
  return line;
}

OfficeFile AnyOfficeFile() {
  OfficeFile file;
  const int count = Pick(1, 9);
  for (int i = 0; i < count; ++i) file.employees.push_back(AnyEmployee(i));
  // The file's habits.
  const bool trailing = *rc::gen::arbitrary<bool>(), notes = *rc::gen::arbitrary<bool>();
  const bool wrapped = OnceIn(4), tails = *rc::gen::arbitrary<bool>();
  const bool thousands = *rc::gen::arbitrary<bool>(), padded = *rc::gen::arbitrary<bool>();
  const auto fileForm = static_cast<YearForm>(Pick(0, 4));
  const bool mixedForms = OnceIn(3);
  const auto line = [&](std::vector<std::string> cells) {
    cells.resize(26);
    if (notes) cells.push_back(*rc::gen::arbitrary<bool>() ? Thai(u8"ลาออก") : std::string());
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i != 0 ? "," : "") + cells[i];
    return text + (trailing ? "," : "");
  };
  file.records.push_back({RowKind::Other, -1, TitleLine(wrapped, notes) + (trailing ? "," : "")});
  // Rows with a lone quote (a ditto mark) and one with a name's stray opening quote.
  std::set<int> dittos;
  if (count >= 2 && OnceIn(8))
    for (int k = Pick(1, 4); k > 0; --k) dittos.insert(Pick(0, count));
  const int stray = OnceIn(10) ? Pick(0, count) : -1;
  for (int i = 0; i < count; ++i) {
    Employee& e = file.employees[std::size_t(i)];
    if (OnceIn(6)) file.records.push_back({RowKind::Blank, -1, trailing ? "," : ""});
    if (OnceIn(10))
      file.records.push_back({RowKind::Other, -1, line({Thai(u8"แผนก ") + std::to_string(e.department)})});
    const auto form = mixedForms ? static_cast<YearForm>(Pick(0, 4)) : fileForm;
    // A month-first row shows it: its birth date's day cannot be a month.
    const bool monthFirst = OnceIn(4);
    if (monthFirst) e.birth.day = Pick(13, DaysOf(e.birth.year, e.birth.month) + 1);
    std::vector<std::string> cells(26);
    cells[0] = e.code;
    // A nickname in quotes before the name, typed as a person types it or written as a program
    // writes it (its quotes doubled in a quoted cell): both mean the quotes.
    const bool nickname = OnceIn(10);
    if (nickname) e.thaiName = "\"" + Thai(u8"ต้น") + "\" " + e.thaiName;
    cells[1] = nickname && *rc::gen::arbitrary<bool>() ? e.thaiName : Field(e.thaiName);
    if (i == stray) cells[1] = "\"" + e.thaiName;   // a stray opening quote, closed where it may be
    // An address over two lines in one quoted cell, a comma on its second.
    if (!e.address.empty() && OnceIn(5)) {
      cells[2] = Field(e.address + "\r\n" + Thai(u8"ต.บางพูด, อ.ปากเกร็ด"));
      e.address += " " + Thai(u8"ต.บางพูด, อ.ปากเกร็ด");
    } else {
      cells[2] = Field(e.address);
    }
    cells[3] = dittos.contains(i) ? "\"" : Field(e.address3);
    cells[5] = Field(e.englishName);
    cells[6] = std::to_string(e.choice6);
    cells[7] = std::to_string(e.department);
    cells[8] = Field(e.position);
    for (std::size_t k = 0; k < 6; ++k) cells[9 + k] = std::to_string(e.small[k]);
    for (std::size_t k = 0; k < 4; ++k) cells[15 + k] = e.ids[k];
    cells[19] = DateText(e.birth, form, monthFirst, padded);
    if (e.start) cells[20] = DateText(*e.start, form, monthFirst, padded);
    if (e.third) cells[21] = DateText(*e.third, form, monthFirst, padded);
    if (e.end) cells[22] = DateText(*e.end, form, monthFirst, padded);
    cells[23] = e.flag ? OneOf(std::vector<std::string>{"Y", "Yes", "TRUE", "1", Thai(u8"ใช่")})
                       : OneOf(std::vector<std::string>{"N", "No", "0", Thai(u8"ไม่"), ""});
    // Now and then a salary typed with its thousands and no quotes (a comma moves the later cells).
    cells[24] = AmountText(e.salary, tails, thousands);
    if (OnceIn(20)) {
      const std::string typed = AmountText(e.salary, tails, true);
      cells[24] = typed.front() == '"' ? typed.substr(1, typed.size() - 2) : typed;
    }
    cells[25] = e.allowance == 0 ? OneOf(std::vector<std::string>{"0", "0.00", "", "-"})
                                 : AmountText(e.allowance, tails, thousands);
    file.records.push_back({RowKind::Employee, i, line(cells)});
  }
  // Under the table: a totals row, a note (which may close a stray quote).
  if (*rc::gen::arbitrary<bool>()) {
    long long sum = 0;
    for (const Employee& e : file.employees) sum += e.salary;
    file.records.push_back({RowKind::Other, -1,
                            line({Thai(u8"รวมเงิน"), std::to_string(count) + Thai(u8" ท่าน"), "", "", "", "", "", "", "",
                                  "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", AmountText(sum, true, true)})});
  }
  if (OnceIn(4)) file.records.push_back({RowKind::Other, -1, Thai(u8"หมายเหตุ: ข้อมูล ณ \"1/12/2569\"")});
  for (const Record& record : file.records) file.bytes += record.text + "\r\n";
  return file;
}

// ---- One import of a file into a company of its own ----

// A company folder beside the suite's folders for one case, started as the tool starts it, and a
// grid on a hidden form for the file.
class ImportCase : public PayrollFixture {
 public:
  ImportCase() {
    SetUp();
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
  // Loads and imports the file; the refusal's text when the file is refused.  FirstLines: the line
  // each row the load made began on.
  std::string Import(const std::string& Bytes, TImportReport& Report, std::vector<Integer>& FirstLines) {
    const std::string path = (root_ / "office.csv").string();
    WriteBytes(path, Bytes);
    TImportFile file(grid_);
    if (std::string refusal = file.Load(path); !refusal.empty()) return refusal;
    for (Integer row = 0; row < file.Rows().RowCount(); ++row) FirstLines.push_back(file.Rows().FirstLine(row));
    Report = ImportAllRows(file.Rows());
    ClosePayrollCompany();
    return {};
  }
  // The records in use of PRFILE01.DAT, after its header record, as its bytes hold them.
  std::vector<EmployeeRecord> Records() const {
    const std::string data = Company("PRFILE01.DAT");
    std::vector<EmployeeRecord> records;
    for (std::size_t at = kSize; at + kSize <= data.size(); at += kSize) {
      EmployeeRecord record;
      std::copy_n(reinterpret_cast<const Byte*>(data.data() + at), kSize, record.begin());
      if ((record[0] | record[1] | record[2] | record[3]) == 0) records.push_back(record);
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

}  // namespace

RC_GTEST_PROP(EmployeeImportProperties, EveryEmployeeIsStoredAsTheFileMeansItOrItsRowIsNamed, ()) {
  const OfficeFile file = AnyOfficeFile();
  RC_LOG() << Cp874ToUtf8(file.bytes);
  ImportCase company;
  RC_ASSERT(company.Started());
  TImportReport report;
  std::vector<Integer> firstLines;
  const std::string refusal = company.Import(file.bytes, report, firstLines);
  RC_ASSERT(Cp874ToUtf8(refusal) == std::string());
  // Every record is an employee's, with exactly its values.
  const std::vector<EmployeeRecord> records = company.Records();
  std::map<std::string, int> byCode;
  for (std::size_t i = 0; i < file.employees.size(); ++i) byCode[file.employees[i].code] = int(i);
  std::set<int> stored;
  int cut = 0;
  for (const EmployeeRecord& record : records) {
    const std::string code = GetFieldText(record.data(), EmployeeCode.offset, EmployeeCode.width);
    const auto employee = byCode.find(code);
    if (employee == byCode.end()) RC_FAIL("a record no employee has: " + Cp874ToUtf8(code));
    RC_ASSERT(stored.insert(employee->second).second);
    const std::string differences = Differences(record, ExpectedRecord(file.employees[std::size_t(employee->second)]));
    if (!differences.empty()) RC_FAIL(code + " stored with" + differences);
    cut += CutFields(file.employees[std::size_t(employee->second)]);
  }
  // Each row named once; every record of the file with text not stored has a row of its lines named
  // (a quote that paired with another may have cut it into rows), a blank one none; the counts.
  const std::set<Integer> named(report.LeftOutRows.begin(), report.LeftOutRows.end());
  RC_ASSERT(named.size() == report.LeftOutRows.size());
  RC_ASSERT(report.LeftOut.size() == report.LeftOutRows.size());
  Integer line = 1;
  for (std::size_t index = 0; index < file.records.size(); ++index) {
    const Record& record = file.records[index];
    const Integer last = line + Integer(std::count(record.text.begin(), record.text.end(), '\n'));
    bool isNamed = false;
    for (Integer row = 0; row < Integer(firstLines.size()); ++row)
      isNamed = isNamed || (firstLines[std::size_t(row)] >= line && firstLines[std::size_t(row)] <= last && named.contains(row));
    line = last + 1;
    if (index == 0) continue;
    if (record.kind == RowKind::Blank) RC_ASSERT(!isNamed);
    if (record.kind == RowKind::Other) RC_ASSERT(isNamed);
    if (record.kind == RowKind::Employee && !stored.contains(record.employee) && !isNamed)
      RC_FAIL("row " + std::to_string(index + 1) + " neither stored nor named: " + Cp874ToUtf8(record.text));
  }
  RC_ASSERT(report.Added == Integer(records.size()));
  RC_ASSERT(report.OnFile == 0);
  RC_ASSERT(Integer(report.Cut.size()) == cut);
  RC_TAG(records.size() == file.employees.size() ? "all stored" : "some named");
}
