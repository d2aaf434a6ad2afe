// The page dump: the one text form in which report tests compare generated pages.
//
// One line per draw command, in page order: its class name, Left, Top, Width and Height (integers,
// thousandths of a millimetre) and its text, separated by single blanks:
//     TrpDrawText 6000 10000 50000 4498 Page 1 of 3
// The values are the command's published properties of those names; a text command that holds
// wrapped lines (a memo's) shows them joined by CR LF as its text; a command that publishes no
// "Text" ends its line after the height.  In the text, a backslash is written "\\", a line break
// "\n", a carriage return "\r" and a tab "\t" (as rp_page_dump.h escapes), so that one command
// stays one line.  A command class with registered dump fields (rp_page_dump.h) writes those
// after its height instead of the text.
#pragma once

#include <string>
#include <vector>

#include "platform/core/runtime/types.h"

class TrpDrawCommand;
class TrpPage;

std::string DumpDrawCommand(const TrpDrawCommand* Command);
// Every command of the page, each line ended by "\n".
std::string DumpPage(const TrpPage* Page);

// The first text command of a dump (a page dump, or the output of rtm pages): its box and its
// lines, its text split at each escaped CR LF, as UTF-8 (the dump holds code page 874).  No lines
// when the dump holds no text command.
struct DumpedText {
  Integer Left = 0, Top = 0, Width = 0, Height = 0;   // thousandths of a millimetre
  std::vector<std::string> Lines;
};
DumpedText FirstDumpedText(const std::string& Dump);
