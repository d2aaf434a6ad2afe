#include "report/core/data/rp_custom_data_pipeline.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "report/core/data/rp_field.h"
#include "report/core/data/rp_key_compare.h"
#include "report/core/data/rp_master_field_link.h"
#include "report/core/data/rp_text_pipeline.h"
#include "tests/report/core/data/pipeline_fixture.h"

namespace {

using pipelinetest::JoinLines;
using pipelinetest::Records;

class PipelineLinksTest : public pipelinetest::PipelineTest {
 protected:
  // A master over the keys given and a detail over "key,value" lines, linked on their first
  // fields, opened and started as the report starts its pipelines.
  void Link(const std::vector<std::string>& MasterKeys, const std::vector<std::string>& DetailLines) {
    master_ = NewPipeline(JoinLines(MasterKeys, "\r\n"), {10});
    detail_ = NewPipeline(JoinLines(DetailLines, "\n"), {10, 10});
    detail_->AddLink(master_, "F1", "F1");
    pipelines_ = {master_, detail_};
  }
  void Start() {
    for (TrpDataPipeline* pipeline : pipelines_) pipeline->Open();
    for (TrpDataPipeline* pipeline : pipelines_) pipeline->InitTraversal(pipelines_);
    master_->First();
  }
  TrpMasterFieldLink* TheLink() const { return detail_->GetLink(0); }
  // What the master and the detail tell, in order, their files named MASTERFILE and FILE and their
  // pipelines MASTER and DETAIL.
  std::vector<std::string>& Hear() {
    heard_.clear();
    for (TrpTextPipeline* pipeline : {master_, detail_})
      pipeline->OnReadWarning = [this](TObject*, const std::string& Message) {
        std::string text = Message;
        for (const auto& [name, shown] :
             {std::pair(detail_->FileName(), "FILE"), std::pair(master_->FileName(), "MASTERFILE"),
              std::pair(master_->Name(), "MASTER"), std::pair(detail_->Name(), "DETAIL")})
          for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, name.size(), shown);
        heard_.push_back(text);
      };
    return heard_;
  }
  std::vector<std::string> heard_;
  // The detail's values of the second field over its traversal for the master's current record.
  std::vector<std::string> DetailValues() {
    std::vector<std::string> values;
    if (detail_->HasTraversalState(NoRecords)) return values;
    for (; !detail_->GetEOF(); detail_->Next()) values.push_back(detail_->GetFieldAsString("F2"));
    return values;
  }

  TrpTextPipeline* master_ = nullptr;
  TrpTextPipeline* detail_ = nullptr;
  std::vector<TrpDataPipeline*> pipelines_;
};

TEST_F(PipelineLinksTest, ADetailFollowsItsMasterAndItsRangeIndexLearns) {
  Link({"5"}, {"3,a", "5,b", "5,c", "7,d"});
  Start();
  EXPECT_EQ(detail_->GetFieldAsString("F2"), "b");
  EXPECT_TRUE(detail_->HasTraversalState(FirstRecord));
  detail_->Next();
  EXPECT_FALSE(detail_->GetEOF());
  detail_->Next();
  EXPECT_TRUE(detail_->GetEOF());
  Integer begin = 0, end = 0;
  ASSERT_NE(detail_->LinkRangeIndex(), nullptr);
  EXPECT_TRUE(detail_->LinkRangeIndex()->GetBegin(0, begin) && detail_->LinkRangeIndex()->GetEnd(0, end));
  EXPECT_EQ(begin, 1);
  EXPECT_EQ(end, 2);

  // A second visit moves straight to the begin: one move of the data.
  Integer moves = 0;
  detail_->OnDataChange = [&moves](TObject*) { ++moves; };
  master_->First();
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(detail_->GetFieldAsString("F2"), "b");
  detail_->OnDataChange = nullptr;
  EXPECT_EQ(DetailValues(), (std::vector<std::string>{"b", "c"}));
}

