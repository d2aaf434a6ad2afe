// A handler that clears or replaces its own event runs on in its own closure: the event holds the
// callable it runs for the call.  The closure captures a string (held on the heap), so a closure
// freed under its running call is a use after free the sanitizers report at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/classes/components/event.h"

namespace {

struct TSelfChange {
  const char* name;
  std::function<void(TNotifyEvent&)> change;   // what the handler does to its own event
  bool assignedAfter;                          // whether the event holds a handler afterwards
};

TEST(EventCall, AHandlerChangingItsOwnEventRunsOnInItsOwnClosure) {
  const std::vector<TSelfChange> cases = {
      {"cleared", [](TNotifyEvent& E) { E.Clear(); }, false},
      {"given nullptr", [](TNotifyEvent& E) { E = nullptr; }, false},
      {"switched off and on", [](TNotifyEvent& E) {
         const TNotifyEvent kept = E;
         E = nullptr;
         E = kept;
       }, true},
      {"replaced by another lambda", [](TNotifyEvent& E) { E = [](TObject*) {}; }, true},
      {"assigned a copy of an empty event", [](TNotifyEvent& E) { E = TNotifyEvent(); }, false},
  };
  for (const TSelfChange& c : cases) {
    SCOPED_TRACE(c.name);
    TNotifyEvent event;
    std::vector<std::string> heard;
    const std::string captured(64, 'x');   // longer than a string's own buffer: the closure owns heap
    event = [&event, &heard, &c, captured](TObject*) {
      c.change(event);
      heard.push_back(captured);   // the closure's own copy, read after the event changed
    };
    event(nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{captured});
    EXPECT_EQ(static_cast<bool>(event), c.assignedAfter);
  }
}

TEST(EventCall, ANullCallableLeavesTheEventUnassigned) {
  TNotifyEvent event;
  void (*none)(TObject*) = nullptr;
  event = none;
  EXPECT_FALSE(event);
  event(nullptr);   // called only when assigned: nothing happens
  event = std::function<void(TObject*)>();
  EXPECT_FALSE(event);
}

TEST(EventCall, CopiesOfOneAssignmentShareTheCallableAndItsState) {
  TNotifyEvent event;
  int calls = 0;
  event = [&calls, n = 0](TObject*) mutable { calls = ++n; };
  const TNotifyEvent copy = event;
  event(nullptr);
  copy(nullptr);
  EXPECT_EQ(calls, 2);   // one closure counted both calls
  EXPECT_TRUE(copy.SameHandler(event));
}

}   // namespace
