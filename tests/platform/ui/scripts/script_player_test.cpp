// The script player: each step drives a form through the program's own loops, boxes are listed
// with the answer that closed them, and a step that cannot run, a loop left waiting or the time
// limit fails the run with exit code 3.  The scripted run's start-up decides the exit codes 2 and 3.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/dialogs/open_dialog.h"
#include "platform/ui/scripts/script_places.h"
#include "platform/ui/scripts/scripted_run.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/grid/string_grid.h"
#include "platform/ui/scripts/ui_transcript.h"
#include "tests/support/ui/script_test_support.h"
#include "tests/support/os/child_process.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Creates a control owned by the form and names it, as the script steps find controls by name. Its
// size is fixed at 120 by 24, so its middle is at 60,12, a point the double-click test relies on.
template <class T>
T* AddControl(TForm* form, const std::string& name, Integer top, const std::string& caption = {}) {
  auto* control = NewObject<T>(form);
  control->SetName(name);
  control->SetParent(form);
  control->SetBounds(8, top, 120, 24);
  if (!caption.empty()) control->SetCaption(caption);
  return control;
}

// A form with one control for each kind of step. A test writes its script, constructs a
// PlayedScript and calls ShowModal, whose loop plays the steps; the handlers below leave their
// results in the fields, and Finish gives the transcript.
class ScriptPlayerTest : public UiTest {
 protected:
  ScriptPlayerTest() {
    // The fixture's own driver leaves modal forms to the scripts.
    driver_->SetQueuedInput(true);
    form_ = NewForm("Form1", false);
    form_->SetCaption("Steps");
    form_->SetBounds(100, 100, 300, 360);
    edit_ = AddControl<TEdit>(form_, "NameEdit", 8);
    grid_ = AddControl<TStringGrid>(form_, "Grid", 40);
    // Ends the grid at 160, above the button at 170; the height AddControl gives would show a
    // single row or so.
    grid_->SetHeight(120);
    auto* box = AddControl<TButton>(form_, "BoxButton", 170, "Box");
    // MessageBoxA runs a loop of its own inside this click, and the steps after the click play
    // there. The answer is stored once the box has closed.
    box->OnClick = NotifyEvent([this](TObject*) {
      boxAnswer_ = MessageBoxA(form_->Handle(), "Delete it?", "Question", MB_YESNO);
    });
    // A cancelled dialog leaves chosen_ as it was, which the cancel test relies on.
    auto* open = AddControl<TButton>(form_, "OpenButton", 200, "Open");
    open->OnClick = NotifyEvent([this](TObject*) {
      auto* dialog = NewObject<TOpenDialog>(form_);
      dialog->SetOptions(dialog->Options() + TOpenOptions{ofNoChangeDir});   // the folder goes with the test
      if (dialog->Execute()) chosen_ = dialog->FileName();
    });
    auto* ok = AddControl<TButton>(form_, "OkButton", 230, "OK");
    // A click on this button ends ShowModal with mrOk, so a script that is meant to succeed has it
    // as its last step.
    ok->SetModalResult(mrOk);
    // Target for the step that must fail because its control is disabled.
    AddControl<TButton>(form_, "Disabled", 260, "Off")->SetEnabled(false);
  }

  TForm* form_ = nullptr;
  TEdit* edit_ = nullptr;
  TStringGrid* grid_ = nullptr;
  // 0 is not the id of a button, so it means that no box has been answered yet.
  int boxAnswer_ = 0;
  std::string chosen_;
};