// The detail's rows of every master, in the master's order; with SkipWhenNoRecords off every
// master is visited.  Each master's rows are read forwards, each announced as a report prints it,
// then backwards from the last.
std::map<std::string, std::vector<std::string>> RowsByMaster(TrpTextPipeline* Master, TrpTextPipeline* Detail,
                                                             std::vector<std::string>* Backwards = nullptr) {
  std::map<std::string, std::vector<std::string>> rows;
  for (Master->First(); !Master->GetEOF(); Master->Next()) {
    std::vector<std::string>& mine = rows[Master->GetFieldAsString("F1")];
    if (Detail->HasTraversalState(NoRecords)) continue;
    for (; !Detail->GetEOF(); Detail->Next()) {
      Detail->DoOnTraversal();
      mine.push_back(Detail->GetFieldAsString("F2"));
    }
    if (Backwards == nullptr) continue;
    Detail->Last();
    Backwards->push_back(Detail->GetFieldAsString("F2"));
    for (Detail->Prior(); !Detail->GetBOF(); Detail->Prior()) Backwards->push_back(Detail->GetFieldAsString("F2"));
  }
  return rows;
}

// A detail's file need not follow its master: each master finds its own rows by key, in the file's
// order, whatever order either file holds, on every visit (the range index learns them) and
// backwards too.  Rows whose key no master has print under none.
TEST_F(PipelineLinksTest, EachMasterFindsItsOwnRowsWhateverOrderTheFilesHold) {
  using Rows = std::map<std::string, std::vector<std::string>>;
  const struct {
    const char* name;
    std::vector<std::string> masters, details;
    Rows expected;
  } cases[] = {
      {"bonus rows in no order", {"E1", "E2", "E3"}, {"E2,100", "E1,10", "E1,20", "E3,1000", "E2,200"},
       {{"E1", {"10", "20"}}, {"E2", {"100", "200"}}, {"E3", {"1000"}}}},
      {"masters in no order either", {"E3", "E1", "E2"}, {"E2,100", "E1,10", "E1,20", "E3,1000", "E2,200"},
       {{"E1", {"10", "20"}}, {"E2", {"100", "200"}}, {"E3", {"1000"}}}},
      {"rows in reverse, a master without rows, rows without a master", {"A", "B", "C"},
       {"X,9", "C,3", "C,2", "A,1"}, {{"A", {"1"}}, {"B", {}}, {"C", {"3", "2"}}}},
      {"in order, as before", {"1", "2", "3"}, {"1,a", "1,b", "2,c", "3,d"},
       {{"1", {"a", "b"}}, {"2", {"c"}}, {"3", {"d"}}}},
      {"one row", {"K"}, {"K,only"}, {{"K", {"only"}}}},
      {"no rows", {"K", "L"}, {}, {{"K", {}}, {"L", {}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Link(c.masters, c.details);
    detail_->SetSkipWhenNoRecords(false);
    Start();
    std::vector<std::string> backwards;
    EXPECT_EQ(RowsByMaster(master_, detail_, &backwards), c.expected);
    std::vector<std::string> expectedBackwards;
    for (const std::string& key : c.masters) {
      const std::vector<std::string>& rows = c.expected.at(key);
      expectedBackwards.insert(expectedBackwards.end(), rows.rbegin(), rows.rend());
    }
    EXPECT_EQ(backwards, expectedBackwards);
    // A second visit of each master, and a second traversal after the data opened again.
    EXPECT_EQ(RowsByMaster(master_, detail_), c.expected);
    detail_->Close();
    Start();
    EXPECT_EQ(RowsByMaster(master_, detail_), c.expected);
  }
}

// Two levels: departments, their employees and the employees' rows, each file in no order.  A
// detail that is a master too finds its own detail's rows under each of its records, on every
// traversal, and tells none of them: an employee stepped past the last of its department's onto
// another department's employee positions that one's rows before its own department comes.  An
// employee's code that reads as no number (the rows' key a number) is told where its department
// goes through it, whoever met it first.
TEST_F(PipelineLinksTest, DetailsOfDetailsFindTheirRowsInAnyOrder) {
  const std::vector<std::string> employeeLines = {"E3,D1", "E1,D2", "E2,D1"};
  const std::vector<std::string> rowLines = {"E2,x", "E1,y", "E3,z", "E1,w"};
  const struct {
    std::vector<std::string> departments, employees, rows;
    TrpDataType rowKey;
    std::vector<std::string> printed, told;
  } cases[] = {
      {{"D2", "D1"}, employeeLines, rowLines, dtString, {"D2", "E1", "y", "w", "D1", "E3", "z", "E2", "x"}, {}},
      {{"D1", "D2"}, employeeLines, rowLines, dtString, {"D1", "E3", "z", "E2", "x", "D2", "E1", "y", "w"}, {}},
      {{"D1", "D2"},
       {"7,D1", "x,D2"},
       {"7,a"},
       dtInteger,
       {"D1", "7", "a", "D2", "x"},
       {", line 2: F1 \"x\" reads as no number, and the link of ROWS compares it with F1, a number, so no record of "
        "ROWS prints under it"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.departments.front() + " first, " + c.employees.front());
    auto* departments = NewPipeline(JoinLines(c.departments, "\n"), {10});
    auto* employees = NewPipeline(JoinLines(c.employees, "\n"), {10, 10});
    auto* rows = NewPipeline(JoinLines(c.rows, "\n"), {10, 10});
    rows->GetField(0)->SetDataType(c.rowKey);
    employees->AddLink(departments, "F1", "F2");
    rows->AddLink(employees, "F1", "F1");
    employees->SetSkipWhenNoRecords(false);
    rows->SetSkipWhenNoRecords(false);
    std::vector<std::string> told;
    for (TrpTextPipeline* pipeline : {employees, rows})
      pipeline->OnReadWarning = [&told, pipeline, rows](TObject*, const std::string& Message) {
        std::string text = Message.substr(pipeline->FileName().size());
        for (std::size_t at; (at = text.find(rows->Name())) != std::string::npos;)
          text.replace(at, rows->Name().size(), "ROWS");
        told.push_back(text);
      };
    pipelines_ = {departments, employees, rows};
    for (TrpDataPipeline* pipeline : pipelines_) pipeline->Open();
    for (int traversal = 0; traversal < 2; ++traversal) {
      for (TrpDataPipeline* pipeline : pipelines_) pipeline->InitTraversal(pipelines_);
      std::vector<std::string> printed;
      for (departments->First(); !departments->GetEOF(); departments->Next()) {
        printed.push_back(departments->GetFieldAsString("F1"));
        for (; !employees->GetEOF(); employees->Next()) {
          printed.push_back(employees->GetFieldAsString("F1"));
          for (; !rows->GetEOF(); rows->Next()) printed.push_back(rows->GetFieldAsString("F2"));
        }
      }
      EXPECT_EQ(printed, c.printed);
    }
    EXPECT_EQ(told, c.told);
  }
}

// A link between a number field and a text field compares both keys as numbers, in the sort of
// the detail's records and in the search for a master's: each master gets its own rows whatever
// order either file holds.  A key that reads as no number matches nothing and is told: a detail's
// with the records of no master, a master's on the master.  Two text fields compare as texts.
TEST_F(PipelineLinksTest, ALinkOfANumberAndATextComparesBothAsNumbers) {
  using Rows = std::map<std::string, std::vector<std::string>>;
  const std::string noNumber =
      " reads as no number, and the link compares it with F1 of MASTER, a number, so the "
      "record is not printed";
  const struct {
    const char* name;
    TrpDataType masterType, detailType;
    std::vector<std::string> masters, details;
    Rows printed;
    std::vector<std::string> told;
  } cases[] = {
      {"an integer master, the text detail in the master's order",
       dtInteger,
       dtString,
       {"1", "2", "9", "10", "11"},
       {"1,a", "2,b", "9,c", "10,d", "11,e"},
       {{"1", {"a"}}, {"2", {"b"}}, {"9", {"c"}}, {"10", {"d"}}, {"11", {"e"}}},
       {}},
      {"an integer master, the text detail in no order",
       dtInteger,
       dtString,
       {"11", "1", "10", "2", "9"},
       {"11,e", "2,b", "10,d", "1,a", "9,c", "2,f"},
       {{"1", {"a"}}, {"2", {"b", "f"}}, {"9", {"c"}}, {"10", {"d"}}, {"11", {"e"}}},
       {}},
      {"detail keys that read as no number",
       dtLongint,
       dtString,
       {"1", "2"},
       {"1,a", "x1,b", "2,c", ",d", "1 0,e"},
       {{"1", {"a"}}, {"2", {"c"}}},
       {"FILE, line 2: F1 \"x1\"" + noNumber, "FILE, line 4: F1 \"\"" + noNumber,
        "FILE, line 5: F1 \"1 0\"" + noNumber}},
      {"a text master, an integer detail, a master key with a leading zero and one of no number",
       dtString,
       dtInteger,
       {"01", "abc", "10", "2"},
       {"10,x", "1,y", "2,z"},
       {{"01", {"y"}}, {"abc", {}}, {"10", {"x"}}, {"2", {"z"}}},
       {"MASTERFILE, line 2: F1 \"abc\" reads as no number, and the link of DETAIL compares it with F1, a number, so "
        "no "
        "record of DETAIL prints under it"}},
      {"a float master, text keys with their decimals written otherwise",
       dtDouble,
       dtString,
       {"1.5", "2", "-3"},
       {"1.50,a", "2.0,b", "02,c", "-3,d", "+1.5,e"},
       {{"1.5", {"a", "e"}}, {"2", {"b", "c"}}, {"-3", {"d"}}},
       {}},
      {"two text fields compare their texts",
       dtString,
       dtString,
       {"1", "01", "10"},
       {"01,a", "1,b", "10,c", "1.0,d"},
       {{"1", {"b"}}, {"01", {"a"}}, {"10", {"c"}}},
       {"FILE, line 4: F1 \"1.0\" matches no record of MASTER the report went through, so the record is not printed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Link(c.masters, c.details);
    master_->GetField(0)->SetDataType(c.masterType);
    detail_->GetField(0)->SetDataType(c.detailType);
    detail_->SetSkipWhenNoRecords(false);
    const std::vector<std::string>& heard = Hear();
    Start();
    EXPECT_EQ(RowsByMaster(master_, detail_), c.printed);
    EXPECT_EQ(RowsByMaster(master_, detail_), c.printed);
    EXPECT_EQ(heard, c.told);
    detail_->Close();
    Start();
    EXPECT_EQ(RowsByMaster(master_, detail_), c.printed);
    EXPECT_EQ(heard, c.told) << "told once";
  }
}

// A detail record whose key no master record has prints under none, and is told once the master
// has gone through all of its records: each line once, in the file's order, over every traversal
// and a second open; a master that went through some of its records only tells nothing.  A record
// printed under two master records is told once, when it prints under the second.
TEST_F(PipelineLinksTest, RecordsWithoutAMasterPrintUnderNoneAndAreTold) {
  using Rows = std::map<std::string, std::vector<std::string>>;
  const std::string told = " matches no record of MASTER the report went through, so the record is not printed";
  std::vector<std::string> many, manyTold;
  for (int i = 1; i <= 22; ++i) many.push_back("Z" + std::to_string(100 + i) + "," + std::to_string(i));
  for (int i = 1; i <= 20; ++i) manyTold.push_back("FILE, line " + std::to_string(i) + ": F1 \"Z" + std::to_string(100 + i) + "\"" + told);
  manyTold.push_back("FILE: more records match no record of their master the report went through, and are not printed");
  const std::string twice = " matches two records of MASTER (MASTERFILE, ";
  const std::string both = "), so the record prints under both, and a total over both counts it twice";
  const struct {
    const char* name;
    std::vector<std::string> masters, details;
    Integer rangeEndCount;   // 0: the master's whole range
    Rows printed;
    std::vector<std::string> told;
  } cases[] = {
      {"bonus rows in no order, one key twice without a master",
       {"E1", "E2", "E3"},
       {"E2,100", "X9,5", "E1,10", "E3,1000", "X9,6"},
       0,
       {{"E1", {"10"}}, {"E2", {"100"}}, {"E3", {"1000"}}},
       {"FILE, line 2: F1 \"X9\"" + told, "FILE, line 5: F1 \"X9\"" + told}},
      {"keys before and after every master's, masters in no order",
       {"C", "B"},
       {"D,4", "A,1", "B,2", "C,3"},
       0,
       {{"B", {"2"}}, {"C", {"3"}}},
       {"FILE, line 1: F1 \"D\"" + told, "FILE, line 2: F1 \"A\"" + told}},
      {"every row has its master", {"E1", "E2"}, {"E2,1", "E1,2"}, 0, {{"E1", {"2"}}, {"E2", {"1"}}}, {}},
      {"a master file without records",
       {},
       {"E1,1", "E2,2"},
       0,
       {},
       {"FILE, line 1: F1 \"E1\"" + told, "FILE, line 2: F1 \"E2\"" + told}},
      {"the master goes through its first record only", {"E1", "E2"}, {"E2,1", "E1,2"}, 1, {{"E1", {"2"}}}, {}},
      {"twenty lines told, then that there are more", {"E1"}, many, 0, {{"E1", {}}}, manyTold},
      // A key two master records have: its rows print under both, each row told once.
      {"a master key twice",
       {"E1", "E2", "E1"},
       {"E1,10", "E2,20", "E1,30"},
       0,
       {{"E1", {"10", "30", "10", "30"}}, {"E2", {"20"}}},
       {"FILE, line 1: F1 \"E1\"" + twice + "line 1 and line 3" + both,
        "FILE, line 3: F1 \"E1\"" + twice + "line 1 and line 3" + both}},
      {"two master keys alike but for case, under a link that ignores it",
       {"e1", "E2", "E1"},
       {"E1,5", "X,6"},
       0,
       {{"e1", {"5"}}, {"E1", {"5"}}, {"E2", {}}},
       {"FILE, line 1: F1 \"E1\"" + twice + "line 1 and line 3" + both, "FILE, line 2: F1 \"X\"" + told}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Link(c.masters, c.details);
    detail_->SetSkipWhenNoRecords(false);
    if (c.rangeEndCount > 0) {
      master_->SetRangeEnd(reCount);
      master_->SetRangeEndCount(c.rangeEndCount);
    }
    const std::vector<std::string>& heard = Hear();
    Start();
    EXPECT_EQ(RowsByMaster(master_, detail_), c.printed);
    EXPECT_EQ(heard, c.told);
    EXPECT_EQ(RowsByMaster(master_, detail_), c.printed);
    detail_->Close();
    Start();
    EXPECT_EQ(RowsByMaster(master_, detail_), c.printed);
    EXPECT_EQ(heard, c.told) << "told once";
  }
}

// Three levels: an employee of no department prints under none, and so do its rows, which are
// told with the rows of no employee once the departments have all been gone through.
TEST_F(PipelineLinksTest, RowsUnderARecordWithoutAMasterAreToldToo) {
  auto* departments = NewPipeline(JoinLines({"D1"}, "\n"), {10});
  auto* employees = NewPipeline(JoinLines({"E1,D1", "E2,D9"}, "\n"), {10, 10});
  auto* rows = NewPipeline(JoinLines({"E7,z", "E2,y", "E1,x"}, "\n"), {10, 10});
  employees->AddLink(departments, "F1", "F2");
  rows->AddLink(employees, "F1", "F1");
  std::vector<std::string> told;
  for (TrpTextPipeline* pipeline : {employees, rows})
    pipeline->OnReadWarning = [&told, pipeline](TObject*, const std::string& Message) {
      told.push_back(Message.substr(pipeline->FileName().size()));
    };
  pipelines_ = {departments, employees, rows};
  for (TrpDataPipeline* pipeline : pipelines_) pipeline->Open();
  for (TrpDataPipeline* pipeline : pipelines_) pipeline->InitTraversal(pipelines_);
  std::vector<std::string> printed;
  for (departments->First(); !departments->GetEOF(); departments->Next()) {
    EXPECT_EQ(told, std::vector<std::string>{}) << "nothing before the departments were all gone through";
    for (; !employees->GetEOF(); employees->Next()) {
      printed.push_back(employees->GetFieldAsString("F1"));
      for (; !rows->GetEOF(); rows->Next()) printed.push_back(rows->GetFieldAsString("F2"));
    }
  }
  EXPECT_EQ(printed, (std::vector<std::string>{"E1", "x"}));
  const std::string gone = " the report went through, so the record is not printed";
  EXPECT_EQ(told, (std::vector<std::string>{", line 2: F2 \"D9\" matches no record of TextPipeline1" + gone,
                                             ", line 1: F1 \"E7\" matches no record of TextPipeline2" + gone,
                                             ", line 2: F1 \"E2\" matches no record of TextPipeline2" + gone}));
}

// Four levels: a row's note under a row of an employee of no department printed nowhere either,
// though the rows stood on that row while their employee was passed (its key matched there): it
// was not told.
TEST_F(PipelineLinksTest, NotesUnderRowsOfARecordWithoutAMasterAreToldToo) {
  auto* departments = NewPipeline(JoinLines({"D1"}, "\n"), {10});
  auto* employees = NewPipeline(JoinLines({"E1,D1", "E2,D9"}, "\n"), {10, 10});
  auto* rows = NewPipeline(JoinLines({"E2,y", "E1,x"}, "\n"), {10, 10});
  auto* notes = NewPipeline(JoinLines({"y,n1", "x,n2"}, "\n"), {10, 10});
  employees->AddLink(departments, "F1", "F2");
  rows->AddLink(employees, "F1", "F1");
  notes->AddLink(rows, "F2", "F1");
  std::vector<std::string> told;
  notes->OnReadWarning = [&told, notes](TObject*, const std::string& Message) {
    told.push_back(Message.substr(notes->FileName().size()));
  };
  pipelines_ = {departments, employees, rows, notes};
  for (TrpDataPipeline* pipeline : pipelines_) pipeline->Open();
  for (TrpDataPipeline* pipeline : pipelines_) pipeline->InitTraversal(pipelines_);
  std::vector<std::string> printed;
  for (departments->First(); !departments->GetEOF(); departments->Next())
    for (; !employees->GetEOF(); employees->Next())
      for (; !rows->GetEOF(); rows->Next())
        for (; !notes->GetEOF(); notes->Next()) printed.push_back(notes->GetFieldAsString("F2"));
  EXPECT_EQ(printed, (std::vector<std::string>{"n2"}));
  EXPECT_EQ(told, (std::vector<std::string>{", line 1: F1 \"y\" matches no record of TextPipeline3 the report went "
                                             "through, so the record is not printed"}));
}

TEST_F(PipelineLinksTest, MasterRecordsWithoutDetailsAreSkippedOnlyWhenEveryDetailAsks) {
  Link({"4", "5", "6"}, {"3,a", "5,b", "5,c", "7,d"});
  Start();
  EXPECT_EQ(master_->GetFieldAsString("F1"), "5");
  EXPECT_EQ(DetailValues(), (std::vector<std::string>{"b", "c"}));
  master_->Next();
  EXPECT_TRUE(master_->GetEOF());
  // Each record left out counts once, however often the traversal passes it.
  EXPECT_EQ(master_->SkippedRecordCount(), 2);
  master_->Prior();
  master_->First();
  master_->Next();
  EXPECT_EQ(master_->SkippedRecordCount(), 2);

  // A second detail that does not skip: the master keeps its records without details.
  auto* other = NewPipeline("4,x\n", {10, 10});
  other->AddLink(master_, "F1", "F1");
  other->SetSkipWhenNoRecords(false);
  pipelines_.push_back(other);
  Start();
  EXPECT_EQ(master_->GetFieldAsString("F1"), "4");
  EXPECT_TRUE(detail_->NoDetailRecords());
  EXPECT_TRUE(detail_->GetBOF() && detail_->GetEOF());
  EXPECT_EQ(detail_->TraversalState(), NoRecords);
  EXPECT_EQ(DetailValues(), std::vector<std::string>{});
  master_->Next();
  EXPECT_EQ(DetailValues(), (std::vector<std::string>{"b", "c"}));
  EXPECT_TRUE(other->NoDetailRecords());
  EXPECT_EQ(master_->SkippedRecordCount(), 0) << "a traversal starts its count again";
}

TEST_F(PipelineLinksTest, AMasterWhoseDetailLeavesOrIsFreedSkipsNoMoreRecords) {
  const struct {
    const char* how;
    void (*leave)(TrpDataPipeline* Detail);
  } ways[] = {
      {"to no master", [](TrpDataPipeline* Detail) { Detail->SetMasterDataPipeline(nullptr); }},
      {"freed", [](TrpDataPipeline* Detail) { FreeObject(Detail); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    Link({"4", "5", "6"}, {"5,b"});
    Start();
    ASSERT_EQ(master_->GetFieldAsString("F1"), "5");
    way.leave(detail_);
    master_->First();
    EXPECT_EQ(master_->GetFieldAsString("F1"), "4");
  }
}

TEST_F(PipelineLinksTest, KeysCompareAsTheLinkSays) {
  struct KeyCase {
    const char* name;
    std::string masterKey;
    std::vector<std::string> detailLines;
    TrpSortOrderType order;
    bool caseSensitive;
    TrpCollationType collation;
    std::vector<std::string> matched;
  };
  // "ก" and "ข" in code page 874.
  const std::string ko = "\xA1", kho = "\xA2";
  const KeyCase cases[] = {
      {"descending", "5", {"7,a", "5,b", "5,c", "3,d"}, soDescending, false, ctANSI, {"b", "c"}},
      {"Thai ignoring case", "K" + ko + kho, {"A" + ko + ",a", "k" + ko + kho + ",b", "K" + ko + kho + ",c", "Z" + kho + ",d"},
       soAscending, false, ctANSI, {"b", "c"}},
      {"Thai with case", "K" + ko + kho, {"A" + ko + ",a", "k" + ko + kho + ",b", "K" + ko + kho + ",c", "Z" + kho + ",d"},
       soAscending, true, ctANSI, {"c"}},
      {"ASCII ignoring case", "b", {"A,a", "b,b", "B,c", "c,d"}, soAscending, false, ctASCII, {"b", "c"}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Link({c.masterKey}, c.detailLines);
    TheLink()->DetailSortOrder = c.order;
    TheLink()->IsCaseSensitive = c.caseSensitive;
    TheLink()->CollationType = c.collation;
    Start();
    EXPECT_EQ(DetailValues(), c.matched);
  }
}

TEST_F(PipelineLinksTest, MastersLinksAndCycles) {
  auto* a = NewPipeline("", {10});
  auto* b = NewPipeline("", {10});
  auto* c = NewPipeline("", {10});
  try {
    a->AddLink(nullptr, "F1", "F1");
    ADD_FAILURE() << "a link without master";
  } catch (const EDataError& e) {
    EXPECT_EQ(e.Message(), "TrpCustomDataPipeline.AddLink: Unable to create link, MasterDataPipeline is nil");
  }
  TrpMasterFieldLink* link = a->AddLink(b, "F1", "F1");
  EXPECT_EQ(link->Name(), a->Name() + "ppMasterFieldLink1");
  EXPECT_EQ(link->DetailFieldName, "F1");
  EXPECT_EQ(a->IndexOfChild(link), 0);
  EXPECT_EQ(a->ChildCount(), 1);  // the field; the link is in Links
  b->AddLink(c, "F1", "F1");

  // B under A while A is B's detail would make a cycle: ignored, and AddLink says so.
  b->SetMasterDataPipeline(a);
  EXPECT_EQ(b->MasterDataPipeline(), c);
  c->SetMasterDataPipeline(a);
  EXPECT_EQ(c->MasterDataPipeline(), nullptr);
  EXPECT_THROW(c->AddLink(a, "F1", "F1"), EDataError);
  EXPECT_EQ(c->GetLinkCount(), 0);

  // A new master frees the detail's links, not the master's.
  a->SetMasterDataPipeline(c);
  EXPECT_EQ(a->GetLinkCount(), 0);
  EXPECT_EQ(b->GetLinkCount(), 1);
  EXPECT_FALSE(a->IsLinked());

  // A freed master leaves its detail without master or links.
  delete c;
  EXPECT_EQ(a->MasterDataPipeline(), nullptr);
  EXPECT_EQ(b->MasterDataPipeline(), nullptr);
  EXPECT_EQ(b->GetLinkCount(), 0);
}

TEST(KeyCompare, GuidsCompareByWordsOrByTheirLastSixBytes) {
  struct GuidCase {
    const char* a;
    const char* b;
    Integer words;
    Integer nodes;
  };
  const GuidCase cases[] = {
      {"{00000001-0000-0000-0000-000000000000}", "{00000002-0000-0000-0000-000000000000}", -1, 0},
      {"{FFFFFFFF-0000-0000-0000-000000000001}", "{00000000-0000-0000-0000-000000000002}", 1, -1},
      // Data2 is the low half of the second word: Data3 decides first.
      {"{00000000-0002-0001-0000-000000000000}", "{00000000-0001-0002-0000-000000000000}", -1, 0},
      // Data4 bytes 0-3 are one word, read little-endian: byte 3 weighs most.
      {"{00000000-0000-0000-0100-000000000000}", "{00000000-0000-0000-0001-000000000000}", -1, 0},
      {"{00000000-0000-0000-0000-010000000000}", "{00000000-0000-0000-0000-000000000001}", 1, 1},
      {"{12345678-9ABC-DEF0-1234-56789ABCDEF0}", "{12345678-9ABC-DEF0-1234-56789ABCDEF0}", 0, 0},
  };
  for (const GuidCase& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    EXPECT_EQ(CompareGUIDWords(StringToGUID(c.a), StringToGUID(c.b)), c.words);
    EXPECT_EQ(CompareGUIDWords(StringToGUID(c.b), StringToGUID(c.a)), -c.words);
    EXPECT_EQ(CompareGUIDNodes(StringToGUID(c.a), StringToGUID(c.b)), c.nodes);
  }
}

TEST(KeyCompare, NullsSortFirst) {
  EXPECT_EQ(CompareVariantsNullFirst(Null(), Null()), 0);
  EXPECT_EQ(CompareVariantsNullFirst(Null(), Variant(-5)), -1);
  EXPECT_EQ(CompareVariantsNullFirst(Variant("a"), Null()), 1);
  EXPECT_EQ(CompareVariantsNullFirst(Variant(2), Variant(10)), -1);
  EXPECT_EQ(CompareVariantsNullFirst(Variant("b"), Variant("a")), 1);
}

}  // namespace
