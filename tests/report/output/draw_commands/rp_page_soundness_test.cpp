// The soundness checks of the page tree and of the publisher's devices fire on a page or a
// publisher broken on purpose (compiled where asserts are): a page walks itself whole before it
// redraws its look-ahead commands, a command checks itself as it joins or leaves a page, and the
// publisher walks its devices as one is attached.
#include <gtest/gtest.h>

#ifndef NDEBUG

#include <algorithm>
#include <vector>

#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_publisher.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "tests/support/report/recording_devices.h"
#include "tests/support/report/test_pages.h"

// The test-only doors into a page and a publisher.
struct TrpPageTestDoor {
  // Returns the page's own list by reference, so a test can put it out of step with the child list
  // without going through SetPage.
  static std::vector<TrpDrawCommand*>& Clickable(TrpPage* Page) { return Page->clickable_; }
  static std::vector<TrpDrawCommand*>& LookAhead(TrpPage* Page) { return Page->lookAhead_; }
};

struct TrpPublisherTestDoor {
  // Also a reference to the live list: a device added or erased here skips the work SetPublisher
  // does.
  static std::vector<TrpDevice*>& Attached(TrpPublisher* Publisher) { return Publisher->attached_; }
};

namespace {

// Clickable is set before the page because the page files a command in its lists as it joins. With
// a null page the text stays unattached, for the case that lists it too early.
TrpDrawText* NewText(TrpPage* Page, bool Clickable = false) {
  auto* text = NewObject<TrpDrawText>(nullptr);
  text->SetClickable(Clickable);
  if (Page != nullptr) text->SetPage(Page);
  return text;
}

// Each case breaks one rule and then makes the call that checks it. EXPECT_DEATH runs the case in
// a child process, so the broken page does not reach the next one. The last column is a regular
// expression matched against the failed assertion's output, hence the escaped parentheses and
// star.
TEST(PageSoundnessDeathTest, ABrokenPageFiresTheCheck) {
  StartPageUnits();
  const struct {
    const char* what;
    void (*breakAndUse)();
    const char* assertion;
  } cases[] = {
      {"a clickable command of another page",
       [] {
         PagePtr page = MakeTestPage(1, 2), other = MakeTestPage(2, 2);
         // The text is properly on the other page, so its parent is not the page whose list now
         // names it.
         TrpPageTestDoor::Clickable(page.get()).push_back(NewText(other.get(), true));
         page->RedrawLookAheadCommands(nullptr);
       },
       "command->Parent\\(\\) == this"},
      {"a look-ahead command listed twice",
       [] {
         PagePtr page = MakeTestPage(1, 1);
         TrpDrawText* text = NewText(page.get());
         // Replaces the whole list by two entries of the same text, whatever joining had put
         // there.
         TrpPageTestDoor::LookAhead(page.get()).assign(2, text);
         page->RedrawLookAheadCommands(nullptr);
       },
       "HoldsEachOnce\\(\\*list\\)"},
      {"a listed command the child list lost",
       [] {
         PagePtr page = MakeTestPage(1, 1);
         TrpDrawText* text = NewText(page.get(), true);
         // The qualified call runs the base class's removal alone, so the text leaves the child
         // list while the clickable list still names it.
         page->TrpRelative::RemoveChild(text);
         page->RedrawLookAheadCommands(nullptr);
       },
       "IndexOfChild\\(command\\) >= 0"},
      {"a command listed before it joins",
       [] {
         PagePtr page = MakeTestPage(1, 1);
         TrpDrawText* text = NewText(nullptr, true);
         TrpPageTestDoor::Clickable(page.get()).push_back(text);
         // The text is already in the clickable list, so the check made on joining finds it there
         // too early.
         text->SetPage(page.get());
       },
       "std::count\\(clickable_"},
      {"a command left in the child list as it leaves",
       [] {
         PagePtr page = MakeTestPage(1, 1);
         TrpDrawText* text = NewText(page.get());
         // Joining has already listed the text, so this adds a second entry, and one remains after
         // the text has left.
         page->TrpRelative::AddChild(text);
         text->SetPage(nullptr);
       },
       "IndexOfChild\\(const_cast<TrpRelative\\*>\\(Command\\)\\) < 0"},
  };
  for (const auto& c : cases) EXPECT_DEATH(c.breakAndUse(), c.assertion) << c.what;
}

// A sound device is attached first, the publisher is then broken, and attaching one more device
// sets off the walk that finds the damage.
TEST(PublisherSoundnessDeathTest, BrokenDevicesFireTheCheck) {
  const struct {
    const char* what;
    void (*breakPublisher)(TrpPublisher* Publisher, TrpDevice* Attached);
    const char* assertion;
  } cases[] = {
      {"a device attached twice",
       [](TrpPublisher* Publisher, TrpDevice* Attached) {
         TrpPublisherTestDoor::Attached(Publisher).push_back(Attached);
       },
       "HoldsEachOnce\\(devices\\)"},
      {"an attached device of no publisher",
       [](TrpPublisher* Publisher, TrpDevice*) {
         TrpPublisherTestDoor::Attached(Publisher).push_back(new TrpRecordingDevice);
       },
       "device->Publisher\\(\\) == this"},
      {"a stack whose top is not attached",
       [](TrpPublisher* Publisher, TrpDevice*) {
         auto* stacked = new TrpRecordingDevice;
         // The stack settings come before SetPublisher, so that attaching places the device on the
         // "Screen" stack. Erasing it from the attached list afterwards leaves that stack with a
         // top the publisher does not hold.
         stacked->SetJoinsStack(true);
         stacked->SetStackKey("Screen");
         stacked->SetPublisher(Publisher);
         std::erase(TrpPublisherTestDoor::Attached(Publisher), stacked);
       },
       "IsAttached\\(stack.Devices.front\\(\\)\\)"},
  };
  for (const auto& c : cases) {
    // The publisher and devices are built inside the statement, so they exist in the dying child
    // process and the parent has nothing to free.
    EXPECT_DEATH(
        {
          auto* publisher = NewObject<TrpPublisher>(nullptr);
          auto* attached = new TrpRecordingDevice;
          attached->SetPublisher(publisher);
          c.breakPublisher(publisher, attached);
          (new TrpRecordingDevice)->SetPublisher(publisher);
        },
        c.assertion)
        << c.what;
  }
}

}  // namespace

#endif
