// TkxRect's change events and the rectangle routines.
#include <gtest/gtest.h>

#include <functional>

#include "controls/foundation/classes/kx_geometry.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/property_table.h"

namespace {

// Checks that a rectangle object raises OnChange once for a call that really alters it and not at
// all otherwise, and that the plain rectangle routines compute the right sides. The change cases
// run from one table, each on a fresh object with the same starting bounds, so a new case is one
// more row. Later tests cover reading by index, published properties and registration by the unit.
TEST(KxRect, FiresOnChangeOncePerRealChange) {
  struct Case {
    const char* what;
    std::function<void(TkxRect&)> change;
    int events;
    TRect after;
  };
  const Case kCases[] = {
      {"same left", [](TkxRect& r) { r.SetLeft(1); }, 0, {1, 2, 3, 4}},
      {"new left", [](TkxRect& r) { r.SetLeft(5); }, 1, {5, 2, 3, 4}},
      {"new bottom", [](TkxRect& r) { r.SetBottom(9); }, 1, {1, 2, 3, 9}},
      {"index 3 is bottom", [](TkxRect& r) { r.SetCoordinate(3, 8); }, 1, {1, 2, 3, 8}},
      {"index 4 is ignored", [](TkxRect& r) { r.SetCoordinate(4, 8); }, 0, {1, 2, 3, 4}},
      {"same bounds", [](TkxRect& r) { r.SetBoundsRect({1, 2, 3, 4}); }, 0, {1, 2, 3, 4}},
      {"all four at once", [](TkxRect& r) { r.SetBoundsRect({0, 0, 10, 10}); }, 1, {0, 0, 10, 10}},
      {"assign from another", [](TkxRect& r) {
         TkxRect other(nullptr);
         // Four coordinates change in the target, yet the row expects a single event: the bounds
         // are taken over as one change.
         other.SetBoundsRect({7, 7, 8, 8});
         r.Assign(&other);
       }, 1, {7, 7, 8, 8}},
      {"assign from a foreign class is ignored", [](TkxRect& r) {
         TPersistent other;
         r.Assign(&other);
       }, 0, {1, 2, 3, 4}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TkxRect rect(nullptr);
    // Set before OnChange is attached, so that this preparation is not counted as an event.
    rect.SetBoundsRect({1, 2, 3, 4});
    int events = 0;
    TObject* sender = nullptr;
    rect.OnChange = [&](TObject* s) {
      ++events;
      sender = s;
    };
    c.change(rect);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(rect.BoundsRect(), c.after);
    // With no event the sender was never filled in, so there is nothing to compare.
    if (events) {
      EXPECT_EQ(sender, &rect);
    }
  }
}

TEST(KxRect, GetCoordinateReadsBottomForAnyOtherIndex) {
  TkxRect rect(nullptr);
  rect.SetBoundsRect({1, 2, 3, 4});
  EXPECT_EQ(rect.GetCoordinate(0), 1);
  EXPECT_EQ(rect.GetCoordinate(2), 3);
  // Reading and writing differ here: an index outside 0 to 2 reads the bottom, while SetCoordinate
  // ignores index 4.
  EXPECT_EQ(rect.GetCoordinate(7), 4);
  EXPECT_EQ(rect.GetCoordinate(-1), 4);
}

TEST(KxRect, PublishesItsCoordinatesAndIsRegisteredByItsUnit) {
  for (const char* name : {"Left", "Top", "Right", "Bottom", "OnChange"})
    EXPECT_NE(GetPropInfo(TkxRect::StaticClass(), name), nullptr) << name;
  // Registration goes into a registry shared by the process. Finalizing takes the class out again,
  // which the last check confirms.
  kxGeometryUnit.initialize();
  EXPECT_EQ(GetClass("TkxRect"), TkxRect::StaticClass());
  kxGeometryUnit.finalize();
  EXPECT_EQ(GetClass("TkxRect"), nullptr);
}

TEST(RectRoutines, InflateCompareAndPlace) {
  // Each side moves outward by its own amount: 10 - 1 = 9, 10 - 2 = 8, 20 + 3 = 23, 20 + 4 = 24.
  EXPECT_EQ(InflateRectSides({10, 10, 20, 20}, 1, 2, 3, 4), (TRect{9, 8, 23, 24}));
  EXPECT_TRUE(IsEqualRect({1, 2, 3, 4}, {1, 2, 3, 4}));
  EXPECT_FALSE(IsEqualRect({1, 2, 3, 4}, {1, 2, 3, 5}));
  // The right side follows from the new left and the width, -5 + 7 = 2; top and bottom stay as
  // they were.
  EXPECT_EQ(RectSetLeftAndWidth({1, 2, 3, 4}, -5, 7), (TRect{-5, 2, 2, 4}));
}

}  // namespace
