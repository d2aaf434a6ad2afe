#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/classes/components/classes_errors.h"
#include "test_components.h"

namespace {

// Counts its destructions, so tests can see who freed what.
class TCounted : public TComponent {
 public:
  TCounted(TComponent* AOwner, int& destroyed) : TComponent(AOwner), destroyed_(destroyed) {}
  ~TCounted() override { ++destroyed_; }

 private:
  int& destroyed_;
};

TEST(ComponentOwnership, FreeingTheOwnerFreesItsComponents) {
  int destroyed = 0;
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* a = new TCounted(owner.get(), destroyed);
  new TCounted(a, destroyed);   // owned by a, freed with it
  new TCounted(owner.get(), destroyed);
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(a->ComponentCount(), 1);
  owner.reset();
  EXPECT_EQ(destroyed, 3);
}

// ComponentsRemoved counts every way of leaving an owner's list, joining none.
TEST(ComponentOwnership, AComponentFreedAloneLeavesItsOwner) {
  int destroyed = 0;
  TComponent owner(nullptr);
  auto* a = new TCounted(&owner, destroyed);
  auto* b = new TCounted(&owner, destroyed);
  EXPECT_EQ(owner.ComponentsRemoved(), 0u);
  delete a;
  ASSERT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0), b);
  EXPECT_EQ(b->ComponentIndex(), 0);
  EXPECT_THROW(owner.Components(1), EListError);
  EXPECT_EQ(owner.ComponentsRemoved(), 1u);
  TComponent other(nullptr);
  other.InsertComponent(b);   // moves it: one owner at a time
  EXPECT_EQ(owner.ComponentCount(), 0);
  EXPECT_EQ(b->Owner(), &other);
  EXPECT_EQ(owner.ComponentsRemoved(), 2u);
  EXPECT_EQ(other.ComponentsRemoved(), 0u);
  new TCounted(&other, destroyed);
  other.DestroyComponents();
  EXPECT_EQ(other.ComponentsRemoved(), 2u);
}

TEST(ComponentNames, IdentifierRulesAndUniqueness) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("Edit1");
  struct Case {
    const char* name;
    const char* message;
  };
  const Case bad[] = {
      {"1Edit", "'1Edit' is not a valid component name"},
      {"Edit 2", "'Edit 2' is not a valid component name"},
      {"EDIT1", "A component named EDIT1 already exists"},
  };
  for (const Case& c : bad) {
    try {
      b->SetName(c.name);
      ADD_FAILURE() << c.name;
    } catch (const EComponentError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  b->SetName("_edit_2");
  a->SetName("EDIT1");   // its own name in other case is fine
  EXPECT_EQ(owner.FindComponent("edit1"), a);
  EXPECT_EQ(owner.FindComponent("_EDIT_2"), b);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
  b->SetName("");
  new TComponent(&owner);   // any number of unnamed components
  EXPECT_EQ(owner.ComponentCount(), 3);
}

TEST(ComponentNames, FindComponentFollowsRenamesMovesAndFreeing) {
  // FindComponent answers from a table of names: every way a name comes and goes keeps it true.
  TComponent owner(nullptr), other(nullptr);
  auto* a = new TComponent(&owner);
  a->SetName("Alpha");
  auto* b = new TComponent(&other);
  b->SetName("Beta");
  a->SetName("Gamma");
  EXPECT_EQ(owner.FindComponent("alpha"), nullptr) << "the old name left with the rename";
  EXPECT_EQ(owner.FindComponent("GAMMA"), a);
  owner.InsertComponent(b);
  EXPECT_EQ(other.FindComponent("Beta"), nullptr) << "moved out";
  EXPECT_EQ(owner.FindComponent("beta"), b) << "moved in";
  // Taken in under a name the owner holds: the first in the list answers, the other after it goes.
  auto* twin = new TComponent(nullptr);
  twin->SetName("Gamma");
  owner.InsertComponent(twin);
  EXPECT_EQ(owner.FindComponent("Gamma"), a);
  delete a;
  EXPECT_EQ(owner.FindComponent("Gamma"), twin);
  owner.RemoveComponent(twin);
  EXPECT_EQ(owner.FindComponent("Gamma"), nullptr);
  delete twin;
  owner.DestroyComponents();
  EXPECT_EQ(owner.FindComponent("Beta"), nullptr);
}

TEST(ComponentNames, PublishedFieldFollowsTheNamedComponent) {
  TTestForm form(nullptr);
  auto* w = new TTestWidget(&form);
  EXPECT_EQ(form.Widget1, nullptr);
  w->SetName("Widget1");
  EXPECT_EQ(form.Widget1, w);
  w->SetName("Widget2");
  EXPECT_EQ(form.Widget1, nullptr);
  w->SetName("Widget1");
  auto* plain = new TComponent(&form);
  EXPECT_THROW(plain->SetName("widget1"), EComponentError);
  delete w;
  EXPECT_EQ(form.Widget1, nullptr);
  plain->SetName("Widget1");   // not a TTestWidget: the field is left alone
  EXPECT_EQ(form.Widget1, nullptr);
}

TEST(FreeNotification, ClearsReferencesAcrossOwners) {
  auto formA = std::make_unique<TTestForm>(nullptr);
  auto formB = std::make_unique<TTestForm>(nullptr);
  auto* a = new TTestWidget(formA.get());
  auto* b = new TTestWidget(formB.get());
  auto* sibling = new TTestWidget(formA.get());
  a->SetBuddy(b);
  sibling->SetBuddy(a);
  EXPECT_TRUE(a->ComponentState().Contains(csFreeNotification));
  formB.reset();   // frees b: a hears of it
  EXPECT_EQ(a->Buddy(), nullptr);
  delete a;   // a sibling hears through the common owner
  EXPECT_EQ(sibling->Buddy(), nullptr);
}

// Records the components it hears are being removed.
class TWatcher : public TComponent {
 public:
  using TComponent::TComponent;
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) removed.push_back(AComponent);
  }
  std::vector<TComponent*> removed;
};

