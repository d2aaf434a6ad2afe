// The tool's dialogs behind the suite's user interface: message boxes, questions, the wait popup
// and the saved-copy question, as a scripted run drives and lists them; the form images of these
// and of the company edit and template dialogs; and the language switch of form texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "app/forms/ask_yes_no_form.h"
#include "app/forms/display_message_form.h"
#include "app/forms/fix_recov_form.h"
#include "app/forms/open_company_edit_form.h"
#include "app/forms/open_company_report_template_form.h"
#include "app/forms/payroll_user_interface.h"
#include "app/forms/translate_form.h"
#include "app/forms/wait_form.h"
#include "controls/edit_controls/check_box/kx_check_box.h"
#include "controls/edit_controls/group_box/kx_group_box.h"
#include "controls/edit_controls/label/kx_label.h"
#include "controls/foundation/controls/kx_button.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/standard_controls/image.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/system/system_metrics.h"
#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/texts/language_switch.h"
#include "suite/runtime/program_end.h"
#include "suite/wrapper/fatal_error.h"
#include "suite/wrapper/reindex_offer.h"
#include "suite/wrapper/saved_copy_recovery.h"
#include "suite/runtime/user_interface.h"
#include "tests/app/dialog_test_fixture.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/ui/script_test_support.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// The question mark is added only where the text has no closing mark: "Delete" becomes "Delete?",
// while "Delete." and "Delete?" stay as they are. Escape answers no even where Yes is the default,
// and is listed as Escape, not as the No button.
TEST_F(DialogTest, AQuestionEndsInAMarkAndAnswersYesOnlyForYes) {
  const struct {
    Integer kind;
    std::string question;
    std::string script;
    bool yes;
    std::string box;
  } cases[] = {
      {QuestionDefaultYes, "Delete", "answer yes", true, "BOX Confirm|Delete?|Yes"},
      {QuestionDefaultYes, "Delete.", "key Enter", true, "BOX Confirm|Delete.|Yes"},
      {QuestionDefaultYes, "Delete?", "answer No", false, "BOX Confirm|Delete?|No"},
      {QuestionDefaultYes, "Delete", "key Escape", false, "BOX Confirm|Delete?|Escape"},
      {QuestionDefaultNo, "Delete", "key Enter", false, "BOX Confirm|Delete?|No"},
      {QuestionDefaultNo, "Delete", "key Shift+Tab Space", true, "BOX Confirm|Delete?|Yes"},
  };
  for (const auto& c : cases) {
    // The script must be in place before the question is asked, since AskYesNo returns only after
    // a step has answered the box.
    PlayedScript played(c.script);
    EXPECT_EQ(AskYesNo(c.kind, c.question), c.yes) << c.script;
    EXPECT_EQ(played.Finish(), (std::vector<std::string>{c.box, "EXIT 0"})) << c.script;
  }
}

// Kind 4 is none of the three named kinds: it takes the Information caption and shows no picture.
TEST_F(DialogTest, AMessageBoxShowsItsKindsCaptionAndPicture) {
  const struct {
    Integer kind;
    std::string caption;
    bool images[3];
  } cases[] = {
      {MessageKindInformation, "Information", {true, false, false}},
      {MessageKindError, "Error", {false, true, false}},
      {MessageKindWarning, "Warning", {false, false, true}},
      {4, "Information", {false, false, false}},
  };
  for (const auto& c : cases) {
    std::vector<bool> shown;
    // The pictures are read while the box is up, as ShowMessageKind returns only after it has
    // closed. If the probe never meets the box, the list stays empty and the comparison with three
    // values fails.
    IdleProbe probe([&](TCustomForm* form) {
      if (auto* box = dynamic_cast<TForm_DisplayMessage*>(form))
        shown = {box->Image1->Visible(), box->Image2->Visible(), box->Image3->Visible()};
    });
    PlayedScript played("answer ok");
    ShowMessageKind(c.kind, "Saved");
    EXPECT_EQ(shown, (std::vector<bool>{c.images[0], c.images[1], c.images[2]})) << c.kind;
    EXPECT_EQ(played.Finish()[0], "BOX " + c.caption + "|Saved|OK") << c.kind;
  }
}

