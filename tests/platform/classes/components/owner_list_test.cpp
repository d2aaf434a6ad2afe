#include "platform/classes/components/owner_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/classes/components/object.h"

namespace {

class TListedObject : public TObject {
 public:
  explicit TListedObject(int& destroyed) : destroyed_(destroyed) {}
  ~TListedObject() override { ++destroyed_; }

 private:
  int& destroyed_;
};

// An object freed behind the list's back leaves it unfreed a second time; the others stay owned.
TEST(OwnerList, ReleasingAnObjectFreedElsewhereLeavesTheOthersOwned) {
  int destroyed = 0;
  std::vector<std::unique_ptr<TListedObject, TObjectDeleter>> owners;
  for (int i = 0; i < 3; ++i) owners.emplace_back(new TListedObject(destroyed));
  TListedObject* middle = owners[1].get();
  TListedObject* last = owners[2].get();

  EXPECT_TRUE(ReleaseOwned(owners, middle));
  FreeObject(middle);   // the one freeing it elsewhere
  EXPECT_EQ(destroyed, 1);
  ASSERT_EQ(owners.size(), 2u);
  EXPECT_EQ(owners[1].get(), last);

  EXPECT_FALSE(ReleaseOwned(owners, middle));
  EXPECT_EQ(owners.size(), 2u);
  owners.clear();
  EXPECT_EQ(destroyed, 3);
}

}  // namespace
