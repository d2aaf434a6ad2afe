#include "tools/reportdata/report_data.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string_view>

#include "app/import/employee_import.h"
#include "app/import/import_cell_text.h"
#include "app/import/import_row_text.h"

namespace {

// The number as the shortest digits that read back as it, at least two after the point.
std::string AmountText(double Amount) {
  if (Amount == 0) return "0.00";   // a bracketed zero reads as -0
  char digits[400];
  const auto end = std::to_chars(digits, digits + sizeof digits, Amount, std::chars_format::fixed).ptr;
  std::string text(digits, end);
  const std::size_t point = text.find('.');
  const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
  if (point == std::string::npos) text += '.';
  text.append(decimals < 2 ? 2 - decimals : 0, '0');
  return text;
}

// The cell as one field of a line: each line break one blank; quoted, its quotes doubled, when it
// holds the delimiter or a quote.
std::string FieldText(std::string_view Cell) {
  std::string text;
  for (std::size_t i = 0; i < Cell.size(); ++i) {
    if (Cell[i] == '\r' && i + 1 < Cell.size() && Cell[i + 1] == '\n') continue;   // CR LF: one blank, at the LF
    text += Cell[i] == '\r' || Cell[i] == '\n' ? ' ' : Cell[i];
  }
  if (text.find_first_of(",\"") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string LineText(const TImportRows& Rows, Integer Row) { return "line " + std::to_string(Rows.FirstLine(Row)); }

class TDataWriter {
 public:
  explicit TDataWriter(const TImportRows& Rows) : rows_(Rows), run_(Rows) {}

  TReportData Make() {
    for (Integer row = 1; row < rows_.RowCount(); ++row) ReadRowAsImported(row, run_);
    run_.FinishReport();
    for (std::size_t i = 0; i < run_.Report.LeftOut.size(); ++i)
      named_.emplace(run_.Report.LeftOutRows[i], run_.Report.LeftOut[i]);
    for (std::size_t i = 0; i < run_.Report.Differ.size(); ++i)
      named_.emplace(run_.Report.DifferRows[i], run_.Report.Differ[i]);
    for (Integer row = 1; row < rows_.RowCount(); ++row) Write(row);
    return std::move(data_);
  }

 private:
  void Write(Integer Row) {
    TRowText& row = run_.Row;
    row.Read(Row);
    const std::string line = LineText(rows_, Row);
    if (IsBlankRow(row)) return data_.Told.push_back(line + ": left out, an empty row");
    if (std::string fault = NoEmployeeFault(row, run_.Conventions); !fault.empty())
      return data_.Told.push_back(line + ": left out, no employee: " + fault);
    std::vector<std::string> faults;   // the lines naming its amounts that have no number
    const Integer fields = std::max(rows_.FieldCount(Row), kImportColumns);
    for (Integer col = 0; col < fields; ++col) {
      if (col > 0) data_.Bytes += ',';
      data_.Bytes += col == kSalaryCol || col == kSecondAmountCol ? Amount(col, faults)
                     : col < kImportColumns                      ? FieldText(row[col])
                                                                 : FieldText(rows_.Cell(col, Row));
    }
    data_.Bytes += "\r\n";
    const auto named = named_.find(Row);
    if (named != named_.end() && std::find(faults.begin(), faults.end(), named->second) == faults.end())
      data_.Told.push_back(line + ": kept, though an import would leave it out: " + named->second);
    for (const std::string& fault : faults) data_.Told.push_back(line + ": an amount without a number: " + fault);
    data_.Unreadable += Integer(faults.size());
  }

  // The amount of the current row's column Col as a number's digits; "" for an empty cell, and for
  // one the import cannot read, whose line is added to Faults.
  std::string Amount(Integer Col, std::vector<std::string>& Faults) {
    const TRowText& row = run_.Row;
    if (TrimCellBlanks(row[Col]).empty()) return {};
    std::string fault;
    const std::optional<double> amount = ReadAmount(row, Col, run_.Conventions.Dates, fault);
    if (amount) return AmountText(*amount);
    Faults.push_back(std::move(fault));
    return {};
  }

  const TImportRows& rows_;
  TImportRun run_;
  std::map<Integer, std::string> named_;   // the import's line naming each row it leaves out
  TReportData data_;
};

}  // namespace

TReportData MakeReportData(const TImportRows& Rows) { return TDataWriter(Rows).Make(); }