// One script goes through the step kinds in order. The edit first holds "Thai ไทย", End and
// Backspace take off the last letter, and typing puts it back with an exclamation mark. The signal
// step makes the very file that the await step after it waits for, so the script does not stall.
TEST_F(ScriptPlayerTest, EachStepRunsWhenTheLoopWaitsForInput) {
  PlayedScript played(
      "# fill the form\n"
      "set NameEdit \"Thai ไทย\"\n"
      "key End Backspace\n"
      "type ย!\n"
      "select Grid 3\n"
      "signal ready.flag\n"
      "await ready.flag\n"
      "click BoxButton\n"
      "answer no\n"
      "click OpenButton\n"
      "file sample.txt\n"
      "click OkButton\n");
  WriteRawFile(played.Folder() / "sample.txt", "x");
  EXPECT_EQ(form_->ShowModal(), mrOk);
  // The script is UTF-8 but the edit holds code page 874, so the expected text is converted.
  EXPECT_EQ(edit_->Text(), std::string("Thai ไทย!"_cp874));
  EXPECT_EQ(grid_->Row(), 3);
  EXPECT_TRUE(std::filesystem::exists(played.Folder() / "ready.flag"));
  EXPECT_EQ(boxAnswer_, IDNO);
  EXPECT_EQ(chosen_, played.Folder() / "sample.txt");
  // A message box gives one line with its answer, while the file dialog is a form and gives a SHOW
  // and a HIDE line. Steps such as set, key and signal leave no line.
  EXPECT_EQ(played.Finish(0), (std::vector<std::string>{"SHOW Form1|Steps", "BOX Question|Delete it?|No",
                                                          "SHOW TFileDialogForm|Open", "HIDE TFileDialogForm",
                                                          "HIDE Form1", "EXIT 0"}));
  EXPECT_EQ(played.ExitCode(), 0);
}

// The shot is the form in front as its window shows it: its size, and what the edit holds drawn in.
TEST_F(ScriptPlayerTest, AShotSavesThePictureOfTheFormInFront) {
  PlayedScript played("shot before.png\nset NameEdit WWWWWWWW\nshot after.png\nclick OkButton\n");
  EXPECT_EQ(form_->ShowModal(), mrOk);
  std::vector<gdi::DecodedImage> shots;
  for (const char* name : {"before.png", "after.png"}) {
    const std::string bytes = ReadRawFile(played.Folder() / name);
    auto decoded = gdi::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(decoded) << name;
    shots.push_back(std::move(decoded.value));
  }
  // The size is that of the whole form, not of its client area.
  EXPECT_EQ(shots[0].width, form_->Width());
  EXPECT_EQ(shots[0].height, form_->Height());
  // Equal pixel counts come first, so that the difference checked next lies in the contents and
  // not in the size.
  ASSERT_EQ(shots[0].pixels.size(), shots[1].pixels.size());
  EXPECT_NE(shots[0].pixels, shots[1].pixels);
}

// The first Down highlights Cut and the second Copy, so Enter must choose the middle item; a menu
// that lost or doubled a key would answer with another caption.
TEST_F(ScriptPlayerTest, AMenuStepChoosesFromThePopupMenuOfAControl) {
  auto* menu = NewObject<TPopupMenu>(form_);
  std::string chosen;
  for (const char* caption : {"Cut", "Copy", "Paste"}) {
    auto* item = new TMenuItem(form_);
    item->SetCaption(caption);
    // The caption is captured by value because the loop variable changes, and chosen by reference
    // because the choice is made later, inside ShowModal.
    item->OnClick = NotifyEvent([&chosen, caption](TObject*) { chosen = caption; });
    menu->Items()->Add(item);
  }
  edit_->SetPopupMenu(menu);
  PlayedScript played("menu NameEdit Down Down Enter\nclick OkButton\n");
  EXPECT_EQ(form_->ShowModal(), mrOk);
  EXPECT_EQ(chosen, "Copy");
  // The popup menu itself leaves no line in the transcript.
  EXPECT_EQ(played.Finish(0), (std::vector<std::string>{"SHOW Form1|Steps", "HIDE Form1", "EXIT 0"}));
}

