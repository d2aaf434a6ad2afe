/*
 * Writes a generated page as lines of text. PageDumpText writes the page line, then takes the draw
 * commands in order through PageDumpCommandLine and adds the outline tree below an outline
 * command. What follows a command's height comes from a registered function if there is one, else
 * from the command's text. Registrations are kept in one list for the whole program, so they have
 * to be made before the first dump that relies on them.
 */
#include "report/output/draw_commands/rp_page_dump.h"

#include <utility>
#include <vector>

#include "platform/classes/lists/tstrings.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/utilities/rp_property_utils.h"
#include "report/output/outline/rp_outline_draw_command.h"
#include "report/output/draw_commands/rp_draw_text.h"

namespace {

std::vector<std::pair<TClass, TrpPageDumpFields>>& PageDumpFieldsList() {
  // Built on first use, so a registration made during static initialisation finds the list ready
  // whatever the order of the source files.
  static std::vector<std::pair<TClass, TrpPageDumpFields>> list;
  return list;
}

}  // namespace

void RegisterPageDumpFields(TClass CommandClass, TrpPageDumpFields Fields) {
  auto& list = PageDumpFieldsList();
  // Dropping the old entry first keeps at most one per class: a second registration replaces the
  // first, and a null Fields only removes.
  std::erase_if(list, [CommandClass](const auto& entry) { return entry.first == CommandClass; });
  if (Fields != nullptr) list.emplace_back(CommandClass, Fields);
}

TrpPageDumpFields PageDumpFieldsFor(const TrpDrawCommand* Command) {
  for (const auto& [commandClass, fields] : PageDumpFieldsList())
    if (Command->InheritsFrom(commandClass)) return fields;
  return nullptr;
}

std::string EscapePageDumpText(std::string_view Text) {
  std::string escaped;
  escaped.reserve(Text.size());
  for (char ch : Text) {
    // The backslash is doubled so that a real tab, written \t, differs from a stored backslash
    // followed by t, written \\t.
    if (ch == '\\') escaped += "\\\\";
    else if (ch == '\r') escaped += "\\r";
    else if (ch == '\n') escaped += "\\n";
    else if (ch == '\t') escaped += "\\t";
    else escaped += ch;
  }
  return escaped;
}

std::string PageDumpCommandLine(const TrpDrawCommand* Command) {
  std::string line = Command->ClassName();
  line += " " + IntToStr(Command->Left()) + " " + IntToStr(Command->Top()) + " " + IntToStr(Command->Width()) + " " +
          IntToStr(Command->Height());
  // The registered function supplies its own leading blank, so none is added here.
  if (const TrpPageDumpFields fields = PageDumpFieldsFor(Command)) return line + fields(Command);
  // Comes before the published "Text" because a memo leaves that empty. The lines "a" and "b" are
  // joined by CR LF and then escaped, giving a\r\nb on one dump line.
  if (const auto* text = dynamic_cast<const TrpDrawText*>(Command)) {
    const std::vector<std::string> shown = text->ShownLines();
    std::string joined;
    for (std::size_t i = 0; i < shown.size(); ++i) joined += (i > 0 ? "\r\n" : "") + shown[i];
    line += " " + EscapePageDumpText(joined);
  } else if (HasPublishedProperty(Command, "Text")) {
    line += " " + EscapePageDumpText(GetStrPropByName(Command, "Text"));
  }
  return line;
}

namespace {

void AppendOutlineDumpLines(const TrpOutlineEntry& Entry, Integer Level, std::string& Dump) {
  // Level 0 is indented by 2 blanks, level 1 by 4. A parent is written before its children, so the
  // indentation alone shows the tree.
  Dump += std::string(static_cast<std::size_t>(2 * (Level + 1)), ' ') + "node " + GetEnumName(TypeInfo<TrpOutlineNodeType>(), Entry.NodeType) + " " +
          IntToStr(Entry.PageReference) + " " + EscapePageDumpText(Entry.Caption) + "\n";
  for (const TrpOutlineEntryPtr& child : Entry.Children) AppendOutlineDumpLines(*child, Level + 1, Dump);
}

}  // namespace

std::string OutlineDumpText(const TrpOutlineEntry& Root) {
  std::string dump;
  AppendOutlineDumpLines(Root, 0, dump);
  return dump;
}

std::string PageDumpText(const TrpPage* Page, bool WithOutlineTree) {
  // The page needs a page definition, as its sizes are read without a check.
  const TrpPageDef* def = Page->GetPageDef();
  std::string dump = "page " + IntToStr(Page->AbsolutePageNo());
  for (Integer value : {def->mmWidth(), def->mmHeight(), def->mmMarginLeft(), def->mmMarginTop(), def->mmMarginRight(),
                        def->mmMarginBottom()})
    dump += " " + IntToStr(value);
  dump += "\n";
  for (Integer i = 0; i < Page->GetDrawCommandCount(); ++i) {
    const TrpDrawCommand* command = Page->GetDrawCommands(i);
    dump += PageDumpCommandLine(command) + "\n";
    // An outline command without entries keeps its own line and adds no tree.
    if (const auto* outline = dynamic_cast<const TrpOutlineDrawCommand*>(command); outline != nullptr && WithOutlineTree)
      if (const TrpOutlineEntryPtr entries = outline->OutlineEntries()) AppendOutlineDumpLines(*entries, 0, dump);
  }
  return dump;
}
