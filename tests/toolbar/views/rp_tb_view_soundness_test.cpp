// A view's soundness check fires on a viewer list broken on purpose (compiled where asserts are):
// viewers out of their items' order, the chevron's viewer before a subitem's, a priority entry the
// view does not hold, an entry listed twice.
#include <gtest/gtest.h>

#ifndef NDEBUG

#include <memory>
#include <utility>
#include <vector>

#include "platform/classes/components/object.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/items/rp_tb_item.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "toolbar/views/rp_tb_item_viewer.h"
#include "toolbar/views/rp_tb_view.h"

// The test-only door into a view.
struct TrpTBViewTestDoor {
  static auto& Viewers(TrpTBView* View) { return View->viewers_; }
  static std::vector<TrpTBItemViewer*>& Priority(TrpTBView* View) { return View->priorityOrder_; }
};

namespace {

// A toolbar-like view of three items with a chevron last, keeping priorities.
class ThreeItemView : public TrpTBView {
 public:
  ThreeItemView(TrpTBCustomItem* Source, TrpTBCustomItem* Chevron)
      : TrpTBView(nullptr, nullptr, nullptr, nullptr, true, false, true), chevron_(Chevron) {
    AttachSourceItem(Source);
  }

 protected:
  TrpTBCustomItem* ChevronItem() override { return chevron_; }

 private:
  TrpTBCustomItem* chevron_;
};

class ToolbarViewSoundnessTest : public uitest::UiTest {};

TEST_F(ToolbarViewSoundnessTest, ABrokenViewerListFiresTheCheck) {
  const struct {
    const char* what;
    void (*breakView)(TrpTBView* View);
  } cases[] = {
      {"two subitems' viewers swapped",
       [](TrpTBView* View) { std::swap(TrpTBViewTestDoor::Viewers(View)[0], TrpTBViewTestDoor::Viewers(View)[1]); }},
      {"the chevron's viewer before a subitem's",
       [](TrpTBView* View) { std::swap(TrpTBViewTestDoor::Viewers(View)[2], TrpTBViewTestDoor::Viewers(View)[3]); }},
      {"a priority entry the view does not hold",
       [](TrpTBView* View) { TrpTBViewTestDoor::Priority(View).push_back(nullptr); }},
      {"a priority entry listed twice",
       [](TrpTBView* View) { TrpTBViewTestDoor::Priority(View).push_back(View->Viewers(0)); }},
  };
  for (const auto& c : cases) {
    EXPECT_DEATH(
        {
          auto* root = NewObject<TrpTBRootItem>(nullptr);
          for (const char* caption : {"One", "Two", "Three"}) {
            auto* item = NewObject<TrpTBTItem>(nullptr);
            item->SetCaption(caption);
            root->Add(item);
          }
          auto* view = new ThreeItemView(root, NewObject<TrpTBTSubmenuItem>(nullptr));
          c.breakView(view);
          root->Add(NewObject<TrpTBTItem>(nullptr));   // a change of the list: the view checks itself
        },
        "Assertion")
        << c.what;
  }
}

}  // namespace

#endif