// Ctrl+C copies the box's text (a completion box's rows left out, to paste elsewhere).
TEST_F(DialogTest, AMessageBoxIsAsWideAsItsTextAnd88CopiesWithCtrlCAndClosesWithEscape) {
  for (const std::string& text : {std::string(120, 'W'), std::string("OK")}) {
    Integer clientWidth = 0, labelWidth = 0, width = 0;
    IdleProbe probe([&](TCustomForm* form) {
      if (auto* box = dynamic_cast<TForm_DisplayMessage*>(form)) {
        clientWidth = box->ClientWidth();
        labelWidth = box->Label1->Width();
        width = box->Width();
      }
    });
    // With other text on the clipboard beforehand, a Ctrl+C that copies nothing is noticed.
    SetClipboardText(nullptr, "before");
    PlayedScript played("key Ctrl+C\nkey Escape");
    ShowErrorBox(text);
    // The long text makes the form grow with its label, leaving 88 pixels beside it; "OK" is too
    // short for that and gets the minimum width instead.
    if (text.size() > 2) EXPECT_EQ(clientWidth, labelWidth + 88);
    else EXPECT_EQ(width, 198);   // the form's minimum width
    EXPECT_EQ(played.Finish()[0], "BOX Error|" + text + "|Escape");
    EXPECT_EQ(ClipboardText(nullptr), text);
  }
}

// A box shows centred on the window it belongs to (the active one), kept within the work area:
// two programs' boxes each lie over their own window, not both in the middle of the screen.
TEST_F(DialogTest, ABoxIsCentredOnTheActiveWindow) {
  // The owners lie near opposite corners of the work area, 500 by 400 pixels at the top left and
  // 580 by 280 at the bottom right, so that a box placed without regard to its owner does not pass
  // both cases.
  const TRect work = Screen->WorkAreaRect();
  const struct {
    TRect owner;
    bool question;
  } cases[] = {{TRect{work.Left + 20, work.Top + 30, work.Left + 520, work.Top + 430}, false},
               {TRect{work.Right - 600, work.Bottom - 300, work.Right - 20, work.Bottom - 20}, true}};
  for (const auto& c : cases) {
    TForm* owner = NewForm("Owner");
    owner->SetBounds(c.owner.Left, c.owner.Top, c.owner.Width(), c.owner.Height());
    owner->SetFocus();
    // The owner has to be the active window before the box opens, so the focus change is let
    // through first.
    driver_->Settle();
    TRect box{};
    IdleProbe probe([&](TCustomForm* form) {
      // The owner may still be in front when the probe runs, and its own bounds would pass the
      // check for the wrong reason; only another, visible form is measured.
      if (form != owner && form->Visible()) box = form->BoundsRect();
    });
    PlayedScript played("key Escape");
    if (c.question) AskYesNo(QuestionDefaultYes, "Go on");
    else ShowInformation("Done");
    played.Finish();
    // One pixel of tolerance covers the integer halving of odd widths and heights.
    EXPECT_NEAR(box.Left + box.Width() / 2, c.owner.Left + c.owner.Width() / 2, 1) << c.question;
    EXPECT_NEAR(box.Top + box.Height() / 2, c.owner.Top + c.owner.Height() / 2, 1) << c.question;
    delete owner;
  }
}

// FatalStop returns to its caller here and leaves its mark in the exit code, which is why the test
// can go on to check it.
TEST_F(DialogTest, AFatalStopBeepsShowsThePlainMessageBoxAndEndsTheProgram) {
  std::vector<UINT> beeps;
  user::SetBeepListener([&](UINT type) { beeps.push_back(type); });
  PlayedScript played("key Enter");
  FatalStop("Out of memory");
  // The listener refers to the local list of beeps and must be taken out before that list goes out
  // of scope.
  user::SetBeepListener({});
  EXPECT_EQ(beeps.size(), 1u);
  EXPECT_EQ(ProgramExitCode(), 1);
  const std::string box = played.Finish()[0];
  // Only the start and the end of the entry are compared, which leaves the caption between them
  // open.
  EXPECT_TRUE(box.starts_with("BOX ") && box.ends_with("|Out of memory|OK")) << box;
}