TEST_F(ScriptPlayerTest, AFileDialogCanBeCancelled) {
  PlayedScript played("click OpenButton\nfile CANCEL\nclick OkButton\n");
  // The handler assigns a name only when Execute returns true, so a text that stays shows that the
  // dialog reported a cancel.
  chosen_ = "untouched";
  EXPECT_EQ(form_->ShowModal(), mrOk);
  EXPECT_EQ(chosen_, "untouched");
  EXPECT_EQ(played.Finish(0)[2], "HIDE TFileDialogForm");
}

// Six ways to press a button of the same Yes/No box. The transcript must name the button that was
// pressed, whether an answer step, a key or a click pressed it. Button7 is named after its id,
// IDNO being 7.
TEST_F(ScriptPlayerTest, ABoxIsListedWithTheButtonItsInputPressed) {
  const struct {
    std::string answer;
    int id;
    std::string transcript;
  } cases[] = {
      {"answer YES", IDYES, "Yes"},
      {"key Enter", IDYES, "Yes"},        // the default button
      {"key Tab Enter", IDNO, "No"},      // the focused button
      {"key Tab Space", IDNO, "No"},
      {"key N", IDNO, "No"},              // its accelerator
      {"click Button7", IDNO, "No"},
  };
  for (const auto& c : cases) {
    PlayedScript played("click BoxButton\n" + c.answer + "\nclick OkButton\n");
    form_->ShowModal();
    EXPECT_EQ(boxAnswer_, c.id) << c.answer;
    const auto lines = played.Finish();
    ASSERT_EQ(lines.size(), 4u) << c.answer;
    EXPECT_EQ(lines[1], "BOX Question|Delete it?|" + c.transcript) << c.answer;
  }
}

// The box has a Cancel button because Escape does not close a Yes/No box. The program gets
// IDCANCEL, but the transcript says "Escape" rather than the name of a button.
TEST_F(ScriptPlayerTest, EscapeIsTheAnswerOfABoxItCloses) {
  auto* ask = AddControl<TButton>(form_, "AskButton", 290, "Ask");
  ask->OnClick = NotifyEvent([this](TObject*) {
    boxAnswer_ = MessageBoxA(form_->Handle(), "Go on?", "Question", MB_OKCANCEL);
  });
  PlayedScript played("click AskButton\nkey Escape\nclick OkButton\n");
  form_->ShowModal();
  EXPECT_EQ(boxAnswer_, IDCANCEL);
  EXPECT_EQ(played.Finish()[1], "BOX Question|Go on?|Escape");
}

// A control that wraps an edit (a drop-down field, an editor with buttons) takes set's text there.
TEST_F(ScriptPlayerTest, SetTypesIntoTheEditAControlHolds) {
  auto* holder = new TPanel(form_);
  holder->SetName("Holder");
  holder->SetParent(form_);
  holder->SetBounds(200, 10, 120, 30);
  // The inner edit has no name, so the step can reach it through its holder alone.
  auto* inner = new TEdit(holder);
  inner->SetParent(holder);
  inner->SetBounds(4, 4, 100, 21);
  PlayedScript played("set Holder inside\nclick OkButton\n");
  EXPECT_EQ(form_->ShowModal(), mrOk);
  EXPECT_EQ(inner->Text(), "inside");
  played.Finish();
}

