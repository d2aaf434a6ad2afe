// An event counting its handler's calls into a THandlerCount: running while a call (or a nested
// one) runs, also when the handler raises, Returned once each time the last call returned; the count
// belongs to the event's place (a copy counts nowhere, an assignment keeps its own).
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/classes/components/event.h"

namespace {

class TRecordingCount : public THandlerCount {
 public:
  int returned = 0;

 private:
  void Returned() override { ++returned; }
};

TEST(EventHandlerCount, RunsWhileAHandlerRunsAndTellsWhenTheLastReturned) {
  TRecordingCount count;
  TNotifyEvent outer, inner;
  outer.CountHandlersIn(&count);
  inner.CountHandlersIn(&count);
  std::vector<bool> seen;
  inner = [&](TObject*) { seen.push_back(count.Running()); };
  outer = [&](TObject*) {
    seen.push_back(count.Running());
    inner(nullptr);   // nested: still one running when it returns
    seen.push_back(count.Running());
    EXPECT_EQ(count.returned, 0);
  };
  outer(nullptr);
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(count.Running());
  EXPECT_EQ(count.returned, 1);
}

TEST(EventHandlerCount, AHandlerThatRaisesIsCountedOut) {
  TRecordingCount count;
  Event<int(int)> event;
  event.CountHandlersIn(&count);
  event = [](int) -> int { throw std::runtime_error("refused"); };
  EXPECT_THROW(event(1), std::runtime_error);
  EXPECT_FALSE(count.Running());
  EXPECT_EQ(count.returned, 1);
}

TEST(EventHandlerCount, AnUnassignedEventOrOneCountingNowhereCountsNothing) {
  TRecordingCount count;
  TNotifyEvent counted, uncounted;
  counted.CountHandlersIn(&count);
  counted(nullptr);   // no handler: no call
  uncounted = [&](TObject*) { EXPECT_FALSE(count.Running()); };
  uncounted(nullptr);
  counted.CountHandlersIn(nullptr);
  counted = [&](TObject*) { EXPECT_FALSE(count.Running()); };
  counted(nullptr);
  EXPECT_EQ(count.returned, 0);
}

TEST(EventHandlerCount, TheCountBelongsToTheEventsPlace) {
  TRecordingCount count, other;
  TNotifyEvent counted;
  counted.CountHandlersIn(&count);
  counted = [&](TObject*) {};
  TNotifyEvent copy(counted);   // a copy of the handler, counting nowhere
  copy(nullptr);
  EXPECT_EQ(count.returned, 0);
  TNotifyEvent assigned;
  assigned.CountHandlersIn(&other);
  assigned = counted;   // the handler assigned, the count kept
  assigned(nullptr);
  EXPECT_EQ(count.returned, 0);
  EXPECT_EQ(other.returned, 1);
  EXPECT_TRUE(assigned.SameHandler(counted));
}

}   // namespace