// ShowWait returns while the popup is still up, so the script needs no step to answer it. The Thai
// text is the panel's; the listing shows the form's own caption, "Please Wait...".
TEST_F(DialogTest, TheWaitPopupShowsUntilClosedAndFreesItself) {
  PlayedScript played("");
  const Integer forms = Screen->CustomFormCount();
  ShowWait();
  TForm_Wait* wait = WaitForm();
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(wait->Visible());
  EXPECT_EQ(wait->ClientWidth(), 185);
  EXPECT_EQ(wait->ClientHeight(), 40);
  EXPECT_EQ(wait->FormStyle(), fsStayOnTop);
  EXPECT_EQ(wait->Panel1->Caption(), std::string("รอสักครู่..."_cp874));
  CloseWait();
  // The form is looked for again only after the waiting messages have run, and the count of forms
  // must then be back at its value from before ShowWait.
  Application->ProcessMessages();
  EXPECT_EQ(WaitForm(), nullptr);
  EXPECT_EQ(Screen->CustomFormCount(), forms);
  EXPECT_EQ(played.Finish(), (std::vector<std::string>{"SHOW Form_Wait|Please Wait...", "HIDE Form_Wait", "EXIT 0"}));
}

TEST_F(DialogTest, ASavedCopyIsShownWithBothSizesAndNoEndsTheProgram) {
  TempFolder folder;
  // Declared after the temporary folder and so destroyed before it: the process leaves the folder
  // before the folder is removed. RecoverSaveCopy is given a bare name and finds the files through
  // the current folder.
  const ScopedCurrentFolder inFolder(folder.Path());
  const struct {
    std::string script;
    bool yes;
    std::string answer;
    std::uintmax_t dataSize;
  } cases[] = {{"answer no", false, "No", 2000}, {"key Enter", true, "Yes", 100000}};
  for (const auto& c : cases) {
    // The No of the first case leaves exit code 1 behind, which would fail the second case, where
    // 0 is expected.
    ResetProgramEnd();
    // Both files are written anew for each case, as Yes changes the data file: it ends at the
    // copy's 100,000 bytes, while No leaves its 2,000.
    WriteRawFile(folder / "PRFILE01.SAV", std::string(100000, 'S'));
    WriteRawFile(folder / "PRFILE01.DAT", std::string(2000, 'D'));
    PlayedScript played(c.script);
    EXPECT_EQ(RecoverSaveCopy("PRFILE01"), c.yes);
    EXPECT_EQ(ProgramExitCode(), c.yes ? 0 : 1);
    EXPECT_EQ(std::filesystem::file_size(folder / "PRFILE01.DAT"), c.dataSize);
    EXPECT_EQ(played.Finish()[0], "BOX Attention!|PRFILE01.SAV\\n100,000 byte(s)\\n2,000 byte(s)|" + c.answer);
  }
}

