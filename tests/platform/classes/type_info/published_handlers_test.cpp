// CountPublishedHandlersIn: every published event of an object and of the persistents it publishes
// counts into the count given (and into none given nullptr); the components it publishes keep
// their own events.
#include <gtest/gtest.h>

#include "platform/classes/type_info/published_handlers.h"
#include "test_components.h"

namespace {

class TPlainCount : public THandlerCount {};

TEST(PublishedHandlers, ItsEventsAndItsPersistentsEventsCountInto) {
  RegisterTestClasses();
  TTestWidget widget(nullptr), buddy(nullptr);
  widget.SetBuddy(&buddy);
  TPlainCount count;
  CountPublishedHandlersIn(&widget, &count);
  bool running = false;
  const auto observe = [&](TObject*) { running = count.Running(); };
  widget.OnClick = observe;
  widget.Font()->OnChange = observe;
  buddy.OnClick = observe;
  for (TNotifyEvent* event : {&widget.OnClick, &widget.Font()->OnChange}) {
    running = false;
    (*event)(nullptr);
    EXPECT_TRUE(running);
  }
  buddy.OnClick(nullptr);   // a component it names counts its own
  EXPECT_FALSE(running);
  CountPublishedHandlersIn(&widget, nullptr);
  widget.OnClick(nullptr);
  EXPECT_FALSE(running);
  widget.SetBuddy(nullptr);
}

}   // namespace
