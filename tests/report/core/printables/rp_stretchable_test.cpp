// TrpStretchable on a band: shift links and the routine guarding them, Stretch and the parent,
// the lengths in units, and the page record.
#include "report/core/bands/rp_stretchable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "report/core/bands/rp_band.h"
#include "report/core/cache/rp_cache_stream.h"
#include "report/core/reports/rp_report_routines.h"
#include "report/core/types/rp_exceptions.h"
#include "report_test_classes.h"

namespace reporttest {
namespace {

using StretchableTest = ReportTest;

class TTestStretchable : public TrpStretchable {
  PR_CLASS(TTestStretchable, TrpStretchable)

 public:
  explicit TTestStretchable(TComponent* AOwner) : TrpStretchable(AOwner) {}
  void Generate() override {}
};
PR_IMPLEMENT_CLASS(TTestStretchable)

// A stretching region: holds members of its band.
class TTestStretchRegion : public TTestStretchable, public IrpRegionComponent {
  PR_CLASS(TTestStretchRegion, TTestStretchable)

 public:
  explicit TTestStretchRegion(TComponent* AOwner) : TTestStretchable(AOwner) {}
  // The list holds plain pointers and the region does not own its members. Adding does not check
  // for duplicates.
  void AddObject(TrpComponent* Component) override { objects_.push_back(Component); }
  // Removes each occurrence and does nothing for a component that is not in the list.
  void RemoveObject(TrpComponent* Component) override { std::erase(objects_, Component); }
  void BringObjectToFront(TrpComponent*) override {}
  void SendObjectToBack(TrpComponent*) override {}
  Integer IndexOfObject(TrpComponent* Component) const override {
    const auto it = std::find(objects_.begin(), objects_.end(), Component);
    return it == objects_.end() ? -1 : static_cast<Integer>(it - objects_.begin());
  }
  // Reports the current bounds as the previous ones, so seen through this interface the region has
  // never moved or grown.
  TrpBounds GetPrevBounds() const override { return {mmLeft(), mmTop(), mmWidth(), mmHeight()}; }