// The mend's boxes on a screen of 1,280 x 1,024 (a task bar of 30 pixels below its work area): each
// lies wholly within the work area, a text too wide wrapped (Thai between its words) and the box
// grown to hold its lines; the boxes about saved copies name every copy present; the box after a
// reindex says how many records every key lists, and shows at most ten of the lines it could not
// restore.  (The warning after No at "Attention!" was 1,650 pixels wide and named one copy.)
TEST_F(DialogTest, TheMendsBoxesFitASmallScreenAndNameEveryCopy) {
  const TRect work{0, 0, 1280, 994};
  user::SetMonitors({{TRect{0, 0, 1280, 1024}, work}});
  TempFolder folder;
  const ScopedCurrentFolder inFolder(folder.Path());
  // TESTFILE: 30 records, the keys of the last 12 never reached the index, refused with 10010.
  const KeyTableEntry keys[] = {{8, 0}};
  IsamInit(0, 8);
  IsamCreateFileBlock("TESTFILE", 40, 1, keys);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, "TESTFILE", false, false, false, false);
  for (int i = 1; i <= 30; ++i) {
    std::string record(40, '\0');
    Integer ref = 0;
    IsamAddRecord(fb, ref, record.data());
    // Records 1 to 18 get a key and 19 to 30 none, which gives the 18 listed and 12 unlisted
    // records that the box after the reindex must report.
    if (i <= 18) IsamInsertKey(fb, 1, ref, "K" + std::to_string(i));
  }
  IsamCloseFileBlock(fb);
  IsamExit();
  std::string dat = ReadRawFile(folder / "TESTFILE.DAT");
  dat[20] = 1;
  WriteRawFile(folder / "TESTFILE.DAT", dat);
  // PRFILE01's copies beside a reindex's part file.
  WriteRawFile(folder / "PRFILE01.SAV", std::string(2000, 'S'));
  // The four sizes all differ, so the question's text shows which file each number was taken from.
  WriteRawFile(folder / "PRFILE01.DAT", std::string(3000, 'D'));
  WriteRawFile(folder / "PRFILE01.IX~", std::string(900, 'I'));
  WriteRawFile(folder / "PRFILE01.IX", std::string(1000, 'X'));
  WriteRawFile(folder / "PRFILE01.RDX", "part");

  // A box seen at several waits overwrites its own entry, so five boxes with different texts leave
  // five entries, however often the probe runs.
  std::map<std::string, TRect> bounds;   // by caption and text
  IdleProbe probe([&](TCustomForm* form) {
    if (auto* box = dynamic_cast<TScriptedBox*>(form)) bounds[form->Caption() + "|" + box->BoxText()] = form->BoundsRect();
  });
  // One answer for each box in turn: yes to the reindex, ok to its result, ok to the error box, no
  // to the saved copies and ok to the warning that follows.
  PlayedScript played("answer yes\nanswer ok\nanswer ok\nanswer no\nanswer ok");
  EXPECT_EQ(OfferReindex("TESTFILE", {isam_error::RebuildNeeded, ReindexCause::ChangeCutShort}, 1, keys, nullptr), ReindexOutcome::Reindexed);
  ShowErrorBox(CannotOpenFileText("PRFILE01") + "\n" + ReindexCommandText("PRFILE01", true));
  EXPECT_FALSE(RecoverSaveCopy("PRFILE01"));
  const std::vector<std::string> boxes = played.Finish();
  ASSERT_EQ(boxes.size(), 6u) << testing::PrintToString(boxes);   // five boxes and the end
  EXPECT_EQ(bounds.size(), 5u);
  for (const auto& [box, r] : bounds) {
    EXPECT_GE(r.Left, work.Left) << box;
    EXPECT_GE(r.Top, work.Top) << box;
    EXPECT_LE(r.Right, work.Right) << box << ": " << r.Width() << " pixels wide";
    EXPECT_LE(r.Bottom, work.Bottom) << box << ": " << r.Height() << " pixels high";
  }
  const std::string& done = boxes[1];
  EXPECT_NE(done.find("ดัชนีทุกตัวอ้างถึงข้อมูล 18 รายการ แต่อีก 12 รายการ"), std::string::npos) << done;   // UTF-8
  // The listing writes a line break as a backslash and n, so counting backslashes counts breaks:
  // ten for the lines shown and one for the line telling how many of the 12 remain.
  EXPECT_EQ(std::count(done.begin(), done.end(), '\\'), 10 + 1) << "ten lines, and how many more";
  for (const std::string& box : {boxes[3], boxes[4]})
    for (const char* copy : {"PRFILE01.SAV", "PRFILE01.IX~"}) EXPECT_NE(box.find(copy), std::string::npos) << box;
  // The sizes of the copies come first, then those of the present files in the same order: 2,000
  // for the SAV against 3,000 for the DAT, 900 for the IX~ against 1,000 for the IX.
  EXPECT_TRUE(boxes[3].starts_with("BOX Attention!|PRFILE01.SAV, PRFILE01.IX~\\n2,000 byte(s), 900 byte(s)\\n"
                                   "3,000 byte(s), 1,000 byte(s)|No"))
      << boxes[3];
}

