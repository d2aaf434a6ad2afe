// Scripts of scripted runs: their steps as read, the errors of malformed lines, the transcript's
// escapes and the time limit's text.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/strings/cp874.h"
#include "platform/ui/scripts/scripted_run.h"
#include "platform/ui/scripts/ui_script.h"
#include "platform/ui/scripts/ui_transcript.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/os/temp_folder.h"

namespace {

TEST(UiScriptTest, ReadsEveryStepWithItsLineAndArguments) {
  const TUiScript script = TUiScript::Parse(
      "# a comment\n"
      "\n"
      "select Grid1 2\r\n"
      "  CLICK Form1.Btn_Select\n"
      "key Enter Ctrl+A Shift+Tab Escape PgDn F10\n"
      "type \"two  words\"\n"
      "set Inp_2 \"say \"\"hi\"\"\"\n"
      "file data/import.csv\n"
      "file cancel\n"
      "answer &Yes\n"
      "signal /tmp/abs.flag\n"
      "await ready.flag\n"
      "type ไทย\n"
      "menu NameEdit Down Down Enter\n"
      "shot shots/form.png\n"
      "DblClick PrintButton\n",
      "/scripts");
  const auto& s = script.Steps();
  // Stops the test on a wrong count, since the checks below index the list directly.
  ASSERT_EQ(s.size(), 14u);
  EXPECT_EQ(s[0].Line, 3);
  EXPECT_EQ(s[0].Kind, TUiStepKind::Select);
  EXPECT_EQ(s[0].Name, "Grid1");
  // This line ends in a carriage return and a line feed; neither may end up in the number.
  EXPECT_EQ(s[0].Row, 2);
  EXPECT_EQ(s[1].Kind, TUiStepKind::Click);
  // The step word is matched whatever its case and after leading spaces, while the dotted name is
  // kept whole.
  EXPECT_EQ(s[1].Name, "Form1.Btn_Select");
  ASSERT_EQ(s[2].Keys.size(), 6u);
  // Each entry is the key, then Shift, then Ctrl. A modifier is a flag on its key and not a key of
  // its own, so the six words of the line give six entries.
  const std::vector<std::tuple<Word, bool, bool>> keys = {{VK_RETURN, false, false}, {'A', false, true},
                                                          {VK_TAB, true, false},     {VK_ESCAPE, false, false},
                                                          {VK_NEXT, false, false},   {VK_F10, false, false}};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(s[2].Keys[i].Key, std::get<0>(keys[i])) << i;
    EXPECT_EQ(s[2].Keys[i].Shift, std::get<1>(keys[i])) << i;
    EXPECT_EQ(s[2].Keys[i].Ctrl, std::get<2>(keys[i])) << i;
  }
  // Quotes keep both spaces; they do not split the text into two arguments.
  EXPECT_EQ(s[3].Text, "two  words");
  EXPECT_EQ(s[4].Name, "Inp_2");
  // Inside quotes a doubled quote stands for one, so the script's "say ""hi""" reads as say "hi".
  EXPECT_EQ(s[4].Text, "say \"hi\"");
  // A relative path is joined to the folder given to Parse; the absolute path of the signal step
  // below stays as written.
  EXPECT_EQ(s[5].Path, "/scripts/data/import.csv");
  EXPECT_EQ(s[6].Kind, TUiStepKind::File);
  // The word cancel leaves the path empty, which is how a File step tells it from a file to
  // choose.
  EXPECT_EQ(s[6].Path, "");
  EXPECT_EQ(s[7].Name, "&Yes");
  EXPECT_EQ(s[8].Path, "/tmp/abs.flag");
  EXPECT_EQ(s[9].Kind, TUiStepKind::Await);
  EXPECT_EQ(s[9].Path, "/scripts/ready.flag");
  // The text is held in code page 874, one byte for each Thai character.
  EXPECT_EQ(s[10].Text, std::string("ไทย"_cp874));
  EXPECT_EQ(s[10].Line, 13);
  EXPECT_EQ(s[11].Kind, TUiStepKind::Menu);
  EXPECT_EQ(s[11].Name, "NameEdit");
  // The first word after menu is the control's name and the rest are keys; the repeated Down is
  // kept twice.
  ASSERT_EQ(s[11].Keys.size(), 3u);
  EXPECT_EQ(s[11].Keys[1].Key, VK_DOWN);
  EXPECT_EQ(s[11].Keys[2].Key, VK_RETURN);
  EXPECT_EQ(s[12].Kind, TUiStepKind::Shot);
  EXPECT_EQ(s[12].Path, "/scripts/shots/form.png");
  EXPECT_EQ(s[13].Kind, TUiStepKind::DoubleClick);
  EXPECT_EQ(s[13].Name, "PrintButton");
}