// The number after FAIL is the script line of the step that could not run. When the steps run out
// while a loop still waits, it is the line of the last step played, or 0 for an empty script. A
// modal box makes the form behind it unreachable, so clicking OkButton under it fails as well.
TEST_F(ScriptPlayerTest, AStepThatCannotRunFailsTheRunWithItsLine) {
  const struct {
    std::string script;
    std::string fail;
  } cases[] = {
      {"type x\nclick Nope\n", "FAIL 2: no control named \"Nope\" is on a form"},
      {"click Disabled\n", "FAIL 1: \"Disabled\" is disabled"},
      {"answer OK\n", "FAIL 1: no box is open"},
      {"file x.txt\n", "FAIL 1: no file dialog is open"},
      {"select NameEdit 1\n", "FAIL 1: \"NameEdit\" is not a grid"},
      {"select Grid 0\n", "FAIL 1: row 0 of \"Grid\" cannot be selected (rows 1 to 4)"},
      {"set OkButton x\n", "FAIL 1: \"OkButton\" is not an edit control"},
      {"click BoxButton\nanswer Maybe\n", "FAIL 2: the box \"Question\" has no button \"Maybe\""},
      {"click BoxButton\nclick OkButton\n",
       "FAIL 2: \"OkButton\" is not on \"TMessageBoxForm\", which waits for input"},
      {"", "FAIL 0: no step is left while the form Form1 (\"Steps\") waits for input"},
      {"type x\n", "FAIL 1: no step is left while the form Form1 (\"Steps\") waits for input"},
      {"click BoxButton\n", "FAIL 1: no step is left while the form TMessageBoxForm (\"Question\") waits for input"},
  };
  for (const auto& c : cases) {
    PlayedScript played(c.script);
    EXPECT_EQ(form_->ShowModal(), mrCancel) << c.script;   // the failure ended the loops
    // Finish is told 0, yet the exit code and the last line must be 3: a failed script overrides
    // the code the program would end with.
    const auto lines = played.Finish(0);
    EXPECT_EQ(played.ExitCode(), 3) << c.script;
    // Guards the index below, which takes the line before the last.
    ASSERT_GE(lines.size(), 2u) << c.script;
    EXPECT_EQ(lines[lines.size() - 2], c.fail) << c.script;
    EXPECT_EQ(lines.back(), "EXIT 3") << c.script;
    // A failure ends the loops by terminating the application, and that state must not carry over
    // into the next case.
    Application->ClearTerminated();
  }
}

namespace {

// Two places drawn by the form's "PlaceHost" panel: "Spot" and the disabled "OffSpot".
std::optional<TScriptPlace> PanelSpots(TCustomForm* Form, std::string_view Name) {
  // A form without the panel, or another name, gives no place.
  auto* host = dynamic_cast<TWinControl*>(Form->FindComponent("PlaceHost"));
  if (host == nullptr || (Name != "Spot" && Name != "OffSpot")) return std::nullopt;
  // The middle of this rectangle is 50,12 in the panel's coordinates, which the tests below expect
  // as the point pressed. The last field tells whether the place is enabled, so clicking "OffSpot"
  // is refused.
  return TScriptPlace{host, TRect{40, 4, 60, 20}, true, Name == "Spot"};
}

}  // namespace

// The two cases differ in the place alone. A click that arrives records its point and closes the
// form with mrOk, so that script needs no OkButton step. A refused click leaves the point at -1,-1
// and the failure ends the form with mrCancel.
TEST_F(ScriptPlayerTest, ANamedPlaceIsClickedInItsMiddleAndRefusedWhenDisabled) {
  auto* host = AddControl<TPanel>(form_, "PlaceHost", 290);
  TPoint down{-1, -1};
  host->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
    down = TPoint{X, Y};
    form_->SetModalResult(mrOk);
  };
  // The finder is registered outside the form, so it has to be taken out again once the cases are
  // done.
  RegisterScriptPlaceFinder(PanelSpots);
  const struct {
    const char* script;
    TModalResult result;
    TPoint down;
    const char* last;
  } cases[] = {{"click Spot\n", mrOk, {50, 12}, "HIDE Form1"},
               {"click OffSpot\n", mrCancel, {-1, -1}, "FAIL 1: \"OffSpot\" is disabled"}};
  for (const auto& c : cases) {
    // Without the reset the second case would see the point pressed in the first.
    down = TPoint{-1, -1};
    PlayedScript played(c.script);
    EXPECT_EQ(form_->ShowModal(), c.result) << c.script;
    EXPECT_EQ(down, c.down) << c.script;
    const auto lines = played.Finish(0);
    ASSERT_GE(lines.size(), 2u) << c.script;
    EXPECT_EQ(lines[lines.size() - 2], c.last) << c.script;
    Application->ClearTerminated();
  }
  UnRegisterScriptPlaceFinder(PanelSpots);
}

