/*
 * Turns the text of a user interface script into a list of checked steps; no step is carried out
 * here. Load reads the file and hands its text and folder to Parse, which takes it line by line:
 * SplitWords cuts a line into words, and ParseStep finds the verb, checks the argument count and
 * converts each argument to what its kind of step needs. Words stay UTF-8 until ParseStep converts
 * them, since names and texts become code page 874 while paths keep their bytes. The first
 * malformed line throws with its number, so a caller gets the whole script or none of it.
 */
#include "platform/ui/scripts/ui_script.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/actions/shortcuts.h"

namespace {

// Arguments is an exact count unless it is 0, where ParseStep applies a minimum instead. Usage is
// quoted in the error for a wrong count, so it must change together with Arguments.
struct TVerb {
  const char* Name;
  TUiStepKind Kind;
  std::size_t Arguments;  // 0: one or more (key)
  const char* Usage;
};

constexpr TVerb kVerbs[] = {
    {"select", TUiStepKind::Select, 2, "select GRID ROW"}, {"click", TUiStepKind::Click, 1, "click NAME"},
    {"key", TUiStepKind::Key, 0, "key KEY..."},           {"type", TUiStepKind::Type, 1, "type TEXT"},
    {"set", TUiStepKind::Set, 2, "set NAME TEXT"},        {"file", TUiStepKind::File, 1, "file PATH|cancel"},
    {"answer", TUiStepKind::Answer, 1, "answer BUTTON"},  {"signal", TUiStepKind::Signal, 1, "signal PATH"},
    {"await", TUiStepKind::Await, 1, "await PATH"},         {"menu", TUiStepKind::Menu, 0, "menu NAME KEY..."},
    {"shot", TUiStepKind::Shot, 1, "shot PATH"},          {"dblclick", TUiStepKind::DoubleClick, 1, "dblclick NAME"},
};

// Longer key names a script may use beside the shortcut names.
constexpr std::pair<std::string_view, std::string_view> kKeyAliases[] = {
    {"Escape", "Esc"}, {"Return", "Enter"}, {"Backspace", "BkSp"}, {"Delete", "Del"}, {"Insert", "Ins"},
};

// The carriage return counts as a blank because Load reads in binary: the "\r" of a "\r\n" line
// end would otherwise stick to the last word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of a line: blank-separated, or in double quotes with "" for a quote.
std::vector<std::string> SplitWords(Integer line, std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size()) return words;
    std::string word;
    // A quote opens a quoted argument only at the start of a word; in the middle, as in a"b, it is
    // an ordinary character.
    if (text[i] != '"') {
      while (i < text.size() && !IsBlank(text[i])) word += text[i++];
    } else {
      // Inside quotes, "a ""b""" yields a "b": each doubled quote adds one and skips its twin, and
      // the single quote at the end breaks the loop. A bare "" yields an empty word, which still
      // counts as an argument.
      for (++i;; ++i) {
        if (i == text.size()) throw EUiScriptError(line, "a quoted argument has no closing quote");
        if (text[i] != '"') {
          word += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
          word += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
      // Without this check "a"b would silently become two words, a and b.
      if (i < text.size() && !IsBlank(text[i])) throw EUiScriptError(line, "a closing quote is followed by text");
    }
    words.push_back(std::move(word));
  }
}

// UTF-8 script text as code page 874 bytes; a character the code page lacks is an error.
std::string ToCp874(Integer line, std::string_view utf8) {
  std::string bytes;
  // The loop has no increment of its own: DecodeUtf8 moves i past the character it reads.
  for (std::size_t i = 0; i < utf8.size();) {
    const int b = cp874_detail::FromUnicode(cp874_detail::DecodeUtf8(utf8, i));
    // The quoted text goes through Utf8ToCp874 because the exception's message is itself code page
    // 874.
    if (b < 0) throw EUiScriptError(line, "\"" + Utf8ToCp874(utf8) + "\" holds a character code page 874 lacks");
    bytes += static_cast<char>(b);
  }
  return bytes;
}

// With folder /t, out.txt becomes /t/out.txt; an absolute path, or any path when the folder is
// empty, is returned as written.
std::string ScriptPath(const std::string& folder, const std::string& path) {
  if (path.starts_with('/') || folder.empty()) return path;
  return folder + "/" + path;
}

Integer RowNumber(Integer line, const std::string& text) {
  Integer row = 0;
  // Nine digits at most keep the value at 999999999 or below, so the sum cannot overflow a 32-bit
  // integer. A sign is refused too, so a row is never negative.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    throw EUiScriptError(line, "the row \"" + Utf8ToCp874(text) + "\" is not a number");
  for (char c : text) row = row * 10 + (c - '0');
  return row;
}

// Needs at least one word, which Parse ensures by skipping blank lines.
TUiStep ParseStep(Integer line, const std::vector<std::string>& words, const std::string& folder) {
  const std::string verb = words[0];
  const TVerb* found = nullptr;
  for (const TVerb& v : kVerbs)
    if (SameText(verb, v.Name)) found = &v;
  if (found == nullptr) throw EUiScriptError(line, "unknown step \"" + Utf8ToCp874(verb) + "\"");
  const std::size_t given = words.size() - 1;
  // A menu step needs a name and at least one key, so "menu File" is refused (one given, two
  // needed), while "key Enter" passes with one.
  const std::size_t least = found->Kind == TUiStepKind::Menu ? 2 : 1;
  if (found->Arguments == 0 ? given < least : given != found->Arguments)
    throw EUiScriptError(line, std::string("the step is written ") + found->Usage);
  TUiStep step;
  step.Line = line;
  step.Kind = found->Kind;
  switch (step.Kind) {
    case TUiStepKind::Select:
      step.Name = ToCp874(line, words[1]);
      step.Row = RowNumber(line, words[2]);
      break;
    case TUiStepKind::Click:
    case TUiStepKind::DoubleClick:
    case TUiStepKind::Answer:
      step.Name = ToCp874(line, words[1]);
      break;
    case TUiStepKind::Key:
      for (std::size_t i = 1; i < words.size(); ++i) step.Keys.push_back(ParseKeyName(line, words[i]));
      break;
    case TUiStepKind::Menu:
      step.Name = ToCp874(line, words[1]);
      for (std::size_t i = 2; i < words.size(); ++i) {
        const TUiKeyStroke key = ParseKeyName(line, words[i]);
        // ParseKeyName accepts modifiers, so they have to be turned down here for menu keys.
        if (key.Shift || key.Ctrl || key.Alt)
          throw EUiScriptError(line, "a menu key takes no modifier: \"" + words[i] + "\"");
        step.Keys.push_back(key);
      }
      break;
    case TUiStepKind::Type:
      step.Text = ToCp874(line, words[1]);
      break;
    case TUiStepKind::Set:
      step.Name = ToCp874(line, words[1]);
      step.Text = ToCp874(line, words[2]);
      break;
    case TUiStepKind::File:
      // For "cancel" in any case Path stays empty, which is what marks the cancelled dialog. A
      // file really named cancel can be written ./cancel.
      if (!SameText(words[1], "cancel")) {
        step.Path = ScriptPath(folder, words[1]);
        // The converted bytes are dropped: the call is made for its exception, and Path keeps the
        // script's own bytes.
        ToCp874(line, step.Path);  // the dialog takes the path as typed text
      }
      break;
    case TUiStepKind::Signal:
    case TUiStepKind::Await:
    case TUiStepKind::Shot:
      step.Path = ScriptPath(folder, words[1]);
      break;
  }
  return step;
}

}  // namespace

