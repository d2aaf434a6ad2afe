// The soundness check of the text search's page list fires on a list broken on purpose (compiled
// where asserts are): pages out of page order, a page listed twice, a nil page, a current page the
// list does not hold.
#include <gtest/gtest.h>

#ifndef NDEBUG

#include <vector>

#include "platform/classes/components/object.h"
#include "report/preview/text_search/rp_text_search_occurrence.h"
#include "report/preview/text_search/rp_text_search_page.h"
#include "report/preview/text_search/rp_text_search_page_list.h"

// The test-only door into the list.
struct TrpTextSearchPageListTestDoor {
  static auto& Pages(TrpTextSearchPageList* List) { return List->pages_; }
  static void SetCurrentPage(TrpTextSearchPageList* List, TrpTextSearchPage* Page) { List->currentPage_ = Page; }
};

namespace {

TrpTextSearchPage* NewPage(Integer PageNo) {
  auto* page = NewObject<TrpTextSearchPage>(nullptr);
  page->SetPageNo(PageNo);
  return page;
}

TEST(TextSearchPageListDeathTest, ABrokenListFiresTheCheck) {
  const struct {
    const char* what;
    void (*breakAndUse)(TrpTextSearchPageList* List);
    const char* assertion;
  } cases[] = {
      {"a page before an earlier page number", [](TrpTextSearchPageList* List) { List->AddPage(NewPage(2)); },
       "pages_\\[i - 1\\]->PageNo\\(\\) < pages_\\[i\\]->PageNo\\(\\)"},
      {"a page listed twice",
       [](TrpTextSearchPageList* List) { List->AddPage(TrpTextSearchPageListTestDoor::Pages(List).back().get()); },
       "pages_\\[i - 1\\]->PageNo\\(\\) < pages_\\[i\\]->PageNo\\(\\)"},
      {"a nil page", [](TrpTextSearchPageList* List) { List->AddPage(nullptr); }, "pages_\\[i\\] != nullptr"},
      {"a current page the list does not hold",
       [](TrpTextSearchPageList* List) {
         TrpTextSearchPageListTestDoor::SetCurrentPage(List, NewPage(9));
         List->AddPage(NewPage(7));
       },
       "currentPage_ == nullptr \\|\\| std::any_of"},
  };
  for (const auto& c : cases) {
    EXPECT_DEATH(
        {
          auto* list = NewObject<TrpTextSearchPageList>(nullptr);
          list->AddPage(NewPage(3));
          list->AddPage(NewPage(5));
          c.breakAndUse(list);
        },
        c.assertion)
        << c.what;
  }
}

// A sound list of ascending pages passes the same checks.
TEST(TextSearchPageListDeathTest, ASoundListPasses) {
  TrpTextSearchPageList list;
  for (Integer no : {1, 4, 6}) list.AddPage(NewPage(no));
  list.GotoPage(4);
  EXPECT_EQ(list.CurrentPageNo(), 4);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace

#endif
