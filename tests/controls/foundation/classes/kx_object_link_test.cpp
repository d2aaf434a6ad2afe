// Weak object links, TkxComponent and TkxFreeNotificator.
#include <gtest/gtest.h>

#include <vector>

#include "controls/foundation/classes/kx_component.h"
#include "controls/foundation/classes/kx_free_notificator.h"
#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/classes/kx_object_list.h"
#include "platform/classes/type_info/property_table.h"

namespace {

// Exercises the ways objects learn that another one is gone: weak links that turn null, a
// notificator that reports watched components, and a list that frees what it holds. Links share
// one controller, which exists as long as at least one link is unreleased, so each test releases
// all its links and ends with the controller gone. The component tests also cover the design-time
// properties that show a component's dependencies.
TEST(KxObjectLink, ReadsNilOnceItsComponentIsFreedAndReleasingDropsTheController) {
  EXPECT_FALSE(IsObjectLinkControllerAlive());
  EXPECT_EQ(CreateObjectLink(nullptr), nullptr);
  auto* component = NewObject<TkxComponent>(nullptr);
  TkxObjectLink* first = CreateObjectLink(component);
  TkxObjectLink* second = CreateObjectLink(component);
  TPersistent target;
  TkxObjectLink* other = CreateObjectLink(&target);
  EXPECT_TRUE(IsObjectLinkControllerAlive());
  EXPECT_EQ(first->Ref, component);
  FreeObject(component);
  EXPECT_EQ(first->Ref, nullptr);
  EXPECT_EQ(second->Ref, nullptr);
  EXPECT_EQ(other->Ref, &target);   // a link to something else stays
  ReleaseObjectLink(first);
  ReleaseObjectLink(other);
  EXPECT_TRUE(IsObjectLinkControllerAlive());   // the cleared second link still counts
  // Freeing the component only cleared this link; its owner still has to release it. As the last
  // one left, it takes the controller with it.
  ReleaseObjectLink(second);
  EXPECT_FALSE(IsObjectLinkControllerAlive());
  ReleaseObjectLink(nullptr);
  ClearObjectLinksTo(nullptr);   // no controller: nothing
}

TEST(KxObjectLink, ALiveLinkReleasedLeavesTheList) {
  TkxComponent* component = NewObject<TkxComponent>(nullptr);
  TkxObjectLink* released = CreateObjectLink(component);
  TkxObjectLink* kept = CreateObjectLink(component);
  // Released while its component still lives. Were it left in the list, freeing the component
  // would write null into freed memory.
  ReleaseObjectLink(released);
  FreeObject(component);   // walks the list: the released link must not be in it
  EXPECT_EQ(kept->Ref, nullptr);
  ReleaseObjectLink(kept);
  EXPECT_FALSE(IsObjectLinkControllerAlive());
}

// Makes the protected refresh callable and lets a test choose, through the links field, which
// components are reported as dependencies.
class TLinkingComponent : public TkxComponent {
 public:
  using TkxComponent::TkxComponent;
  std::vector<TComponent*> links;
  void Refresh() { RefreshFakeLinks(); }

 protected:
  void CollectFakeLinks(std::vector<TComponent*>& List) override { List = links; }
};

TEST(KxComponent, FakeLinksShowDependenciesOnlyWhileDesigned) {
  TComponent owner(nullptr);
  // Created with an owner, which frees it when the test ends, so there is no delete here.
  auto* component = new TLinkingComponent(&owner);
  TComponent a(nullptr), b(nullptr);
  component->links = {&a, &b};
  // Two links are on offer, but outside design mode the refresh leaves the properties null.
  component->Refresh();
  EXPECT_EQ(component->FakeComponentLink1(), nullptr);   // run time
  component->SetDesigning(true);
  component->Refresh();
  EXPECT_EQ(component->FakeComponentLink1(), &a);
  EXPECT_EQ(component->FakeComponentLink2(), &b);
  // Properties are filled in list order, so with two dependencies the third stays null.
  EXPECT_EQ(component->FakeComponentLink3(), nullptr);
  const TPropInfo* link = GetPropInfo(component, "FakeComponentLink1");
  ASSERT_NE(link, nullptr);
  // The property can be found by name but is not stored, so these links are not written out with
  // the component.
  EXPECT_FALSE(IsStoredProp(component, link));
}

TEST(KxFreeNotificator, ReportsWatchedComponentsBeingFreed) {
  TkxFreeNotificator notificator(nullptr);
  std::vector<TComponent*> freed;
  notificator.OnFreeNotification = [&](TComponent* c) { freed.push_back(c); };
  auto* watched = new TComponent(nullptr);
  auto* unwatched = new TComponent(nullptr);
  notificator.Watch(watched);
  notificator.Watch(unwatched);
  // Unwatching before the delete is what keeps this component out of the report below.
  notificator.Unwatch(unwatched);
  notificator.Watch(nullptr);
  notificator.Unwatch(nullptr);
  delete unwatched;
  delete watched;
  // The pointer is dangling by now; it is only compared, never followed.
  EXPECT_EQ(freed, std::vector<TComponent*>{watched});
}

TEST(KxObjectList, FreesItsItemsFirstToLast) {
  std::vector<int> freed;
  // Each item records its id when destroyed, which makes both the order and the moment of freeing
  // visible.
  struct TTracked : TObject {
    TTracked(std::vector<int>& log, int id) : log_(log), id_(id) {}
    ~TTracked() override { log_.push_back(id_); }
    std::vector<int>& log_;
    int id_;
  };
  {
    TkxObjectList list;
    for (int id : {1, 2, 3}) list.Add(new TTracked(freed, id));
    // Called through the base class on purpose: items are freed only if Clear dispatches to the
    // derived list.
    TList* asList = &list;
    asList->Clear();   // the virtual Clear frees
    EXPECT_EQ(freed, (std::vector<int>{1, 2, 3}));
    // Left in the list, so that the destructor at the end of the scope has something to free.
    list.Add(new TTracked(freed, 4));
  }
  EXPECT_EQ(freed, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