// A double click, on a control or on a place, is both clicks queued at once: the loop takes the
// second press as a double click (ssDouble), as a person's quick hand makes it.
TEST_F(ScriptPlayerTest, ADoubleClickQueuesBothClicksAtOnce) {
  auto* host = AddControl<TPanel>(form_, "PlaceHost", 290);
  std::vector<std::string> presses;
  host->OnMouseDown = [&](TObject*, TMouseButton, TShiftState Shift, Integer X, Integer Y) {
    // Records the kind of press with its point, so that one comparison checks the order, the
    // double flag and the position of both presses.
    presses.push_back((Shift.Contains(ssDouble) ? "double " : "single ") + std::to_string(X) + "," + std::to_string(Y));
    // Closing at the double press, not at the first, keeps the form open for the second click.
    if (Shift.Contains(ssDouble)) form_->SetModalResult(mrOk);
  };
  RegisterScriptPlaceFinder(PanelSpots);
  // The panel is 120 by 24, so its middle is 60,12, while the place keeps its own middle of 50,12.
  const struct {
    const char* script;
    const char* at;
  } cases[] = {{"dblclick PlaceHost\n", "60,12"}, {"dblclick Spot\n", "50,12"}};
  for (const auto& c : cases) {
    presses.clear();
    PlayedScript played(c.script);
    EXPECT_EQ(form_->ShowModal(), mrOk) << c.script;
    EXPECT_EQ(presses, (std::vector<std::string>{std::string("single ") + c.at, std::string("double ") + c.at}))
        << c.script;
    EXPECT_EQ(played.Finish(0).back(), "EXIT 0") << c.script;
  }
  UnRegisterScriptPlaceFinder(PanelSpots);
}

// The main loop plays the steps too, until the main form closes.
TEST_F(ScriptPlayerTest, TheMainLoopPlaysUntilTheMainFormCloses) {
  TForm* main = NewForm("MainForm", false);
  main->SetCaption("Main");
  auto* close = AddControl<TButton>(main, "CloseButton", 8, "Close");
  close->OnClick = NotifyEvent([main](TObject*) { main->Close(); });
  // As the main form, its closing ends Application->Run, which lets the first script finish with
  // code 0. The second script runs out while the form is still open and fails with a message that
  // names the main loop instead of a form.
  Application->SetMainForm(main);
  const struct {
    std::string script;
    std::vector<std::string> transcript;
  } cases[] = {
      {"type x\nclick CloseButton\n", {"SHOW MainForm|Main", "EXIT 0"}},
      {"type x\n", {"SHOW MainForm|Main", "FAIL 1: no step is left while the main loop waits for input", "EXIT 3"}},
  };
  for (const auto& c : cases) {
    // Run has to show the form anew for each case, or the transcript would lack its SHOW line.
    main->Hide();
    PlayedScript played(c.script);
    Application->Run();
    // Run ended by terminating the application in both cases; the next case needs that undone
    // before its loop.
    Application->ClearTerminated();
    EXPECT_EQ(played.Finish(0), c.transcript) << c.script;
  }
}

// The script waits for a file that nothing creates, so the limit alone can end the loop. It is
// given as 500 milliseconds and reported as 0.5 s.
TEST_F(ScriptPlayerTest, TheTimeLimitFailsARunThatWaitsTooLong) {
  PlayedScript played("await never.flag\n", 500);
  form_->ShowModal();
  EXPECT_EQ(played.Finish(0), (std::vector<std::string>{"SHOW Form1|Steps",
                                                          "FAIL 1: the script did not end within 0.5 s", "EXIT 3"}));
  EXPECT_EQ(played.ExitCode(), 3);
}

