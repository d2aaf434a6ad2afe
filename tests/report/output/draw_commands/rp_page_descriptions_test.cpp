// The scripting descriptions of pages, draw commands and relatives, reached by class as a script
// reaches them.
#include "report/output/draw_commands/rp_page_descriptions.h"

#include <gtest/gtest.h>

#include "report/core/scripting/sc_param_list.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "tests/support/report/test_pages.h"

namespace {

// The constructor starts the page units ahead of each test body, so GetRTTI is asked for a
// description after they are up. Each test then goes through that description by property or
// method name and checks the effect on the real page and command objects.
class PageDescriptionsTest : public ::testing::Test {
 protected:
  PageDescriptionsTest() { StartPageUnits(); }
};

TEST_F(PageDescriptionsTest, ADrawCommandsPageClickableAndRedrawPage) {
  PagePtr first = MakeTestPage(1, 2), second = MakeTestPage(2, 2);
  auto* text = NewObject<TrpDrawText>(nullptr);
  text->SetPage(first.get());
  TscRTTIClass description = GetRTTI(TrpDrawText::StaticClass());
  ASSERT_EQ(description, &TscTrpDrawTextRTTI::Class());
  TscValue value;
  value.ObjectValue = second.get();
  // Writing the page by name has to move the command as SetPage does: the text leaves the first
  // page, whose count falls from 1 to 0, and so is not listed on two pages.
  ASSERT_TRUE(description->SetPropValue(text, "page", value));
  EXPECT_EQ(text->Page(), second.get());
  EXPECT_EQ(first->GetDrawCommandCount(), 0);
  TscPropRec rec;
  // A read-only property shows itself in two ways: its record says so, and a write is turned down
  // by a false result.
  ASSERT_TRUE(description->GetPropRec(TrpDrawText::StaticClass(), "Clickable", rec));
  EXPECT_TRUE(rec.ReadOnly);
  EXPECT_FALSE(description->SetPropValue(text, "Clickable", value));
  value.BooleanValue = true;
  ASSERT_TRUE(description->SetPropValue(text, "RedrawPage", value));
  EXPECT_TRUE(text->RedrawPage());
  // The relative's names reach the command through the chain.
  TscValue position;
  ASSERT_TRUE(description->GetPropValue(text, "Position", position));
  EXPECT_EQ(position.IntegerValue, 0);
  TscValue parent;
  // Parent was not set by name. It follows from the page written above, and Position is 0 because
  // the text is the sole child of that page.
  ASSERT_TRUE(description->GetPropValue(text, "Parent", parent));
  EXPECT_EQ(parent.ObjectValue, second.get());
}

TEST_F(PageDescriptionsTest, APagesCommandsByIndexAndRemoval) {
  PagePtr page = MakeTestPage(1, 1);
  auto* text = NewObject<TrpDrawText>(nullptr);
  text->SetPage(page.get());
  TscRTTIClass description = GetRTTI(TrpPage::StaticClass());
  ASSERT_EQ(description, &TscTrpPageRTTI::Class());
  TscValue count;
  ASSERT_TRUE(description->GetPropValue(page.get(), "DrawCommandCount", count));
  EXPECT_EQ(count.IntegerValue, 1);

  std::unique_ptr<TscParamList> params = description->GetParams("DrawCommands");
  ASSERT_EQ(params->Count(), 2);
  Integer index = 0;
  TObject* result = nullptr;
  // Arguments travel as pointers, so the index and the result must be live locals of the right
  // type until CallMethod returns. Slot 0 carries the index in and slot 1 receives the command
  // found.
  params->SetValuePointer(0, &index);
  params->SetValuePointer(1, &result);
  ASSERT_TRUE(description->CallMethod(page.get(), "DrawCommands", params.get(), 0));
  EXPECT_EQ(result, text);

  std::unique_ptr<TscParamList> removal = description->GetParams("RemoveDrawCommand");
  // The slot takes the address of an object pointer, so the text is first held as a TObject
  // pointer.
  TObject* command = text;
  removal->SetValuePointer(0, &command);
  ASSERT_TRUE(description->CallMethod(page.get(), "RemoveDrawCommand", removal.get(), 0));
  EXPECT_EQ(page->GetDrawCommandCount(), 0);
  // Removal has to clear both sides, the page's count and the command's own page. The text then
  // belongs to no page, and the test frees it itself.
  EXPECT_EQ(text->Page(), nullptr);
  FreeObject(text);
}

}  // namespace
