/*
 * Turns a page's draw commands into lines of text and reads the first text command back out of
 * such a dump. DumpPage joins the lines of DumpDrawCommand, which reads the box through published
 * properties and then picks one source for the rest of the line. FirstDumpedText reverses the
 * escaped line breaks but no other escapes.
 */
#include "tests/support/report/page_dump.h"

#include <sstream>

#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/pages/rp_page.h"
#include "report/core/utilities/rp_property_utils.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/output/draw_commands/rp_page_dump.h"

std::string DumpDrawCommand(const TrpDrawCommand* Command) {
  std::string line = Command->ClassName();
  for (const char* length : {"Left", "Top", "Width", "Height"})
    line += " " + IntToStr(GetOrdPropByName(Command, length));
  // Registered fields are appended as they come, so they must bring their own leading blank.
  if (const TrpPageDumpFields fields = PageDumpFieldsFor(Command)) return line + fields(Command);
  const auto* text = dynamic_cast<const TrpDrawText*>(Command);
  const TStrings* wrapped = text != nullptr ? text->WrappedText() : nullptr;
  if (wrapped != nullptr && wrapped->Count() > 0) {
    // A memo's text is its wrapped lines.
    std::string joined;
    for (Integer i = 0; i < wrapped->Count(); ++i) joined += (i > 0 ? "\r\n" : "") + wrapped->Strings(i);
    line += " " + EscapePageDumpText(joined);
  } else if (HasPublishedProperty(Command, "Text")) {
    line += " " + EscapePageDumpText(GetStrPropByName(Command, "Text"));
  }
  return line;
}

std::string DumpPage(const TrpPage* Page) {
  std::string dump;
  for (Integer i = 0; i < Page->GetDrawCommandCount(); ++i) dump += DumpDrawCommand(Page->GetDrawCommands(i)) + "\n";
  return dump;
}

DumpedText FirstDumpedText(const std::string& Dump) {
  DumpedText found;
  const std::size_t at = Dump.find("TrpDrawText ");
  if (at == std::string::npos) return found;
  // Without a closing line break the count runs past the end, and substr stops at the end of the
  // dump.
  std::istringstream line(Dump.substr(at, Dump.find('\n', at) - at));
  std::string name;
  line >> name >> found.Left >> found.Top >> found.Width >> found.Height;
  // Takes just the one separating blank, so blanks that begin the text itself survive.
  line.get();
  std::string text;
  std::getline(line, text);
  for (std::size_t from = 0;;) {
    // Looks for the four written characters, not a real CR LF: ab\r\ncd gives "ab" and "cd". An
    // empty text still gives one empty line.
    const std::size_t end = text.find("\\r\\n", from);
    found.Lines.push_back(Cp874ToUtf8(text.substr(from, end - from)));
    if (end == std::string::npos) return found;
    from = end + 4;
  }
}
