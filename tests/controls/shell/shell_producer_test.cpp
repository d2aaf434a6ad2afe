// Producers over the temp desktop's folder: folders first then the folder's order, the first
// items in enumeration order loaded at once and the rest prepared, empty names dropped, an
// enumerator that rejects counts, finding an item, clearing and filling again, and any order a
// comparison event gives kept within the list.
#include "controls/shell/items/kx_item_producer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>

#include "tests/controls/shell/shell_producer_support.h"
#include "tests/controls/shell/shell_test_support.h"
#include "tests/support/shims/shell_test_tree.h"

namespace {

// A producer whose comparison event answers at random: no consistent order at all.
class TRandomOrderProducer final : public TkxCustomItemProducer {
 public:
  TRandomOrderProducer() : TkxCustomItemProducer(nullptr) {}
  // Clears here, while virtual calls still reach this class's overrides. Once the base destructor
  // runs they no longer would.
  ~TRandomOrderProducer() override { ClearAll(); }
  bool WantsBackgroundFetch() override { return false; }
  DWORD EnumerationFlags() override { return SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN; }
  TkxShellItemsInfoGatherer* InfoGatherer() override { return nullptr; }
  bool InfoTipsEnabled() override { return false; }
  void ReportItemFetched(const InfoRequest&) override {}
  // random_() % 3 is 0, 1 or 2, so the result is -1, 0 or 1 whatever the two folders are. The same
  // pair can compare differently when asked twice, which breaks the consistent order that sorting
  // normally relies on.
  bool CompareByEvent(TkxShellFolder*, TkxShellFolder*, int& result) override {
    result = int(random_() % 3) - 1;
    return true;
  }

 private:
  // The fixed seed makes a failing run repeat exactly.
  std::mt19937 random_{7};
};

class ShellProducerTest : public ::testing::Test {
 protected:
  // Reads the folder directly, with the same flags the producers use, so that its count and order
  // can be held against theirs. Next hands over one list at a time, and each is freed after its
  // bytes are copied; anything but S_OK ends the loop.
  std::vector<std::string> EnumerationOrder() {
    TInterfacePtr<IEnumIDList> enumerator;
    root_.ShellFolder()->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, enumerator);
    std::vector<std::string> order;
    PItemIdList item = nullptr;
    ULONG fetched = 0;
    while (enumerator->Next(1, &item, &fetched) == S_OK) {
      order.push_back(PidlBytes(item));
      PidlFree(item);
    }
    return order;
  }

  ScopedShellUnit unit_;
  ShellTestTree tree_;
  TTestShellRoot root_{ShellItem('C', "") + ShellItem('R', tree_.Root())};
};

TEST_F(ShellProducerTest, FoldersComeFirstAndTheFirstItemsEnumeratedAreLoadedAtOnce) {
  const std::vector<std::string> enumerated = EnumerationOrder();
  // More than six entries guarantee that some remain to be prepared after four are loaded at once.
  ASSERT_GT(enumerated.size(), 6u);
  TTestItemProducer producer;
  // The 4 counts items in enumeration order, not in the sorted order of the finished list. The
  // loaded items can therefore sit anywhere in the list, and the test compares them as sets.
  producer.FillFromFolder(root_.ShellFolder(), root_.Pidl(), 4);
  ASSERT_EQ(std::size_t(producer.Count()), enumerated.size());
  std::set<std::string> loaded, expectedLoaded(enumerated.begin(), enumerated.begin() + 4);
  for (int i = 0; i < producer.Count(); ++i) {
    const TkxShellItemInfo* item = producer.Item(i);
    if (item->Fetched()) loaded.insert(PidlBytes(item->Pidl()));
    if (i == 0) continue;
    const TkxShellItemInfo* before = producer.Item(i - 1);
    // As numbers a folder is 1 and a file 0, so the value may fall along the list but never rise.
    ASSERT_GE(int(before->Fields().IsFolder), int(item->Fields().IsFolder)) << "folders first";
    if (before->Fields().IsFolder == item->Fields().IsFolder) {
      // CompareIDs returns its answer in the low 16 bits of the result code. The cast brings the
      // sign back: 0xFFFF becomes -1, which means the earlier item sorts first.
      EXPECT_LT(std::int16_t(root_.ShellFolder()->CompareIDs(0, before->Pidl(), item->Pidl())), 0);
    }
  }
  EXPECT_EQ(loaded, expectedLoaded);
  // Each item not loaded at once is prepared exactly once: with ten entries, six are prepared.
  EXPECT_EQ(producer.prepared.size(), enumerated.size() - 4);

  // The search takes a list relative to the folder, so it holds the single item and not the way
  // down from the desktop.
  PItemIdList data = PidlOf(ShellItem('D', "Data"));
  const int index = producer.FindItemByPidl(data);
  PidlFree(data);
  ASSERT_GE(index, 0);
  EXPECT_EQ(producer.Item(index)->Name(), u"Data");
  PItemIdList missing = PidlOf(ShellItem('F', "missing"));
  EXPECT_EQ(producer.FindItemByPidl(missing), -1);
  PidlFree(missing);

  EXPECT_EQ(producer.Details().Count(), 4) << "the file system's columns";
  // The buffer starts with text in it, so an empty string afterwards proves that the call wrote to
  // it.
  char tip[8] = "unset";
  producer.ItemInfoTip(nullptr, index, sizeof tip, tip);
  EXPECT_STREQ(tip, "") << "tips are off";

  producer.ClearAll();
  EXPECT_EQ(producer.Count(), 0);
  EXPECT_EQ(producer.FolderPidl(), nullptr);
  // The producer must be usable again after clearing, here with no item loaded at once.
  producer.FillFromFolder(root_.ShellFolder(), root_.Pidl(), 0);
  EXPECT_EQ(std::size_t(producer.Count()), enumerated.size());
}

TEST_F(ShellProducerTest, AnOrderThatIsNoOrderStillKeepsEveryItemOnce) {
  for (int round = 0; round < 20; ++round) {
    TRandomOrderProducer producer;
    producer.FillFromFolder(root_.ShellFolder(), root_.Pidl(), 0);
    // A set drops repeated pointers, so its size equals the count only if no item appears twice.
    std::set<const TkxShellItemInfo*> items;
    for (int i = 0; i < producer.Count(); ++i) items.insert(producer.Item(i));
    EXPECT_EQ(items.size(), std::size_t(producer.Count()));
  }
}

}  // namespace
