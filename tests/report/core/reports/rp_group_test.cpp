// TrpGroup: breaks, the break settings and layout rules, keep-together with the engine, page
// numbering through the page cache, its cache record, older streams and a freed reset group.
#include "report/core/cache/rp_cache_stream.h"
#include "report/core/reports/rp_group.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/classes/streams/stream.h"
#include "report/core/cache/rp_cache_manager.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/pages/rp_page.h"
#include "report_kinds.h"

namespace reporttest {
namespace {

// Gives each test a report with one detail band and a group that has both a header and a footer
// band. Most tests drive the group by hand in the engine's place: they set the engine's page or
// keep-together state, call the group's methods in the order a print run would, and then read the
// group, the page or the cache back.
class GroupTest : public KindsReportTest {
 protected:
  GroupTest() {
    detail_ = NewBand<TKindDetailBand>();
    group_ = NewGroup();
  }
  // Breaks seen over the pipeline's records, one CheckBreak per record after the first.
  std::vector<bool> BreaksOver(TListPipeline* pipeline) {
    group_->SetDataPipeline(pipeline);
    group_->SetBreakName("Name");
    pipeline->Position = 0;
    group_->ResetBreak();
    std::vector<bool> breaks;
    // An empty pipeline still gets two rounds because the bound is at least 3, so i takes 1 and 2.
    // Three values give the same two rounds: record 0 to 1, then 1 to 2.
    for (std::size_t i = 1; i < std::max<std::size_t>(pipeline->Values.size(), 3); ++i) {
      pipeline->Next();
      group_->CheckBreak();
      breaks.push_back(group_->Breaking());
      group_->ResetBreak();
      // Puts the pipeline on record i whatever the calls above did to it, so the next round's Next
      // goes to record i + 1.
      pipeline->Position = i;
    }
    return breaks;
  }
  TKindDetailBand* detail_;
  TrpGroup* group_;
};

TEST_F(GroupTest, ALetterCaseChangeBreaksAndAnEmptyPipelineBreaksEveryCheck) {
  auto* pipeline = new TListPipeline(form_);
  pipeline->Values = {"abc", "abc", "ABC"};
  EXPECT_EQ(BreaksOver(pipeline), (std::vector<bool>{false, true}));
  pipeline->Values.clear();
  EXPECT_EQ(BreaksOver(pipeline), (std::vector<bool>{true, true}));
  // The break flag reaches both group bands.
  EXPECT_TRUE(dynamic_cast<TKindGroupBand*>(group_->HeaderBand())->BreakFlag());
  EXPECT_TRUE(dynamic_cast<TKindGroupBand*>(group_->FooterBand())->BreakFlag());
}

TEST_F(GroupTest, BreakTypeNeedsAReportAndACustomBreakNamesAText) {
  TrpGroup loose(nullptr);
  // Without a report the setter leaves the type alone, so it still reads as btDataField.
  loose.SetBreakType(btCustomField);
  EXPECT_EQ(loose.BreakType(), btDataField);

  auto* text = NewComponent<TTestText>(detail_, "Text1");
  text->SetText("north");
  NewComponent<TTestComponent>(detail_, "Shape1");
  group_->SetBreakType(btCustomField);
  // Shape1 exists in the detail band but is not a text, so the name is dropped and reads back
  // empty.
  group_->SetBreakName("Shape1");
  EXPECT_EQ(group_->BreakName(), "");
  group_->SetBreakName("Text1");
  EXPECT_EQ(group_->BreakName(), "Text1");
  EXPECT_EQ(group_->GetBreakComponent(), text);
  EXPECT_EQ(group_->GetBreakValue(), "north");
  // OnGetBreakValue has the last word.
  group_->OnGetBreakValue = [](TObject*, std::string& value) { value += "!"; };
  EXPECT_EQ(group_->CurrentValue(), "north!");
}

TEST_F(GroupTest, KeepTogetherExcludesNewPageAndNewColumn) {
  struct Case {
    void (TrpGroup::*first)(bool);
    void (TrpGroup::*second)(bool);
    bool keepTogether, newPage, newColumn;
  };
  const Case cases[] = {
      {&TrpGroup::SetKeepTogether, &TrpGroup::SetNewPage, false, true, false},
      {&TrpGroup::SetKeepTogether, &TrpGroup::SetNewColumn, false, false, true},
      {&TrpGroup::SetNewPage, &TrpGroup::SetKeepTogether, true, false, false},
      {&TrpGroup::SetNewColumn, &TrpGroup::SetKeepTogether, true, false, false},
  };
  for (const Case& c : cases) {
    // A fresh group per row, so both flags start unset. The setter called last wins and clears the
    // other: keep-together followed by new page ends as false, true, false.
    TrpGroup group(nullptr);
    (group.*c.first)(true);
    (group.*c.second)(true);
    EXPECT_EQ(group.KeepTogether(), c.keepTogether);
    EXPECT_EQ(group.NewPage(), c.newPage);
    EXPECT_EQ(group.NewColumn(), c.newColumn);
  }
}

TEST_F(GroupTest, AGroupStartingAtThePageTopIsKeptTogetherAtOnce) {
  group_->SetKeepTogether(true);
  report_->StartOfReport();
  Engine()->SetKeepTogetherGroup(group_);
  Engine()->SetPrintedOnPage(false);
  // Nothing has been printed on the page, so moving to a new one would gain nothing. The group
  // counts as kept together here already, and ApplyKeepTogether then has no pipelines to restore.
  group_->KeepTogetherStart();
  EXPECT_TRUE(group_->KeptTogether());
  group_->ApplyKeepTogether();
  EXPECT_EQ(Engine()->pipelinesRestored, 0);
}

TEST_F(GroupTest, ApplyKeepTogetherRestoresTheObjectsAndThePage) {
  TrpGroup* inner = NewGroup();
  group_->SetKeepTogether(true);
  report_->StartOfReport();
  TrpCustomEngine* engine = Engine();
  engine->SetKeepTogetherGroup(group_);
  engine->SetPrintedOnPage(true);
  (new TrpDrawCommand(nullptr))->SetPage(engine->GetPage());
  // Set before KeepTogetherStart, which takes the state to go back to: first page 4, break 0 and
  // one draw command.
  inner->SetFirstPageNo(4);
  group_->KeepTogetherStart();
  EXPECT_FALSE(group_->KeptTogether());

  // The group runs on: the inner group moves on and the page fills.
  inner->SetFirstPageNo(9);
  inner->AfterBreak();
  (new TrpDrawCommand(nullptr))->SetPage(engine->GetPage());
  ASSERT_EQ(engine->GetPage()->GetDrawCommandCount(), 2);

  // Goes back to that state, so the inner group loses its 9 and its extra break, and the page
  // drops from two draw commands to one.
  group_->ApplyKeepTogether();
  EXPECT_TRUE(group_->KeptTogether());
  EXPECT_EQ(Engine()->pipelinesRestored, 1);
  EXPECT_EQ(inner->FirstPageNo(), 4);
  EXPECT_EQ(inner->BreakNo(), 0);
  EXPECT_EQ(engine->GetPage()->GetDrawCommandCount(), 1);
  // Applied once per group.
  group_->ApplyKeepTogether();
  EXPECT_EQ(Engine()->pipelinesRestored, 1);
}

TEST_F(GroupTest, EveryCachedPageOfAGroupLearnsItsLastPage) {
  report_->SetCachePages(true);
  TrpCustomEngine* engine = Engine();
  engine->DoClearCache();
  group_->ResetBreak();
  // Pages 1 and 2 hold break 0; break 1 starts on page 3 and ends on page 5.
  for (Integer page = 1; page <= 5; ++page) {
    engine->SetAbsolutePageNo(page);
    if (page == 3) {
      group_->AfterBreak();
      group_->SetFirstPageNo(3);
    }
    // Page 5 is not saved, so the two checks after the loop read the live group: 5 - 3 + 1 gives
    // both the page count and the page number 3.
    if (page == 5) group_->UpdateLastPageNo();
    else engine->DoSaveCache();
  }
  EXPECT_EQ(group_->PageCount(), 3);
  EXPECT_EQ(group_->PageNo(), 3);
  for (Integer page : {3, 4}) {
    SCOPED_TRACE(page);
    // PageNo is worked out from the engine's page and the restored first page, so both must be
    // set. With first page 3, page 3 reads as 1 and page 4 as 2.
    engine->SetAbsolutePageNo(page);
    report_->PageCache()->RestorePage(page);
    EXPECT_EQ(group_->LastPageNo(), 5);
    EXPECT_EQ(group_->PageCount(), 3);
    EXPECT_EQ(group_->PageNo(), page - 2);
  }
  // The pages of the break before keep their own numbers.
  report_->PageCache()->RestorePage(2);
  // Saved under break 0, this record is untouched by the update made on page 5 for break 1.
  EXPECT_EQ(group_->FirstPageNo(), 1);
  EXPECT_EQ(group_->LastPageNo(), 1);
}

TEST_F(GroupTest, TheCacheRecordLaysItsFieldsOutAtFixedOffsets) {
  TrpCacheManager manager(nullptr);
  manager.InitFromList({group_});
  group_->SetFirstPageNo(0x01020304);
  group_->UpdateLastPageNo();  // the engine's page 0
  group_->SetBreaking();
  group_->AfterBreak();
  group_->SetFirstColumn(7);
  group_->SetKeepTogether(true);
  Engine()->SetKeepTogetherGroup(group_);
  Engine()->SetPrintedOnPage(false);
  group_->KeepTogetherStart();  // kept together at once
  manager.SavePage(0);
  TStream* stream = group_->CacheStream();
  ASSERT_EQ(stream->Size(), kGroupCacheRecordSize);
  Byte bytes[kGroupCacheRecordSize];
  stream->SetPosition(0);
  stream->ReadBuffer(bytes, kGroupCacheRecordSize);
  const auto at = [&bytes](int offset) {
    // Copied out rather than read through a cast pointer, so neither alignment nor aliasing
    // matters.
    Integer value;
    std::memcpy(&value, bytes + offset, 4);
    return value;
  };
  EXPECT_EQ(at(0), 0x01020304);
  EXPECT_EQ(at(4), 0);
  EXPECT_EQ(bytes[8], 1);
  EXPECT_EQ(at(12), 1);
  EXPECT_EQ(at(16), 7);
  EXPECT_EQ(bytes[21], 1);
  // The gaps must be zero, so that equal group states give equal records and no stray memory
  // reaches the stream.
  for (int unused : {9, 10, 11, 20, 22, 23}) EXPECT_EQ(bytes[unused], 0) << unused;
}

TEST_F(GroupTest, OldStreamsSetBothReprintFlagsAndCopyNewPage) {
  struct Case {
    const char* extra;
    Integer version;
    bool reprint, newColumn;
  };
  // The first two rows are old enough for NewPage to be copied to NewColumn. At 2097 that copy no
  // longer happens, while the reprint flag still reaches both the page and the column setting.
  const Case cases[] = {
      {"  ReprintOnSubsequent = True\n", 2000, true, true},
      {"", 2000, false, true},
      {"  ReprintOnSubsequent = True\n", 2097, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    TrpGroup* group = NewGroup();
    uitest::ReadFormImageText(std::string("object G: TrpGroup\n  NewPage = True\n  ReprintOnSubsequentPage = ") +
                                  (c.reprint ? "True" : "False") + "\n" + c.extra + "end\n",
                              group);
    // Runs after the read, since it works on the values the stream has just set.
    group->ConvertVersion(c.version);
    EXPECT_EQ(group->ReprintOnSubsequentPage(), c.reprint);
    EXPECT_EQ(group->ReprintOnSubsequentColumn(), c.reprint);
    EXPECT_EQ(group->NewColumn(), c.newColumn);
    FreeObject(group);
  }
}

TEST_F(GroupTest, AFreedResetGroupLeavesItsComponents) {
  auto* component = NewComponent<TTestComponent>(detail_, "Counter1");
  component->SetResetGroup(group_);
  FreeObject(group_);
  EXPECT_EQ(component->ResetGroup(), nullptr);
  EXPECT_EQ(detail_->ObjectCount(), 1);
  EXPECT_EQ(report_->GroupCount(), 0);
  // The group's header and footer bands go with it, which leaves the detail band alone in the
  // report.
  EXPECT_EQ(report_->BandCount(), 1);
}

}  // namespace
}  // namespace reporttest
