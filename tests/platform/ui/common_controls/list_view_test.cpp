// Owner-data list views: the window's display requests for one row, column after column, are
// answered from one fetch while nothing else reaches the list between them, and the owner's
// changed data shows at the next paint.
#include <string>
#include <vector>

#include "platform/ui/common_controls/list_view.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

class ListViewTest : public UiTest {
 protected:
  // A report list of `rows` items with three columns whose texts come from `prefix_`; OnData
  // notes each index it fills.
  TCustomListView* NewList(int rows) {
    TForm* form = NewForm("ListForm");
    auto* list = new TCustomListView(form);
    list->SetParent(form);
    list->SetBounds(10, 10, 300, 200);
    list->SetViewStyle(vsReport);
    for (int c = 0; c < 3; ++c) list->Columns()->Add()->Caption = "C" + std::to_string(c);
    list->OnData = [this](TObject*, TListItem* item) {
      fetched_.push_back(item->Index());
      item->Caption = prefix_ + std::to_string(item->Index());
      item->SubItems()->Add(prefix_ + std::to_string(item->Index()) + ".1");
      item->SubItems()->Add(prefix_ + std::to_string(item->Index()) + ".2");
    };
    list->Items()->SetCount(rows);
    driver_->Settle();
    return list;
  }
  static std::string TextOf(TCustomListView* list, int row, int column) {
    char text[64] = {};
    LVITEMA record{LVIF_TEXT, row, column, 0, 0, text, int(sizeof text), 0, 0, 0};
    list->Send(column == 0 ? LVM_GETITEMA : LVM_GETITEMTEXTA, WPARAM(row), LPARAM(&record));
    return text;
  }

  std::vector<int> fetched_;
  std::string prefix_ = "r";
};

TEST_F(ListViewTest, OneRowIsFetchedOncePerPaintAndAgainAfterAnyOtherMessage) {
  TCustomListView* list = NewList(3);
  fetched_.clear();
  list->Invalidate();
  UpdateWindow(list->Handle());
  EXPECT_EQ(fetched_, (std::vector<int>{0, 1, 2})) << "each row shown is fetched once, not once per column";

  fetched_.clear();
  EXPECT_EQ(TextOf(list, 1, 0), "r1");
  EXPECT_EQ(TextOf(list, 1, 2), "r1.2");
  EXPECT_EQ(TextOf(list, 1, 1), "r1.1");
  EXPECT_EQ(TextOf(list, 2, 1), "r2.1");
  EXPECT_EQ(fetched_, (std::vector<int>{1, 2}));

  // The owner's data changes; the message that says so makes the next request fetch again.
  fetched_.clear();
  prefix_ = "s";
  list->Send(LVM_REDRAWITEMS, 2, 2);
  EXPECT_EQ(TextOf(list, 2, 1), "s2.1");
  EXPECT_EQ(list->Items()->Item(2)->Caption, "s2") << "an item read from the list is always fetched";
  EXPECT_EQ(TextOf(list, 2, 2), "s2.2");
  EXPECT_EQ(fetched_, (std::vector<int>{2, 2, 2}));
}

}  // namespace
}  // namespace uitest