 private:
  std::vector<TrpComponent*> objects_;
};
PR_IMPLEMENT_CLASS(TTestStretchRegion)

TEST_F(StretchableTest, CanShiftRelativeToRefusesSelfCyclesAndRegionMembers) {
  auto* a = NewComponent<TTestStretchable>(band_, "A");
  auto* b = NewComponent<TTestStretchable>(band_, "B");
  auto* region = NewComponent<TTestStretchRegion>(band_, "Region");
  auto* member = NewComponent<TTestStretchable>(band_, "Member");
  auto* other = NewComponent<TTestStretchable>(band_, "Other");
  member->SetRegion(region);
  other->SetRegion(region);
  // This link turns the question of A on B into a cycle, while B on A asks about the link that
  // already exists and is still allowed.
  b->SetShiftRelativeTo(a);
  // Regions are treated one way only: a region may not shift on its own member, but a member may
  // shift on its region or on another member.
  struct {
    const char* Case;
    TrpComponent* Component;
    TrpStretchable* Target;
    bool Can;
  } const cases[] = {
      {"A on A", a, a, false},
      {"A on B, which shifts on A", a, b, false},
      {"A on nil", a, nullptr, true},
      {"B on A", b, a, true},
      {"region on its member", region, member, false},
      {"member on another member", other, member, true},
      {"member on its region", member, region, true},
  };
  for (const auto& c : cases) EXPECT_EQ(CanShiftRelativeTo(c.Component, c.Target), c.Can) << c.Case;
}

TEST_F(StretchableTest, ShiftLinksStretchTheTargetAndRefuseCycles) {
  auto* a = NewComponent<TTestStretchable>(band_, "A");
  auto* b = NewComponent<TTestStretchable>(band_, "B");
  auto* c = NewComponent<TTestStretchable>(band_, "C");
  ASSERT_EQ(band_->PrintHeight(), phStatic);
  // Switched on beforehand so that the check below can show the new shift link turning it off.
  b->SetReprintOnOverFlow(true);
  b->SetShiftRelativeTo(a);
  // Linking B changes more than B: the target starts to stretch, which in turn makes the static
  // band dynamic.
  EXPECT_TRUE(a->Stretch());
  EXPECT_EQ(band_->PrintHeight(), phDynamic);
  EXPECT_FALSE(b->ReprintOnOverFlow());
  c->SetShiftRelativeTo(b);
  ASSERT_EQ(a->ShifterCount(), 1);
  EXPECT_EQ(a->Shifters(0), b);
  // Closing the cycle A -> C -> B -> A is refused and the links stay.
  EXPECT_THROW(a->SetShiftRelativeTo(c), EInvalidPropertyError);
  // The refusal must leave no half-made link: A still shifts on nothing and C still shifts on B.
  EXPECT_EQ(a->GetShiftRelativeTo(), nullptr);
  EXPECT_EQ(c->GetShiftRelativeTo(), b);
  // Stretch stays on while shifters hang on the component.
  a->SetStretch(false);
  EXPECT_TRUE(a->Stretch());
  // The chain's space: B's and A's.
  a->SetSpaceUsed(3000);
  b->SetSpaceUsed(500);
  // The sum follows the links from C through B to A: 500 + 3000 = 3500.
  EXPECT_EQ(c->GetShiftChainSpaceUsed(), 3500);
  // B lets go of A: A loses its shifter and may stop stretching.
  b->SetShiftRelativeTo(nullptr);
  // With no shifter left, the same SetStretch(false) that had no effect earlier now works.
  EXPECT_EQ(a->ShifterCount(), 0);
  a->SetStretch(false);
  EXPECT_FALSE(a->Stretch());
  // A freed shifter leaves its target's list; a freed target leaves its shifter.
  delete c;
  EXPECT_EQ(b->ShifterCount(), 0);
  // B gave up its own link above, so A may now shift on it without closing a cycle. Deleting B
  // then has to clear A's pointer, which would otherwise dangle.
  a->SetShiftRelativeTo(b);
  delete b;
  EXPECT_EQ(a->GetShiftRelativeTo(), nullptr);
}

TEST_F(StretchableTest, ExclusiveOptionsDropTheShiftLinkAndStretch) {
  auto* target = NewComponent<TTestStretchable>(band_, "Target");
  auto* shifter = NewComponent<TTestStretchable>(band_, "Shifter");
  shifter->SetStretch(true);
  shifter->SetShiftRelativeTo(target);
  // Shifting with the parent excludes both other options, so this one call clears the shift link
  // and the stretching set just before.
  shifter->SetShiftWithParent(true);
  EXPECT_EQ(shifter->GetShiftRelativeTo(), nullptr);
  EXPECT_FALSE(shifter->Stretch());
  EXPECT_TRUE(shifter->GetShiftWithParent());
  // A stretching component refuses the bottom anchor.
  shifter->SetShiftWithParent(false);
  shifter->SetStretch(true);
  // The order matters: the component already stretches, so the bottom anchor is not taken. In the
  // block above the later call won instead, because SetShiftWithParent switches stretching off.
  shifter->SetAnchors(TrpAnchors{atLeft, atBottom});
  EXPECT_FALSE(shifter->Anchors().Contains(atBottom));
}

TEST_F(StretchableTest, StretchInsideARegionStretchesTheRegion) {
  auto* region = NewComponent<TTestStretchRegion>(band_, "Region");
  auto* member = NewComponent<TTestStretchable>(band_, "Member");
  member->SetRegion(region);
  // The setting travels upwards: the member makes its region stretch, and the band's height
  // becomes dynamic as well.
  member->SetStretch(true);
  EXPECT_TRUE(region->Stretch());
  EXPECT_EQ(band_->PrintHeight(), phDynamic);
  EXPECT_TRUE(member->IsParentHeightDynamic());
}

TEST_F(StretchableTest, LengthsInUnitsAndTheStopPositionMakeItStretch) {
  auto* s = NewComponent<TTestStretchable>(band_, "S");
  s->SetUnits(utInches);
  // A quarter inch is 0.25 * 25400 = 6350 in the stored thousandths of a millimetre. A bottom
  // offset does not by itself allow stretching.
  s->SetBottomOffset(0.25f);
  EXPECT_EQ(s->mmBottomOffset(), 6350);
  EXPECT_FALSE(s->CanStretch());
  s->SetStopPosition(1.0f);
  EXPECT_EQ(s->mmStopPosition(), 25400);
  // The stop position alone is enough here, though Stretch was never set; unlike SetStretch, it
  // leaves the band's print height unchanged.
  EXPECT_TRUE(s->CanStretch());  // in a static band too
  EXPECT_EQ(band_->PrintHeight(), phStatic);
}

TEST_F(StretchableTest, PageRecordHoldsEachFieldAtItsOffset) {
  auto* s = NewComponent<TTestStretchable>(band_, "S");
  TrpCacheStream cache(s->CacheRecordSize(), std::make_unique<TMemoryStream>());
  s->SetCacheStream(&cache);
  s->SetCacheCount(1);
  s->SetDrawComponent(true);
  s->SetGeneratingShifters(true);
  // Four different bytes, so a value saved at a wrong offset or cut short would not compare equal.
  s->SetShifterResumeIndex(0x01020304);
  s->SetOverFlow(true);
  s->SetPartialGeneration(true);
  // Index 1 is the second 12-byte slot, so the cache grows to 24 bytes and the record examined
  // below starts at byte 12.
  s->SaveToCache(1);
  ASSERT_EQ(cache.Size(), 24);
  const auto* record = static_cast<const Byte*>(static_cast<TMemoryStream*>(cache.Storage())->Memory()) + 12;
  Integer resume = 0;
  // Copied out byte by byte, because reading an Integer through a cast byte pointer would break
  // the language's aliasing rules.
  std::memcpy(&resume, record + 4, sizeof resume);
  EXPECT_EQ((std::vector<int>{record[0], record[1], record[8], record[9]}), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(resume, 0x01020304);
  // Each field is changed before restoring, so the checks that follow can pass only with values
  // that come from the cache.
  s->SetDrawComponent(false);
  s->SetGeneratingShifters(false);
  s->SetShifterResumeIndex(7);
  s->SetOverFlow(false);
  s->SetPartialGeneration(false);
  s->RestoreFromCache(1);
  EXPECT_TRUE(s->DrawComponent());
  EXPECT_TRUE(s->GeneratingShifters());
  EXPECT_EQ(s->ShifterResumeIndex(), 0x01020304);
  EXPECT_TRUE(s->OverFlow());
  EXPECT_TRUE(s->PartialGeneration());
  // The cache is a local that dies at the end of the test, while the component lives on until the
  // fixture frees the form. It must be detached here or it would keep a dangling pointer.
  s->SetCacheStream(nullptr);
}

}  // namespace
}  // namespace reporttest
