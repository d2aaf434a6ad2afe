// The item tree's soundness check fires on a subitem list broken on purpose (compiled where asserts
// are): a child listed twice, a child whose parent link points elsewhere, a nil child.
#include <gtest/gtest.h>

#ifndef NDEBUG

#include <vector>

#include "platform/classes/components/object.h"
#include "toolbar/items/rp_tb_item.h"

// The test-only door into an item.
struct TrpTBItemTestDoor {
  static std::vector<TrpTBCustomItem*>& Items(TrpTBCustomItem* Item) { return Item->items_; }
  static void SetParent(TrpTBCustomItem* Item, TrpTBCustomItem* Parent) { Item->parent_ = Parent; }
};

namespace {

TEST(ToolbarItemTreeDeathTest, ABrokenSubitemListFiresTheCheck) {
  const struct {
    const char* what;
    void (*breakTree)(TrpTBCustomItem* Root, TrpTBCustomItem* Child);
  } cases[] = {
      {"a child listed twice",
       [](TrpTBCustomItem* Root, TrpTBCustomItem* Child) { TrpTBItemTestDoor::Items(Root).push_back(Child); }},
      {"a child whose parent is another item",
       [](TrpTBCustomItem* Root, TrpTBCustomItem* Child) {
         TrpTBItemTestDoor::SetParent(Child, NewObject<TrpTBCustomItem>(nullptr));
         (void)Root;
       }},
      {"a nil child", [](TrpTBCustomItem* Root, TrpTBCustomItem*) { TrpTBItemTestDoor::Items(Root).push_back(nullptr); }},
  };
  for (const auto& c : cases) {
    EXPECT_DEATH(
        {
          auto* root = NewObject<TrpTBCustomItem>(nullptr);
          auto* child = NewObject<TrpTBCustomItem>(nullptr);
          root->Add(child);
          c.breakTree(root, child);
          root->Add(NewObject<TrpTBCustomItem>(nullptr));
        },
        "parent_ == this|std::find\\(child \\+ 1")
        << c.what;
  }
}

// Insertions, moves and removals of a sound tree pass the same check.
TEST(ToolbarItemTreeDeathTest, ASoundTreePasses) {
  TrpTBCustomItem root(nullptr);
  std::vector<TrpTBCustomItem*> children;
  for (int i = 0; i < 4; ++i) {
    children.push_back(NewObject<TrpTBCustomItem>(nullptr));
    root.Add(children.back());
  }
  root.MoveItem(0, 3);
  root.RemoveItem(children[1]);
  EXPECT_EQ(root.Count(), 3);
  EXPECT_EQ(root.GetItem(2), children[0]);
  FreeObject(children[1]);
}

}  // namespace

#endif