// Each image loads at its client size, and formshot draws it as the program's window.
TEST_F(DialogTest, TheFormImagesLoadAtTheirSizesAndFormshotDrawsThem) {
  TempFolder folder;
  const struct {
    const char* image;
    std::function<TCustomForm*()> make;
    Integer width, height;
  } cases[] = {
      {"display_message_form", [] { return NewObject<TForm_DisplayMessage>(Application); }, 221, 88},
      {"ask_yes_no_form", [] { return NewObject<TForm_AskForYesNo>(Application); }, 234, 92},
      {"wait_form", [] { return NewObject<TForm_Wait>(Application); }, 185, 40},
      {"fix_recov_form", [] { return NewObject<TForm_FixRecov>(Application); }, 496, 345},
      {"open_company_edit_form", [] { return NewObject<TForm_OpenCompany_Edit>(Application); }, 494, 150},
      {"open_company_report_template_form",
       [] { return NewObject<TForm_OpenCompany_ReportTemplate>(Application); }, 491, 158},
  };
  for (const auto& c : cases) {
    // Application owns the forms, so the loop does not delete them.
    TCustomForm* form = c.make();
    EXPECT_EQ(form->ClientWidth(), c.width) << c.image;
    EXPECT_EQ(form->ClientHeight(), c.height) << c.image;
    const std::string source = std::string(std::getenv("PR_SOURCE_DIR")) + "/app/forms/" + c.image + ".form";
    const std::string png = folder / (std::string(c.image) + ".png");
    ASSERT_EQ(std::system((std::string(FORMSHOT_TOOL) + " " + source + " " + png).c_str()), 0) << c.image;
    const std::string bytes = ReadRawFile(png);
    const auto decoded =
        gdi::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(decoded) << c.image;
    // The picture is compared with the whole window, not with the client size checked above, since
    // the frame and the caption are drawn too.
    EXPECT_EQ(decoded.value.width, form->Width()) << c.image;
    EXPECT_EQ(decoded.value.height, form->Height()) << c.image;
  }
}

// With the switch at 1 the captions of TLabel, TkxButton, TkxCheckBox and TkxGroupBox become
// "Eng". A TkxLabel, an empty caption and the text typed into a TEdit stay as they are, and with
// the switch at 0 nothing changes.
TEST_F(DialogTest, TheLanguageSwitchTurnsLabelButtonGroupAndCheckBoxCaptionsIntoEng) {
  for (const Byte language : {Byte(1), Byte(0)}) {
    TForm* form = NewForm("Translated", false);
    auto add = [&](TControl* control, const std::string& caption) {
      control->SetParent(form);
      control->SetCaption(caption);
      return control;
    };
    TControl* controls[] = {add(NewObject<TLabel>(form), "Name"),        add(NewObject<TkxButton>(form), "OK"),
                            add(NewObject<TkxLabel>(form), "File"),       add(NewObject<TkxCheckBox>(form), "Auto"),
                            add(NewObject<TkxGroupBox>(form), "Group"),   add(NewObject<TLabel>(form), ""),
                            add(NewObject<TEdit>(form), "typed")};
    LanguageSwitch = language;
    TranslateForm(form);
    // The switch is shared by the whole program, so it is set only around the call and put back
    // before any check, lest later tests run in the other language.
    LanguageSwitch = 0;
    std::vector<std::string> captions;
    for (TControl* control : controls) captions.push_back(control->Caption());
    const std::vector<std::string> expected = language == 1
        ? std::vector<std::string>{"Eng", "Eng", "File", "Eng", "Eng", "", "typed"}
        : std::vector<std::string>{"Name", "OK", "File", "Auto", "Group", "", "typed"};
    EXPECT_EQ(captions, expected) << int(language);
    delete form;
  }
}

}  // namespace
}  // namespace uitest
