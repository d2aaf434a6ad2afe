// Page requests: merging the devices' requests, membership and completion, and their enumerations
// known by name.
#include "report/core/pages/rp_page_request.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/classes/lists/string_list.h"
#include "report/core/types/rp_enum_types.h"
#include "tests/support/report/test_pages.h"

namespace {

// A request as a table writes it: a setting and its single page.
struct RequestShape {
  TrpPageSettingType Setting;
  // The default lets a row name a setting alone, as in {psAll}. It equals the page that Clear
  // restores.
  Integer Page = 1;
};

// Sets just the setting and the page; the range and the page list keep the values of a new
// request.
void Fill(TrpPageRequest& Request, RequestShape Shape) {
  Request.SetPageSetting(Shape.Setting);
  Request.SetPageRequested(Shape.Page);
}

// Each row merges its other requests one after another into the same object. Single pages 2 and 5
// turn the setting into psPageList with the list "2,5", and a further request for 2 adds nothing.
// With psAll the setting changes but the list built so far stays, so the list has to be read
// together with the setting. A first page enters the list as 1, while equal singles and a last
// page leave the list empty.
TEST(PageRequestTest, MergeTable) {
  struct Case {
    const char* name;
    RequestShape merged;
    std::vector<RequestShape> others;
    TrpPageSettingType setting;
    std::string list;
  };
  const Case cases[] = {
      {"two singles", {psSinglePage, 2}, {{psSinglePage, 5}}, psPageList, "2,5"},
      {"a third asks for 2 again", {psSinglePage, 2}, {{psSinglePage, 5}, {psSinglePage, 2}}, psPageList, "2,5"},
      {"psAll wins", {psSinglePage, 2}, {{psSinglePage, 5}, {psAll}}, psAll, "2,5"},
      {"first page and single 3", {psFirstPage}, {{psSinglePage, 3}}, psPageList, "1,3"},
      {"equal singles", {psSinglePage, 4}, {{psSinglePage, 4}}, psSinglePage, ""},
      {"last page stays", {psLastPage}, {{psSinglePage, 4}}, psLastPage, ""},
  };
  for (const Case& c : cases) {
    TrpPageRequest merged;
    Fill(merged, c.merged);
    for (RequestShape shape : c.others) {
      TrpPageRequest other;
      Fill(other, shape);
      merged.Merge(&other);
    }
    EXPECT_EQ(merged.PageSetting(), c.setting) << c.name;
    EXPECT_EQ(merged.PageList()->CommaText(), c.list) << c.name;
  }
}

// Covers both the answer and the side effect of IsRequested. With page 12 asked for in a report of
// 10, page 9 is refused and 12 is kept, while page 10 is accepted and the request is rewritten to
// 10. A request for page 0 becomes 1 when page 1 is tested. With psAll the range still filters by
// parity, so prEvenPages keeps page 4 and drops page 3.
TEST(PageRequestTest, IsRequestedTable) {
  struct Case {
    const char* name;
    TrpPageSettingType setting;
    TrpPageRangeType range;
    Integer requested;
    Integer page, count;
    bool expected;
    // The page the request holds after the call, checked because IsRequested can change it.
    Integer requestedAfter;
  };
  const Case cases[] = {
      {"page 12 of 10 adjusts to the last", psSinglePage, prAll, 12, 10, 10, true, 10},
      {"page 12 of 10, not yet the last", psSinglePage, prAll, 12, 9, 10, false, 12},
      {"below 1 asks for page 1", psSinglePage, prAll, 0, 1, 10, true, 1},
      {"page range never", psPageRange, prAll, 1, 1, 1, false, 1},
      {"even pages keep 4", psAll, prEvenPages, 1, 4, 10, true, 1},
      {"even pages drop 3", psAll, prEvenPages, 1, 3, 10, false, 1},
      {"odd pages keep 3", psAll, prOddPages, 1, 3, 10, true, 1},
      {"first page", psFirstPage, prAll, 1, 1, 10, true, 1},
      {"last page not yet", psLastPage, prAll, 1, 9, 10, false, 1},
  };
  for (const Case& c : cases) {
    TrpPageRequest request;
    request.SetPageSetting(c.setting);
    request.SetPageRange(c.range);
    request.SetPageRequested(c.requested);
    const PagePtr page = MakeTestPage(c.page, c.count);
    EXPECT_EQ(request.IsRequested(page.get()), c.expected) << c.name;
    EXPECT_EQ(request.PageRequested(), c.requestedAfter) << c.name;
  }
}

TEST(PageRequestTest, IsLastRequestedTable) {
  TrpPageRequest list, all, range, single;
  Fill(list, {psPageList});
  // The list holds one page number a line, so 3 and 7 are two entries. Page 3 is requested but not
  // last, and page 7 completes the list although the report has 10 pages.
  list.PageList()->SetText("3\n7\n");
  const PagePtr page3 = MakeTestPage(3, 10), page7 = MakeTestPage(7, 10), page10 = MakeTestPage(10, 10);
  Fill(all, {psAll});
  Fill(range, {psPageRange});
  Fill(single, {psSinglePage, 7});
  all.SetPageRange(prEvenPages);   // plays no part in completion
  EXPECT_FALSE(list.IsLastRequested(page3.get()));
  EXPECT_TRUE(list.IsLastRequested(page7.get()));
  EXPECT_FALSE(all.IsLastRequested(page7.get()));
  EXPECT_TRUE(all.IsLastRequested(page10.get()));
  EXPECT_TRUE(single.IsLastRequested(page7.get()));
  // A psPageRange request answers false for all three pages, the report's last page included, so
  // completion cannot be awaited from it here.
  for (const TrpPage* page : {page3.get(), page7.get(), page10.get()}) EXPECT_FALSE(range.IsLastRequested(page));
}

TEST(PageRequestTest, ItsEnumerationsAreKnownByNameOnceThePageUnitsStart) {
  StartPageUnits();
  for (const auto& [name, info] : {std::pair{"TrpPageSettingType", TypeInfo<TrpPageSettingType>()},
                                   std::pair{"TrpPageRangeType", TypeInfo<TrpPageRangeType>()}}) {
    const Integer index = GetEnumTypeList().IndexOf(name);
    // Stops before a name that was not found is used as an index. The next check compares type
    // information, so the name has to lead to the very enumeration it stands for.
    ASSERT_GE(index, 0) << name;
    EXPECT_EQ(GetEnumTypeList().TypeInfos(index), info) << name;
  }
}

TEST(PageRequestTest, AssignCopiesAllFourAndClearRestores) {
  TrpPageRequest source;
  Fill(source, {psSinglePage, 5});
  source.SetPageRange(prOddPages);
  // The list is filled although the setting is psSinglePage, which shows that Assign copies it
  // whatever the setting is.
  source.PageList()->SetText("1\n2\n");
  TrpPageRequest copy;
  copy.Assign(&source);
  EXPECT_EQ(copy.PageSetting(), psSinglePage);
  EXPECT_EQ(copy.PageRequested(), 5);
  EXPECT_EQ(copy.PageRange(), prOddPages);
  EXPECT_EQ(copy.PageList()->CommaText(), "1,2");
  // All four values differ from the defaults at this point, so each check below proves that Clear
  // reset its value.
  copy.Clear();
  EXPECT_EQ(copy.PageSetting(), psAll);
  EXPECT_EQ(copy.PageRequested(), 1);
  EXPECT_EQ(copy.PageRange(), prAll);
  EXPECT_EQ(copy.PageList()->Count(), 0);
}

}  // namespace
