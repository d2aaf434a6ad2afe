// The report tests' support library: text measured with fixed advances, the page dump with its
// golden-file check, and scripted answers for report dialogs through the dialog registry.
#include <gtest/gtest.h>

#include <string>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/scripts/test_driver.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/pages/rp_page.h"
#include "report_test_classes.h"
#include "tests/support/report/fixed_advance_text.h"
#include "tests/support/report/golden_file.h"
#include "tests/support/report/page_dump.h"
#include "tests/support/report/report_dialog_answers.h"

namespace reporttest {

// A draw command with the published position, size and text of the output library's text command.
class TTestDrawText : public TrpDrawCommand {
  PR_CLASS(TTestDrawText, TrpDrawCommand)

 public:
  using TrpDrawCommand::TrpDrawCommand;
  Integer Left = 0, Top = 0, Width = 0, Height = 0;
  std::string Text;
};
// The page dump reads a command's position, size and text through its published properties. A
// member left out here would be dumped as zero, or as no text.
PR_PUBLISH(TTestDrawText) {
  p.Property("Left", &TTestDrawText::Left);
  p.Property("Top", &TTestDrawText::Top);
  p.Property("Width", &TTestDrawText::Width);
  p.Property("Height", &TTestDrawText::Height);
  p.Property("Text", &TTestDrawText::Text);
}

// The dialog the report core asks for, and the test's form for it (an empty form, no form image).
class TTestCustomNoDataDialog : public TForm {
  PR_CLASS(TTestCustomNoDataDialog, TForm)

 public:
  explicit TTestCustomNoDataDialog(TComponent* AOwner) : TForm(AOwner, CreateNewTag{}) {}
};
PR_IMPLEMENT_CLASS(TTestCustomNoDataDialog)

class TTestNoDataDialog : public TTestCustomNoDataDialog {
  PR_CLASS(TTestNoDataDialog, TTestCustomNoDataDialog)

 public:
  using TTestCustomNoDataDialog::TTestCustomNoDataDialog;
};
PR_IMPLEMENT_CLASS(TTestNoDataDialog)

namespace {

TEST(FixedAdvanceText, TenCharactersMeasureTenAdvances) {
  for (int height : {11, 13, 20}) {
    FixedAdvanceText text(height);
    // With an advance of 0 every text would measure 0 and the comparisons below would hold for
    // nothing, so a usable advance is required first.
    ASSERT_GT(text.Advance(), 0) << height;
    EXPECT_EQ(text.MeasuredWidth("0123456789"), text.ExpectedWidth(10)) << height;
    // Narrow and wide letters must give the same width, which a real proportional font would not.
    EXPECT_EQ(text.MeasuredWidth("iiiiiWWWWW"), text.ExpectedWidth(10)) << height;
    EXPECT_EQ(text.MeasuredWidth(""), 0);
  }
}

class PageDumpTest : public ReportTest {
 protected:
  // The command gets no owner; SetPage puts it on the page, and the dump lists commands in the
  // order they were added. Width and height are the same for every text, so the lines differ only
  // in position and words.
  TTestDrawText* AddText(TrpPage* page, Integer left, Integer top, const std::string& text) {
    auto* command = new TTestDrawText(nullptr);
    command->Left = left;
    command->Top = top;
    command->Width = 50000;
    command->Height = 4498;
    command->Text = text;
    command->SetPage(page);
    return command;
  }
};

TEST_F(PageDumpTest, OneLinePerCommandComparedWithTheGoldenFile) {
  TrpPage page(nullptr);
  AddText(&page, 6000, 10000, "Page 1 of 3");
  AddText(&page, 6000, 20000, "two\nlines \\ here");
  auto* plain = new TrpDrawCommand(nullptr);  // publishes no position: zeros, no text
  plain->SetPage(&page);
  const std::string dump = DumpPage(&page);
  // A line break in the text is dumped as backslash and n, and a backslash as two, so each command
  // stays on one line. The plain command's line ends after its four zeros, without a trailing
  // space.
  EXPECT_EQ(dump,
            "TTestDrawText 6000 10000 50000 4498 Page 1 of 3\n"
            "TTestDrawText 6000 20000 50000 4498 two\\nlines \\\\ here\n"
            "TrpDrawCommand 0 0 0 0\n");
  EXPECT_TRUE(MatchesGoldenFile(dump, "tests/report/core/support/golden/page_dump.txt"));
}

TEST_F(PageDumpTest, AChangedLineFailsWithADiffNamingIt) {
  TrpPage page(nullptr);
  AddText(&page, 6000, 10000, "Page 1 of 3");
  AddText(&page, 6000, 20000, "two\nlines \\ here");
  (new TrpDrawCommand(nullptr))->SetPage(&page);
  static_cast<TTestDrawText*>(page.GetDrawCommands(1))->Top = 20001;
  const ::testing::AssertionResult result =
      MatchesGoldenFile(DumpPage(&page), "tests/report/core/support/golden/page_dump.txt");
  // The result has to be a failure before its message is worth reading, hence the assert.
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("line 2:\n  expected: TTestDrawText 6000 20000 "), std::string::npos) << message;
  EXPECT_NE(message.find("  actual:   TTestDrawText 6000 20001 "), std::string::npos) << message;
  // Lines that agree are left out of the message.
  EXPECT_EQ(message.find("line 1:"), std::string::npos) << message;
  // When one side has fewer lines, its place is shown as "(no line)" and the difference still
  // counts.
  EXPECT_EQ(LineDiff("a\nb\n", "a\n"), "line 2:\n  expected: b\n  actual:   (no line)\n");
  // An absent golden file is a failure even for an empty dump, so a mistyped path cannot pass as a
  // match.
  EXPECT_FALSE(MatchesGoldenFile("", "tests/report/core/support/golden/missing.txt"));
}

TEST_F(ReportTest, DialogsAnsweredFromAScriptWithATranscript) {
  {
    // The answers live in a block of their own: when it ends, the form they registered is gone,
    // and GetDialogClass gives null again.
    ReportDialogAnswers answers(*driver_);
    answers.UseForm(TTestCustomNoDataDialog::StaticClass(), TTestNoDataDialog::StaticClass());
    EXPECT_EQ(GetDialogClass(TTestCustomNoDataDialog::StaticClass()), TTestNoDataDialog::StaticClass());
    // Answers are used in the order given. The dialog is shown twice: the first showing takes this
    // answer, the second meets the one meant for TSomeOtherDialog.
    answers.Answer("TTestNoDataDialog", mrOk, [](TCustomForm& Form, TTestDriver&) { Form.SetCaption("Seen"); });
    answers.Answer("TSomeOtherDialog", mrOk);
    for (int shown = 0; shown < 2; ++shown) {
      auto* dialog = CreateInstance<TCustomForm>(GetDialogClass(TTestCustomNoDataDialog::StaticClass()), form_);
      dialog->SetCaption("No Data Found");
      dialog->ShowModal();
      FreeObject(dialog);
    }
    // The first entry has the caption from before the callback changed it to "Seen", followed by
    // the value of mrOk. The second showing is recorded as unexpected, with the name that was due.
    EXPECT_EQ(answers.Transcript(),
              (std::vector<std::string>{"TTestNoDataDialog \"No Data Found\" -> 1",
                                        "TTestNoDataDialog \"No Data Found\" unexpected (expected TSomeOtherDialog)"}));
  }
  EXPECT_EQ(GetDialogClass(TTestCustomNoDataDialog::StaticClass()), nullptr);
}

}  // namespace
}  // namespace reporttest
