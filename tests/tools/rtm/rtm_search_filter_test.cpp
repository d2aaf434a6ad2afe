// The search criteria rtm applies to its text pipelines, in one process: every operator of a
// criterion on a date field over day numbers (the records it keeps), its values given as dates in
// the locale's form or as day numbers, the filtered copy of a UTF-8 file of CR line ends, and a
// record the field cannot read refused with the pipeline's "Invalid Value".
#include "tools/rtm/rtm_search_filter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/classes/components/component.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/strings/cp874.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/data/rp_custom_data_pipeline.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/reports/rp_report.h"
#include "tests/support/os/temp_folder.h"

namespace {

class RtmSearchFilterTest : public ::testing::Test {
 protected:
  RtmSearchFilterTest() {
    pipeline_ = new TrpTextPipeline(&owner_);
    pipeline_->SetName("Data");
    pipeline_->CreateField("Name", dtString, 10);
    pipeline_->CreateField("Paid", dtDate, 10);
    report_ = new TrpReport(&owner_);
  }

  // The data file's lines as FileName.
  void Write(const std::string& Lines) {
    std::ofstream(folder_ / "paid.csv", std::ios::binary) << Lines;
    pipeline_->SetFileName(folder_ / "paid.csv");
  }

  // The names of the records one criterion of Type on Paid keeps.
  std::vector<std::string> Kept(TrpDataType Type, TrpSearchOperatorType Operator, const std::string& Expression) {
    TrpAutoSearchField* criterion = report_->CreateAutoSearchCriteria("Data", "Paid", Operator, Expression, false);
    criterion->SetDataType(Type);
    const std::string own = pipeline_->FileName();
    // The pipeline reads its own file again, and the criterion goes, however the filter ends.
    ScopeExit restore([&] {
      if (pipeline_->GetActive()) pipeline_->Close();
      pipeline_->SetFileName(own);
      FreeObject(criterion);
    });
    TRtmSearchFilter filter;
    filter.Apply(&owner_, report_);
    // The copy, read by the pipeline as the report reads it.
    std::vector<std::string> names;
    pipeline_->Open();
    for (pipeline_->First(); !pipeline_->GetEOF(); pipeline_->Next()) names.push_back(pipeline_->GetFieldAsString("Name"));
    return names;
  }

  static std::string Day(Word Month, Word Day) { return DateToStr(EncodeDate(2026, Month, Day)); }

  TempFolder folder_;
  TComponent owner_{nullptr};
  TrpTextPipeline* pipeline_;
  TrpReport* report_;
};

// Paid as day numbers: 15 January, 15 February, 15 March at 18:00 (a date field reads the day), 15
// April 2026, and none.
TEST_F(RtmSearchFilterTest, EveryOperatorOfADateCriterionComparesTheDaysTheFieldReads) {
  Write("Somchai,46037\nMalee,46068\nAnan,46096.75\nKanya,46127\nLek,\n");
  using Names = std::vector<std::string>;
  const struct {
    TrpSearchOperatorType op;
    std::string expression;
    Names kept;
  } cases[] = {
      {soEqual, Day(3, 15), {"Anan"}},
      {soEqual, "46096", {"Anan"}},   // a day number, as the field reads one
      {soNotEqual, Day(3, 15), {"Somchai", "Malee", "Kanya", "Lek"}},
      {soLessThan, Day(3, 1), {"Somchai", "Malee"}},
      {soLessThanOrEqualTo, Day(2, 15), {"Somchai", "Malee"}},
      {soGreaterThan, Day(3, 15), {"Kanya"}},
      {soGreaterThanOrEqualTo, Day(3, 15), {"Anan", "Kanya"}},
      {soLike, "4603", {"Somchai"}},   // begins with: the text
      {soNotLike, "4603", {"Malee", "Anan", "Kanya", "Lek"}},
      {soBetween, Day(2, 1) + "," + Day(3, 31), {"Malee", "Anan"}},
      {soNotBetween, Day(2, 1) + "," + Day(3, 31), {"Somchai", "Kanya", "Lek"}},
      {soInList, Day(1, 15) + "," + Day(4, 15), {"Somchai", "Kanya"}},
      {soNotInList, Day(1, 15) + "," + Day(4, 15), {"Malee", "Anan", "Lek"}},
      {soBlank, "", {"Lek"}},
      {soNotBlank, "", {"Somchai", "Malee", "Anan", "Kanya"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.op)) + " " + c.expression);
    EXPECT_EQ(Kept(dtDate, c.op, c.expression), c.kept);
  }
}

// The copy holds the records kept as the file holds them: after a UTF-8 byte order mark (though the
// first record goes), with CR line ends.
TEST_F(RtmSearchFilterTest, TheFilteredCopyKeepsTheFilesTextAndLineEnds) {
  const std::string thai = "\xC1\xD2\xC5\xD5";   // "มาลี" in code page 874
  Write("\xEF\xBB\xBFSomchai,46037\r" + Cp874ToUtf8(thai) + ",46068\rAnan,46096\r");
  EXPECT_EQ(Kept(dtDate, soGreaterThan, Day(1, 31)), (std::vector<std::string>{thai, "Anan"}));
}

// Data that printed before keeps printing: dates in the locale's form, which the field cannot read,
// compare as the criterion reads them; a text neither can read stops the run with the pipeline's
// message, and so does a search value that is no date.
TEST_F(RtmSearchFilterTest, ATextNeitherTheFieldNorTheCriterionReadsIsAnInvalidValue) {
  Write("Somchai," + Day(1, 15) + "\nMalee,46068\n");
  EXPECT_EQ(Kept(dtDate, soGreaterThan, Day(1, 31)), std::vector<std::string>{"Malee"});
  EXPECT_EQ(Kept(dtDate, soLessThan, Day(1, 31)), std::vector<std::string>{"Somchai"});
  Write("Somchai,46037\nMalee,hello\n");
  try {
    Kept(dtDate, soGreaterThan, Day(1, 1));
    ADD_FAILURE() << "hello was compared";
  } catch (const EDataError& e) {
    EXPECT_EQ(e.Message(), "Invalid Value: Paid = 'hello'");
  }
  EXPECT_THROW(Kept(dtDate, soGreaterThan, "soon"), Exception);
}

}  // namespace
