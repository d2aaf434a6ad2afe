/*
 * Checks how a collection reports changes, numbers and orders its items, copies itself and names
 * its place in a component. The helper classes expose what is otherwise hidden: one collection
 * records the virtual calls it receives, one component owns and publishes a collection, and one
 * item can announce its own change. Changes run from the item to its collection, which calls
 * Update at once or, inside BeginUpdate and EndUpdate, when the batch ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/type_info/publisher.h"
#include "test_components.h"

namespace {

// Records the notifications a collection sends.
class TRecordingCollection : public TOwnedCollection {
 public:
  explicit TRecordingCollection(TPersistent* owner) : TOwnedCollection(owner, TTestItem::StaticClass()) {}
  std::vector<TCollectionItem*> updates;
  std::vector<TCollectionNotification> notes;

 protected:
  // A null Item means that the collection as a whole changed; otherwise it is the one item whose
  // content changed.
  void Update(TCollectionItem* Item) override { updates.push_back(Item); }
  void Notify(TCollectionItem*, TCollectionNotification Action) override { notes.push_back(Action); }
};

// A component whose collection knows it as its owner.
class TTestGrid : public TComponent {
  PR_CLASS(TTestGrid, TComponent)

 public:
  explicit TTestGrid(TComponent* AOwner)
      : TComponent(AOwner), columns_(new TOwnedCollection(this, TTestItem::StaticClass())) {}
  ~TTestGrid() override { delete columns_; }
  TCollection* Columns() const { return columns_; }
  // Copies the items and keeps columns_ itself, so the component remains the owner of one and the
  // same collection and pointers from Columns() stay valid.
  void SetColumns(TCollection* Value) { columns_->Assign(Value); }

 private:
  TCollection* columns_;
};

// Publishing gives the property the name under which the collection finds itself in its owner; the
// name paths "Grid1.Columns" below depend on it.
PR_PUBLISH(TTestGrid) { p.Property("Columns", &TTestGrid::Columns, &TTestGrid::SetColumns); }

class TNamedItem : public TTestItem {
 public:
  using TTestItem::TTestItem;
  // Passing false reports a change of this item alone, so that Update receives the item and not
  // null.
  void Touch() { Changed(false); }
};

TEST(Collection, UpdatesAreReportedOnceForABatch) {
  TRecordingCollection items(nullptr);
  items.Add();
  EXPECT_EQ(items.updates, (std::vector<TCollectionItem*>{nullptr}));
  items.BeginUpdate();
  items.Add();
  items.Add();
  items.Delete(0);
  EXPECT_EQ(items.updates.size(), 1u);
  items.EndUpdate();
  EXPECT_EQ(items.updates.size(), 2u);
  // Update is batched, but Notify is not merged: each of the three additions has its own entry,
  // and one deletion gives two, cnDeleting and then cnExtracting.
  EXPECT_EQ(items.notes, (std::vector<TCollectionNotification>{cnAdded, cnAdded, cnAdded, cnDeleting, cnExtracting}));
  TNamedItem own(&items);   // an item made directly joins the collection too
  own.Touch();
  EXPECT_EQ(items.updates.back(), &own);
  // Takes the stack object out again, which brings the count back to 1 + 2 - 1 = 2.
  own.SetCollection(nullptr);
  EXPECT_EQ(items.Count(), 2);
}

TEST(Collection, IdsIndexesAndAssign) {
  TCollection items(TTestItem::StaticClass());
  for (const char* caption : {"a", "b", "c"}) static_cast<TTestItem*>(items.Add())->Caption = caption;
  // The items a, b, c have the IDs 0, 1, 2. Without b, and with a new item in front, the order is
  // new, a, c with the IDs 3, 0, 2, so ID 2 is found at index 2. Moving c to index 1 then gives
  // new, c, a.
  items.Delete(1);
  TCollectionItem* added = items.Insert(0);
  EXPECT_EQ(added->ID(), 3);   // IDs are never reused
  EXPECT_EQ(added->Index(), 0);
  EXPECT_EQ(items.FindItemID(2), items.Items(2));
  items.Items(2)->SetIndex(1);
  EXPECT_EQ(static_cast<TTestItem*>(items.Items(1))->Caption, "c");
  EXPECT_THROW(items.Items(3), EListError);
  EXPECT_THROW(items.Items(0)->SetIndex(7), EListError);

  TCollection copy(TTestItem::StaticClass());
  // This item must vanish: Assign replaces the content, so the count is 3 and not 4.
  copy.Add();
  copy.Assign(&items);
  ASSERT_EQ(copy.Count(), 3);
  EXPECT_EQ(static_cast<TTestItem*>(copy.Items(2))->Caption, "a");
  TTestFont font;
  try {
    copy.Assign(&font);
    ADD_FAILURE() << "a font was assigned to a collection";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TTestFont to a TCollection");
  }
  EXPECT_EQ(copy.Count(), 3);
}

TEST(Collection, NamePathFollowsTheOwnersProperty) {
  TTestGrid grid(nullptr);
  grid.SetName("Grid1");
  grid.Columns()->Add();
  grid.Columns()->Add();
  EXPECT_EQ(grid.Columns()->GetNamePath(), "Grid1.Columns");
  EXPECT_EQ(grid.Columns()->Items(1)->GetNamePath(), "Grid1.Columns[1]");
  // Without an owner there is no property to name, so the path starts with the class name.
  TCollection loose(TTestItem::StaticClass());
  loose.Add();
  EXPECT_EQ(loose.Items(0)->GetNamePath(), "TCollection[0]");
  EXPECT_EQ(loose.Items(0)->DisplayName(), "TTestItem");
}

}  // namespace