// Each text has one bad line, and Parse must throw for it and return no partial script.
TEST(UiScriptTest, MalformedLinesNameTheirLineAndWhy) {
  const struct {
    std::string text;
    // Counted from 1 with blank lines included, so the last case, after two empty lines, reports
    // 3.
    Integer line;
    std::string message;
  } cases[] = {
      {"click A\njump B\n", 2, "unknown step \"jump\""},
      {"click\n", 1, "the step is written click NAME"},
      {"click A B\n", 1, "the step is written click NAME"},
      {"key\n", 1, "the step is written key KEY..."},
      {"key Ctrl+Banana\n", 1, "unknown key \"Ctrl+Banana\""},
      {"menu NameEdit\n", 1, "the step is written menu NAME KEY..."},
      {"menu NameEdit Ctrl+Down\n", 1, "a menu key takes no modifier: \"Ctrl+Down\""},
      {"select Grid1 two\n", 1, "the row \"two\" is not a number"},
      {"type \"open\n", 1, "a quoted argument has no closing quote"},
      {"type \"a\"b\n", 1, "a closing quote is followed by text"},
      {"\n\ntype 日本\n", 3, "\"??\" holds a character code page 874 lacks"},
  };
  for (const auto& c : cases) {
    try {
      TUiScript::Parse(c.text, "/s");
      // Reached only when Parse accepts the text; the loop then goes on to the other cases.
      ADD_FAILURE() << c.text;
    } catch (const EUiScriptError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.text;
      EXPECT_EQ(e.Message(), c.message) << c.text;
    }
  }
}

TEST(UiScriptTest, AScriptThatCannotBeReadIsAnErrorOfLineZero) {
  try {
    TUiScript::Load("/no/such/folder/play.script");
    ADD_FAILURE();
  } catch (const EUiScriptError& e) {
    // Lines count from 1, so 0 can stand for the script as a whole.
    EXPECT_EQ(e.Line(), 0);
    EXPECT_EQ(e.Message(), "the script /no/such/folder/play.script cannot be read");
  }
}

// The folder must be fixed when the script is loaded: the working directory is put back before the
// path is checked, so a path left relative would no longer lead there.
TEST(UiScriptTest, PathsOfAScriptReadByARelativeNameStayInItsFolder) {
  TempFolder folder;
  WriteRawFile(folder / "play.script", "await ready.flag\n");
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  const TUiScript script = TUiScript::Load("play.script");
  std::filesystem::current_path(saved);
  // The temporary folder may be reached through a symbolic link, while the working directory is
  // reported resolved; canonical brings the expected text to the resolved form.
  EXPECT_EQ(script.Steps()[0].Path, std::filesystem::canonical(folder.Path()).string() + "/ready.flag");
}

// Backslashes are doubled so that a path such as C:\new cannot be taken for an escaped line break.
// A carriage return with its line feed gives one \n, the same as a line feed alone, and text in
// code page 874 is converted on the way out.
TEST(UiTranscriptTest, FieldsEscapeBackslashesBarsAndLineBreaks) {
  const struct {
    std::string text;
    std::string field;
  } cases[] = {
      {"plain", "plain"},
      {"C:\\X|C:\\T", "C:\\\\X\\|C:\\\\T"},
      {"one\r\ntwo\nthree", "one\\ntwo\\nthree"},
      {std::string("ข้อมูล"_cp874), "ข้อมูล"},
  };
  for (const auto& c : cases) EXPECT_EQ(TranscriptField(c.text), c.field) << c.text;
}

// Digits past the third decimal are cut and not rounded: 1.2345 gives 1234. A trailing point is
// accepted, but a leading one, a sign or an exponent is refused.
TEST(ScriptTimeLimitTest, SecondsAreReadToTheMillisecond) {
  const struct {
    std::string text;
    // Empty means the text was refused, which differs from the valid limit 0.
    std::optional<UInt64> ms;
  } cases[] = {
      {"120", 120000}, {"0.5", 500}, {"0", 0}, {"1.2345", 1234}, {"7.", 7000},
      {"", std::nullopt}, {"abc", std::nullopt}, {"-1", std::nullopt}, {"1e3", std::nullopt}, {".5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseScriptTimeLimit(c.text), c.ms) << c.text;
}

}  // namespace
