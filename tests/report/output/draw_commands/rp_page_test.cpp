// Pages: copies, moving commands between pages, the clickable and look-ahead lists, the outline
// rule, Clear, the page texts and the font substitutions.
#include "report/core/pages/rp_page.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/types/rp_exceptions.h"
#include "report/output/outline/rp_outline_draw_command.h"
#include "report/output/draw_commands/rp_device_substitutions.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/output/draw_commands/rp_draw_var.h"
#include "tests/support/report/page_dump.h"
#include "tests/support/report/test_pages.h"

namespace {

// A text whose look-ahead answer a test switches after it was added.
class TSwitchingText : public TrpDrawText {
  PR_CLASS(TSwitchingText, TrpDrawText)

 public:
  explicit TSwitchingText(TComponent* AOwner) : TrpDrawText(AOwner) {}
  // The answer comes from a plain public flag, so a test can change it while the page already
  // holds the command.
  bool IsLookAhead() const override { return lookAhead; }
  bool lookAhead = true;
};

}  // namespace
PR_IMPLEMENT_CLASS(TSwitchingText)

namespace {

class PageTest : public ::testing::Test {
 protected:
  PageTest() { StartPageUnits(); }

  template <class T>
  T* Put(TrpPage* Page, Integer Left) {
    // The command gets no owner and its Left before it joins the page. Callers use the returned
    // pointer without freeing it.
    auto* command = NewObject<T>(nullptr);
    command->SetLeft(Left);
    command->SetPage(Page);
    return command;
  }
};

TEST_F(PageTest, AssignMakesIndependentEqualCopies) {
  PagePtr source = MakeTestPage(3, 10);
  auto* text = Put<TrpDrawText>(source.get(), 100);
  text->SetText("Total");
  Put<TrpDrawShape>(source.get(), 200)->SetClickable(true);
  // The copy starts as page 1 of 1, so finding page 3 after Assign proves that the number was
  // taken over.
  PagePtr copy = MakeTestPage(1, 1);
  copy->Assign(source.get());
  ASSERT_EQ(copy->GetDrawCommandCount(), 2);
  EXPECT_EQ(copy->AbsolutePageNo(), 3);
  // Equal dumps show equal content only. The loop below adds that each command is a separate
  // object of the same class, not one shared between the pages.
  EXPECT_EQ(DumpPage(copy.get()), DumpPage(source.get()));
  for (Integer i = 0; i < 2; ++i) {
    EXPECT_NE(copy->GetDrawCommands(i), source->GetDrawCommands(i));
    EXPECT_EQ(copy->GetDrawCommands(i)->ClassType(), source->GetDrawCommands(i)->ClassType());
    EXPECT_TRUE(copy->GetDrawCommands(i)->IsEqual(source->GetDrawCommands(i)));
  }
  // Changing the source after the copy must leave the copy's "Total" alone, which would fail if
  // the two pages shared commands.
  text->SetText("Changed");
  EXPECT_EQ(static_cast<TrpDrawText*>(copy->GetDrawCommands(0))->Text(), "Total");
  EXPECT_EQ(copy->GetClickableCommandCount(), 1);
  // A plain TComponent is no page, so Assign has to refuse it with EConvertError.
  TComponent other(nullptr);
  EXPECT_THROW(copy->Assign(&other), EConvertError);
}

TEST_F(PageTest, MovingACommandUpdatesBothPagesLists) {
  PagePtr first = MakeTestPage(1, 2), second = MakeTestPage(2, 2);
  auto* number = Put<TrpDrawVar>(first.get(), 0);
  number->SetVarType(vtPageNo);
  // The look-ahead count of 2 below is this command once plus the clickable one. A second entry
  // for the same page would make it 3.
  number->SetPage(first.get());   // again: listed once
  auto* clickable = NewObject<TrpDrawVar>(nullptr);
  clickable->SetVarType(vtPageSet);
  clickable->SetClickable(true);
  clickable->SetPage(first.get());
  EXPECT_EQ(first->GetClickableCommandCount(), 1);
  EXPECT_EQ(first->GetLookAheadCommandCount(), 2);
  // SetPage alone does the whole move: nothing removes the command from the first page explicitly,
  // yet both of that page's lists must drop it.
  clickable->SetPage(second.get());
  EXPECT_EQ(first->GetClickableCommandCount(), 0);
  // Index 0 of an emptied list gives null instead of throwing.
  EXPECT_EQ(first->GetClickableCommands(0), nullptr);
  EXPECT_EQ(first->GetLookAheadCommandCount(), 1);
  EXPECT_EQ(second->GetClickableCommands(0), clickable);
  EXPECT_TRUE(second->HasLookAheadCommands());
}

TEST_F(PageTest, ACommandLeavesEveryListWhateverItAnswersNow) {
  PagePtr page = MakeTestPage(1, 1);
  auto* text = NewObject<TSwitchingText>(nullptr);
  text->SetClickable(true);
  text->SetPage(page.get());
  ASSERT_EQ(page->GetLookAheadCommandCount(), 1);
  // Both answers are switched while the page still lists the command, so removal cannot depend on
  // what the command says at that moment.
  text->lookAhead = false;
  text->SetClickable(false);
  FreeObject(text);
  EXPECT_EQ(page->GetLookAheadCommandCount(), 0);
  EXPECT_EQ(page->GetClickableCommandCount(), 0);
  page->RedrawLookAheadCommands(nullptr);   // would reach the freed command otherwise
}

TEST_F(PageTest, ASecondOutlineCommandIsRefusedAndThePageStaysAsItWas) {
  RegisterClass(TrpOutlineDrawCommand::StaticClass());
  PagePtr page = MakeTestPage(1, 1);
  auto* outline = Put<TrpOutlineDrawCommand>(page.get(), 0);
  const std::string before = DumpPage(page.get());
  // The refused command never passes to the page, so the test keeps ownership and frees it at the
  // end of the scope.
  std::unique_ptr<TrpOutlineDrawCommand, TObjectDeleter> second(NewObject<TrpOutlineDrawCommand>(nullptr));
  try {
    second->SetPage(page.get());
    FAIL() << "no EOutlineError";
  } catch (const EOutlineError& e) {
    EXPECT_EQ(e.Message(), "TrpPage.AddDrawCommand: Cannot add more than one draw outline command per page.");
  }
  // The refusal must leave no half-made link: the command has no page, and the page's dump and its
  // outline command are unchanged.
  EXPECT_EQ(second->Page(), nullptr);
  EXPECT_EQ(DumpPage(page.get()), before);
  EXPECT_EQ(page->GetOutlineDrawCommand(), outline);
  UnRegisterClass(TrpOutlineDrawCommand::StaticClass());
}

TEST_F(PageTest, ClearKeepsColourAndSetup) {
  PagePtr page = MakeTestPage(4, 9);
  page->SetColor(0x00FF00);
  page->SetDocumentName("Payroll");
  page->GetPageDef()->SetmmWidth(210000);
  Put<TrpDrawText>(page.get(), 0);
  // Clear drops the commands and resets the page number from 4 to 0, the final flag and the
  // document name. The colour and the page definition's width stay as set above.
  page->Clear();
  EXPECT_EQ(page->GetDrawCommandCount(), 0);
  EXPECT_EQ(page->AbsolutePageNo(), 0);
  EXPECT_FALSE(page->Final());
  EXPECT_EQ(page->DocumentName(), "");
  EXPECT_EQ(page->Color(), 0x00FF00);
  EXPECT_EQ(page->GetPageDef()->mmWidth(), 210000);
}

TEST_F(PageTest, PageTexts) {
  PagePtr page = MakeTestPage(3, 10);
  EXPECT_EQ(page->GetPageNoText(), "Page 3");
  EXPECT_EQ(page->GetPageOfPagesText(), "Page 3 of 10");
}

TEST(DeviceSubstitutionsTest, FontNames) {
  // Matching is by exact case: "Terminal" becomes "Arial" while "terminal" comes back unchanged. A
  // name without a substitute, such as "Tahoma", also passes through as it is.
  const std::pair<const char*, const char*> cases[] = {
      {"Courier", "Courier New"}, {"MS Serif", "Courier New"}, {"Terminal", "Arial"}, {"terminal", "terminal"},
      {"System", "Arial"},        {"Tahoma", "Tahoma"},       {"MS Sans Serif", "Arial"},
  };
  for (const auto& [name, substitute] : cases) EXPECT_EQ(TrpDeviceSubstitutions::SubstituteFontName(name), substitute);
}

}  // namespace
