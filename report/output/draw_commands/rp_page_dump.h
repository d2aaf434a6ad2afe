// The page dump: a generated page as text, one line per item, for tools and comparisons.
//
//     page N W H ML MT MR MB
//     CLASS LEFT TOP WIDTH HEIGHT TEXT
//
// The first line: the page's AbsolutePageNo, then its page definition's paper width and height
// and its left, top, right and bottom margins.  Then one line per draw command in page order: its
// class name, Left, Top, Width and Height and its text, separated by single blanks; a command
// without a text ends after the height.  The text of a text command is its WrappedText joined by
// CR LF when that holds lines, else its Text; any other command's text is its published "Text".
// Lengths are thousandths of a millimetre.  Text bytes are written as stored, except that "\" is
// written "\\", CR "\r", LF "\n" and tab "\t", so that one command stays one line.
//
// After the line of an outline command follows its tree, one line per entry in tree order, the
// root indented by two blanks and each level below it by two more (OutlineDumpText):
//
//     node NODETYPE PAGEREFERENCE CAPTION
//
// unless the tree is left out (a listing of many pages writes the outline once: a page's tree
// holds an entry for every page before it).
//
// A command class of a library above this one may register what follows its height instead
// (RegisterPageDumpFields; a rich text writes its character range, then that range's text).
#pragma once

#include <string>
#include <string_view>

#include "platform/classes/components/object.h"

class TrpDrawCommand;
class TrpPage;
struct TrpOutlineEntry;

// The text after the height of a command of CommandClass or a descendant, from its leading blank
// on; nil unregisters.
using TrpPageDumpFields = std::string (*)(const TrpDrawCommand* Command);
void RegisterPageDumpFields(TClass CommandClass, TrpPageDumpFields Fields);
// What was registered for Command's class or its nearest ancestor; nil when nothing was.
TrpPageDumpFields PageDumpFieldsFor(const TrpDrawCommand* Command);

std::string EscapePageDumpText(std::string_view Text);
// The command's line, without the line end.
std::string PageDumpCommandLine(const TrpDrawCommand* Command);
// The page's lines, each ended by "\n"; its outline command's tree too unless WithOutlineTree is false.
std::string PageDumpText(const TrpPage* Page, bool WithOutlineTree = true);
// The lines of the tree under Root (Root's line first), each ended by "\n".
std::string OutlineDumpText(const TrpOutlineEntry& Root);
