/*
 * Reduces a report's text log to the texts drawn on each final page, and sets up the data and calc
 * components that produce such logs. CalcTextsOf parses the log; CalcColumn and OverlappingTexts
 * then query its pages by position. On the building side, Data fills the pipeline and NewCalc
 * binds a calc to the one the report holds.
 */
#include "tests/report/components/calc/calc_fixture.h"

#include <sstream>

#include "platform/core/runtime/units.h"
#include "report/components/calc/rp_calc_rtti.h"
#include "report/core/data/rp_field.h"
#include "report/core/reports/rp_report.h"
#include "report/text/rp_text_rtti.h"

std::ostream& operator<<(std::ostream& Out, const CalcPageText& Text) {
  return Out << Text.left << " " << Text.top << " " << Text.width << " " << Text.height << " " << Text.text;
}

CalcPageTexts CalcTextsOf(const std::string& Log) {
  CalcPageTexts pages;
  bool final = false;
  std::istringstream lines(Log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("-- page", 0) == 0) {
      final = line.find(" final") != std::string::npos;
      if (final) pages.emplace_back();
      continue;
    }
    // Texts of a page not marked final are dropped. Once final is true a page has been added, so
    // pages.back() below exists.
    if (line.rfind("TrpDraw", 0) != 0 || !final) continue;
    // "TrpDrawText LEFT TOP WIDTH HEIGHT TEXT"
    std::istringstream fields(line.substr(line.find(' ')));
    CalcPageText text;
    if (!(fields >> text.left >> text.top >> text.width >> text.height)) continue;
    // The rest of the line is the text, inner spaces included: "1000 0 15000 4000 Net 5.00" gives
    // "Net 5.00".
    std::getline(fields >> std::ws, text.text);
    pages.back().push_back(text);
  }
  return pages;
}

std::vector<std::vector<std::string>> CalcColumn(const CalcPageTexts& Pages, Integer Left) {
  std::vector<std::vector<std::string>> column;
  for (const auto& page : Pages) {
    // A page without a match keeps an empty entry, so indexes still agree with Pages.
    column.emplace_back();
    for (const CalcPageText& text : page)
      if (text.left == Left) column.back().push_back(text.text);
  }
  return column;
}

std::vector<std::string> OverlappingTexts(const std::vector<CalcPageText>& Page) {
  std::vector<std::string> pairs;
  for (std::size_t i = 0; i < Page.size(); ++i)
    for (std::size_t j = i + 1; j < Page.size(); ++j) {
      const CalcPageText& a = Page[i];
      const CalcPageText& b = Page[j];
      if (a.text.empty() || b.text.empty()) continue;
      // Strict comparisons let boxes touch: one at left 0, 1000 wide, does not overlap one at left
      // 1000.
      if (a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height)
        pairs.push_back(a.text + " / " + b.text);
    }
  return pairs;
}

std::vector<std::string> CalcRecords(int Count) {
  std::vector<std::string> records;
  for (int n = 1; n <= Count; ++n) records.push_back(std::to_string(n));
  return records;
}

CalcTest::CalcTest() {
  InitializeUnits(ReportComponentsUnits());
  InitializeUnits({rpCalcUnit});
}

TrpTextPipeline* CalcTest::Data(const std::vector<std::string>& Lines, std::initializer_list<TrpDataType> Types) {
  TrpTextPipeline* pipeline = report_->SetData(Lines);
  Integer i = 0;
  // Types go by position from field 0; fields past the end of the list are left as SetData made
  // them.
  for (TrpDataType type : Types) pipeline->GetField(i++)->SetDataType(type);
  return pipeline;
}

TrpDBCalc* CalcTest::NewCalc(TrpBand* Band, Integer Left, TrpDBCalcType Type, const std::string& Field) {
  auto* calc = New<TrpDBCalc>(Band, Left);
  // The pipeline is read at this moment, so the report must have its data before the calc is made.
  calc->SetDataPipeline(report_->Report()->DataPipeline());
  calc->SetDataField(Field);
  calc->SetDBCalcType(Type);
  return calc;
}