// Only the part after the last "+" is compared with the aliases, so modifiers survive: in
// "Ctrl+Escape" the key starts at index 5 and the text becomes "Ctrl+Esc" before TextToShortCut
// sees it.
TUiKeyStroke ParseKeyName(Integer Line, const std::string& Name) {
  const std::size_t plus = Name.rfind('+');
  const std::size_t keyStart = plus == std::string::npos ? 0 : plus + 1;
  std::string text = Name;
  for (const auto& [alias, shortName] : kKeyAliases)
    if (SameText(std::string_view(Name).substr(keyStart), alias))
      text = Name.substr(0, keyStart) + std::string(shortName);
  const TShortCut shortCut = TextToShortCut(text);
  if (shortCut == scNone) throw EUiScriptError(Line, "unknown key \"" + Utf8ToCp874(Name) + "\"");
  // The low byte of a shortcut is the virtual key; the modifiers are separate flag bits above it.
  return TUiKeyStroke{Word(shortCut & 0xFF), (shortCut & scShift) != 0, (shortCut & scCtrl) != 0,
                      (shortCut & scAlt) != 0};
}

TUiScript TUiScript::Parse(const std::string& Text, const std::string& Folder) {
  TUiScript script;
  std::istringstream lines(Text);
  std::string text;
  // Skipped lines are counted too, so the number in an error matches the one an editor shows.
  for (Integer line = 1; std::getline(lines, text); ++line) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    // A "#" further along a line is not a comment but part of a word.
    if (first == std::string::npos || text[first] == '#') continue;
    script.steps_.push_back(ParseStep(line, SplitWords(line, text), Folder));
  }
  return script;
}

TUiScript TUiScript::Load(const std::string& Path) {
  std::ifstream file(Path, std::ios::binary);
  if (!file) throw EUiScriptError(0, "the script " + Utf8ToCp874(Path) + " cannot be read");
  std::ostringstream text;
  text << file.rdbuf();
  // Made absolute now: the program may change its current folder before a step uses a path.
  std::error_code error;
  // This overload reports failure through error instead of throwing; the result is then an empty
  // path, and ScriptPath leaves the steps' paths as written.
  const std::filesystem::path script = std::filesystem::absolute(Path, error);
  return Parse(text.str(), script.parent_path().string());
}