// A real process whose interface thread is held outside every loop: the watchdog still ends it.
TEST_F(ScriptPlayerTest, TheTimeLimitEndsAProcessThatNeverWaitsForInput) {
  TempFolder folder;
  const std::string transcript = folder / "transcript.txt";
  ChildProcess child([&](Channel&) {
    TUiTranscript written(transcript);
    TScriptPlayer player(TUiScript::Parse("click OkButton\n", folder.Path()), written, 0);
    player.Start();
    for (;;) pause();   // the interface thread is held here: no loop runs
    return 0;
  });
  // The child's function never returns, so status 3 can come from the watchdog alone. Waiting
  // first also means that the transcript is complete when it is read.
  EXPECT_EQ(child.Wait(), 3);
  EXPECT_EQ(FileLines(transcript),
            (std::vector<std::string>{"FAIL 0: the script did not end within 0 s", "EXIT 3"}));
}

// Sets environment variables for a test and puts the previous values back.
class ScopedEnvironment {
 public:
  // Takes a copy of the old value before changing it, since the pointer from getenv may not
  // outlive setenv. No value means that the variable is removed. The name is kept as a pointer, so
  // it must outlive this object, as a literal does.
  void Set(const char* name, const std::optional<std::string>& value) {
    const char* old = getenv(name);
    saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnvironment() {
    // Goes backwards so that a name set twice ends at its first value: after setting A and then B
    // the list holds the original and A, and A is put back before the original.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) setenv(it->first, it->second->c_str(), 1);
      else unsetenv(it->first);
    }
  }

 private:
  // The earlier values in the order of the calls to Set; an empty optional marks a variable that
  // did not exist.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Start returns a code when the program must end at once: 2 where there is neither a display nor a
// script, 3 where the script or its time limit cannot be used. No code means that the run may go
// on. No loop runs here, so the click in good.script is not played and the transcript holds just
// the note and the exit.
TEST_F(ScriptPlayerTest, AScriptedRunStartsOrEndsWithTheRightCode) {
  TempFolder folder;
  WriteRawFile(folder / "good.script", "click OkButton\n");
  const struct {
    std::optional<std::string> script;
    std::optional<std::string> timeout;
    std::optional<Integer> startCode;
    std::vector<std::string> transcript;
  } cases[] = {
      {std::nullopt, std::nullopt, 2, {}},   // no display (headless) and no script
      {folder / "missing.script", std::nullopt, 3,
       {"FAIL 0: the script " + (folder / "missing.script") + " cannot be read", "EXIT 3"}},
      {folder / "good.script", "soon", 3, {"FAIL 0: PR_UI_SCRIPT_TIMEOUT=soon is not a number of seconds", "EXIT 3"}},
      {folder / "good.script", "60", std::nullopt, {"NOTE page 1", "EXIT 0"}},
  };
  for (const auto& c : cases) {
    // Declared before the run, so the variables are put back after the run has been destroyed.
    ScopedEnvironment environment;
    environment.Set("PR_UI_SCRIPT", c.script);
    environment.Set("PR_UI_TRANSCRIPT", folder / "transcript.txt");
    environment.Set("PR_UI_SCRIPT_TIMEOUT", c.timeout);
    // Removes a display set for the test process itself, which would otherwise hide both the
    // missing display and the choice checked below.
    environment.Set("PR_DISPLAY", std::nullopt);
    // Lines left by the case before must not pass for those of this one.
    std::filesystem::remove(folder / "transcript.txt");
    TScriptedRun run("tool");
    if (c.script) {
      // Checked before Start: constructing the run with a script named has already chosen the
      // headless display.
      EXPECT_STREQ(getenv("PR_DISPLAY"), "headless");
    }
    const std::optional<Integer> code = run.Start();
    EXPECT_EQ(code, c.startCode) << c.script.value_or("no script");
    run.Note("page 1");   // written only while a script plays
    if (!code) {
      // A run that started well hands back the code it is given.
      EXPECT_EQ(run.Finish(0), 0);
    }
    if (c.script) {
      EXPECT_EQ(FileLines(folder / "transcript.txt"), c.transcript);
    }
  }
}

}  // namespace
}  // namespace uitest
