/*
 * Checks the pointer lists by what they do to their items: announce them, free them, lock them or
 * count references to them. Small helper classes make this visible by recording notifications,
 * counting destructions or logging the steps of being freed. TList leaves its items alone,
 * TObjectList frees them unless told not to, TThreadList hands out its inner list between LockList
 * and UnlockList, and TInterfaceList holds a reference to each item.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/lists/interface_list.h"
#include "platform/classes/lists/object_list.h"
#include "platform/classes/lists/thread_list.h"

namespace {

// Records what a list announces.
class TRecordingList : public TList {
 public:
  // Clears here and not in the base destructor: by then notes is destroyed and virtual calls no
  // longer reach the Notify of this class.
  ~TRecordingList() override { Clear(); }
  std::vector<std::pair<void*, TListNotification>> notes;

 protected:
  void Notify(void* Ptr, TListNotification Action) override { notes.emplace_back(Ptr, Action); }
};

class TCountedObject : public TObject {
 public:
  // Keeps a reference to the caller's counter, so the counter has to be declared before whatever
  // may still free the object at the end of the test.
  explicit TCountedObject(int& destroyed) : destroyed_(destroyed) {}
  ~TCountedObject() override { ++destroyed_; }

 private:
  int& destroyed_;
};

// The list runs through b, a, nil, c; extracting a and removing b leaves nil, c, and Pack drops
// the nil without announcing it. Extract hands the item back as lnExtracted, while Remove and
// Clear report lnDeleted. Removing b a second time answers -1 and records nothing.
TEST(List, AnnouncesAddedExtractedAndDeletedItems) {
  int a = 0, b = 0, c = 0;
  TRecordingList list;
  list.Add(&a);
  list.Add(nullptr);   // nil items are not announced
  list.Insert(0, &b);
  list.Add(&c);
  EXPECT_EQ(list.Extract(&a), &a);
  EXPECT_EQ(list.Remove(&b), 0);
  EXPECT_EQ(list.Remove(&b), -1);
  list.Pack();
  EXPECT_EQ(list.Count(), 1);
  list.Clear();
  using N = std::pair<void*, TListNotification>;
  EXPECT_EQ(list.notes, (std::vector<N>{{&a, lnAdded}, {&b, lnAdded}, {&c, lnAdded}, {&a, lnExtracted},
                                        {&b, lnDeleted}, {&c, lnDeleted}}));
}

TEST(List, IndexErrorsAndSorting) {
  int values[] = {5, 1, 4, 1, 3};
  TList list;
  for (int& v : values) list.Add(&v);
  // The comparison answers negative, zero or positive; subtracting is enough for these small
  // values, which cannot overflow.
  list.Sort([](void* x, void* y) { return *static_cast<int*>(x) - *static_cast<int*>(y); });
  std::vector<int> sorted;
  for (Integer i = 0; i < list.Count(); ++i) sorted.push_back(*static_cast<int*>(list.Items(i)));
  EXPECT_EQ(sorted, (std::vector<int>{1, 1, 3, 4, 5}));
  // Moves the first item to the end: 1, 1, 3, 4, 5 becomes 1, 3, 4, 5, 1.
  list.Move(0, 4);
  EXPECT_EQ(*static_cast<int*>(list.Last()), 1);
  try {
    list.Items(5);
    FAIL() << "no exception";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (5)");
  }
  EXPECT_THROW(list.Insert(6, nullptr), EListError);
  EXPECT_THROW(list.SetCount(-1), EListError);
}

// The counter tells who freed what: Delete makes it 1, replacing an item 2 and the end of the list
// 3. The extracted object belongs to the caller again, so its delete makes it 4, and the list that
// does not own leaves it there.
TEST(ObjectList, FreesWhatItOwnsButNotWhatItHandsBack) {
  int destroyed = 0;
  auto* kept = new TCountedObject(destroyed);
  {
    TObjectList list;
    list.Add(new TCountedObject(destroyed));
    list.Add(kept);
    list.Add(new TCountedObject(destroyed));
    list.Delete(0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(list.Extract(kept), kept);
    list.SetItems(0, new TCountedObject(destroyed));   // replacing frees the old one
    EXPECT_EQ(destroyed, 2);
    // With false, classes derived from TObject match as well, so the counted object at index 0 is
    // found.
    EXPECT_EQ(list.FindInstanceOf(TObject::StaticClass(), false), 0);
  }
  EXPECT_EQ(destroyed, 3);
  delete kept;
  TObjectList notOwning(false);
  TCountedObject local(destroyed);
  notOwning.Add(&local);
  notOwning.Clear();
  EXPECT_EQ(destroyed, 4);
}

// Records the steps of its freeing, for lists that must free through the class library's rules.
class TStepsObject : public TObject {
 public:
  // Each object writes into the caller's vector, also from its destructor, so the vector must
  // outlive the object.
  explicit TStepsObject(std::vector<std::string>& steps) : steps_(steps) {}
  ~TStepsObject() override { steps_.push_back("destroyed"); }
  void BeforeDestruction() override { steps_.push_back("before destruction"); }

 private:
  std::vector<std::string>& steps_;
};

TEST(ObjectList, FreesWhatItOwnsThroughBeforeDestruction) {
  std::vector<std::string> steps;
  // Comparing with the exact sequence catches a missing BeforeDestruction as well as a wrong order
  // or a double call.
  const std::vector<std::string> once{"before destruction", "destroyed"};
  {
    TObjectList list;
    list.Add(new TStepsObject(steps));
    list.Add(new TStepsObject(steps));
    list.Delete(0);
    EXPECT_EQ(steps, once);
    // Starts the log afresh, so that the second comparison covers just the object freed by the
    // list's own destructor.
    steps.clear();
  }
  EXPECT_EQ(steps, once);
}

TEST(ThreadList, DuplicatesAndLocking) {
  int a = 0;
  TThreadList list;
  list.Add(&a);
  list.Add(&a);   // ignored
  // LockList returns the inner list with the lock held, so each call needs its UnlockList, even
  // after a mere look at the count.
  EXPECT_EQ(list.LockList()->Count(), 1);
  list.UnlockList();
  list.SetDuplicates(dupError);
  EXPECT_THROW(list.Add(&a), EListError);
  list.SetDuplicates(dupAccept);
  list.Add(&a);
  TList* locked = list.LockList();
  EXPECT_EQ(locked->Count(), 2);
  list.UnlockList();
  list.Remove(&a);
  list.Clear();
  EXPECT_EQ(list.LockList()->Count(), 0);
  list.UnlockList();
}

class TWatcher : public TInterfacedObject {
 public:
  explicit TWatcher(int& destroyed) : destroyed_(destroyed) {}
  ~TWatcher() override { ++destroyed_; }

 private:
  int& destroyed_;
};

// The counter and keep come first, so that both outlive the list. After the first Add, keep's
// object has two references, one from keep and one from the list; the other two watchers live by
// the list's reference alone, so deleting one destroys it.
TEST(InterfaceList, HoldsOneReferencePerItem) {
  int destroyed = 0;
  TInterfacePtr<IInterface> keep(new TWatcher(destroyed));
  auto list = TInterfacePtr<TInterfaceList>(new TInterfaceList);
  list->Add(keep.get());
  list->Add(new TWatcher(destroyed));
  list->Add(new TWatcher(destroyed));
  EXPECT_EQ(static_cast<TWatcher*>(keep.get())->RefCount(), 2);
  list->Delete(2);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(list->IndexOf(keep.get()), 0);
  // The swap puts keep's object at index 1, which is the index Remove then answers; its count
  // falls back to 1 and it stays alive.
  list->Exchange(0, 1);
  EXPECT_EQ(list->Remove(keep.get()), 1);
  EXPECT_EQ(static_cast<TWatcher*>(keep.get())->RefCount(), 1);
  list = nullptr;   // the last reference to the list frees it and what it holds
  EXPECT_EQ(destroyed, 2);
  EXPECT_NE(Supports<TWatcher>(keep.get()), nullptr);
}

}  // namespace
