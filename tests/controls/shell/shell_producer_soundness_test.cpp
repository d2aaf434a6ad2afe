// The producer's soundness check fires on a list broken on purpose (compiled where asserts are):
// reading the folder again ends with the check.
#include <gtest/gtest.h>

#ifndef NDEBUG

#include <memory>

#include "controls/shell/items/kx_item_producer.h"
#include "tests/controls/shell/shell_producer_support.h"
#include "tests/controls/shell/shell_test_support.h"
#include "tests/support/shims/shell_test_tree.h"

// The test-only door into the producer's list.
struct ItemProducerTestDoor {
  // An empty slot sorts nowhere, so the check is asked for at once.
  static void AddEmptySlot(TkxCustomItemProducer& producer, IShellFolder*, LPCITEMIDLIST) {
    producer.items_.emplace_back();
    producer.AssertItemsSound();
  }
  // The first item held a second time (the dying test process never frees it twice), then the
  // folder read again onto the list.
  static void HoldFirstTwice(TkxCustomItemProducer& producer, IShellFolder* folder, LPCITEMIDLIST list) {
    producer.items_.emplace_back(producer.items_.front().get());
    producer.FillFromFolder(folder, list, 0);
  }
};

namespace {

TEST(ShellProducerSoundnessDeathTest, ABrokenListFiresTheCheck) {
  const struct {
    const char* what;
    void (*act)(TkxCustomItemProducer&, IShellFolder*, LPCITEMIDLIST);   // on a filled producer
    const char* assertion;
  } cases[] = {
      {"an empty slot", ItemProducerTestDoor::AddEmptySlot, "item != nullptr"},
      {"an item held twice", ItemProducerTestDoor::HoldFirstTwice, "heldOnce"},
  };
  const ShellTestTree tree;   // made here: a dying child would leave its own folder behind
  for (const auto& c : cases) {
    EXPECT_DEATH(
        {
          ScopedShellUnit unit;
          TTestShellRoot root{ShellItem('C', "") + ShellItem('R', tree.Root())};
          TTestItemProducer producer;
          producer.FillFromFolder(root.ShellFolder(), root.Pidl(), 0);
          c.act(producer, root.ShellFolder(), root.Pidl());
        },
        c.assertion)
        << c.what;
  }
}

}  // namespace

#endif