TEST(FreeNotification, OnlyRegisteredLiveWatchersAreTold) {
  TWatcher kept(nullptr), dropped(nullptr);
  auto watched = std::make_unique<TComponent>(nullptr);
  auto* freedFirst = new TWatcher(nullptr);
  for (TComponent* w : {static_cast<TComponent*>(&kept), static_cast<TComponent*>(&dropped),
                        static_cast<TComponent*>(freedFirst)})
    watched->FreeNotification(w);
  watched->FreeNotification(&kept);   // a second request adds nothing
  watched->RemoveFreeNotification(&dropped);
  delete freedFirst;   // must leave no pointer to itself behind (AddressSanitizer)
  TComponent* const gone = watched.get();
  watched.reset();
  EXPECT_EQ(kept.removed, std::vector<TComponent*>{gone});
  EXPECT_TRUE(dropped.removed.empty());
}

// Frees another component of its owner when it goes, as a band frees what it holds.
class TFreer : public TWatcher {
 public:
  TFreer(TComponent* AOwner, TComponent* Freed, std::vector<TComponent*>& Order)
      : TWatcher(AOwner), freed_(Freed), order_(Order) {}
  ~TFreer() override {
    order_.push_back(this);
    delete freed_;
  }

 private:
  TComponent* freed_;
  std::vector<TComponent*>& order_;
};

// The tail of an owner's list freed as the owner frees its own: the last first, each told to the
// components that stay and not to those going with it (unless it asked to be heard of), one freed
// by another's destructor freed once, and nothing at all for an index out of the list.
TEST(ComponentOwnership, DestroyComponentsFromFreesTheTailTellingThoseThatStay) {
  std::vector<TComponent*> order;
  TComponent owner(nullptr);
  auto* kept = new TWatcher(&owner);
  kept->SetName("Kept");
  auto* first = new TWatcher(&owner);
  first->SetName("First");
  int destroyed = 0;
  auto* freedByOther = new TCounted(&owner, destroyed);
  auto* asking = new TWatcher(&owner);
  asking->FreeNotification(first);   // same owner: asking is heard of by all that remain
  auto* freer = new TFreer(&owner, freedByOther, order);
  owner.DestroyComponentsFrom(5);
  owner.DestroyComponentsFrom(-1);
  ASSERT_EQ(owner.ComponentCount(), 5);

  owner.DestroyComponentsFrom(1);
  ASSERT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0), kept);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(order, std::vector<TComponent*>{freer});
  EXPECT_EQ(kept->removed, (std::vector<TComponent*>{freer, freedByOther, asking, first}));
  EXPECT_EQ(owner.ComponentsRemoved(), 4u);
  EXPECT_EQ(owner.FindComponent("First"), nullptr);
  EXPECT_EQ(owner.FindComponent("Kept"), kept);
}

// Counts every removal it hears of, in a count shared with others.
class THeard : public TComponent {
 public:
  THeard(TComponent* AOwner, int& Heard) : TComponent(AOwner), heard_(Heard) {}
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) ++heard_;
  }

 private:
  int& heard_;
};

// Telling the components that stay only: 2,000 freed of an owner keeping 3 cost 6,000
// notifications, where freeing them one by one costs 2,000 x 2,002 / 2 more.
TEST(ComponentOwnership, DestroyComponentsFromCostsTheGroupTimesThoseThatStay) {
  int heard = 0;
  TComponent owner(nullptr);
  for (int i = 0; i < 2003; ++i) new THeard(&owner, heard);
  owner.DestroyComponentsFrom(3);
  EXPECT_EQ(heard, 3 * 2000);
  EXPECT_EQ(owner.ComponentCount(), 3);
}

TEST(ComponentState, DestroyingMarksOwnedComponents) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  owner.Destroying();
  EXPECT_TRUE(owner.ComponentState().Contains(csDestroying));
  EXPECT_TRUE(a->ComponentState().Contains(csDestroying));
  owner.SetDesigning(true);
  EXPECT_TRUE(a->ComponentState().Contains(csDesigning));
  EXPECT_EQ(a->GetNamePath(), "");
}

}  // namespace
